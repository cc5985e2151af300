/*
 * Provides a fixture and two sample windows for the window tests. WindowsTest extends
 * DatabaseTest. Its SetUp resets the shared ui driver, makes a fresh application whose exception
 * handler collects messages in errors_, adds clients 10 and 20, and then clears the statement log.
 * TearDown destroys the application first, then checks that the driver used every queued step, and
 * resets it. TListaTeste is an entry-grid list over kClientesSQL with a three-column grid.
 * TEditorTeste is a detail editor whose two edits read through its own DS, which Liga points at a
 * dataset.
 */
#pragma once

// The base windows' tests: the library's connection over a private database
// with a few clients, an application of the test's own for the windows, and
// the test driver, which must have used every queued step at the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/detail_grid.h"
#include "core/entry_grid.h"
#include "core_test_support.h"
#include "database/packages.h"
#include "ui/driver.h"

namespace core_test {

class WindowsTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    ui::Driver().Reset();
    app_.reset(new ui::TApplication("Norva"));
    // Aborts are left out, so errors_ holds only the messages of other exceptions, in the order
    // they were raised.
    app_->OnException = [this](ui::TComponent*, const rtl::Exception& e) {
      if (!dynamic_cast<const rtl::EAbort*>(&e)) errors_.push_back(e.Message());
    };
    database::fixtures::AddClient(Engine(), {.codigo = 10, .razao_social = "Mercado São João"});
    database::fixtures::AddClient(Engine(), {.codigo = 20, .razao_social = "Açougue Não Tem"});
    // Clearing the log after the fixture inserts leaves it holding only the statements the test
    // itself causes.
    connection_->ClearStatementLog();
  }
  void TearDown() override {
    app_.reset();
    // A failed test may leave steps queued, and checking them then would only add a second failure
    // on top of the real one.
    if (!HasFailure()) {
      EXPECT_NO_THROW(ui::Driver().VerifyDone());
    }
    // Reset runs in every case, so steps left by one test do not carry over to the next.
    ui::Driver().Reset();
    DatabaseTest::TearDown();
  }
  // Stores each flag as an integer in the engine's package state under the no-insert, no-update
  // and no-delete keys, where the package's get_NO_* functions read them.
  void SetRights(int no_insert, int no_update, int no_delete) {
    auto& state = Engine().State().package;
    state[database::kEstadoNoInsert] = rtl::Variant::FromInt64(no_insert);
    state[database::kEstadoNoUpdate] = rtl::Variant::FromInt64(no_update);
    state[database::kEstadoNoDelete] = rtl::Variant::FromInt64(no_delete);
  }

  ui::TOwned<ui::TApplication> app_;
  std::vector<std::string> errors_;
};

// The tests' client list and its editor.
inline const char* kClientesSQL[] = {
    "SELECT * FROM (select codigo_cliente, razao_social, cidade from norva_fin.cliente)",
    "/* Clausula WHERE */", "/* Clausula ORDER BY */"};

class TListaTeste : public core::TF_EntryGrid5 {
 public:
  explicit TListaTeste(ui::TComponent* owner, std::vector<std::string>* log = nullptr)
      : core::TF_EntryGrid5(owner), log_(log) {
    SetName("F_ListaTeste");
    SetCaption("Clientes");
    // The three lines go into the main query in order: the select, then the WHERE and ORDER BY
    // marker comments.
    for (const char* line : kClientesSQL) MainTable.SQL().Add(line);
    DBGrid1 = new ui::TDBGrid(this);
    DBGrid1->SetName("DBGrid1");
    DBGrid1->SetParent(this);
    DBGrid1->SetTabStop(true);
    DBGrid1->SetDataSource(&DS_MainTable);
    DBGrid1->AddColumn("CODIGO_CLIENTE", "Código");
    DBGrid1->AddColumn("RAZAO_SOCIAL", "Nome");
    DBGrid1->AddColumn("CIDADE", "Cidade");
    DBGrid1->OnTitleClick = [this](ui::TColumn* c) { CliqueTitulo(c); };
    // Grid is set last, once the grid is fully built.
    Grid = DBGrid1;
  }
  void B_SairClick(ui::TComponent* sender) override {
    // The entry is pushed before the base handler runs, so a test can see the override was
    // reached.
    if (log_) log_->push_back("derived B_SairClick");
    core::TF_EntryGrid5::B_SairClick(sender);
  }
  ui::TDBGrid* DBGrid1;

 private:
  // Not owned by the window; when it is null, nothing is logged.
  std::vector<std::string>* log_;
};

class TEditorTeste : public core::TF_DetailGrid5 {
 public:
  explicit TEditorTeste(ui::TComponent* owner) : core::TF_DetailGrid5(owner) {
    SetName("F_EditorTeste");
    edtNome = new ui::TDBEdit(this);
    edtNome->SetName("edtNome");
    edtNome->SetParent(this);
    edtNome->SetTabStop(true);
    edtNome->SetDataSource(&DS);
    edtNome->SetDataField("RAZAO_SOCIAL");
    edtCidade = new ui::TDBEdit(this);
    edtCidade->SetName("edtCidade");
    edtCidade->SetParent(this);
    edtCidade->SetTabStop(true);
    edtCidade->SetDataSource(&DS);
    edtCidade->SetDataField("CIDADE");
    DBGrid1 = new ui::TDBGrid(this);
    DBGrid1->SetName("DBGrid1");
    DBGrid1->SetParent(this);
    DBGrid1->SetTabStop(true);
    // edtNome is the control that has focus when the editor opens.
    SetActiveControl(edtNome);
  }
  // BeginDestroy runs in the destructor body, before the member DS is destroyed.
  ~TEditorTeste() override { BeginDestroy(); }
  // Binds the controls to the query of the opening.
  void Liga(db::TDataSet& dataset) { DS.SetDataSet(&dataset); }

  db::TDataSource DS;
  ui::TDBEdit* edtNome;
  ui::TDBEdit* edtCidade;
  ui::TDBGrid* DBGrid1;
};

}  // namespace core_test
