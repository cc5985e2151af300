// The print entry points of the standalone window's layouts, one line each:
// export name, layout procedure.
#include "printing/entry_points.h"
#include "printing/standalone/layouts.h"

#define ENTRADA(exportacao, procedimento) \
  NORVA_PRINT_ENTRY(host::TF_CertificadoInspecaoAvulsa, exportacao, printing::avulso::procedimento)

ENTRADA(ex_impressao_guia_transito_avulso_kalmora, ImprimeGuiaTransitoAvulsoKalmora)
ENTRADA(ex_impressao_certificado_sanitario_avulso_kalmora, ImprimeCertificadoSanitarioAvulsoKalmora)
