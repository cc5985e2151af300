#pragma once

#include <string>
#include <string_view>
#include <vector>

// Tokens of the Oracle SQL and PL/SQL text the engine accepts.
namespace db::engine {

enum class Tok {
  Ident,        // unquoted identifier or keyword; `text` upper case
  QuotedIdent,  // "Name": `text` as written, without the quotes
  String,       // 'text': `text` with doubled quotes undone
  Number,       // 123, 1.5, .5, 1E3
  Bind,         // :NAME or :1; `text` the name as written
  Op,           // punctuation and operators: ( ) , . ; + - * / || = <> != ^= < > <= >= :=
  End,
};

struct Token {
  Tok kind = Tok::End;
  std::string text;
  size_t pos = 0;  // byte offset in the statement text
  size_t end = 0;  // byte offset just after the token

  bool Is(std::string_view keyword) const { return kind == Tok::Ident && text == keyword; }
  bool IsOp(std::string_view op) const { return kind == Tok::Op && text == op; }
};

// Splits a statement into tokens; comments (/* */ and --) are dropped.
// Raises ORA-01756 for an unterminated literal, ORA-01740 for an unterminated
// quoted identifier, ORA-01742 for an unterminated /* comment, ORA-00911 for
// a character outside the language.
std::vector<Token> Tokenize(std::string_view text);

}  // namespace db::engine
