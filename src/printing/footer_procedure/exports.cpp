// The print entry points of the footer-procedure layouts, one line each:
// export name, the customer's record, printed by the footer-procedure walk.
#include "printing/entry_points.h"
#include "printing/footer_procedure/walk.h"

// Fixes the family, the window type, the record type Membro and the walk ImprimeDocumento. Each
// table line therefore names only the export and its record. The record is declared extern by the
// macro, and its definition in the customer's layout file satisfies it at link time.
#define ENTRADA(exportacao, registro)                                                     \
  NORVA_LAYOUT_ENTRY(printing::rodape_procedimento, host::TF_CertificadoInspecao, Membro, \
                     ImprimeDocumento, exportacao, registro)

// The first argument becomes the exported symbol the host looks up by name, so it must stay
// exactly as written, mixed case included. The second must match a record defined in one of this
// family's layout files.
ENTRADA(ex_impressao_certificado_sanitario_quindar, kCertificadoSanitarioQuindar)
ENTRADA(ex_ImpressaoGuiaTransitoQuindar, kGuiaTransitoQuindar)
ENTRADA(ex_impressao_certificado_sanitario_dormek, kCertificadoSanitarioDormek)
ENTRADA(ex_impressao_guia_transito_dormek, kGuiaTransitoDormek)
ENTRADA(ex_impressao_certificado_sanitario_hulmor, kCertificadoSanitarioHulmor)
ENTRADA(ex_impressao_guia_transito_hulmor, kGuiaTransitoHulmor)
ENTRADA(ex_impressao_certificado_sanitario_quessa, kCertificadoSanitarioQuessa)
ENTRADA(ex_impressao_guia_transito_quessa, kGuiaTransitoQuessa)
ENTRADA(ex_impressao_certificado_sanitario_mirsal, kCertificadoSanitarioMirsal)
ENTRADA(ex_impressao_guia_transito_mirsal, kGuiaTransitoMirsal)
ENTRADA(ex_ImpressaoGuiaTransitoWendal, kGuiaTransitoWendal)
ENTRADA(ex_impressao_guia_transito_wendal_brisca, kGuiaTransitoWendalBrisca)
ENTRADA(ex_impressao_guia_transito_arvel, kGuiaTransitoArvel)
