/*
 * Looks a setting up first in the environment, then in the name=value lines of the file another
 * variable names, reading that file anew on every call.
 */
#include "rtl/settings.h"

#include <cstdlib>
#include <filesystem>

#include "rtl/input_file.h"
#include "rtl/text.h"

namespace rtl {

namespace {

// The text of the settings file the variable names; empty when it names none
// or a missing file.
std::string SettingsText(std::string_view file_variable) {
  const char* file = std::getenv(std::string(file_variable).c_str());
  if (!file || !*file) return "";
  std::error_code error;
  // A file that exists, or whose existence cannot be checked, goes on to ReadFileUpTo, which
  // raises naming it; only a surely missing file counts as empty.
  if (!std::filesystem::exists(file, error) && !error) return "";
  std::string text = ReadFileUpTo(file, kMostSettingsFileBytes, "settings file");
  RefuseLongerThan(text, kMostSettingsFileBytes, "settings file " + std::string(file));
  return text;
}

}  // namespace

std::optional<std::string> ReadSetting(std::string_view name, std::string_view file_variable) {
  const std::string key(name);
  if (const char* value = std::getenv(key.c_str()); value && *value) return std::string(value);
  for (const std::string& text_line : SplitLines(SettingsText(file_variable))) {
    const std::string line = Trim(text_line);
    if (line.empty() || line[0] == '#') continue;
    const size_t eq = line.find('=');
    if (eq == std::string::npos || Trim(line.substr(0, eq)) != key) continue;
    std::string value = Trim(line.substr(eq + 1));
    // The first line with the key wins even when its value is empty, which ends the search with no
    // setting.
    if (value.empty()) return std::nullopt;
    return value;
  }
  return std::nullopt;
}

void CheckSettingsFile(std::string_view file_variable) { SettingsText(file_variable); }

}  // namespace rtl
