// The Quindar sanitary certificate and transit guide.
#include "printing/footer_procedure/layouts.h"
#include "printing/footer_procedure/walk.h"

namespace printing::rodape_procedimento {

namespace {

using namespace certificado;
using W = host::TF_CertificadoInspecao;

// In the certificate footer, the weight, quantity, degrees and date parts come in pairs marked
// Comestivel or NaoComestivel. Each pair's columns match the geometry picked by the same edible
// flag: 72, 92, 109 are geometry 1's item columns, and 76, 96, 113 are geometry 2's. The transport
// lines at column 33 and the copies count carry Comestivel only.
constexpr ElementoCertificado kRodapeCertificado[] = {
    Texto({Base(0), 22}, Override(&W::edit_notas, "NOTAS")),
    Texto({Base(0), 55}, TextoDe(&W::edSerie)),
    Numero({Base(0), 72}, Peso(), ",0.000", 15, Comestivel),
    Numero({Base(0), 76}, Peso(), ",0.000", 15, NaoComestivel),
    Numero({Base(0), 92}, Quantidade(), ",0.000", 9, Comestivel),
    Numero({Base(0), 96}, Quantidade(), ",0.000", 9, NaoComestivel),
    Texto({Base(0), 109}, Graus(), Comestivel),
    Texto({Base(0), 113}, Graus(), NaoComestivel),
    Texto({Base(2), 33}, Transferencia(&W::edtPontoEmbarque, "PONTO_EMBARQUE"), Comestivel),
    Texto({Base(3), 33}, Transferencia(&W::edtMarca, "MARCA"), Comestivel),
    Texto({Base(4), 33}, Origem(), Comestivel),
    Texto({Base(5), 33}, Coluna("PLACA_VEICULO", "RODOVIARIO - "), Comestivel),
    Texto({Base(6), 33}, HoraLacre(), HoraNaoZero),
    Texto({Base(6), 89}, Coluna("NUMERO_LACRE")),
    Texto({Base(2), 89}, Transferencia(&W::edtRemetente, "REMETENTE")),
    Texto({Base(3), 89}, ConsignatarioOuDiversos()),
    Texto({Base(4), 89}, Transferencia(&W::edtEmbarcador, "EMBARCADOR")),
    Texto({Base(5), 89}, DestinoOuDiversos()),
    Numero({Base(8), 71}, Vias(), "00", 0, Comestivel),
    Texto({Base(10), 62}, Empresa("CIDADE", ","), Comestivel, kEstiloCorpo, Direita(30)),
    NaData({Base(10), 94}, Data(), "DD", Comestivel),
    NaData({Base(10), 75}, Data(), "DD", NaoComestivel),
    NaData({Base(10), 107}, Mes(), nullptr, Comestivel),
    NaData({Base(10), 103}, Mes(), nullptr, NaoComestivel),
    NaData({Base(10), 130}, Data(), "YY", Comestivel),
    NaData({Base(10), 121}, Data(), "YY", NaoComestivel),
};

// The guide footer has one unmarked entry per field. Its totals columns 77, 97 and 114 match the
// guide's item columns.
constexpr ElementoCertificado kRodapeGuia[] = {
    Texto({Base(0), 20}, Override(&W::edit_notas, "NOTAS")),
    Texto({Base(0), 53}, TextoDe(&W::edSerie)),
    Numero({Base(0), 77}, Peso(), ",0.000", 15),
    Numero({Base(0), 97}, Quantidade(), ",0.000", 9),
    Texto({Base(0), 114}, Graus()),
    Texto({Base(2), 34}, Transferencia(&W::edtPontoEmbarque, "PONTO_EMBARQUE")),
    Texto({Base(3), 34}, Transferencia(&W::edtMarca, "MARCA")),
    Texto({Base(4), 34}, Origem()),
    Texto({Base(5), 34}, Coluna("PLACA_VEICULO", "RODOVIARIO - ")),
    Texto({Base(6), 34}, HoraLacre(), HoraNaoZero),
    Texto({Base(6), 90}, Coluna("NUMERO_LACRE")),
    Texto({Base(2), 90}, Transferencia(&W::edtRemetente, "REMETENTE")),
    Texto({Base(3), 90}, ConsignatarioOuDiversos()),
    Texto({Base(4), 90}, Transferencia(&W::edtEmbarcador, "EMBARCADOR")),
    Texto({Base(5), 90}, DestinoOuDiversos()),
    Numero({Base(8), 70}, Vias(), "00", 0),
    NaData({Base(10), 95}, Data(), "DD"),
    NaData({Base(10), 108}, Mes()),
    NaData({Base(10), 131}, Data(), "YY"),
};

// Each procedure prints its own table through ImprimeRodape, with the page totals and party values
// held in estado.
void ImprimeRodapeCertificadoSanitarioQuindar(Estado& estado) {
  ImprimeRodape(estado, kRodapeCertificado);
}

void ImprimeRodapeGuiaTransitoQuindar(Estado& estado) { ImprimeRodape(estado, kRodapeGuia); }

}  // namespace

extern const Membro kCertificadoSanitarioQuindar{
    .verificacao = VerificacaoComestivel::EscolheGeometria,
    .tag_verificacao = "/*PRG#8641*/",
    .escolha = EscolhaGeometria::Comestivel,
    .geometria1 = {.primeira_linha = 15,
                   .linhas_itens = 10,
                   .linhas_observacao = 10,
                   .item = ColunasItem(4, 72, 92, 9, 109),
                   .largura_observacao = 132,
                   .coluna_observacao = 4,
                   .coluna_continua = 124,
                   .base = {.mais = 0, .guarda = true},
                   .rodape = ImprimeRodapeCertificadoSanitarioQuindar},
    .geometria2 = {.primeira_linha = 12,
                   .linhas_itens = 12,
                   .linhas_observacao = 12,
                   .item = ColunasItem(4, 76, 96, 9, 113),
                   .largura_observacao = 132,
                   .coluna_observacao = 4,
                   .coluna_continua = 124,
                   .base = {.mais = 1, .guarda = true},
                   .rodape = ImprimeRodapeCertificadoSanitarioQuindar},
};

// The check only aborts when nothing is found. There is a single geometry whose footer starts one
// line below the current line and leaves the line there.
extern const Membro kGuiaTransitoQuindar{
    .verificacao = VerificacaoComestivel::SoAborta,
    .tag_verificacao = "/*PRG#8637*/",
    .geometria1 = {.primeira_linha = 15,
                   .linhas_itens = 10,
                   .linhas_observacao = 10,
                   .item = ColunasItem(5, 77, 97, 9, 114),
                   .largura_observacao = 132,
                   .coluna_observacao = 5,
                   .coluna_continua = 125,
                   .base = {.mais = 1, .guarda = true},
                   .rodape = ImprimeRodapeGuiaTransitoQuindar},
};

}  // namespace printing::rodape_procedimento
