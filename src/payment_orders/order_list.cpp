/*
 * The payment-order list window: a company combo over Q_Empresa, a read-only banded grid over
 * MainTable filtered by the chosen company, and the order editor it creates in FormCreate and
 * frees in FormDestroy. Each scroll of Q_Empresa reloads MainTable for that company. The new,
 * change and delete buttons hand MainTable to the editor. MainTable's new-record hook fills
 * defaults, and its before-post hook checks the header, refusing with focus on a control of the
 * editor. The exported entry creates a list, publishes it in the global, and shows it modal or
 * modeless; a modal list is freed when it returns or fails.
 */
#include "payment_orders/order_list.h"

#include <cmath>

#include "core/database_helpers.h"
#include "core/library.h"
#include "exports/exports.h"
#include "payment_orders/checks.h"
#include "payment_orders/order_editor.h"
#include "rtl/datetime.h"
#include "rtl/exceptions.h"
#include "ui/dialogs.h"
#include "ui/layout.h"

namespace payment_orders {

// Set by the exported entry to the newest list; the destructor clears it only while it still
// points at that list.
TF_OrdemPagamento* F_OrdemPagamento = nullptr;

namespace {

// These columns get kFormatoValor as display format after each open; FindField skips any the query
// lacks.
const char* const kColunasValor[] = {"VALOR", "VALOR_VINCULADO", "VALOR_SALDO",
                                     "TOTAL_MOVIMENTOS_CREDITOS", "TOTAL_MOVIMENTOS_DEBITOS"};

}  // namespace

TF_OrdemPagamento::TF_OrdemPagamento(ui::TComponent* owner) : core::TF_EntryGrid5(owner) {
  // A second list of the same owner (another modeless call) gets the next
  // free name, as the windows' loader names a second instance.
  std::string nome = "F_OrdemPagamento";
  // The loop adds a counter until the name is free; with F_OrdemPagamento and F_OrdemPagamento_1
  // taken, the name becomes F_OrdemPagamento_2. A null owner keeps the plain name.
  for (int n = 1; owner && owner->FindComponent(nome); ++n)
    nome = "F_OrdemPagamento_" + std::to_string(n);
  SetName(nome);
  SetCaption("Ordem de Pagamento");
  SetWidth(1008);
  SetHeight(445);

  const ui::TLayoutRow linhas[] = {
      {pnlEmpresa, "pnlEmpresa", "", 0, 0, 0, 41, "", "", ui::TAlign::alTop},
      {lblEmpresa, "lblEmpresa", "pnlEmpresa", 0, 0, 0, 0, "Empresa"},
      {cmbEmpresa, "cmbEmpresa", "pnlEmpresa", 0, 0, 383},
  };
  ui::BuildLayout(*this, *this, nullptr, linhas);
  cmbEmpresa->SetListSource(&DS_Empresa);
  cmbEmpresa->SetKeyField("CODIGO_EMPRESA");
  cmbEmpresa->SetListField("RAZAO_SOCIAL");
  lblEmpresa->SetFocusControl(cmbEmpresa);
  CriaEstilos();
  CriaGradePrincipal();

  // No filter in this list: the button and its menu entry are gone.
  B_Filtro->SetVisible(false);
  B_Filtro->SetEnabled(false);
  Filtro1->SetVisible(false);
  Filtro1->SetEnabled(false);
  B_Novo->OnClick = [this](ui::TComponent* s) { B_NovoClick(s); };

  PreparaConsultas();
  // Both print views start null; B_PrintClick points cxGridBandTV at the main view just before the
  // base print runs.
  cxGridTV = nullptr;
  cxGridBandTV = nullptr;
}

void TF_OrdemPagamento::PreparaConsultas() {
  Atribui(MainTable.SQL(), kMainTable);
  Atribui(UPD_MainTable.ModifySQL(), kMainTableModify);
  Atribui(UPD_MainTable.InsertSQL(), kMainTableInsert);
  Atribui(UPD_MainTable.DeleteSQL(), kMainTableDelete);
  MainTable.OnNewRecord = [this](db::TDataSet& d) { MainTableNewRecord(d); };
  MainTable.BeforePost = [this](db::TDataSet& d) { MainTableBeforePost(d); };

  Q_Empresa.SetName("Q_Empresa");
  Q_Empresa.SetDatabaseName(core::kNomeConexao);
  Atribui(Q_Empresa.SQL(), kEmpresa);
  // Every move of Q_Empresa, including the First in FormShow, reopens MainTable for the newly
  // current company.
  Q_Empresa.AfterScroll = [this](db::TDataSet&) { Recarrega(); };
  DS_Empresa.SetDataSet(&Q_Empresa);
}

void TF_OrdemPagamento::CriaEstilos() {
  cxStyleRepository1 = new grid::TcxStyleRepository(this);
  cxStyleRepository1->SetName("cxStyleRepository1");
  Default = cxStyleRepository1->CreateStyleSheet<grid::TcxGridTableViewStyleSheet>("Default");
  Default->SetCaption("Windows Standard");
  Default2 =
      cxStyleRepository1->CreateStyleSheet<grid::TcxGridBandedTableViewStyleSheet>("Default2");
  Default2->SetCaption("Windows Standard");
  // Without the library module or its repository, the two sheets keep their default styles.
  if (core::DataModule_Library) {
    // The same styles as the library's sheets of the same names.
    if (grid::TcxStyleRepository* modelo = core::DataModule_Library->Main_StyleRepository) {
      for (grid::TcxCustomStyleSheet* folha : {static_cast<grid::TcxCustomStyleSheet*>(Default),
                                               static_cast<grid::TcxCustomStyleSheet*>(Default2)}) {
        for (grid::TcxCustomStyleSheet* origem : modelo->StyleSheets()) {
          // Only a library sheet with the same name is copied, one part at a time.
          if (origem->Name() != folha->Name()) continue;
          for (const std::string& parte : folha->Parts())
            folha->SetStyle(parte, origem->Style(parte));
        }
      }
    }
  }
}

void TF_OrdemPagamento::CriaGradePrincipal() {
  cxGridPrincipal = new grid::TcxGrid(this);
  cxGridPrincipal->SetName("cxGridPrincipal");
  cxGridPrincipal->SetParent(this);
  cxGridPrincipal->SetAlign(ui::TAlign::alClient);
  cxGridPrincipal->SetTabStop(true);
  cxGridPrincipal->SetPopupMenu(PopupMenu1);
  cxGridPrincipalDBBTV = new grid::TcxGridDBBandedTableView(this);
  cxGridPrincipalDBBTV->SetName("cxGridPrincipalDBBTV");
  cxGridPrincipalDBBTV->DataController().SetDataSource(&DS_MainTable);
  cxGridPrincipalDBBTV->OptionsData.Editing = false;
  cxGridPrincipalDBBTV->OptionsData.Inserting = false;
  cxGridPrincipalDBBTV->OptionsData.Deleting = false;
  cxGridPrincipalDBBTV->OptionsView.ColumnAutoWidth = true;
  cxGridPrincipalDBBTV->OptionsView.GroupByBox = false;
  cxGridPrincipalDBBTV->SetStyleSheet(Default2);
  cxGridPrincipalDBBTV->AddBand("", 716);
  cxGridPrincipalDBBTV->AddBand("Valores", 290);
  struct TColunaLista {
    int banda;
    const char* titulo;
    const char* campo;
    int largura;
  };
  for (const TColunaLista& c : {TColunaLista{0, "Data", "DATA", 82},
                                {0, "Número", "NUMERO_ORDEM_PAGAMENTO", 86},
                                {0, "Banco Recebedor", "CODIGO_BANCO", 142},
                                {0, "Nome", "DESCRICAO_BANCO", 274},
                                {0, "Moeda", "DESCRICAO_INDICE", 132},
                                {1, "Total", "VALOR", 70},
                                {1, "Vinculado", "VALOR_VINCULADO", 71},
                                {1, "Saldo", "VALOR_SALDO", 70}}) {
    grid::TcxGridDBBandedColumn* coluna =
        cxGridPrincipalDBBTV->CreateBandedColumn(c.banda, c.titulo, c.campo, c.largura);
    coluna->SetHeaderAlignment(grid::TcxAlignment::taCenter);
  }
  // A double click acts as the change button only while that button is both enabled and visible.
  cxGridPrincipalDBBTV->OnCellDblClick = [this](grid::TcxGridDBTableView*, int,
                                                grid::TcxGridDBColumn*, bool&) {
    if (B_Altera->Enabled() && B_Altera->Visible()) B_Altera->Click();
  };
  cxGridPrincipal->SetActiveView(cxGridPrincipalDBBTV);
}

TF_OrdemPagamento::~TF_OrdemPagamento() {
  BeginDestroy();
  // A newer list may have replaced the global, so only a pointer to this list is cleared.
  if (F_OrdemPagamento == this) F_OrdemPagamento = nullptr;
}

void TF_OrdemPagamento::FormCreate(ui::TComponent* sender) {
  core::TF_EntryGrid5::FormCreate(sender);
  // The editor is owned by this list; the global is pointed at it so outside code reaches the
  // newest editor.
  detalhe_ = ui::CreateForm<TF_OrdemPagamentoDetalhe>(this);
  F_OrdemPagamentoDetalhe = detalhe_;
}

void TF_OrdemPagamento::FormShow(ui::TComponent* sender) {
  core::TF_EntryGrid5::FormShow(sender);
  Q_Empresa.Close();
  Q_Empresa.Open();
  // With no company rows the combo stays unset, and AjustaBotoes then disables new.
  if (!Q_Empresa.IsEmpty()) {
    Q_Empresa.First();
    cmbEmpresa->SetKeyValue(Q_Empresa.FieldByName("CODIGO_EMPRESA").Value());
  }
  AjustaBotoes();
}

void TF_OrdemPagamento::FormDestroy(ui::TComponent* sender) {
  core::TF_EntryGrid5::FormDestroy(sender);
  // The scroll hook is dropped first, so no later scroll of Q_Empresa reloads MainTable while the
  // window is torn down.
  Q_Empresa.AfterScroll = nullptr;
  if (detalhe_) {
    // The member is cleared before Free, so it never points at the editor while that editor is
    // being freed.
    TF_OrdemPagamentoDetalhe* detalhe = detalhe_;
    detalhe_ = nullptr;
    detalhe->Free();
  }
}

// The current row of Q_Empresa wins; the combo's key is used only when the query is closed or
// empty.
rtl::Variant TF_OrdemPagamento::EmpresaEscolhida() const {
  if (Q_Empresa.Active() && !Q_Empresa.IsEmpty())
    return Q_Empresa.FieldByName("CODIGO_EMPRESA").Value();
  return cmbEmpresa->KeyValue();
}

void TF_OrdemPagamento::Recarrega() {
  // The base locate runs first; MainTable is then reopened with the chosen company as its
  // parameter.
  core::TF_EntryGrid5::B_LocalizaClick(this);
  MainTable.Close();
  MainTable.ParamByName("CODIGO_EMPRESA").SetValue(EmpresaEscolhida());
  MainTable.Open();
}

void TF_OrdemPagamento::AjustaBotoes() {
  Ativa_Desativa_Botoes();
  // A new order takes its company from the combo, so new (button and menu entry) is disabled
  // whenever no company is available.
  if (!Q_Empresa.Active() || Q_Empresa.IsEmpty()) {
    B_Novo->SetEnabled(false);
    Novo1->SetEnabled(false);
  }
}

// New goes straight to the editor's NovoRegistro on MainTable; the constructor rebinds the
// button's click to this method.
void TF_OrdemPagamento::B_NovoClick(ui::TComponent*) { detalhe_->NovoRegistro(MainTable); }

void TF_OrdemPagamento::B_AlteraClick(ui::TComponent* sender) {
  core::TF_EntryGrid5::B_AlteraClick(sender);
  detalhe_->AlteraRegistro(MainTable);
}

void TF_OrdemPagamento::B_ExcluiClick(ui::TComponent* sender) {
  core::TF_EntryGrid5::B_ExcluiClick(sender);
  detalhe_->ExcluiRegistro(MainTable, true, 0);
}

void TF_OrdemPagamento::B_LocalizaClick(ui::TComponent* sender) {
  core::TF_EntryGrid5::B_LocalizaClick(sender);
  Recarrega();
}

void TF_OrdemPagamento::B_PrintClick(ui::TComponent* sender) {
  cxGridBandTV = cxGridPrincipalDBBTV;
  core::TF_EntryGrid5::B_PrintClick(sender);
}

void TF_OrdemPagamento::MainTableAfterOpen(db::TDataSet& dataset) {
  core::TF_EntryGrid5::MainTableAfterOpen(dataset);
  AjustaBotoes();
  for (const char* coluna : kColunasValor)
    if (db::TField* campo = dataset.FindField(coluna)) campo->SetDisplayFormat(kFormatoValor);
}

void TF_OrdemPagamento::MainTableAfterPost(db::TDataSet& dataset) {
  core::TF_EntryGrid5::MainTableAfterPost(dataset);
  AjustaBotoes();
}

void TF_OrdemPagamento::MainTableAfterDelete(db::TDataSet& dataset) {
  core::TF_EntryGrid5::MainTableAfterDelete(dataset);
  AjustaBotoes();
}

void TF_OrdemPagamento::MainTableNewRecord(db::TDataSet& dataset) {
  // One sequence value is both key and number: a next value of 57 gives ID 57 and number 57.
  const double chave = core::ProximoSequencial(kSqOrdemPagamento);
  dataset.FieldByName("ID_ORDEM_PAGAMENTO").SetAsFloat(chave);
  dataset.FieldByName("NUMERO_ORDEM_PAGAMENTO").SetAsFloat(chave);
  dataset.FieldByName("CODIGO_EMPRESA").SetValue(cmbEmpresa->KeyValue());
  // std::trunc drops the fractional day of the server's date-time, so the date is stored without a
  // time.
  dataset.FieldByName("DATA").SetAsDateTime(std::trunc(core::DataServidor()));
  for (const char* coluna : {"VALOR", "VALOR_VINCULADO", "VALOR_SALDO"})
    dataset.FieldByName(coluna).SetAsFloat(0);
}

// The header fields are gathered, and VerificaCabecalho checks them with lookups through
// core::BuscaValor.
void TF_OrdemPagamento::MainTableBeforePost(db::TDataSet& dataset) {
  auto valor = [&](const char* coluna) { return dataset.FieldByName(coluna).Value(); };
  const TCabecalhoOrdem ordem{
      valor("NUMERO_ORDEM_PAGAMENTO"), valor("DATA"),  valor("CODIGO_BANCO"),
      valor("CODIGO_INDICE"),          valor("VALOR"), valor("CODIGO_INDICE_CONTA"),
      valor("DESCRICAO_INDICE_CONTA")};
  // The account-currency check applies only when the editor exists and financial control is on for
  // the company.
  const bool moedaDaConta = detalhe_ && detalhe_->vAtivaControleFinanceiroNaOrdemPagamento;
  const TVerificacaoCabecalho verificacao =
      VerificaCabecalho(ordem, moedaDaConta, [](const TBusca& busca, double codigo) {
        return core::BuscaValor(busca.tabela, busca.coluna, busca.chave, "", rtl::Variant(codigo));
      });
  // The looked-up descriptions are written before the refusal test, so they are set even on a
  // record that is refused.
  if (verificacao.descricaoBanco)
    dataset.FieldByName("DESCRICAO_BANCO").SetValue(*verificacao.descricaoBanco);
  if (verificacao.descricaoIndice)
    dataset.FieldByName("DESCRICAO_INDICE").SetValue(*verificacao.descricaoIndice);
  // With no refusal the post goes ahead unchanged.
  if (!verificacao.recusa) return;
  ui::TWinControl* foco = nullptr;
  // The focus target is found by name among the editor's components; it stays null when no editor
  // exists or the component is not a windowed control.
  if (detalhe_)
    foco = dynamic_cast<ui::TWinControl*>(detalhe_->FindComponent(verificacao.recusa->foco));
  Recusa(verificacao.recusa->mensagem, verificacao.recusa->tipo, foco);
}

// A modeless list is shown and left alive. A modal list is shown only when the server and local
// clocks pass RelogioAceito; otherwise the warning appears in its place. Either way the list is
// then freed.
void MostraFormulario(TF_OrdemPagamento* lista, bool modal) {
  if (!modal) {
    lista->Show();
    return;
  }
  try {
    const rtl::TDateTime servidor = core::DataServidor();
    const rtl::TDateTime local = rtl::Now();
    if (!RelogioAceito(servidor, local))
      ui::MessageDlg(kMensagemRelogio, ui::TMsgDlgType::mtWarning, ui::mbOK);
    else
      lista->ShowModal();
  } catch (...) {
    // On any error the modal list is still freed before the error is raised again.
    lista->Free();
    throw;
  }
  lista->Free();
}

}  // namespace payment_orders

// A nonzero modal byte selects the modal path; the library check runs before the window is
// created.
NORVA_EXPORT void Ex_F_OrdemPagamento(void*, unsigned char modal) {
  core::ExigeCarregada("Ex_F_OrdemPagamento");
  auto* lista = ui::CreateForm<payment_orders::TF_OrdemPagamento>(core::Application());
  payment_orders::F_OrdemPagamento = lista;
  payment_orders::MostraFormulario(lista, modal != 0);
}
