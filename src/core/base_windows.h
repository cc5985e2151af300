#pragma once

#include <string>

#include "db/query.h"
#include "i18n/lang.h"
#include "rtl/string_list.h"
#include "ui/application.h"
#include "ui/dbctrls.h"
#include "ui/form.h"
#include "ui/menus.h"
#include "ui/stdctrls.h"

// The base windows of the library's simple windows and what the record list
// and the record editor share with them: the white tool-bar strip, the
// rights of the product package, Enter navigation between fields and the
// re-sorting of a query by a column.
//
// Handlers are virtual: a derived window overrides a handler and calls the
// base handler of the same name from it. A derived window that holds
// datasets or data sources as members calls BeginDestroy() first in its own
// destructor, so that its controls go before the data they show. Requires the
// library's data module for the translations (without it the windows keep
// their Portuguese texts). Single-threaded.
namespace core {

// The white tool-bar strip across the top of a window: Panel_ToolBar with
// its bottom line Bevel_Panel, the strip Panel_TopToolBar and the tool bar
// ToolBar1 (buttons 70 x 26).
struct TFaixaFerramentas {
  ui::TPanel* Panel_ToolBar = nullptr;
  ui::TBevel* Bevel_Panel = nullptr;
  ui::TPanel* Panel_TopToolBar = nullptr;
  ui::TToolBar* ToolBar1 = nullptr;
};
TFaixaFerramentas CriaFaixaFerramentas(ui::TCustomForm& janela, ui::TWinControl& pai);
// A flat tool button of the strip: caption, hint shown, bold navy text.
ui::TSpeedButton* CriaBotao(ui::TCustomForm& janela, ui::TWinControl& pai, const char* nome,
                            const char* legenda, const char* dica);
// A one-pixel white divider of the tool bar.
ui::TPanel* CriaDivisor(ui::TCustomForm& janela, ui::TWinControl& pai, const char* nome);

// The user's rights as the product package gives them (1 = not allowed).
struct TDireitos {
  bool NO_Insert = false;
  bool NO_Update = false;
  bool NO_Delete = false;
};
// Reads the rights on the library's connection with a query of its own, freed also on error.
TDireitos LeDireitos();

// Enter moves to the next field: in a data-aware grid (or any grid derived
// from it) the selected column moves right, wrapping to the first, and the
// key passes on; in a memo, when `memo_recebe_enter`, the memo gets it as a
// line break; elsewhere the key is swallowed and the focus moves to the next
// control in tab order. Other keys pass untouched.
void NavegaComEnter(ui::TCustomForm& janela, char32_t& key, bool memo_recebe_enter);

// Replaces the statement of a query and opens it under the SQL-wait cursor.
// When the opening fails, the previous statement comes back and is opened
// again, the cursor is restored and the failure passes on. `dados`, when
// given, is the data set opened in place of the query (one that reads its
// rows from it).
void ReabreComSQL(db::TQuery& query, const rtl::TStringList& sql, db::TDataSet* dados = nullptr);

// A translation component of a window (languages Portuguese, Spanish,
// English); LigaTraducao links it, once its texts are in, to the data
// module's dispatcher when the library has one, which translates the window.
i18n::TsiLang* CriaTraducao(ui::TCustomForm& janela, const char* nome);
void LigaTraducao(i18n::TsiLang& traducao);

// A window with the white tool-bar strip; layout only.
class TF_Global_Form5 : public ui::TForm {
  UI_COMPONENT(TF_Global_Form5, ui::TForm)

 public:
  explicit TF_Global_Form5(ui::TComponent* owner);

  ui::TPanel* Panel_ToolBar = nullptr;
  ui::TBevel* Bevel_Panel = nullptr;
  ui::TPanel* Panel_TopToolBar = nullptr;
  ui::TToolBar* ToolBar1 = nullptr;
  ui::TPanel* Panel_Separator_1 = nullptr;
};

// Adds the exit button "&Sair", Esc to close and Enter to move between fields.
class TF_Single_Form5 : public TF_Global_Form5 {
  UI_COMPONENT(TF_Single_Form5, TF_Global_Form5)

 public:
  explicit TF_Single_Form5(ui::TComponent* owner);

  ui::TSpeedButton* B_Sair = nullptr;
  ui::TPopupMenu* PopupMenu3 = nullptr;
  ui::TMenuItem* Sair1 = nullptr;

  // Closes the window (a modal one ends its modal loop).
  virtual void B_SairClick(ui::TComponent* sender);
  // Esc: clicks B_Sair, so a derived window's reaction to it runs too.
  virtual void Sair1Click(ui::TComponent* sender);
  // Lets the application process its pending messages once.
  virtual void FormCreate(ui::TComponent* sender);
  virtual void FormKeyPress(ui::TComponent* sender, char32_t& key);
  virtual void FormShow(ui::TComponent* sender);
  virtual void FormDestroy(ui::TComponent* sender);
};

}  // namespace core
