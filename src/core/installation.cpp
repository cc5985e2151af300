#include "core/installation.h"

#include <cstdlib>
#include <fstream>

#include "rtl/text.h"

namespace core {

std::optional<std::string> ConfiguracaoInstalacao(std::string_view name) {
  const std::string key(name);
  if (const char* value = std::getenv(key.c_str()); value && *value) return std::string(value);
  const char* file = std::getenv(kArquivoConfiguracoes);
  if (!file || !*file) return std::nullopt;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    const std::string text = rtl::Trim(line);
    if (text.empty() || text[0] == '#') continue;
    const size_t eq = text.find('=');
    if (eq == std::string::npos || rtl::Trim(text.substr(0, eq)) != key) continue;
    std::string value = rtl::Trim(text.substr(eq + 1));
    if (value.empty()) return std::nullopt;
    return value;
  }
  return std::nullopt;
}

}  // namespace core
