#pragma once

#include <optional>
#include <string>

#include "host/command_line.h"
#include "rtl/datetime.h"

// The options that several norva-host commands share, each with one name,
// one default and one meaning everywhere, and what the commands do with their
// values. Single-threaded.
namespace host {

// --library FILE: the plug-in; NORVA_PLUGIN, else lib/libnorva.so beside the
// bin/ folder that holds norva-host.
void AddLibraryOption(Command& command, std::string& library);
// The plug-in the option names, else the default one.
std::string PluginPath(const std::string& library);

// --language N: the interface language handed to the plug-in, 1 to 3
// (default 1, Portuguese).
inline constexpr int kDefaultLanguage = 1;
void AddLanguageOption(Command& command, int& language);

// --clock "YYYY-MM-DD[ HH:MM:SS]" (also spelled --today): stops the local
// clock and the database's SYSDATE at that moment.
void AddClockOption(Command& command, std::string& clock);
// The moment of a --clock value (a day alone is that day at 00:00); none for
// any other text, an impossible date or time included.
std::optional<rtl::TDateTime> ParseClock(const std::string& text);
// The message of a --clock value that ParseClock refuses.
std::string ClockUsage(const std::string& text);

// --sql-log FILE: the statements the plug-in ran on its connection.
void AddSqlLogOption(Command& command, std::string& file);

// Writes `text` to the file; raises rtl::Exception "Cannot write FILE" when
// it cannot.
void WriteTextFile(const std::string& file, const std::string& text);

}  // namespace host
