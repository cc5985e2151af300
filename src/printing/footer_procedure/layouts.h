#pragma once

#include "host_interface/certificate_window.h"

// The layout procedures of the footer-procedure documents, each behind its
// print entry point: the address of the host's window variable, passed on
// unchanged. Each prints one document on the window's RDprint1 and raises
// the silent abort or the database error that ends it. Single-threaded.
namespace printing::rodape_procedimento {

void ImprimeCertificadoSanitarioQuindar(host::TF_CertificadoInspecao** F_CertificadoInspecao);
void ImprimeGuiaTransitoQuindar(host::TF_CertificadoInspecao** F_CertificadoInspecao);
void ImprimeCertificadoSanitarioDormek(host::TF_CertificadoInspecao** F_CertificadoInspecao);
void ImprimeGuiaTransitoDormek(host::TF_CertificadoInspecao** F_CertificadoInspecao);
void ImprimeCertificadoSanitarioHulmor(host::TF_CertificadoInspecao** F_CertificadoInspecao);
void ImprimeGuiaTransitoHulmor(host::TF_CertificadoInspecao** F_CertificadoInspecao);
void ImprimeCertificadoSanitarioQuessa(host::TF_CertificadoInspecao** F_CertificadoInspecao);
void ImprimeGuiaTransitoQuessa(host::TF_CertificadoInspecao** F_CertificadoInspecao);
void ImprimeCertificadoSanitarioMirsal(host::TF_CertificadoInspecao** F_CertificadoInspecao);
void ImprimeGuiaTransitoMirsal(host::TF_CertificadoInspecao** F_CertificadoInspecao);
void ImprimeGuiaTransitoWendal(host::TF_CertificadoInspecao** F_CertificadoInspecao);
void ImprimeGuiaTransitoWendalBrisca(host::TF_CertificadoInspecao** F_CertificadoInspecao);
void ImprimeGuiaTransitoArvel(host::TF_CertificadoInspecao** F_CertificadoInspecao);

}  // namespace printing::rodape_procedimento
