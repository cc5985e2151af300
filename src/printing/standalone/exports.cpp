// The print entry points of the standalone window's layouts, one line each:
// export name, the document's record, printed by the standalone walk.
#include "printing/entry_points.h"
#include "printing/standalone/walk.h"

#define ENTRADA(exportacao, registro)                                                       \
  NORVA_LAYOUT_ENTRY(printing::avulso, host::TF_CertificadoInspecaoAvulsa, DocumentoAvulso, \
                     ImprimeDocumentoAvulso, exportacao, registro)

ENTRADA(ex_impressao_guia_transito_avulso_kalmora, kGuiaTransitoAvulsoKalmora)
ENTRADA(ex_impressao_certificado_sanitario_avulso_kalmora, kCertificadoSanitarioAvulsoKalmora)
