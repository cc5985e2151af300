/*
 * Builds and drives the movement editor window. It lays out data-aware controls bound to the order
 * editor's DS_OrdemPagamentoMovimento, then wraps four code rows (sales order, invoice, bank
 * history, ledger account) in TCampoCodigo helpers. Each helper has search, exit and empty
 * callbacks that write into the current record of Movimento(). The exit steps look up related
 * values and fill the description columns; a bad code is refused through Recusa or rtl::Abort. The
 * helpers are released before the window frees its controls, in both OnDestroy and the destructor.
 */
#include "payment_orders/movement_editor.h"

#include "core/database_helpers.h"
#include "db/query.h"
#include "payment_orders/controls.h"
#include "payment_orders/order_editor.h"
#include "rtl/exceptions.h"
#include "rtl/text.h"
#include "ui/application.h"
#include "ui/layout.h"

namespace payment_orders {

// Set by the order editor's FormCreate to its newest movement editor; the destructor clears it
// only while it still points at that window.
TF_OrdemPagamentoDetalheMovimento* F_OrdemPagamentoDetalheMovimento = nullptr;

namespace {

// Clears each named column of the dataset's current record, in the order given.
void Esvazia(db::TDataSet& dataset, std::initializer_list<const char*> colunas) {
  for (const char* coluna : colunas) dataset.FieldByName(coluna).Clear();
}

}  // namespace

TF_OrdemPagamentoDetalheMovimento::TF_OrdemPagamentoDetalheMovimento(ui::TComponent* owner)
    : TF_EditorSubRegistro(owner, "F_OrdemPagamentoDetalheMovimento",
                           "Ordem de Pagamento - Detalhes Movimento Bancário", 525, 289) {
  // CriaCampos must run first: the helpers built by CriaCamposCodigo take the edits and buttons
  // that the layout creates.
  CriaCampos();
  CriaCamposCodigo();

  // The helpers let go of their edits before the window frees its controls.
  OnDestroy = [this](ui::TComponent*) {
    campoOrdemVenda_.reset();
    campoInvoice_.reset();
    campoHistorico_.reset();
    campoContaContabil_.reset();
  };
  // FormShow also moves the focus here each time the window is shown, if the edit can take it.
  SetActiveControl(edtOrdemVenda);
}

void TF_OrdemPagamentoDetalheMovimento::CriaCampos() {
  // The rows in tab order.
  const ui::TLayoutRow linhas[] = {
      {pnlDados, "pnlDados", "", 0, 0, 0, 0, "", "", ui::TAlign::alClient},
      {lblOrdemVenda, "lblOrdemVenda", "pnlDados", 8, 8, 0, 0, "Ordem Venda"},
      {edtOrdemVenda, "edtOrdemVenda", "pnlDados", 120, 8, 0, 0, "", "ID_ORDEM_VENDA"},
      {btnOrdemVenda, "btnOrdemVenda", "pnlDados", 190, 8},
      {txtOrdemVenda, "txtOrdemVenda", "pnlDados", 215, 8, 0, 0, "", "DESCRICAO_ORDEM_VENDA"},
      {lblInvoice, "lblInvoice", "pnlDados", 8, 33, 0, 0, "Invoice"},
      {edtInvoice, "edtInvoice", "pnlDados", 120, 33, 0, 0, "", "ID_INVOICE"},
      {btnInvoice, "btnInvoice", "pnlDados", 190, 33},
      {txtInvoice, "txtInvoice", "pnlDados", 215, 33, 0, 0, "", "NUMERO_INVOICE"},
      {lblHistorico, "lblHistorico", "pnlDados", 8, 58, 0, 0, "Histórico"},
      {DBEdit2, "DBEdit2", "pnlDados", 120, 58, 0, 0, "", "CODIGO_HISTORICO"},
      {b_PesquisaHistorico, "b_PesquisaHistorico", "pnlDados", 190, 58},
      {DBTextDESC_HISTORICO, "DBTextDESC_HISTORICO", "pnlDados", 215, 58, 0, 0, "",
       "DESCRICAO_HISTORICO"},
      {lblTipo, "lblTipo", "pnlDados", 8, 83, 0, 0, "Tipo"},
      {DBText1, "DBText1", "pnlDados", 120, 83, 0, 0, "", "DESC_TIPO_ESPECIE"},
      {lblContaContabil, "lblContaContabil", "pnlDados", 8, 108, 0, 0, "Conta Contábil"},
      {DBE_CC, "DBE_CC", "pnlDados", 120, 108, 0, 0, "", "CONTA"},
      {B_CC, "B_CC", "pnlDados", 190, 108},
      {DBT_ContaContabil, "DBT_ContaContabil", "pnlDados", 215, 108, 0, 0, "",
       "DESCRICAO_CONTA_CONTABIL"},
      {lblData, "lblData", "pnlDados", 8, 133, 0, 0, "Data"},
      {cxDBDateEdit1, "cxDBDateEdit1", "pnlDados", 120, 133, 0, 0, "", "DATA"},
      {LabelValor, "LabelValor", "pnlDados", 8, 158, 0, 0, "Valor"},
      {DBEdit5, "DBEdit5", "pnlDados", 120, 158, 0, 0, "", "VALOR"},
  };
  // Rows that carry a field name are bound to the order editor's movement data source; rows with
  // an empty field name stay unbound labels, panels and buttons.
  ui::BuildLayout(*this, *this, &Detalhe().DS_OrdemPagamentoMovimento, linhas);
  // Search buttons are speed buttons, so they never take the focus.
  for (ui::TSpeedButton* botao : {btnOrdemVenda, btnInvoice, b_PesquisaHistorico, B_CC})
    botao->SetFlat(true);
}

void TF_OrdemPagamentoDetalheMovimento::CriaCamposCodigo() {
  campoOrdemVenda_ = std::make_unique<TCampoCodigo>(TCampoCodigo::TDefinicao{
      .edit = edtOrdemVenda,
      .botao = btnOrdemVenda,
      .pesquisa =
          [this] {
            // The search is narrowed by the order's CODIGO_INDICE (0 when the field is empty) and
            // by the company chosen in the list.
            db::TQuery& ordem = Ordem();
            return PesquisaGlobal5(
                PesquisaOrdemVenda(NumeroOuZero(ordem.FieldByName("CODIGO_INDICE")),
                                   Detalhe().Lista().EmpresaEscolhida().AsFloat()),
                1, 2, 1);
          },
      .saida = [this](TCampoCodigo& c, const rtl::Variant& v) { SaiOrdemVenda(c, v); },
      .vazio =
          [this] {
            // Emptying the code also drops the description and currency, so none are left over
            // from the previous sales order.
            Esvazia(Movimento(), {"DESCRICAO_ORDEM_VENDA", "CODIGO_MOEDA", "DESCRICAO_MOEDA"});
          },
  });
  campoInvoice_ = std::make_unique<TCampoCodigo>(TCampoCodigo::TDefinicao{
      .edit = edtInvoice,
      .botao = btnInvoice,
      .pesquisa = [this] { return PesquisaInvoiceDaOrdemVenda(Movimento()); },
      .saida = [this](TCampoCodigo& c, const rtl::Variant& v) { SaiInvoice(c, v); },
      .vazio = [this] { Esvazia(Movimento(), {"NUMERO_INVOICE"}); },
  });
  campoHistorico_ = std::make_unique<TCampoCodigo>(TCampoCodigo::TDefinicao{
      .edit = DBEdit2,
      .botao = b_PesquisaHistorico,
      .pesquisa =
          [this] { return PesquisaGlobal5(PesquisaHistorico(vDespesasFinanceiras), 2, 1, 3); },
      .saida = [this](TCampoCodigo&, const rtl::Variant& v) { SaiHistorico(v); },
      .vazio = [this] { SaiHistorico(rtl::Variant()); },
  });
  campoContaContabil_ = std::make_unique<TCampoCodigo>(TCampoCodigo::TDefinicao{
      .edit = DBE_CC,
      .botao = B_CC,
      .pesquisa = [this] { return PesquisaContaContabil(); },
      .saida = [this](TCampoCodigo& c, const rtl::Variant& v) { SaiContaContabil(c, v); },
      .vazio =
          [this] {
            // Clearing the account also removes its code and description, so the grid shows no
            // stale account.
            Esvazia(Movimento(), {"CODIGO_CONTA_CONTABIL", "DESCRICAO_CONTA_CONTABIL"});
          },
  });
}

TF_OrdemPagamentoDetalheMovimento::~TF_OrdemPagamentoDetalheMovimento() {
  // The helpers are reset in the same order as in OnDestroy; a second reset of an already empty
  // pointer does nothing.
  campoOrdemVenda_.reset();
  campoInvoice_.reset();
  campoHistorico_.reset();
  campoContaContabil_.reset();
  BeginDestroy();
  // The check keeps a newer instance's pointer intact when an older window is freed.
  if (F_OrdemPagamentoDetalheMovimento == this) F_OrdemPagamentoDetalheMovimento = nullptr;
}

db::TDataSet& TF_OrdemPagamentoDetalheMovimento::Movimento() const {
  // Detalhe() is the owning order editor; the movement query lives there, not in this window.
  return Detalhe().Q_OrdemPagamentoMovimento;
}

double TF_OrdemPagamentoDetalheMovimento::Matriz() const {
  // An empty CODIGO_EMPRESA becomes 0 before the head company is looked up.
  return core::EmpresaMatriz(NumeroOuZero(Ordem().FieldByName("CODIGO_EMPRESA")));
}

void TF_OrdemPagamentoDetalheMovimento::FormShow(ui::TComponent* sender) {
  core::TF_DetailGrid5::FormShow(sender);
  // With CIFRA_MOEDA "US$" the caption becomes "Valor (US$)"; a blank or all-space value leaves
  // plain "Valor".
  const std::string cifra = rtl::Trim(Ordem().FieldByName("CIFRA_MOEDA").AsString());
  LabelValor->SetCaption(cifra.empty() ? "Valor" : "Valor (" + cifra + ")");
  // The date of an existing movement stays as it was.
  switch (Movimento().State()) {
    case db::TDataSetState::dsEdit:
      cxDBDateEdit1->SetEnabled(false);
      cxDBDateEdit1->SetColor(ui::clMenu);
      break;
    case db::TDataSetState::dsInsert:
      cxDBDateEdit1->SetEnabled(true);
      cxDBDateEdit1->SetColor(ui::clWindow);
      break;
    // In any other state the date edit keeps whatever enabling and colour it had last.
    default:
      break;
  }
  if (edtOrdemVenda->CanFocus()) edtOrdemVenda->SetFocus();
}

// The exit step of the sales order code: it resolves the order through the order editor and copies
// its description and currency into the movement.
void TF_OrdemPagamentoDetalheMovimento::SaiOrdemVenda(TCampoCodigo&, const rtl::Variant& codigo) {
  db::TDataSet& movimento = Movimento();
  // Two clearing steps are handed over: the first also clears DESCRICAO_MOEDA, the second leaves
  // it.
  const std::unique_ptr<db::TParams> ordemVenda = Detalhe().BuscaOrdemVenda(
      codigo, true,
      [&] {
        Esvazia(movimento,
                {"DESCRICAO_ORDEM_VENDA", "ID_ORDEM_VENDA", "CODIGO_MOEDA", "DESCRICAO_MOEDA"});
      },
      [&] {
        Esvazia(movimento, {"DESCRICAO_ORDEM_VENDA", "ID_ORDEM_VENDA", "CODIGO_MOEDA"});
      });
  movimento.FieldByName("DESCRICAO_ORDEM_VENDA")
      .SetAsString(ordemVenda->ParamByName("DESCRICAO").AsString());
  // The currency code arrives as text and is stored as a number; for example "3" becomes 3.0.
  movimento.FieldByName("CODIGO_MOEDA")
      .SetValue(rtl::Variant(ordemVenda->ParamByName("CODIGO_MOEDA").AsString()).AsFloat());
  movimento.FieldByName("DESCRICAO_MOEDA")
      .SetAsString(ordemVenda->ParamByName("DESCRICAO_INDICE").AsString());
}

void TF_OrdemPagamentoDetalheMovimento::SaiInvoice(TCampoCodigo& campo,
                                                   const rtl::Variant& codigo) {
  db::TDataSet& movimento = Movimento();
  // No sales order on the movement gives 0, and 0 means no condition.
  const double ordemVenda = NumeroOuZero(movimento.FieldByName("ID_ORDEM_VENDA"));
  // With a sales order, the invoice lookup is narrowed to that order; otherwise it gets an empty
  // condition.
  const std::string condicao = ordemVenda != 0 ? CondicaoInvoice(ordemVenda) : "";
  // Descricao builds an exit step and it is run at once: it fills NUMERO_INVOICE from the code or
  // shows the not-found message.
  TCampoCodigo::Descricao(kBuscaInvoice, "NUMERO_INVOICE",
                          "ATENÇÃO! Invoice não localizada. Por favor verifique!",
                          [&condicao] { return condicao; })(campo, codigo);
  // The invoice names its sales order; the sales order's currency is not
  // read again here.
  const rtl::Variant daInvoice =
      core::BuscaValor(kBuscaOrdemVendaDaInvoice.tabela, kBuscaOrdemVendaDaInvoice.coluna,
                       kBuscaOrdemVendaDaInvoice.chave, "", rtl::Variant(codigo.AsFloat()));
  // When the invoice names no sales order, the movement's sales order fields are left as they
  // were.
  if (daInvoice.IsClear()) return;
  movimento.FieldByName("ID_ORDEM_VENDA").SetValue(daInvoice);
  movimento.FieldByName("DESCRICAO_ORDEM_VENDA")
      .SetValue(core::BuscaValor(kBuscaDescricaoOrdemVenda.tabela, kBuscaDescricaoOrdemVenda.coluna,
                                 kBuscaDescricaoOrdemVenda.chave, "", daInvoice));
}

void TF_OrdemPagamentoDetalheMovimento::SaiHistorico(const rtl::Variant& codigo) {
  db::TDataSet& movimento = Movimento();
  db::TQuery historico;
  historico.SetDatabaseName(core::kNomeConexao);
  Atribui(historico.SQL(), kHistorico);
  // A Null or empty code is sent as 0.
  historico.ParamByName("codigo_historico_bancario")
      .SetAsFloat(Vazio(codigo) ? 0 : codigo.AsFloat());
  historico.Open();
  // No such history: both descriptions are blanked and the typed code is kept.
  if (historico.IsEmpty()) {
    movimento.FieldByName("DESCRICAO_HISTORICO").SetAsString("");
    movimento.FieldByName("DESC_TIPO_ESPECIE").SetAsString("");
    return;
  }
  const std::string tipo = historico.FieldByName("tipo").AsString();
  // With the restriction on, any kind other than 'D' or 'C' is refused. The three history columns
  // are cleared, and Abort stops the exit silently after the message.
  if (vDespesasFinanceiras && tipo != "D" && tipo != "C") {
    // Falls back to the default application object when none is set.
    ui::TApplication* aplicacao = Application();
    (aplicacao ? *aplicacao : ui::DefaultApplication())
        .MessageBox(
            "Histórico bancário não permitido! Informe históricos com Espécie Débito ou Crédito.",
            "Atenção", ui::MB_OK | ui::MB_ICONWARNING);
    Esvazia(movimento, {"CODIGO_HISTORICO", "DESCRICAO_HISTORICO", "DESC_TIPO_ESPECIE"});
    rtl::Abort();
  }
  // The description and the kind's text come from the same row, so the grid's Tipo column follows
  // the history.
  movimento.FieldByName("DESCRICAO_HISTORICO").SetValue(historico.FieldByName("Descricao").Value());
  movimento.FieldByName("DESC_TIPO_ESPECIE")
      .SetValue(historico.FieldByName("DESC_TIPO_ESPECIE").Value());
}

rtl::Variant TF_OrdemPagamentoDetalheMovimento::BuscaContaContabil(const std::string& letra,
                                                                   double matriz, double conta) {
  // Any letter other than "C" or "D" returns Null before any query runs.
  if (letra != "C" && letra != "D") return rtl::Variant();
  db::TQuery consulta;
  consulta.SetDatabaseName(core::kNomeConexao);
  consulta.SQL().Add(kBuscaContaContabil);
  consulta.ParamByName("CONTA").SetAsFloat(conta);
  consulta.ParamByName("MATRIZ").SetAsFloat(matriz);
  consulta.Open();
  if (consulta.IsEmpty()) return rtl::Variant();
  // One query serves both letters. SaiContaContabil calls this twice for the same account, once
  // for "D" and once for "C", so the query runs twice.
  return consulta.FieldByName(letra == "C" ? "CODIGO_CONTA_CONTABIL" : "DESCRICAO").Value();
}

rtl::Variant TF_OrdemPagamentoDetalheMovimento::PesquisaContaContabil() {
  const double matriz = Matriz();
  const rtl::Variant escolha =
      PesquisaGlobal5(payment_orders::PesquisaContaContabil(matriz), 1, 1, 1);
  // Nothing chosen in the search returns Null and leaves the movement unchanged.
  if (Vazio(escolha)) return rtl::Variant();
  const rtl::Variant codigo = BuscaContaContabil("C", matriz, escolha.AsFloat());
  // The code is checked again after the search, since the chosen number may have no account for
  // this head company.
  if (Vazio(codigo))
    payment_orders::Recusa("Conta Contábil não encontrada. Por favor, verifique!",
                           ui::TMsgDlgType::mtError);
  Movimento().FieldByName("CODIGO_CONTA_CONTABIL").SetValue(codigo);
  // The helper puts the number into CONTA and runs the exit step on it.
  return escolha;
}

// The exit step of the account number: it fetches the description first and then the code, both
// for the order's head company.
void TF_OrdemPagamentoDetalheMovimento::SaiContaContabil(TCampoCodigo&, const rtl::Variant& conta) {
  db::TDataSet& movimento = Movimento();
  const double matriz = Matriz();
  const double numero = conta.AsFloat();
  const rtl::Variant descricao = BuscaContaContabil("D", matriz, numero);
  // An unknown number clears the description and CONTA and refuses with the focus on DBE_CC.
  if (Vazio(descricao)) {
    Esvazia(movimento, {"DESCRICAO_CONTA_CONTABIL", "CONTA"});
    payment_orders::Recusa("Conta Contábil não localizada. Por favor, verifique!",
                           ui::TMsgDlgType::mtError, DBE_CC);
  }
  const rtl::Variant codigo = BuscaContaContabil("C", matriz, numero);
  if (Vazio(codigo))
    payment_orders::Recusa("Conta Contábil não encontrada. Por favor, verifique!",
                           ui::TMsgDlgType::mtError);
  // Both columns are written together, after both lookups have been made.
  movimento.FieldByName("CODIGO_CONTA_CONTABIL").SetValue(codigo);
  movimento.FieldByName("DESCRICAO_CONTA_CONTABIL").SetValue(descricao);
}

}  // namespace payment_orders
