// The code-field helper on a window over an in-memory record: search button,
// F3, the lookup when the edit is left, and the refusal that keeps the focus.
#include "payment_orders/code_field.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/core_test_support.h"
#include "db/data_source.h"
#include "db/memory_dataset.h"
#include "ui/application.h"
#include "ui/driver.h"
#include "ui/form.h"
#include "ui/keys.h"

namespace {

using namespace payment_orders;
using rtl::Variant;

// The fixture puts bank 1 in the database and builds a shown form over a one-record in-memory
// table, with the code edit, a second edit to move the focus to, and the search button.
class CodeField : public core_test::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    database::fixtures::AddRow(Engine(), "NORVA_FIN.BANCO",
                               {{"CODIGO_BANCO", 1}, {"NOME", "Banco da Praça"}});
    // The driver is reset here and again in TearDown, so dialogs and pending expectations never
    // carry over from one test to the next.
    ui::Driver().Reset();
    app_.reset(new ui::TApplication("Norva"));
    // Uncaught exceptions are collected instead of shown, which lets the tests tell a conversion
    // error from a refusal that only shows its own dialog.
    app_->OnException = [this](ui::TComponent*, const rtl::Exception& e) {
      errors_.push_back(e.Message());
    };
    // The code column is a float, so text such as "1a" cannot be written to it.
    table_.AddField("CODIGO_BANCO", db::TFieldType::ftFloat);
    table_.AddField("DESCRICAO_BANCO", db::TFieldType::ftString, 60);
    table_.AddField("NOTA", db::TFieldType::ftString, 20);
    table_.Open();
    // Append leaves the single record in insert mode, where the edits can write to it.
    table_.Append();
    source_.SetDataSet(&table_);
    form_ = new ui::TForm(app_.get());
    form_->SetName("frmOrdem");
    edit_ = AddEdit("edtBancoRecebedor", "CODIGO_BANCO");
    other_ = AddEdit("edtNota", "NOTA");
    button_ = new ui::TSpeedButton(form_);
    button_->SetName("btnBancoRecebedor");
    button_->SetParent(form_);
    form_->Show();
  }
  // field_ is released before app_, which holds the form owning the edit and button that the
  // helper was given.
  void TearDown() override {
    field_.reset();
    app_.reset();
    // Pending driver expectations are only checked when the test passed, so a failure is not
    // buried under the leftovers it caused.
    if (!HasFailure()) {
      EXPECT_NO_THROW(ui::Driver().VerifyDone());
    }
    ui::Driver().Reset();
    DatabaseTest::TearDown();
  }
  ui::TDBEdit* AddEdit(const char* name, const char* column) {
    auto* edit = new ui::TDBEdit(form_);
    edit->SetName(name);
    edit->SetParent(form_);
    edit->SetDataSource(&source_);
    edit->SetDataField(column);
    return edit;
  }
  // The search callback counts its calls and returns choice_, the exit step looks the code up
  // through the bank lookup into DESCRICAO_BANCO with the not-found warning, and the empty step
  // only counts; tecla decides whether F3 also runs the search.
  void Wire(bool tecla = true) {
    field_ = std::make_unique<TCampoCodigo>(TCampoCodigo::TDefinicao{
        .edit = edit_,
        .botao = button_,
        .pesquisa =
            [this] {
              ++searches_;
              return choice_;
            },
        .saida = TCampoCodigo::Descricao(kBuscaBanco, "DESCRICAO_BANCO",
                                         "ATENÇÃO! Banco Recebedor não localizado. Por favor "
                                         "verifique!"),
        .vazio = [this] { ++empty_exits_; },
        .teclaF3 = tecla});
  }
  // Types the code and leaves the edit for the next one.
  void Enter(const std::string& text) {
    ui::Driver().Focus(*edit_);
    ui::Driver().TypeText(*edit_, text);
    // Moving the focus to the other edit is what makes the helper's exit step run.
    ui::Driver().Focus(*other_);
  }
  std::string Description() { return table_.FieldByName("DESCRICAO_BANCO").AsString(); }

  ui::TOwned<ui::TApplication> app_;
  db::TMemoryDataset table_;
  db::TDataSource source_;
  ui::TForm* form_ = nullptr;
  ui::TDBEdit* edit_ = nullptr;
  ui::TDBEdit* other_ = nullptr;
  ui::TSpeedButton* button_ = nullptr;
  std::unique_ptr<TCampoCodigo> field_;
  // Null stands for a search window closed without a choice.
  Variant choice_ = Variant::Null();
  int searches_ = 0;
  int empty_exits_ = 0;
  std::vector<std::string> errors_;
};

