// The routines of the host's certificate windows that the library provides:
// the DIVERSOS decision and the line-break flattening.
#include "host_interface/certificate_window.h"

#include "core/database_helpers.h"
#include "printing/billing.h"

namespace host {

// The current consignee and destination are read from the current row of Q_Relatorio on every
// call, and under METODO_C the initial ones are first reset to the first-line values. The DIVERSOS
// decision, however, is taken on the first call only and then kept. It is true only when both the
// consignee and the destination differ from their initial values and there are at least two
// orders.
void TF_CertificadoInspecao::VerificaDiversos() {
  if (printing::MetodoC()) {
    FConsignatarioInicial = FConsignatarioPrimeiraLinha;
    FDestinoInicial = FDestinoPrimeiraLinha;
  }
  FConsignatarioAtual = Q_Relatorio.FieldByName("CONSIGNATARIO").AsString();
  FDestinoAtual = Q_Relatorio.FieldByName("DESTINO").AsString();
  if (FDiversosVerificado) return;
  FImprimeDiversos = FConsignatarioInicial != FConsignatarioAtual &&
                     FDestinoInicial != FDestinoAtual && FQuantidadePedidos >= 2;
  FDiversosVerificado = true;
}

namespace {

// Each CR and each LF becomes one space, so a CRLF pair turns into two spaces and the length never
// changes.
std::string SemQuebras(const std::string& texto) {
  std::string resultado = texto;
  for (char& c : resultado)
    if (c == '\r' || c == '\n') c = ' ';
  return resultado;
}

}  // namespace

// Both windows flatten line breaks through the same helper.
std::string TF_CertificadoInspecao::RemoveQuebraLinha(const std::string& Texto) const {
  return SemQuebras(Texto);
}

std::string TF_CertificadoInspecaoAvulsa::RemoveQuebraLinha(const std::string& Texto) const {
  return SemQuebras(Texto);
}

}  // namespace host
