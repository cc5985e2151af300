// The record editor: saving and deleting in transactions, the rights, the
// read-only cycle, the save prompt and the exit handler of the focused edit.
#include <gtest/gtest.h>

#include "ui/dialogs.h"
#include "windows_test_support.h"

namespace core {
namespace {

using core_test::TEditorTeste;
using core_test::WindowsTest;
using ui::Driver;

class DetailGrid : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    // The insert lists all three columns, so a new record saved without a city still logs an empty
    // CIDADE value, as the first test expects.
    upd_.InsertSQL().Add(
        "INSERT INTO NORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CIDADE) "
        "VALUES (:CODIGO_CLIENTE, :RAZAO_SOCIAL, :CIDADE)");
    // Update and delete find the row by OLD_CODIGO_CLIENTE, the code as it was before editing, so
    // a changed code still reaches its original row.
    upd_.ModifySQL().Add(
        "UPDATE NORVA_FIN.CLIENTE SET RAZAO_SOCIAL = :RAZAO_SOCIAL, CIDADE = :CIDADE "
        "WHERE CODIGO_CLIENTE = :OLD_CODIGO_CLIENTE");
    upd_.DeleteSQL().Add(
        "DELETE FROM NORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :OLD_CODIGO_CLIENTE");
    clientes_.SetDatabaseName(core::kNomeConexao);
    clientes_.SQL().Add(
        "select codigo_cliente, razao_social, cidade from norva_fin.cliente order by 1");
    // With cached updates a Post only stays in the query until the changes are applied, which is
    // what the UpdatesPending checks after each editor call depend on.
    clientes_.SetCachedUpdates(true);
    // The query and the update object are linked both ways before opening, so applying the cache
    // runs the three statements above.
    clientes_.SetUpdateObject(&upd_);
    upd_.SetDataSet(&clientes_);
    clientes_.Open();
    editor_ = ui::CreateForm<TEditorTeste>(app_.get());
    editor_->Liga(clientes_);
    // The log is cleared after the query opens, so Statements and Writes in a test see only what
    // that test caused.
    connection_->ClearStatementLog();
  }
  void TearDown() override {
    // The editor is freed first, while the query it was bound to with Liga is still open.
    editor_->Free();
    clientes_.Close();
    WindowsTest::TearDown();
  }
  std::vector<std::string> Clientes() {
    // The code and name are joined into one string and sorted as text, so "30 Sanitário Novo"
    // comes before "5 X" because '3' sorts before '5'.
    return Rows("select codigo_cliente || ' ' || razao_social from norva_fin.cliente order by 1");
  }
  // Statements that wrote, without the rights query.
  std::vector<std::string> Writes() {
    std::vector<std::string> writes;
    for (const std::string& s : Statements())
      if (s.rfind("SELECT NVL(norva", 0) != 0) writes.push_back(s);
    return writes;
  }
  void Play(std::function<void()> play) {
    // Registers the script to run once F_EditorTeste is shown modally; it must be set up before
    // the editor call that opens the window, which returns only after the script has closed it.
    Driver().ExpectModal("F_EditorTeste", [play](ui::TCustomForm&) { play(); });
  }

  db::TUpdateSQL upd_;
  db::TQuery clientes_;
  TEditorTeste* editor_ = nullptr;
};

// The caller already holds a transaction with an uncommitted row 5; the editor's save must commit
// that row along with its own.
TEST_F(DetailGrid, ANewRecordIsSavedInATransactionThatCommitsTheCallersToo) {
  connection_->StartTransaction();
  Engine().Execute("INSERT INTO NORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (5, 'X')",
                   {});
  connection_->ClearStatementLog();
  Play([&] {
    // The window opens with focus on edtNome, so typed text goes straight into the name.
    EXPECT_EQ(editor_->ActiveControl(), editor_->edtNome);
    clientes_.FieldByName("CODIGO_CLIENTE").SetAsInteger(30);
    Driver().TypeText(*editor_->edtNome, "Sanitário Novo");
    Driver().Click(*editor_->B_Grava);
  });
  editor_->NovoRegistro(clientes_);
  // After the save no transaction is open any longer, which is the caller's transaction ending
  // together with the editor's.
  EXPECT_FALSE(connection_->InTransaction());
  EXPECT_EQ(clientes_.State(), db::TDataSetState::dsBrowse);
  EXPECT_FALSE(clientes_.UpdatesPending());
  EXPECT_EQ(Writes(),
            std::vector<std::string>{
                "INSERT INTO NORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CIDADE) VALUES "
                "(:CODIGO_CLIENTE, :RAZAO_SOCIAL, :CIDADE) # CODIGO_CLIENTE=30, "
                "RAZAO_SOCIAL=Sanitário Novo, CIDADE="});
  // The rollback finds nothing left to undo, so row "5 X" remaining in the table shows it was
  // committed by the save.
  connection_->Rollback();
  EXPECT_EQ(Clientes(), (std::vector<std::string>{"10 Mercado São João", "20 Açougue Não Tem",
                                                  "30 Sanitário Novo", "5 X"}));
}

