// The Kalmora transit guide and sanitary certificate of the standalone window.
#include <array>

#include "printing/standalone/layouts.h"
#include "printing/standalone/walk.h"

namespace printing::avulso {

namespace {

using namespace certificado;
using W = host::TF_CertificadoInspecaoAvulsa;

// Footer of the guide, printed on every page. It has a totals line at row 27, whose weight and
// quantity are the page sums the walk passes, so each page shows only its own rows. Below it come
// the window's edits and a fixed stamp label on rows 29 to 37, and the city from Q_Empresa's
// DESCRICAO_CIDADE on row 39, which also holds the date line. Q_Empresa must therefore be open
// whenever this guide prints.
const Tabela kRodapeGuia = Junta({
    LinhaTotais(Absoluta(27), {.notas = 18,
                               .serie = 58,
                               .peso = 76,
                               .quantidade = 96,
                               .graus = 122,
                               .formato_quantidade = ",0.00",
                               .fonte_notas = TextoDe(&W::Edit8),
                               .fonte_serie = TextoDe(&W::Edit9),
                               .fonte_graus = DuasEdits(&W::Edit10, " ", &W::Edit11)}),
    std::to_array<ElementoCertificado>({
        Texto({29, 28}, TextoDe(&W::Edit12)),
        Texto({29, 84}, TextoDe(&W::Edit13)),
        Texto({31, 28}, Literal("CARIMBO OFICIAL")),
        Texto({31, 84}, TextoDe(&W::Edit2)),
        Texto({32, 35}, TextoDe(&W::Edit14)),
        Texto({32, 86}, TextoDe(&W::Edit15)),
        Texto({34, 33}, TextoDe(&W::Edit3)),
        Texto({34, 84}, TextoDe(&W::Edit4)),
        Texto({35, 35}, TextoDe(&W::Edit5)),
        Texto({35, 84}, DuasEdits(&W::Edit6, " / ", &W::Edit14)),
        Texto({37, 74}, TextoDe(&W::Edit7)),
        Texto({39, 72}, Empresa("DESCRICAO_CIDADE")),
    }),
    LinhaData(Absoluta(39), 98, 110, 128, "YYYY"),
});

// Footer of the certificate. It uses the guide footer's edit sources higher on the page, with a
// quantity width of 10 and its date line on row 34. It has no stamp label, no Edit12 and no
// company column among its texts.
const Tabela kRodapeCertificado = Junta({
    LinhaTotais(Absoluta(24), {.notas = 22,
                               .serie = 52,
                               .peso = 76,
                               .quantidade = 97,
                               .graus = 116,
                               .largura_quantidade = 10,
                               .formato_quantidade = ",0.00",
                               .fonte_notas = TextoDe(&W::Edit8),
                               .fonte_serie = TextoDe(&W::Edit9),
                               .fonte_graus = DuasEdits(&W::Edit10, " ", &W::Edit11)}),
    std::to_array<ElementoCertificado>({
        Texto({26, 86}, TextoDe(&W::Edit13)),
        Texto({27, 86}, TextoDe(&W::Edit2)),
        Texto({28, 36}, TextoDe(&W::Edit14)),
        Texto({28, 86}, TextoDe(&W::Edit15)),
        Texto({29, 29}, TextoDe(&W::Edit3)),
        Texto({29, 86}, TextoDe(&W::Edit4)),
        Texto({30, 30}, TextoDe(&W::Edit5)),
        Texto({30, 86}, DuasEdits(&W::Edit6, " / ", &W::Edit14)),
        Texto({31, 61}, TextoDe(&W::Edit7)),
    }),
    LinhaData(Absoluta(34), 76, 86, 126),
});

}  // namespace

extern const DocumentoAvulso kGuiaTransitoAvulsoKalmora{
    .primeira_linha = 12,
    .linhas_itens = 15,
    .linhas_observacao = 14,
    .fecha_so_com_memo = true,
    .largura_fechamento = 74,
    .coluna_fechamento = 5,
    .prefixo_observacao = "OBS:",
    .coluna_observacao = 5,
    .continua = false,
    .item = ColunasItem(5, 76, 96, 9, 115, "VOLUME", "NATUREZA"),
    .rodape = kRodapeGuia,
};

extern const DocumentoAvulso kCertificadoSanitarioAvulsoKalmora{
    .primeira_linha = 11,
    .linhas_itens = 12,
    .linhas_observacao = 12,
    .fecha_so_com_memo = false,
    .largura_fechamento = 73,
    .coluna_fechamento = 9,
    .prefixo_observacao = "",
    .coluna_observacao = 9,
    .continua = true,
    .item = ColunasItem(9, 76, 97, 10, 110, "VOLUME", "NATUREZA"),
    .rodape = kRodapeCertificado,
};

}  // namespace printing::avulso
