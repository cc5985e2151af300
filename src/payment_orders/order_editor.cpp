/*
 * Edits one payment order, the list's current MainTable row, in a window with a header of bound
 * fields and two tabs: linked items and financial movements. Each tab has a cached-update query
 * with its own update object. FormCreate creates the item and movement sub-editors; FormShow
 * reopens the item query for the order and reads the company settings that show or hide the
 * movement tab and the current-account row. The bank, currency and account codes are TCampoCodigo
 * helpers; a typed account number sets PesquisarConta and is resolved on exit. Sub-record changes
 * save the order first, then refresh the dataset, the totals and the header lock.
 */
#include "payment_orders/order_editor.h"

#include <exception>

#include "core/database_helpers.h"
#include "core/library.h"
#include "payment_orders/controls.h"
#include "payment_orders/item_editor.h"
#include "payment_orders/movement_editor.h"
#include "rtl/exceptions.h"
#include "rtl/text.h"
#include "ui/layout.h"

namespace payment_orders {

// Points at the newest order editor; cleared by its destructor only while it still names that
// window.
TF_OrdemPagamentoDetalhe* F_OrdemPagamentoDetalhe = nullptr;

namespace {

// True only in edit or insert state; browse and every other state count as not editing.
bool Editando(const db::TDataSet& dataset) {
  return dataset.State() == db::TDataSetState::dsEdit ||
         dataset.State() == db::TDataSetState::dsInsert;
}

}  // namespace

TF_OrdemPagamentoDetalhe::TF_OrdemPagamentoDetalhe(ui::TComponent* owner)
    : core::TF_DetailGrid5(owner), lista_(dynamic_cast<TF_OrdemPagamento*>(owner)) {
  // The owner must be the order list, since Ordem() and the header's data source come from it.
  if (!lista_) throw rtl::Exception("TF_OrdemPagamentoDetalhe: sem a lista de ordens");
  SetName("F_OrdemPagamentoDetalhe");
  SetCaption("Detalhes Ordem de Pagamento");
  SetWidth(965);
  SetHeight(491);
  // Order matters: the header creates the edits the helpers take, and PreparaConsultas links the
  // data sources before CriaAbas builds grids on them.
  CriaCabecalho();
  PreparaConsultas();
  CriaAbas();
  CriaCamposCodigo();
  // A change marks the account number for lookup; the lookup itself happens in ContaCorrenteExit.
  edtContaCorente->OnChange = [this](ui::TComponent*) { ContaCorrenteChange(); };
  // Leaving the value recomputes the balance, which depends on VALOR.
  edtValor->OnExit = [this](ui::TComponent*) { AtualizaTotais(); };

  LigaItens();
  LigaMovimentos();

  // The sub-record editors go first, then the helpers let go of their edits
  // before the window frees its controls.
  OnDestroy = [this](ui::TComponent*) {
    // LiberaEditores nulls its pointers, so the destructor's second call frees nothing twice.
    LiberaEditores();
    campoBanco_.reset();
    campoMoeda_.reset();
    campoConta_.reset();
  };

  SetActiveControl(edtNumero);
}

void TF_OrdemPagamentoDetalhe::CriaCabecalho() {
  using ui::TAlign;
  const ui::TLayoutRow linhas[] = {
      {pnlDados, "pnlDados", "", 0, 0, 0, 172, "", "", TAlign::alTop},
      {lblNumero, "lblNumero", "pnlDados", 8, 8, 0, 0, "Número"},
      {edtNumero, "edtNumero", "pnlDados", 120, 8, 0, 0, "", "NUMERO_ORDEM_PAGAMENTO"},
      {lblData, "lblData", "pnlDados", 8, 33, 0, 0, "Data"},
      {edtData, "edtData", "pnlDados", 120, 33, 0, 0, "", "DATA"},
      {lblBancoRecebedor, "lblBancoRecebedor", "pnlDados", 8, 58, 0, 0, "Banco Recebedor"},
      {edtBancoRecebedor, "edtBancoRecebedor", "pnlDados", 120, 58, 0, 0, "", "CODIGO_BANCO"},
      {btnBancoRecebedor, "btnBancoRecebedor", "pnlDados", 190, 58},
      {txtBancoRecebedor, "txtBancoRecebedor", "pnlDados", 215, 58, 0, 0, "", "DESCRICAO_BANCO"},
      {pnlContaCorrente, "pnlContaCorrente", "pnlDados", 0, 83, 0, 25},
      {lblContaCorrente, "lblContaCorrente", "pnlContaCorrente", 8, 0, 0, 0, "Conta Corrente"},
      {edtContaCorente, "edtContaCorente", "pnlContaCorrente", 120, 0, 0, 0, "", "NUMERO_CONTA"},
      {btnContaCorrente, "btnContaCorrente", "pnlContaCorrente", 190, 0},
      {txtContaCorrente, "txtContaCorrente", "pnlContaCorrente", 215, 0, 0, 0, "",
       "NOME_CONTA_CORRENTE"},
      {lblMoeda, "lblMoeda", "pnlDados", 8, 108, 0, 0, "Moeda"},
      {edtMoeda, "edtMoeda", "pnlDados", 120, 108, 0, 0, "", "CODIGO_INDICE"},
      {btnMoeda, "btnMoeda", "pnlDados", 190, 108},
      {txtMoeda, "txtMoeda", "pnlDados", 215, 108, 0, 0, "", "DESCRICAO_INDICE"},
      {lblValor, "lblValor", "pnlDados", 8, 133, 0, 0, "Valor"},
      {edtValor, "edtValor", "pnlDados", 120, 133, 0, 0, "", "VALOR"},
      {grpValores, "grpValores", "pnlDados", 700, 0, 0, 0, " Valores "},
      {lblTotal, "lblTotal", "grpValores", 8, 16, 0, 0, "Total"},
      {txtTotal, "txtTotal", "grpValores", 100, 16, 0, 0, "", "VALOR"},
      {lblVinculado, "lblVinculado", "grpValores", 8, 40, 0, 0, "Vinculado"},
      {txtVinculado, "txtVinculado", "grpValores", 100, 40, 0, 0, "", "VALOR_VINCULADO"},
      {lblSaldo, "lblSaldo", "grpValores", 8, 64, 0, 0, "Saldo"},
      {txtSaldo, "txtSaldo", "grpValores", 100, 64, 0, 0, "", "VALOR_SALDO"},
  };
  // The header is bound to the list's main data source, so these fields edit the order row itself.
  ui::BuildLayout(*this, *this, &lista_->DS_MainTable, linhas);
  // The account row is its own 25-high panel, so FormShow can hide it and shrink pnlDados by the
  // same height.
  pnlContaCorrente->SetBevelOuter(ui::TPanel::TBevelCut::bvNone);
  // Search buttons are speed buttons, so they never take the focus.
  for (ui::TSpeedButton* botao : {btnBancoRecebedor, btnContaCorrente, btnMoeda})
    botao->SetFlat(true);
}

void TF_OrdemPagamentoDetalhe::PreparaConsultas() {
  Atribui(Q_OrdemPagamentoItem.SQL(), kOrdemPagamentoItem);
  Q_OrdemPagamentoItem.SetName("Q_OrdemPagamentoItem");
  Q_OrdemPagamentoItem.SetDatabaseName(core::kNomeConexao);
  // With cached updates, edits stay in the query until they are applied through the linked update
  // object.
  Q_OrdemPagamentoItem.SetCachedUpdates(true);
  Q_OrdemPagamentoItem.SetUpdateObject(&UPD_OrdemPagamentoItem);
  // The query and its update object are linked both ways, so the object's SQL can reach the
  // query's rows.
  UPD_OrdemPagamentoItem.SetDataSet(&Q_OrdemPagamentoItem);
  Atribui(UPD_OrdemPagamentoItem.ModifySQL(), kOrdemPagamentoItemModify);
  Atribui(UPD_OrdemPagamentoItem.InsertSQL(), kOrdemPagamentoItemInsert);
  Atribui(UPD_OrdemPagamentoItem.DeleteSQL(), kOrdemPagamentoItemDelete);
  Q_OrdemPagamentoItem.AfterOpen = [this](db::TDataSet& d) { ItemAfterOpen(d); };
  DS_OrdemPagamentoItem.SetDataSet(&Q_OrdemPagamentoItem);

  // The movement query is set up the same way as the item query, with its own update object and
  // AfterOpen handler.
  Atribui(Q_OrdemPagamentoMovimento.SQL(), kOrdemPagamentoMovimento);
  Q_OrdemPagamentoMovimento.SetName("Q_OrdemPagamentoMovimento");
  Q_OrdemPagamentoMovimento.SetDatabaseName(core::kNomeConexao);
  Q_OrdemPagamentoMovimento.SetCachedUpdates(true);
  Q_OrdemPagamentoMovimento.SetUpdateObject(&UPD_OrdemPagamentoMovimento);
  UPD_OrdemPagamentoMovimento.SetDataSet(&Q_OrdemPagamentoMovimento);
  Atribui(UPD_OrdemPagamentoMovimento.ModifySQL(), kOrdemPagamentoMovimentoModify);
  Atribui(UPD_OrdemPagamentoMovimento.InsertSQL(), kOrdemPagamentoMovimentoInsert);
  Atribui(UPD_OrdemPagamentoMovimento.DeleteSQL(), kOrdemPagamentoMovimentoDelete);
  Q_OrdemPagamentoMovimento.AfterOpen = [this](db::TDataSet& d) { MovimentoAfterOpen(d); };
  DS_OrdemPagamentoMovimento.SetDataSet(&Q_OrdemPagamentoMovimento);

  Q_ValidaOrdemVenda.SetName("Q_ValidaOrdemVenda");
  Q_ValidaOrdemVenda.SetDatabaseName(core::kNomeConexao);
  Atribui(Q_ValidaOrdemVenda.SQL(), kValidaOrdemVenda);
  // Q_PesquisaConta gets no SQL here; PesquisaContaCorrente fills it each time it is used.
  Q_PesquisaConta.SetName("Q_PesquisaConta");
  Q_PesquisaConta.SetDatabaseName(core::kNomeConexao);
}

void TF_OrdemPagamentoDetalhe::CriaAbas() {
  using ui::TAlign;
  const ui::TLayoutRow linhas[] = {
      {pgItensOrdemPagamento, "pgItensOrdemPagamento", "", 0, 0, 0, 0, "", "", TAlign::alClient},
      {tabItensVinculados, "tabItensVinculados", "pgItensOrdemPagamento", 0, 0, 0, 0,
       "Itens Vinculados"},
      {pnlBotoesItens, "pnlBotoesItens", "tabItensVinculados", 0, 0, 0, 0, "", "", TAlign::alRight},
      {B_Adiciona, "B_Adiciona", "pnlBotoesItens"},
      {B_Altera, "B_Altera", "pnlBotoesItens"},
      {B_Exclui, "B_Exclui", "pnlBotoesItens"},
  };
  // No data source is passed, so these tab and button rows stay unbound.
  ui::BuildLayout(*this, *this, nullptr, linhas);
  cxGridItem =
      CriaGrade(this, tabItensVinculados, "cxGridItem", "cxGridItemDBTV", &DS_OrdemPagamentoItem,
                {{"Ordem de Venda", "ID_ORDEM_VENDA", 100, true},
                 {"Invoice", "NUMERO_INVOICE", 100, true},
                 {"Valor Vinculado", "VALOR_VINCULADO", 100, true},
                 {"Classe", "DESCRICAO_TIPO", 100, true}},
                lista_->Default, PopupMenu2, cxGridItemDBTV);
  // The footer sums the linked values of all items shown.
  cxGridItemDBTV->DataController().AddFooterSummary(
      grid::TcxSummaryKind::skSum, cxGridItemDBTV->ColumnByFieldName("VALOR_VINCULADO"),
      kFormatoValor);

  // The movement tab is built before the loops below, because they reach its panel and buttons.
  CriaAbaMovimentos();
  for (ui::TPanel* botoes : {pnlBotoesItens, pnlBotoesDespesas, pnlTotaisMovimentos})
    botoes->SetBevelOuter(ui::TPanel::TBevelCut::bvNone);
  const std::pair<ui::TSpeedButton*, const char*> dicas[] = {
      {B_Adiciona, "Inclui Itens Vinclulados"},
      {B_Altera, "Altera Itens Vinculados"},
      {B_Exclui, "Exclui Itens Vinculados"},
      {B_Adiciona_Despesa, "Inclui Movimentação Financeira"},
      {B_Altera_Despesa, "Altera Movimentação Financeira"},
      {B_Exclui_Despesa, "Exclui Movimentação Financeira"},
  };
  // Every item and movement button is flat and shows its hint.
  for (const auto& [botao, dica] : dicas) {
    botao->SetFlat(true);
    botao->SetHint(dica);
    botao->SetShowHint(true);
  }
  // The items tab is the first one shown.
  pgItensOrdemPagamento->SetActivePage(tabItensVinculados);
}

void TF_OrdemPagamentoDetalhe::CriaAbaMovimentos() {
  const ui::TLayoutRow linhas[] = {
      {tabDespesasFinanceiras, "tabDespesasFinanceiras", "pgItensOrdemPagamento", 0, 0, 0, 0,
       "Movimentação Financeira"},
      {pnlBotoesDespesas, "pnlBotoesDespesas", "tabDespesasFinanceiras", 0, 0, 0, 0, "", "",
       ui::TAlign::alRight},
      {B_Adiciona_Despesa, "B_Adiciona_Despesa", "pnlBotoesDespesas"},
      {B_Altera_Despesa, "B_Altera_Despesa", "pnlBotoesDespesas"},
      {B_Exclui_Despesa, "B_Exclui_Despesa", "pnlBotoesDespesas"},
  };
  ui::BuildLayout(*this, *this, nullptr, linhas);
  cxGridMovimento =
      CriaGrade(this, tabDespesasFinanceiras, "cxGridMovimento", "view_OrdemPagamentoMovimento",
                &DS_OrdemPagamentoMovimento,
                {{"Ordem de Venda", "ID_ORDEM_VENDA", 111, true},
                 {"Invoice", "NUMERO_INVOICE", 84, true},
                 {"Valor", "VALOR", 112, true},
                 {"Tipo", "DESC_TIPO_ESPECIE", 86, true},
                 {"Conta Contábil", "CODIGO_CONTA_CONTABIL", 110, true},
                 {"Descrição", "DESCRICAO_CONTA_CONTABIL", 140, true},
                 {"Histórico", "CODIGO_HISTORICO", 85, true},
                 {"Descrição", "DESCRICAO_HISTORICO", 191, true},
                 {"ID_ORDEM_PAGAMENTO_MOVIMENTO", "ID_ORDEM_PAGAMENTO_MOVIMENTO", 64, false},
                 {"ID_ORDEM_PAGAMENTO", "ID_ORDEM_PAGAMENTO", 64, false},
                 {"ID_INVOICE", "ID_INVOICE", 64, false},
                 {"SEQUENCIAL_MOVIMENTO_BANCARIO", "SEQUENCIAL_MOVIMENTO_BANCARIO", 64, false},
                 {"TIPO", "TIPO", 64, false},
                 {"DESCRICAO_ORDEM_VENDA", "DESCRICAO_ORDEM_VENDA", 64, false},
                 {"TOTAL_VALOR", "TOTAL_VALOR", 64, false}},
                lista_->Default, PopupMenu2, view_OrdemPagamentoMovimento);
  // The footer totals the movements' values.
  view_OrdemPagamentoMovimento->DataController().AddFooterSummary(
      grid::TcxSummaryKind::skSum, view_OrdemPagamentoMovimento->ColumnByFieldName("VALOR"),
      kFormatoValor);
  // The movement totals are bound to the order row; their "(US$)" labels are replaced by
  // AtualizaRotulosTotais on show and on each update.
  const ui::TLayoutRow totais[] = {
      {pnlTotaisMovimentos, "pnlTotaisMovimentos", "tabDespesasFinanceiras", 0, 0, 0, 0, "", "",
       ui::TAlign::alBottom},
      {lblCreditos, "lblCreditos", "pnlTotaisMovimentos", 8, 4, 0, 0, "Total Créditos (US$)"},
      {txtCreditos, "txtCreditos", "pnlTotaisMovimentos", 150, 4, 0, 0, "",
       "TOTAL_MOVIMENTOS_CREDITOS"},
      {lblDebitos, "lblDebitos", "pnlTotaisMovimentos", 300, 4, 0, 0, "Total Débitos (US$)"},
      {txtDebitos, "txtDebitos", "pnlTotaisMovimentos", 450, 4, 0, 0, "",
       "TOTAL_MOVIMENTOS_DEBITOS"},
  };
  ui::BuildLayout(*this, *this, &lista_->DS_MainTable, totais);
}

void TF_OrdemPagamentoDetalhe::CriaCamposCodigo() {
  // Bank and currency only need the description filled, so they use Descricao and take no extra
  // empty step.
  campoBanco_ = std::make_unique<TCampoCodigo>(TCampoCodigo::TDefinicao{
      .edit = edtBancoRecebedor,
      .botao = btnBancoRecebedor,
      .pesquisa = [] { return PesquisaGlobal5(kPesquisaBanco); },
      .saida =
          TCampoCodigo::Descricao(kBuscaBanco, "DESCRICAO_BANCO",
                                  "ATENÇÃO! Banco Recebedor não localizado. Por favor verifique!"),
      .vazio = {},
  });
  campoMoeda_ = std::make_unique<TCampoCodigo>(TCampoCodigo::TDefinicao{
      .edit = edtMoeda,
      .botao = btnMoeda,
      .pesquisa = [] { return PesquisaGlobal5(kPesquisaMoeda); },
      .saida = TCampoCodigo::Descricao(kBuscaMoeda, "DESCRICAO_INDICE",
                                       "ATENÇÃO! Moeda não localizada. Por favor verifique!"),
      .vazio = {},
      .teclaF3 = false,
  });
  campoConta_ = std::make_unique<TCampoCodigo>(TCampoCodigo::TDefinicao{
      .edit = edtContaCorente,
      .botao = btnContaCorrente,
      .pesquisa =
          [this] {
            // The account search does its own filling in ContaCorrenteClick and returns Null, so
            // the helper gets no value to apply.
            ContaCorrenteClick();
            return rtl::Variant();
          },
      .saida = [this](TCampoCodigo&, const rtl::Variant&) { ContaCorrenteExit(); },
      .vazio = [this] { ContaCorrenteExit(); },
  });
}

TF_OrdemPagamentoDetalhe::~TF_OrdemPagamentoDetalhe() {
  // Same order as OnDestroy: sub-editors first, then the helpers, before the window frees its
  // controls.
  LiberaEditores();
  campoBanco_.reset();
  campoMoeda_.reset();
  campoConta_.reset();
  BeginDestroy();
  if (F_OrdemPagamentoDetalhe == this) F_OrdemPagamentoDetalhe = nullptr;
}

db::TQuery& TF_OrdemPagamentoDetalhe::Ordem() const { return lista_->MainTable; }

void TF_OrdemPagamentoDetalhe::FormCreate(ui::TComponent* sender) {
  // The base runs first; both sub-editors are owned by this window and published in their globals.
  core::TF_DetailGrid5::FormCreate(sender);
  item_ = ui::CreateForm<TF_OrdemPagamentoDetalheItem>(this);
  F_OrdemPagamentoDetalheItem = item_;
  movimento_ = ui::CreateForm<TF_OrdemPagamentoDetalheMovimento>(this);
  F_OrdemPagamentoDetalheMovimento = movimento_;
}

void TF_OrdemPagamentoDetalhe::LiberaEditores() {
  // Each sub-editor that exists is freed; their own destructors clear their globals.
  for (core::TF_DetailGrid5* editor :
       {static_cast<core::TF_DetailGrid5*>(item_), static_cast<core::TF_DetailGrid5*>(movimento_)})
    if (editor) editor->Free();
  item_ = nullptr;
  movimento_ = nullptr;
}

void TF_OrdemPagamentoDetalhe::FormShow(ui::TComponent* sender) {
  core::TF_DetailGrid5::FormShow(sender);
  db::TQuery& ordem = Ordem();
  // The current order's key drives both the item and the movement queries.
  const rtl::Variant chave = ordem.FieldByName("ID_ORDEM_PAGAMENTO").Value();
  // The query is closed before its parameter is set, so the reopen reads this order's items.
  Q_OrdemPagamentoItem.Close();
  Q_OrdemPagamentoItem.ParamByName("ID_ORDEM_PAGAMENTO").SetValue(chave);
  Q_OrdemPagamentoItem.Open();

  {
    db::TQuery controle;
    controle.SetDatabaseName(core::kNomeConexao);
    Atribui(controle.SQL(), kControleFinanceiro);
    controle.ParamByName("CODIGO_EMPRESA").SetValue(lista_->EmpresaEscolhida());
    controle.Open();
    // The movement tab is on only when a row exists and its flag is 1; no row means off.
    vAtivaControleFinanceiroNaOrdemPagamento =
        !controle.IsEmpty() &&
        controle.FieldByName("ATIVA_CONTROLE_FINANCEIRO_OP").AsInteger() == 1;
  }
  pgItensOrdemPagamento->SetActivePage(tabItensVinculados);
  tabDespesasFinanceiras->SetTabVisible(vAtivaControleFinanceiroNaOrdemPagamento);
  // A lookup left pending from an earlier showing is dropped.
  PesquisarConta = false;
  {
    db::TQuery config;
    config.SetDatabaseName(core::kNomeConexao);
    Atribui(config.SQL(), kUtilizaEmpresaLocal);
    config.Open();
    // No configuration row means 0, so the account queries do not filter by company.
    nUtilizaEmpresaLocal =
        config.IsEmpty()
            ? 0
            : static_cast<int>(config.FieldByName("UTILIZA_EMPRESA_LOCAL").AsInteger());
  }
  pnlContaCorrente->SetVisible(vAtivaControleFinanceiroNaOrdemPagamento);
  // The height is reset on every show, so repeated shows do not keep shrinking it; with the
  // movement tab off it becomes 172 - 25 = 147.
  pnlDados->SetHeight(172);
  if (vAtivaControleFinanceiroNaOrdemPagamento) {
    Q_OrdemPagamentoMovimento.Close();
    Q_OrdemPagamentoMovimento.ParamByName("ID_ORDEM_PAGAMENTO").SetValue(chave);
    Q_OrdemPagamentoMovimento.Open();
  } else {
    pnlDados->SetHeight(pnlDados->Height() - 25);
  }
  // The movement totals labels follow the order's current currency.
  AtualizaRotulosTotais();
}

void TF_OrdemPagamentoDetalhe::AtualizaRotulosTotais() {
  db::TQuery& ordem = Ordem();
  const std::string cifraConta = ordem.FieldByName("CIFRA_MOEDA").AsString();
  const std::string cifra = ordem.FieldByName("CIFRA").AsString();
  std::string sufixo;
  // The account currency's symbol wins over the order's CIFRA; with CIFRA_MOEDA "R$" the label
  // reads "Total Créditos (R$)", and with neither it has no suffix.
  if (!cifraConta.empty())
    sufixo = " (" + cifraConta + ")";
  else if (!cifra.empty())
    sufixo = " (" + cifra + ")";
  lblCreditos->SetCaption("Total Créditos" + sufixo);
  lblDebitos->SetCaption("Total Débitos" + sufixo);
}

void TF_OrdemPagamentoDetalhe::AtualizaTotais() {
  db::TQuery& ordem = Ordem();
  const rtl::Variant chave = ordem.FieldByName("ID_ORDEM_PAGAMENTO").Value();
  double vinculado = 0;
  {
    db::TQuery total;
    total.SetDatabaseName(core::kNomeConexao);
    Atribui(total.SQL(), kTotalVinculado);
    total.ParamByName("ID_ORDEM_PAGAMENTO").SetValue(chave);
    total.Open();
    // An empty result leaves the linked total at 0.
    if (!total.IsEmpty()) vinculado = total.FieldByName("VALOR_TOTAL_VINCULADO").AsFloat();
  }
  // The total is always read, but the order row is only written while it is being edited; the
  // labels are refreshed in both cases.
  if (Editando(ordem)) {
    ordem.FieldByName("VALOR_VINCULADO").SetAsFloat(vinculado);
    ordem.FieldByName("TOTAL_MOVIMENTOS_CREDITOS").SetAsFloat(TotalMovimentos("C", chave));
    ordem.FieldByName("TOTAL_MOVIMENTOS_DEBITOS").SetAsFloat(TotalMovimentos("D", chave));
    // The balance is the order value less the linked total; for example 1000 - 250 = 750.
    ordem.FieldByName("VALOR_SALDO")
        .SetAsFloat(ordem.FieldByName("VALOR").AsFloat() -
                    ordem.FieldByName("VALOR_VINCULADO").AsFloat());
  }
  AtualizaRotulosTotais();
}

double TF_OrdemPagamentoDetalhe::TotalMovimentos(const std::string& tipo,
                                                 const rtl::Variant& chave) {
  db::TQuery total;
  total.SetDatabaseName(core::kNomeConexao);
  Atribui(total.SQL(), kTotalMovimentos);
  total.ParamByName("ID_ORDEM_PAGAMENTO").SetValue(chave);
  total.ParamByName("TIPO").SetAsString(tipo);
  total.Open();
  // An empty result counts as 0.
  return total.IsEmpty() ? 0 : total.FieldByName("VALOR_TOTAL").AsFloat();
}

void TF_OrdemPagamentoDetalhe::Ativa_Desativa_Campos() {
  // The header locks once the item query is open and holds rows, and unlocks when it is closed or
  // empty.
  const bool travado = Q_OrdemPagamentoItem.Active() && !Q_OrdemPagamentoItem.IsEmpty();
  for (ui::TCustomEdit* edicao : std::initializer_list<ui::TCustomEdit*>{
           edtNumero, edtData, edtBancoRecebedor, edtContaCorente, edtMoeda, edtValor}) {
    edicao->SetReadOnly(travado);
    edicao->SetColor(travado ? ui::clBtnFace : ui::clWindow);
  }
  for (ui::TSpeedButton* botao : {btnBancoRecebedor, btnContaCorrente, btnMoeda})
    botao->SetEnabled(!travado);
}

void TF_OrdemPagamentoDetalhe::LimpaContaCorrente() {
  db::TQuery& ordem = Ordem();
  // The account's currency goes with it, so that no stale currency passes
  // the check of the order's currency.
  for (const char* coluna : {"SEQUENCIAL_CONTA_CORRENTE", "NUMERO_CONTA", "NOME_CONTA_CORRENTE",
                             "CODIGO_INDICE_CONTA", "DESCRICAO_INDICE_CONTA", "CIFRA_MOEDA"})
    ordem.FieldByName(coluna).Clear();
}

void TF_OrdemPagamentoDetalhe::ContaCorrenteChange() {
  // Acts only on pending text while the order is being edited.
  if (!edtContaCorente->Pending() || !Editando(Ordem())) return;
  if (rtl::Trim(edtBancoRecebedor->Text()).empty()) {
    // Without a bank, the edit's data link is reset to the field value before the refusal moves
    // the focus to the bank.
    edtContaCorente->DataLink().Reset();
    payment_orders::Recusa(
        "Atenção! É obrigatório informar o Banco Recebedor para informar a Conta Corrente. Por "
        "favor verifique",
        ui::TMsgDlgType::mtError, edtBancoRecebedor);
  }
  PesquisarConta = true;
}

void TF_OrdemPagamentoDetalhe::PreencheConta(const rtl::Variant& sequencial) {
  db::TQuery& ordem = Ordem();
  ordem.FieldByName("SEQUENCIAL_CONTA_CORRENTE").SetValue(sequencial);
  // The destination columns must stay in the same order as kContaCorrenteColunas, since both are
  // read by the same index.
  const char* const destinos[] = {"NUMERO_CONTA", "NOME_CONTA_CORRENTE", "CODIGO_INDICE_CONTA"};
  for (size_t i = 0; i < std::size(destinos); ++i) {
    ordem.FieldByName(destinos[i])
        .SetValue(core::BuscaValor(kContaCorrenteTabela, kContaCorrenteColunas[i],
                                   kContaCorrenteChave, "", sequencial));
  }
  // The currency is looked up last, from the CODIGO_INDICE_CONTA just written.
  AtualizaMoedaConta();
}

void TF_OrdemPagamentoDetalhe::AtualizaMoedaConta() {
  db::TQuery& ordem = Ordem();
  const rtl::Variant moeda = ordem.FieldByName("CODIGO_INDICE_CONTA").Value();
  rtl::Variant descricao, cifra;
  // An empty currency code leaves both Variants Null, so the description and symbol are cleared.
  if (!Vazio(moeda)) {
    const rtl::Variant codigo(moeda.AsFloat());
    descricao =
        core::BuscaValor(kBuscaMoeda.tabela, kBuscaMoeda.coluna, kBuscaMoeda.chave, "", codigo);
    cifra = core::BuscaValor(kBuscaCifraMoeda.tabela, kBuscaCifraMoeda.coluna,
                             kBuscaCifraMoeda.chave, "", codigo);
  }
  ordem.FieldByName("DESCRICAO_INDICE_CONTA").SetValue(descricao);
  ordem.FieldByName("CIFRA_MOEDA").SetValue(cifra);
}

void TF_OrdemPagamentoDetalhe::ContaCorrenteExit() {
  if (!PesquisarConta) return;
  // The flag is cleared first, so a refusal or abort below does not make the next exit repeat the
  // lookup.
  PesquisarConta = false;
  db::TQuery& ordem = Ordem();
  // An emptied number clears the rest of the account and its currency.
  if (Vazio(ordem.FieldByName("NUMERO_CONTA").Value())) {
    for (const char* coluna :
         {"SEQUENCIAL_CONTA_CORRENTE", "NOME_CONTA_CORRENTE", "CODIGO_INDICE_CONTA"})
      ordem.FieldByName(coluna).Clear();
    AtualizaMoedaConta();
    return;
  }
  try {
    const bool empresaLocal = nUtilizaEmpresaLocal == 1;
    // Binds the bank and number to each query, and the company only when local companies are in
    // use.
    auto liga = [&](db::TQuery& consulta) {
      consulta.ParamByName("CODIGO_BANCO").SetValue(ordem.FieldByName("CODIGO_BANCO").Value());
      consulta.ParamByName("CONTA").SetAsString(ordem.FieldByName("NUMERO_CONTA").AsString());
      if (empresaLocal)
        consulta.ParamByName("CODIGO_EMPRESA")
            .SetValue(ordem.FieldByName("CODIGO_EMPRESA").Value());
    };
    db::TQuery contagem;
    contagem.SetDatabaseName(core::kNomeConexao);
    Atribui(contagem.SQL(), QuantidadeContaCorrente(empresaLocal));
    liga(contagem);
    contagem.Open();
    const long long quantidade = contagem.FieldByName("QTDE").AsInteger();
    if (quantidade == 0) {
      // No account of this bank has the number: the account is emptied, the
      // number stays as typed.
      for (const char* coluna :
           {"SEQUENCIAL_CONTA_CORRENTE", "NOME_CONTA_CORRENTE", "CODIGO_INDICE_CONTA"})
        ordem.FieldByName(coluna).Clear();
      AtualizaMoedaConta();
    } else if (quantidade == 1) {
      // The one account of this bank (and company) with the number.
      db::TQuery conta;
      conta.SetDatabaseName(core::kNomeConexao);
      Atribui(conta.SQL(), ContaCorrentePorNumero(empresaLocal));
      liga(conta);
      conta.Open();
      ordem.FieldByName("SEQUENCIAL_CONTA_CORRENTE")
          .SetValue(conta.FieldByName("SEQUENCIAL_CONTA_CORRENTE").Value());
      ordem.FieldByName("NOME_CONTA_CORRENTE").SetValue(conta.FieldByName("NOME").Value());
      ordem.FieldByName("CODIGO_INDICE_CONTA").SetValue(conta.FieldByName("CODIGO_INDICE").Value());
      AtualizaMoedaConta();
    } else {
      ui::MessageDlg(
          "Existem várias contas correntes com o número informado..\r Informe a conta corrente "
          "desejada na pesquisa a seguir!",
          ui::TMsgDlgType::mtWarning, ui::mbOK);
      // Column 5 of the search is returned as the chosen account's sequential number.
      const rtl::Variant escolha = PesquisaContaCorrente(5);
      // When nothing is picked in the search, the number is cleared too, leaving no account at
      // all.
      if (Vazio(escolha)) {
        ordem.FieldByName("SEQUENCIAL_CONTA_CORRENTE").Clear();
        for (const char* coluna : {"NUMERO_CONTA", "NOME_CONTA_CORRENTE", "CODIGO_INDICE_CONTA"})
          ordem.FieldByName(coluna).Clear();
        AtualizaMoedaConta();
      } else {
        PreencheConta(escolha);
      }
    }
  } catch (const rtl::EAbort&) {
    // A refusal is passed on unchanged, so its message and focus stand.
    throw;
  } catch (const std::exception&) {
    // Any other failure clears the whole account together with its currency.
    LimpaContaCorrente();
  }
}

void TF_OrdemPagamentoDetalhe::ContaCorrenteClick() {
  const rtl::Variant escolha = PesquisaContaCorrente(5);
  if (!Vazio(escolha)) PreencheConta(escolha);
  // The flag is cleared so the exit that follows the search does not look the number up again.
  PesquisarConta = false;
}

rtl::Variant TF_OrdemPagamentoDetalhe::PesquisaContaCorrente(int coluna) {
  db::TQuery& ordem = Ordem();
  const bool empresaLocal = nUtilizaEmpresaLocal == 1;
  // When the AbrePesquisaContas hook is set, it is used with Q_PesquisaConta; otherwise the global
  // search dialog is used with its own query.
  core::TF_PesquisaGlobal* dialogo = AbrePesquisaContas ? nullptr : core::F_PesquisaGlobal;
  if (!AbrePesquisaContas && !dialogo)
    throw rtl::Exception("A pesquisa de contas correntes não está disponível.");
  db::TQuery& consulta = dialogo ? dialogo->Query : Q_PesquisaConta;
  consulta.Close();
  // The old SQL is cleared first so the statement is not appended to the one already there.
  consulta.SQL().Clear();
  Atribui(consulta.SQL(), payment_orders::PesquisaContaCorrente(empresaLocal));
  consulta.ParamByName("CODIGO_BANCO").SetValue(ordem.FieldByName("CODIGO_BANCO").Value());
  if (empresaLocal)
    consulta.ParamByName("CODIGO_EMPRESA").SetValue(ordem.FieldByName("CODIGO_EMPRESA").Value());
  if (!dialogo) return AbrePesquisaContas(consulta, coluna);
  dialogo->ResultField = coluna;
  dialogo->WordSearch = true;
  // The dialog returns the value of column `coluna` of the row picked, with word search on.
  return dialogo->Open();
}

// ---------------------------------------------------------------- the guards

void TF_OrdemPagamentoDetalhe::GravaOrdem() {
  db::TQuery& ordem = Ordem();
  // An order being edited is saved first, then put back in edit state, so sub-records always see
  // an order in edit.
  if (Editando(ordem)) Grava();
  ordem.Edit();
}

void TF_OrdemPagamentoDetalhe::AposSubRegistro(const TSubRegistro& sub) {
  AtualizaTotais();
  // The header lock is recomputed only for sub-records whose definition asks for it.
  if (sub.travaCabecalho) Ativa_Desativa_Campos();
}

void TF_OrdemPagamentoDetalhe::EditaSubRegistro(const TSubRegistro& sub, TAcaoSubRegistro acao,
                                                const std::function<void()>& verifica) {
  rtl::Variant chave;
  // A failure is held so the dataset is refreshed before it is rethrown.
  std::exception_ptr falha;
  try {
    GravaOrdem();
    // The check may refuse before the sub-editor opens.
    if (verifica) verifica();
    if (acao == TAcaoSubRegistro::Novo)
      sub.editor.NovoRegistro(sub.dataset);
    else
      sub.editor.AlteraRegistro(sub.dataset);
    // The key of the record left current is kept so it can be found again after the reopen.
    if (sub.dataset.Active() && !sub.dataset.IsEmpty())
      chave = sub.dataset.FieldByName(sub.chave).Value();
  } catch (const rtl::EAbort&) {
    // A refusal has shown its own message.
  } catch (...) {
    falha = std::current_exception();
  }
  // The dataset is reopened on success, on abort and on failure alike.
  sub.dataset.Close();
  sub.dataset.Open();
  // An empty key skips the Locate, leaving the first row current.
  if (!Vazio(chave)) sub.dataset.Locate(sub.chave, chave);
  AposSubRegistro(sub);
  // The held failure is rethrown only after the totals and the lock are updated.
  if (falha) std::rethrow_exception(falha);
}

void TF_OrdemPagamentoDetalhe::ExcluiSubRegistro(const TSubRegistro& sub,
                                                 const std::string& mensagemFalha) {
  try {
    GravaOrdem();
    sub.editor.ExcluiRegistro(sub.dataset, true, 0);
  } catch (...) {
    // Any failure is reported with the given message and not rethrown.
    ui::MessageDlg(mensagemFalha, ui::TMsgDlgType::mtError, ui::mbOK);
  }
  // Totals and the lock are updated whether or not the deletion succeeded.
  AposSubRegistro(sub);
}

}  // namespace payment_orders
