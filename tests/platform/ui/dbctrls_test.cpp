// Data-aware controls over an in-memory dataset.
#include "ui/dbctrls.h"

#include <gtest/gtest.h>

#include "db/data_source.h"
#include "db/memory_dataset.h"
#include "rtl/datetime.h"
#include "rtl/format.h"
#include "ui/driver.h"
#include "ui/snapshot.h"
#include "ui_fixture.h"

namespace {

using namespace ui;

// Each test gets a fresh three-row table (codes 1, 2, 3) bound through one data source, plus a
// form owned by the application. TearDown resets the application before the table and source
// members are destroyed.
class DbControlsTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    table.AddField("CODIGO", db::TFieldType::ftInteger);
    table.AddField("NOME", db::TFieldType::ftString, 10);
    table.AddField("TIPO", db::TFieldType::ftString, 1);
    table.AddField("DATA", db::TFieldType::ftDateTime);
    // The fields must be defined before Open, and the table must be open before AddRow can append.
    // First then leaves the cursor on record 1, so every test starts on "Não".
    table.Open();
    AddRow(1, "Não", "A");
    AddRow(2, "Sanitário", "S");
    AddRow(3, "Espécie", "A");
    table.First();
    source.SetDataSet(&table);
    form = new TForm(app.get());
    form->SetName("frmDados");
  }
  void TearDown() override {
    // Controls go before the data source they are linked to.
    app.reset();
    UiTest::TearDown();
  }
  // DATA is never set here, so every row starts with an empty date; ChoicesWriteTheirFields
  // expects the date edit to show "".
  void AddRow(int code, const char* name, const char* kind) {
    table.Append();
    table.FieldByName("CODIGO").SetAsInteger(code);
    table.FieldByName("NOME").SetAsString(name);
    table.FieldByName("TIPO").SetAsString(kind);
    table.Post();
  }
  template <class T>
  T* Add(const char* name, const char* field = nullptr) {
    T* control = new T(form);
    control->SetName(name);
    control->SetParent(form);
    // Only types that have SetDataField are linked to the source. The others are just parented,
    // which is why the grid and navigator tests call SetDataSource themselves. A null field leaves
    // a data-aware control linked to the source but bound to no field.
    if constexpr (requires { control->SetDataField(std::string()); }) {
      control->SetDataSource(&source);
      if (field) control->SetDataField(field);
    }
    return control;
  }
  db::TField& Field(const char* name) { return table.FieldByName(name); }

  db::TMemoryDataset table;
  db::TDataSource source;
  TForm* form = nullptr;
};

// Typing alone only puts the table in dsEdit. The field takes the text when the focus leaves the
// edit or when the table posts.
TEST_F(DbControlsTest, TypedTextWaitsInTheEditUntilExitOrPost) {
  auto* edtNome = Add<TDBEdit>("edtNome", "NOME");
  auto* edtCodigo = Add<TDBEdit>("edtCodigo", "CODIGO");
  form->Show();
  EXPECT_EQ(edtNome->Text(), "Não");
  EXPECT_EQ(edtNome->MaxLength(), 10);  // from the field's size

  Driver().TypeText(*edtNome, "Sabão");
  EXPECT_EQ(table.State(), db::TDataSetState::dsEdit);
  EXPECT_EQ(edtNome->Text(), "Sabão");
  EXPECT_EQ(Field("NOME").AsString(), "Não");  // still in the control
  Driver().Focus(*edtCodigo);
  EXPECT_EQ(Field("NOME").AsString(), "Sabão");

  // A post takes what is typed even without leaving the control.
  Driver().TypeText(*edtCodigo, "42");
  // No focus change happens before this Post, yet CODIGO becomes 42, so the post pulls the pending
  // text from the edit.
  table.Post();
  EXPECT_EQ(Field("CODIGO").AsInteger(), 42);

  // Scrolling shows the next record; Esc drops what was typed.
  table.Next();
  EXPECT_EQ(edtNome->Text(), "Sanitário");
  Driver().TypeText(*edtNome, "Outro");
  // Esc brings back the field's value, "Sanitário". The record is still in dsEdit, so Cancel
  // returns the table to browse before the test ends.
  Driver().PressKey(*edtNome, VK_ESCAPE);
  EXPECT_EQ(edtNome->Text(), "Sanitário");
  table.Cancel();
}

