/*
 * Tests for the database and text helpers of core, run against an engine with companies 1, 2 and
 * 3, where 2 and 3 are branches of 1. Each database case checks the returned value and the exact
 * statements logged by the connection. In a logged statement the lines are separated by " | " and
 * the bound parameters follow " # " as name=value. The log is cleared at the end of SetUp, so each
 * test sees only the statements it ran.
 */
#include <gtest/gtest.h>

#include "core/database_helpers.h"
#include "core_test_support.h"
#include "database/database_test_support.h"
#include "database/packages.h"
#include "rtl/exceptions.h"
#include "rtl/format.h"
#include "ui/application.h"
#include "ui/comctrls.h"
#include "ui/stdctrls.h"

namespace core {
namespace {

using core_test::DatabaseTest;
using rtl::Variant;

using database_test::ErrorOf;

class Helpers : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    database::fixtures::AddCompany(Engine(), {.codigo = 1, .razao_social = "Frigorífico Ltda"});
    database::fixtures::AddCompany(Engine(), {.codigo = 2, .razao_social = "Filial Sanitário"});
    database::fixtures::AddCompany(Engine(), {.codigo = 3, .razao_social = "Não Coligada"});
    // The head company comes first and the branch second.
    database::fixtures::AddBranch(Engine(), 1, 2);
    // 3 is a company and also a branch of 1: the branch row comes first.
    database::fixtures::AddBranch(Engine(), 1, 3);
    // Clearing here keeps the fixture inserts out of every Statements() check.
    connection_->ClearStatementLog();
  }
};

// DataServidor reads SYSDATE from the database rather than the local clock, so the fixed engine
// clock shows up in its result.
TEST_F(Helpers, ServerClockAndCurrentCompany) {
  db::engine::SetEngineClock(
      [] { return rtl::EncodeDate(2024, 3, 5) + rtl::EncodeTime(14, 30, 0, 0); });
  EXPECT_EQ(rtl::DateTimeToStr(DataServidor()), "05/03/2024 14:30:00");
  // The clock is reset so later tests see real time.
  db::engine::SetEngineClock(nullptr);
  EXPECT_EQ(Statements(), std::vector<std::string>{"SELECT SYSDATE \"Data\" FROM DUAL"});

  // No company set yet reads as 0; the result is an integer variant.
  EXPECT_EQ(EmpresaAtual(), Variant::FromInteger(0));
  // The package holds the company as the double 2.0, and EmpresaAtual gives it back as an integer
  // variant.
  Engine().State().package[database::kEstadoEmpresa] = Variant(2.0);
  EXPECT_EQ(EmpresaAtual(), Variant::FromInteger(2));
  EXPECT_EQ(Statements().back(), "select NORVA.PKG_NORVA.Get_Empresa EMPRESA from dual");
}

// Only ASCII letters are upper-cased, so í and ã stay as they are. Codes 0 and -1 give "<Todas>"
// without a query, and an unknown code gives an empty name after the query.
TEST_F(Helpers, LegalNameUpperCasesOnlyAsciiLetters) {
  struct Case {
    double code;
    std::string name;
    bool queries;
  };
  for (const Case& c :
       {Case{0, "<Todas>", false}, Case{-1, "<Todas>", false}, Case{1, "FRIGORíFICO LTDA", true},
        Case{3, "NãO COLIGADA", true}, Case{99, "", true}}) {
    EXPECT_EQ(EmpresaRazaoSocial(c.code), c.name) << c.code;
    const std::vector<std::string> run = Statements();
    if (c.queries) {
      // The code is bound as its FloatToStr text, e.g. "1" for 1.0.
      EXPECT_EQ(run,
                std::vector<std::string>{
                    "select RAZAO_SOCIAL NOME from NORVA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"
                    " # empresa=" +
                    rtl::FloatToStr(c.code)})
          << c.code;
    } else {
      EXPECT_TRUE(run.empty()) << c.code;
    }
  }
}

TEST_F(Helpers, HeadCompany) {
  // 2 and 3 are branches of 1; 1 and 4 are no branches; 99 is no company.
  database::fixtures::AddCompany(Engine(), {.codigo = 4, .razao_social = "Açougue São Brás"});
  // A branch gives its head, and a company that is no branch (1 or 4) gives itself. Company 3 is
  // both and gives 1 because its branch row is read first. An unknown code gives 0.
  for (auto [code, head] : {std::pair{2.0, 1}, {1.0, 1}, {3.0, 1}, {4.0, 4}, {99.0, 0}}) {
    EXPECT_EQ(EmpresaMatriz(code), head) << code;
  }
}