TEST_F(DetailGrid, AFailedSaveKeepsTheRecordInEditAndNovoInsertsNothing) {
  Play([&] {
    // Code 10 collides with an existing row, so applying the insert fails with the unique-key
    // error checked below.
    clientes_.FieldByName("CODIGO_CLIENTE").SetAsInteger(10);  // already there
    Driver().TypeText(*editor_->edtNome, "Duplicado");
    Driver().Click(*editor_->B_Novo);
    ASSERT_EQ(errors_.size(), 1U);
    EXPECT_NE(errors_[0].find("ORA-00001"), std::string::npos) << errors_[0];
    EXPECT_FALSE(connection_->InTransaction());
    EXPECT_EQ(clientes_.State(), db::TDataSetState::dsEdit);
    EXPECT_EQ(editor_->edtNome->Text(), "Duplicado");
    // The unsaved record still counts among the query's three rows while the window is open.
    EXPECT_EQ(clientes_.RecordCount(), 3);
    // Answering No to the changed-data prompt on exit discards the insert, which brings the count
    // back down to 2.
    Driver().Answer(ui::mrNo, "Dados alterados");
    Driver().Click(*editor_->B_Sair);
  });
  editor_->NovoRegistro(clientes_);
  EXPECT_EQ(clientes_.RecordCount(), 2);
  EXPECT_FALSE(clientes_.UpdatesPending());
  EXPECT_EQ(Clientes(), (std::vector<std::string>{"10 Mercado São João", "20 Açougue Não Tem"}));
}

TEST_F(DetailGrid, TheSavePromptOnCloseByAnswer) {
  struct Case {
    int answer;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {ui::mrNo, {"10 Mercado São João", "20 Açougue Não Tem"}},
      {ui::mrCancel, {"10 Mercado São João", "20 Açougue Não Tem"}},
      {ui::mrYes, {"10 Mercado Novo", "20 Açougue Não Tem"}},
  };
  for (const Case& c : cases) {
    // Each round starts on row 10, so the Yes case renames "Mercado São João".
    clientes_.First();
    Play([&] {
      // Selecting everything first makes the typed text replace the name instead of adding to it.
      editor_->edtNome->SelectAll();
      Driver().TypeText(*editor_->edtNome, "Mercado Novo");
      // The answer is queued before Escape, because Escape is what raises the save prompt.
      Driver().Answer(c.answer, "Dados alterados. Deseja gravar o registro?");
      Driver().PressKey(*editor_->edtNome, ui::VK_ESCAPE);
      // Cancel keeps the window open with the record still in edit, so this round closes with
      // B_Sair and a No to the second prompt.
      if (c.answer == ui::mrCancel) {
        EXPECT_TRUE(editor_->Visible());
        EXPECT_EQ(clientes_.State(), db::TDataSetState::dsEdit);
        Driver().Answer(ui::mrNo);
        Driver().Click(*editor_->B_Sair);
      }
    });
    editor_->AlteraRegistro(clientes_);
    // Whatever the answer, the query ends in browse with no pending cache, so the next round
    // starts clean.
    EXPECT_EQ(clientes_.State(), db::TDataSetState::dsBrowse);
    EXPECT_FALSE(clientes_.UpdatesPending());
    EXPECT_EQ(Clientes(), c.rows) << c.answer;
  }
  // Nothing changed: the window closes without asking.
  Play([&] { Driver().Click(*editor_->B_Sair); });
  editor_->AlteraRegistro(clientes_);
}

