// The pick list of the payment-order windows: its statement building and the
// dialog as a user plays it.
#include <gtest/gtest.h>

#include "core/search_dialogs.h"
#include "core/sql_rewrite.h"
#include "windows_test_support.h"

namespace core {
namespace {

using core_test::WindowsTest;
using ui::Driver;

// EmbrulhaPesquisa wraps the statement in an outer select with a WHERE marker and an ORDER BY
// marker. The order field is trimmed and quoted, and an empty field leaves out the ORDER BY line,
// giving 5 lines. Predicado trims the value and doubles its quotes. Any % or _ already in the
// value passes through as written.
TEST(SearchStatements, WrappingConditionsAndRepeatedSearches) {
  EXPECT_EQ(EmbrulhaPesquisa("select a,\n b from t", "  Nome ").Items(),
            (std::vector<std::string>{"SELECT * FROM (", "select a,\n b from t", ")",
                                      "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                                      "ORDER BY \"Nome\""}));
  EXPECT_EQ(EmbrulhaPesquisa("select 1 from dual", "").Count(), 5);
  struct Case {
    const char* operador;
    const char* valor;
    const char* expected;
  };
  for (const Case& c : {Case{"Contendo", " d'Água ", "LIKE '%d''Água%' "},
                        {"Iniciado", "50%_x", "LIKE '50%_x%' "},
                        {"Finalizado", "Ltda", "LIKE '%Ltda' "},
                        {"=", "10", "= '10' "},
                        {"<>", "", "<> '' "}})
    EXPECT_EQ(Predicado(c.operador, c.valor), c.expected) << c.operador;
  // AplicaCondicao replaces the line after the WHERE marker, so a second condition takes the place
  // of the first instead of adding to it.
  rtl::TStringList sql = EmbrulhaPesquisa("select * from t", "NOME");
  for (const char* condicao : {"WHERE \"A\" = '1' ", "WHERE \"B\" = '2' "}) {
    sql = AplicaCondicao(sql, condicao);
    EXPECT_EQ(sql.Items(), (std::vector<std::string>{
                               "SELECT * FROM (", "select * from t", ")", "/* Clausula WHERE */",
                               condicao, "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));
  }
}

class SearchDialog : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    // Adds client 30, whose name contains a quote and an accented capital.
    database::fixtures::AddClient(Engine(), {.codigo = 30, .razao_social = "Casa d'Água"});
    dialog_ = ui::CreateForm<TF_PesquisaGlobal5>(app_.get());
  }
  void TearDown() override {
    dialog_->Free();
    WindowsTest::TearDown();
  }
  // Play runs while the dialog is modal. With result field 2, the Código value is returned.
  // Default field 3 counts from the first column, ROWID included.
  rtl::Variant Open(std::function<void()> play, int operador = 3) {
    Driver().ExpectModal("F_PesquisaGlobal5", [play](ui::TCustomForm&) { play(); });
    return dialog_->Open(
        "select codigo_cliente \"ROWID\", codigo_cliente \"Código\", razao_social \"Nome\" "
        "from norva_fin.cliente",
        2, 3, operador, pgStyle::pgWordSearch, "Código");
  }
  TF_PesquisaGlobal5* dialog_ = nullptr;
};

// ROWID is left out of the combo box and hidden in the grid, but it still counts: field 3 selects
// "Nome". Clicking row 1 and pressing Enter returns Código 20.
TEST_F(SearchDialog, TheRowidColumnIsHiddenButCountedAndTheDefaultsAreChosen) {
  const rtl::Variant result = Open([&] {
    EXPECT_EQ(dialog_->ComboBox1->Items().Items(), (std::vector<std::string>{"Código", "Nome"}));
    EXPECT_EQ(dialog_->ComboBox1->Text(), "Nome");
    EXPECT_EQ(dialog_->ComboBox2->Text(), "Contendo");
    EXPECT_EQ(dialog_->ActiveControl(), dialog_->Word_Search);
    EXPECT_FALSE(dialog_->Query.FieldByName("ROWID").Visible());
    Driver().GridRowClick(*dialog_->DBGrid1, 1);
    Driver().PressKey(*dialog_->DBGrid1, ui::VK_RETURN);
  });
  EXPECT_EQ(result.AsInteger(), 20);
  EXPECT_FALSE(dialog_->Query.Active());
}

// A typed Enter searches. Lower case is upper-cased before matching, so "d'água" finds exactly one
// row, and the dialog accepts it at once with value 30.
TEST_F(SearchDialog, OneMatchIsAcceptedAtOnceTwoKeepTheDialogOpen) {
  // A quote in the text and accented upper case (the default case mode).
  EXPECT_EQ(Open([&] { Driver().TypeText(*dialog_->Word_Search, "d'água\r"); }).AsInteger(), 30);
  const rtl::Variant second = Open([&] {
    // "ã" matches more than one row, so the dialog stays open on the first record with focus back
    // in the search box.
    Driver().TypeText(*dialog_->Word_Search, "ã");  // replaces the selected text
    Driver().PressKey(*dialog_->Word_Search, ui::VK_RETURN);
    EXPECT_TRUE(dialog_->Visible());
    EXPECT_EQ(dialog_->ActiveControl(), dialog_->Word_Search);
    EXPECT_EQ(dialog_->Query.RecNo(), 1);
    const rtl::TStringList& sql = dialog_->Query.SQL();
    EXPECT_EQ(sql[sql.Count() - 3], "WHERE Upper(\"Nome\") LIKE '%Ã%' ");
    Driver().PressKey(*dialog_->Word_Search, ui::VK_ESCAPE);
  });
  EXPECT_TRUE(second.IsNull());
  // The search text stays for the next opening; an empty text disables the button.
  Open([&] {
    EXPECT_EQ(dialog_->Word_Search->Text(), "ã");
    EXPECT_TRUE(dialog_->B_Localiza->Enabled());
    dialog_->Word_Search->SetText("");
    EXPECT_FALSE(dialog_->B_Localiza->Enabled());
    Driver().Click(*dialog_->B_Cancela);
  });
}

// A title click replaces the ORDER BY line with the clicked column and leaves the condition line
// above it untouched.
TEST_F(SearchDialog, ATitleClickSortsAndKeepsTheCondition) {
  Open([&] {
    Driver().TypeText(*dialog_->Word_Search, "a");
    Driver().Click(*dialog_->B_Localiza);
    Driver().GridTitleClick(*dialog_->DBGrid1, 1);
    const rtl::TStringList& sql = dialog_->Query.SQL();
    EXPECT_EQ(sql[sql.Count() - 1], "ORDER BY \"Nome\"");
    EXPECT_EQ(sql[sql.Count() - 3], "WHERE Upper(\"Nome\") LIKE '%A%' ");
    EXPECT_EQ(dialog_->Query.FieldByName("Nome").AsString(), "Açougue Não Tem");
    Driver().Click(*dialog_->B_Cancela);
  });
}

}  // namespace
}  // namespace core

namespace core {
namespace {

// OrdenacaoPorTitulo cuts the text at its first "where" and its first "order by" in any letter
// case. It rebuilds the statement with a lower-case where and an order that flips between ASC and
// DESC for the same column.
TEST(TitleSortText, CutsAtTheFirstWhereAndOrderByAndAlternates) {
  struct Case {
    const char* texto;
    const char* campo;
    const char* expected;
  };
  const Case cases[] = {
      // Neither: the order is appended to the whole text.
      {"select * from t\r\n", "Nome", "select * from t\r\n order by \"Nome\" ASC /* ORDER ASC */"},
      // Only a condition, in any letter case; the condition is trimmed.
      {"select * from t\r\nWHERE a like :WordSearch  \r\n", "Nome",
       "select * from t\r\n where a like :WordSearch order by \"Nome\" ASC /* ORDER ASC */"},
      // Both: the previous ascending order of this column turns descending.
      {"select * from t where a = 1 order by \"Nome\" ASC /* ORDER ASC */\r\n", "Nome",
       "select * from t  where a = 1 order by \"Nome\" DESC /* ORDER DESC */"},
      // ... and descending back to ascending; another column starts ascending.
      {"select * from t where a = 1 order by \"Nome\" DESC /* ORDER DESC */\r\n", "Nome",
       "select * from t  where a = 1 order by \"Nome\" ASC /* ORDER ASC */"},
      {"select * from t where a = 1 order by \"Nome\" ASC /* ORDER ASC */\r\n", "Código",
       "select * from t  where a = 1 order by \"Código\" ASC /* ORDER ASC */"},
      // Only an order: an order by the column alone is dropped.
      {"select * from t\r\nOrder By \"Nome\"\r\n", "Nome", "select * from t\r\n"},
      {"select * from t\r\norder by 1\r\n", "Nome",
       "select * from t\r\n order by \"Nome\" ASC /* ORDER ASC */"},
      // A double quote in the field name is doubled.
      {"select * from t\r\n", "a\"b",
       "select * from t\r\n order by \"a\"\"b\" ASC /* ORDER ASC */"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(OrdenacaoPorTitulo(c.texto, c.campo), c.expected) << c.texto;
}

// Here the caller supplies the statement and its parameters, and the dialog binds only
// :wordsearch.
class CallerQuerySearch : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    database::fixtures::AddClient(Engine(),
                                  {.codigo = 30, .razao_social = "Casa d'Água", .uf = "MG"});
    dialog_ = ui::CreateForm<TF_PesquisaGlobal>(app_.get());
  }
  void TearDown() override {
    dialog_->Free();
    WindowsTest::TearDown();
  }
  // The caller's part: statement, parameters, result column and search.
  void Prepare(const char* sql, bool word_search) {
    dialog_->Query.Close();
    dialog_->Query.SQL().Clear();
    dialog_->Query.SQL().Add(sql);
    dialog_->ResultField = 1;
    dialog_->WordSearch = word_search;
  }
  rtl::Variant Open(std::function<void()> play) {
    Driver().ExpectModal("F_PesquisaGlobal", [play](ui::TCustomForm&) { play(); });
    return dialog_->Open();
  }
  TF_PesquisaGlobal* dialog_ = nullptr;
};

// Two parameters: :wordsearch is bound by the dialog, and :UF_EXCLUIDA is bound by the caller.
constexpr const char* kPorNome =
    "select codigo_cliente \"Código\", razao_social \"Nome\", uf \"UF\" from norva_fin.cliente "
    "where upper(razao_social) like :wordsearch and uf <> :UF_EXCLUIDA";

// Trace: with RJ excluded, three rows remain. "Iniciado por" turns " açou " into "AÇOU%". The
// ends-with option turns "'água" into "%'ÁGUA". The statement text never changes, because the word
// is bound as a parameter.
TEST_F(CallerQuerySearch, TheWordIsBoundByModeAndTheAcceptedRowIsKept) {
  Prepare(kPorNome, true);
  dialog_->Query.ParamByName("UF_EXCLUIDA").SetAsString("RJ");
  const rtl::Variant result = Open([&] {
    // The first list holds every row, from the empty text.
    EXPECT_TRUE(dialog_->Panel1->Visible());
    EXPECT_TRUE(dialog_->Pesquisar1->Enabled());
    EXPECT_EQ(dialog_->ActiveControl(), dialog_->Word_Search);
    EXPECT_EQ(dialog_->Word_Search->Text(), "");
    EXPECT_EQ(dialog_->Query.RecordCount(), 3);
    // "Iniciado por", upper case and trimmed; bound, never written in.
    Driver().Check(*dialog_->RadioButton2);
    Driver().TypeText(*dialog_->Word_Search, " açou \r");
    EXPECT_EQ(dialog_->Query.ParamByName("WordSearch").AsString(), "AÇOU%");
    EXPECT_EQ(dialog_->Query.SQL().Text(), std::string(kPorNome) + "\r\n");
    EXPECT_EQ(dialog_->Query.RecordCount(), 1);
    EXPECT_EQ(dialog_->ActiveControl(), dialog_->DBGrid1);
    Driver().Check(*dialog_->RadioButton3);
    Driver().TypeText(*dialog_->Word_Search, "'água");
    Driver().ClickMenu(*dialog_->Pesquisar1);
    EXPECT_EQ(dialog_->Query.ParamByName("WordSearch").AsString(), "%'ÁGUA");
    EXPECT_EQ(dialog_->Query.FieldByName("Código").AsInteger(), 30);
    Driver().PressKey(*dialog_->DBGrid1, ui::VK_RETURN);
  });
  EXPECT_EQ(result.AsInteger(), 30);
  EXPECT_FALSE(dialog_->Query.Active());
  // GetResults numbers columns from 1. Index 0 and index 4, past the three columns, both give
  // Null.
  EXPECT_EQ(dialog_->GetResults(2).AsString(), "Casa d'Água");
  EXPECT_EQ(dialog_->GetResults(3).AsString(), "MG");
  EXPECT_TRUE(dialog_->GetResults(0).IsNull());
  EXPECT_TRUE(dialog_->GetResults(4).IsNull());
  // Cancel gives Null and keeps the previous row; the text starts empty again.
  EXPECT_TRUE(Open([&] {
                EXPECT_EQ(dialog_->Word_Search->Text(), "");
                Driver().PressKey(*dialog_->DBGrid1, ui::VK_ESCAPE);
              }).IsNull());
  EXPECT_EQ(dialog_->GetResults(1).AsInteger(), 30);
}

// Without word search, the search panel and the Pesquisar menu are off and focus starts in the
// grid. The grouped statement returns two rows, and double-clicking row 1 returns "SP".
TEST_F(CallerQuerySearch, WithoutWordSearchEveryRowAndNoSearch) {
  Prepare("select uf \"UF\", count(*) \"Clientes\" from norva_fin.cliente group by uf", false);
  const rtl::Variant result = Open([&] {
    EXPECT_FALSE(dialog_->Panel1->Visible());
    EXPECT_FALSE(dialog_->Pesquisar1->Enabled());
    EXPECT_EQ(dialog_->ActiveControl(), dialog_->DBGrid1);
    EXPECT_EQ(dialog_->Query.RecordCount(), 2);
    Driver().GridRowClick(*dialog_->DBGrid1, 1);
    Driver().DblClick(*dialog_->DBGrid1);
  });
  EXPECT_EQ(result.AsString(), "SP");
}

// Title clicks rewrite the statement into a single line. Bound values survive the rewrite, so MG
// stays excluded and two rows remain.
TEST_F(CallerQuerySearch, TitleClicksAlternateKeepTheParametersAndAFailureRestores) {
  Prepare(kPorNome, true);
  dialog_->Query.ParamByName("UF_EXCLUIDA").SetAsString("MG");
  Open([&] {
    Driver().GridTitleClick(*dialog_->DBGrid1, 1);  // "Nome" ascending
    EXPECT_EQ(dialog_->Query.SQL().Count(), 1);
    EXPECT_EQ(dialog_->Query.FieldByName("Nome").AsString(), "Açougue Não Tem");
    EXPECT_EQ(dialog_->Query.RecordCount(), 2);     // the bound values are kept
    Driver().GridTitleClick(*dialog_->DBGrid1, 1);  // descending
    EXPECT_EQ(dialog_->Query.FieldByName("Nome").AsString(), "Mercado São João");
    EXPECT_NE(dialog_->Query.SQL()[0].find("\"Nome\" DESC /* ORDER DESC */"), std::string::npos);
    Driver().GridTitleClick(*dialog_->DBGrid1, 0);  // another column: ascending
    EXPECT_EQ(dialog_->Query.FieldByName("Código").AsInteger(), 10);
    Driver().GridTitleClick(*dialog_->DBGrid1, 0);
    EXPECT_EQ(dialog_->Query.FieldByName("Código").AsInteger(), 20);
    Driver().PressKey(*dialog_->DBGrid1, ui::VK_ESCAPE);
  });
  // The first "where" is found inside a literal: the rebuilt statement breaks,
  // so the message and the previous statement again.
  const char* sql = "select razao_social \"Nome\", 'somewhere' \"Lugar\" from norva_fin.cliente";
  // The "where" found inside 'somewhere' breaks the rebuilt statement. The dialog shows "Erro no
  // filtro!" and reopens the previous text.
  Prepare(sql, false);
  Open([&] {
    Driver().GridTitleClick(*dialog_->DBGrid1, 0);
    ASSERT_EQ(Driver().Dialogs().size(), 1U);
    EXPECT_EQ(Driver().Dialogs()[0].text, "Erro no filtro!");
    EXPECT_EQ(Driver().Dialogs()[0].kind, "Error");
    EXPECT_EQ(dialog_->Query.SQL().Text(), std::string(sql) + "\r\n");
    EXPECT_TRUE(dialog_->Query.Active());
    EXPECT_EQ(dialog_->Query.RecordCount(), 3);
    Driver().Click(*dialog_->B_Cancela);
  });
  EXPECT_TRUE(errors_.empty());
}

}  // namespace
}  // namespace core

namespace core {
namespace {

// The three members of the pick-list family on one engine.
struct Member {
  // The modal form's name. The suite name is also derived from it.
  const char* name;
  std::function<TF_PesquisaGlobalBase*(ui::TComponent*)> create;
  // Opens the member with the statement, result field, default field and operator index.
  std::function<rtl::Variant(TF_PesquisaGlobalBase&, std::string_view, int, int, int)> open;
  // Whether ROWID is left out of the column list and hidden in the grid.
  bool hides_rowid;
  // Whether a search with exactly one match returns at once. It also selects which button
  // searches.
  bool accepts_single;
  // The operator shown for operator index 1.
  const char* first_operator;
};

// F_PesquisaGlobal2 lists ROWID as an ordinary column and keeps the dialog open after a single
// match. The other two do neither.
const Member kMembers[] = {
    {"F_PesquisaGlobal5", [](ui::TComponent* o) { return ui::CreateForm<TF_PesquisaGlobal5>(o); },
     [](TF_PesquisaGlobalBase& d, std::string_view sql, int r, int f, int op) {
       return static_cast<TF_PesquisaGlobal5&>(d).Open(sql, r, f, op, pgStyle::pgWordSearch, "");
     },
     true, true, "Iniciado"},
    {"F_PesquisaGlobal2", [](ui::TComponent* o) { return ui::CreateForm<TF_PesquisaGlobal2>(o); },
     [](TF_PesquisaGlobalBase& d, std::string_view sql, int r, int f, int op) {
       return static_cast<TF_PesquisaGlobal2&>(d).Open(sql, r, f, op, pgStyle::pgWordSearch);
     },
     false, false, "Contendo"},
    {"F_PesquisaGlobalXE", [](ui::TComponent* o) { return ui::CreateForm<TF_PesquisaGlobalXE>(o); },
     [](TF_PesquisaGlobalBase& d, std::string_view sql, int r, int f, int op) {
       return static_cast<TF_PesquisaGlobalXE&>(d).Open(sql, r, f, op, pgStyle::pgWordSearch, "");
     },
     true, true, "Iniciado"},
};

class PickListFamily : public WindowsTest, public ::testing::WithParamInterface<Member> {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    database::fixtures::AddClient(Engine(), {.codigo = 30, .razao_social = "Casa d'Água"});
    dialog_ = GetParam().create(app_.get());
  }
  void TearDown() override {
    dialog_->Free();
    WindowsTest::TearDown();
  }
  // Each member is opened on a statement whose first column is a plain rowid.
  rtl::Variant Open(std::function<void()> play, int default_field = 3, int op = 1) {
    Driver().ExpectModal(GetParam().name, [play](ui::TCustomForm&) { play(); });
    return GetParam().open(*dialog_,
                           "select rowid, codigo_cliente \"Código\", razao_social \"Nome\" "
                           "from norva_fin.cliente",
                           2, default_field, op);
  }
  // Members that accept a single match search with B_Localiza, and the other member searches with
  // B_Pesquisa.
  ui::TSpeedButton& SearchButton() const {
    return *static_cast<ui::TSpeedButton*>(
        dialog_->FindComponent(GetParam().accepts_single ? "B_Localiza" : "B_Pesquisa"));
  }
  TF_PesquisaGlobalBase* dialog_ = nullptr;
};

// Default field 3 selects "Nome" whether or not ROWID is listed. For fields 1, 0 and 9 and
// operator 10, nothing is chosen. The exception is F_PesquisaGlobal2 with field 1, where ROWID is
// a listed column, so that case is not checked.
TEST_P(PickListFamily, ColumnsOperatorsAndTheRowidColumn) {
  const Member& m = GetParam();
  Open([&] {
    const std::vector<std::string> columns =
        m.hides_rowid ? std::vector<std::string>{"Código", "Nome"}
                      : std::vector<std::string>{"ROWID", "Código", "Nome"};
    EXPECT_EQ(dialog_->ComboBox1->Items().Items(), columns);
    // The third of all columns stays chosen after the ROWID entry goes.
    EXPECT_EQ(dialog_->ComboBox1->Text(), "Nome");
    EXPECT_EQ(dialog_->ComboBox2->Text(), m.first_operator);
    EXPECT_EQ(dialog_->DataSource1.DataSet()->Fields(0).Visible(), !m.hides_rowid);
    EXPECT_EQ(dialog_->DBGrid1->FieldCount(), m.hides_rowid ? 2 : 3);
    EXPECT_EQ(dialog_->ActiveControl(), dialog_->Word_Search);
    Driver().Click(*dialog_->B_Cancela);
  });
  // The ROWID column as the default, or out of range: nothing chosen.
  for (int field : {1, 0, 9})
    Open(
        [&] {
          if (m.hides_rowid || field != 1) {
            EXPECT_EQ(dialog_->ComboBox1->ItemIndex(), -1) << field;
          }
          EXPECT_EQ(dialog_->ComboBox2->ItemIndex(), -1);
          Driver().Click(*dialog_->B_Cancela);
        },
        field, 10);
}

// For members that accept a single match, the "d'água" search closes the dialog and play returns
// early. Only F_PesquisaGlobal2 reaches the statement checks.
TEST_P(PickListFamily, SearchesKeepOneConditionAndOneMatchIsAcceptedWhereTheVariantSays) {
  const Member& m = GetParam();
  const rtl::Variant result = Open([&] {
    for (const char* text : {"ã", "d'água"}) {
      dialog_->Word_Search->SetText(text);
      Driver().SelectItem(*dialog_->ComboBox2, "Contendo");
      Driver().Click(SearchButton());
      if (!dialog_->Visible()) return;
    }
    // Two searches: one WHERE marker and one condition before the order part.
    const rtl::TStringList& sql = dialog_->Sentenca();
    // After two searches the statement still has one WHERE marker and one condition. The condition
    // holds the latest text, upper-cased with its quote doubled.
    EXPECT_EQ(sql.Items(),
              (std::vector<std::string>{"SELECT * FROM (", sql[1], ")", "/* Clausula WHERE */",
                                        "WHERE Upper(\"Nome\") LIKE '%D''ÁGUA%' ",
                                        "/* Clausula ORDER BY */"}));
    EXPECT_FALSE(m.accepts_single);
    EXPECT_EQ(dialog_->DataSource1.DataSet()->RecordCount(), 1);
    Driver().PressKey(*dialog_->DBGrid1, ui::VK_RETURN);
  });
  EXPECT_EQ(result.AsInteger(), 30);
}

// Closing by button, by Esc or by Close() all return Null, even with a row selected.
TEST_P(PickListFamily, CancelByButtonEscOrCloseGivesNull) {
  int step = 0;
  for (; step < 3; ++step)
    EXPECT_TRUE(Open([&] {
                  Driver().GridRowClick(*dialog_->DBGrid1, 1);
                  if (step == 0) Driver().Click(*dialog_->B_Cancela);
                  if (step == 1) Driver().PressKey(*dialog_->DBGrid1, ui::VK_ESCAPE);
                  if (step == 2) dialog_->Close();
                }).IsNull())
        << step;
}

// Adding 2 to the name pointer skips its first two characters, "F_", when naming the test
// instances.
INSTANTIATE_TEST_SUITE_P(Members, PickListFamily, ::testing::ValuesIn(kMembers),
                         [](const auto& info) { return std::string(info.param.name + 2); });

}  // namespace
}  // namespace core