TEST_F(Helpers, CompanyLogo) {
  // Writes company 1's logo; empty bytes store NULL.
  auto store = [&](const std::string& bytes) {
    db::TQuery query;
    query.SetDatabaseName(core::kNomeConexao);
    query.SQL().Add("UPDATE NORVA_FIS.EMPRESA SET LOGOTIPO = :logo WHERE CODIGO_EMPRESA = 1");
    if (bytes.empty()) {
      query.ParamByName("logo").Clear();
    } else {
      query.ParamByName("logo").SetBlobData(bytes);
    }
    query.ExecSQL();
  };
  // A 2 x 3 bitmap: file header, 40-byte information header, pixels.
  std::string bmp = "BM";
  // 54 bytes of file and information headers are followed by 24 bytes of pixels: each row of 2
  // pixels padded to 8 bytes, times 3 rows. Offset 14 holds the information header size, 18 the
  // width and 22 the height.
  bmp.resize(54 + 24, '\0');
  bmp[14] = 40;
  bmp[18] = 2;
  bmp[22] = 3;

  // Without a current company no logo is returned.
  EXPECT_EQ(LogotipoEmpresa(), nullptr);  // no current company
  Engine().State().package[database::kEstadoEmpresa] = Variant(1.0);
  EXPECT_EQ(LogotipoEmpresa(), nullptr);  // LOGOTIPO is null
  store(bmp);
  auto logo = LogotipoEmpresa();
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->Width(), 2);
  EXPECT_EQ(logo->Height(), 3);
  // Bytes that are no image give nullptr instead of an exception.
  store("Não é uma imagem");
  EXPECT_EQ(LogotipoEmpresa(), nullptr);
  connection_->ClearStatementLog();
  LogotipoEmpresa();
  // The company comes from the package function inside the statement, not from a bound parameter.
  EXPECT_EQ(Statements(),
            std::vector<std::string>{"SELECT LOGOTIPO FROM NORVA_FIS.EMPRESA |  WHERE "
                                     "CODIGO_EMPRESA = NORVA.PKG_NORVA.GET_EMPRESA"});
  // A database error also gives none.
  Engine().ExecuteScript("DROP TABLE NORVA_FIS.EMPRESA");
  // A database error also ends in nullptr instead of propagating.
  EXPECT_EQ(LogotipoEmpresa(), nullptr);
}

TEST_F(Helpers, ConfigurationColumn) {
  // With no configuration row, the result is Null.
  EXPECT_EQ(LeConfiguracao("calculo_faturamento"), Variant::Null());  // no row
  EXPECT_EQ(Statements(),
            std::vector<std::string>{"SELECT calculo_faturamento FROM NORVA.CONFIG_NORVA"});
  database::fixtures::SetBillingMethod(Engine(), "PESO");
  EXPECT_EQ(LeConfiguracao("calculo_faturamento"), Variant("PESO"));
  EXPECT_EQ(LeConfiguracao("UTILIZA_EMPRESA_LOCAL"), Variant::Null());  // null column
  connection_->ClearStatementLog();
  // Names that are empty, start with a digit, hold spaces or carry a pasted statement are refused
  // before anything is sent.
  for (const char* pasted : {"calculo_faturamento FROM NORVA.CONFIG_NORVA --", "1", "", "a b"}) {
    EXPECT_EQ(ErrorOf([&] { LeConfiguracao(pasted); }),
              std::string("Nome inválido para coluna: ") + pasted);
  }
  EXPECT_TRUE(Statements().empty());
  // A well-formed name that is no column reaches the database, and its error propagates.
  EXPECT_NE(ErrorOf([] { LeConfiguracao("COLUNA_INEXISTENTE"); }), "");  // the database's error
}

