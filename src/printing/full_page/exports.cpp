// The print entry points of the full-page layouts, one line each: export
// name, layout procedure.
#include "printing/entry_points.h"
#include "printing/full_page/full_page.h"

#define ENTRADA(exportacao, procedimento)                     \
  NORVA_PRINT_ENTRY(host::TF_CertificadoInspecao, exportacao, \
                    printing::pagina_inteira::procedimento)

ENTRADA(ex_impressao_certificado_sanitario_zelvane, ImprimeCertificadoSanitarioZelvane)
ENTRADA(ex_impressao_certificado_sanitario_zelvane_ponteva,
        ImprimeCertificadoSanitarioZelvanePonteva)
ENTRADA(ex_impressao_certificado_sanitario_zelvane_morcal, ImprimeCertificadoSanitarioZelvaneMorcal)
ENTRADA(ex_ImpressaoCertificadoSanitarioZelvaneArvel, ImprimeCertificadoSanitarioZelvaneArvel)
ENTRADA(ex_impressao_certificado_sanitario_yamber, ImprimeCertificadoSanitarioYamber)
ENTRADA(ex_impressao_certificado_sanitario_pelvora, ImprimeCertificadoSanitarioPelvora)
ENTRADA(ex_impressao_guia_transito_berlum, ImprimeGuiaTransitoBerlum)
ENTRADA(ex_impressao_guia_transito_zelvane, ImprimeGuiaTransitoZelvane)
ENTRADA(ex_impressao_guia_transito_zelvane_ponteva, ImprimeGuiaTransitoZelvanePonteva)
ENTRADA(ex_ImpressaoGuiaTransitoZelvaneArvel, ImprimeGuiaTransitoZelvaneArvel)
