/*
 * Splits SQL-style text into a vector of tokens, each with a kind, its text and its start and end
 * offsets in the input. Whitespace, line comments starting with two dashes and block comments are
 * skipped. Malformed input is reported through RaiseOracleError with a numbered error. Identifiers
 * are upper-cased, doubled quotes inside string literals are collapsed, and a zero-width token at
 * the input's end is always appended last.
 */
#include "engine/lexer.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/session.h"
#include "rtl/text.h"

namespace db::engine {

namespace {

// Bytes at or above 0x80 count as letters, so multi-byte characters stay inside identifiers;
// digits, underscore, dollar and hash may follow but cannot start a name.
bool IsIdentStart(unsigned char c) { return std::isalpha(c) || c >= 0x80; }
bool IsIdentChar(unsigned char c) {
  return std::isalnum(c) || c == '_' || c == '$' || c == '#' || c >= 0x80;
}

}  // namespace

std::vector<Token> Tokenize(std::string_view text) {
  std::vector<Token> tokens;
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (std::isspace(c)) {
      ++i;
      continue;
    }
    // A line comment runs up to the newline, which the whitespace branch then consumes; on the
    // last line it runs to the end of input.
    if (c == '-' && i + 1 < n && text[i + 1] == '-') {
      while (i < n && text[i] != '\n') ++i;
      continue;
    }
    if (c == '/' && i + 1 < n && text[i + 1] == '*') {
      const size_t end = text.find("*/", i + 2);
      if (end == std::string_view::npos) RaiseOracleError(1742, "comment not terminated properly");
      i = end + 2;
      continue;
    }
    Token t;
    t.pos = i;
    if (c == '\'') {
      t.kind = Tok::String;
      ++i;
      for (;;) {
        if (i >= n) RaiseOracleError(1756, "quoted string not properly terminated");
        if (text[i] == '\'') {
          // Two quotes in a row stand for one quote in the value, so 'it''s' yields it's.
          if (i + 1 < n && text[i + 1] == '\'') {
            t.text += '\'';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        // A NUL byte is no character of a literal (nor of a quoted name).
        if (text[i] == '\0') RaiseOracleError(911, "invalid character");
        t.text += text[i++];
      }
    } else if (c == '"') {
      t.kind = Tok::QuotedIdent;
      // Quoted names have no escape for an inner double quote; the first one closes the name, and
      // its text keeps its case.
      const size_t end = text.find('"', i + 1);
      if (end == std::string_view::npos)
        RaiseOracleError(1740, "missing double quote in identifier");
      t.text = std::string(text.substr(i + 1, end - i - 1));
      if (t.text.empty()) RaiseOracleError(1741, "illegal zero-length identifier");
      if (t.text.find('\0') != std::string::npos) RaiseOracleError(911, "invalid character");
      i = end + 1;
    } else if (std::isdigit(c) ||
               (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(text[i + 1])))) {
      t.kind = Tok::Number;
      size_t j = i;
      while (j < n && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
      // A dot followed by another dot is not a decimal point, so 1..5 yields 1, then the operator
      // ".", then the number .5.
      if (j < n && text[j] == '.' && !(j + 1 < n && text[j + 1] == '.')) {
        ++j;
        while (j < n && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
      }
      if (j < n && (text[j] == 'e' || text[j] == 'E')) {
        size_t k = j + 1;
        if (k < n && (text[k] == '+' || text[k] == '-')) ++k;
        // The exponent is taken only when a digit follows the optional sign; otherwise j stays
        // before the e, so 1e lexes as 1 followed by identifier E.
        if (k < n && std::isdigit(static_cast<unsigned char>(text[k]))) {
          while (k < n && std::isdigit(static_cast<unsigned char>(text[k]))) ++k;
          j = k;
        }
      }
      t.text = std::string(text.substr(i, j - i));
      // A literal past the range of a number (1e999) is no value at all.
      if (std::isinf(std::strtod(t.text.c_str(), nullptr)))
        RaiseOracleError(1426, "numeric overflow");
      i = j;
    } else if (IsIdentStart(c)) {
      t.kind = Tok::Ident;
      size_t j = i;
      while (j < n && IsIdentChar(static_cast<unsigned char>(text[j]))) ++j;
      t.text = rtl::UpperCase(text.substr(i, j - i));
      i = j;
    } else if (c == ':' && i + 1 < n &&
               (IsIdentChar(static_cast<unsigned char>(text[i + 1])) || text[i + 1] == '"')) {
      t.kind = Tok::Bind;
      size_t j = i + 1;
      // A quoted bind name keeps its text as written, without the colon or quotes.
      if (text[j] == '"') {
        const size_t end = text.find('"', j + 1);
        if (end == std::string_view::npos)
          RaiseOracleError(1740, "missing double quote in identifier");
        t.text = std::string(text.substr(j + 1, end - j - 1));
        j = end + 1;
      } else {
        while (j < n && IsIdentChar(static_cast<unsigned char>(text[j]))) ++j;
        t.text = std::string(text.substr(i + 1, j - i - 1));
      }
      i = j;
    } else {
      t.kind = Tok::Op;
      // substr clamps at the end of input, so on the last character two holds a single character
      // and falls through to the one-character check.
      const std::string_view two = text.substr(i, 2);
      if (two == "||" || two == "<>" || two == "!=" || two == "^=" || two == "<=" || two == ">=" ||
          two == ":=" || two == "=>") {
        t.text = std::string(two);
        i += 2;
      } else if (std::string_view("(),.;+-*/=<>").find(static_cast<char>(c)) !=
                 std::string_view::npos) {
        t.text = std::string(1, static_cast<char>(c));
        ++i;
      } else {
        RaiseOracleError(911, "invalid character");
      }
    }
    t.end = i;
    tokens.push_back(std::move(t));
  }
  // The end token starts and ends at n and marks the end of input for whatever reads the tokens.
  Token end;
  end.pos = n;
  end.end = n;
  tokens.push_back(end);
  return tokens;
}

}  // namespace db::engine
