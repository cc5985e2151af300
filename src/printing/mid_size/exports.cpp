// The print entry points of the mid-size layouts, one line each: export name,
// layout record (layouts.cpp), printed by the mid-size walk.
#include "printing/entry_points.h"
#include "printing/mid_size/walk.h"

// Each use expands NORVA_LAYOUT_ENTRY with the same namespace, host window type, TDescricaoLayout
// record type and ImprimeLayoutMedio printer, so only the export name and the layout record differ
// from entry to entry.
#define ENTRADA(exportacao, registro)                                                        \
  NORVA_LAYOUT_ENTRY(printing::pagina_media, host::TF_CertificadoInspecao, TDescricaoLayout, \
                     ImprimeLayoutMedio, exportacao, registro)

// An export name need not match its record name word for word:
// ex_impressao_guia_transito_kalmoravex, for instance, takes kGuiaTransitoKalmora.
ENTRADA(ex_impressao_certificado_sanitario_tornel, kCertificadoSanitarioTornel)
ENTRADA(ex_impressao_certificado_sanitario_tornelnorte, kCertificadoSanitarioTornelNorte)
ENTRADA(ex_impressao_certificado_sanitario_kalmora, kCertificadoSanitarioKalmora)
ENTRADA(ex_impressao_guia_transito_tornel, kGuiaTransitoTornel)
ENTRADA(ex_impressao_guia_transito_tornelnorte, kGuiaTransitoTornelNorte)
ENTRADA(ex_impressao_guia_transito_kalmoravex, kGuiaTransitoKalmora)
ENTRADA(ex_impressao_certificado_sanitario_pramos, kCertificadoSanitarioPramos)
ENTRADA(ex_impressao_guia_transito_pramos, kGuiaTransitoPramos)
ENTRADA(ex_impressao_certificado_sanitario_pramos_quorin, kCertificadoSanitarioPramosQuorin)
ENTRADA(ex_impressao_guia_transito_pramos_quorin, kGuiaTransitoPramosQuorin)
ENTRADA(ex_impressao_certificado_sanitario_vintor, kCertificadoSanitarioVintor)
ENTRADA(ex_impressao_guia_transito_larvena, kGuiaTransitoLarvena)
ENTRADA(ex_impressao_guia_transito_desmora, kGuiaTransitoDesmora)
