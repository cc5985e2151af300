/*
 * Checks four name validators against one table of texts. Each case gives the expected answer of
 * IdentificadorValido, NomeQualificadoValido, ListaDeTabelasValida and IdentificadorCitavel, so a
 * change to one validator shows exactly which texts moved.
 */
#include "core/sql_names.h"

#include <gtest/gtest.h>

namespace core {
namespace {

TEST(SqlNames, OnlyNamesPass) {
  struct Case {
    const char* text;
    bool identifier, qualified, tables, quotable;
  };
  // A bare name passes all four checks. A dotted name of two or three parts passes only the
  // qualified check and the two after it, while A.B.C.D fails them. A comma list with aliases
  // passes only the table-list check. Every case is quotable except the empty text, the one with a
  // double quote and the one with a line break.
  const Case cases[] = {
      {"CODIGO_BANCO", true, true, true, true},
      {"calculo_faturamento", true, true, true, true},
      {"SQ$X#1", true, true, true, true},
      {"NORVA_FIN.BANCO", false, true, true, true},
      {"NORVA.PKG_NORVA.GET_EMPRESA", false, true, true, true},
      {"A.B.C.D", false, false, false, true},
      {"NORVA_FIN.BANCO B, NORVA_FIN.AGENCIA A", false, false, true, true},
      {"NORVA_FIN.BANCO B C", false, false, false, true},
      {"1ABC", false, false, false, true},
      {"_X", false, false, false, true},
      {"", false, false, false, false},
      {"A.", false, false, false, true},
      {"A,", false, false, false, true},
      {"Ação", false, false, false, true},
      {"X; DROP TABLE Y", false, false, false, true},
      {"X--", false, false, false, true},
      {"senha com espaço", false, false, false, true},
      {"aspas\"no meio", false, false, false, false},
      {"linha\nnova", false, false, true, false},  // a table and its alias
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IdentificadorValido(c.text), c.identifier) << c.text;
    EXPECT_EQ(NomeQualificadoValido(c.text), c.qualified) << c.text;
    EXPECT_EQ(ListaDeTabelasValida(c.text), c.tables) << c.text;
    EXPECT_EQ(IdentificadorCitavel(c.text), c.quotable) << c.text;
  }
  // A 129-character name is refused, so the length limit on identifiers is below 129.
  EXPECT_FALSE(IdentificadorValido(std::string(129, 'A')));
}

}  // namespace
}  // namespace core