// "12x" is no integer. The test expects the focus to stay on edtCodigo, exactly one log entry, and
// CODIGO to keep its value of 1.
TEST_F(DbControlsTest, AWriteThatFailsKeepsTheFocus) {
  auto* edtCodigo = Add<TDBEdit>("edtCodigo", "CODIGO");
  auto* edtNome = Add<TDBEdit>("edtNome", "NOME");
  form->Show();
  Driver().TypeText(*edtCodigo, "12x");
  Driver().Focus(*edtNome);
  EXPECT_TRUE(edtCodigo->Focused());
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(Field("CODIGO").AsInteger(), 1);
  // Removing the focus from the window writes too, and is refused the same way.
  EXPECT_THROW(form->SetActiveControl(nullptr), rtl::Exception);
  EXPECT_TRUE(edtCodigo->Focused());
  // With a valid text, the same nullptr activation that threw before now succeeds and stores 7.
  edtCodigo->SetText("7");
  form->SetActiveControl(nullptr);
  EXPECT_EQ(Field("CODIGO").AsInteger(), 7);
  table.Cancel();
}

TEST_F(DbControlsTest, TypingIsRefusedWhereTheRecordCannotChange) {
  auto* edtNome = Add<TDBEdit>("edtNome", "NOME");
  form->Show();
  struct Case {
    bool auto_edit;
    bool field_read_only;
    bool control_read_only;
    const char* expected;
  };
  const Case cases[] = {
      {true, false, false, "Nãoé"},
      {false, false, false, "Não"},  // browsing, no AutoEdit
      {true, true, false, "Não"},
      {true, false, true, "Não"},
  };
  // Each case first cancels, which restores "Não" and browse state. With the caret at 3, just
  // after "Não", typing "é" gives "Nãoé" only when AutoEdit is on and neither the field nor the
  // control is read-only.
  for (const auto& c : cases) {
    table.Cancel();
    source.SetAutoEdit(c.auto_edit);
    Field("NOME").SetReadOnly(c.field_read_only);
    edtNome->SetReadOnly(c.control_read_only);
    Driver().Focus(*edtNome);
    edtNome->SetSelStart(3);
    Driver().TypeText(*edtNome, "é");
    EXPECT_EQ(edtNome->Text(), c.expected)
        << c.auto_edit << c.field_read_only << c.control_read_only;
  }
  table.Cancel();
  // An unbound edit takes no typing.
  auto* loose = Add<TDBEdit>("edtSolto");
  // Add linked this edit to the source with no field; passing nullptr here drops the link
  // entirely.
  loose->SetDataSource(nullptr);
  Driver().TypeText(*loose, "x");
  EXPECT_EQ(loose->Text(), "");
}

TEST_F(DbControlsTest, ChoicesWriteTheirFields) {
  auto* cmb = Add<TDBComboBox>("cmbTipo", "TIPO");
  cmb->Items() = {"A", "S"};
  auto* rg = new TDBRadioGroup(form);  // items and values before the binding
  rg->SetName("rgClasse");
  rg->SetParent(form);
  rg->Items() = {"Adiantamento", "Saldo"};
  // Values pairs each item with the text stored in TIPO. Record 1 holds "A", the first value, so
  // ItemIndex is 0.
  rg->Values() = {"A", "S"};
  rg->SetDataSource(&source);
  rg->SetDataField("TIPO");
  auto* txt = Add<TDBText>("txtNome", "NOME");
  auto* memo = Add<TDBMemo>("memNome", "NOME");
  auto* data = Add<TDBDateEdit>("edtData", "DATA");
  form->Show();
  EXPECT_EQ(rg->ItemIndex(), 0);
  EXPECT_EQ(cmb->Text(), "A");
  EXPECT_EQ(txt->Caption(), "Não");
  EXPECT_EQ(memo->Text(), "Não");
  EXPECT_EQ(data->Text(), "");

  Driver().SelectItem(*rg, "Saldo");
  Driver().Focus(*data);  // leaving the group writes it
  EXPECT_EQ(Field("TIPO").AsString(), "S");
  // The combo box on the same field shows "S" without a post, so the write through the group
  // reaches the other control on TIPO.
  EXPECT_EQ(cmb->Text(), "S");
  const rtl::TDateTime date = rtl::EncodeDate(2025, 3, 1);
  Driver().TypeText(*data, rtl::DateToStr(date));
  // Selecting in the combo box takes the focus from the date edit, which writes DATA. The combo
  // box's "A" is in TIPO by the time of the post.
  Driver().SelectItem(*cmb, "A");
  EXPECT_DOUBLE_EQ(Field("DATA").AsDateTime(), date);
  table.Post();
  EXPECT_EQ(Field("TIPO").AsString(), "A");
  // TIPO went back to "A", and the group follows it to index 0.
  EXPECT_EQ(rg->ItemIndex(), 0);
  table.Next();
  EXPECT_EQ(txt->Caption(), "Sanitário");
  // Record 2 holds TIPO "S", so Value reads "S" after the scroll.
  EXPECT_EQ(rg->Value(), "S");
}

