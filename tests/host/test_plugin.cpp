// A stand-in plug-in for the host's tests: the life-cycle exports record their
// calls, and one print entry point prints a short document on the window.
#include <string>

#include "exports/exports.h"
#include "host/certificate_window.h"
#include "rtl/text.h"

namespace {

std::string& Calls() {
  static std::string calls;
  return calls;
}

void Note(const std::string& call) {
  if (!Calls().empty()) Calls() += ";";
  Calls() += call;
}

}  // namespace

NORVA_EXPORT void DBSync(void*, void* handle, void*) { Note(handle ? "DBSync(handle)" : "DBSync(null)"); }

NORVA_EXPORT void LibExit() { Note("LibExit"); }

NORVA_EXPORT void ex_impressao_certificado_teste(host::TF_CertificadoInspecao** F_CertificadoInspecao) {
  Note("ex_impressao_certificado_teste");
  host::TF_CertificadoInspecao& window = **F_CertificadoInspecao;
  window.RDprint1.IMPF(2, 40, "CERTIFICADO SANITÁRIO", 16, print::kCorPadrao);
  window.RDprint1.IMPF(4, 5, "Nº " + std::to_string(window.FNumeroCertificadoGuia), 64, print::kCorPadrao);
  window.RDprint1.IMPF(5, 5, "Não há produtos", 64, print::kCorPadrao);
  window.RDprint1.IMPF(5, 137, "fora", 64, print::kCorPadrao);
  window.RDprint1.Novapagina();
  window.RDprint1.IMPF(1, 5, rtl::Repeat("X", 10), 64, print::kCorPadrao);
  window.FDiversosVerificado = true;
}

// The calls made so far, joined by ";".
NORVA_EXPORT const char* norva_test_calls() { return Calls().c_str(); }
