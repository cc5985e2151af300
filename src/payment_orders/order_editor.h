#pragma once

// The order editor (TF_OrdemPagamentoDetalhe): the header and totals of the
// list's current order and its two tabs, the linked items
// (linked_items_tab.cpp) and the financial expenses, that is the bank
// movements (financial_expenses_tab.cpp). Created and owned by the list; it
// owns the items' and movements' queries and one editor of each. Each window
// reaches its owner and the windows it owns through its own references; the
// single-instance global is for outside use and never points at a freed
// window. Requires the library's connection and, for the search buttons, the
// library's search dialogs. Single-threaded.
#include <functional>
#include <memory>
#include <string>

#include "core/detail_grid.h"
#include "db/data_source.h"
#include "db/query.h"
#include "grid/grid.h"
#include "payment_orders/code_field.h"
#include "payment_orders/order_list.h"
#include "payment_orders/statements.h"
#include "ui/comctrls.h"
#include "ui/dbctrls.h"
#include "ui/stdctrls.h"

namespace payment_orders {

class TF_OrdemPagamentoDetalheItem;
class TF_OrdemPagamentoDetalheMovimento;

class TF_OrdemPagamentoDetalhe : public core::TF_DetailGrid5 {
  UI_COMPONENT(TF_OrdemPagamentoDetalhe, core::TF_DetailGrid5)

 public:
  explicit TF_OrdemPagamentoDetalhe(ui::TComponent* owner);
  ~TF_OrdemPagamentoDetalhe() override;

  // ---- header
  ui::TPanel* pnlDados = nullptr;
  ui::TLabel* lblNumero = nullptr;
  ui::TDBEdit* edtNumero = nullptr;
  ui::TLabel* lblData = nullptr;
  ui::TDBDateEdit* edtData = nullptr;
  ui::TLabel* lblBancoRecebedor = nullptr;
  ui::TDBEdit* edtBancoRecebedor = nullptr;
  ui::TSpeedButton* btnBancoRecebedor = nullptr;
  ui::TDBText* txtBancoRecebedor = nullptr;
  ui::TPanel* pnlContaCorrente = nullptr;
  ui::TLabel* lblContaCorrente = nullptr;
  ui::TDBEdit* edtContaCorente = nullptr;
  ui::TSpeedButton* btnContaCorrente = nullptr;
  ui::TDBText* txtContaCorrente = nullptr;
  ui::TLabel* lblMoeda = nullptr;
  ui::TDBEdit* edtMoeda = nullptr;
  ui::TSpeedButton* btnMoeda = nullptr;
  ui::TDBText* txtMoeda = nullptr;
  ui::TLabel* lblValor = nullptr;
  ui::TDBEdit* edtValor = nullptr;
  ui::TGroupBox* grpValores = nullptr;
  ui::TLabel* lblTotal = nullptr;
  ui::TDBText* txtTotal = nullptr;
  ui::TLabel* lblVinculado = nullptr;
  ui::TDBText* txtVinculado = nullptr;
  ui::TLabel* lblSaldo = nullptr;
  ui::TDBText* txtSaldo = nullptr;

  // ---- tabs
  ui::TPageControl* pgItensOrdemPagamento = nullptr;
  ui::TTabSheet* tabItensVinculados = nullptr;
  ui::TPanel* pnlBotoesItens = nullptr;
  ui::TSpeedButton* B_Adiciona = nullptr;
  ui::TSpeedButton* B_Altera = nullptr;
  ui::TSpeedButton* B_Exclui = nullptr;
  grid::TcxGrid* cxGridItem = nullptr;
  grid::TcxGridDBTableView* cxGridItemDBTV = nullptr;
  ui::TTabSheet* tabDespesasFinanceiras = nullptr;
  ui::TPanel* pnlBotoesDespesas = nullptr;
  ui::TSpeedButton* B_Adiciona_Despesa = nullptr;
  ui::TSpeedButton* B_Altera_Despesa = nullptr;
  ui::TSpeedButton* B_Exclui_Despesa = nullptr;
  grid::TcxGrid* cxGridMovimento = nullptr;
  grid::TcxGridDBTableView* view_OrdemPagamentoMovimento = nullptr;
  ui::TPanel* pnlTotaisMovimentos = nullptr;
  ui::TLabel* lblCreditos = nullptr;
  ui::TDBText* txtCreditos = nullptr;
  ui::TLabel* lblDebitos = nullptr;
  ui::TDBText* txtDebitos = nullptr;
  // The movement grid's context menu: "&Adiciona" and "&Exclui" run the
  // movement add and delete; "&Modifica" does nothing.
  ui::TPopupMenu* PopupMenuMovimento = nullptr;
  ui::TMenuItem* AdicionaMovimento1 = nullptr;
  ui::TMenuItem* ModificaMovimento1 = nullptr;
  ui::TMenuItem* ExcluiMovimento1 = nullptr;