// BuscaValor(table, column, key column, condition, key) binds the key as :1. A non-empty condition
// is appended on a new line as AND (condition). A string "2" still finds company 2, a null key
// still runs and gives Null, and cases without a statement skip the log check.
TEST_F(Helpers, SingleValueByKey) {
  struct Case {
    const char* condition;
    Variant key;
    Variant result;
    const char* statement;
  };
  const Case cases[] = {
      {"", Variant(1), Variant("Frigorífico Ltda"),
       "SELECT RAZAO_SOCIAL FROM NORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1 # 1=1"},
      {"NOME_FANTASIA = 'Sanitário'", Variant("2"), Variant("Filial Sanitário"),
       "SELECT RAZAO_SOCIAL FROM NORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1 | AND (NOME_FANTASIA "
       "= "
       "'Sanitário') # 1=2"},
      {"NOME_FANTASIA = 'Outro'", Variant(2), Variant::Null(), nullptr},
      {"", Variant(99), Variant::Null(), nullptr},
      {"", Variant::Null(), Variant::Null(),
       "SELECT RAZAO_SOCIAL FROM NORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1 # 1="},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BuscaValor("NORVA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", c.condition, c.key),
              c.result)
        << c.condition << " " << c.key.AsString();
    const std::vector<std::string> run = Statements();
    if (c.statement) {
      EXPECT_EQ(run, std::vector<std::string>{c.statement});
    }
  }
  // A null column gives Null.
  EXPECT_EQ(BuscaValor("NORVA_FIS.EMPRESA", "LOGOTIPO", "CODIGO_EMPRESA", "", Variant(1)),
            Variant::Null());
  // A table list with aliases is accepted.
  EXPECT_EQ(
      BuscaValor("NORVA_FIS.EMPRESA E, NORVA_FIS.FILIAL F", "E.RAZAO_SOCIAL",
                 "F.CODIGO_EMPRESA_FILIAL", "E.CODIGO_EMPRESA = F.CODIGO_EMPRESA", Variant(2)),
      Variant("Frigorífico Ltda"));
}

TEST_F(Helpers, LookupsRefusePastedNames) {
  struct Case {
    const char* table;
    const char* key;
    const char* error;
  };
  // A semicolon, parentheses, an extra word after the alias, or OR inside the key column are each
  // refused with a message naming the table or the key column. BuscaValor and BuscaRegistro apply
  // the same checks, and no statement reaches the log.
  for (const Case& c :
       {Case{"NORVA_FIS.EMPRESA; DELETE NORVA_FIS.EMPRESA", "CODIGO_EMPRESA",
             "Nome inválido para tabela: NORVA_FIS.EMPRESA; DELETE NORVA_FIS.EMPRESA"},
        Case{"NORVA_FIS.EMPRESA", "CODIGO_EMPRESA OR 1=1 OR CODIGO_EMPRESA",
             "Nome inválido para coluna chave: CODIGO_EMPRESA OR 1=1 OR CODIGO_EMPRESA"},
        Case{"(SELECT * FROM NORVA_FIS.EMPRESA)", "CODIGO_EMPRESA",
             "Nome inválido para tabela: (SELECT * FROM NORVA_FIS.EMPRESA)"},
        Case{"NORVA_FIS.EMPRESA E F", "CODIGO_EMPRESA",
             "Nome inválido para tabela: NORVA_FIS.EMPRESA E F"}}) {
    EXPECT_EQ(ErrorOf([&] { BuscaValor(c.table, "RAZAO_SOCIAL", c.key, "", Variant(1)); }),
              c.error);
    EXPECT_EQ(ErrorOf([&] { BuscaRegistro(c.table, "RAZAO_SOCIAL", c.key, "", Variant(1)); }),
              c.error);
  }
  EXPECT_TRUE(Statements().empty());
}

TEST_F(Helpers, WholeRowByKey) {
  // BuscaRegistro returns one ptInputOutput parameter per selected column, in select order. The
  // number reads as "1" and the null LOGOTIPO compares equal to an empty text.
  auto row = BuscaRegistro("NORVA_FIS.EMPRESA", "CODIGO_EMPRESA, LOGOTIPO, RAZAO_SOCIAL",
                           "CODIGO_EMPRESA", "", Variant(1));
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->Count(), 3);
  const char* names[] = {"CODIGO_EMPRESA", "LOGOTIPO", "RAZAO_SOCIAL"};
  const char* values[] = {"1", "", "Frigorífico Ltda"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ((*row)[i].Name(), names[i]);
    EXPECT_EQ((*row)[i].ParamType(), db::TParamType::ptInputOutput);
    EXPECT_EQ((*row)[i].Value(), Variant(values[i])) << names[i];
  }
  // A key with no row gives nullptr.
  EXPECT_EQ(BuscaRegistro("NORVA_FIS.EMPRESA", "*", "CODIGO_EMPRESA", "", Variant(99)), nullptr);
  // The key column may also be the selected column.
  EXPECT_EQ(BuscaRegistro("NORVA_FIS.EMPRESA", "RAZAO_SOCIAL", "RAZAO_SOCIAL", "",
                          Variant("Não Coligada"))
                ->ParamByName("RAZAO_SOCIAL")
                .AsString(),
            "Não Coligada");
}

