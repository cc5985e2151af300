/*
 * Builds the library's pick-list dialogs in code and runs their searches. TF_PesquisaGlobal runs a
 * caller-set Query whose WordSearch parameter comes from the typed text and the chosen mode; Open
 * shows it modally and copies the chosen row. TF_PesquisaGlobalBase holds the engine the other
 * dialogs share, set up by a TVariantePesquisa: LigaDados binds the statement and the data set the
 * grid shows, Abre wraps the caller's SQL and shows the dialog, and the search and title-click
 * handlers rewrite the statement and reopen. Each Open closes its data set on return and on
 * exception.
 */
#include "core/search_dialogs.h"

#include "core/base_windows.h"
#include "core/database_helpers.h"
#include "core/sql_rewrite.h"
#include "rtl/text.h"
#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/layout.h"

namespace core {

namespace {

// The SQL-wait cursor while it lives.
struct TCursorDeEspera {
  // The destructor puts the default cursor back even when the search throws.
  TCursorDeEspera() { ui::Screen().SetCursor(ui::crSQLWait); }
  ~TCursorDeEspera() { ui::Screen().SetCursor(ui::crDefault); }
};

// The read-only result grid with clickable titles over the dialog's rows.
void CriaGradeResultado(ui::TCustomForm& janela, db::TDataSource& fonte, ui::TDBGrid*& grade) {
  // One row: the grid filling the window's client area.
  const ui::TLayoutRow linhas[] = {
      {grade, "DBGrid1", "", 0, 0, 0, 0, "", "", ui::TAlign::alClient},
  };
  ui::BuildLayout(janela, janela, nullptr, linhas);
  grade->SetTabStop(true);
  // Read-only, since the rows are only for picking.
  grade->SetReadOnly(true);
  grade->SetDataSource(&fonte);
}

// The separator and the accept (Enter) and cancel (Esc) entries of a
// dialog's pop-up menu; they click the tool buttons.
void CriaAceiteECancela(ui::TPopupMenu& menu, ui::TSpeedButton& ok, ui::TSpeedButton& cancela,
                        ui::TMenuItem*& item_ok, ui::TMenuItem*& item_cancela) {
  // The separator goes below any items added before this call.
  menu.AddItem("-", "", nullptr, "N1");
  // Enter and Esc act through the buttons' Click, so the menu and the toolbar do the same thing.
  item_ok = menu.AddItem(
      "OK", "Enter", [&ok](ui::TComponent*) { ok.Click(); }, "OK1");
  item_cancela = menu.AddItem(
      "Cancela", "Esc", [&cancela](ui::TComponent*) { cancela.Click(); }, "Cancela1");
}

}  // namespace

// ---- TF_PesquisaGlobal

TF_PesquisaGlobal::TF_PesquisaGlobal(ui::TComponent* owner) : ui::TForm(owner) {
  SetName("F_PesquisaGlobal");
  SetCaption("Pesquisa ");
  SetBorderStyle(ui::TBorderStyle::bsDialog);
  const TFaixaFerramentas faixa = CriaFaixaFerramentas(*this, *this);
  Panel_ToolBar = faixa.Panel_ToolBar;
  ToolBar1 = faixa.ToolBar1;
  B_OK = CriaBotao(*this, *ToolBar1, "B_OK", "&OK", "");
  B_Cancela = CriaBotao(*this, *ToolBar1, "B_Cancela", "&Cancela", "");
  Separador = CriaDivisor(*this, *ToolBar1, "Panel_Separator_1");
  B_Tabela = CriaBotao(*this, *ToolBar1, "B_Tabela", "&Tabela", "");
  // Created hidden; nothing here shows it.
  B_Tabela->SetVisible(false);
  // OK and Cancela only set the modal result, which Open reads after ShowModal returns.
  B_OK->OnClick = [this](ui::TComponent*) { SetModalResult(ui::mrOk); };
  B_Cancela->OnClick = [this](ui::TComponent*) { SetModalResult(ui::mrCancel); };

  CriaPainel();
  B_Pesquisa = CriaBotao(*this, *Panel1, "B_Pesquisa", "&Pesquisar", "");
  B_Pesquisa->OnClick = [this](ui::TComponent* s) { B_PesquisaClick(s); };

  Query.SetName("Query");
  // The caller sets the SQL, which must declare a WordSearch parameter whenever the search panel
  // is used.
  Query.SetDatabaseName(kNomeConexao);
  DataSource1.SetDataSet(&Query);
  CriaGradeResultado(*this, DataSource1, DBGrid1);
  DBGrid1->OnTitleClick = [this](ui::TColumn* c) { OrdenaPorTitulo(*DBGrid1, *c); };
  // Double-clicking a row accepts it like OK.
  DBGrid1->OnDblClick = [this](ui::TComponent*) { B_OK->Click(); };
  CriaMenus();
  OnShow = [this](ui::TComponent* s) { FormShow(s); };
}

void TF_PesquisaGlobal::CriaPainel() {
  const ui::TLayoutRow linhas[] = {
      {Panel1, "Panel1", "", 0, 0, 0, 0, "", "", ui::TAlign::alTop},
      {Label1, "Label1", "Panel1", 0, 0, 0, 0, "Modo de Pesquisa:"},
      {Word_Search, "Word_Search", "Panel1", 0, 0, 0, 0, "%"},
      {RadioButton1, "RadioButton1", "Panel1", 0, 0, 0, 0, "Conteúdo"},
      {RadioButton2, "RadioButton2", "Panel1", 0, 0, 0, 0, "Iniciado por"},
      {RadioButton3, "RadioButton3", "Panel1", 0, 0, 0, 0, "Finalizado por"},
  };
  ui::BuildLayout(*this, *this, nullptr, linhas);
  for (ui::TRadioButton* radio : {RadioButton1, RadioButton2, RadioButton3})
    radio->SetTabStop(true);
  RadioButton1->SetHint("Considera o conteúdo do campo para executar a pesquisa");
  RadioButton2->SetHint("Considera o início do campo para executar a pesquisa");
  RadioButton3->SetHint("Considera o final do campo para executar a pesquisa");
  // Conteúdo is the default mode; the choice is kept between shows.
  RadioButton1->SetChecked(true);
}

void TF_PesquisaGlobal::CriaMenus() {
  // PopupMenu1 is the grid's menu (F3 search, Enter accept, Esc cancel); PopupMenu2 is the search
  // panel's, where Enter searches and then moves to the grid.
  PopupMenu1 = new ui::TPopupMenu(this);
  PopupMenu1->SetName("PopupMenu1");
  Pesquisar1 = PopupMenu1->AddItem(
      "&Pesquisar", "F3", [this](ui::TComponent*) { B_Pesquisa->Click(); }, "Pesquisar1");
  CriaAceiteECancela(*PopupMenu1, *B_OK, *B_Cancela, OK1, Cancela1);
  DBGrid1->SetPopupMenu(PopupMenu1);
  PopupMenu2 = new ui::TPopupMenu(this);
  PopupMenu2->SetName("PopupMenu2");
  Pesquisar2 = PopupMenu2->AddItem(
      "&Localizar", "Enter",
      [this](ui::TComponent*) {
        B_Pesquisa->Click();
        // Focus moves only while the form shows and the grid can take it.
        if (Visible() && DBGrid1->CanFocus()) DBGrid1->SetFocus();
      },
      "Pesquisar2");
  Panel1->SetPopupMenu(PopupMenu2);
}

TF_PesquisaGlobal::~TF_PesquisaGlobal() { BeginDestroy(); }

// Trims and upper-cases the text, then wraps it in % by mode: "ab" gives "%AB%" for Conteúdo,
// "AB%" for Iniciado por, "%AB" for Finalizado por.
void TF_PesquisaGlobal::DefineParametro() {
  const std::string texto = rtl::AnsiUpperCase(rtl::Trim(Word_Search->Text()));
  std::string valor = "%" + texto + "%";
  if (RadioButton2->Checked()) valor = texto + "%";
  if (RadioButton3->Checked()) valor = "%" + texto;
  Query.ParamByName("WordSearch").SetAsString(valor);
}

void TF_PesquisaGlobal::B_PesquisaClick(ui::TComponent*) {
  TCursorDeEspera cursor;
  DefineParametro();
  // Close before Open, so the new value is used even when Query is already open.
  Query.Close();
  Query.Open();
}

// The text is cleared on every show, so the first open uses "%%" in Conteúdo mode and "%" in the
// other two.
void TF_PesquisaGlobal::FormShow(ui::TComponent*) {
  // WordSearch is the caller's switch for the search panel and its F3 entry.
  Pesquisar1->SetEnabled(WordSearch);
  Word_Search->SetText("");
  Panel1->SetVisible(WordSearch);
  if (WordSearch) {
    if (Word_Search->CanFocus()) Word_Search->SetFocus();
    DefineParametro();
  } else if (DBGrid1->CanFocus()) {
    DBGrid1->SetFocus();
  }
  // Without WordSearch the query opens as the caller left it.
  Query.Close();
  Query.Open();
}

// Null on cancel or when ResultField is outside 1..FieldCount; on OK, Results takes every field of
// the current row even then. After a cancel Results still holds the previous run's values.
rtl::Variant TF_PesquisaGlobal::Open() {
  rtl::Variant resultado = rtl::Variant::Null();
  try {
    if (ShowModal() == ui::mrOk) {
      if (ResultField >= 1 && ResultField <= Query.FieldCount())
        resultado = Query.Fields(ResultField - 1).Value();
      Results.clear();
      for (int i = 0; i < Query.FieldCount(); ++i) Results.push_back(Query.Fields(i).Value());
    }
  } catch (...) {
    // Closed on both paths, so FormShow reopens the query next time.
    Query.Close();
    throw;
  }
  Query.Close();
  return resultado;
}

// 1-based like ResultField: with 3 fields, index 3 is Results[2] and 4 gives Null.
rtl::Variant TF_PesquisaGlobal::GetResults(int index) const {
  if (index < 1 || index > static_cast<int>(Results.size())) return rtl::Variant::Null();
  return Results[static_cast<size_t>(index - 1)];
}

void TF_PesquisaGlobal::OrdenaPorTitulo(ui::TCustomDBGrid& grid, ui::TColumn& Column) {
  TCursorDeEspera cursor;
  auto* query =
      dynamic_cast<db::TQuery*>(grid.DataSource() ? grid.DataSource()->DataSet() : nullptr);
  // Only a grid over a TQuery is sorted.
  if (!query) return;
  // The column goes with the rows when the statement changes.
  const std::string campo = Column.FieldName();
  const std::string texto = query->SQL().Text();
  // Parameter values are kept and put back after each change of the statement.
  const db::TParams parametros = query->Params();
  query->SQL().Clear();
  query->SQL().Add(OrdenacaoPorTitulo(texto, campo));
  query->Params().AssignValues(parametros);
  try {
    query->Close();
    query->Open();
  } catch (const rtl::Exception&) {
    ui::MessageDlg("Erro no filtro!", ui::TMsgDlgType::mtError, ui::mbOK);
    query->SQL().SetText(texto);
    query->Params().AssignValues(parametros);
    query->Close();
    query->Open();
  }
}

// ---- the pick-list engine

constexpr const char* kOperadoresIniciado[] = {"Iniciado", "Finalizado", "Contendo", "=", "<",
                                               "<=",       ">",          ">=",       "<>"};
// The same nine operators with Contendo first; Abre selects DefaultOperator - 1, so
// DefaultOperator 1 means Contendo here and Iniciado in the other list.
constexpr const char* kOperadoresContendo[] = {"Contendo", "Iniciado", "Finalizado", "=", "<",
                                               "<=",       ">",        ">=",         "<>"};
// Initialised at compile time: the library's load builds the dialogs before
// the dynamic initialisation of this unit would have run.
constinit const TVariantePesquisa kVariantePesquisa5 = {
    "F_PesquisaGlobal5", kOperadoresIniciado, true, false, true, false};
// Every flag is the opposite of kVariantePesquisa5's.
constinit const TVariantePesquisa kVariantePesquisa2 = {
    "F_PesquisaGlobal2", kOperadoresContendo, false, true, false, true};
// The same operator list and flags as kVariantePesquisa5.
constinit const TVariantePesquisa kVariantePesquisaXE = {
    "F_PesquisaGlobalXE", kOperadoresIniciado, true, false, true, false};

TF_PesquisaGlobalBase::TF_PesquisaGlobalBase(ui::TComponent* owner,
                                             const TVariantePesquisa& variante)
    : ui::TForm(owner), variante_(variante) {
  SetName(variante.nome);
  SetCaption("Pesquisa ");
  SetBorderStyle(ui::TBorderStyle::bsDialog);
  SetKeyPreview(variante.key_preview);
  const TFaixaFerramentas faixa = CriaFaixaFerramentas(*this, *this);
  Panel_ToolBar = faixa.Panel_ToolBar;
  ToolBar2 = faixa.ToolBar1;
  ToolBar2->SetName("ToolBar2");
  B_OK = CriaBotao(*this, *ToolBar2, "B_OK", "&OK", "");
  B_Cancela = CriaBotao(*this, *ToolBar2, "B_Cancela", "&Cancela", "");
  // Without the panel search, Localizar sits on the toolbar, enabled only while there is text.
  if (!variante.busca_no_painel) {
    botao_busca_ = CriaBotao(*this, *ToolBar2, "B_Localiza", "&Localizar", "Localiza um registro");
    botao_busca_->SetEnabled(false);
  }
  B_Tabela = CriaBotao(*this, *ToolBar2, "B_Tabela", "&Tabela", "");
  B_Tabela->SetVisible(false);
  B_OK->OnClick = [this](ui::TComponent*) { SetModalResult(ui::mrOk); };
  B_Cancela->OnClick = [this](ui::TComponent*) { SetModalResult(ui::mrCancel); };

  CriaPainel(variante);
  // botao_busca_ is set by now on both paths: on the toolbar above, or on the panel in CriaPainel.
  botao_busca_->OnClick = [this](ui::TComponent* s) { B_LocalizaClick(s); };

  CriaGradeResultado(*this, DataSource1, DBGrid1);
  DBGrid1->OnTitleClick = [this](ui::TColumn* c) { DBGrid1TitleClick(c); };
  DBGrid1->OnDblClick = [this](ui::TComponent*) { B_OK->Click(); };
  // With the panel search, Enter in the grid accepts the row.
  if (variante.busca_no_painel)
    DBGrid1->OnKeyDown = [this](ui::TComponent*, ui::Word& key, ui::TShiftState) {
      if (key == ui::VK_RETURN) B_OK->Click();
    };

  CriaMenus(variante);
  OnShow = [this](ui::TComponent* s) { FormShow(s); };
}

void TF_PesquisaGlobalBase::CriaPainel(const TVariantePesquisa& variante) {
  const ui::TLayoutRow linhas[] = {
      {Panel1, "Panel1", "", 0, 0, 0, 0, "", "", ui::TAlign::alTop},
      {ComboBox1, "ComboBox1", "Panel1"},
      {ComboBox2, "ComboBox2", "Panel1"},
      {Word_Search, "Word_Search", "Panel1"},
      {RadioMaiuscula, "RadioMaiuscula", "Panel1", 0, 0, 0, 0, "&Maiúsculas"},
      {RadioMinuscula, "RadioMinuscula", "Panel1", 0, 0, 0, 0, "Mi&núsculas"},
      {RadioIdentico, "RadioIdentico", "Panel1", 0, 0, 0, 0, "&Idêntico"},
  };
  ui::BuildLayout(*this, *this, nullptr, linhas);
  for (ui::TComboBox* lista : {ComboBox1, ComboBox2}) {
    // Drop-down lists, so no field or operator can be typed that is not listed.
    lista->SetStyle(ui::TComboBoxStyle::csDropDownList);
    lista->SetTabStop(true);
  }
  // Operators in the variant's order; ComboBox2's index follows it.
  for (const char* operador : variante.operadores) ComboBox2->Items().Add(operador);
  Word_Search->SetTabStop(true);
  for (ui::TRadioButton* radio : {RadioMaiuscula, RadioMinuscula, RadioIdentico})
    radio->SetTabStop(true);
  RadioMaiuscula->SetChecked(true);
  if (variante.busca_no_painel) {
    botao_busca_ = CriaBotao(*this, *Panel1, "B_Pesquisa", "&Pesquisar", "");
  } else {
    Word_Search->OnChange = [this](ui::TComponent*) {
      botao_busca_->SetEnabled(!Word_Search->Text().empty());
    };
  }
}

void TF_PesquisaGlobalBase::CriaMenus(const TVariantePesquisa& variante) {
  PopupMenu1 = new ui::TPopupMenu(this);
  PopupMenu1->SetName("PopupMenu1");
  // F3 clicks whichever search button the variant made.
  Pesquisar1 = PopupMenu1->AddItem(
      variante.busca_no_painel ? "&Pesquisar" : "&Localizar", "F3",
      [this](ui::TComponent*) { botao_busca_->Click(); }, "Pesquisar1");
  CriaAceiteECancela(*PopupMenu1, *B_OK, *B_Cancela, OK1, Cancela1);
  // PopupMenu1 serves the form and the grid; PopupMenu2 only the text field, where Enter searches.
  SetPopupMenu(PopupMenu1);
  DBGrid1->SetPopupMenu(PopupMenu1);
  PopupMenu2 = new ui::TPopupMenu(this);
  PopupMenu2->SetName("PopupMenu2");
  Localizar1 = PopupMenu2->AddItem(
      variante.busca_no_painel ? "&Localizar" : "Localizar", "Enter",
      [this](ui::TComponent*) {
        botao_busca_->Click();
        if (Visible() && DBGrid1->CanFocus()) DBGrid1->SetFocus();
      },
      "Localizar1");
  Word_Search->SetPopupMenu(PopupMenu2);
}

TF_PesquisaGlobalBase::~TF_PesquisaGlobalBase() { BeginDestroy(); }

// `sentenca` holds the SQL that Abre and the handlers rewrite; `dados` is what the grid shows and
// what Abre opens and reads.
void TF_PesquisaGlobalBase::LigaDados(db::TQuery& sentenca, db::TDataSet& dados) {
  sentenca_ = &sentenca;
  dados_ = &dados;
  sentenca.SetDatabaseName(kNomeConexao);
  // Replaces any AfterOpen already on dados.
  if (variante_.oculta_rowid) dados.AfterOpen = [this](db::TDataSet& d) { DadosAfterOpen(d); };
  DataSource1.SetDataSet(&dados);
}

void TF_PesquisaGlobalBase::DadosAfterOpen(db::TDataSet& dataset) {
  // Names are compared upper-cased, so "rowid" is hidden too.
  for (int i = 0; i < dataset.FieldCount(); ++i)
    if (rtl::UpperCase(dataset.Fields(i).FieldName()) == "ROWID")
      dataset.Fields(i).SetVisible(false);
}

void TF_PesquisaGlobalBase::FormShow(ui::TComponent*) {
  // Abre sets tag 1 for a word search, which gives the text field focus with its text selected;
  // otherwise the grid takes focus.
  if (Tag() == 1 && Word_Search->CanFocus()) {
    Word_Search->SetFocus();
    Word_Search->SelectAll();
  } else if (DBGrid1->CanFocus()) {
    DBGrid1->SetFocus();
  }
}

void TF_PesquisaGlobalBase::Reabre(const rtl::TStringList& sql) {
  // dados is closed before ReabreComSQL gets the statement, the new text and dados.
  dados_->Close();
  ReabreComSQL(*sentenca_, sql, dados_);
}

rtl::Variant TF_PesquisaGlobalBase::Abre(std::string_view SQL, int ResultField, int DefaultField,
                                         int DefaultOperator, pgStyle Style,
                                         std::string_view OrderField) {
  dados_->Close();
  sentenca_->Close();
  // The caller's SQL goes through EmbrulhaPesquisa with OrderField before the first open, so later
  // rewrites work on the wrapped text.
  sentenca_->SQL().Assign(EmbrulhaPesquisa(SQL, OrderField));
  dados_->Open();
  const bool busca = Style == pgStyle::pgWordSearch;
  botao_busca_->SetVisible(busca);
  Panel1->SetVisible(busca);
  Pesquisar1->SetEnabled(busca);
  if (busca) {
    ComboBox1->Items().Clear();
    for (int i = 0; i < dados_->FieldCount(); ++i)
      ComboBox1->Items().Add(dados_->Fields(i).FieldName());
    // 1-based: DefaultField 0 gives index -1, no field selected. The list is filled before ROWID
    // is removed, so DefaultField counts ROWID's place.
    ComboBox1->SetItemIndex(DefaultField - 1);
    if (variante_.oculta_rowid)
      for (int i = ComboBox1->Items().Count() - 1; i >= 0; --i)
        if (rtl::UpperCase(ComboBox1->Items()[i]) == "ROWID") {
          ComboBox1->Items().Delete(i);
          break;
        }
    ComboBox2->SetItemIndex(DefaultOperator - 1);
  }
  // The tag tells FormShow where to put focus.
  SetTag(busca ? 1 : 0);
  rtl::Variant resultado = rtl::Variant::Null();
  try {
    // Null on cancel or when ResultField is outside 1..FieldCount of dados.
    if (ShowModal() == ui::mrOk && ResultField >= 1 && ResultField <= dados_->FieldCount())
      resultado = dados_->Fields(ResultField - 1).Value();
  } catch (...) {
    // dados is closed on both paths.
    dados_->Close();
    throw;
  }
  dados_->Close();
  return resultado;
}

void TF_PesquisaGlobalBase::B_LocalizaClick(ui::TComponent*) {
  const int indice = ComboBox1->ItemIndex();
  // With no field selected CampoCitado gets an empty name; with no operator selected "=" is used.
  const std::string coluna = CampoCitado(indice >= 0 ? ComboBox1->Items()[indice] : std::string());
  std::string valor = Word_Search->Text();
  std::string expressao = coluna;
  // Maiúsculas upper-cases both the value and the column, Minúsculas lower-cases both, Idêntico
  // compares as typed: "ab" under Maiúsculas becomes "AB" against Upper(column).
  if (RadioMaiuscula->Checked()) {
    valor = rtl::AnsiUpperCase(valor);
    expressao = "Upper(" + coluna + ")";
  } else if (RadioMinuscula->Checked()) {
    valor = rtl::AnsiLowerCase(valor);
    expressao = "Lower(" + coluna + ")";
  }
  const std::string operador =
      ComboBox2->ItemIndex() >= 0 ? ComboBox2->Items()[ComboBox2->ItemIndex()] : "=";
  // AplicaCondicao puts the WHERE text into the current statement and Reabre runs it.
  Reabre(AplicaCondicao(sentenca_->SQL(), "WHERE " + expressao + " " + Predicado(operador, valor)));
  // With aceita_unica: no rows leaves the dialog open; exactly one row is accepted through OK;
  // more rows go back to the first and rtl::Abort ends the handler.
  if (!variante_.aceita_unica) return;
  dados_->First();
  if (dados_->Eof()) return;
  dados_->Next();
  if (dados_->Eof()) {
    B_OK->Click();
    return;
  }
  dados_->First();
  rtl::Abort();
}

void TF_PesquisaGlobalBase::DBGrid1TitleClick(ui::TColumn* Column) {
  // OrdenaPorCampo rewrites the current statement by the clicked field, and Reabre runs it.
  Reabre(OrdenaPorCampo(sentenca_->SQL(), Column->FieldName(),
                        TRegraMarcadorWhere::SemMarcadorNoTexto));
}

// ---- the members

TPesquisaSobreQuery::TPesquisaSobreQuery(ui::TComponent* owner, const TVariantePesquisa& variante)
    : TF_PesquisaGlobalBase(owner, variante) {
  Query.SetName("Query");
  // Query is both the statement and the data set shown.
  LigaDados(Query, Query);
}

TPesquisaSobreQuery::~TPesquisaSobreQuery() {
  BeginDestroy();
  // DataSource1 lets go of Query before the members are destroyed.
  DataSource1.SetDataSet(nullptr);
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(ui::TComponent* owner)
    : TPesquisaSobreQuery(owner, kVariantePesquisa5) {
  // B_Localiza is the toolbar's Localizar button made by the base.
  B_Localiza = BotaoBusca();
}

rtl::Variant TF_PesquisaGlobal5::Open(std::string_view SQL, int ResultField, int DefaultField,
                                      int DefaultOperator, pgStyle Style,
                                      std::string_view OrderField) {
  return Abre(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField);
}

TF_PesquisaGlobal2::TF_PesquisaGlobal2(ui::TComponent* owner)
    : TPesquisaSobreQuery(owner, kVariantePesquisa2) {
  // Here the search button is the panel's Pesquisar.
  B_Pesquisa = BotaoBusca();
}

rtl::Variant TF_PesquisaGlobal2::Open(std::string_view SQL, int ResultField, int DefaultField,
                                      int DefaultOperator, pgStyle Style) {
  // No OrderField: the SQL is wrapped with an empty one.
  return Abre(SQL, ResultField, DefaultField, DefaultOperator, Style, {});
}

// Reopens the provider, copies its field definitions (name, type, size) and then every row into
// memory, and closes it, so the client set holds a copy taken at open.
void TConjuntoCliente::InternalOpen() {
  Provedor->Close();
  Provedor->Open();
  std::vector<FieldDef> campos;
  for (int i = 0; i < Provedor->FieldCount(); ++i) {
    const db::TField& campo = Provedor->Fields(i);
    campos.push_back({campo.FieldName(), campo.DataType(), campo.Size()});
  }
  SetFieldDefs(campos);
  // Rows are appended first to last, values by field position.
  for (Provedor->First(); !Provedor->Eof(); Provedor->Next())
    AppendRow([this](rtl::Variant* linha) {
      for (int i = 0; i < Provedor->FieldCount(); ++i) linha[i] = Provedor->Fields(i).Value();
    });
  Provedor->Close();
}

TF_PesquisaGlobalXE::TF_PesquisaGlobalXE(ui::TComponent* owner)
    : TF_PesquisaGlobalBase(owner, kVariantePesquisaXE) {
  B_Localiza = BotaoBusca();
  query.SetName("query");
  // query feeds cdsMain through dspMain, and the grid shows cdsMain, so each reopen reads query in
  // full again.
  dspMain.DataSet = &query;
  cdsMain.SetName("cdsMain");
  cdsMain.Provedor = dspMain.DataSet;
  LigaDados(query, cdsMain);
}

TF_PesquisaGlobalXE::~TF_PesquisaGlobalXE() {
  BeginDestroy();
  // DataSource1 lets go of cdsMain before the members are destroyed.
  DataSource1.SetDataSet(nullptr);
}

rtl::Variant TF_PesquisaGlobalXE::Open(std::string_view SQL, int ResultField, int DefaultField,
                                       int DefaultOperator, pgStyle Style,
                                       std::string_view OrderField) {
  return Abre(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField);
}

}  // namespace core
