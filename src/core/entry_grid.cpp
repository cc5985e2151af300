/*
 * Runs a list window over its own cached-updates query, MainTable, on the library's connection,
 * with a tool strip and a pop-up menu whose items pass to the matching buttons. Showing the window
 * reads the user's rights before the query opens, because opening, posting and deleting each
 * refresh the buttons from those rights and from whether the query has rows. The filter button
 * edits the criteria saved in Q_Criterio_Filtro2 through a dialog. The print button lists
 * whichever grid the window has, and title clicks reopen a grid's query sorted by the clicked
 * column.
 */
#include "core/entry_grid.h"

#include "core/application.h"
#include "core/database_helpers.h"
#include "core/filter_dialog.h"
#include "core/listing.h"
#include "core/sql_rewrite.h"

namespace core {

namespace {

// One caption entry: the button, its menu item (null for B_Localiza, which has none), and its
// three texts in the translation's order.
struct TTextoBotao {
  const char* botao;
  const char* item;
  const char* textos[3];
};

const TTextoBotao kTextos[] = {
    {"B_Novo", "Novo1", {"&Novo", "&Nuevo", "&New"}},
    {"B_Altera", "Altera1", {"&Altera", "&Edita", "&Edit"}},
    {"B_Exclui", "Exclui1", {"&Exclui", "&Borra", "&Delete"}},
    {"B_Localiza", nullptr, {"&Localiza", "En&contra", "&Find"}},
    {"B_Filtro", "Filtro1", {"&Filtro", "&Filtro", "&Filter"}},
    {"B_Print", "Imprime1", {"&Imprime", "&Imprime", "&Print"}},
    {"B_Sair", "Sair1", {"&Sair", "&Salir", "E&xit"}},
};

}  // namespace

TF_EntryGrid5::TF_EntryGrid5(ui::TComponent* owner) : ui::TForm(owner) {
  SetCaption("EntryGrid5");
  SetKeyPreview(false);

  CriaBarraFerramentas();
  CriaMenu();
  // MainTable and UPD_MainTable point at each other, so applying the cache runs the update
  // object's statements. The after-open, after-post and after-delete events all refresh the
  // buttons.
  MainTable.SetName("MainTable");
  MainTable.SetDatabaseName(kNomeConexao);
  MainTable.SetCachedUpdates(true);
  MainTable.SetUpdateObject(&UPD_MainTable);
  UPD_MainTable.SetDataSet(&MainTable);
  MainTable.AfterOpen = [this](db::TDataSet& d) { MainTableAfterOpen(d); };
  MainTable.AfterPost = [this](db::TDataSet& d) { MainTableAfterPost(d); };
  MainTable.AfterDelete = [this](db::TDataSet& d) { MainTableAfterDelete(d); };
  DS_MainTable.SetDataSet(&MainTable);

  Q_Criterio_Filtro2.SetName("Q_Criterio_Filtro2");
  DeclaraCriterios(Q_Criterio_Filtro2);

  CriaTraducoes();
  OnCreate = [this](ui::TComponent* s) { FormCreate(s); };
  OnShow = [this](ui::TComponent* s) { FormShow(s); };
  OnClose = [this](ui::TComponent* s, ui::TCloseAction& a) { FormClose(s, a); };
  OnDestroy = [this](ui::TComponent* s) { FormDestroy(s); };
  OnKeyPress = [this](ui::TComponent* s, char32_t& key) { FormKeyPress(s, key); };
}

void TF_EntryGrid5::CriaTraducoes() {
  siLang_F_EntryGrid5 = CriaTraducao(*this, "siLang_F_EntryGrid5");
  for (const TTextoBotao& texto : kTextos) {
    const std::vector<std::string> textos(std::begin(texto.textos), std::end(texto.textos));
    siLang_F_EntryGrid5->AddProperty(texto.botao, "Caption", textos);
    if (texto.item) siLang_F_EntryGrid5->AddProperty(texto.item, "Caption", textos);
  }
  // The trailing blank in the Portuguese text separates it from the window caption that
  // B_PrintClick appends.
  siLang_F_EntryGrid5->AddString("IDS_0", {"Listagem ", "Listado", "Report"});
  LigaTraducao(*siLang_F_EntryGrid5);
}

void TF_EntryGrid5::CriaMenu() {
  PopupMenu1 = new ui::TPopupMenu(this);
  PopupMenu1->SetName("PopupMenu1");
  Novo1 = PopupMenu1->AddItem(
      "&Novo", "Ins", [this](ui::TComponent* s) { Novo1Click(s); }, "Novo1");
  Altera1 = PopupMenu1->AddItem(
      "&Altera", "Alt+Enter", [this](ui::TComponent* s) { Altera1Click(s); }, "Altera1");
  Exclui1 = PopupMenu1->AddItem(
      "&Exclui", "Ctrl+Del", [this](ui::TComponent* s) { Exclui1Click(s); }, "Exclui1");
  N1 = PopupMenu1->AddItem("-", "", nullptr, "N1");
  Filtro1 = PopupMenu1->AddItem(
      "&Filtro", "Ctrl+F", [this](ui::TComponent* s) { Filtro1Click(s); }, "Filtro1");
  Imprime1 = PopupMenu1->AddItem(
      "&Imprime", "Ctrl+P", [this](ui::TComponent* s) { Imprime1Click(s); }, "Imprime1");
  N2 = PopupMenu1->AddItem("-", "", nullptr, "N2");
  Sair1 = PopupMenu1->AddItem(
      "&Sair", "Alt+F4", [this](ui::TComponent* s) { Sair1Click(s); }, "Sair1");
  SetPopupMenu(PopupMenu1);
}

void TF_EntryGrid5::CriaBarraFerramentas() {
  // The tool strip sits on a top-aligned panel of its own instead of directly on the window.
  Template_Panel1 = new ui::TPanel(this);
  Template_Panel1->SetName("Template_Panel1");
  Template_Panel1->SetParent(this);
  Template_Panel1->SetAlign(ui::TAlign::alTop);
  Template_Panel1->SetBevelOuter(ui::TPanel::TBevelCut::bvNone);
  const TFaixaFerramentas faixa = CriaFaixaFerramentas(*this, *Template_Panel1);
  Panel_ToolBar = faixa.Panel_ToolBar;
  Bevel_Panel = faixa.Bevel_Panel;
  Panel_TopToolBar = faixa.Panel_TopToolBar;
  ToolBar1 = faixa.ToolBar1;

  B_Novo = CriaBotao(*this, *ToolBar1, "B_Novo", "&Novo", "Cria um novo registro");
  B_Altera = CriaBotao(*this, *ToolBar1, "B_Altera", "&Altera", "Altera o registro corrente");
  B_Exclui = CriaBotao(*this, *ToolBar1, "B_Exclui", "&Exclui", "Exclui o registro corrente");
  Panel_Separator_1 = CriaDivisor(*this, *ToolBar1, "Panel_Separator_1");
  B_Localiza = CriaBotao(*this, *ToolBar1, "B_Localiza", "&Localiza", "Localiza um registro");
  B_Pesquisa_Principal =
      CriaBotao(*this, *ToolBar1, "B_Pesquisa_Principal", "&Pesquisa", "Localiza um registro");
  B_Pesquisa_Principal->SetVisible(false);
  B_Filtro = CriaBotao(*this, *ToolBar1, "B_Filtro", "&Filtro", "Filtra os dados");
  B_Print = CriaBotao(*this, *ToolBar1, "B_Print", "&Imprime", "Imprime relatório de conferência");
  Panel_Separator_2 = CriaDivisor(*this, *ToolBar1, "Panel_Separator_2");
  B_Sair = CriaBotao(*this, *ToolBar1, "B_Sair", "&Sair", "Fechar a janela");

  B_Altera->OnClick = [this](ui::TComponent* s) { B_AlteraClick(s); };
  B_Exclui->OnClick = [this](ui::TComponent* s) { B_ExcluiClick(s); };
  B_Localiza->OnClick = [this](ui::TComponent* s) { B_LocalizaClick(s); };
  B_Filtro->OnClick = [this](ui::TComponent* s) { B_FiltroClick(s); };
  B_Print->OnClick = [this](ui::TComponent* s) { B_PrintClick(s); };
  B_Sair->OnClick = [this](ui::TComponent* s) { B_SairClick(s); };
}

TF_EntryGrid5::~TF_EntryGrid5() { BeginDestroy(); }

void TF_EntryGrid5::FormCreate(ui::TComponent*) {}

void TF_EntryGrid5::FormShow(ui::TComponent*) {
  // The criteria query is opened once and stays open across showings until FormClose closes it.
  if (!Q_Criterio_Filtro2.Active()) Q_Criterio_Filtro2.Open();
  Application()->ProcessMessages();
  // Rights are read before MainTable opens because its after-open event enables the buttons from
  // them.
  const TDireitos direitos = LeDireitos();
  NO_Insert = direitos.NO_Insert;
  NO_Update = direitos.NO_Update;
  NO_Delete = direitos.NO_Delete;
  MainTable.Open();
  Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::FormClose(ui::TComponent*, ui::TCloseAction&) { Q_Criterio_Filtro2.Close(); }

// MainTable stays open after the window closes and is closed only when the window is destroyed.
void TF_EntryGrid5::FormDestroy(ui::TComponent*) { MainTable.Close(); }

void TF_EntryGrid5::FormKeyPress(ui::TComponent*, char32_t& key) {
  NavegaComEnter(*this, key, false);
}

void TF_EntryGrid5::B_SairClick(ui::TComponent*) { Close(); }

void TF_EntryGrid5::B_AlteraClick(ui::TComponent*) {}

void TF_EntryGrid5::B_ExcluiClick(ui::TComponent*) {}

void TF_EntryGrid5::B_LocalizaClick(ui::TComponent*) { SetActiveControl(nullptr); }

void TF_EntryGrid5::B_FiltroClick(ui::TComponent*) {
  // The dialog lives in F_FiltroGlobal2 only for this call. Libera frees it on every path and
  // clears the member before Free, so the member never points at a freed dialog.
  F_FiltroGlobal2 = ui::CreateForm<TF_FiltroGlobal2>(this);
  struct Libera {
    TF_FiltroGlobal2*& dialogo;
    ~Libera() {
      TF_FiltroGlobal2* dialogo_a_liberar = dialogo;
      dialogo = nullptr;
      dialogo_a_liberar->Free();
    }
  } libera{F_FiltroGlobal2};
  // The dialog starts from the saved criteria, and those are replaced only when it ends with OK,
  // so a cancelled filter keeps the previous ones.
  CopiaCriterios(Q_Criterio_Filtro2, F_FiltroGlobal2->Q_Criterio);
  F_FiltroGlobal2->Filtro(MainTable);
  if (F_FiltroGlobal2->OK) CopiaCriterios(F_FiltroGlobal2->Q_Criterio, Q_Criterio_Filtro2);
}

void TF_EntryGrid5::B_PrintClick(ui::TComponent*) {
  // Without any grid there is nothing to list. Otherwise the first grid found is used, in the
  // order Grid, cxGridTV, cxGridBandTV.
  if (!Grid && !cxGridTV && !cxGridBandTV) return;
  const ui::TOwned<TF_Listagem5> listagem(new TF_Listagem5(Application()));
  if (Grid)
    listagem->CriaRelatorio(*Grid);
  else if (cxGridTV)
    listagem->CriaRelatorio(*cxGridTV);
  else
    listagem->CriaRelatorio(*cxGridBandTV);
  // For a window captioned "Clientes", the Portuguese title reads "Listagem Clientes".
  listagem->QRLabel1->SetCaption(siLang_F_EntryGrid5->GetTextOrDefault("IDS_0") + Caption());
  listagem->Preview();
}

void TF_EntryGrid5::Novo1Click(ui::TComponent*) { B_Novo->Click(); }
void TF_EntryGrid5::Altera1Click(ui::TComponent*) { B_Altera->Click(); }
void TF_EntryGrid5::Exclui1Click(ui::TComponent*) { B_Exclui->Click(); }
void TF_EntryGrid5::Filtro1Click(ui::TComponent*) { B_Filtro->Click(); }
void TF_EntryGrid5::Imprime1Click(ui::TComponent*) { B_Print->Click(); }
void TF_EntryGrid5::Sair1Click(ui::TComponent*) { B_Sair->Click(); }

void TF_EntryGrid5::MainTableAfterOpen(db::TDataSet&) { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterPost(db::TDataSet&) { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterDelete(db::TDataSet&) { Ativa_Desativa_Botoes(); }

void TF_EntryGrid5::Ativa_Desativa_Botoes() {
  // B_Novo follows only the insert right. The other three follow whether the open query has a row,
  // and B_Exclui also needs the delete right; hidden buttons keep their state. With an empty query
  // and every right, B_Novo is the only one of the four left enabled.
  B_Novo->SetEnabled(!NO_Insert);
  const bool tem_registro = MainTable.Active() && !MainTable.IsEmpty();
  auto ajusta = [](ui::TSpeedButton* botao, bool ativo) {
    if (botao->Visible()) botao->SetEnabled(ativo);
  };
  ajusta(B_Altera, tem_registro);
  ajusta(B_Exclui, tem_registro && !NO_Delete);
  ajusta(B_Print, tem_registro);
  // The menu items copy the buttons' final states, including those of hidden buttons.
  Novo1->SetEnabled(B_Novo->Enabled());
  Altera1->SetEnabled(B_Altera->Enabled());
  Exclui1->SetEnabled(B_Exclui->Enabled());
  Imprime1->SetEnabled(B_Print->Enabled());
}

void TF_EntryGrid5::CliqueTitulo(ui::TColumn* Column) {
  auto* query = dynamic_cast<db::TQuery*>(Column->Grid().DataSet());
  // This is the same re-sort as the record editor's title click, with a different
  // TRegraMarcadorWhere value.
  if (!query) return;
  ReabreComSQL(*query, OrdenaPorCampo(query->SQL(), Column->FieldName(),
                                      TRegraMarcadorWhere::SemMarcadorNoTexto));
}

void TF_EntryGrid5::CliqueTituloCxGrid(grid::TcxGridDBTableView* pGrid,
                                       grid::TcxGridDBColumn* Column) {
  auto* query = dynamic_cast<db::TQuery*>(pGrid->DataController().DataSet());
  if (!query) return;
  // The direction flips: a column shown ascending is sorted DESC, and one that is descending or
  // unsorted is sorted ASC.
  const char* direcao = Column->SortOrder() == grid::TcxDataSortOrder::soAscending ? "DESC" : "ASC";
  ReabreComSQL(*query, OrdenaPorCampo(query->SQL(), Column->DataBinding.FieldName,
                                      TRegraMarcadorWhere::SemMarcadorNoTexto, direcao));
}

}  // namespace core