TEST_F(Helpers, NextSequenceValue) {
  db::engine::CreateSequence(Engine(), "NORVA.SQ_X", 10);
  // The name is trimmed of spaces and tabs, and the sequence starting at 10 gives 10 and then 11.
  EXPECT_EQ(ProximoSequencial("  NORVA.SQ_X\t"), 10);
  EXPECT_EQ(ProximoSequencial("NORVA.SQ_X"), 11);
  EXPECT_EQ(Statements().front(), "SELECT NORVA.SQ_X.NEXTVAL SEQUENCIAL FROM DUAL");
  // A missing sequence, or pasted text treated as one, gives a message that repeats the trimmed
  // name.
  for (auto [name, message] : {std::pair{" SQ_NADA ", "Sequence SQ_NADA não existe!"},
                               {"NORVA.SQ_Y", "Sequence NORVA.SQ_Y não existe!"},
                               {"NORVA.SQ_X.NEXTVAL, 1 FROM DUAL --",
                                "Sequence NORVA.SQ_X.NEXTVAL, 1 FROM DUAL -- não existe!"}}) {
    EXPECT_EQ(ErrorOf([&] { ProximoSequencial(name); }), message);
  }
}

// GravaClausulaIn(key, value) inserts one row and puts the value in NUMERO, DATA or CARACTER by
// its variant type.
TEST_F(Helpers, SelectionTableBindsEachKindAsItself) {
  struct Case {
    Variant value;
    const char* line;    // the second line of the statement
    // Read back as NUMERO|DATA|CARACTER with empty text for NULL, using the comma decimal
    // separator. Currency{12345} reads as 1,2345, so its raw value counts ten-thousandths, and a
    // date with no time shows only the day.
    const char* stored;  // NUMERO|DATA|CARACTER as read back
  };
  const rtl::TDateTime noon = rtl::EncodeDate(2024, 3, 5) + rtl::EncodeTime(12, 30, 0, 0);
  const Case cases[] = {
      {Variant::FromSmallInt(3), "NUMERO ) ", "3||"},
      {Variant::FromInteger(-7), "NUMERO ) ", "-7||"},
      {Variant::FromByte(200), "NUMERO ) ", "200||"},
      {Variant::FromSingle(0.5f), "NUMERO ) ", "0,5||"},
      {Variant(2.5), "NUMERO ) ", "2,5||"},
      {Variant(rtl::Currency{12345}), "NUMERO ) ", "1,2345||"},
      {Variant::FromDateTime(noon), "DATA )", "|05/03/2024 12:30:00|"},
      {Variant::FromDateTime(rtl::EncodeDate(2024, 12, 31)), "DATA )", "|31/12/2024|"},
      {Variant("Não há"), "CARACTER ) ", "||Não há"},
  };
  for (const Case& c : cases) {
    // Clearing key 5 first leaves one row to read back per case.
    LimpaClausulaIn(5);
    connection_->ClearStatementLog();
    GravaClausulaIn(5, c.value);
    const std::vector<std::string> run = Statements();
    ASSERT_EQ(run.size(), 1u);
    // Only the statement text before " # " is compared. The number and date lines differ in their
    // trailing space.
    EXPECT_EQ(run[0].substr(0, run[0].find(" # ")),
              std::string("INSERT INTO NORVA.CLAUSULA_IN ( CHAVE ,  | ") + c.line +
                  " | VALUES ( :CHAVE , :DADOS )");
    EXPECT_EQ(Rows("SELECT NUMERO, DATA, CARACTER FROM NORVA.CLAUSULA_IN WHERE CHAVE = 5"),
              std::vector<std::string>{c.stored})
        << c.value.AsString();
  }
}

