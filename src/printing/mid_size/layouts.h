#pragma once

#include "host_interface/certificate_window.h"

// The thirteen mid-size certificate and guide layouts. Each takes the address of the
// host's variable that holds its certificate window, prints the document on
// the window's printer component and returns; database and component errors
// pass to the caller.
//
// Requires: the host has opened the report on the layout's component and the
// window's queries; single-threaded (the host's user-interface thread).
namespace printing::pagina_media {

void ImprimeCertificadoSanitarioTornel(host::TF_CertificadoInspecao** F_CertificadoInspecao);
void ImprimeCertificadoSanitarioTornelNorte(host::TF_CertificadoInspecao** F_CertificadoInspecao);
void ImprimeCertificadoSanitarioKalmora(host::TF_CertificadoInspecao** F_CertificadoInspecao);
void ImprimeGuiaTransitoTornel(host::TF_CertificadoInspecao** F_CertificadoInspecao);
void ImprimeGuiaTransitoTornelNorte(host::TF_CertificadoInspecao** F_CertificadoInspecao);
void ImprimeGuiaTransitoKalmora(host::TF_CertificadoInspecao** F_CertificadoInspecao);
void ImprimeCertificadoSanitarioPramos(host::TF_CertificadoInspecao** F_CertificadoInspecao);
void ImprimeGuiaTransitoPramos(host::TF_CertificadoInspecao** F_CertificadoInspecao);
void ImprimeCertificadoSanitarioPramosQuorin(host::TF_CertificadoInspecao** F_CertificadoInspecao);
void ImprimeGuiaTransitoPramosQuorin(host::TF_CertificadoInspecao** F_CertificadoInspecao);
void ImprimeCertificadoSanitarioVintor(host::TF_CertificadoInspecao** F_CertificadoInspecao);
void ImprimeGuiaTransitoLarvena(host::TF_CertificadoInspecao** F_CertificadoInspecao);
void ImprimeGuiaTransitoDesmora(host::TF_CertificadoInspecao** F_CertificadoInspecao);

}  // namespace printing::pagina_media
