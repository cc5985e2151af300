#pragma once

#include <string>
#include <string_view>

// Checks of the names that the library writes into statements.
namespace core {

// A plain identifier: a letter, then letters, digits, '_', '$' or '#'; at
// most 128 characters.
bool IdentificadorValido(std::string_view text);
// Text that a quoted identifier can hold: not empty, no '"', no control
// characters.
bool IdentificadorCitavel(std::string_view text);
// An identifier, optionally qualified: SCHEMA.TABLE, ALIAS.COLUMN,
// SCHEMA.PACKAGE.NAME.
bool NomeQualificadoValido(std::string_view text);
// Tables as a FROM clause lists them: qualified names, each optionally
// followed by an alias, separated by commas.
bool ListaDeTabelasValida(std::string_view text);

// Raises rtl::EDatabaseError "Nome inválido para <what>: <text>" unless the
// check accepts the text; returns the text.
std::string ExigeNome(std::string_view text, bool (*check)(std::string_view),
                      std::string_view what);

}  // namespace core
