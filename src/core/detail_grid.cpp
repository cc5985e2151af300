/*
 * Runs the record editor window on a query that belongs to its caller. Each opening (insert,
 * change, view or delete) stores that query in MainTable, reads the user's rights again and shows
 * the window modally, and any record edit still open when the modal loop ends is cancelled. Saving
 * and deleting start a transaction when none is open, apply the cached changes, call OnCommit,
 * commit, and only then commit the cache; on failure they roll back and leave the dataset where
 * the user can retry. For a user without update right, the first activation records the state of
 * each speed button, menu item and data grid in SavedObjects and locks them, and NovoRegistro
 * gives those states back.
 */
#include "core/detail_grid.h"

#include "core/database_helpers.h"
#include "core/sql_rewrite.h"
#include "db/database.h"
#include "db/params.h"
#include "db/query.h"
#include "rtl/text.h"
#include "ui/dialogs.h"

namespace core {

namespace {

bool Editando(const db::TDataSet* dataset) {
  return dataset && (dataset->State() == db::TDataSetState::dsEdit ||
                     dataset->State() == db::TDataSetState::dsInsert);
}

// A record that is not in the database yet: being inserted, or inserted in
// the cache and not written (a failed save puts it back in edit state).
bool RegistroNovo(const db::TDataSet& dataset) {
  // The cache status catches an inserted record whose save failed: Grava then calls Altera, so the
  // state reads dsEdit although the row never reached the database, and it must still be judged by
  // the insert right.
  return dataset.State() == db::TDataSetState::dsInsert ||
         dataset.UpdateStatus() == db::TUpdateStatus::usInserted;
}

// Values are compared through their text form; a blob flagged as modified counts as changed even
// when that text is equal.
bool CampoMudou(const db::TField& field) {
  if (field.IsBlob() && field.Modified()) return true;
  return field.OldValue().AsString() != field.Value().AsString();
}

// Whether the current record, one that exists in the database, changed in a
// column that the dataset's update statement writes (one whose new value it
// takes); other columns may change freely, they are never written. Without
// an update statement every column counts.
bool AlteraColunaGravada(const db::TDataSet& dataset) {
  // Only an edited record, or one already posted into the cache as modified, can have a change
  // here; Grava sends new records to the insert check first, so they never reach this test.
  const db::TDataSetState estado = dataset.State();
  if (estado != db::TDataSetState::dsEdit &&
      !(estado == db::TDataSetState::dsBrowse &&
        dataset.UpdateStatus() == db::TUpdateStatus::usModified))
    return false;
  db::TUpdateSQL* atualizacao = dataset.UpdateObject();
  const std::string modifica = atualizacao ? atualizacao->ModifySQL().Text() : std::string();
  // With no update object or an empty modify statement, a changed value in any column counts.
  if (modifica.empty()) {
    for (int i = 0; i < dataset.FieldCount(); ++i)
      if (CampoMudou(dataset.Fields(i))) return true;
    return false;
  }
  // Each parameter of the modify statement names a column it writes, and OLD_ parameters hold the
  // values before the change, so they are skipped. For "UPDATE T SET NOME = :NOME WHERE ID =
  // :OLD_ID" only NOME is checked; a parameter with no field of that name is ignored.
  for (const std::string& nome : db::ParseParamNames(modifica)) {
    if (nome.size() > 4 && rtl::SameText(std::string_view(nome).substr(0, 4), "OLD_")) continue;
    const db::TField* field = dataset.FindField(nome);
    if (field && CampoMudou(*field)) return true;
  }
  return false;
}

}  // namespace

TF_DetailGrid5::TF_DetailGrid5(ui::TComponent* owner) : ui::TForm(owner) {
  SetBorderStyle(ui::TBorderStyle::bsSingle);
  SetCaption("F_DetailGrid5");
  SetKeyPreview(true);

  // The tool strip is built straight on the window, and each button calls its virtual handler, so
  // a derived window's override runs.
  const TFaixaFerramentas faixa = CriaFaixaFerramentas(*this, *this);
  Panel_ToolBar = faixa.Panel_ToolBar;
  Bevel_Panel = faixa.Bevel_Panel;
  Panel_TopToolBar = faixa.Panel_TopToolBar;
  ToolBar1 = faixa.ToolBar1;
  B_Novo = CriaBotao(*this, *ToolBar1, "B_Novo", "&Novo", "Gravar e inserir um registro");
  B_Grava = CriaBotao(*this, *ToolBar1, "B_Grava", "&Grava", "Gravar e fechar a tela");
  Panel_Separator_1 = CriaDivisor(*this, *ToolBar1, "Panel_Separator_1");
  B_Sair = CriaBotao(*this, *ToolBar1, "B_Sair", "&Sair", "Fechar a janela");
  B_Novo->OnClick = [this](ui::TComponent* s) { B_NovoClick(s); };
  B_Grava->OnClick = [this](ui::TComponent* s) { B_GravaClick(s); };
  B_Sair->OnClick = [this](ui::TComponent* s) { B_SairClick(s); };

  CriaMenus();
  CriaTraducoes();
  OnCreate = [this](ui::TComponent* s) { FormCreate(s); };
  OnShow = [this](ui::TComponent* s) { FormShow(s); };
  OnActivate = [this](ui::TComponent* s) { FormActivate(s); };
  OnClose = [this](ui::TComponent* s, ui::TCloseAction& a) { FormClose(s, a); };
  OnKeyPress = [this](ui::TComponent* s, char32_t& key) { FormKeyPress(s, key); };
}

void TF_DetailGrid5::CriaTraducoes() {
  siLang_F_DetailGrid5 = CriaTraducao(*this, "siLang_F_DetailGrid5");
  // One vector serves both a button and its menu item; every entry keeps the order Portuguese,
  // Spanish, English.
  const std::vector<std::string> novo = {"&Novo", "&Nuevo", "&New"};
  const std::vector<std::string> sair = {"&Sair", "&Salir", "E&xit"};
  siLang_F_DetailGrid5->AddProperty("B_Novo", "Caption", novo);
  siLang_F_DetailGrid5->AddProperty("Novo1", "Caption", novo);
  siLang_F_DetailGrid5->AddProperty("B_Sair", "Caption", sair);
  siLang_F_DetailGrid5->AddProperty("Sair1", "Caption", sair);
  siLang_F_DetailGrid5->AddProperty("Exclui1", "Caption", {"&Exclui", "&Borra", "&Delete"});
  siLang_F_DetailGrid5->AddProperty("Adiciona1", "Caption", {"&Adiciona", "&Añade", "&Adds"});
  siLang_F_DetailGrid5->AddString(
      "IDS_0", {"Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?"});
  siLang_F_DetailGrid5->AddString("IDS_1", {"Dados alterados. Deseja gravar o registro?",
                                            "Desea gravar el registro?", "Do you save record?"});
  siLang_F_DetailGrid5->AddString("IDS_2", {"Usuário sem permissão para incluir registros.",
                                            "Usuario sin permiso para incluir registros.",
                                            "User not allowed to insert records."});
  siLang_F_DetailGrid5->AddString("IDS_3", {"Usuário sem permissão para alterar registros.",
                                            "Usuario sin permiso para modificar registros.",
                                            "User not allowed to change records."});
  siLang_F_DetailGrid5->AddString("IDS_4", {"Usuário sem permissão para excluir registros.",
                                            "Usuario sin permiso para borrar registros.",
                                            "User not allowed to delete records."});
  LigaTraducao(*siLang_F_DetailGrid5);
}

void TF_DetailGrid5::CriaMenus() {
  PopupMenu1 = new ui::TPopupMenu(this);
  PopupMenu1->SetName("PopupMenu1");
  Novo1 = PopupMenu1->AddItem(
      "&Novo", "Ins", [this](ui::TComponent* s) { Novo1Click(s); }, "Novo1");
  Grava1 = PopupMenu1->AddItem(
      "&Grava", "Ctrl+S", [this](ui::TComponent* s) { Grava1Click(s); }, "Grava1");
  N1 = PopupMenu1->AddItem("-", "", nullptr, "N1");
  Sair1 = PopupMenu1->AddItem(
      "&Sair", "Esc", [this](ui::TComponent* s) { Sair1Click(s); }, "Sair1");
  SetPopupMenu(PopupMenu1);

  PopupMenu2 = new ui::TPopupMenu(this);
  PopupMenu2->SetName("PopupMenu2");
  Adiciona1 = PopupMenu2->AddItem("&Adiciona", "Ins", nullptr, "Adiciona1");
  Modifica1 = PopupMenu2->AddItem("&Modifica", "Enter", nullptr, "Modifica1");
  Exclui1 = PopupMenu2->AddItem("&Exclui", "Ctrl+Del", nullptr, "Exclui1");
}

TF_DetailGrid5::~TF_DetailGrid5() { BeginDestroy(); }

void TF_DetailGrid5::LeDireitosDoUsuario() {
  // Rights are read on every opening, so a change of rights takes effect the next time the window
  // is used.
  const TDireitos direitos = LeDireitos();
  NO_Insert = direitos.NO_Insert;
  NO_Update = direitos.NO_Update;
  NO_Delete = direitos.NO_Delete;
}

void TF_DetailGrid5::Recusa(const char* id) {
  // The abort raises silently, so nothing after a refusal runs and no second error message
  // appears.
  ui::MessageDlg(siLang_F_DetailGrid5->GetText(id), ui::TMsgDlgType::mtWarning, ui::mbOK);
  rtl::Abort();
}

void TF_DetailGrid5::MostraEditando() {
  // The cancel runs on both paths, so a record left in insert or edit state never outlives the
  // modal loop.
  try {
    ShowModal();
  } catch (...) {
    if (Editando(MainTable)) MainTable->Cancel();
    throw;
  }
  if (Editando(MainTable)) MainTable->Cancel();
}

void TF_DetailGrid5::NovoRegistro(db::TDataSet& MTable) {
  MainTable = &MTable;
  LeDireitosDoUsuario();
  if (NO_Insert) Recusa("IDS_2");
  // Entry 0 hands the show handler back to the window; each other entry restores one control's
  // enabled or read-only state. A refusal above leaves them untouched.
  for (int i = 0; i < SavedObjectsCount; ++i) {
    const TSavedObject& salvo = SavedObjects[static_cast<size_t>(i)];
    if (i == 0) {
      OnShow = salvo.OnShow;
    } else if (salvo.SavedClass == "TSpeedButton") {
      static_cast<ui::TControl*>(salvo.SavedObject)->SetEnabled(salvo.Enabled);
    } else if (salvo.SavedClass == "TMenuItem") {
      static_cast<ui::TMenuItem*>(salvo.SavedObject)->SetEnabled(salvo.Enabled);
    } else if (salvo.SavedClass == "TDBGrid") {
      static_cast<ui::TCustomDBGrid*>(salvo.SavedObject)->SetReadOnly(salvo.ReadOnly);
    }
  }
  SavedObjects.clear();
  SavedObjectsCount = 0;
  SaveObjectsNow = false;
  Novo();
  MostraEditando();
}

void TF_DetailGrid5::AlteraRegistro(db::TDataSet& MTable) {
  MainTable = &MTable;
  LeDireitosDoUsuario();
  // A read-only opening took OnShow off the window; it comes back from entry 0 before ShowModal.
  // Without update right, the next activation locks the controls; with it, nothing new is locked.
  if (!OnShow && SavedObjectsCount > 0) OnShow = SavedObjects[0].OnShow;
  SaveObjectsNow = NO_Update;
  Altera();
  MostraEditando();
}

void TF_DetailGrid5::ConsultaRegistro(db::TDataSet& MTable) {
  MainTable = &MTable;
  // The four enabled states are kept in locals and put back on both paths, so later openings find
  // the buttons and items as they were.
  const bool grava = B_Grava->Enabled(), novo = B_Novo->Enabled();
  const bool grava1 = Grava1->Enabled(), novo1 = Novo1->Enabled();
  B_Grava->SetEnabled(false);
  B_Novo->SetEnabled(false);
  Grava1->SetEnabled(false);
  Novo1->SetEnabled(false);
  auto devolve = [&] {
    B_Grava->SetEnabled(grava);
    B_Novo->SetEnabled(novo);
    Grava1->SetEnabled(grava1);
    Novo1->SetEnabled(novo1);
  };
  try {
    ShowModal();
  } catch (...) {
    devolve();
    throw;
  }
  devolve();
}

void TF_DetailGrid5::ExcluiRegistro(db::TDataSet& MTable, bool Pergunta, int Retorno) {
  // With Pergunta false, Retorno is taken as the answer; anything but mrYes returns before
  // MainTable or the rights are touched.
  int resposta = Retorno;
  if (Pergunta)
    resposta = ui::MessageDlg(siLang_F_DetailGrid5->GetText("IDS_0"),
                              ui::TMsgDlgType::mtConfirmation, ui::mbYesNo);
  if (resposta != ui::mrYes) return;
  MainTable = &MTable;
  LeDireitosDoUsuario();
  if (NO_Delete) Recusa("IDS_4");
  db::TDatabase* database = MainTable->Database();
  // The bookmark is taken before the delete so that a failed delete can go back to the same record
  // once Cancela brings it back.
  const db::TBookmark excluido = MainTable->GetBookmark();
  if (database && !database->InTransaction()) database->StartTransaction();
  try {
    MainTable->Delete();
    // The delete goes into the cache first, and ApplyUpdates writes it. OnCommit(true) runs inside
    // the same transaction, so its own statements commit or roll back with it.
    MainTable->ApplyUpdates();
    if (OnCommit) OnCommit(true);
    if (database && database->InTransaction()) database->Commit();
  } catch (...) {
    if (database && database->InTransaction()) database->Rollback();
    // Cancela discards every cached change, so the deleted row returns together with any other
    // change of MainTable that was still pending.
    Cancela();
    // The record that came back is the current one again.
    if (MainTable->BookmarkValid(excluido)) MainTable->GotoBookmark(excluido);
    throw;
  }
  // Reached only after a successful commit; the cache then drops the applied delete.
  MainTable->CommitUpdates();
}

void TF_DetailGrid5::Novo() { MainTable->Insert(); }

void TF_DetailGrid5::Altera() { MainTable->Edit(); }

void TF_DetailGrid5::Grava() {
  // A new record needs insert right. An existing one is refused only when the user lacks update
  // right and a column that the update statement writes has changed, so edits to other columns
  // still save.
  if (RegistroNovo(*MainTable)) {
    if (NO_Insert) Recusa("IDS_2");
  } else if (NO_Update && AlteraColunaGravada(*MainTable)) {
    Recusa("IDS_3");
  }
  db::TDatabase* database = MainTable->Database();
  if (database && !database->InTransaction()) database->StartTransaction();
  try {
    if (Editando(MainTable)) MainTable->Post();
    MainTable->ApplyUpdates();
    if (OnCommit) OnCommit(false);
    if (database && database->InTransaction()) database->Commit();
  } catch (...) {
    if (database && database->InTransaction()) database->Rollback();
    // After the rollback the record goes back to edit state with its cached change still pending,
    // so the user can correct it and save again.
    Altera();
    throw;
  }
  MainTable->CommitUpdates();
}

void TF_DetailGrid5::Cancela() { MainTable->CancelUpdates(); }

void TF_DetailGrid5::ExecutaOnExit() {
  // Moving the focus away would run the edit's exit handler, so it is detached first and then
  // called once by hand, after the edit's text is in the record.
  ui::TWinControl* focado = ActiveControl();
  auto* edit = dynamic_cast<ui::TDBEdit*>(focado);
  ui::TNotifyEvent saida;
  if (edit) {
    saida = std::move(edit->OnExit);
    edit->OnExit = nullptr;
  }
  auto devolve = [&] {
    if (edit) edit->OnExit = saida;
    // The focus goes back only when the control can still take it and has not already got it back.
    if (focado && focado->CanFocus() && ActiveControl() != focado) SetActiveControl(focado);
  };
  try {
    SetActiveControl(nullptr);
    if (edit && saida) saida(edit);
  } catch (...) {
    devolve();
    throw;
  }
  devolve();
}

void TF_DetailGrid5::CliqueTitulo(ui::TColumn* Column) {
  // Only a grid whose dataset is a query can be re-sorted. OrdenaPorCampo rewrites the statement's
  // order and ReabreComSQL reopens the query with it.
  auto* query = dynamic_cast<db::TQuery*>(Column->Grid().DataSet());
  if (!query) return;
  ReabreComSQL(*query, OrdenaPorCampo(query->SQL(), Column->FieldName(),
                                      TRegraMarcadorWhere::SemMarcadorOrderBy));
}

void TF_DetailGrid5::FormCreate(ui::TComponent*) {
  OnCommit = [](bool) {};
  OnCancel = [] {};
  // The control that is active at creation is the one focused at each showing.
  FirstTabField = ActiveControl();
}

void TF_DetailGrid5::FormShow(ui::TComponent*) {
  if (FirstTabField && FirstTabField->CanFocus()) FirstTabField->SetFocus();
}

void TF_DetailGrid5::FormActivate(ui::TComponent*) {
  // Set only by AlteraRegistro for a user without update right; it is cleared at the end, so later
  // activations of the same opening lock nothing again.
  if (!SaveObjectsNow) return;
  // States are recorded only when the list is empty. On a later read-only opening the first list
  // and its original states stay, while the controls are locked again.
  const bool nova = SavedObjectsCount == 0;
  if (nova) {
    SavedObjects.assign(1, TSavedObject{});
    SavedObjects[0].OnShow = OnShow;
    SavedObjectsCount = 1;
  }
  // The show handler stays off the window until NovoRegistro or AlteraRegistro hands it back from
  // entry 0.
  OnShow = nullptr;
  auto salva = [&](ui::TComponent* objeto, const char* classe, bool ativo, bool somente_leitura) {
    if (!nova) return;
    TSavedObject salvo;
    salvo.SavedObject = objeto;
    salvo.SavedClass = classe;
    salvo.Enabled = ativo;
    salvo.ReadOnly = somente_leitura;
    SavedObjects.push_back(std::move(salvo));
    ++SavedObjectsCount;
  };
  const std::vector<ui::TComponent*> componentes = ComponentList();
  // Classes match by exact name. B_Sair and Sair1 stay enabled so the user can still close; grids
  // record Enabled as false together with their current read-only flag.
  for (ui::TComponent* componente : componentes) {
    const std::string_view classe = componente->ClassName();
    if (classe == "TSpeedButton" && componente != B_Sair) {
      auto* botao = static_cast<ui::TSpeedButton*>(componente);
      salva(botao, "TSpeedButton", botao->Enabled(), false);
      botao->SetEnabled(false);
    } else if (classe == "TMenuItem" && componente != Sair1) {
      auto* item = static_cast<ui::TMenuItem*>(componente);
      salva(item, "TMenuItem", item->Enabled(), false);
      item->SetEnabled(false);
    } else if (classe == "TDBGrid") {
      auto* grade = static_cast<ui::TCustomDBGrid*>(componente);
      salva(grade, "TDBGrid", false, grade->ReadOnly());
      grade->SetReadOnly(true);
    }
  }
  SaveObjectsNow = false;
}

void TF_DetailGrid5::FormClose(ui::TComponent*, ui::TCloseAction& action) {
  if (!MainTable) return;
  // A user without the right that applies to this record closes with no save prompt.
  const bool permitido = RegistroNovo(*MainTable) ? !NO_Insert : !NO_Update;
  if (!permitido) return;
  // The focused edit's exit handler runs and its text enters the record before the change test, so
  // a value that was typed but not yet left still counts.
  if (Editando(MainTable)) ExecutaOnExit();
  if (!MainTable->CachedUpdates()) return;
  // Only cached-updates datasets prompt, and only when the cache holds pending changes or the
  // current record is altered.
  if (!MainTable->UpdatesPending() && !RegistroAlterado(MainTable)) return;
  switch (ui::MessageDlg(siLang_F_DetailGrid5->GetText("IDS_1"), ui::TMsgDlgType::mtConfirmation,
                         ui::mbYesNoCancel)) {
    case ui::mrYes:
      Grava();
      break;
    case ui::mrNo:
      Cancela();
      break;
    // Cancel, or closing the dialog, keeps the window open.
    default:
      action = ui::TCloseAction::caNone;
      break;
  }
}

void TF_DetailGrid5::FormKeyPress(ui::TComponent*, char32_t& key) {
  NavegaComEnter(*this, key, true);
}

void TF_DetailGrid5::B_NovoClick(ui::TComponent* sender) {
  // The insert right is checked before anything is saved, so a refused click leaves the current
  // record as it was.
  if (NO_Insert) Recusa("IDS_2");
  ExecutaOnExit();
  Grava();
  Novo();
  if (OnShow) {
    // The handler is called through a copy, so it may replace OnShow while it runs.
    const ui::TNotifyEvent mostra = OnShow;
    mostra(sender);
  }
}

void TF_DetailGrid5::B_GravaClick(ui::TComponent*) {
  ExecutaOnExit();
  // If Grava raises, Close is skipped and the window stays open with the record back in edit
  // state.
  Grava();
  Close();
}

void TF_DetailGrid5::B_SairClick(ui::TComponent*) { Close(); }

// The menu items go through the buttons' Click, so they reach the same virtual handlers.
void TF_DetailGrid5::Novo1Click(ui::TComponent*) { B_Novo->Click(); }
void TF_DetailGrid5::Grava1Click(ui::TComponent*) { B_Grava->Click(); }
void TF_DetailGrid5::Sair1Click(ui::TComponent*) { B_Sair->Click(); }

}  // namespace core
