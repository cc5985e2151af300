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
               {.linha = Base(2),
                .coluna = 25,
                .fonte = Transferencia(&W::edtPontoEmbarque, "PONTO_EMBARQUE")},
               {.linha = Base(2),
                .coluna = 87,
                .fonte = TransferenciaParte(&W::edtRemetente, Parte::Remetente)},
               {.linha = Base(3), .coluna = 23, .fonte = Transferencia(&W::edtMarca, "MARCA")},
               {.linha = Base(3), .coluna = 89, .fonte = ConsignatarioOuDiversos(34)},
               {.linha = Base(4), .coluna = 32, .fonte = Origem()},
               {.linha = Base(4),
                .coluna = 88,
                .fonte = TransferenciaParte(&W::edtEmbarcador, Parte::Embarcador)},
               {.linha = Base(5), .coluna = 25, .fonte = Coluna("PLACA_VEICULO", "RODOVIARIO - ")},
               {.linha = Base(5), .coluna = 84, .fonte = DestinoOuDiversos()},
               {.linha = Base(6), .coluna = 32, .fonte = HoraLacre(), .condicao = HoraNaoZero},
               {.linha = Base(6), .coluna = 87, .fonte = Coluna("NUMERO_LACRE")},
               {.linha = Base(7),
                .coluna = 64,
                .fonte = Vias(),
                .formato = "00",
                .condicao = ViasPositivas},
           }),
           LinhaData(Base(10), 87, 95, 132)});

const Tabela kRodapeGuia = Junta(
    {LinhaTotais(Base(0), {33, 64, 75, 95, 119}),
     std::to_array<ElementoCertificado>({
         {.linha = Base(1),
          .coluna = 36,
          .fonte = Transferencia(&W::edtPontoEmbarque, "PONTO_EMBARQUE")},
         {.linha = Base(1),
          .coluna = 100,
          .fonte = TransferenciaParte(&W::edtRemetente, Parte::Remetente)},
         {.linha = Base(2),
          .coluna = 30,
          .fonte = TextoDe(&W::edtMarca),
          .condicao = ComTransferencia},
         {.linha = Base(2), .coluna = 34, .fonte = Coluna("MARCA"), .condicao = SemTransferencia},
         {.linha = Base(2), .coluna = 104, .fonte = ConsignatarioOuDiversos(34)},
         {.linha = Base(3), .coluna = 44, .fonte = Origem()},
         {.linha = Base(3),
          .coluna = 102,
          .fonte = TransferenciaParte(&W::edtEmbarcador, Parte::Embarcador)},
         {.linha = Base(4), .coluna = 36, .fonte = Coluna("PLACA_VEICULO", "RODOVIARIO - ")},
         {.linha = Base(4), .coluna = 97, .fonte = DestinoOuDiversos()},
         {.linha = Base(5), .coluna = 45, .fonte = HoraLacre(), .condicao = HoraNaoZero},
         {.linha = Base(5), .coluna = 101, .fonte = Coluna("NUMERO_LACRE")},
         {.linha = Base(6),
          .coluna = 87,
          .fonte = Vias(),
          .formato = "00",
          .condicao = ViasPositivas},
     }),
     CidadeDaData(Base(9), 38), LinhaData(Base(9), 84, 95, 132)});

void ImprimeRodapeCertificadoSanitarioQuessa(Estado& estado) {
  ImprimeRodape(estado, kRodapeCertificado);
}
void ImprimeRodapeGuiaTransitoQuessa(Estado& estado) { ImprimeRodape(estado, kRodapeGuia); }

const Membro kCertificado{
    .verificacao = VerificacaoComestivel::SoAborta,
    .tag_verificacao = "/*PRG#8992*/",
    .geometria1 = {.primeira_linha = 12,
                   .linhas_itens = 11,
                   .linhas_observacao = 11,
                   .coluna_descricao = 7,
                   .coluna_peso = 75,
                   .coluna_quantidade = 95,
                   .coluna_natureza = 120,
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

const Membro kGuia{
    .geometria1 = {.primeira_linha = 12,
                   .linhas_itens = 12,
                   .linhas_observacao = 12,
                   .coluna_descricao = 13,
                   .coluna_peso = 75,
                   .coluna_quantidade = 95,
                   .coluna_natureza = 119,
                   .largura_observacao = 125,
                   .coluna_observacao = 13,
                   .coluna_continua = 125,
                   .rodape = ImprimeRodapeGuiaTransitoQuessa},
    .partes = RegraPartes::EditsAparados,
    .data_emissao_do_edit = true,
};

}  // namespace

void ImprimeCertificadoSanitarioQuessa(Janela** F_CertificadoInspecao) {
  ImprimeDocumento(F_CertificadoInspecao, kCertificado);
}

void ImprimeGuiaTransitoQuessa(Janela** F_CertificadoInspecao) {
  ImprimeDocumento(F_CertificadoInspecao, kGuia);
}

}  // namespace printing::rodape_procedimento
