// The Quindar sanitary certificate and transit guide.
#include "printing/footer_procedure/layouts.h"
#include "printing/footer_procedure/walk.h"

namespace printing::rodape_procedimento {

namespace {

using namespace certificado;
using W = host::TF_CertificadoInspecao;

constexpr ElementoCertificado kRodapeCertificado[] = {
    {.linha = Base(0), .coluna = 22, .fonte = Override(&W::edit_notas, "NOTAS")},
    {.linha = Base(0), .coluna = 55, .fonte = TextoDe(&W::edSerie)},
    {.linha = Base(0),
     .coluna = 72,
     .fonte = Peso(),
     .formato = ",0.000",
     .largura = Direita(15),
     .condicao = Comestivel},
    {.linha = Base(0),
     .coluna = 76,
     .fonte = Peso(),
     .formato = ",0.000",
     .largura = Direita(15),
     .condicao = NaoComestivel},
    {.linha = Base(0),
     .coluna = 92,
     .fonte = Quantidade(),
     .formato = ",0.000",
     .largura = Direita(9),
     .condicao = Comestivel},
    {.linha = Base(0),
     .coluna = 96,
     .fonte = Quantidade(),
     .formato = ",0.000",
     .largura = Direita(9),
     .condicao = NaoComestivel},
    {.linha = Base(0), .coluna = 109, .fonte = Graus(), .condicao = Comestivel},
    {.linha = Base(0), .coluna = 113, .fonte = Graus(), .condicao = NaoComestivel},
    {.linha = Base(2),
     .coluna = 33,
     .fonte = Transferencia(&W::edtPontoEmbarque, "PONTO_EMBARQUE"),
     .condicao = Comestivel},
    {.linha = Base(3),
     .coluna = 33,
     .fonte = Transferencia(&W::edtMarca, "MARCA"),
     .condicao = Comestivel},
    {.linha = Base(4), .coluna = 33, .fonte = Origem(), .condicao = Comestivel},
    {.linha = Base(5),
     .coluna = 33,
     .fonte = Coluna("PLACA_VEICULO", "RODOVIARIO - "),
     .condicao = Comestivel},
    {.linha = Base(6), .coluna = 33, .fonte = HoraLacre(), .condicao = HoraNaoZero},
    {.linha = Base(6), .coluna = 89, .fonte = Coluna("NUMERO_LACRE")},
    {.linha = Base(2), .coluna = 89, .fonte = Transferencia(&W::edtRemetente, "REMETENTE")},
    {.linha = Base(3), .coluna = 89, .fonte = ConsignatarioOuDiversos()},
    {.linha = Base(4), .coluna = 89, .fonte = Transferencia(&W::edtEmbarcador, "EMBARCADOR")},
    {.linha = Base(5), .coluna = 89, .fonte = DestinoOuDiversos()},
    {.linha = Base(8), .coluna = 71, .fonte = Vias(), .formato = "00", .condicao = Comestivel},
    {.linha = Base(10),
     .coluna = 62,
     .fonte = Empresa("CIDADE", ","),
     .largura = Direita(30),
     .condicao = Comestivel},
    {.linha = Base(10),
     .coluna = 94,
     .fonte = Data(),
     .formato = "DD",
     .condicao = Comestivel,
     .estilo = kEstiloData},
    {.linha = Base(10),
     .coluna = 75,
     .fonte = Data(),
     .formato = "DD",
     .condicao = NaoComestivel,
     .estilo = kEstiloData},
    {.linha = Base(10),
     .coluna = 107,
     .fonte = Mes(),
     .condicao = Comestivel,
     .estilo = kEstiloData},
    {.linha = Base(10),
     .coluna = 103,
     .fonte = Mes(),
     .condicao = NaoComestivel,
     .estilo = kEstiloData},
    {.linha = Base(10),
     .coluna = 130,
     .fonte = Data(),
     .formato = "YY",
     .condicao = Comestivel,
     .estilo = kEstiloData},
    {.linha = Base(10),
     .coluna = 121,
     .fonte = Data(),
     .formato = "YY",
     .condicao = NaoComestivel,
     .estilo = kEstiloData},
};

constexpr ElementoCertificado kRodapeGuia[] = {
    {.linha = Base(0), .coluna = 20, .fonte = Override(&W::edit_notas, "NOTAS")},
    {.linha = Base(0), .coluna = 53, .fonte = TextoDe(&W::edSerie)},
    {.linha = Base(0), .coluna = 77, .fonte = Peso(), .formato = ",0.000", .largura = Direita(15)},
    {.linha = Base(0),
     .coluna = 97,
     .fonte = Quantidade(),
     .formato = ",0.000",
     .largura = Direita(9)},
    {.linha = Base(0), .coluna = 114, .fonte = Graus()},
    {.linha = Base(2),
     .coluna = 34,
     .fonte = Transferencia(&W::edtPontoEmbarque, "PONTO_EMBARQUE")},
    {.linha = Base(3), .coluna = 34, .fonte = Transferencia(&W::edtMarca, "MARCA")},
    {.linha = Base(4), .coluna = 34, .fonte = Origem()},
    {.linha = Base(5), .coluna = 34, .fonte = Coluna("PLACA_VEICULO", "RODOVIARIO - ")},
    {.linha = Base(6), .coluna = 34, .fonte = HoraLacre(), .condicao = HoraNaoZero},
    {.linha = Base(6), .coluna = 90, .fonte = Coluna("NUMERO_LACRE")},
    {.linha = Base(2), .coluna = 90, .fonte = Transferencia(&W::edtRemetente, "REMETENTE")},
    {.linha = Base(3), .coluna = 90, .fonte = ConsignatarioOuDiversos()},
    {.linha = Base(4), .coluna = 90, .fonte = Transferencia(&W::edtEmbarcador, "EMBARCADOR")},
    {.linha = Base(5), .coluna = 90, .fonte = DestinoOuDiversos()},
    {.linha = Base(8), .coluna = 70, .fonte = Vias(), .formato = "00"},
    {.linha = Base(10), .coluna = 95, .fonte = Data(), .formato = "DD", .estilo = kEstiloData},
    {.linha = Base(10), .coluna = 108, .fonte = Mes(), .estilo = kEstiloData},
    {.linha = Base(10), .coluna = 131, .fonte = Data(), .formato = "YY", .estilo = kEstiloData},
};

void ImprimeRodapeCertificadoSanitarioQuindar(Estado& estado) {
  ImprimeRodape(estado, kRodapeCertificado);
}

void ImprimeRodapeGuiaTransitoQuindar(Estado& estado) { ImprimeRodape(estado, kRodapeGuia); }

const Membro kCertificado{
    .verificacao = VerificacaoComestivel::EscolheGeometria,
    .tag_verificacao = "/*PRG#8641*/",
    .escolha = EscolhaGeometria::Comestivel,
    .geometria1 = {.primeira_linha = 15,
                   .linhas_itens = 10,
                   .linhas_observacao = 10,
                   .coluna_descricao = 4,
                   .coluna_peso = 72,
                   .coluna_quantidade = 92,
                   .coluna_natureza = 109,
                   .largura_observacao = 132,
                   .coluna_observacao = 4,
                   .coluna_continua = 124,
                   .base = {.mais = 0, .guarda = true},
                   .rodape = ImprimeRodapeCertificadoSanitarioQuindar},
    .geometria2 = {.primeira_linha = 12,
                   .linhas_itens = 12,
                   .linhas_observacao = 12,
                   .coluna_descricao = 4,
                   .coluna_peso = 76,
                   .coluna_quantidade = 96,
                   .coluna_natureza = 113,
                   .largura_observacao = 132,
                   .coluna_observacao = 4,
                   .coluna_continua = 124,
                   .base = {.mais = 1, .guarda = true},
                   .rodape = ImprimeRodapeCertificadoSanitarioQuindar},
};

const Membro kGuia{
    .verificacao = VerificacaoComestivel::SoAborta,
    .tag_verificacao = "/*PRG#8637*/",
    .geometria1 = {.primeira_linha = 15,
                   .linhas_itens = 10,
                   .linhas_observacao = 10,
                   .coluna_descricao = 5,
                   .coluna_peso = 77,
                   .coluna_quantidade = 97,
                   .coluna_natureza = 114,
                   .largura_observacao = 132,
                   .coluna_observacao = 5,
                   .coluna_continua = 125,
                   .base = {.mais = 1, .guarda = true},
                   .rodape = ImprimeRodapeGuiaTransitoQuindar},
};

}  // namespace

void ImprimeCertificadoSanitarioQuindar(Janela** F_CertificadoInspecao) {
  ImprimeDocumento(F_CertificadoInspecao, kCertificado);
}

void ImprimeGuiaTransitoQuindar(Janela** F_CertificadoInspecao) {
  ImprimeDocumento(F_CertificadoInspecao, kGuia);
}

}  // namespace printing::rodape_procedimento
