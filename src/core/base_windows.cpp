/*
 * Builds the furniture the library's windows share, in code: the white tool-bar strip, its buttons
 * and dividers, the user's rights read from the product package, Enter navigation, a query
 * re-opened with new SQL that rolls back on failure, and translation components. Each part is
 * created with the window as owner, so it is freed with the window. TF_Global_Form5 builds the
 * strip and keeps its pointers. TF_Single_Form5 adds the exit button and a popup menu, and routes
 * every event through lambdas to virtual handlers, so a derived window's overrides run.
 */
#include "core/base_windows.h"

#include <memory>

#include "core/application.h"
#include "core/data_module.h"
#include "core/database_helpers.h"

namespace core {

// `pai` is only the visual parent and may be a control other than the window. The bevel and the
// top strip sit inside Panel_ToolBar, aligned bottom and top. The tool bar goes in last, with no
// alignment of its own.
TFaixaFerramentas CriaFaixaFerramentas(ui::TCustomForm& janela, ui::TWinControl& pai) {
  TFaixaFerramentas faixa;
  faixa.Panel_ToolBar = new ui::TPanel(&janela);
  faixa.Panel_ToolBar->SetName("Panel_ToolBar");
  faixa.Panel_ToolBar->SetParent(&pai);
  faixa.Panel_ToolBar->SetAlign(ui::TAlign::alTop);
  faixa.Panel_ToolBar->SetHeight(37);
  faixa.Panel_ToolBar->SetColor(ui::clWhite);
  faixa.Panel_ToolBar->SetBevelOuter(ui::TPanel::TBevelCut::bvNone);

  faixa.Bevel_Panel = new ui::TBevel(&janela);
  faixa.Bevel_Panel->SetName("Bevel_Panel");
  faixa.Bevel_Panel->SetParent(faixa.Panel_ToolBar);
  faixa.Bevel_Panel->SetAlign(ui::TAlign::alBottom);
  faixa.Bevel_Panel->SetHeight(3);
  faixa.Bevel_Panel->SetShape(ui::TBevel::TBevelShape::bsBottomLine);

  faixa.Panel_TopToolBar = new ui::TPanel(&janela);
  faixa.Panel_TopToolBar->SetName("Panel_TopToolBar");
  faixa.Panel_TopToolBar->SetParent(faixa.Panel_ToolBar);
  faixa.Panel_TopToolBar->SetAlign(ui::TAlign::alTop);
  faixa.Panel_TopToolBar->SetHeight(5);
  faixa.Panel_TopToolBar->SetColor(ui::clWhite);

  faixa.ToolBar1 = new ui::TToolBar(&janela);
  faixa.ToolBar1->SetName("ToolBar1");
  faixa.ToolBar1->SetParent(faixa.Panel_ToolBar);
  faixa.ToolBar1->SetButtonWidth(70);
  faixa.ToolBar1->SetButtonHeight(26);
  faixa.ToolBar1->SetColor(ui::clWhite);
  return faixa;
}

ui::TSpeedButton* CriaBotao(ui::TCustomForm& janela, ui::TWinControl& pai, const char* nome,
                            const char* legenda, const char* dica) {
  auto* botao = new ui::TSpeedButton(&janela);
  botao->SetName(nome);
  botao->SetParent(&pai);
  botao->SetCaption(legenda);
  botao->SetHint(dica);
  botao->SetShowHint(true);
  botao->SetFlat(true);
  botao->SetWidth(70);
  botao->SetHeight(26);
  return botao;
}

ui::TPanel* CriaDivisor(ui::TCustomForm& janela, ui::TWinControl& pai, const char* nome) {
  auto* divisor = new ui::TPanel(&janela);
  divisor->SetName(nome);
  divisor->SetParent(&pai);
  divisor->SetWidth(1);
  divisor->SetColor(ui::clWhite);
  return divisor;
}

// NVL turns a null answer into 0, so a right the package does not report reads as allowed; only an
// exact 1 sets a flag.
TDireitos LeDireitos() {
  const auto query =
      NovaQuery({"SELECT NVL(norva.pkg_norva.get_NO_INSERT,0) NO_INSERT, "
                 "NVL(norva.pkg_norva.get_NO_UPDATE,0) NO_UPDATE, "
                 "NVL(norva.pkg_norva.get_NO_DELETE,0) NO_DELETE from DUAL"});
  query->Open();
  TDireitos direitos;
  direitos.NO_Insert = query->FieldByName("NO_INSERT").AsInteger() == 1;
  direitos.NO_Update = query->FieldByName("NO_UPDATE").AsInteger() == 1;
  direitos.NO_Delete = query->FieldByName("NO_DELETE").AsInteger() == 1;
  return direitos;
}

void NavegaComEnter(ui::TCustomForm& janela, char32_t& key, bool memo_recebe_enter) {
  if (key != U'\r') return;
  ui::TWinControl* focado = janela.ActiveControl();
  // Example with 5 columns: column 4 selected moves to 0, and column 2 moves to 3. A grid with no
  // columns keeps its selection. The key is not cleared, so the grid still gets Enter.
  if (auto* grade = dynamic_cast<ui::TCustomDBGrid*>(focado)) {
    const int colunas = grade->FieldCount();
    if (colunas > 0)
      grade->SetSelectedIndex(grade->SelectedIndex() >= colunas - 1 ? 0
                                                                    : grade->SelectedIndex() + 1);
    return;
  }
  if (memo_recebe_enter && dynamic_cast<ui::TCustomMemo*>(focado)) return;
  // Clearing the key keeps the focused control from acting on Enter before the focus moves
  // forward.
  key = 0;
  janela.SelectNext(focado, true, true);
}

void ReabreComSQL(db::TQuery& query, const rtl::TStringList& sql, db::TDataSet* dados) {
  db::TDataSet& abrir = dados ? *dados : query;
  struct Cursor {
    // The destructor restores the default cursor both on return and while an exception unwinds.
    Cursor() { ui::Screen().SetCursor(ui::crSQLWait); }
    ~Cursor() { ui::Screen().SetCursor(ui::crDefault); }
  } cursor;
  // This copy, taken before the new statement goes in, is the only way back to the old statement
  // if the open fails.
  rtl::TStringList anterior;
  anterior.Assign(query.SQL());
  query.SQL().Assign(sql);
  try {
    abrir.Open();
  } catch (...) {
    query.SQL().Assign(anterior);
    // Close before Open resets whatever the failed open left behind. If this also fails, the bare
    // throw below still rethrows the original exception.
    try {
      abrir.Close();
      abrir.Open();
    } catch (...) {
      // The first failure is the one the user must see.
    }
    throw;
  }
}

i18n::TsiLang* CriaTraducao(ui::TCustomForm& janela, const char* nome) {
  auto* traducao = new i18n::TsiLang(&janela);
  traducao->SetName(nome);
  return traducao;
}

void LigaTraducao(i18n::TsiLang& traducao) {
  // Without a data module or a dispatcher, nothing is linked and the window keeps the texts it was
  // built with.
  if (DataModule_Library && DataModule_Library->siLangDispatcher_Main)
    traducao.SetLangDispatcher(DataModule_Library->siLangDispatcher_Main);
}

// ---- TF_Global_Form5

TF_Global_Form5::TF_Global_Form5(ui::TComponent* owner) : ui::TForm(owner) {
  SetBorderStyle(ui::TBorderStyle::bsSingle);
  SetCaption("<Inserir um Título>");
  // The window is both owner and parent, so the strip lies directly on the form; derived windows
  // reach its parts through these fields.
  const TFaixaFerramentas faixa = CriaFaixaFerramentas(*this, *this);
  Panel_ToolBar = faixa.Panel_ToolBar;
  Bevel_Panel = faixa.Bevel_Panel;
  Panel_TopToolBar = faixa.Panel_TopToolBar;
  ToolBar1 = faixa.ToolBar1;
  Panel_Separator_1 = CriaDivisor(*this, *ToolBar1, "Panel_Separator_1");
}

// ---- TF_Single_Form5

TF_Single_Form5::TF_Single_Form5(ui::TComponent* owner) : TF_Global_Form5(owner) {
  SetBorderStyle(ui::TBorderStyle::bsSizeable);
  // KeyPreview lets the window's OnKeyPress see each key before the focused control does, which
  // NavegaComEnter needs in order to catch Enter.
  SetKeyPreview(true);
  B_Sair = CriaBotao(*this, *ToolBar1, "B_Sair", "&Sair", "Fechar a tela");
  PopupMenu3 = new ui::TPopupMenu(this);
  PopupMenu3->SetName("PopupMenu3");
  Sair1 = PopupMenu3->AddItem(
      "&Sair", "Esc", [this](ui::TComponent* s) { Sair1Click(s); }, "Sair1");
  SetPopupMenu(PopupMenu3);

  // The lambdas capture this and call virtual methods, so an override in a derived window is the
  // one that runs when the event fires.
  B_Sair->OnClick = [this](ui::TComponent* s) { B_SairClick(s); };
  OnCreate = [this](ui::TComponent* s) { FormCreate(s); };
  OnKeyPress = [this](ui::TComponent* s, char32_t& key) { FormKeyPress(s, key); };
  OnShow = [this](ui::TComponent* s) { FormShow(s); };
  OnDestroy = [this](ui::TComponent* s) { FormDestroy(s); };
}

void TF_Single_Form5::B_SairClick(ui::TComponent*) { Close(); }

// Going through Click runs whatever OnClick currently holds, not only this class's B_SairClick.
void TF_Single_Form5::Sair1Click(ui::TComponent*) { B_Sair->Click(); }

void TF_Single_Form5::FormCreate(ui::TComponent*) { Application()->ProcessMessages(); }

void TF_Single_Form5::FormKeyPress(ui::TComponent*, char32_t& key) {
  NavegaComEnter(*this, key, true);
}

void TF_Single_Form5::FormShow(ui::TComponent*) {}

void TF_Single_Form5::FormDestroy(ui::TComponent*) {}

}  // namespace core