TEST_F(DetailGrid, DeleteWithAndWithoutAsking) {
  struct Case {
    bool pergunta;
    int retorno_ou_resposta;
    bool excluido;
  };
  // When pergunta is false no dialog is shown and the third argument decides on its own: in these
  // cases 6 deletes and 7 keeps the record.
  for (const Case& c : {Case{true, ui::mrNo, false}, Case{false, 7, false},
                        Case{true, ui::mrYes, true}, Case{false, 6, true}}) {
    clientes_.First();
    if (c.pergunta) Driver().Answer(c.retorno_ou_resposta, "Deseja excluir registro?");
    editor_->ExcluiRegistro(clientes_, c.pergunta, c.pergunta ? 0 : c.retorno_ou_resposta);
    // Exactly one dialog when asking, none otherwise.
    EXPECT_EQ(Driver().Dialogs().size(), c.pergunta ? 1U : 0U);
    Driver().ClearDialogs();
    EXPECT_EQ(Clientes().size(), c.excluido ? 1U : 2U);
    EXPECT_FALSE(clientes_.UpdatesPending());
    EXPECT_FALSE(connection_->InTransaction());
    // The deleted row 10 is inserted again and the query reopened, so every case starts from the
    // same two rows.
    if (c.excluido) {
      Engine().Execute(
          "INSERT INTO NORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (10, 'Mercado "
          "São João')",
          {});
      clientes_.Close();
      clientes_.Open();
    }
  }

  // A failed delete discards every cached change of the query.
  clientes_.Last();
  // A cached change on row 20 is left pending before the delete, to check that the failure drops
  // it too.
  clientes_.Edit();
  clientes_.FieldByName("RAZAO_SOCIAL").SetAsString("Pendente");
  clientes_.Post();
  clientes_.First();
  upd_.DeleteSQL().Clear();
  // The delete is aimed at a table that does not exist, so applying the cache fails inside the
  // editor's transaction.
  upd_.DeleteSQL().Add("DELETE FROM NORVA_FIN.NAO_EXISTE WHERE X = :OLD_CODIGO_CLIENTE");
  // The failure reaches the caller as an rtl::Exception, after the transaction has ended and the
  // cache has been emptied.
  EXPECT_THROW(editor_->ExcluiRegistro(clientes_, false, 6), rtl::Exception);
  EXPECT_FALSE(connection_->InTransaction());
  EXPECT_FALSE(clientes_.UpdatesPending());
  // Both rows are back: the failed delete of row 10 is undone and row 20 no longer carries
  // "Pendente".
  EXPECT_EQ(clientes_.RecordCount(), 2);
  // The record that came back is the current one again.
  EXPECT_EQ(clientes_.FieldByName("CODIGO_CLIENTE").AsInteger(), 10);
  clientes_.Last();
  EXPECT_EQ(clientes_.FieldByName("RAZAO_SOCIAL").AsString(), "Açougue Não Tem");
}

TEST_F(DetailGrid, RightsAreEnforcedBeforeAnythingIsWritten) {
  // No insert right: the opening is refused before the window shows.
  SetRights(1, 0, 0);
  // No Play is registered, because the refusal raises EAbort before any modal window would open.
  EXPECT_THROW(editor_->NovoRegistro(clientes_), rtl::EAbort);
  EXPECT_EQ(Driver().DialogLog(),
            "Warning \"Warning\" \"Usuário sem permissão para incluir registros.\" [OK] -> 1\n");
  EXPECT_EQ(clientes_.State(), db::TDataSetState::dsBrowse);

  // No delete right: refused once the answer is Yes.
  Driver().ClearDialogs();
  SetRights(0, 0, 1);
  // The Yes is queued for the delete confirmation, so the rights check only comes after the user
  // has agreed.
  Driver().Answer(ui::mrYes);
  EXPECT_THROW(editor_->ExcluiRegistro(clientes_, true, 0), rtl::EAbort);
  EXPECT_EQ(Driver().Dialogs().back().text, "Usuário sem permissão para excluir registros.");

  // No update right: a save of a changed record is refused, one with
  // nothing changed is not.
  Driver().ClearDialogs();
  SetRights(0, 1, 0);
  Play([&] {
    // A save with nothing changed passes without the update-right check and raises nothing.
    editor_->Grava();  // nothing changed
    editor_->Altera();
    clientes_.FieldByName("RAZAO_SOCIAL").SetAsString("Outro");
    EXPECT_THROW(editor_->Grava(), rtl::EAbort);
    EXPECT_EQ(Driver().Dialogs().back().text, "Usuário sem permissão para alterar registros.");
    Driver().Click(*editor_->B_Sair);
  });
  editor_->AlteraRegistro(clientes_);
  // None of the attempts above wrote anything; only the rights query, which Writes filters out,
  // may have run.
  EXPECT_EQ(Writes(), std::vector<std::string>{});
  EXPECT_EQ(Clientes(), (std::vector<std::string>{"10 Mercado São João", "20 Açougue Não Tem"}));

  // A user who may insert but not update is asked before a new record is lost.
  Play([&] {
    // Rights are still (0, 1, 0) here: the insert is allowed even though updates are not.
    clientes_.FieldByName("CODIGO_CLIENTE").SetAsInteger(40);
    Driver().TypeText(*editor_->edtNome, "Novo");
    Driver().Answer(ui::mrYes, "Dados alterados");
    Driver().Click(*editor_->B_Sair);
  });
  editor_->NovoRegistro(clientes_);
  // Answering Yes on exit saves the new record, so "40 Novo" sorts last.
  EXPECT_EQ(Clientes().back(), "40 Novo");
}

