// The order editor's financial expenses: the tab of the order's bank
// movements, its own context menu, and the rules of the movements' dataset.
#include "core/database_helpers.h"
#include "payment_orders/movement_editor.h"
#include "payment_orders/order_editor.h"

namespace payment_orders {

// Wires the movement dataset's events and the tab's buttons to this window's handlers. A
// double-click on a cell runs the same path as the change button and passes that button as the
// sender, so the tab-and-button check still applies.
void TF_OrdemPagamentoDetalhe::LigaMovimentos() {
  Q_OrdemPagamentoMovimento.AfterInsert = [this](db::TDataSet& d) { MovimentoAfterInsert(d); };
  Q_OrdemPagamentoMovimento.BeforePost = [this](db::TDataSet& d) { MovimentoBeforePost(d); };
  B_Adiciona_Despesa->OnClick = [this](ui::TComponent* s) { B_Adiciona_DespesaClick(s); };
  B_Altera_Despesa->OnClick = [this](ui::TComponent* s) { B_Altera_DespesaClick(s); };
  B_Exclui_Despesa->OnClick = [this](ui::TComponent* s) { B_Exclui_DespesaClick(s); };
  view_OrdemPagamentoMovimento->OnCellDblClick = [this](grid::TcxGridDBTableView*, int,
                                                        grid::TcxGridDBColumn*, bool&) {
    B_Altera_DespesaClick(B_Altera_Despesa);
  };
  // The movement grid has a menu of its own, so that its entries never reach
  // the items.
  PopupMenuMovimento = new ui::TPopupMenu(this);
  PopupMenuMovimento->SetName("PopupMenuMovimento");
  // The menu entries call the button handlers, not EditaSubRegistro directly, so a hidden tab or a
  // disabled button also blocks the shortcut.
  AdicionaMovimento1 = PopupMenuMovimento->AddItem(
      "&Adiciona", "Ins", [this](ui::TComponent*) { B_Adiciona_DespesaClick(B_Adiciona_Despesa); },
      "AdicionaMovimento1");
  ModificaMovimento1 =
      PopupMenuMovimento->AddItem("&Modifica", "Enter", nullptr, "ModificaMovimento1");
  ExcluiMovimento1 = PopupMenuMovimento->AddItem(
      "&Exclui", "Ctrl+Del", [this](ui::TComponent*) { B_Exclui_DespesaClick(B_Exclui_Despesa); },
      "ExcluiMovimento1");
  cxGridMovimento->SetPopupMenu(PopupMenuMovimento);
}

// Reads ID_ORDEM_VENDA through NumeroOuZero and refuses the record when the result is 0. The
// number is returned for the caller to reuse, as ItemBeforePost does for its later lookups.
double OrdemVendaObrigatoria(const db::TDataSet& registro) {
  const double ordemVenda = NumeroOuZero(registro.FieldByName("ID_ORDEM_VENDA"));
  if (ordemVenda == 0)
    payment_orders::Recusa(
        "Operação não permitida! É obrigatório informar a Ordem de Venda. Por favor verifique",
        ui::TMsgDlgType::mtError);
  return ordemVenda;
}

// Describes the movement sub-record to the shared editing code: its dataset, its key column and
// the movement editor, with false as the last flag where the item's description passes true.
TF_OrdemPagamentoDetalhe::TSubRegistro TF_OrdemPagamentoDetalhe::SubRegistroMovimento() {
  return {Q_OrdemPagamentoMovimento, "ID_ORDEM_PAGAMENTO_MOVIMENTO", *movimento_, false};
}

namespace {

// A button of the movements tab acts only while the tab is shown (financial
// control) and the button is enabled.
bool AtivoNaAba(const ui::TTabSheet* aba, const ui::TControl* botao) {
  return aba->TabVisible() && botao->Enabled() && botao->Visible();
}

}  // namespace

void TF_OrdemPagamentoDetalhe::B_Adiciona_DespesaClick(ui::TComponent*) {
  if (!AtivoNaAba(tabDespesasFinanceiras, B_Adiciona_Despesa)) return;
  EditaSubRegistro(SubRegistroMovimento(), TAcaoSubRegistro::Novo);
}

void TF_OrdemPagamentoDetalhe::B_Altera_DespesaClick(ui::TComponent*) {
  if (!AtivoNaAba(tabDespesasFinanceiras, B_Altera_Despesa)) return;
  EditaSubRegistro(SubRegistroMovimento(), TAcaoSubRegistro::Altera);
}

void TF_OrdemPagamentoDetalhe::B_Exclui_DespesaClick(ui::TComponent*) {
  if (!AtivoNaAba(tabDespesasFinanceiras, B_Exclui_Despesa)) return;
  ExcluiSubRegistro(SubRegistroMovimento(), "Erro ao excluir a Despesa Financeira.");
}

// VALOR is formatted only if the opened query has that column, so a query without it still opens.
void TF_OrdemPagamentoDetalhe::MovimentoAfterOpen(db::TDataSet& dataset) {
  if (db::TField* campo = dataset.FindField("VALOR")) campo->SetDisplayFormat(kFormatoValor);
}

// Fills a new movement from the current order: a fresh key from the movement sequence, the order's
// key and date, the order's VALOR_SALDO as the proposed value, and type M.
void TF_OrdemPagamentoDetalhe::MovimentoAfterInsert(db::TDataSet& dataset) {
  db::TQuery& ordem = Ordem();
  dataset.FieldByName("ID_ORDEM_PAGAMENTO_MOVIMENTO")
      .SetAsFloat(core::ProximoSequencial(kSqOrdemPagamentoMovimento));
  dataset.FieldByName("ID_ORDEM_PAGAMENTO")
      .SetValue(ordem.FieldByName("ID_ORDEM_PAGAMENTO").Value());
  dataset.FieldByName("DATA").SetValue(ordem.FieldByName("DATA").Value());
  dataset.FieldByName("VALOR").SetValue(ordem.FieldByName("VALOR_SALDO").Value());
  dataset.FieldByName("TIPO").SetAsString("M");
}

// Checks run before the save: first that a sales order is set, then that the movement's
// CODIGO_MOEDA equals the order's CODIGO_INDICE, compared as numbers. For example, 2 against 2
// passes, while 2 against 1 is refused with both codes and descriptions in the message.
void TF_OrdemPagamentoDetalhe::MovimentoBeforePost(db::TDataSet& dataset) {
  OrdemVendaObrigatoria(dataset);
  db::TQuery& ordem = Ordem();
  if (NumeroOuZero(dataset.FieldByName("CODIGO_MOEDA")) !=
      NumeroOuZero(ordem.FieldByName("CODIGO_INDICE"))) {
    // While the movement editor is in front, edtMoeda only becomes this
    // window's focus target; it takes the focus when this window is active
    // again.
    payment_orders::Recusa("Atenção! A moeda informada na Ordem de Venda " +
                               dataset.FieldByName("CODIGO_MOEDA").AsString() + " - " +
                               dataset.FieldByName("DESCRICAO_MOEDA").AsString() +
                               " precisa ser a mesma da Ordem de Pagamento " +
                               ordem.FieldByName("CODIGO_INDICE").AsString() + " - " +
                               ordem.FieldByName("DESCRICAO_INDICE").AsString(),
                           ui::TMsgDlgType::mtError, edtMoeda);
  }
}

}  // namespace payment_orders
