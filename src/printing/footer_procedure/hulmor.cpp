// The Hulmor sanitary certificate and transit guide; the guide has a base and
// a variant layout, chosen once by the window's FVarianteLayout.
#include "printing/footer_procedure/layouts.h"
#include "printing/footer_procedure/walk.h"

namespace printing::rodape_procedimento {

namespace {

using namespace certificado;
using W = host::TF_CertificadoInspecao;

// Each footer prints its totals line at its base line and the others from
// the line below it, which stays as the current line: n lines below that one
// is Base(n + 1).
const Tabela kRodapeCertificado =
    Junta({LinhaTotais(Base(0), {20, 54, 78, 95, 111}),
           std::to_array<ElementoCertificado>({
               Texto({Base(2), 25}, Transferencia(&W::edtPontoEmbarque, "PONTO_EMBARQUE")),
               Texto({Base(2), 93}, TransferenciaParte(&W::edtRemetente, Parte::Remetente)),
               Texto({Base(3), 24}, Transferencia(&W::edtMarca, "MARCA")),
               Texto({Base(3), 94}, ConsignatarioOuDiversos()),
               Texto({Base(4), 28}, Origem()),
               Texto({Base(4), 93}, TransferenciaParte(&W::edtEmbarcador, Parte::Embarcador)),
               Texto({Base(5), 25}, Coluna("PLACA_VEICULO", "RODOVIARIO - ")),
               Texto({Base(5), 92}, DestinoOuDiversos()),
               Texto({Base(6), 29}, HoraLacre(), HoraNaoZero),
               Texto({Base(6), 93}, Coluna("NUMERO_LACRE")),
               Numero({Base(7), 61}, Vias(), "00", 0, ViasPositivas),
           }),
           LinhaData(Base(9), 95, 105, 134)});

// The guide's totals line puts the invoice at 25, the series at 57, the weight at 70, the quantity
// at 90 and the degrees at 110. These weight, quantity and degrees columns are the numbers given
// to ColunasItem in kGuiaTransitoHulmor's first geometry. The embarcador prints twice: at Base(4)
// from EMBARCADOR, or from edtEmbarcador with CheckBox2 checked, and at Base(5) as the party value
// after "RODOVIARIO". The town and the date share Base(10), nine lines below the line after the
// totals.
const Tabela kRodapeGuia =
    Junta({LinhaTotais(Base(0), {25, 57, 70, 90, 110}),
           std::to_array<ElementoCertificado>({
               Texto({Base(2), 32}, Transferencia(&W::edtPontoEmbarque, "PONTO_EMBARQUE")),
               Texto({Base(2), 92}, TransferenciaParte(&W::edtRemetente, Parte::Remetente)),
               Texto({Base(3), 30}, Transferencia(&W::edtMarca, "MARCA")),
               Texto({Base(3), 97}, ConsignatarioOuDiversos()),
               Texto({Base(4), 37}, Origem()),
               Texto({Base(4), 95}, Transferencia(&W::edtEmbarcador, "EMBARCADOR")),
               Texto({Base(5), 30}, Literal("RODOVIARIO")),
               Texto({Base(5), 55}, ValorParte(Parte::Embarcador)),
               Texto({Base(5), 90}, DestinoOuDiversos()),
               Texto({Base(6), 39}, HoraLacre(), HoraNaoZero),
               Texto({Base(6), 92}, Coluna("NUMERO_LACRE")),
               Numero({Base(8), 78}, Vias(), "00", 0, ViasPositivas),
           }),
           CidadeDaData(Base(10), 50), LinhaData(Base(10), 95, 108, 134)});

// The variant spaces its rows two lines apart (Base(2) up to Base(12)) and puts the town and date
// line at Base(20). Its degrees column, 114, is the last column given to ColunasItem in the second
// geometry.
const Tabela kRodapeGuiaVariante =
    Junta({LinhaTotais(Base(0), {32, 63, 70, 90, 114}),
           std::to_array<ElementoCertificado>({
               Texto({Base(2), 27}, Transferencia(&W::edtPontoEmbarque, "PONTO_EMBARQUE")),
               Texto({Base(2), 98}, TransferenciaParte(&W::edtRemetente, Parte::Remetente)),
               Texto({Base(4), 26}, Transferencia(&W::edtMarca, "MARCA")),
               Texto({Base(4), 103}, ConsignatarioOuDiversos()),
               Texto({Base(6), 35}, Origem()),
               Texto({Base(6), 102}, TransferenciaParte(&W::edtEmbarcador, Parte::Embarcador)),
               Texto({Base(8), 28}, Coluna("PLACA_VEICULO", "RODOVIARIO - ")),
               Texto({Base(8), 97}, DestinoOuDiversos()),
               Texto({Base(10), 36}, HoraLacre(), HoraNaoZero),
               Texto({Base(10), 100}, Coluna("NUMERO_LACRE")),
               Numero({Base(12), 75}, Vias(), "00", 0, ViasPositivas),
           }),
           CidadeDaData(Base(20), 50), LinhaData(Base(20), 92, 103, 134)});

// The tables above are built once, when the library is loaded, so each footer only interprets a
// prepared table. The certificate's totals columns 78, 95 and 111 are the numbers given to
// ColunasItem in kCertificadoSanitarioHulmor.
void ImprimeRodapeCertificadoSanitarioHulmor(Estado& estado) {
  ImprimeRodape(estado, kRodapeCertificado);
}
// The footer of the guide's first geometry.
void ImprimeRodapeGuiaTransitoHulmor(Estado& estado) { ImprimeRodape(estado, kRodapeGuia); }
// The footer of the guide's second geometry, reached only when that geometry is chosen.
void ImprimeRodapeGuiaTransitoHulmorVariante(Estado& estado) {
  ImprimeRodape(estado, kRodapeGuiaVariante);
}

}  // namespace

extern const Membro kCertificadoSanitarioHulmor{
    .verificacao = VerificacaoComestivel::SoAborta,
    .tag_verificacao = "/*PRG#8936*/",
    .geometria1 = {.primeira_linha = 14,
                   .linhas_itens = 10,
                   .linhas_observacao = 10,
                   .item = ColunasItem(5, 78, 95, 9, 111),
                   .largura_observacao = 132,
                   .coluna_observacao = 5,
                   .coluna_continua = 125,
                   .base = {.mais = 0, .guarda = true, .apos = 1},
                   .rodape = ImprimeRodapeCertificadoSanitarioHulmor},
    .partes = RegraPartes::EditsAparados,
    .data_emissao_do_edit = true,
    .juncao_observacao = " ",
};

// With EscolhaGeometria::Variante, the layout is chosen between geometria1 and geometria2, each
// bringing its own footer table. The second geometry starts one line lower (16) and holds 12 item
// and observation lines instead of 9. Its last item column is 114 instead of 110, and the two
// footers' totals lines follow the same difference.
extern const Membro kGuiaTransitoHulmor{
    .escolha = EscolhaGeometria::Variante,
    .geometria1 = {.primeira_linha = 15,
                   .linhas_itens = 9,
                   .linhas_observacao = 9,
                   .item = ColunasItem(8, 70, 90, 9, 110),
                   .largura_observacao = 128,
                   .coluna_observacao = 8,
                   .coluna_continua = 125,
                   .base = {.mais = 1, .guarda = true, .apos = 1},
                   .rodape = ImprimeRodapeGuiaTransitoHulmor},
    .geometria2 = {.primeira_linha = 16,
                   .linhas_itens = 12,
                   .linhas_observacao = 12,
                   .item = ColunasItem(8, 70, 90, 9, 114),
                   .largura_observacao = 128,
                   .coluna_observacao = 8,
                   .coluna_continua = 125,
                   .base = {.mais = 1, .guarda = true, .apos = 1},
                   .rodape = ImprimeRodapeGuiaTransitoHulmorVariante},
    .partes = RegraPartes::EditsAparados,
    .data_emissao_do_edit = true,
};

}  // namespace printing::rodape_procedimento
