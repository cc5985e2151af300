#include "rtl/settings.h"

#include <cstdlib>
#include <fstream>

#include "rtl/text.h"

namespace rtl {

std::optional<std::string> ReadSetting(std::string_view name, std::string_view file_variable) {
  const std::string key(name);
  if (const char* value = std::getenv(key.c_str()); value && *value) return std::string(value);
  const char* file = std::getenv(std::string(file_variable).c_str());
  if (!file || !*file) return std::nullopt;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    const std::string text = Trim(line);
    if (text.empty() || text[0] == '#') continue;
    const size_t eq = text.find('=');
    if (eq == std::string::npos || Trim(text.substr(0, eq)) != key) continue;
    std::string value = Trim(text.substr(eq + 1));
    if (value.empty()) return std::nullopt;
    return value;
  }
  return std::nullopt;
}

}  // namespace rtl
