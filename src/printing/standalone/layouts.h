#pragma once

#include "host_interface/certificate_window.h"

// The documents of the standalone window, each behind its print entry point:
// the address of the host's window variable, passed on unchanged. Each prints
// one document on the window's RDprint1; a missing column raises the
// dataset's error. Single-threaded.
namespace printing::avulso {

void ImprimeGuiaTransitoAvulsoKalmora(
    host::TF_CertificadoInspecaoAvulsa** F_CertificadoInspecaoAvulsa);
void ImprimeCertificadoSanitarioAvulsoKalmora(
    host::TF_CertificadoInspecaoAvulsa** F_CertificadoInspecaoAvulsa);

}  // namespace printing::avulso
