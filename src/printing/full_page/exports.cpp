// The print entry points of the full-page layouts: each hands the address of
// the host's window variable, unchanged, to its layout procedure and returns
// when it returns; what the layout raises reaches the host.
#include "exports/exports.h"

#include "printing/full_page/full_page.h"

// export name, layout procedure
#define NORVA_FULL_PAGE_EXPORTS(X)                                                                 \
  X(ex_impressao_certificado_sanitario_zelvane, ImprimeCertificadoSanitarioZelvane)                \
  X(ex_impressao_certificado_sanitario_zelvane_ponteva, ImprimeCertificadoSanitarioZelvanePonteva) \
  X(ex_impressao_certificado_sanitario_zelvane_morcal, ImprimeCertificadoSanitarioZelvaneMorcal)   \
  X(ex_ImpressaoCertificadoSanitarioZelvaneArvel, ImprimeCertificadoSanitarioZelvaneArvel)         \
  X(ex_impressao_certificado_sanitario_yamber, ImprimeCertificadoSanitarioYamber)                  \
  X(ex_impressao_certificado_sanitario_pelvora, ImprimeCertificadoSanitarioPelvora)                \
  X(ex_impressao_guia_transito_berlum, ImprimeGuiaTransitoBerlum)                                  \
  X(ex_impressao_guia_transito_zelvane, ImprimeGuiaTransitoZelvane)                                \
  X(ex_impressao_guia_transito_zelvane_ponteva, ImprimeGuiaTransitoZelvanePonteva)                 \
  X(ex_ImpressaoGuiaTransitoZelvaneArvel, ImprimeGuiaTransitoZelvaneArvel)

#define NORVA_FULL_PAGE_EXPORT(name, procedure)                                  \
  NORVA_EXPORT void name(host::TF_CertificadoInspecao** F_CertificadoInspecao) { \
    printing::pagina_inteira::procedure(F_CertificadoInspecao);                  \
  }

NORVA_FULL_PAGE_EXPORTS(NORVA_FULL_PAGE_EXPORT)
