// The Wendal transit guides: the Wendal guide and the guide of its Brisca
// plant.
#include "printing/billing.h"
#include "printing/footer_procedure/layouts.h"
#include "printing/footer_procedure/walk.h"
#include "printing/window_footers.h"

namespace printing::rodape_procedimento {

namespace {

using namespace certificado;
using W = host::TF_CertificadoInspecao;

void RodapeWendal(Estado& estado) {
  ImprimeRodapeEscolhido(estado.janela, &Janela::ImprimeRodapeGuiaTransitoWendal);
}

constexpr ElementoCertificado kBriscaAntesDaLista[] = {
    {.linha = Absoluta(24), .coluna = 20, .fonte = Override(&W::edit_notas, "NOTAS")},
    {.linha = Absoluta(24), .coluna = 50, .fonte = TextoDe(&W::edSerie)},
    {.linha = Absoluta(24),
     .coluna = 68,
     .fonte = Peso(),
     .formato = ",0.000",
     .largura = Direita(15)},
    {.linha = Absoluta(24),
     .coluna = 91,
     .fonte = Quantidade(),
     .formato = ",0.00",
     .largura = Direita(9)},
    {.linha = Absoluta(24), .coluna = 107, .fonte = Graus()},
    {.linha = Absoluta(26),
     .coluna = 21,
     .fonte = Transferencia(&W::edtPontoEmbarque, "PONTO_EMBARQUE")},
    {.linha = Absoluta(26),
     .coluna = 84,
     .fonte = TransferenciaParte(&W::edtRemetente, Parte::Remetente)},
    {.linha = Absoluta(27), .coluna = 20, .fonte = Transferencia(&W::edtMarca, "MARCA")},
    {.linha = Absoluta(27), .coluna = 85, .fonte = ConsignatarioOuDiversos()},
    {.linha = Absoluta(28), .coluna = 22, .fonte = OrigemMetodoC()},
};

constexpr ListaSIF kBriscaSIFMetodoC{.prefixo = ",", .linha = 28, .coluna = 47};
constexpr ListaSIF kBriscaSIF{.prefixo = " ", .linha = 28, .coluna = 33, .coluna_rotulo = 28};

constexpr ElementoCertificado kBriscaDepoisDaLista[] = {
    {.linha = Absoluta(28),
     .coluna = 84,
     .fonte = TransferenciaParte(&W::edtEmbarcador, Parte::Embarcador)},
    {.linha = Absoluta(29), .coluna = 20, .fonte = Coluna("MEIO_TRANSPORTE")},
    {.linha = Absoluta(29), .coluna = 79, .fonte = DestinoOuDiversos()},
    {.linha = Absoluta(30), .coluna = 83, .fonte = Coluna("NUMERO_LACRE")},
    {.linha = Absoluta(30), .coluna = 31, .fonte = HoraLacre(), .condicao = HoraNaoZero},
    {.linha = Absoluta(31),
     .coluna = 55,
     .fonte = Vias(),
     .formato = "00",
     .condicao = certificado::MetodoC | ViasPositivas},
    {.linha = Absoluta(31),
     .coluna = 59,
     .fonte = Vias(),
     .formato = "00",
     .condicao = ForaMetodoC | ViasPositivas},
    {.linha = Absoluta(32),
     .coluna = 10,
     .fonte = ObservacaoPedido(1),
     .condicao = certificado::MetodoC},
    {.linha = Absoluta(33),
     .coluna = 10,
     .fonte = ObservacaoPedido(2),
     .condicao = certificado::MetodoC},
    {.linha = Absoluta(34),
     .coluna = 20,
     .fonte = Coluna("CIDADE"),
     .largura = Direita(24),
     .condicao = certificado::MetodoC,
     .estilo = kEstiloData},
    {.linha = Absoluta(34),
     .coluna = 70,
     .fonte = Data(),
     .formato = "DD",
     .condicao = certificado::MetodoC,
     .estilo = kEstiloData},
    {.linha = Absoluta(34),
     .coluna = 90,
     .fonte = Mes(),
     .condicao = certificado::MetodoC,
     .estilo = kEstiloData},
    {.linha = Absoluta(34),
     .coluna = 115,
     .fonte = Data(),
     .formato = "YY",
     .condicao = certificado::MetodoC,
     .estilo = kEstiloData},
    {.linha = Absoluta(35),
     .coluna = 40,
     .fonte = Coluna("CIDADE"),
     .largura = Direita(24),
     .condicao = ForaMetodoC,
     .estilo = kEstiloData},
    {.linha = Absoluta(35),
     .coluna = 81,
     .fonte = Data(),
     .formato = "DD",
     .condicao = ForaMetodoC,
     .estilo = kEstiloData},
    {.linha = Absoluta(35),
     .coluna = 91,
     .fonte = Mes(),
     .condicao = ForaMetodoC,
     .estilo = kEstiloData},
    {.linha = Absoluta(36),
     .coluna = 120,
     .fonte = Data(),
     .formato = "YYYY",
     .condicao = ForaMetodoC,
     .estilo = kEstiloData},
};

// The Brisca footer, on the layout's own totals and column offset; under
// 'METODO_C' the totals are the window's page sums.
void ImprimeRodapeGuiaTransitoWendalBrisca(Estado& estado) {
  if (printing::MetodoC()) {
    estado.quantidade_pagina = estado.janela.FQuantidadeAcumulada;
    estado.peso_pagina = estado.janela.FPesoAcumulado;
  }
  ImprimeRodape(estado, kBriscaAntesDaLista);
  ImprimeListaSIF(estado.janela, estado.deslocamento,
                  printing::MetodoC() ? kBriscaSIFMetodoC : kBriscaSIF);
  ImprimeRodape(estado, kBriscaDepoisDaLista);
}

constexpr Geometria GeometriaWendal(int coluna_descricao, int coluna_enchimento,
                                    int largura_enchimento, ProcedimentoRodape rodape) {
  return {.primeira_linha = 11,
          .linhas_itens = 12,
          .linhas_observacao = 12,
          .coluna_descricao = coluna_descricao,
          .coluna_peso = 68,
          .coluna_quantidade = 92,
          .coluna_natureza = 108,
          .largura_quantidade = 9,
          .coluna_observacao = 6,
          .coluna_enchimento = coluna_enchimento,
          .largura_enchimento = largura_enchimento,
          .linha_continua = LinhaContinua::Nenhuma,
          .rodape = rodape};
}

const Membro kWendal{
    .geometria1 = GeometriaWendal(10, 8, 73, RodapeWendal),
    .observacao = FormaObservacao::LinhasMemo,
    .zera_acumulados = true,
};

const Membro kBrisca{
    .geometria1 = GeometriaWendal(2, 2, 76, ImprimeRodapeGuiaTransitoWendalBrisca),
    .partes = RegraPartes::EditsAparados,
    .data_emissao_do_edit = true,
    .observacao = FormaObservacao::LinhasMemo,
    .zera_acumulados = true,
};

}  // namespace

void ImprimeGuiaTransitoWendal(Janela** F_CertificadoInspecao) {
  ImprimeDocumento(F_CertificadoInspecao, kWendal);
}

void ImprimeGuiaTransitoWendalBrisca(Janela** F_CertificadoInspecao) {
  ImprimeDocumento(F_CertificadoInspecao, kBrisca);
}

}  // namespace printing::rodape_procedimento