TEST_F(DetailGrid, WithoutUpdateRightANewRecordWhoseSaveFailedIsStillAnInsert) {
  // After the first save fails the record is back in edit state, but it is
  // not in the database: the corrected save, or the close prompt, are the
  // insert's, and nothing stale is left for the next insert.
  struct Case {
    const char* name;
    bool corrected;  // saved again with a free code; else closed answering No
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"corrected", true, {"10 Mercado São João", "20 Açougue Não Tem", "40 Não Duplicado"}},
      {"closed", false, {"10 Mercado São João", "20 Açougue Não Tem"}},
  };
  // Every case runs without the update right, so a second save of the same record is checked the
  // way a fresh insert is.
  SetRights(0, 1, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Errors are cleared so each case counts only the one duplicate-key error of its first save.
    errors_.clear();
    Play([&] {
      clientes_.FieldByName("CODIGO_CLIENTE").SetAsInteger(10);  // already there
      Driver().TypeText(*editor_->edtNome, "Não Duplicado");
      Driver().Click(*editor_->B_Grava);
      ASSERT_EQ(errors_.size(), 1U);
      EXPECT_EQ(clientes_.State(), db::TDataSetState::dsEdit);
      if (c.corrected) {
        // The corrected save uses a free code and must be written as an insert, even though the
        // record came back in edit state.
        clientes_.FieldByName("CODIGO_CLIENTE").SetAsInteger(40);
        Driver().Click(*editor_->B_Grava);
      } else {
        Driver().Answer(ui::mrNo, "Dados alterados. Deseja gravar o registro?");
        Driver().PressKey(*editor_->edtNome, ui::VK_ESCAPE);
      }
    });
    editor_->NovoRegistro(clientes_);
    // Still one error: neither the corrected save nor the following insert raised another.
    EXPECT_EQ(errors_.size(), 1U);
    EXPECT_FALSE(clientes_.UpdatesPending());
    EXPECT_EQ(clientes_.RecordCount(), static_cast<int>(c.rows.size()));
    EXPECT_EQ(Clientes(), c.rows);
    // Only the closed case shows a dialog, the save prompt answered with No.
    EXPECT_EQ(Driver().Dialogs().size(), c.corrected ? 0U : 1U);
    Driver().ClearDialogs();
    // The next insert of the list writes only itself.
    Play([&] {
      clientes_.FieldByName("CODIGO_CLIENTE").SetAsInteger(50);
      Driver().TypeText(*editor_->edtNome, "Seguinte");
      Driver().Click(*editor_->B_Grava);
    });
    editor_->NovoRegistro(clientes_);
    EXPECT_EQ(errors_.size(), 1U);
    EXPECT_EQ(Clientes().back(), "50 Seguinte");
    // Rows 40 and 50 are removed and the query reopened, so the second case starts from the same
    // two rows.
    Engine().Execute("DELETE FROM NORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE IN (40, 50)", {});
    clientes_.Close();
    clientes_.Open();
  }
}

