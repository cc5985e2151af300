#pragma once

// The editor of one bank movement of a payment order
// (TF_OrdemPagamentoDetalheMovimento): the record editor on the order
// editor's Q_OrdemPagamentoMovimento, created and owned by the order editor.
// Single-threaded.
#include "payment_orders/editor_sub_registro.h"

namespace payment_orders {

class TF_OrdemPagamentoDetalheMovimento : public TF_EditorSubRegistro {
  UI_COMPONENT(TF_OrdemPagamentoDetalheMovimento, TF_EditorSubRegistro)

 public:
  // `owner` must be the order editor.
  explicit TF_OrdemPagamentoDetalheMovimento(ui::TComponent* owner);
  ~TF_OrdemPagamentoDetalheMovimento() override;
};

// The single instance: the newest order editor's movement editor; null when
// freed.
extern TF_OrdemPagamentoDetalheMovimento* F_OrdemPagamentoDetalheMovimento;

}  // namespace payment_orders
