#pragma once

// Settings an installation gives a program outside its code (server names,
// passwords): each one is read from the environment variable of its name;
// when that is unset or empty, from the settings file named by another
// environment variable (one "name = value" line per setting; blank lines and
// lines starting with '#' skipped). The caller names the setting and the file
// variable. The settings file is a regular file of at most
// kMostSettingsFileBytes (64 KiB); a missing one gives no setting. Reads the
// environment and the file on every call; safe from any thread as long as
// nobody changes the environment meanwhile.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace rtl {

inline constexpr size_t kMostSettingsFileBytes = 64 * 1024;

// The setting's value; nullopt when neither the environment nor the file
// gives one (an empty value counts as none). Raises rtl::Exception, naming
// the file, when the file is not a regular file, cannot be read or is longer
// than its limit.
std::optional<std::string> ReadSetting(std::string_view name, std::string_view file_variable);

// Raises what ReadSetting raises when the settings file that the variable
// names cannot be read; nothing when it can, or when it names none.
void CheckSettingsFile(std::string_view file_variable);

}  // namespace rtl