TEST_F(Helpers, SelectionTableRefusesOtherKindsAndClearsOneKey) {
  // SmallInt, Integer, Byte, Single, Double, Currency, date and string are accepted above.
  // Unassigned, Null, boolean, ShortInt, Word, LongWord and Int64 are refused before any
  // statement.
  for (const Variant& value :
       {Variant(), Variant::Null(), Variant(true), Variant::FromShortInt(1), Variant::FromWord(1),
        Variant::FromLongWord(1), Variant::FromInt64(1)}) {
    EXPECT_EQ(ErrorOf([&] { GravaClausulaIn(1, value); }), "Tipo de dado inválido!")
        << rtl::VarTypeName(value.Type());
  }
  EXPECT_TRUE(Statements().empty());
  GravaClausulaIn(1, Variant(10));
  GravaClausulaIn(1, Variant(11));
  GravaClausulaIn(2, Variant(20));
  connection_->ClearStatementLog();
  // Both rows of key 1 go in one delete, and key 2 stays.
  LimpaClausulaIn(1);
  EXPECT_EQ(Statements(),
            std::vector<std::string>{"DELETE NORVA.CLAUSULA_IN WHERE CHAVE = :Chave # Chave=1"});
  EXPECT_EQ(Rows("SELECT CHAVE, NUMERO FROM NORVA.CLAUSULA_IN"), std::vector<std::string>{"2|20"});
}

TEST_F(Helpers, UnsavedChangesOfTheCurrentRecord) {
  db::TQuery query;
  query.SetDatabaseName(core::kNomeConexao);
  query.SQL().Add(
      "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, BAIRRO, LOGOTIPO FROM NORVA_FIS.EMPRESA "
      "WHERE CODIGO_EMPRESA = :c");
  query.SetCachedUpdates(true);
  // A null, closed or empty query, or one only browsing, reads as unchanged.
  EXPECT_FALSE(RegistroAlterado(nullptr));
  EXPECT_FALSE(RegistroAlterado(&query));  // closed
  query.ParamByName("c").SetAsInteger(99);
  query.Open();
  EXPECT_FALSE(RegistroAlterado(&query));  // no current record
  query.Close();
  query.ParamByName("c").SetAsInteger(1);
  query.Open();
  EXPECT_FALSE(RegistroAlterado(&query));  // browsing

  struct Case {
    const char* what;
    std::function<void()> change;
    bool changed;
  };
  const Case edits[] = {
      {"nothing", [] {}, false},
      {"same text", [&] { query.FieldByName("RAZAO_SOCIAL").SetAsString("Frigorífico Ltda"); },
       false},
      {"other text", [&] { query.FieldByName("RAZAO_SOCIAL").SetAsString("Frigorífico S.A."); },
       true},
      // Null and empty text read alike.
      {"null to empty text", [&] { query.FieldByName("BAIRRO").SetAsString(""); }, false},
      {"large object cleared", [&] { query.FieldByName("LOGOTIPO").Clear(); }, true},
      {"number", [&] { query.FieldByName("CODIGO_EMPRESA").SetAsInteger(5); }, true},
      {"large object", [&] { query.FieldByName("LOGOTIPO").SetBlobData("BM"); }, true},
  };
  // Each edit is cancelled so the next case starts from the stored record.
  for (const Case& c : edits) {
    query.Edit();
    c.change();
    EXPECT_EQ(RegistroAlterado(&query), c.changed) << c.what;
    query.Cancel();
  }

  query.Insert();
  // An inserted record with only null fields reads as unchanged until a field gets a value.
  EXPECT_FALSE(RegistroAlterado(&query));  // only null fields
  query.FieldByName("NOME_FANTASIA").SetAsString("Nova");
  EXPECT_TRUE(RegistroAlterado(&query));
  query.Cancel();
}

