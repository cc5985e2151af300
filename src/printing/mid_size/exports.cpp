// The print entry points of the mid-size layouts. Only the plug-in carries
// this unit. Each hands the address of the host's window variable to its
// layout and returns when the layout returns; exceptions pass to the host.
#include "exports/exports.h"

#include "printing/mid_size/layouts.h"

using host::TF_CertificadoInspecao;

NORVA_EXPORT void ex_impressao_certificado_sanitario_tornel(TF_CertificadoInspecao** janela) {
  printing::pagina_media::ImprimeCertificadoSanitarioTornel(janela);
}
NORVA_EXPORT void ex_impressao_certificado_sanitario_tornelnorte(TF_CertificadoInspecao** janela) {
  printing::pagina_media::ImprimeCertificadoSanitarioTornelNorte(janela);
}
NORVA_EXPORT void ex_impressao_certificado_sanitario_kalmora(TF_CertificadoInspecao** janela) {
  printing::pagina_media::ImprimeCertificadoSanitarioKalmora(janela);
}
NORVA_EXPORT void ex_impressao_guia_transito_tornel(TF_CertificadoInspecao** janela) {
  printing::pagina_media::ImprimeGuiaTransitoTornel(janela);
}
NORVA_EXPORT void ex_impressao_guia_transito_tornelnorte(TF_CertificadoInspecao** janela) {
  printing::pagina_media::ImprimeGuiaTransitoTornelNorte(janela);
}
NORVA_EXPORT void ex_impressao_guia_transito_kalmoravex(TF_CertificadoInspecao** janela) {
  printing::pagina_media::ImprimeGuiaTransitoKalmora(janela);
}

NORVA_EXPORT void ex_impressao_certificado_sanitario_pramos(TF_CertificadoInspecao** janela) {
  printing::pagina_media::ImprimeCertificadoSanitarioPramos(janela);
}
NORVA_EXPORT void ex_impressao_guia_transito_pramos(TF_CertificadoInspecao** janela) {
  printing::pagina_media::ImprimeGuiaTransitoPramos(janela);
}
NORVA_EXPORT void ex_impressao_certificado_sanitario_pramos_quorin(
    TF_CertificadoInspecao** janela) {
  printing::pagina_media::ImprimeCertificadoSanitarioPramosQuorin(janela);
}
NORVA_EXPORT void ex_impressao_guia_transito_pramos_quorin(TF_CertificadoInspecao** janela) {
  printing::pagina_media::ImprimeGuiaTransitoPramosQuorin(janela);
}
NORVA_EXPORT void ex_impressao_certificado_sanitario_vintor(TF_CertificadoInspecao** janela) {
  printing::pagina_media::ImprimeCertificadoSanitarioVintor(janela);
}
NORVA_EXPORT void ex_impressao_guia_transito_larvena(TF_CertificadoInspecao** janela) {
  printing::pagina_media::ImprimeGuiaTransitoLarvena(janela);
}
NORVA_EXPORT void ex_impressao_guia_transito_desmora(TF_CertificadoInspecao** janela) {
  printing::pagina_media::ImprimeGuiaTransitoDesmora(janela);
}
