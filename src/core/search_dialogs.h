#pragma once

#include <span>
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
// mode. Require the library's connection. Single-threaded.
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
  // The search panel (mode and text) and the pop-up menus.
  void CriaPainel();
  void CriaMenus();
  void FormShow(ui::TComponent* sender);
  void DefineParametro();
};

// What sets the members of the pick-list family apart.
struct TVariantePesquisa {
  const char* nome;
  // The operators of ComboBox2, in order. Constant data, so that a dialog
  // built while the library loads (before other globals are initialised)
  // finds them.
  std::span<const char* const> operadores;
  // ROWID columns hidden in the grid and left out of the column list.
  bool oculta_rowid;
  // The search button "B_Pesquisa" "&Pesquisar" in the search panel, always
  // enabled; otherwise "B_Localiza" "&Localizar" on the tool bar, disabled
  // in the layout and enabled while the search text is not empty.
  bool busca_no_painel;
  // A search that finds exactly one row accepts it at once.
  bool aceita_unica;
  bool key_preview;
};
extern const TVariantePesquisa kVariantePesquisa5;
extern const TVariantePesquisa kVariantePesquisa2;
extern const TVariantePesquisa kVariantePesquisaXE;

// The engine of the pick lists over a statement of their caller: the caller's
// statement is wrapped as a sub-select between the marker lines, searched on
// one column with the case mode and operator chosen, and re-sorted by a click
// on a column title. A member gives it its variant and its data path: the
// query that takes the statement and the data set whose rows the grid, the
// column list and the result read.
class TF_PesquisaGlobalBase : public ui::TForm {
  UI_COMPONENT(TF_PesquisaGlobalBase, ui::TForm)

 public:
  ~TF_PesquisaGlobalBase() override;

  ui::TPanel* Panel_ToolBar = nullptr;
  ui::TToolBar* ToolBar2 = nullptr;
  ui::TSpeedButton* B_OK = nullptr;
  ui::TSpeedButton* B_Cancela = nullptr;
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
  db::TDataSource DataSource1;

  // Declared as in every dialog of the family; the dialog works from the
  // arguments of Open.
  int ResultField = 0;
  bool WordSearch = false;
  ui::TCustomForm* TableForm = nullptr;

  // Runs the search on the chosen column; exactly one match accepts it at
  // once where the variant says so, two or more stop silently on the first.
  void B_LocalizaClick(ui::TComponent* sender);
  // Sorts ascending by the column, keeping the search condition.
  void DBGrid1TitleClick(ui::TColumn* Column);
  // The statement as the last opening, search or sort left it.
  const rtl::TStringList& Sentenca() const { return sentenca_->SQL(); }

 protected:
  TF_PesquisaGlobalBase(ui::TComponent* owner, const TVariantePesquisa& variante);
  // The data path; both must outlive the dialog's components (a member calls
  // BeginDestroy() first in its destructor).
  void LigaDados(db::TQuery& sentenca, db::TDataSet& dados);
  // The search button of the variant.
  ui::TSpeedButton* BotaoBusca() const { return botao_busca_; }
  // Shows the rows of `SQL` and returns column ResultField (1-based, among
  // all columns) of the accepted row; Null on cancel. DefaultField (1-based,
  // among all columns) and DefaultOperator (1-based) choose the search
  // column and operator; nothing is chosen when they are out of range.
  rtl::Variant Abre(std::string_view SQL, int ResultField, int DefaultField, int DefaultOperator,
                    pgStyle Style, std::string_view OrderField);

 private:
  // The search panel (field, operator, text, case) and the pop-up menus.
  void CriaPainel(const TVariantePesquisa& variante);
  void CriaMenus(const TVariantePesquisa& variante);
  void DadosAfterOpen(db::TDataSet& dataset);
  void FormShow(ui::TComponent* sender);
  void Reabre(const rtl::TStringList& sql);

  const TVariantePesquisa& variante_;
  ui::TSpeedButton* botao_busca_ = nullptr;
  db::TQuery* sentenca_ = nullptr;
  db::TDataSet* dados_ = nullptr;
};

// A member whose statement and rows are those of its own query `Query`.
class TPesquisaSobreQuery : public TF_PesquisaGlobalBase {
 public:
  ~TPesquisaSobreQuery() override;

  db::TQuery Query;

 protected:
  TPesquisaSobreQuery(ui::TComponent* owner, const TVariantePesquisa& variante);
};

// The pick list of the payment-order windows.
class TF_PesquisaGlobal5 : public TPesquisaSobreQuery {
  UI_COMPONENT(TF_PesquisaGlobal5, TPesquisaSobreQuery)

 public:
  explicit TF_PesquisaGlobal5(ui::TComponent* owner);

  ui::TSpeedButton* B_Localiza = nullptr;

  // An OrderField orders the first list.
  rtl::Variant Open(std::string_view SQL, int ResultField, int DefaultField, int DefaultOperator,
                    pgStyle Style, std::string_view OrderField);
};

// The older pick list: operators from "Contendo", the ROWID columns shown,
// no initial order and no single-match accept.
class TF_PesquisaGlobal2 : public TPesquisaSobreQuery {
  UI_COMPONENT(TF_PesquisaGlobal2, TPesquisaSobreQuery)

 public:
  explicit TF_PesquisaGlobal2(ui::TComponent* owner);

  ui::TSpeedButton* B_Pesquisa = nullptr;

  rtl::Variant Open(std::string_view SQL, int ResultField, int DefaultField, int DefaultOperator,
                    pgStyle Style);
};

// A data set of its own rows, read whole at each opening from the query of
// its provider, which is opened and closed again for it.
class TConjuntoCliente : public db::TDataSet {
 public:
  db::TQuery* Provedor = nullptr;

 protected:
  void InternalOpen() override;
};

// TF_PesquisaGlobal5 on the other data path: the statement goes into
// `query`, and the rows the dialog shows and returns are those of `cdsMain`,
// read through `dspMain` (on the library's connection, as every dialog).
class TF_PesquisaGlobalXE : public TF_PesquisaGlobalBase {
  UI_COMPONENT(TF_PesquisaGlobalXE, TF_PesquisaGlobalBase)

 public:
  explicit TF_PesquisaGlobalXE(ui::TComponent* owner);
  ~TF_PesquisaGlobalXE() override;

  ui::TSpeedButton* B_Localiza = nullptr;
  db::TQuery query;
  struct {
    db::TQuery* DataSet = nullptr;
  } dspMain;
  TConjuntoCliente cdsMain;

  rtl::Variant Open(std::string_view SQL, int ResultField, int DefaultField, int DefaultOperator,
                    pgStyle Style, std::string_view OrderField);
};

}  // namespace core