  // ---- datasets (update objects first: the queries refer to them)
  db::TUpdateSQL UPD_OrdemPagamentoItem;
  db::TQuery Q_OrdemPagamentoItem;
  db::TDataSource DS_OrdemPagamentoItem;
  db::TUpdateSQL UPD_OrdemPagamentoMovimento;
  db::TQuery Q_OrdemPagamentoMovimento;
  db::TDataSource DS_OrdemPagamentoMovimento;
  db::TQuery Q_ValidaOrdemVenda;

  // The account number was typed since the last account lookup.
  bool PesquisarConta = false;
  // NORVA.CONFIG_NORVA.UTILIZA_EMPRESA_LOCAL, read at each show.
  int nUtilizaEmpresaLocal = 0;
  // Financial control of payment orders is on for the list's company.
  bool vAtivaControleFinanceiroNaOrdemPagamento = false;

  // When set, runs the current-account search in place of the shared dialog
  // F_PesquisaGlobal: it gets the prepared query (statement and binds set)
  // and returns column `coluna` (1-based) of the chosen row, or Null.
  std::function<rtl::Variant(db::TQuery& consulta, int coluna)> AbrePesquisaContas;

  // The list that owns this editor.
  TF_OrdemPagamento& Lista() const { return *lista_; }
  // The order being edited: the list's current record.
  db::TQuery& Ordem() const;

  // The sub-record editors this editor created and owns.
  TF_OrdemPagamentoDetalheItem& EditorItem() const { return *item_; }
  TF_OrdemPagamentoDetalheMovimento& EditorMovimento() const { return *movimento_; }

  // A tab of sub-records: the dataset, its key column and its editor; with
  // `travaCabecalho`, the steps after an edit or delete end with
  // Ativa_Desativa_Campos.
  struct TSubRegistro {
    db::TQuery& dataset;
    const char* chave;
    core::TF_DetailGrid5& editor;
    bool travaCabecalho;
  };
  enum class TAcaoSubRegistro { Novo, Altera };
  // The add and change buttons of both tabs. Inside a guard: the order saved
  // (the base's Grava) when in edit or insert, and put back into edit;
  // `verifica` when given (it may refuse: a message and a silent abort);
  // NovoRegistro or AlteraRegistro of the editor on the dataset; the key of
  // the record current afterwards remembered. Always afterwards: the
  // dataset closed, opened and positioned on that key, AtualizaTotais, and
  // Ativa_Desativa_Campos with `travaCabecalho`. A silent abort inside the
  // guard ends it quietly; any other error is raised again once the
  // always-step has run, so it reaches the error window.
  void EditaSubRegistro(const TSubRegistro& sub, TAcaoSubRegistro acao,
                        const std::function<void()>& verifica = {});
  // The delete buttons of both tabs. Inside a guard: the order saved and put
  // back into edit as above, then ExcluiRegistro of the editor on the
  // dataset with the question on; any failure shows `mensagemFalha` (an
  // error). Always afterwards AtualizaTotais, and Ativa_Desativa_Campos with
  // `travaCabecalho`.
  void ExcluiSubRegistro(const TSubRegistro& sub, const std::string& mensagemFalha);
  // The items tab's sub-records.
  TSubRegistro SubRegistroItem();
  // The movements tab's sub-records.
  TSubRegistro SubRegistroMovimento();

