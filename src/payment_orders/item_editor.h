#pragma once

// The editor of one item of a payment order (TF_OrdemPagamentoDetalheItem):
// the record editor on the order editor's Q_OrdemPagamentoItem, created and
// owned by the order editor. It links the item to a sales order and
// optionally an invoice, with the linked value and the class, lists the
// exchange contracts linked to the item, and locks an item that may no
// longer change. With financial control on, its save settles the item's
// titles in the save's own transaction. Requires the connection
// and, for the searches, the library's F_PesquisaGlobal5.
// Single-threaded.
#include <memory>

#include "db/data_source.h"
#include "db/query.h"
#include "grid/grid.h"
#include "payment_orders/code_field.h"
#include "payment_orders/sub_record_editor.h"
#include "ui/dbctrls.h"
#include "ui/stdctrls.h"

namespace payment_orders {

class TF_OrdemPagamentoDetalheItem : public TF_EditorSubRegistro {
  UI_COMPONENT(TF_OrdemPagamentoDetalheItem, TF_EditorSubRegistro)

 public:
  // `owner` must be the order editor.
  explicit TF_OrdemPagamentoDetalheItem(ui::TComponent* owner);
  ~TF_OrdemPagamentoDetalheItem() override;

  ui::TPanel* pnlDados = nullptr;
  ui::TLabel* lblOrdemVenda = nullptr;
  ui::TDBEdit* edtOrdemVenda = nullptr;
  ui::TSpeedButton* btnOrdemVenda = nullptr;
  ui::TDBText* txtOrdemVenda = nullptr;
  ui::TLabel* lblInvoice = nullptr;
  ui::TDBEdit* edtInvoice = nullptr;
  ui::TSpeedButton* btnInvoice = nullptr;
  ui::TDBText* txtInvoice = nullptr;
  ui::TLabel* lblValorVinculado = nullptr;
  ui::TDBEdit* edtValorVinculado = nullptr;
  ui::TDBRadioGroup* rgClasse = nullptr;
  ui::TGroupBox* grpContratos = nullptr;
  grid::TcxGrid* cxGridContratos = nullptr;
  grid::TcxGridDBTableView* cxGridContratosDBTV = nullptr;

  db::TQuery Q_ContratoCambioVinculados;
  db::TDataSource DS_ContratoCambioVinculados;

  // Whether this showing locked the item (fields read-only, searches off).
  bool Travado() const { return travado_; }

  void FormCreate(ui::TComponent* sender) override;
  void FormShow(ui::TComponent* sender) override;
  void FormClose(ui::TComponent* sender, ui::TCloseAction& action) override;

 private:
  // The layout: the item's fields, the contracts' grid, the code fields.
  void CriaCampos();
  void CriaContratos();
  void CriaCamposCodigo();
  // The item being edited: the current record of Q_OrdemPagamentoItem.
  db::TQuery& Item() const;
  // Opens or locks the fields; with `botoes`, B_Novo and B_Grava (and their
  // menu entries) enabled or disabled with them.
  void Trava(bool travado, bool botoes);
  // The settlement of the item's titles, inside the save's transaction.
  void GeraLiquidacao();
  void OrdemVendaChange();
  void LimpaInvoice();

  std::unique_ptr<TCampoCodigo> campoOrdemVenda_;
  std::unique_ptr<TCampoCodigo> campoInvoice_;
  bool travado_ = false;
  // The lock disabled B_Novo and B_Grava for this showing.
  bool semGravar_ = false;
};

// The single instance: the newest order editor's item editor; null when
// freed.
extern TF_OrdemPagamentoDetalheItem* F_OrdemPagamentoDetalheItem;

}  // namespace payment_orders
