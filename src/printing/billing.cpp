/*
 * Reports whether the configured billing method is exactly METODO_C; an unset value counts as not.
 */
#include "printing/billing.h"

#include "core/database_helpers.h"

namespace printing {

bool MetodoC() {
  const rtl::Variant metodo = core::LeConfiguracao("calculo_faturamento");
  return !metodo.IsClear() && metodo.AsString() == "METODO_C";
}

}  // namespace printing