TEST_F(DbControlsTest, LookupComboMovesItsListAndWritesTheKey) {
  db::TMemoryDataset empresas;
  empresas.AddField("CODIGO_EMPRESA", db::TFieldType::ftInteger);
  empresas.AddField("RAZAO_SOCIAL", db::TFieldType::ftString, 40);
  empresas.Open();
  for (auto [code, name] :
       {std::pair{10, "Frigorífico Norte"}, std::pair{20, "Abatedouro São José"}}) {
    empresas.Append();
    empresas.FieldByName("CODIGO_EMPRESA").SetAsInteger(code);
    empresas.FieldByName("RAZAO_SOCIAL").SetAsString(name);
    empresas.Post();
  }
  // The counter is reset after SetKeyValue, so only the move caused by the selection is counted.
  int scrolls = 0;
  empresas.AfterScroll = [&](db::TDataSet&) { ++scrolls; };
  db::TDataSource ds_empresa(&empresas);
  auto* cmb = Add<TDBLookupComboBox>("cmbEmpresa");
  cmb->SetListSource(&ds_empresa);
  cmb->SetKeyField("CODIGO_EMPRESA");
  cmb->SetListField("RAZAO_SOCIAL");
  form->Show();
  // The test expects the text to show the RAZAO_SOCIAL of the list row whose CODIGO_EMPRESA is 10.
  cmb->SetKeyValue(rtl::Variant(10));
  EXPECT_EQ(cmb->Text(), "Frigorífico Norte");
  scrolls = 0;
  Driver().SelectItem(*cmb, "Abatedouro São José");
  EXPECT_EQ(scrolls, 1);  // one move of the list, no more
  EXPECT_EQ(cmb->KeyValue().AsString(), "20");
  // The list dataset's cursor ends on the chosen row, which has key 20.
  EXPECT_EQ(empresas.FieldByName("CODIGO_EMPRESA").AsInteger(), 20);
  EXPECT_EQ(Snapshot(*cmb), "DBLookupComboBox cmbEmpresa \"Abatedouro São José\" focused\n");
  form->Free();  // before the list source goes
  form = nullptr;
}

TEST_F(DbControlsTest, GridRowsTitlesAndSelectedRows) {
  auto* grid = Add<TDBGrid>("DBGrid2");
  grid->SetDataSource(&source);
  grid->AddColumn("CODIGO", "Código", 40);
  grid->AddColumn("NOME", "", 100);
  grid->AddColumn("TIPO", "Tipo", 20)->SetVisible(false);
  grid->SetOptions(grid->Options() | dgMultiSelect);
  std::string clicked;
  grid->OnTitleClick = [&](TColumn* column) { clicked = column->FieldName(); };
  form->Show();
  // The hidden TIPO column is not counted, so three columns give a FieldCount of 2.
  EXPECT_EQ(grid->FieldCount(), 2);

  Driver().GridTitleClick(*grid, 1);
  EXPECT_EQ(clicked, "NOME");
  // Row numbers are zero-based, so rows 1 and 2 are codes 2 and 3. Both Ctrl-clicks add to the
  // selection and leave the cursor on code 3. In the snapshot, "+" marks a selected row and ">"
  // the current one.
  Driver().GridRowClick(*grid, 1, ssCtrl);
  Driver().GridRowClick(*grid, 2, ssCtrl);
  EXPECT_EQ(grid->SelectedRows().Count(), 2);
  EXPECT_EQ(Field("CODIGO").AsInteger(), 3);
  EXPECT_EQ(Snapshot(*grid),
            "DBGrid DBGrid2 \"\" focused\n"
            "    Código | NOME\n"
            "    1 | Não\n"
            "  + 2 | Sanitário\n"
            "  > 3 | Espécie\n");
  EXPECT_EQ(Field("CODIGO").AsInteger(), 3);  // the snapshot puts the cursor back
  Driver().GridRowClick(*grid, 2, ssCtrl);    // toggles off
  EXPECT_EQ(grid->SelectedRows().Count(), 1);
  // This plain click on row 0 also moves the cursor back to code 1.
  Driver().GridRowClick(*grid, 0);  // a plain click clears the selection
  EXPECT_EQ(grid->SelectedRows().Count(), 0);
  // Keys move the record and the selected column.
  Driver().PressKey(*grid, VK_DOWN);
  Driver().PressKey(*grid, VK_RIGHT);
  EXPECT_EQ(Field("CODIGO").AsInteger(), 2);
  EXPECT_EQ(grid->SelectedField(), &Field("NOME"));
  // Row 5 lies past the three records, so the driver reports a failure.
  EXPECT_DRIVER_FAILURE(Driver().GridRowClick(*grid, 5));
}

