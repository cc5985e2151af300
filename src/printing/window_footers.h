#pragma once

#include "host_interface/certificate_window.h"

// The footer choice of the transit guides whose footer is one of the
// certificate window's footer routines (Wendal, Mirsal): the guide's own
// routine, or the certificate-data footer for a company that prints
// certificate data without adding freight to the invoice. The routines
// themselves are methods of the window (host_interface/certificate_window.h),
// defined in window_footers.cpp. Requires Q_Verifica_Imprime_Dados open.
// Single-threaded.
namespace printing::certificado {

using RotinaRodape = void (host::TF_CertificadoInspecao::*)();

// IMPRIME_DADOS_CERTIFICADO other than 1: `propria`; 1: `propria` when
// SOMA_FRETE_NOTA is not 0, else ImprimeRodapeGuiaTransitoDadosCertificado.
// Null reads as 0. Both are read anew at every call.
void ImprimeRodapeEscolhido(host::TF_CertificadoInspecao& janela, RotinaRodape propria);

}  // namespace printing::certificado
