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
    database::fixtures::AddClient(Engine(), {.codigo = 30, .razao_social = "Casa d'Água"});
    dialog_ = ui::CreateForm<TF_PesquisaGlobal5>(app_.get());
  }
  void TearDown() override {
    dialog_->Free();
    WindowsTest::TearDown();
  }
  rtl::Variant Open(std::function<void()> play, int operador = 3) {
    Driver().ExpectModal("F_PesquisaGlobal5", [play](ui::TCustomForm&) { play(); });
    return dialog_->Open(
        "select codigo_cliente \"ROWID\", codigo_cliente \"Código\", razao_social \"Nome\" "
        "from norva_fin.cliente",
        2, 3, operador, pgStyle::pgWordSearch, "Código");
  }
  TF_PesquisaGlobal5* dialog_ = nullptr;
};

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

TEST_F(SearchDialog, OneMatchIsAcceptedAtOnceTwoKeepTheDialogOpen) {
  // A quote in the text and accented upper case (the default case mode).
  EXPECT_EQ(Open([&] { Driver().TypeText(*dialog_->Word_Search, "d'água\r"); }).AsInteger(), 30);
  const rtl::Variant second = Open([&] {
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
