/*
 * Checks the printing text helpers against a table of cases: right alignment, blank trimming,
 * repetition, month names and justification. It also checks that accented results reach their
 * width in characters, and that a date-time splits into its fields. Every helper in the table runs
 * while the array is built, and only the loop compares results.
 */
#include "printing/text.h"

#include <gtest/gtest.h>

#include "rtl/datetime.h"
#include "rtl/text.h"

namespace printing {
namespace {

// Builds n ASCII blanks, so the padding in an expected string shows its count.
std::string B(int n) { return std::string(static_cast<size_t>(n), ' '); }

// One row of the table: the label reported on a mismatch, the text the helper returned, and the
// text it should have returned.
struct Caso {
  std::string rotina;
  std::string obtido;
  std::string esperado;
};

TEST(TextHelpers, TableOfCases) {
  // Widths count characters, not bytes: "PRODUÇÃO" is 8 characters, so a width of 10 pads it with
  // 2 blanks. In the justification rows, every gap but the last widens to two blanks and the last
  // gap takes the rest. "um dois tres quatro" has 16 letters, so a width of 25 gives 2, 2 and 9 -
  // 4 = 5. A trailing blank counts as a gap, a text with no blank stays short, and a text longer
  // than the width is cut.
  const Caso casos[] = {
      {"AlinhaDireita 9", AlinhaDireita("1.234,50", 9), B(1) + "1.234,50"},
      {"AlinhaDireita never cuts", AlinhaDireita("1.234.567,890", 9), "1.234.567,890"},
      {"AlinhaDireita counts before trimming", AlinhaDireita(" 12", 5), B(2) + "12"},
      {"AlinhaDireita counts characters", AlinhaDireita("PRODUÇÃO", 10), B(2) + "PRODUÇÃO"},
      {"AlinhaDireita accented number", AlinhaDireita("Não", 5), B(2) + "Não"},
      {"TiraEspacosEsquerda", TiraEspacosEsquerda(B(4) + "x"), "x"},
      {"TiraEspacosEsquerda keeps inner", TiraEspacosEsquerda(" a b"), "a b"},
      {"TiraEspacosDireita", TiraEspacosDireita("ab" + B(2)), "ab"},
      {"TiraEspacos blanks only", TiraEspacos(B(3)), ""},
      {"TiraEspacos keeps a tab", TiraEspacos("\tab"), "\tab"},
      {"TiraEspacos keeps a no-break space", TiraEspacos("\u00A0ab "), "\u00A0ab"},
      {"TiraEspacos both ends", TiraEspacos("  Sanitário  "), "Sanitário"},
      {"RepeteCaractere", RepeteCaractere(U'*', 132), std::string(132, '*')},
      {"RepeteCaractere 0", RepeteCaractere(U'*', 0), ""},
      {"RepeteCaractere negative", RepeteCaractere(U'*', -3), ""},
      {"RepeteCaractere accented", RepeteCaractere(U'ã', 3), "ããã"},
      {"RepeteTexto", RepeteTexto("ab", 3), "ababab"},
      {"RepeteTexto empty", RepeteTexto("", 3), ""},
      {"RepeteTexto negative", RepeteTexto("ab", -1), ""},
      {"MesExtenso 3", MesExtenso(3), "Março"},
      {"MesExtenso 12", MesExtenso(12), "Dezembro"},
      {"MesExtenso 1", MesExtenso(1), "Janeiro"},
      {"MesExtenso 0", MesExtenso(0), ""},
      {"MesExtenso 13", MesExtenso(13), ""},
      {"MesDaData", MesDaData(rtl::EncodeDate(2024, 3, 31) + 0.75), "Março"},
      {"MesDaData December", MesDaData(rtl::EncodeDate(2023, 12, 1)), "Dezembro"},
      {"JustificaTexto gaps", JustificaTexto("aa bb cc", 12), "aa" + B(2) + "bb" + B(4) + "cc"},
      {"JustificaTexto one gap", JustificaTexto("a b", 6), "a" + B(4) + "b"},
      {"JustificaTexto trailing blank", JustificaTexto("ab ", 6), "ab" + B(4)},
      {"JustificaTexto no blank", JustificaTexto("abc", 6), "abc"},
      {"JustificaTexto cut", JustificaTexto("abcdef", 4), "abcd"},
      {"JustificaTexto cut to 0", JustificaTexto("abcdef", 0), ""},
      {"JustificaTexto four words", JustificaTexto("um dois tres quatro", 25),
       "um" + B(2) + "dois" + B(2) + "tres" + B(5) + "quatro"},
      {"JustificaTexto accented", JustificaTexto("Não é", 8), "Não" + B(4) + "é"},
      {"JustificaTexto accented cut", JustificaTexto("SANITÁRIO", 6), "SANITÁ"},
  };
  // The label is streamed into the failure message, so a failing row names its helper.
  for (const Caso& caso : casos) EXPECT_EQ(caso.obtido, caso.esperado) << caso.rotina;
}

TEST(TextHelpers, AccentedWidthsCountCharacters) {
  // "Não há" has 6 characters, so the result must gain exactly 4 blanks and not come out short by
  // the extra bytes of "ã" and "á".
  EXPECT_EQ(rtl::Length(JustificaTexto("Não há", 10)), 10u);
  EXPECT_EQ(rtl::Length(AlinhaDireita("PRODUÇÃO", 15)), 15u);
}

TEST(TextHelpers, DecodificaDataHoraSplitsDateAndTime) {
  TDataHora data;
  // A date plus a time fraction gives one value that holds both parts.
  DecodificaDataHora(data, rtl::EncodeDate(2024, 12, 31) + rtl::EncodeTime(18, 30, 15, 250));
  EXPECT_EQ(data.Ano, 2024);
  EXPECT_EQ(data.Mes, 12);
  EXPECT_EQ(data.Dia, 31);
  EXPECT_EQ(data.Hora, 18);
  EXPECT_EQ(data.Minuto, 30);
  EXPECT_EQ(data.Segundo, 15);
  EXPECT_EQ(data.Milissegundo, 250);
  // The same struct is reused with a value that has no time part, so each time field must be reset
  // to zero, not left from the first call.
  DecodificaDataHora(data, rtl::EncodeDate(2025, 3, 5));
  // MesExtenso takes a uint8_t, so the month is narrowed first.
  EXPECT_EQ(MesExtenso(static_cast<uint8_t>(data.Mes)), "Março");
  EXPECT_EQ(data.Hora + data.Minuto + data.Segundo + data.Milissegundo, 0);
}

}  // namespace
}  // namespace printing
