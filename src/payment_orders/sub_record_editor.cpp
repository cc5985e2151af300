/*
 * Builds a sub-record editor window. The constructor checks that its owner is the order editor and
 * keeps it, then applies the name, caption and size. Ordem() passes through that editor.
 */
#include "payment_orders/sub_record_editor.h"

#include "payment_orders/order_editor.h"
#include "rtl/exceptions.h"

namespace payment_orders {

TF_EditorSubRegistro::TF_EditorSubRegistro(ui::TComponent* owner, const char* nome,
                                           const char* titulo, int largura, int altura)
    : core::TF_DetailGrid5(owner), detalhe_(dynamic_cast<TF_OrdemPagamentoDetalhe*>(owner)) {
  // A wrong owner throws here, before any name, caption or size is set.
  if (!detalhe_) throw rtl::Exception(std::string(nome) + ": sem o editor da ordem de pagamento");
  SetName(nome);
  SetCaption(titulo);
  SetWidth(largura);
  SetHeight(altura);
}

db::TQuery& TF_EditorSubRegistro::Ordem() const { return detalhe_->Ordem(); }

}  // namespace payment_orders
