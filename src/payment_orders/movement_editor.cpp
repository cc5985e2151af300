#include "payment_orders/movement_editor.h"

#include <tuple>

#include "core/database_helpers.h"
#include "db/query.h"
#include "payment_orders/controls.h"
#include "payment_orders/order_editor.h"
#include "rtl/exceptions.h"
#include "rtl/text.h"
#include "ui/application.h"

namespace payment_orders {

TF_OrdemPagamentoDetalheMovimento* F_OrdemPagamentoDetalheMovimento = nullptr;

namespace {

void Esvazia(db::TDataSet& dataset, std::initializer_list<const char*> colunas) {
  for (const char* coluna : colunas) dataset.FieldByName(coluna).Clear();
}

}  // namespace

TF_OrdemPagamentoDetalheMovimento::TF_OrdemPagamentoDetalheMovimento(ui::TComponent* owner)
    : TF_EditorSubRegistro(owner, "F_OrdemPagamentoDetalheMovimento",
                           "Ordem de Pagamento - Detalhes Movimento Bancário", 525, 289) {
  db::TDataSource* movimento = &Detalhe().DS_OrdemPagamentoMovimento;

  pnlDados = new ui::TPanel(this);
  pnlDados->SetName("pnlDados");
  pnlDados->SetParent(this);
  pnlDados->SetAlign(ui::TAlign::alClient);
  // The rows in tab order.
  std::tie(lblOrdemVenda, edtOrdemVenda, btnOrdemVenda, txtOrdemVenda) = CriaLinhaCodigo(
      this, pnlDados, movimento, "Ordem Venda", "lblOrdemVenda", "edtOrdemVenda", "ID_ORDEM_VENDA",
      "btnOrdemVenda", "txtOrdemVenda", "DESCRICAO_ORDEM_VENDA", 8);
  std::tie(lblInvoice, edtInvoice, btnInvoice, txtInvoice) =
      CriaLinhaCodigo(this, pnlDados, movimento, "Invoice", "lblInvoice", "edtInvoice",
                      "ID_INVOICE", "btnInvoice", "txtInvoice", "NUMERO_INVOICE", 33);
  std::tie(lblHistorico, DBEdit2, b_PesquisaHistorico, DBTextDESC_HISTORICO) = CriaLinhaCodigo(
      this, pnlDados, movimento, "Histórico", "lblHistorico", "DBEdit2", "CODIGO_HISTORICO",
      "b_PesquisaHistorico", "DBTextDESC_HISTORICO", "DESCRICAO_HISTORICO", 58);
  lblTipo = CriaRotulo(this, pnlDados, "lblTipo", "Tipo", 8, 83);
  DBText1 = CriaTexto(this, pnlDados, "DBText1", movimento, "DESC_TIPO_ESPECIE", 120, 83);
  std::tie(lblContaContabil, DBE_CC, B_CC, DBT_ContaContabil) =
      CriaLinhaCodigo(this, pnlDados, movimento, "Conta Contábil", "lblContaContabil", "DBE_CC",
                      "CONTA", "B_CC", "DBT_ContaContabil", "DESCRICAO_CONTA_CONTABIL", 108);
  lblData = CriaRotulo(this, pnlDados, "lblData", "Data", 8, 133);
  cxDBDateEdit1 =
      CriaEdicao<ui::TDBDateEdit>(this, pnlDados, "cxDBDateEdit1", movimento, "DATA", 120, 133);
  LabelValor = CriaRotulo(this, pnlDados, "LabelValor", "Valor", 8, 158);
  DBEdit5 = CriaEdicao<ui::TDBEdit>(this, pnlDados, "DBEdit5", movimento, "VALOR", 120, 158);

  campoOrdemVenda_ = std::make_unique<TCampoCodigo>(TCampoCodigo::TDefinicao{
      .edit = edtOrdemVenda,
      .botao = btnOrdemVenda,
      .pesquisa =
          [this] {
            db::TQuery& ordem = Ordem();
            return PesquisaGlobal5(
                PesquisaOrdemVenda(NumeroOuZero(ordem.FieldByName("CODIGO_INDICE")),
                                   Detalhe().Lista().EmpresaEscolhida().AsFloat()),
                1, 2, 1);
          },
      .saida = [this](TCampoCodigo& c, const rtl::Variant& v) { SaiOrdemVenda(c, v); },
      .vazio =
          [this] {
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
            Esvazia(Movimento(), {"CODIGO_CONTA_CONTABIL", "DESCRICAO_CONTA_CONTABIL"});
          },
  });

  // The helpers let go of their edits before the window frees its controls.
  OnDestroy = [this](ui::TComponent*) {
    campoOrdemVenda_.reset();
    campoInvoice_.reset();
    campoHistorico_.reset();
    campoContaContabil_.reset();
  };
  SetActiveControl(edtOrdemVenda);
}

TF_OrdemPagamentoDetalheMovimento::~TF_OrdemPagamentoDetalheMovimento() {
  campoOrdemVenda_.reset();
  campoInvoice_.reset();
  campoHistorico_.reset();
  campoContaContabil_.reset();
  BeginDestroy();
  if (F_OrdemPagamentoDetalheMovimento == this) F_OrdemPagamentoDetalheMovimento = nullptr;
}

db::TDataSet& TF_OrdemPagamentoDetalheMovimento::Movimento() const {
  return Detalhe().Q_OrdemPagamentoMovimento;
}

double TF_OrdemPagamentoDetalheMovimento::Matriz() const {
  return core::EmpresaMatriz(NumeroOuZero(Ordem().FieldByName("CODIGO_EMPRESA")));
}

void TF_OrdemPagamentoDetalheMovimento::FormShow(ui::TComponent* sender) {
  core::TF_DetailGrid5::FormShow(sender);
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
    default:
      break;
  }
  if (edtOrdemVenda->CanFocus()) edtOrdemVenda->SetFocus();
}

