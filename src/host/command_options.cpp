/*
 * Registers the options several commands share, each bound to the caller's variable, and turns
 * their values into what the commands use: a plug-in path, a clock moment, a written file. An
 * empty --library value means none was given, so PluginPath falls back to DefaultPluginPath.
 */
#include "host/command_options.h"

#include <fstream>

#include "host/loader.h"
#include "host/print_path.h"
#include "rtl/exceptions.h"

namespace host {

void AddLibraryOption(Command& command, std::string& library) {
  command.Option(
      "--library", library,
      "The plug-in (default: the file NORVA_PLUGIN names, else " + DefaultPluginPath() +
          "); a name without a '/' is the first file of that name in the loader's search "
          "path, not in its cache");
}

std::string PluginPath(const std::string& library) {
  return library.empty() ? DefaultPluginPath() : library;
}

void AddLanguageOption(Command& command, int& language) {
  command.Option("--language", language,
                 "The interface language handed to the plug-in: 1 Portuguese, 2 Spanish, "
                 "3 English",
                 1, 3, true);
}

void AddClockOption(Command& command, std::string& clock) {
  command.Option("--clock,--today", clock,
                 "\"YYYY-MM-DD[ HH:MM:SS]\": stop the local clock and the database's SYSDATE "
                 "at that moment (a day alone: at 00:00)");
}

std::optional<rtl::TDateTime> ParseClock(const std::string& text) {
  // Exactly ten characters are read as a day alone by ParseIsoDate; every other length goes to
  // TryParseClockText, and a text it refuses gives no moment.
  if (text.size() == 10) return ParseIsoDate(text);
  rtl::TDateTime moment = 0;
  if (!rtl::TryParseClockText(text.c_str(), moment)) return std::nullopt;
  return moment;
}

std::string ClockUsage(const std::string& text) {
  return "--clock takes \"YYYY-MM-DD\" or \"YYYY-MM-DD HH:MM:SS\", not '" + text + "'";
}

void AddSqlLogOption(Command& command, std::string& file) {
  command.Option("--sql-log", file,
                 "Write the statements the plug-in ran on \"Data_Base\" to FILE, oldest first, "
                 "each with its binds as \"-- NAME=value\" lines and, when it failed, "
                 "\"-- failed: MESSAGE\"");
}

void WriteTextFile(const std::string& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
  // Closing before the check catches a failure while the buffered text is flushed, not only one at
  // opening; an empty text still leaves an empty file.
  out.close();
  if (!out) throw rtl::Exception("Cannot write " + file);
}

}  // namespace host
