#pragma once

#include <string>

#include "core/base_windows.h"
#include "db/data_source.h"
#include "db/memory_dataset.h"
#include "db/query.h"
#include "grid/grid.h"
#include "report/report.h"
#include "ui/dbctrls.h"

// The record list window: the rows of one main query with new, change,
// delete, locate, filter, print and exit on a tool bar and a pop-up menu.
// The base owns the main query, the user's rights, the enabling of the tool
// buttons, the saved filter criteria and the re-sorting by a column title;
// a derived window gives MainTable its statement and does the actual new,
// change and delete work (normally through a record editor). Handlers are
// virtual: an override calls the base handler of the same name. Requires the
// library's connection. Single-threaded.
namespace core {

class TF_FiltroGlobal2;

class TF_EntryGrid5 : public ui::TForm {
  UI_COMPONENT(TF_EntryGrid5, ui::TForm)

 public:
  explicit TF_EntryGrid5(ui::TComponent* owner);
  ~TF_EntryGrid5() override;

  ui::TPanel* Template_Panel1 = nullptr;
  ui::TPanel* Panel_ToolBar = nullptr;
  ui::TBevel* Bevel_Panel = nullptr;
  ui::TPanel* Panel_TopToolBar = nullptr;
  ui::TToolBar* ToolBar1 = nullptr;
  ui::TSpeedButton* B_Novo = nullptr;
  ui::TSpeedButton* B_Altera = nullptr;
  ui::TSpeedButton* B_Exclui = nullptr;
  ui::TPanel* Panel_Separator_1 = nullptr;
  ui::TSpeedButton* B_Localiza = nullptr;
  ui::TSpeedButton* B_Pesquisa_Principal = nullptr;
  ui::TSpeedButton* B_Filtro = nullptr;
  ui::TSpeedButton* B_Print = nullptr;
  ui::TPanel* Panel_Separator_2 = nullptr;
  ui::TSpeedButton* B_Sair = nullptr;
  ui::TPopupMenu* PopupMenu1 = nullptr;
  ui::TMenuItem* Novo1 = nullptr;
  ui::TMenuItem* Altera1 = nullptr;
  ui::TMenuItem* Exclui1 = nullptr;
  ui::TMenuItem* N1 = nullptr;
  ui::TMenuItem* Filtro1 = nullptr;
  ui::TMenuItem* Imprime1 = nullptr;
  ui::TMenuItem* N2 = nullptr;
  ui::TMenuItem* Sair1 = nullptr;
  i18n::TsiLang* siLang_F_EntryGrid5 = nullptr;

  // Update statements first: the query refers to them.
  db::TUpdateSQL UPD_MainTable;
  // On the library's connection, cached updates on; after open, post and delete set the
  // buttons.
  db::TQuery MainTable;
  db::TDataSource DS_MainTable;
  // The saved filter criteria: CONECTOR (2), CAMPO (30), OPERADOR (15),
  // VALOR1 (40), VALOR2 (40), in memory only; opened at show, closed (and so
  // forgotten) at close.
  db::TMemoryDataset Q_Criterio_Filtro2;

  TF_FiltroGlobal2* F_FiltroGlobal2 = nullptr;
  bool NO_Insert = false;
  // Read by derived windows; the list itself does not use it.
  bool NO_Update = false;
  bool NO_Delete = false;
  report::TQuickRep* Report = nullptr;
  // What printing lists: the first of them that is set.
  ui::TCustomDBGrid* Grid = nullptr;
  grid::TcxGridDBTableView* cxGridTV = nullptr;
  grid::TcxGridDBBandedTableView* cxGridBandTV = nullptr;
  rtl::TStringList ReportFields;
  std::string Log_Norva;

  virtual void FormCreate(ui::TComponent* sender);
  // Opens the saved criteria, reads the rights, opens MainTable, sets the
  // buttons.
  virtual void FormShow(ui::TComponent* sender);
  // Closes the saved criteria only: a modeless list is hidden, not freed.
  virtual void FormClose(ui::TComponent* sender, ui::TCloseAction& action);
  // Closes MainTable.
  virtual void FormDestroy(ui::TComponent* sender);
  // Enter moves to the next field (no memo exception); a data grid moves to
  // its next column.
  virtual void FormKeyPress(ui::TComponent* sender, char32_t& key);
  virtual void B_SairClick(ui::TComponent* sender);
  // Empty: derived windows put the change and delete work after calling them.
  virtual void B_AlteraClick(ui::TComponent* sender);
  virtual void B_ExcluiClick(ui::TComponent* sender);
  // Takes the focus off every control (a pending edit goes into its field).
  virtual void B_LocalizaClick(ui::TComponent* sender);
  virtual void B_FiltroClick(ui::TComponent* sender);
  virtual void B_PrintClick(ui::TComponent* sender);
  // The menu items click their buttons.
  virtual void Novo1Click(ui::TComponent* sender);
  virtual void Altera1Click(ui::TComponent* sender);
  virtual void Exclui1Click(ui::TComponent* sender);
  virtual void Filtro1Click(ui::TComponent* sender);
  virtual void Imprime1Click(ui::TComponent* sender);
  virtual void Sair1Click(ui::TComponent* sender);
  virtual void MainTableAfterOpen(db::TDataSet& dataset);
  virtual void MainTableAfterPost(db::TDataSet& dataset);
  virtual void MainTableAfterDelete(db::TDataSet& dataset);
  // Re-sorts a plain grid's query by the column (always ascending). When
  // the new statement fails to open, the previous one comes back.
  virtual void CliqueTitulo(ui::TColumn* Column);
  // Re-sorts a table view's query by the column, alternating ascending and
  // descending by the sort order the view holds; the view's order and
  // indicators stay as they are.
  virtual void CliqueTituloCxGrid(grid::TcxGridDBTableView* pGrid, grid::TcxGridDBColumn* Column);

  // Enables the buttons by the rights and whether MainTable has a current
  // record; hidden buttons keep their state; menu items copy their buttons.
  void Ativa_Desativa_Botoes();

 private:
  // The translations of the buttons, menu items and texts.
  void CriaTraducoes();
  // The pop-up menu of the list.
  void CriaMenu();
  // The tool-bar strip and its buttons.
  void CriaBarraFerramentas();
};

}  // namespace core
