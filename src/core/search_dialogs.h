#pragma once

#include <string>
#include <string_view>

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

class TF_PesquisaGlobal : public ui::TForm {
  UI_COMPONENT(TF_PesquisaGlobal, ui::TForm)

 public:
  explicit TF_PesquisaGlobal(ui::TComponent* owner);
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
