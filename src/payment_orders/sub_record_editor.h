#pragma once

// The shape of the editors of an order's sub-records (its items and its
// movements): record editors that the order editor creates with itself as
// owner, one of each, when it is created, and frees when it goes. Each one
// edits the current record of one of the order editor's datasets, reaches
// the order editor (and through it the list and the order) by its own
// reference, and carries its single-instance name as its Name. Requires the
// library's connection. Single-threaded.
#include "core/detail_grid.h"
#include "db/query.h"

namespace payment_orders {

class TF_OrdemPagamentoDetalhe;

class TF_EditorSubRegistro : public core::TF_DetailGrid5 {
  UI_COMPONENT(TF_EditorSubRegistro, core::TF_DetailGrid5)

 public:
  // `owner` must be the order editor; the window takes the name, caption and
  // client size given.
  TF_EditorSubRegistro(ui::TComponent* owner, const char* nome, const char* titulo, int largura,
                       int altura);

  // The order editor that owns this window.
  TF_OrdemPagamentoDetalhe& Detalhe() const { return *detalhe_; }
  // The order being edited: the current record of the list's MainTable.
  db::TQuery& Ordem() const;

 private:
  TF_OrdemPagamentoDetalhe* detalhe_;
};

}  // namespace payment_orders
