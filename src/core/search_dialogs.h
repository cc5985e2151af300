#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "db/data_source.h"
#include "db/query.h"
#include "rtl/variant.h"
#include "ui/dbctrls.h"
#include "ui/form.h"
#include "ui/menus.h"
#include "ui/stdctrls.h"

// The search dialogs shared by every window of the library: modal pick lists
// over a statement with a word search on one column and title sorts, that
// hand back one column of the accepted row (Null on cancel). Created hidden at
// start-up; each opening reuses the dialog and its last search text and case
// mode. Require the connection "Data_Base". Single-threaded.
namespace core {

enum class pgStyle { pgSingle = 0, pgWordSearch = 1 };

// The pick list over a statement its caller prepares in Query (statement
// and parameters). With WordSearch, the statement compares a column with the
// parameter WordSearch, which the dialog binds (never writes into the text)
// from the search text at the showing and at each search.
class TF_PesquisaGlobal : public ui::TForm {
  UI_COMPONENT(TF_PesquisaGlobal, ui::TForm)

 public:
  explicit TF_PesquisaGlobal(ui::TComponent* owner);
  ~TF_PesquisaGlobal() override;

  ui::TPanel* Panel_ToolBar = nullptr;
  ui::TToolBar* ToolBar1 = nullptr;
  ui::TSpeedButton* B_OK = nullptr;
  ui::TSpeedButton* B_Cancela = nullptr;
  ui::TPanel* Separador = nullptr;
  ui::TSpeedButton* B_Tabela = nullptr;
  ui::TPanel* Panel1 = nullptr;
  ui::TLabel* Label1 = nullptr;
  ui::TEdit* Word_Search = nullptr;
  ui::TRadioButton* RadioButton1 = nullptr;
  ui::TRadioButton* RadioButton2 = nullptr;
  ui::TRadioButton* RadioButton3 = nullptr;
  ui::TSpeedButton* B_Pesquisa = nullptr;
  ui::TDBGrid* DBGrid1 = nullptr;
  ui::TPopupMenu* PopupMenu1 = nullptr;
  ui::TMenuItem* Pesquisar1 = nullptr;
  ui::TMenuItem* OK1 = nullptr;
  ui::TMenuItem* Cancela1 = nullptr;
  ui::TPopupMenu* PopupMenu2 = nullptr;
  ui::TMenuItem* Pesquisar2 = nullptr;
  db::TQuery Query;
  db::TDataSource DataSource1;

  int ResultField = 0;
  bool WordSearch = false;
  ui::TCustomForm* TableForm = nullptr;
  // Every column of the last accepted row, in column order.
  std::vector<rtl::Variant> Results;

  // Shows the caller's query; returns column ResultField (1-based) of the
  // accepted row, Null on cancel (Results then keeps the previous row).
  rtl::Variant Open();
  // Position `index` (1-based) of Results; Null out of range.
  rtl::Variant GetResults(int index) const;
  // Binds WordSearch from the search text and the mode, then reopens.
  void B_PesquisaClick(ui::TComponent* sender);
  // The title sort: repeated clicks on one column alternate ascending and
  // descending, another column starts ascending. When the sorted statement
  // fails to open, "Erro no filtro!" and the previous statement again.
  void OrdenaPorTitulo(ui::TCustomDBGrid& grid, ui::TColumn& Column);

 private:
  void FormShow(ui::TComponent* sender);
  void DefineParametro();
};

class TF_PesquisaGlobal2 : public ui::TForm {
  UI_COMPONENT(TF_PesquisaGlobal2, ui::TForm)

 public:
  explicit TF_PesquisaGlobal2(ui::TComponent* owner);
};

// The pick list of the payment-order windows.
class TF_PesquisaGlobal5 : public ui::TForm {
  UI_COMPONENT(TF_PesquisaGlobal5, ui::TForm)

 public:
  explicit TF_PesquisaGlobal5(ui::TComponent* owner);
  ~TF_PesquisaGlobal5() override;

  ui::TPanel* Panel_ToolBar = nullptr;
  ui::TToolBar* ToolBar2 = nullptr;
  ui::TSpeedButton* B_OK = nullptr;
  ui::TSpeedButton* B_Cancela = nullptr;
  ui::TSpeedButton* B_Localiza = nullptr;
  ui::TSpeedButton* B_Tabela = nullptr;
  ui::TPanel* Panel1 = nullptr;
  ui::TComboBox* ComboBox1 = nullptr;
  ui::TComboBox* ComboBox2 = nullptr;
  ui::TEdit* Word_Search = nullptr;
  ui::TRadioButton* RadioMaiuscula = nullptr;
  ui::TRadioButton* RadioMinuscula = nullptr;
  ui::TRadioButton* RadioIdentico = nullptr;
  ui::TDBGrid* DBGrid1 = nullptr;
  ui::TPopupMenu* PopupMenu1 = nullptr;
  ui::TMenuItem* Pesquisar1 = nullptr;
  ui::TMenuItem* OK1 = nullptr;
  ui::TMenuItem* Cancela1 = nullptr;
  ui::TPopupMenu* PopupMenu2 = nullptr;
  ui::TMenuItem* Localizar1 = nullptr;
  db::TQuery Query;
  db::TDataSource DataSource1;

  int ResultField = 0;
  bool WordSearch = false;
  ui::TCustomForm* TableForm = nullptr;

  // Shows the rows of `SQL` and returns column ResultField (1-based) of the
  // accepted row; Null on cancel. DefaultField (1-based, among all columns)
  // and DefaultOperator (1-based) choose the search column and operator; an
  // OrderField orders the first list.
  rtl::Variant Open(std::string_view SQL, int ResultField, int DefaultField, int DefaultOperator,
                    pgStyle Style, std::string_view OrderField);
  // Runs the search; exactly one match accepts it at once.
  void B_LocalizaClick(ui::TComponent* sender);
  void DBGrid1TitleClick(ui::TColumn* Column);

 private:
  void QueryAfterOpen(db::TDataSet& dataset);
  void FormShow(ui::TComponent* sender);
};

class TF_PesquisaGlobalXE : public ui::TForm {
  UI_COMPONENT(TF_PesquisaGlobalXE, ui::TForm)

 public:
  explicit TF_PesquisaGlobalXE(ui::TComponent* owner);
};

}  // namespace core
