/*
 * Looks a setting up by name through rtl::ReadSetting, naming the settings-file variable.
 */
#include "core/installation.h"

#include "rtl/settings.h"

namespace core {

std::optional<std::string> ConfiguracaoInstalacao(std::string_view name) {
  return rtl::ReadSetting(name, kArquivoConfiguracoes);
}

}  // namespace core
