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
               {.linha = Base(2),
                .coluna = 25,
                .fonte = Transferencia(&W::edtPontoEmbarque, "PONTO_EMBARQUE")},
               {.linha = Base(2),
                .coluna = 93,
                .fonte = TransferenciaParte(&W::edtRemetente, Parte::Remetente)},
               {.linha = Base(3), .coluna = 24, .fonte = Transferencia(&W::edtMarca, "MARCA")},
               {.linha = Base(3), .coluna = 94, .fonte = ConsignatarioOuDiversos()},
               {.linha = Base(4), .coluna = 28, .fonte = Origem()},
               {.linha = Base(4),
                .coluna = 93,
                .fonte = TransferenciaParte(&W::edtEmbarcador, Parte::Embarcador)},
               {.linha = Base(5), .coluna = 25, .fonte = Coluna("PLACA_VEICULO", "RODOVIARIO - ")},
               {.linha = Base(5), .coluna = 92, .fonte = DestinoOuDiversos()},
               {.linha = Base(6), .coluna = 29, .fonte = HoraLacre(), .condicao = HoraNaoZero},
               {.linha = Base(6), .coluna = 93, .fonte = Coluna("NUMERO_LACRE")},
               {.linha = Base(7),
                .coluna = 61,
                .fonte = Vias(),
                .formato = "00",
                .condicao = ViasPositivas},
           }),
           LinhaData(Base(9), 95, 105, 134)});

const Tabela kRodapeGuia = Junta(
    {LinhaTotais(Base(0), {25, 57, 70, 90, 110}),
     std::to_array<ElementoCertificado>({
         {.linha = Base(2),
          .coluna = 32,
          .fonte = Transferencia(&W::edtPontoEmbarque, "PONTO_EMBARQUE")},
         {.linha = Base(2),
          .coluna = 92,
          .fonte = TransferenciaParte(&W::edtRemetente, Parte::Remetente)},
         {.linha = Base(3), .coluna = 30, .fonte = Transferencia(&W::edtMarca, "MARCA")},
         {.linha = Base(3), .coluna = 97, .fonte = ConsignatarioOuDiversos()},
         {.linha = Base(4), .coluna = 37, .fonte = Origem()},
         {.linha = Base(4), .coluna = 95, .fonte = Transferencia(&W::edtEmbarcador, "EMBARCADOR")},
         {.linha = Base(5), .coluna = 30, .fonte = Literal("RODOVIARIO")},
         {.linha = Base(5), .coluna = 55, .fonte = ValorParte(Parte::Embarcador)},
         {.linha = Base(5), .coluna = 90, .fonte = DestinoOuDiversos()},
         {.linha = Base(6), .coluna = 39, .fonte = HoraLacre(), .condicao = HoraNaoZero},
         {.linha = Base(6), .coluna = 92, .fonte = Coluna("NUMERO_LACRE")},
         {.linha = Base(8),
          .coluna = 78,
          .fonte = Vias(),
          .formato = "00",
          .condicao = ViasPositivas},
     }),
     CidadeDaData(Base(10), 50), LinhaData(Base(10), 95, 108, 134)});

const Tabela kRodapeGuiaVariante =
    Junta({LinhaTotais(Base(0), {32, 63, 70, 90, 114}),
           std::to_array<ElementoCertificado>({
               {.linha = Base(2),
                .coluna = 27,
                .fonte = Transferencia(&W::edtPontoEmbarque, "PONTO_EMBARQUE")},
               {.linha = Base(2),
                .coluna = 98,
                .fonte = TransferenciaParte(&W::edtRemetente, Parte::Remetente)},
               {.linha = Base(4), .coluna = 26, .fonte = Transferencia(&W::edtMarca, "MARCA")},
               {.linha = Base(4), .coluna = 103, .fonte = ConsignatarioOuDiversos()},
               {.linha = Base(6), .coluna = 35, .fonte = Origem()},
               {.linha = Base(6),
                .coluna = 102,
                .fonte = TransferenciaParte(&W::edtEmbarcador, Parte::Embarcador)},
               {.linha = Base(8), .coluna = 28, .fonte = Coluna("PLACA_VEICULO", "RODOVIARIO - ")},
               {.linha = Base(8), .coluna = 97, .fonte = DestinoOuDiversos()},
               {.linha = Base(10), .coluna = 36, .fonte = HoraLacre(), .condicao = HoraNaoZero},
               {.linha = Base(10), .coluna = 100, .fonte = Coluna("NUMERO_LACRE")},
               {.linha = Base(12),
                .coluna = 75,
                .fonte = Vias(),
                .formato = "00",
                .condicao = ViasPositivas},
           }),
           CidadeDaData(Base(20), 50), LinhaData(Base(20), 92, 103, 134)});

void ImprimeRodapeCertificadoSanitarioHulmor(Estado& estado) {
  ImprimeRodape(estado, kRodapeCertificado);
}
void ImprimeRodapeGuiaTransitoHulmor(Estado& estado) { ImprimeRodape(estado, kRodapeGuia); }
void ImprimeRodapeGuiaTransitoHulmorVariante(Estado& estado) {
  ImprimeRodape(estado, kRodapeGuiaVariante);
}

const Membro kCertificado{
    .verificacao = VerificacaoComestivel::SoAborta,
    .tag_verificacao = "/*PRG#8936*/",
    .geometria1 = {.primeira_linha = 14,
                   .linhas_itens = 10,
                   .linhas_observacao = 10,
                   .coluna_descricao = 5,
                   .coluna_peso = 78,
                   .coluna_quantidade = 95,
                   .coluna_natureza = 111,
                   .largura_observacao = 132,
                   .coluna_observacao = 5,
                   .coluna_continua = 125,
                   .base = {.mais = 0, .guarda = true, .apos = 1},
                   .rodape = ImprimeRodapeCertificadoSanitarioHulmor},
    .partes = RegraPartes::EditsAparados,
    .data_emissao_do_edit = true,
    .juncao_observacao = " ",
};

const Membro kGuia{
    .escolha = EscolhaGeometria::Variante,
    .geometria1 = {.primeira_linha = 15,
                   .linhas_itens = 9,
                   .linhas_observacao = 9,
                   .coluna_descricao = 8,
                   .coluna_peso = 70,
                   .coluna_quantidade = 90,
                   .coluna_natureza = 110,
                   .largura_observacao = 128,
                   .coluna_observacao = 8,
                   .coluna_continua = 125,
                   .base = {.mais = 1, .guarda = true, .apos = 1},
                   .rodape = ImprimeRodapeGuiaTransitoHulmor},
    .geometria2 = {.primeira_linha = 16,
                   .linhas_itens = 12,
                   .linhas_observacao = 12,
                   .coluna_descricao = 8,
                   .coluna_peso = 70,
                   .coluna_quantidade = 90,
                   .coluna_natureza = 114,
                   .largura_observacao = 128,
                   .coluna_observacao = 8,
                   .coluna_continua = 125,
                   .base = {.mais = 1, .guarda = true, .apos = 1},
                   .rodape = ImprimeRodapeGuiaTransitoHulmorVariante},
    .partes = RegraPartes::EditsAparados,
    .data_emissao_do_edit = true,
};

}  // namespace

void ImprimeCertificadoSanitarioHulmor(Janela** F_CertificadoInspecao) {
  ImprimeDocumento(F_CertificadoInspecao, kCertificado);
}

void ImprimeGuiaTransitoHulmor(Janela** F_CertificadoInspecao) {
  ImprimeDocumento(F_CertificadoInspecao, kGuia);
}

}  // namespace printing::rodape_procedimento
