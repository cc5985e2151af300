#pragma once

#include <optional>
#include <string>
#include <string_view>

// Settings of the installation that the library never holds in its code: the
// database server alias, the password of the default database user and the
// password of the role NORVA_USER. Each is read from the environment variable
// of its name; when that is unset or empty, from the settings file that the
// host names in NORVA_SETTINGS (one name=value line per setting, blank lines
// and lines starting with '#' skipped; a regular file of at most 64 KiB, see
// rtl/settings.h).
namespace core {

inline constexpr const char* kServidorBanco = "NORVA_SERVER_NAME";
inline constexpr const char* kSenhaUsuarioPadrao = "NORVA_DEFAULT_PASSWORD";
// The same settings the database's role check reads (database/database.h).
inline constexpr const char* kSenhaPapel = "NORVA_ROLE_PASSWORD";
inline constexpr const char* kArquivoConfiguracoes = "NORVA_SETTINGS";

// The setting's value; nullopt when the installation does not give one.
std::optional<std::string> ConfiguracaoInstalacao(std::string_view name);

}  // namespace core