void TF_OrdemPagamentoDetalheMovimento::SaiOrdemVenda(TCampoCodigo&, const rtl::Variant& codigo) {
  db::TDataSet& movimento = Movimento();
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
  movimento.FieldByName("CODIGO_MOEDA")
      .SetValue(rtl::Variant(ordemVenda->ParamByName("CODIGO_MOEDA").AsString()).AsFloat());
  movimento.FieldByName("DESCRICAO_MOEDA")
      .SetAsString(ordemVenda->ParamByName("DESCRICAO_INDICE").AsString());
}

void TF_OrdemPagamentoDetalheMovimento::SaiInvoice(TCampoCodigo& campo,
                                                   const rtl::Variant& codigo) {
  db::TDataSet& movimento = Movimento();
  const double ordemVenda = NumeroOuZero(movimento.FieldByName("ID_ORDEM_VENDA"));
  const std::string condicao = ordemVenda != 0 ? CondicaoInvoice(ordemVenda) : "";
  TCampoCodigo::Descricao(kBuscaInvoice, "NUMERO_INVOICE",
                          "ATENÇÃO! Invoice não localizada. Por favor verifique!",
                          [&condicao] { return condicao; })(campo, codigo);
  // The invoice names its sales order; the sales order's currency is not
  // read again here.
  const rtl::Variant daInvoice =
      core::BuscaValor(kBuscaOrdemVendaDaInvoice.tabela, kBuscaOrdemVendaDaInvoice.coluna,
                       kBuscaOrdemVendaDaInvoice.chave, "", rtl::Variant(codigo.AsFloat()));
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
  historico.ParamByName("codigo_historico_bancario")
      .SetAsFloat(Vazio(codigo) ? 0 : codigo.AsFloat());
  historico.Open();
  if (historico.IsEmpty()) {
    movimento.FieldByName("DESCRICAO_HISTORICO").SetAsString("");
    movimento.FieldByName("DESC_TIPO_ESPECIE").SetAsString("");
    return;
  }
  const std::string tipo = historico.FieldByName("tipo").AsString();
  if (vDespesasFinanceiras && tipo != "D" && tipo != "C") {
    ui::TApplication* aplicacao = Application();
    (aplicacao ? *aplicacao : ui::DefaultApplication())
        .MessageBox(
            "Histórico bancário não permitido! Informe históricos com Espécie Débito ou Crédito.",
            "Atenção", ui::MB_OK | ui::MB_ICONWARNING);
    Esvazia(movimento, {"CODIGO_HISTORICO", "DESCRICAO_HISTORICO", "DESC_TIPO_ESPECIE"});
    rtl::Abort();
  }
  movimento.FieldByName("DESCRICAO_HISTORICO").SetValue(historico.FieldByName("Descricao").Value());
  movimento.FieldByName("DESC_TIPO_ESPECIE")
      .SetValue(historico.FieldByName("DESC_TIPO_ESPECIE").Value());
}

rtl::Variant TF_OrdemPagamentoDetalheMovimento::BuscaContaContabil(const std::string& letra,
                                                                   double matriz, double conta) {
  if (letra != "C" && letra != "D") return rtl::Variant();
  db::TQuery consulta;
  consulta.SetDatabaseName(core::kNomeConexao);
  consulta.SQL().Add(kBuscaContaContabil);
  consulta.ParamByName("CONTA").SetAsFloat(conta);
  consulta.ParamByName("MATRIZ").SetAsFloat(matriz);
  consulta.Open();
  if (consulta.IsEmpty()) return rtl::Variant();
  return consulta.FieldByName(letra == "C" ? "CODIGO_CONTA_CONTABIL" : "DESCRICAO").Value();
}

rtl::Variant TF_OrdemPagamentoDetalheMovimento::PesquisaContaContabil() {
  const double matriz = Matriz();
  const rtl::Variant escolha =
      PesquisaGlobal5(payment_orders::PesquisaContaContabil(matriz), 1, 1, 1);
  if (Vazio(escolha)) return rtl::Variant();
  const rtl::Variant codigo = BuscaContaContabil("C", matriz, escolha.AsFloat());
  if (Vazio(codigo))
    payment_orders::Recusa("Conta Contábil não encontrada. Por favor, verifique!",
                           ui::TMsgDlgType::mtError);
  Movimento().FieldByName("CODIGO_CONTA_CONTABIL").SetValue(codigo);
  // The helper puts the number into CONTA and runs the exit step on it.
  return escolha;
}

void TF_OrdemPagamentoDetalheMovimento::SaiContaContabil(TCampoCodigo&, const rtl::Variant& conta) {
  db::TDataSet& movimento = Movimento();
  const double matriz = Matriz();
  const double numero = conta.AsFloat();
  const rtl::Variant descricao = BuscaContaContabil("D", matriz, numero);
  if (Vazio(descricao)) {
    Esvazia(movimento, {"DESCRICAO_CONTA_CONTABIL", "CONTA"});
    payment_orders::Recusa("Conta Contábil não localizada. Por favor, verifique!",
                           ui::TMsgDlgType::mtError, DBE_CC);
  }
  const rtl::Variant codigo = BuscaContaContabil("C", matriz, numero);
  if (Vazio(codigo))
    payment_orders::Recusa("Conta Contábil não encontrada. Por favor, verifique!",
                           ui::TMsgDlgType::mtError);
  movimento.FieldByName("CODIGO_CONTA_CONTABIL").SetValue(codigo);
  movimento.FieldByName("DESCRICAO_CONTA_CONTABIL").SetValue(descricao);
}

}  // namespace payment_orders
