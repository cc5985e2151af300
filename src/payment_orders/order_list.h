#pragma once

// The payment-order list (TF_OrdemPagamento): the orders of one company, the
// order editor it creates and owns (payment_orders/order_editor.h), and the
// entry point's work (MostraFormulario). The list owns the orders' query; the
// editor edits its current record. The single-instance global is for outside
// use and never points at a freed window. Requires the library's connection.
// Single-threaded.
#include "core/entry_grid.h"
#include "db/data_source.h"
#include "db/query.h"
#include "grid/grid.h"
#include "grid/styles.h"
#include "ui/dbctrls.h"
#include "ui/stdctrls.h"

namespace payment_orders {

class TF_OrdemPagamentoDetalhe;

// The display format of the money columns of every payment-order window.
inline constexpr const char* kFormatoValor = "##,###,##0.00";

class TF_OrdemPagamento : public core::TF_EntryGrid5 {
  UI_COMPONENT(TF_OrdemPagamento, core::TF_EntryGrid5)

 public:
  explicit TF_OrdemPagamento(ui::TComponent* owner);
  ~TF_OrdemPagamento() override;

  ui::TPanel* pnlEmpresa = nullptr;
  ui::TLabel* lblEmpresa = nullptr;
  ui::TDBLookupComboBox* cmbEmpresa = nullptr;
  grid::TcxGrid* cxGridPrincipal = nullptr;
  grid::TcxGridDBBandedTableView* cxGridPrincipalDBBTV = nullptr;
  grid::TcxStyleRepository* cxStyleRepository1 = nullptr;
  grid::TcxGridTableViewStyleSheet* Default = nullptr;
  grid::TcxGridBandedTableViewStyleSheet* Default2 = nullptr;
  db::TQuery Q_Empresa;
  db::TDataSource DS_Empresa;

  // The order editor this list created.
  TF_OrdemPagamentoDetalhe* Detalhe() const { return detalhe_; }

  void FormCreate(ui::TComponent* sender) override;
  void FormShow(ui::TComponent* sender) override;
  void FormDestroy(ui::TComponent* sender) override;
  void B_AlteraClick(ui::TComponent* sender) override;
  void B_ExcluiClick(ui::TComponent* sender) override;
  void B_LocalizaClick(ui::TComponent* sender) override;
  void B_PrintClick(ui::TComponent* sender) override;
  void MainTableAfterOpen(db::TDataSet& dataset) override;
  void MainTableAfterPost(db::TDataSet& dataset) override;
  void MainTableAfterDelete(db::TDataSet& dataset) override;
  void B_NovoClick(ui::TComponent* sender);
  // The list of the chosen company: the base's locate step, then MainTable
  // reopened with the company of the current row of Q_Empresa.
  void Recarrega();
  // The chosen company (Null while none is).
  rtl::Variant EmpresaEscolhida() const;

 private:
  // The grid styles (those of the library's sheets of the same names) and
  // the orders' banded grid.
  void CriaEstilos();
  void CriaGradePrincipal();
  // The orders' and companies' statements and their handlers.
  void PreparaConsultas();
  void MainTableNewRecord(db::TDataSet& dataset);
  void MainTableBeforePost(db::TDataSet& dataset);
  // The base's button states, and no new order while there is no company.
  void AjustaBotoes();

  TF_OrdemPagamentoDetalhe* detalhe_ = nullptr;
};

// The single instance: the newest list; null when freed.
extern TF_OrdemPagamento* F_OrdemPagamento;

// Shows the list: modal after the clock check (refused with a warning when
// the server's and the local clock are too far apart), then freed also on
// error; modeless shown at once and left alive.
void MostraFormulario(TF_OrdemPagamento* lista, bool modal);

}  // namespace payment_orders
