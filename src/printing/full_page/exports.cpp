// The print entry points of the full-page layouts, one line each: export
// name, layout record (layouts.cpp), printed by the full-page walk.
#include "printing/entry_points.h"
#include "printing/full_page/full_page.h"

// Each line expands NORVA_LAYOUT_ENTRY with the full-page namespace, the window type, the record
// type and the walk, so an export runs ImprimePaginaInteira on its record. A new layout needs a
// record in layouts.cpp and one line here.
#define ENTRADA(exportacao, registro)                                                              \
  NORVA_LAYOUT_ENTRY(printing::pagina_inteira, host::TF_CertificadoInspecao, TLayoutPaginaInteira, \
                     ImprimePaginaInteira, exportacao, registro)

// Ten entries, each pairing one export name with one record. The names are spelled as they stand,
// mixed case included, since each one is the exported symbol.
ENTRADA(ex_impressao_certificado_sanitario_zelvane, kCertificadoSanitarioZelvane)
ENTRADA(ex_impressao_certificado_sanitario_zelvane_ponteva, kCertificadoSanitarioZelvanePonteva)
ENTRADA(ex_impressao_certificado_sanitario_zelvane_morcal, kCertificadoSanitarioZelvaneMorcal)
ENTRADA(ex_ImpressaoCertificadoSanitarioZelvaneArvel, kCertificadoSanitarioZelvaneArvel)
ENTRADA(ex_impressao_certificado_sanitario_yamber, kCertificadoSanitarioYamber)
ENTRADA(ex_impressao_certificado_sanitario_pelvora, kCertificadoSanitarioPelvora)
ENTRADA(ex_impressao_guia_transito_berlum, kGuiaTransitoBerlum)
ENTRADA(ex_impressao_guia_transito_zelvane, kGuiaTransitoZelvane)
ENTRADA(ex_impressao_guia_transito_zelvane_ponteva, kGuiaTransitoZelvanePonteva)
ENTRADA(ex_ImpressaoGuiaTransitoZelvaneArvel, kGuiaTransitoZelvaneArvel)