TEST_F(DetailGrid, TheUpdateRightLooksOnlyAtTheColumnsTheUpdateStatementWrites) {
  clientes_.Close();
  clientes_.SQL().Clear();
  // TOTAL is a computed column that the modify statement never names.
  clientes_.SQL().Add(
      "select codigo_cliente, razao_social, cidade, 0 total from norva_fin.cliente order by 1");
  clientes_.Open();
  struct Case {
    const char* column;
    bool refused;
  };
  SetRights(0, 1, 0);
  // Changing TOTAL alone passes without a dialog, while CIDADE and RAZAO_SOCIAL, both in the SET
  // list, are refused.
  for (const Case& c : {Case{"TOTAL", false}, Case{"CIDADE", true}, Case{"RAZAO_SOCIAL", true}}) {
    SCOPED_TRACE(c.column);
    Driver().ClearDialogs();
    clientes_.First();
    clientes_.Edit();
    clientes_.FieldByName(c.column).SetAsString("7");
    // The main table and NO_Update are set directly, so Grava runs its rights check without a
    // modal opening.
    editor_->MainTable = &clientes_;
    editor_->NO_Update = true;
    if (c.refused) {
      EXPECT_THROW(editor_->Grava(), rtl::EAbort);
      EXPECT_EQ(Driver().DialogLog(),
                "Warning \"Warning\" \"Usuário sem permissão para alterar registros.\" [OK] -> "
                "1\n");
      // Posted and left in the cache, the change is refused all the same.
      clientes_.Post();
      EXPECT_THROW(editor_->Grava(), rtl::EAbort);
      // The refused change is cancelled here so it is not still pending for the next case.
      clientes_.CancelUpdates();
    } else {
      EXPECT_NO_THROW(editor_->Grava());
      EXPECT_EQ(Driver().DialogLog(), "");
    }
    EXPECT_FALSE(clientes_.UpdatesPending());
  }
  EXPECT_EQ(Clientes(), (std::vector<std::string>{"10 Mercado São João", "20 Açougue Não Tem"}));
}

TEST_F(DetailGrid, TheReadOnlyCycleGivesBackTheStatesFromBeforeTheFirstOpening) {
  // The menu item and the grid are given values different from the locked ones, so their
  // restoration can be told apart from the locked state.
  editor_->Adiciona1->SetEnabled(false);
  editor_->DBGrid1->SetReadOnly(false);
  // An extra grid owned by the editor starts read-only; it is part of the saved states too.
  auto* extra = new ui::TDBGrid(editor_);
  extra->SetReadOnly(true);
  struct Estado {
    bool novo, grava, sair, novo1, grava1, sair1, adiciona1, grade, extra;
    bool operator==(const Estado&) const = default;
  };
  auto estado = [&] {
    return Estado{
        editor_->B_Novo->Enabled(),    editor_->B_Grava->Enabled(),  editor_->B_Sair->Enabled(),
        editor_->Novo1->Enabled(),     editor_->Grava1->Enabled(),   editor_->Sair1->Enabled(),
        editor_->Adiciona1->Enabled(), editor_->DBGrid1->ReadOnly(), extra->ReadOnly()};
  };
  const Estado antes = estado();
  // Locked state: every entry off except the two exit items, and both grids read-only.
  const Estado travado{false, false, true, false, false, true, false, true, true};

  SetRights(0, 1, 0);
  // Two openings in a row without the update right: the second must not save the locked states
  // over the ones from before the first.
  for (int opening = 0; opening < 2; ++opening) {
    Play([&] {
      EXPECT_EQ(estado(), travado) << opening;
      Driver().TypeText(*editor_->edtNome, "Digitado");     // typing is possible
      Driver().PressKey(*editor_->edtNome, ui::VK_ESCAPE);  // closes, never asks
    });
    editor_->AlteraRegistro(clientes_);
    // Closing does not unlock; the states stay locked until an opening with the update right.
    EXPECT_EQ(estado(), travado);
    // Changed between the openings: the saved states stay those of before.
    editor_->Adiciona1->SetEnabled(true);
  }
  // Entry 0, B_Novo, B_Grava, the menu items but Sair1 (six), the two grids.
  EXPECT_EQ(editor_->SavedObjectsCount, 11);
  // With every right granted the next opening restores `antes`, so Adiciona1 goes back to disabled
  // even though it was enabled between the openings.
  SetRights(0, 0, 0);
  Play([&] {
    EXPECT_EQ(estado(), antes);
    Driver().Click(*editor_->B_Sair);
  });
  editor_->NovoRegistro(clientes_);
  // After the restore the list of saved states is empty again.
  EXPECT_EQ(editor_->SavedObjectsCount, 0);
  EXPECT_EQ(Clientes().size(), 2U);
}

