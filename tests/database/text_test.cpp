// Text forms of the sql command and the error-message translation: no
// database needed.
#include <gtest/gtest.h>

#include <string>

#include "database/packages.h"
#include "database/sql_text.h"
#include "engine/oracle_text.h"
#include "rtl/datetime.h"

namespace {

using rtl::Variant;

// Only the first = separates the name from the value, so later = signs stay in the value. A type
// between : and = selects int, float or date parsing, and a date accepts either a space or T
// before its time.
TEST(SqlParameter, ReadsEachKind) {
  struct Case {
    const char* text;
    const char* name;
    Variant value;
  };
  const Case cases[] = {
      {"NOME=Sanitário", "NOME", Variant("Sanitário")},
      {"NOME=a=b", "NOME", Variant("a=b")},
      {"1=abc", "1", Variant("abc")},
      {"VAZIO=", "VAZIO", Variant("")},
      {"N:int=-42", "N", Variant::FromInt64(-42)},
      {"X:float=2.5", "X", Variant(2.5)},
      {"D:date=2024-03-05", "D", Variant::FromDateTime(rtl::EncodeDate(2024, 3, 5))},
      {"D:date=2024-03-05 14:30", "D",
       Variant::FromDateTime(rtl::EncodeDate(2024, 3, 5) + rtl::EncodeTime(14, 30, 0, 0))},
      {"D:date=2024-03-05T14:30:15", "D",
       Variant::FromDateTime(rtl::EncodeDate(2024, 3, 5) + rtl::EncodeTime(14, 30, 15, 0))},
  };
  for (const Case& c : cases) {
    database::SqlParameter parameter;
    std::string error;
    ASSERT_TRUE(database::ParseSqlParameter(c.text, parameter, error)) << c.text << ": " << error;
    EXPECT_EQ(parameter.name, c.name) << c.text;
    EXPECT_EQ(parameter.value, c.value) << c.text;
  }
}

// Each text must fail with a nonempty error. The cases are a missing = or name, a fraction or
// trailing junk in an int, a comma decimal, a day/month/year order, impossible dates or hours,
// single-digit seconds and an unknown type.
TEST(SqlParameter, RefusesMalformedText) {
  const char* cases[] = {
      "SEMVALOR",
      "=1",
      ":int=1",
      "N:int=1.5",
      "N:int=",
      "N:int=12a",
      "X:float=2,5",
      "X:float=abc",
      "D:date=05/03/2024",
      "D:date=2024-02-30",
      "D:date=2024-03-05 25:00",
      "D:date=2024-03-05 14:30:1",
      "T:bool=1",
  };
  for (const char* text : cases) {
    database::SqlParameter parameter;
    std::string error;
    EXPECT_FALSE(database::ParseSqlParameter(text, parameter, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(SqlText, NumbersInOracleForm) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},
      {1234, "1234"},
      {-7, "-7"},
      {0.5, ".5"},
      {-0.25, "-.25"},
      {500.5, "500.5"},
      {0.1 + 0.2, ".3"},
      {1.0 / 3, ".333333333333333"},
      {412.35, "412.35"},
      {1e20, "100000000000000000000"},
      {0.000012, ".000012"},
      {1.5e45, "1.5E+45"},
      // Past 15 significant digits a double keeps 15; past 40 characters the
      // text turns scientific; tiny values too; negative zero is "0".
      {123456789012345678.0, "123456789012346000"},
      {-0.0, "0"},
      {1e39, "1000000000000000000000000000000000000000"},
      {1e40, "1E+40"},
      {-1e39, "-1E+39"},
      {-1.5e38, "-150000000000000000000000000000000000000"},
      {1e-39, ".000000000000000000000000000000000000001"},
      {1e-40, "1E-40"},
      {-1.25e-45, "-1.25E-45"},
      {1234567.8901234567, "1234567.89012346"},
  };
  for (const Case& c : cases) EXPECT_EQ(db::engine::NumberText(c.value), c.text) << c.value;
  // `norva-host sql` writes a row's numbers with that same function.
  EXPECT_EQ(database::FieldText(rtl::Variant(1.5e45), db::ColumnKind::Number), "1.5E+45");
  EXPECT_EQ(database::FieldText(rtl::Variant(-0.0), db::ColumnKind::Number), "0");
}

// A value counts days from 1899-12-30, and its fraction is the time of day. For negatives the
// fraction's magnitude is the time, so -1.25 is day -1 (1899-12-29) at 06:00, not 18:00 of the day
// before.
TEST(SqlText, DatesToTheNearestSecond) {
  const rtl::TDateTime day = rtl::EncodeDate(2024, 3, 5);
  EXPECT_EQ(database::DateTimeText(day), "2024-03-05 00:00:00");
  EXPECT_EQ(database::DateTimeText(day + rtl::EncodeTime(14, 30, 0, 0)), "2024-03-05 14:30:00");
  // 23:59:59.7 rounds into the next day.
  EXPECT_EQ(database::DateTimeText(day + rtl::EncodeTime(23, 59, 59, 700)), "2024-03-06 00:00:00");
  // A value 1e-9 of a day (under a tenth of a millisecond) short of 14:30 rounds up to 14:30:00
  // instead of truncating to 14:29:59.
  EXPECT_EQ(database::DateTimeText(day + 14.5 / 24 - 1e-9), "2024-03-05 14:30:00");
  EXPECT_EQ(database::DateTimeText(-1.25), "1899-12-29 06:00:00");
}

// Both NULL and an unset Variant print as \N. Tab, newline, backslash and carriage return are
// escaped, so a field never breaks the tab-separated row. An int64 above 2^53 keeps every digit,
// and a date prints as a date when either the column kind or the value says so.
TEST(SqlText, FieldsByKind) {
  using db::ColumnKind;
  EXPECT_EQ(database::FieldText(Variant::Null(), ColumnKind::String), "\\N");
  EXPECT_EQ(database::FieldText(Variant(), ColumnKind::Number), "\\N");
  EXPECT_EQ(database::FieldText(Variant("Não\tsim\nA\\B\r"), ColumnKind::String),
            "Não\\tsim\\nA\\\\B\\r");
  EXPECT_EQ(database::FieldText(Variant::FromInt64(9007199254740993), ColumnKind::Number),
            "9007199254740993");
  EXPECT_EQ(database::FieldText(Variant(2.5), ColumnKind::Number), "2.5");
  EXPECT_EQ(database::FieldText(Variant(45356.5), ColumnKind::DateTime), "2024-03-05 12:00:00");
  EXPECT_EQ(database::FieldText(Variant::FromDateTime(45356.5), ColumnKind::String),
            "2024-03-05 12:00:00");
}

// Only an upper-case ORA- with five digits is translated. Code 20001 shows its own text, a few
// known codes get Portuguese messages and the following ORA-06512 lines are dropped. Text before
// the code is kept, with CRLF becoming LF.
TEST(MensagemErro, TranslatesServerLines) {
  struct Case {
    const char* message;
    const char* shown;
  };
  const Case cases[] = {
      {"ORA-20001: Empresa 9 não cadastrada.", "Empresa 9 não cadastrada."},
      {"ORA-20001: Empresa 9 não cadastrada.\nORA-06512: at \"NORVA.PKG_NORVA\", line 12",
       "Empresa 9 não cadastrada."},
      {"ORA-00001: unique constraint (NORVA_FIS.PK_EMPRESA) violated",
       "Registro já cadastrado. Verifique os dados informados."},
      {"ORA-02292: integrity constraint (NORVA_VEN.FK) violated - child record found",
       "Registro não pode ser excluído: existem registros dependentes."},
      {"Erro ao gravar\r\nORA-01400: cannot insert NULL into (\"NORVA\".\"X\".\"Y\")",
       "Erro ao gravar\nCampo obrigatório não preenchido."},
      // Unknown codes, texts without a code and near misses stay as they are.
      {"ORA-00600: internal error code", "ORA-00600: internal error code"},
      {"Campo 'NOME' não encontrado", "Campo 'NOME' não encontrado"},
      {"ora-00001: lower case", "ora-00001: lower case"},
      {"ORA-0001: short code", "ORA-0001: short code"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(database::MensagemErro(c.message), c.shown) << c.message;
}

}  // namespace
