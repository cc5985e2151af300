#pragma once

// The billing method of the installation, as the layouts test it: the column
// calculo_faturamento of NORVA.CONFIG_NORVA, read anew at every call on the
// connection "Data_Base" (database errors pass to the caller).
// Single-threaded: the host's user-interface thread.
namespace printing {

// Whether the billing method is exactly 'METODO_C'.
bool MetodoC();

}  // namespace printing