TEST_F(Helpers, FocusBringsEveryTabPageToTheFront) {
  ui::TApplication app("Teste");
  auto* form = ui::CreateForm<ui::TForm>(&app);
  auto* pages = new ui::TPageControl(form);
  pages->SetParent(form);
  auto* first = new ui::TTabSheet(form);
  first->SetPageControl(pages);
  auto* second = new ui::TTabSheet(form);
  second->SetPageControl(pages);
  auto* inner = new ui::TPageControl(form);
  inner->SetParent(second);
  auto* inner_first = new ui::TTabSheet(form);
  inner_first->SetPageControl(inner);
  auto* inner_second = new ui::TTabSheet(form);
  inner_second->SetPageControl(inner);
  auto* edit = new ui::TEdit(form);
  edit->SetParent(inner_second);
  form->Show();
  // Starting on other pages lets the test show that FocaControle switches both page controls, the
  // outer one and the inner one, before focusing the edit.
  pages->SetActivePage(first);
  inner->SetActivePage(inner_first);

  FocaControle(edit);
  EXPECT_EQ(pages->ActivePage(), second);
  EXPECT_EQ(inner->ActivePage(), inner_second);
  EXPECT_TRUE(edit->Focused());
}

// Each line is trimmed and the lines are joined by one space, so an empty line leaves two spaces.
// Lone CR or LF and the CRLF pair all end a line, and the joined text is trimmed again.
TEST(TextHelpers, OneLineText) {
  for (auto [text, line] : {std::pair{" a \r\n b", "a b"},
                            {"a\r\n\r\nb", "a  b"},
                            {"a\rb\nc\r\n", "a b c"},
                            {"  Não \n\t há ", "Não há"},
                            {"", ""},
                            {"\r\n", ""}}) {
    EXPECT_EQ(TextoEmUmaLinha(text), line) << text;
  }
}

TEST(TextHelpers, ChoiceByCondition) {
  EXPECT_EQ(IIfVariant(Variant(true), Variant(1), Variant("b")), Variant(1));
  EXPECT_EQ(IIfVariant(Variant(false), Variant(1), Variant("b")), Variant("b"));
  // An Unassigned condition counts as false and a non-zero number as true, while a Null condition
  // raises EVariantError.
  EXPECT_EQ(IIfVariant(Variant(), Variant(1), Variant("b")), Variant("b"));  // empty is false
  EXPECT_EQ(IIfVariant(Variant(2), Variant(1), Variant::Null()), Variant(1));
  EXPECT_THROW(IIfVariant(Variant::Null(), Variant(1), Variant(2)), rtl::EVariantError);
}

TEST(TextHelpers, NumberShownInAText) {
  rtl::InitFormatSettings();
  struct Case {
    const char* text;
    double value;
  };
  // Only digits and the decimal separator count, with a minus sign taken only as the first
  // character ("R$ -5,00" gives 5). The first separator is the decimal point, so "1,2,3" gives
  // 1.23, and thousands dots are dropped. Text without digits gives 0.
  for (const Case& c : {Case{"1.234,56", 1234.56}, Case{"-1.234,56", -1234.56}, Case{"R$ -5,00", 5},
                        Case{"-", 0}, Case{"1,2,3", 1.23}, Case{"sem dígitos", 0}, Case{"", 0},
                        Case{",", 0}, Case{"-0,5", -0.5}, Case{"Nº 12", 12}}) {
    EXPECT_DOUBLE_EQ(ValorDoTexto(c.text), c.value) << c.text;
  }
  // With the dot as decimal separator the comma becomes the dropped character, and 726 restores
  // the settings.
  rtl::Settings().DecimalSeparator = '.';
  EXPECT_DOUBLE_EQ(ValorDoTexto("1,234.56"), 1234.56);
  rtl::InitFormatSettings();
}

TEST(TextHelpers, NumberShownByAControl) {
  rtl::InitFormatSettings();
  ui::TEdit edit;
  edit.SetName("Edit1");
  edit.SetText("Edit1");
  // A text equal to the control's name reads as 0.
  EXPECT_EQ(ValorDoControle(&edit), 0);
  edit.SetText("edit1 12");  // another case is no name
  // Here the name case differs, so the digits of "edit1" count too and "edit1 12" gives 112.
  EXPECT_EQ(ValorDoControle(&edit), 112);
  edit.SetText("12,5");
  EXPECT_EQ(ValorDoControle(&edit), 12.5);
  ui::TLabel label;
  label.SetName("Total");
  // A label is read from its caption.
  label.SetCaption("Total: 1.000,25");
  EXPECT_EQ(ValorDoControle(&label), 1000.25);
}

}  // namespace
}  // namespace core
