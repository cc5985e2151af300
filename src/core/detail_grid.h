#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/base_windows.h"
#include "db/dataset.h"
#include "ui/dbctrls.h"

// The record editor window: a modal window that inserts, changes, shows or
// deletes the current record of a cached-updates query that belongs to its
// caller, and saves it in a transaction. It adds the user's rights (read at
// each opening and enforced by every operation that writes), a read-only
// mode for users without update right, a save prompt on close and a delete
// confirmation. Handlers are virtual: an override calls the base handler of
// the same name. Requires the library's connection. Single-threaded.
namespace core {

// One saved control state of the read-only mode.
struct TSavedObject {
  ui::TComponent* SavedObject = nullptr;
  // "TSpeedButton", "TMenuItem" or "TDBGrid".
  std::string SavedClass;
  bool Enabled = false;
  bool ReadOnly = false;
  // Entry 0 only: the window's show handler while the read-only mode has
  // taken it off the window.
  ui::TNotifyEvent OnShow;
  ui::TNotifyEvent OnEnter;
  ui::TNotifyEvent OnExit;
  ui::TKeyEvent OnKeyDown;
};

class TF_DetailGrid5 : public ui::TForm {
  UI_COMPONENT(TF_DetailGrid5, ui::TForm)

 public:
  explicit TF_DetailGrid5(ui::TComponent* owner);
  ~TF_DetailGrid5() override;

  ui::TPanel* Panel_ToolBar = nullptr;
  ui::TBevel* Bevel_Panel = nullptr;
  ui::TPanel* Panel_TopToolBar = nullptr;
  ui::TToolBar* ToolBar1 = nullptr;
  ui::TSpeedButton* B_Novo = nullptr;
  ui::TSpeedButton* B_Grava = nullptr;
  ui::TPanel* Panel_Separator_1 = nullptr;
  ui::TSpeedButton* B_Sair = nullptr;
  ui::TPopupMenu* PopupMenu1 = nullptr;
  ui::TMenuItem* Novo1 = nullptr;
  ui::TMenuItem* Grava1 = nullptr;
  ui::TMenuItem* N1 = nullptr;
  ui::TMenuItem* Sair1 = nullptr;
  // For sub-record grids of derived windows; no handlers here.
  ui::TPopupMenu* PopupMenu2 = nullptr;
  ui::TMenuItem* Adiciona1 = nullptr;
  ui::TMenuItem* Modifica1 = nullptr;
  ui::TMenuItem* Exclui1 = nullptr;
  i18n::TsiLang* siLang_F_DetailGrid5 = nullptr;

  // Entry 0 holds the window's show handler, the others one control each;
  // the list grows as a window needs.
  std::vector<TSavedObject> SavedObjects;
  // Entries in use including entry 0; 0 when nothing is saved.
  int SavedObjectsCount = 0;
  // The next activation saves and locks the controls.
  bool SaveObjectsNow = false;

  // The caller's query handed to the last opening.
  db::TDataSet* MainTable = nullptr;
  ui::TModalResult ButtonResult = ui::mrNone;
  // Receives the focus when the window is shown.
  ui::TWinControl* FirstTabField = nullptr;
  // Inside the transaction, after the changes are applied and before the
  // commit; the argument is true for a delete.
  std::function<void(bool excluido)> OnCommit;
  // Never called by the base window.
  std::function<void()> OnCancel;
  bool NO_Insert = false;
  bool NO_Update = false;
  bool NO_Delete = false;

  // Gives back the saved control states, inserts a record in MTable and
  // shows the window modally; a user without insert right is refused.
  virtual void NovoRegistro(db::TDataSet& MTable);
  // Puts the current record in edit state and shows the window modally,
  // read-only for a user without update right.
  virtual void AlteraRegistro(db::TDataSet& MTable);
  // Shows the window modally with "&Novo" and "&Grava" disabled.
  virtual void ConsultaRegistro(db::TDataSet& MTable);
  // Deletes the current record and applies it in a transaction; asks first
  // when Pergunta, else takes Retorno as the answer (6 = yes).
  virtual void ExcluiRegistro(db::TDataSet& MTable, bool Pergunta, int Retorno);
  virtual void Novo();
  virtual void Altera();
  // Posts MainTable and applies its cached changes in a transaction (one a
  // caller started is committed too); refused without the right for it.
  virtual void Grava();
  // Discards every cached change of MainTable.
  virtual void Cancela();
  // Runs the exit handler of the focused data-aware edit exactly once, with
  // its text taken into the record, and gives the focus back.
  virtual void ExecutaOnExit();
  // Re-sorts a plain grid's query by the column; when the new statement
  // fails to open, the previous one comes back.
  virtual void CliqueTitulo(ui::TColumn* Column);

  virtual void FormCreate(ui::TComponent* sender);
  virtual void FormShow(ui::TComponent* sender);
  virtual void FormActivate(ui::TComponent* sender);
  virtual void FormClose(ui::TComponent* sender, ui::TCloseAction& action);
  virtual void FormKeyPress(ui::TComponent* sender, char32_t& key);
  virtual void B_NovoClick(ui::TComponent* sender);
  virtual void B_GravaClick(ui::TComponent* sender);
  virtual void B_SairClick(ui::TComponent* sender);
  virtual void Novo1Click(ui::TComponent* sender);
  virtual void Grava1Click(ui::TComponent* sender);
  virtual void Sair1Click(ui::TComponent* sender);

 protected:
  // The translations of the captions and texts.
  void CriaTraducoes();
  // The two pop-up menus.
  void CriaMenus();
  // The rights read again into NO_Insert, NO_Update, NO_Delete.
  void LeDireitosDoUsuario();
  // Warns with the text of `id` and aborts silently.
  [[noreturn]] void Recusa(const char* id);
  // Shows the window modally, then cancels a record edit left open.
  void MostraEditando();
};

}  // namespace core