// Counts what a dataset tells its listeners: scroll events and data-link
// notifications.
struct EventCounter : db::TDataLink {
  // This replaces any scroll handlers already on the dataset. The lambdas capture this, so a test
  // must unlink the source and clear both handlers before the counter is destroyed.
  explicit EventCounter(db::TDataSet& dataset, db::TDataSource& source) {
    SetDataSource(&source);
    dataset.BeforeScroll = [this](db::TDataSet&) { ++events; };
    dataset.AfterScroll = [this](db::TDataSet&) { ++events; };
  }
  void ActiveChanged() override { ++events; }
  void EditingChanged() override { ++events; }
  void RecordChanged(db::TField*) override { ++events; }
  void DataSetChanged() override { ++events; }
  void DataSetScrolled() override { ++events; }
  void UpdateData() override { ++events; }
  int events = 0;
};

TEST_F(DbControlsTest, GridSnapshotNeverMovesTheDataset) {
  auto* grid = Add<TDBGrid>("DBGrid1");
  grid->SetDataSource(&source);
  grid->AddColumn("CODIGO", "Código", 40);
  grid->AddColumn("NOME", "", 100);
  grid->SetOptions(grid->Options() | dgMultiSelect);
  form->Show();
  // The Ctrl-click selects code 1. The plain click clears that selection and moves to code 2,
  // which SetCurrentRowSelected then marks. First returns the cursor to code 1, so ">" is on 1 and
  // "+" is on 2.
  Driver().GridRowClick(*grid, 0, ssCtrl);
  Driver().GridRowClick(*grid, 1);
  grid->SelectedRows().SetCurrentRowSelected(true);
  table.First();
  EventCounter counter(table, source);
  // Linking the counter may itself notify, so the count starts from zero only after it.
  counter.events = 0;

  EXPECT_EQ(Snapshot(*grid),
            "DBGrid DBGrid1 \"\" focused\n"
            "    Código | NOME\n"
            "  > 1 | Não\n"
            "  + 2 | Sanitário\n"
            "    3 | Espécie\n");
  // The test expects neither this change nor the next snapshot to send any event or move the
  // cursor off record 1.
  grid->SetVisibleRowCount(2);
  Snapshot(*grid);
  EXPECT_EQ(counter.events, 0);
  EXPECT_EQ(table.RecNo(), 1);
  EXPECT_TRUE(table.Bof());
  EXPECT_FALSE(table.Eof());

  // While editing, the snapshot shows the record as typed and leaves it in edit.
  table.Edit();
  Field("NOME").SetAsString("Sabão");
  counter.events = 0;
  // The snapshot reads the unposted "Sabão" from the edit buffer.
  EXPECT_EQ(Snapshot(*grid),
            "DBGrid DBGrid1 \"\" focused\n"
            "    Código | NOME\n"
            "  > 1 | Sabão\n");
  EXPECT_EQ(counter.events, 0);
  EXPECT_EQ(table.State(), db::TDataSetState::dsEdit);
  EXPECT_TRUE(table.Modified());
  table.Cancel();
  // The counter and its handlers must be detached before it leaves scope at the end of the test.
  counter.SetDataSource(nullptr);
  table.BeforeScroll = table.AfterScroll = nullptr;
}

TEST_F(DbControlsTest, NavigatorButtonsFollowTheDatasetAndDeleteAsks) {
  auto* nav = Add<TDBNavigator>("nav");
  nav->SetDataSource(&source);
  // Bits 0, 2, 5 and 7 give First, Next, Delete and Post. A bracketed name is a button that cannot
  // be used now: First on the first record, and Post while browsing.
  nav->SetVisibleButtons((1u << 0) | (1u << 2) | (1u << 5) | (1u << 7));
  form->Show();
  EXPECT_EQ(nav->SnapshotValue(), "[First] Next Delete [Post]");
  Driver().SelectItem(*nav, "Next");
  EXPECT_EQ(nav->SnapshotValue(), "First Next Delete [Post]");
  // Answer queues the reply for the delete question. mrCancel keeps all 3 records, and the later
  // mrOk deletes one.
  Driver().Answer(mrCancel, "Delete record?");
  Driver().SelectItem(*nav, "Delete");
  EXPECT_EQ(table.RecordCount(), 3);
  Driver().Answer(mrOk);
  Driver().SelectItem(*nav, "Delete");
  EXPECT_EQ(table.RecordCount(), 2);
  // The table is still browsing, so Post stays unusable and selecting it fails.
  EXPECT_DRIVER_FAILURE(Driver().SelectItem(*nav, "Post"));
}

}  // namespace
