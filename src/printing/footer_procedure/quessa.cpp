// The Quessa sanitary certificate and transit guide.
#include "printing/footer_procedure/layouts.h"
#include "printing/footer_procedure/walk.h"

namespace printing::rodape_procedimento {

namespace {

using namespace certificado;
using W = host::TF_CertificadoInspecao;

const Tabela kRodapeCertificado =
    Junta({LinhaTotais(Base(0), {25, 55, 75, 95, 120}),
           std::to_array<ElementoCertificado>({
               Texto({Base(2), 25}, Transferencia(&W::edtPontoEmbarque, "PONTO_EMBARQUE")),
               Texto({Base(2), 87}, TransferenciaParte(&W::edtRemetente, Parte::Remetente)),
               Texto({Base(3), 23}, Transferencia(&W::edtMarca, "MARCA")),
               Texto({Base(3), 89}, ConsignatarioOuDiversos(34)),
               Texto({Base(4), 32}, Origem()),
               Texto({Base(4), 88}, TransferenciaParte(&W::edtEmbarcador, Parte::Embarcador)),
               Texto({Base(5), 25}, Coluna("PLACA_VEICULO", "RODOVIARIO - ")),
               Texto({Base(5), 84}, DestinoOuDiversos()),
               Texto({Base(6), 32}, HoraLacre(), HoraNaoZero),
               Texto({Base(6), 87}, Coluna("NUMERO_LACRE")),
               Numero({Base(7), 64}, Vias(), "00", 0, ViasPositivas),
           }),
           LinhaData(Base(10), 87, 95, 132)});

// The guide footer has the same fields one base line higher and at other columns. The mark comes
// either from the edit (ComTransferencia, column 30) or from the MARCA column (SemTransferencia,
// column 34), and the city of the date prints before the date line.
const Tabela kRodapeGuia =
    Junta({LinhaTotais(Base(0), {33, 64, 75, 95, 119}),
           std::to_array<ElementoCertificado>({
               Texto({Base(1), 36}, Transferencia(&W::edtPontoEmbarque, "PONTO_EMBARQUE")),
               Texto({Base(1), 100}, TransferenciaParte(&W::edtRemetente, Parte::Remetente)),
               Texto({Base(2), 30}, TextoDe(&W::edtMarca), ComTransferencia),
               Texto({Base(2), 34}, Coluna("MARCA"), SemTransferencia),
               Texto({Base(2), 104}, ConsignatarioOuDiversos(34)),
               Texto({Base(3), 44}, Origem()),
               Texto({Base(3), 102}, TransferenciaParte(&W::edtEmbarcador, Parte::Embarcador)),
               Texto({Base(4), 36}, Coluna("PLACA_VEICULO", "RODOVIARIO - ")),
               Texto({Base(4), 97}, DestinoOuDiversos()),
               Texto({Base(5), 45}, HoraLacre(), HoraNaoZero),
               Texto({Base(5), 101}, Coluna("NUMERO_LACRE")),
               Numero({Base(6), 87}, Vias(), "00", 0, ViasPositivas),
           }),
           CidadeDaData(Base(9), 38), LinhaData(Base(9), 84, 95, 132)});

// Each footer procedure only runs its table through ImprimeRodape, which takes the page totals and
// party values from estado.
void ImprimeRodapeCertificadoSanitarioQuessa(Estado& estado) {
  ImprimeRodape(estado, kRodapeCertificado);
}
void ImprimeRodapeGuiaTransitoQuessa(Estado& estado) { ImprimeRodape(estado, kRodapeGuia); }

}  // namespace

extern const Membro kCertificadoSanitarioQuessa{
    .verificacao = VerificacaoComestivel::SoAborta,
    .tag_verificacao = "/*PRG#8992*/",
    .geometria1 = {.primeira_linha = 12,
                   .linhas_itens = 11,
                   .linhas_observacao = 11,
                   .item = ColunasItem(7, 75, 95, 9, 120),
                   .largura_observacao = 130,
                   .coluna_observacao = 7,
                   .coluna_continua = 125,
                   .base = {.mais = 1, .guarda = true, .apos = 1},
                   .rodape = ImprimeRodapeCertificadoSanitarioQuessa},
    .partes = RegraPartes::EditsAparados,
    .corte_consignatario = 34,
    .data_emissao_do_edit = true,
    .juncao_observacao = " ",
};

extern const Membro kGuiaTransitoQuessa{
    .geometria1 = {.primeira_linha = 12,
                   .linhas_itens = 12,
                   .linhas_observacao = 12,
                   .item = ColunasItem(13, 75, 95, 9, 119),
                   .largura_observacao = 125,
                   .coluna_observacao = 13,
                   .coluna_continua = 125,
                   .rodape = ImprimeRodapeGuiaTransitoQuessa},
    .partes = RegraPartes::EditsAparados,
    .data_emissao_do_edit = true,
};

}  // namespace printing::rodape_procedimento