  // The pre-payment rule of a sales order (0 for none): 1 when it is subject
  // to the pre-payment check at invoicing.
  int RegraPrePagamento(const rtl::Variant& ordemVenda);
  // Q_ValidaOrdemVenda reopened for a sales order and invoice (each 0 when
  // empty).
  void AbreValidaOrdemVenda(const rtl::Variant& ordemVenda, const rtl::Variant& invoice);
  // The sales order of an item: of category 'C', of the list's company or
  // one of its branches, and in the order's currency. Not found, or in
  // another currency: `limpa` (when given), the warning and a silent abort.
  // Otherwise its description.
  std::string VerificaOrdemVendaItem(const rtl::Variant& ordemVenda,
                                     const std::function<void()>& limpa = {});
  // The sales order of an item or movement: BuscaRegistro of its
  // description, currency and currency text (DESCRICAO, CODIGO_MOEDA,
  // DESCRICAO_INDICE), of category 'C', of the list's company or one of its
  // branches and, with `naMoeda`, in the order's currency already in the
  // lookup. Not found: `naoLocalizada` (when given), the warning and a silent
  // abort; in another currency: `outraMoeda` (when given), the currency
  // warning and a silent abort. Otherwise the row.
  std::unique_ptr<db::TParams> BuscaOrdemVenda(const rtl::Variant& ordemVenda, bool naMoeda,
                                               const std::function<void()>& naoLocalizada,
                                               const std::function<void()>& outraMoeda);

  void AtualizaTotais();
  double TotalMovimentos(const std::string& tipo, const rtl::Variant& chave);
  void Ativa_Desativa_Campos();
  rtl::Variant PesquisaContaCorrente(int coluna);
  void LimpaContaCorrente();

  void FormCreate(ui::TComponent* sender) override;
  void FormShow(ui::TComponent* sender) override;
  // The items tab (each acts only while its button is enabled).
  void B_AdicionaClick(ui::TComponent* sender);
  void B_AlteraClick(ui::TComponent* sender);
  void B_ExcluiClick(ui::TComponent* sender);
  // The movements tab (each acts only while the tab is shown and its button
  // enabled).
  void B_Adiciona_DespesaClick(ui::TComponent* sender);
  void B_Altera_DespesaClick(ui::TComponent* sender);
  void B_Exclui_DespesaClick(ui::TComponent* sender);

  // The code fields (exposed for the windows that reuse their searches).
  TCampoCodigo& CampoBanco() { return *campoBanco_; }
  TCampoCodigo& CampoMoeda() { return *campoMoeda_; }

 private:
  void ContaCorrenteChange();
  void ContaCorrenteExit();
  void ContaCorrenteClick();
  // Fills number, name and currency of the account with that key.
  void PreencheConta(const rtl::Variant& sequencial);
  // The description and symbol of the account's currency (display only).
  void AtualizaMoedaConta();
  // The captions of the movement totals, with the currency symbol.
  void AtualizaRotulosTotais();
  // The item rules.
  void ItemAfterOpen(db::TDataSet& dataset);
  void ItemAfterInsert(db::TDataSet& dataset);
  void ItemBeforePost(db::TDataSet& dataset);
  void ItemAfterPost(db::TDataSet& dataset);
  void ItemBeforeDelete(db::TDataSet& dataset);
  // The movement rules.
  void MovimentoAfterOpen(db::TDataSet& dataset);
  void MovimentoAfterInsert(db::TDataSet& dataset);
  void MovimentoBeforePost(db::TDataSet& dataset);

  // The layout: the header and totals, the queries, the two tabs (the
  // movements' one apart), the code fields.
  void CriaCabecalho();
  void PreparaConsultas();
  void CriaAbas();
  void CriaAbaMovimentos();
  void CriaCamposCodigo();
  // Wires the items tab and the item rules.
  void LigaItens();
  // Wires the movements tab and the movement rules.
  void LigaMovimentos();
  // The order saved when in edit or insert, then back into edit.
  void GravaOrdem();
  // The always-step of the sub-record guards.
  void AposSubRegistro(const TSubRegistro& sub);
  // Frees the sub-record editors (at destruction).
  void LiberaEditores();

  TF_OrdemPagamento* lista_;
  TF_OrdemPagamentoDetalheItem* item_ = nullptr;
  TF_OrdemPagamentoDetalheMovimento* movimento_ = nullptr;
  std::unique_ptr<TCampoCodigo> campoBanco_;
  std::unique_ptr<TCampoCodigo> campoMoeda_;
  std::unique_ptr<TCampoCodigo> campoConta_;
  db::TQuery Q_PesquisaConta;
};

// The single instance: the newest list's editor; null when freed.
extern TF_OrdemPagamentoDetalhe* F_OrdemPagamentoDetalhe;

// The sales order an item or movement names (ID_ORDEM_VENDA, empty reads 0);
// none (or 0) is refused: the message and a silent abort.
double OrdemVendaObrigatoria(const db::TDataSet& registro);

}  // namespace payment_orders
