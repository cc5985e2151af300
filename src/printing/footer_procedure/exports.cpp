// The print entry points of the footer-procedure layouts, one line each:
// export name, layout procedure.
#include "printing/entry_points.h"
#include "printing/footer_procedure/layouts.h"

#define ENTRADA(exportacao, procedimento)                     \
  NORVA_PRINT_ENTRY(host::TF_CertificadoInspecao, exportacao, \
                    printing::rodape_procedimento::procedimento)

ENTRADA(ex_impressao_certificado_sanitario_quindar, ImprimeCertificadoSanitarioQuindar)
ENTRADA(ex_ImpressaoGuiaTransitoQuindar, ImprimeGuiaTransitoQuindar)
ENTRADA(ex_impressao_certificado_sanitario_dormek, ImprimeCertificadoSanitarioDormek)
ENTRADA(ex_impressao_guia_transito_dormek, ImprimeGuiaTransitoDormek)
ENTRADA(ex_impressao_certificado_sanitario_hulmor, ImprimeCertificadoSanitarioHulmor)
ENTRADA(ex_impressao_guia_transito_hulmor, ImprimeGuiaTransitoHulmor)
ENTRADA(ex_impressao_certificado_sanitario_quessa, ImprimeCertificadoSanitarioQuessa)
ENTRADA(ex_impressao_guia_transito_quessa, ImprimeGuiaTransitoQuessa)
ENTRADA(ex_impressao_certificado_sanitario_mirsal, ImprimeCertificadoSanitarioMirsal)
ENTRADA(ex_impressao_guia_transito_mirsal, ImprimeGuiaTransitoMirsal)
ENTRADA(ex_ImpressaoGuiaTransitoWendal, ImprimeGuiaTransitoWendal)
ENTRADA(ex_impressao_guia_transito_wendal_brisca, ImprimeGuiaTransitoWendalBrisca)
ENTRADA(ex_impressao_guia_transito_arvel, ImprimeGuiaTransitoArvel)
