#pragma once

// The movement editor (TF_OrdemPagamentoDetalheMovimento): edits the current
// record of the order editor's movement query (Q_OrdemPagamentoMovimento):
// the sales order and invoice it concerns, the bank history (whose kind
// makes it a credit or a debit), the ledger account, the date and the value.
// Its controls are bound to the order editor's DS_OrdemPagamentoMovimento;
// the defaults and the check on saving are the order editor's movement
// events. Created, owned and freed by the order editor, which it reaches
// through its own reference (TF_EditorSubRegistro). Requires the library's connection and,
// for the search buttons, F_PesquisaGlobal5. Single-threaded.
#include <memory>
#include <string>

#include "payment_orders/code_field.h"
#include "payment_orders/sub_record_editor.h"
#include "rtl/variant.h"
#include "ui/dbctrls.h"
#include "ui/stdctrls.h"

namespace payment_orders {

class TF_OrdemPagamentoDetalheMovimento : public TF_EditorSubRegistro {
  UI_COMPONENT(TF_OrdemPagamentoDetalheMovimento, TF_EditorSubRegistro)

 public:
  // `owner` must be the order editor.
  explicit TF_OrdemPagamentoDetalheMovimento(ui::TComponent* owner);
  ~TF_OrdemPagamentoDetalheMovimento() override;

  ui::TPanel* pnlDados = nullptr;
  ui::TLabel* lblOrdemVenda = nullptr;
  ui::TDBEdit* edtOrdemVenda = nullptr;
  ui::TSpeedButton* btnOrdemVenda = nullptr;
  ui::TDBText* txtOrdemVenda = nullptr;
  ui::TLabel* lblInvoice = nullptr;
  ui::TDBEdit* edtInvoice = nullptr;
  ui::TSpeedButton* btnInvoice = nullptr;
  ui::TDBText* txtInvoice = nullptr;
  ui::TLabel* lblHistorico = nullptr;
  ui::TDBEdit* DBEdit2 = nullptr;
  ui::TSpeedButton* b_PesquisaHistorico = nullptr;
  ui::TDBText* DBTextDESC_HISTORICO = nullptr;
  ui::TLabel* lblTipo = nullptr;
  ui::TDBText* DBText1 = nullptr;
  ui::TLabel* lblContaContabil = nullptr;
  ui::TDBEdit* DBE_CC = nullptr;
  ui::TSpeedButton* B_CC = nullptr;
  ui::TDBText* DBT_ContaContabil = nullptr;
  ui::TLabel* lblData = nullptr;
  ui::TDBDateEdit* cxDBDateEdit1 = nullptr;
  ui::TLabel* LabelValor = nullptr;
  ui::TDBEdit* DBEdit5 = nullptr;

  // Restricts the bank histories to the kinds 'D' and 'C': the history
  // search offers only those, and leaving the history field with another
  // one is refused. Off unless a caller sets it.
  bool vDespesasFinanceiras = false;

  // The ledger account of `conta` of the head company `matriz`: its
  // CODIGO_CONTA_CONTABIL for "C", its DESCRICAO for "D"; Null for any other
  // letter or when the company has no such account.
  rtl::Variant BuscaContaContabil(const std::string& letra, double matriz, double conta);

  void FormShow(ui::TComponent* sender) override;

 private:
  // The layout: the rows of fields, then the search fields of the four code
  // rows.
  void CriaCampos();
  void CriaCamposCodigo();
  // The movement being edited: the order editor's movement query.
  db::TDataSet& Movimento() const;
  // The head company of the order's company.
  double Matriz() const;
  void SaiOrdemVenda(TCampoCodigo& campo, const rtl::Variant& codigo);
  void SaiInvoice(TCampoCodigo& campo, const rtl::Variant& codigo);
  void SaiHistorico(const rtl::Variant& codigo);
  rtl::Variant PesquisaContaContabil();
  void SaiContaContabil(TCampoCodigo& campo, const rtl::Variant& conta);

  std::unique_ptr<TCampoCodigo> campoOrdemVenda_;
  std::unique_ptr<TCampoCodigo> campoInvoice_;
  std::unique_ptr<TCampoCodigo> campoHistorico_;
  std::unique_ptr<TCampoCodigo> campoContaContabil_;
};

// The single instance: the newest order editor's movement editor; null when
// freed.
extern TF_OrdemPagamentoDetalheMovimento* F_OrdemPagamentoDetalheMovimento;

}  // namespace payment_orders