TEST_F(CodeField, LeavingTheEditLooksTheCodeUp) {
  Wire();
  Enter("1");
  EXPECT_EQ(Description(), "Banco da Praça");
  EXPECT_EQ(form_->ActiveControl(), other_);
  EXPECT_TRUE(ui::Driver().Dialogs().empty());

  // Not found: the warning, the description emptied, and the focus stays.
  Enter("9");
  EXPECT_EQ(ui::Driver().DialogLog(),
            "Warning \"Warning\" \"ATENÇÃO! Banco Recebedor não localizado. Por favor verifique!\" "
            "[OK] -> 1\n");
  EXPECT_EQ(Description(), "");
  EXPECT_EQ(form_->ActiveControl(), edit_);
  EXPECT_EQ(table_.FieldByName("CODIGO_BANCO").AsFloat(), 9);
  EXPECT_TRUE(errors_.empty()) << "a refusal is silent after its message";

  // An empty edit runs the empty step only.
  ui::Driver().ClearDialogs();
  // The backspace empties the edit, which still holds the "9" from before.
  Enter("\b");
  EXPECT_EQ(empty_exits_, 1);
  EXPECT_EQ(form_->ActiveControl(), other_);
  EXPECT_TRUE(ui::Driver().Dialogs().empty());
}

TEST_F(CodeField, TextThatIsNoNumberIsAConversionErrorAndKeepsTheFocus) {
  Wire();
  Enter("1");
  // "1a" cannot become a float, so the 1 written before stays, along with its description.
  Enter("1a");
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(form_->ActiveControl(), edit_);
  EXPECT_EQ(table_.FieldByName("CODIGO_BANCO").AsFloat(), 1) << "nothing is written";
  EXPECT_EQ(Description(), "Banco da Praça");
  EXPECT_TRUE(ui::Driver().Dialogs().empty());
}

TEST_F(CodeField, SearchButtonAndF3) {
  Wire();
  // The focus starts on the other edit so that the search's move to its own edit can be seen.
  ui::Driver().Focus(*other_);
  choice_ = Variant::Null();  // closed without a choice: nothing changes
  ui::Driver().Click(*button_);
  EXPECT_EQ(searches_, 1);
  EXPECT_EQ(form_->ActiveControl(), edit_) << "the search focuses its edit";
  EXPECT_TRUE(table_.FieldByName("CODIGO_BANCO").IsNull());

  choice_ = 1.0;
  ui::Driver().PressKey(*edit_, ui::VK_F3);
  EXPECT_EQ(searches_, 2);
  EXPECT_EQ(table_.FieldByName("CODIGO_BANCO").AsFloat(), 1);
  EXPECT_EQ(Description(), "Banco da Praça");

  // A chosen code that is not found gets the exit step's refusal.
  choice_ = 5.0;
  ui::Driver().Click(*button_);
  EXPECT_EQ(Description(), "");
  ASSERT_EQ(ui::Driver().Dialogs().size(), 1u);

  // A disabled button acts neither by click nor by F3.
  button_->SetEnabled(false);
  // Calling Click directly on the disabled button still runs no search.
  button_->Click();
  ui::Driver().PressKey(*edit_, ui::VK_F3);
  // The count stays at the three searches made before the button was disabled.
  EXPECT_EQ(searches_, 3);
}

TEST_F(CodeField, WithoutTheKeyF3DoesNothing) {
  // With F3 switched off, the key does nothing, and the button still searches.
  Wire(/*tecla=*/false);
  ui::Driver().Focus(*edit_);
  ui::Driver().PressKey(*edit_, ui::VK_F3);
  EXPECT_EQ(searches_, 0);
  ui::Driver().Click(*button_);
  EXPECT_EQ(searches_, 1);
}

}  // namespace
