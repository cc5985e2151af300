/*
 * Checks names before the library writes them into SQL text: plain identifiers, text that a quoted
 * identifier can hold, dotted names of up to three parts, and comma-separated FROM lists with
 * optional aliases. The checks build on one another. List items are split on commas, qualified
 * names on dots, and each part is checked as a plain identifier. ExigeNome turns any check into a
 * throwing guard.
 */
#include "core/sql_names.h"

#include <vector>

#include "rtl/exceptions.h"
#include "rtl/text.h"

namespace core {

namespace {

bool Letra(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool Digito(char c) { return c >= '0' && c <= '9'; }

// Keeps empty pieces: "a..b" gives "a", "", "b", and an empty text gives one empty piece, which
// then fails the identifier check.
std::vector<std::string_view> Separa(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    parts.push_back(
        text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

}  // namespace

bool IdentificadorValido(std::string_view text) {
  // The size is counted in bytes, and Letra accepts only ASCII letters, so an accented letter
  // fails anywhere in the name.
  if (text.empty() || text.size() > 128 || !Letra(text[0])) return false;
  for (char c : text) {
    if (!Letra(c) && !Digito(c) && c != '_' && c != '$' && c != '#') return false;
  }
  return true;
}

bool IdentificadorCitavel(std::string_view text) {
  if (text.empty() || rtl::Length(text) > 128) return false;
  for (char c : text) {
    if (c == '"' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  }
  return true;
}

bool NomeQualificadoValido(std::string_view text) {
  const std::vector<std::string_view> parts = Separa(text, '.');
  // "A.B.C.D" has four parts and fails at once, before any part is checked.
  if (parts.size() > 3) return false;
  for (std::string_view part : parts) {
    if (!IdentificadorValido(part)) return false;
  }
  return true;
}

bool ListaDeTabelasValida(std::string_view text) {
  for (std::string_view item : Separa(text, ',')) {
    const std::string trimmed = rtl::Trim(item);
    std::string_view rest = trimmed;
    // The table name ends at the first blank, and whatever follows, trimmed, must be one
    // identifier. So "T1 a" passes, "T1 AS a" fails, and "T1,,T2" fails on its empty item.
    const size_t blank = rest.find_first_of(" \t\r\n");
    const std::string_view table = rest.substr(0, blank);
    if (!NomeQualificadoValido(table)) return false;
    if (blank != std::string_view::npos) {
      const std::string alias = rtl::Trim(rest.substr(blank));
      if (!IdentificadorValido(alias)) return false;
    }
  }
  return true;
}

std::string ExigeNome(std::string_view text, bool (*check)(std::string_view),
                      std::string_view what) {
  if (!check(text)) {
    throw rtl::EDatabaseError("Nome inválido para " + std::string(what) + ": " + std::string(text));
  }
  return std::string(text);
}

}  // namespace core
