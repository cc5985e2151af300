// The order editor's linked items: the items tab and the rules of the items'
// dataset.
#include <exception>

#include "core/database_helpers.h"
#include "payment_orders/checks.h"
#include "payment_orders/item_editor.h"
#include "payment_orders/order_editor.h"
#include "rtl/exceptions.h"

namespace payment_orders {

namespace {

// Unlike the movements tab, the item buttons check only that the button itself is enabled and
// visible, not that a tab is shown.
bool Ativo(const ui::TControl* botao) { return botao->Enabled() && botao->Visible(); }

}  // namespace

// Hooks the item dataset's events and the tab's controls. The double-click and the menu entries go
// through the button handlers with the button as the sender, so a disabled button blocks them as
// well.
void TF_OrdemPagamentoDetalhe::LigaItens() {
  Q_OrdemPagamentoItem.AfterInsert = [this](db::TDataSet& d) { ItemAfterInsert(d); };
  Q_OrdemPagamentoItem.BeforePost = [this](db::TDataSet& d) { ItemBeforePost(d); };
  Q_OrdemPagamentoItem.AfterPost = [this](db::TDataSet& d) { ItemAfterPost(d); };
  Q_OrdemPagamentoItem.BeforeDelete = [this](db::TDataSet& d) { ItemBeforeDelete(d); };
  B_Adiciona->OnClick = [this](ui::TComponent* s) { B_AdicionaClick(s); };
  B_Altera->OnClick = [this](ui::TComponent* s) { B_AlteraClick(s); };
  B_Exclui->OnClick = [this](ui::TComponent* s) { B_ExcluiClick(s); };
  cxGridItemDBTV->OnCellDblClick = [this](grid::TcxGridDBTableView*, int, grid::TcxGridDBColumn*,
                                          bool&) { B_AlteraClick(B_Altera); };
  Adiciona1->OnClick = [this](ui::TComponent*) { B_AdicionaClick(B_Adiciona); };
  Exclui1->OnClick = [this](ui::TComponent*) { B_ExcluiClick(B_Exclui); };
}

// Same shape as the movement sub-record, with the item editor and true as the last flag.
TF_OrdemPagamentoDetalhe::TSubRegistro TF_OrdemPagamentoDetalhe::SubRegistroItem() {
  return {Q_OrdemPagamentoItem, "ID_ORDEM_PAGAMENTO_ITEM", *item_, true};
}

// ---------------------------------------------------------------- items tab

void TF_OrdemPagamentoDetalhe::B_AdicionaClick(ui::TComponent*) {
  if (!Ativo(B_Adiciona)) return;
  // The callback given to EditaSubRegistro refreshes the totals first, so that VALOR_SALDO is
  // current. It then refuses when the balance is 0 or less, comparing the scaled currency value.
  EditaSubRegistro(SubRegistroItem(), TAcaoSubRegistro::Novo, [this] {
    AtualizaTotais();
    if (Ordem().FieldByName("VALOR_SALDO").AsCurrency().scaled <= 0)
      payment_orders::Recusa(
          "Operação não permitida! Não existe Saldo a Vincular. Por favor verifique!",
          ui::TMsgDlgType::mtError);
  });
}

void TF_OrdemPagamentoDetalhe::B_AlteraClick(ui::TComponent*) {
  if (!Ativo(B_Altera)) return;
  EditaSubRegistro(SubRegistroItem(), TAcaoSubRegistro::Altera);
}

void TF_OrdemPagamentoDetalhe::B_ExcluiClick(ui::TComponent*) {
  if (!Ativo(B_Exclui)) return;
  ExcluiSubRegistro(SubRegistroItem(), "Erro ao excluir o Item Vinculado.");
}

// ---------------------------------------------------------------- item rules

int TF_OrdemPagamentoDetalhe::RegraPrePagamento(const rtl::Variant& ordemVenda) {
  // Reads the sales order's rule through a temporary query, sending an empty order as 0. No row,
  // or an empty value, gives 0, so callers treat 0 as no rule. FormShow treats any non-zero rule
  // as active, while ItemBeforeDelete checks only for 1.
  db::TQuery regra;
  regra.SetDatabaseName(core::kNomeConexao);
  regra.SQL().Add(kPrePagamento);
  regra.ParamByName("ID_ORDEM_VENDA").SetAsFloat(Vazio(ordemVenda) ? 0 : ordemVenda.AsFloat());
  regra.Open();
  if (regra.IsEmpty()) return 0;
  const db::TField& valor = regra.FieldByName("VALIDA_PRE_PAGTO_FATURAMENTO");
  return Vazio(valor.Value()) ? 0 : static_cast<int>(valor.AsInteger());
}

void TF_OrdemPagamentoDetalhe::AbreValidaOrdemVenda(const rtl::Variant& ordemVenda,
                                                    const rtl::Variant& invoice) {
  // Reopened on each call, so Q_ValidaOrdemVenda describes the given sales order and invoice, with
  // empty values sent as 0. FormShow and ItemBeforeDelete read QUANTIDADE and LIBERADA_EXPEDICAO
  // from it right after.
  Q_ValidaOrdemVenda.Close();
  Q_ValidaOrdemVenda.ParamByName("id_ordem_venda")
      .SetAsFloat(Vazio(ordemVenda) ? 0 : ordemVenda.AsFloat());
  Q_ValidaOrdemVenda.ParamByName("id_invoice").SetAsFloat(Vazio(invoice) ? 0 : invoice.AsFloat());
  Q_ValidaOrdemVenda.Open();
}

// Looks up the sales order with the company condition, plus the currency condition when naMoeda is
// set. When nothing is found, naoLocalizada runs before the refusal. The found CODIGO_MOEDA is
// then compared with the order's CODIGO_INDICE, and outraMoeda runs before a mismatch is refused;
// for example, the text "3" reads as 3 and matches an order currency of 3.
std::unique_ptr<db::TParams> TF_OrdemPagamentoDetalhe::BuscaOrdemVenda(
    const rtl::Variant& ordemVenda, bool naMoeda, const std::function<void()>& naoLocalizada,
    const std::function<void()>& outraMoeda) {
  db::TQuery& ordem = Ordem();
  const double empresa = lista_->EmpresaEscolhida().AsFloat();
  const double moeda = NumeroOuZero(ordem.FieldByName("CODIGO_INDICE"));
  std::unique_ptr<db::TParams> achada = core::BuscaRegistro(
      kBuscaOrdemVenda.tabela, kBuscaOrdemVenda.coluna, kBuscaOrdemVenda.chave,
      naMoeda ? CondicaoOrdemVenda(empresa, moeda) : CondicaoOrdemVenda(empresa),
      rtl::Variant(ordemVenda.AsFloat()));
  if (!achada) {
    if (naoLocalizada) naoLocalizada();
    payment_orders::Recusa("ATENÇÃO! Ordem de Venda não localizada. Por favor verifique!",
                           ui::TMsgDlgType::mtWarning);
  }
  // The codes are compared as numbers: the lookup gives them as text.
  const double moedaOrdemVenda =
      rtl::Variant(achada->ParamByName("CODIGO_MOEDA").AsString()).AsFloat();
  if (moedaOrdemVenda != moeda) {
    if (outraMoeda) outraMoeda();
    payment_orders::Recusa("Operação não permitida! A Moeda da Ordem de Pagamento(" +
                               ordem.FieldByName("DESCRICAO_INDICE").AsString() +
                               ") é diferente da Moeda da Ordem de Venda(" +
                               achada->ParamByName("DESCRICAO_INDICE").AsString() +
                               "). Por favor verifique!",
                           ui::TMsgDlgType::mtWarning);
  }
  return achada;
}

// limpa serves as both callbacks, so a missing sales order and one in another currency clear the
// same fields. The found DESCRICAO is returned.
std::string TF_OrdemPagamentoDetalhe::VerificaOrdemVendaItem(const rtl::Variant& ordemVenda,
                                                             const std::function<void()>& limpa) {
  return BuscaOrdemVenda(ordemVenda, false, limpa, limpa)->ParamByName("DESCRICAO").AsString();
}

// Totals and field states are refreshed on every open, so reopening the items after a change shows
// the new sums.
void TF_OrdemPagamentoDetalhe::ItemAfterOpen(db::TDataSet& dataset) {
  if (db::TField* campo = dataset.FindField("VALOR_VINCULADO"))
    campo->SetDisplayFormat(kFormatoValor);
  AtualizaTotais();
  Ativa_Desativa_Campos();
}

// Totals are refreshed first so that the VALOR_SALDO proposed as the linked value is current. The
// new item then gets a key from the item sequence, the order's key and class A.
void TF_OrdemPagamentoDetalhe::ItemAfterInsert(db::TDataSet& dataset) {
  AtualizaTotais();
  db::TQuery& ordem = Ordem();
  dataset.FieldByName("ID_ORDEM_PAGAMENTO_ITEM")
      .SetAsFloat(core::ProximoSequencial(kSqOrdemPagamentoItem));
  dataset.FieldByName("ID_ORDEM_PAGAMENTO")
      .SetValue(ordem.FieldByName("ID_ORDEM_PAGAMENTO").Value());
  dataset.FieldByName("VALOR_VINCULADO").SetValue(ordem.FieldByName("VALOR_SALDO").Value());
  dataset.FieldByName("TIPO").SetAsString("A");
}

void TF_OrdemPagamentoDetalhe::ItemBeforePost(db::TDataSet& dataset) {
  db::TQuery& ordem = Ordem();
  db::TField& vinculado = dataset.FieldByName("VALOR_VINCULADO");
  // The linked total may not pass the order's value; the item's value as
  // read is taken out of it.
  // An item that a failed save left in the cache was never read: 0.
  const rtl::Currency antigo = dataset.UpdateStatus() == db::TUpdateStatus::usInserted
                                   ? rtl::Currency{}
                                   : ComoMoeda(vinculado.OldValue());
  const rtl::Currency novo = ComoMoeda(vinculado.Value());
  // The order's linked total and value go in with the item's new and old values. For example, a
  // total of 800 and a value of 1000, with an item edited from 300 to 500, pass 800, 1000, 500 and
  // 300.
  if (VinculadoExcedeValor(ComoMoeda(ordem.FieldByName("VALOR_VINCULADO").Value()),
                           ComoMoeda(ordem.FieldByName("VALOR").Value()), novo, antigo))
    payment_orders::Recusa(
        "Operação não permitida! A Soma Total dos valores vinculados não poderá ser maior que o "
        "Valor da Ordem de Pagamento. Por favor verifique",
        ui::TMsgDlgType::mtError);
  // The sales order is required and must pass its field's check.
  const double ordemVenda = OrdemVendaObrigatoria(dataset);
  // Here the lookup has no currency condition, but the found order is still compared against the
  // payment order's currency, and no fields are cleared on failure.
  VerificaOrdemVendaItem(rtl::Variant(ordemVenda));
  // The invoice belongs to the sales order.
  const double invoice = NumeroOuZero(dataset.FieldByName("ID_INVOICE"));
  if (invoice != 0 &&
      core::BuscaValor(kBuscaInvoice.tabela, kBuscaInvoice.coluna, kBuscaInvoice.chave,
                       CondicaoInvoice(ordemVenda), rtl::Variant(invoice))
          .IsClear())
    payment_orders::Recusa(
        "ATENÇÃO! Invoice não localizado para esta ordem de venda. Por favor verifique!",
        ui::TMsgDlgType::mtWarning);
  // A balance needs an invoiced container.
  if (vAtivaControleFinanceiroNaOrdemPagamento && dataset.FieldByName("TIPO").AsString() == "S") {
    db::TQuery faturado;
    faturado.SetDatabaseName(core::kNomeConexao);
    Atribui(faturado.SQL(), kContainerFaturado);
    faturado.ParamByName("ID_INVOICE").SetAsFloat(invoice);
    faturado.ParamByName("ID_ORDEM_VENDA").SetAsFloat(ordemVenda);
    faturado.Open();
    if (faturado.IsEmpty() || faturado.FieldByName("FATURADO").AsInteger() == 0)
      payment_orders::Recusa(
          "Não é possível gravar porque a Ordem de Venda e Invoice informados não possuem "
          "container faturado!",
          ui::TMsgDlgType::mtWarning);
  }
  // The item's total moves to its new value once every check has passed.
  db::TField& total = dataset.FieldByName("TOTAL_VALOR_VINCULADO");
  // Example: a TOTAL_VALOR_VINCULADO of 800 with an item changed from 300 to 500 gives 800 + 500 -
  // 300 = 1000 in scaled units. A new item has an old value of 0, so the same total becomes 800 +
  // 500 = 1300.
  total.SetAsCurrency(rtl::Currency{ComoMoeda(total.Value()).scaled + novo.scaled - antigo.scaled});
}

void TF_OrdemPagamentoDetalhe::ItemAfterPost(db::TDataSet&) {
  // The item reaches the database in the editor's save, and its settlement
  // in the same transaction (the item editor's commit callback).
  AtualizaTotais();
}

void TF_OrdemPagamentoDetalhe::ItemBeforeDelete(db::TDataSet& dataset) {
  const rtl::Variant ordemVenda = dataset.FieldByName("ID_ORDEM_VENDA").Value();
  // Only rule 1 checks the sales order. A produced QUANTIDADE above 0, or a LIBERADA_EXPEDICAO
  // equal to 1, refuses the deletion; any other rule skips both checks.
  if (RegraPrePagamento(ordemVenda) == 1) {
    AbreValidaOrdemVenda(ordemVenda, dataset.FieldByName("ID_INVOICE").Value());
    if (!Q_ValidaOrdemVenda.IsEmpty()) {
      if (NumeroOuZero(Q_ValidaOrdemVenda.FieldByName("QUANTIDADE")) > 0)
        payment_orders::Recusa(
            "Operação não permitida! Ordem de venda já possui uma produção realizada. Por favor "
            "verifique",
            ui::TMsgDlgType::mtError);
      if (NumeroOuZero(Q_ValidaOrdemVenda.FieldByName("LIBERADA_EXPEDICAO")) == 1)
        payment_orders::Recusa(
            "Operação não permitida! Ordem de venda possui container liberado para expedição!",
            ui::TMsgDlgType::mtError);
    }
  }
  if (vAtivaControleFinanceiroNaOrdemPagamento) {
    // Inside the delete's transaction: the delete's commit or rollback
    // takes the removal with the row.
    db::TQuery remove;
    remove.SetDatabaseName(core::kNomeConexao);
    // Uses the same no-commit form as GeraLiquidacao, keyed on the item's ID_ORDEM_PAGAMENTO_ITEM
    // read through NumeroOuZero.
    Atribui(remove.SQL(), SemCommit(kExcluiLiquidacaoTitulos));
    remove.ParamByName("id_ordem_pagamento_item")
        .SetAsFloat(NumeroOuZero(dataset.FieldByName("ID_ORDEM_PAGAMENTO_ITEM")));
    remove.ExecSQL();
  }
}

}  // namespace payment_orders
