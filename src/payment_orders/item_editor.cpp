/*
 * Builds and runs the editor of one payment-order item, whose data lives in the order editor's
 * Q_OrdemPagamentoItem and is reached through Item(). The constructor lays out the data-bound
 * fields, then the exchange-contract grid, then the two code fields. Each showing reloads the
 * contracts, asks the order editor for the pre-payment rule and the sales-order status, and
 * decides whether to lock the item through Trava. Trava also sets the flag that makes FormClose
 * skip the save. With financial control on, the commit callback set in FormCreate runs
 * GeraLiquidacao inside the save's transaction.
 */
#include "payment_orders/item_editor.h"

#include "core/database_helpers.h"
#include "payment_orders/controls.h"
#include "payment_orders/order_editor.h"
#include "payment_orders/statements.h"
#include "ui/layout.h"

namespace payment_orders {

// Global pointer to the instance; the destructor clears it only while it still points at this
// window.
TF_OrdemPagamentoDetalheItem* F_OrdemPagamentoDetalheItem = nullptr;

TF_OrdemPagamentoDetalheItem::TF_OrdemPagamentoDetalheItem(ui::TComponent* owner)
    : TF_EditorSubRegistro(owner, "F_OrdemPagamentoDetalheItem", "Detalhes dos Itens Vinculados",
                           943, 431) {
  // These steps run before the code fields and the OnChange hook, which use controls listed in the
  // layout tables of CriaCampos.
  CriaCampos();
  CriaContratos();
  CriaCamposCodigo();
  edtOrdemVenda->OnChange = [this](ui::TComponent*) { OrdemVendaChange(); };

  // On destroy the code fields are released before the controls they refer to. The destructor
  // resets them again, which does nothing once they are null.
  OnDestroy = [this](ui::TComponent*) {
    campoOrdemVenda_.reset();
    campoInvoice_.reset();
  };
  SetActiveControl(edtOrdemVenda);
}

void TF_OrdemPagamentoDetalheItem::CriaCampos() {
  db::TDataSource* item = &Detalhe().DS_OrdemPagamentoItem;
  // Each row names a control, its name, its parent, its position, a caption and a data field.
  // Edits with a field are bound to the item's data source, passed to BuildLayout.
  const ui::TLayoutRow linhas[] = {
      {pnlDados, "pnlDados", "", 0, 0, 0, 110, "", "", ui::TAlign::alTop},
      {lblOrdemVenda, "lblOrdemVenda", "pnlDados", 8, 8, 0, 0, "Ordem Venda"},
      {edtOrdemVenda, "edtOrdemVenda", "pnlDados", 120, 8, 0, 0, "", "ID_ORDEM_VENDA"},
      {btnOrdemVenda, "btnOrdemVenda", "pnlDados", 190, 8},
      {txtOrdemVenda, "txtOrdemVenda", "pnlDados", 215, 8, 0, 0, "", "DESCRICAO_ORDEM_VENDA"},
      {lblInvoice, "lblInvoice", "pnlDados", 8, 33, 0, 0, "Invoice"},
      {edtInvoice, "edtInvoice", "pnlDados", 120, 33, 0, 0, "", "ID_INVOICE"},
      {btnInvoice, "btnInvoice", "pnlDados", 190, 33},
      {txtInvoice, "txtInvoice", "pnlDados", 215, 33, 0, 0, "", "NUMERO_INVOICE"},
      {lblValorVinculado, "lblValorVinculado", "pnlDados", 8, 58, 0, 0, "Valor Vinculado"},
      {edtValorVinculado, "edtValorVinculado", "pnlDados", 120, 58, 0, 0, "", "VALOR_VINCULADO"},
      // Its field is bound below, once it knows its values.
      {rgClasse, "rgClasse", "pnlDados", 400, 8, 0, 0, "Classe"},
  };
  ui::BuildLayout(*this, *this, item, linhas);
  // Search buttons are speed buttons, so they never take the focus.
  for (ui::TSpeedButton* botao : {btnOrdemVenda, btnInvoice}) botao->SetFlat(true);
  // Items and values pair by index: Adiantamento stores A and Saldo stores S in TIPO. New items
  // start as A in ItemAfterInsert, and the container check in ItemBeforePost applies only to S.
  rgClasse->SetTabStop(true);
  rgClasse->SetColumns(2);
  rgClasse->Items().Add("Adiantamento");
  rgClasse->Items().Add("Saldo");
  rgClasse->Values().Add("A");
  rgClasse->Values().Add("S");
  rgClasse->SetDataSource(item);
  rgClasse->SetDataField("TIPO");
}

void TF_OrdemPagamentoDetalheItem::CriaContratos() {
  const ui::TLayoutRow linhas[] = {
      {grpContratos, "grpContratos", "", 0, 0, 0, 0, " Contratos de Câmbio Vinculados ", "",
       ui::TAlign::alClient},
  };
  ui::BuildLayout(*this, *this, nullptr, linhas);
  // The contracts query uses the shared connection and the kContratoCambioVinculados text. Its
  // ID_ORDEM_PAGAMENTO_ITEM parameter is set in FormShow before each open.
  Q_ContratoCambioVinculados.SetName("Q_ContratoCambioVinculados");
  Q_ContratoCambioVinculados.SetDatabaseName(core::kNomeConexao);
  Atribui(Q_ContratoCambioVinculados.SQL(), kContratoCambioVinculados);
  Q_ContratoCambioVinculados.AfterOpen = [](db::TDataSet& d) {
    if (db::TField* campo = d.FindField("VALOR_VINCULADO")) campo->SetDisplayFormat(kFormatoValor);
  };
  DS_ContratoCambioVinculados.SetDataSet(&Q_ContratoCambioVinculados);
  // The contracts are shown read-only with no context menu, styled from the order editor's list
  // Default style sheet.
  cxGridContratos = CriaGrade(this, grpContratos, "cxGridContratos", "cxGridContratosDBTV",
                              &DS_ContratoCambioVinculados,
                              {{"Data", "DATA_CONTRATO", 98, true},
                               {"Banco", "CODIGO_BANCO", 84, true},
                               {"Nome", "DESCRICAO_BANCO", 241, true},
                               {"Contrato Câmbio", "NUMERO_CONTRATO", 110, true},
                               {"Operação", "DESCRICAO_OPERACAO", 60, true},
                               {"Valor", "VALOR_VINCULADO", 105, true},
                               {"Observação", "OBSERVACAO", 239, true}},
                              Detalhe().Lista().Default, nullptr, cxGridContratosDBTV);
  // The footer sums VALOR_VINCULADO in the value format.
  cxGridContratosDBTV->DataController().AddFooterSummary(
      grid::TcxSummaryKind::skSum, cxGridContratosDBTV->ColumnByFieldName("VALOR_VINCULADO"),
      kFormatoValor);
}

void TF_OrdemPagamentoDetalheItem::CriaCamposCodigo() {
  // The sales-order search lists orders of the payment order's CODIGO_INDICE and the chosen
  // company. On exit, the order editor checks the typed code: a missing sales order, or one in
  // another currency, clears both the code and DESCRICAO_ORDEM_VENDA; otherwise the description
  // found is shown.
  campoOrdemVenda_ = std::make_unique<TCampoCodigo>(TCampoCodigo::TDefinicao{
      .edit = edtOrdemVenda,
      .botao = btnOrdemVenda,
      .pesquisa =
          [this] {
            TF_OrdemPagamentoDetalhe& d = Detalhe();
            rtl::Variant escolha = PesquisaGlobal5(
                PesquisaOrdemVenda(NumeroOuZero(Ordem().FieldByName("CODIGO_INDICE")),
                                   d.Lista().EmpresaEscolhida().AsFloat()));
            // The choice changes the sales order as typing does.
            if (!escolha.IsClear()) LimpaInvoice();
            return escolha;
          },
      .saida =
          [this](TCampoCodigo& campo, const rtl::Variant& codigo) {
            const std::string descricao =
                Detalhe().VerificaOrdemVendaItem(rtl::Variant(codigo.AsFloat()), [&campo] {
                  campo.Coluna("DESCRICAO_ORDEM_VENDA").Clear();
                  campo.Campo().Clear();
                });
            campo.Coluna("DESCRICAO_ORDEM_VENDA").SetAsString(descricao);
          },
      .vazio = {},
  });
  // The invoice search offers only invoices of the item's sales order. On exit, NUMERO_INVOICE is
  // looked up through kBuscaInvoice.
  campoInvoice_ = std::make_unique<TCampoCodigo>(TCampoCodigo::TDefinicao{
      .edit = edtInvoice,
      .botao = btnInvoice,
      .pesquisa = [this] { return PesquisaInvoiceDaOrdemVenda(Item()); },
      .saida = TCampoCodigo::Descricao(kBuscaInvoice, "NUMERO_INVOICE",
                                       "ATENÇÃO! Invoice não localizada. Por favor verifique!"),
      .vazio = {},
  });
}

// The code fields go first, then BeginDestroy. The global is cleared only when it still names this
// window, so a newer editor's pointer is kept.
TF_OrdemPagamentoDetalheItem::~TF_OrdemPagamentoDetalheItem() {
  campoOrdemVenda_.reset();
  campoInvoice_.reset();
  BeginDestroy();
  if (F_OrdemPagamentoDetalheItem == this) F_OrdemPagamentoDetalheItem = nullptr;
}

db::TQuery& TF_OrdemPagamentoDetalheItem::Item() const { return Detalhe().Q_OrdemPagamentoItem; }

void TF_OrdemPagamentoDetalheItem::FormCreate(ui::TComponent* sender) {
  TF_EditorSubRegistro::FormCreate(sender);
  // The callback receives whether the record was deleted; only a saved item, not a deleted one,
  // gets its settlement.
  OnCommit = [this](bool excluido) {
    if (!excluido) GeraLiquidacao();
  };
}

void TF_OrdemPagamentoDetalheItem::FormShow(ui::TComponent* sender) {
  TF_EditorSubRegistro::FormShow(sender);
  TF_OrdemPagamentoDetalhe& detalhe = Detalhe();
  db::TQuery& item = Item();
  // The pre-payment rule and the validation query both use the sales order the item holds when the
  // window is shown.
  const rtl::Variant ordemVenda = item.FieldByName("ID_ORDEM_VENDA").Value();
  const int prePagamento = detalhe.RegraPrePagamento(ordemVenda);
  // Closing before setting the parameter makes Open run the query again for this item, even if the
  // query was already open.
  Q_ContratoCambioVinculados.Close();
  Q_ContratoCambioVinculados.ParamByName("ID_ORDEM_PAGAMENTO_ITEM")
      .SetAsFloat(NumeroOuZero(item.FieldByName("ID_ORDEM_PAGAMENTO_ITEM")));
  Q_ContratoCambioVinculados.Open();
  detalhe.AbreValidaOrdemVenda(ordemVenda, item.FieldByName("ID_INVOICE").Value());
  // With financial control on, a new item stays editable and any existing item is locked together
  // with its save buttons. Otherwise the lock depends on the sales order's state.
  if (detalhe.vAtivaControleFinanceiroNaOrdemPagamento) {
    // A settled item can be seen but not changed.
    Trava(item.State() != db::TDataSetState::dsInsert, true);
  } else {
    db::TQuery& valida = detalhe.Q_ValidaOrdemVenda;
    // The item stays free when the rule is 0. It also stays free when no contract is linked and
    // the sales order has no validation row, or has QUANTIDADE 0 and LIBERADA_EXPEDICAO 0. For
    // example, rule 1 with one linked contract locks the item.
    const bool livre =
        prePagamento == 0 ||
        (Q_ContratoCambioVinculados.IsEmpty() &&
         (valida.IsEmpty() || (NumeroOuZero(valida.FieldByName("QUANTIDADE")) == 0 &&
                               NumeroOuZero(valida.FieldByName("LIBERADA_EXPEDICAO")) == 0)));
    Trava(!livre, false);
    // Whatever an earlier item locked: saving is open here, unless the read-only
    // mode takes it away at the activation.
    for (ui::TSpeedButton* botao : {B_Novo, B_Grava}) botao->SetEnabled(true);
    for (ui::TMenuItem* entrada : {Novo1, Grava1}) entrada->SetEnabled(true);
  }
  if (edtOrdemVenda->CanFocus()) edtOrdemVenda->SetFocus();
}

// Records the lock for Travado(), makes the three edits read-only in the button-face colour, and
// disables both searches and the class group. semGravar_ is set only when the buttons are locked
// too, so FormClose skips saving only in that case.
void TF_OrdemPagamentoDetalheItem::Trava(bool travado, bool botoes) {
  travado_ = travado;
  for (ui::TDBEdit* edicao : {edtOrdemVenda, edtInvoice, edtValorVinculado}) {
    edicao->SetReadOnly(travado);
    edicao->SetColor(travado ? ui::clBtnFace : ui::clWindow);
  }
  btnOrdemVenda->SetEnabled(!travado);
  btnInvoice->SetEnabled(!travado);
  rgClasse->SetEnabled(!travado);
  semGravar_ = botoes && travado;
  if (!botoes) return;
  // The menu entries go with their buttons: Ins and Ctrl+S never save a
  // locked item.
  for (ui::TSpeedButton* botao : {B_Novo, B_Grava}) botao->SetEnabled(!travado);
  for (ui::TMenuItem* entrada : {Novo1, Grava1}) entrada->SetEnabled(!travado);
}

void TF_OrdemPagamentoDetalheItem::FormClose(ui::TComponent* sender, ui::TCloseAction& action) {
  // A locked item is never saved on the way out either.
  if (semGravar_) return;
  TF_EditorSubRegistro::FormClose(sender, action);
}

// Both the invoice key and its shown number are cleared, since ItemBeforePost refuses an invoice
// that does not belong to the item's sales order.
void TF_OrdemPagamentoDetalheItem::LimpaInvoice() {
  db::TQuery& item = Item();
  item.FieldByName("ID_INVOICE").Clear();
  item.FieldByName("NUMERO_INVOICE").Clear();
}

void TF_OrdemPagamentoDetalheItem::OrdemVendaChange() {
  // Only the user's typing: not the edit showing another record.
  if (!edtOrdemVenda->Pending()) return;
  LimpaInvoice();
}

// Acts only with financial control on. The parameters come from the item and from the order
// (company and date). Each number is read through NumeroOuZero, so an empty field goes in as 0.
void TF_OrdemPagamentoDetalheItem::GeraLiquidacao() {
  TF_OrdemPagamentoDetalhe& detalhe = Detalhe();
  if (!detalhe.vAtivaControleFinanceiroNaOrdemPagamento) return;
  db::TQuery& item = Item();
  db::TQuery& ordem = Ordem();
  db::TQuery bloco;
  bloco.SetDatabaseName(core::kNomeConexao);
  // Without its COMMIT: the save's commit takes the item and its settlement
  // together, and its rollback undoes both.
  Atribui(bloco.SQL(), SemCommit(kGeraLiquidacaoTitulos));
  auto numero = [&](const char* parametro, const db::TQuery& origem, const char* coluna) {
    bloco.ParamByName(parametro).SetAsFloat(NumeroOuZero(origem.FieldByName(coluna)));
  };
  numero("id_ordem_pagamento_item", item, "ID_ORDEM_PAGAMENTO_ITEM");
  numero("id_ordem_pagamento", item, "ID_ORDEM_PAGAMENTO");
  numero("id_ordem_venda", item, "ID_ORDEM_VENDA");
  numero("id_invoice", item, "ID_INVOICE");
  numero("codigo_empresa", ordem, "CODIGO_EMPRESA");
  bloco.ParamByName("data_liquidacao").SetAsDateTime(ordem.FieldByName("DATA").AsDateTime());
  numero("valor_liquidacao", item, "VALOR_VINCULADO");
  bloco.ExecSQL();
}

}  // namespace payment_orders
