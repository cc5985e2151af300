#pragma once

// Settings an installation gives a program outside its code (server names,
// passwords): each one is read from the environment variable of its name;
// when that is unset or empty, from the settings file named by another
// environment variable (one "name = value" line per setting; blank lines and
// lines starting with '#' skipped). The caller names the setting and the file
// variable. Reads the environment and the file on every call; safe from any
// thread as long as nobody changes the environment meanwhile.

#include <optional>
#include <string>
#include <string_view>

namespace rtl {

// The setting's value; nullopt when neither the environment nor the file
// gives one (an empty value counts as none).
std::optional<std::string> ReadSetting(std::string_view name, std::string_view file_variable);

}  // namespace rtl