TEST_F(DetailGrid, MoreThan512SavedControlsComeBackToo) {
  std::vector<ui::TSpeedButton*> botoes;
  for (int i = 0; i < 600; ++i) {
    botoes.push_back(new ui::TSpeedButton(editor_));
    // Even-numbered buttons start enabled and odd ones disabled, so each restored value can be
    // checked against its index.
    botoes.back()->SetEnabled(i % 2 == 0);
  }
  SetRights(0, 1, 0);
  Play([&] { Driver().Click(*editor_->B_Sair); });
  editor_->AlteraRegistro(clientes_);
  // Button 598 is even and was enabled, so seeing it off shows the lock reached it beyond the
  // 512th saved control.
  EXPECT_FALSE(botoes[598]->Enabled());
  SetRights(0, 0, 0);
  Play([&] { Driver().Click(*editor_->B_Sair); });
  editor_->NovoRegistro(clientes_);
  // After an opening with every right, each of the 600 buttons has its initial value again.
  for (int i = 0; i < 600; ++i) EXPECT_EQ(botoes[static_cast<size_t>(i)]->Enabled(), i % 2 == 0);
}

TEST_F(DetailGrid, TheExitHandlerRunsOnceAndTheFocusComesBack) {
  int saidas = 0;
  // The handler checks that the typed city is already in the field when it runs, and counts its
  // calls.
  editor_->edtCidade->OnExit = [&](ui::TComponent* sender) {
    EXPECT_EQ(sender, editor_->edtCidade);
    EXPECT_EQ(clientes_.FieldByName("CIDADE").AsString(), "Varmonte");
    ++saidas;
  };
  Play([&] {
    Driver().TypeText(*editor_->edtCidade, "Varmonte");
    // A single ExecutaOnExit calls the handler exactly once, leaves focus on edtCidade and keeps
    // the handler assigned.
    editor_->ExecutaOnExit();
    EXPECT_EQ(saidas, 1);
    EXPECT_EQ(editor_->ActiveControl(), editor_->edtCidade);
    EXPECT_TRUE(static_cast<bool>(editor_->edtCidade->OnExit));
    // Saving runs the exit handler again, which makes the count 2.
    Driver().Click(*editor_->B_Grava);
    EXPECT_EQ(saidas, 2);
  });
  editor_->AlteraRegistro(clientes_);
  // The city reached the database through the save of record 10.
  EXPECT_EQ(Rows("select cidade from norva_fin.cliente where codigo_cliente = 10"),
            std::vector<std::string>{"Varmonte"});
}

TEST_F(DetailGrid, ACallersSilentAbortPassesThroughAfterTheRollback) {
  // BeforePost raises a silent Abort for one name, which makes the save fail inside the editor.
  clientes_.BeforePost = [](db::TDataSet& d) {
    if (d.FieldByName("RAZAO_SOCIAL").AsString() == "Recusado") rtl::Abort();
  };
  // The caller's transaction is open before the window shows, and the failed save ends it.
  connection_->StartTransaction();
  Play([&] {
    Driver().TypeText(*editor_->edtNome, "Recusado");
    Driver().Click(*editor_->B_Grava);  // silent: no error reaches the handler
    // A silent abort from a button click shows no error message and leaves the window open in
    // edit.
    EXPECT_TRUE(errors_.empty());
    EXPECT_TRUE(editor_->Visible());
    EXPECT_FALSE(connection_->InTransaction());
    EXPECT_EQ(clientes_.State(), db::TDataSetState::dsEdit);
    // Called directly, Grava lets the same EAbort reach its caller.
    EXPECT_THROW(editor_->Grava(), rtl::EAbort);
    // No to the save prompt, so closing discards the refused name.
    Driver().Answer(ui::mrNo);
    Driver().Click(*editor_->B_Sair);
  });
  editor_->AlteraRegistro(clientes_);
}

}  // namespace
}  // namespace core
