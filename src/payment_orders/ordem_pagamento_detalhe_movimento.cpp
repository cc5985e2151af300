/*
 * A minimal form of the movement editor: the constructor only passes the name, caption and size to
 * TF_EditorSubRegistro. The destructor starts destruction and clears the global pointer while it
 * still names this window.
 */
#include "payment_orders/ordem_pagamento_detalhe_movimento.h"

namespace payment_orders {

TF_OrdemPagamentoDetalheMovimento* F_OrdemPagamentoDetalheMovimento = nullptr;

TF_OrdemPagamentoDetalheMovimento::TF_OrdemPagamentoDetalheMovimento(ui::TComponent* owner)
    : TF_EditorSubRegistro(owner, "F_OrdemPagamentoDetalheMovimento",
                           "Ordem de Pagamento - Detalhes Movimento Bancário", 525, 289) {}

TF_OrdemPagamentoDetalheMovimento::~TF_OrdemPagamentoDetalheMovimento() {
  BeginDestroy();
  if (F_OrdemPagamentoDetalheMovimento == this) F_OrdemPagamentoDetalheMovimento = nullptr;
}

}  // namespace payment_orders
