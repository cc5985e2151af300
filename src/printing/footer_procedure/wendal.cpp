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

// The plain Wendal guide's footer is printed by the window's own guide footer method, which is
// handed to ImprimeRodapeEscolhido; no table of this file is used for it.
void RodapeWendal(Estado& estado) {
  ImprimeRodapeEscolhido(estado.janela, &Janela::ImprimeRodapeGuiaTransitoWendal);
}

constexpr ElementoCertificado kBriscaAntesDaLista[] = {
    Texto({24, 20}, Override(&W::edit_notas, "NOTAS")),
    Texto({24, 50}, TextoDe(&W::edSerie)),
    Numero({24, 68}, Peso(), ",0.000", 15),
    Numero({24, 91}, Quantidade(), ",0.00", 9),
    Texto({24, 107}, Graus()),
    Texto({26, 21}, Transferencia(&W::edtPontoEmbarque, "PONTO_EMBARQUE")),
    Texto({26, 84}, TransferenciaParte(&W::edtRemetente, Parte::Remetente)),
    Texto({27, 20}, Transferencia(&W::edtMarca, "MARCA")),
    Texto({27, 85}, ConsignatarioOuDiversos()),
    Texto({28, 22}, OrigemMetodoC()),
};

constexpr ListaSIF kBriscaSIFMetodoC{.prefixo = ",", .linha = 28, .coluna = 47};
constexpr ListaSIF kBriscaSIF{.prefixo = " ", .linha = 28, .coluna = 33, .coluna_rotulo = 28};

constexpr ElementoCertificado kBriscaDepoisDaLista[] = {
    Texto({28, 84}, TransferenciaParte(&W::edtEmbarcador, Parte::Embarcador)),
    Texto({29, 20}, Coluna("MEIO_TRANSPORTE")),
    Texto({29, 79}, DestinoOuDiversos()),
    Texto({30, 83}, Coluna("NUMERO_LACRE")),
    Texto({30, 31}, HoraLacre(), HoraNaoZero),
    Numero({31, 55}, Vias(), "00", 0, certificado::MetodoC | ViasPositivas),
    Numero({31, 59}, Vias(), "00", 0, ForaMetodoC | ViasPositivas),
    Texto({32, 10}, ObservacaoPedido(1), certificado::MetodoC),
    Texto({33, 10}, ObservacaoPedido(2), certificado::MetodoC),
    NaData({34, 20}, Coluna("CIDADE"), nullptr, certificado::MetodoC, Direita(24)),
    NaData({34, 70}, Data(), "DD", certificado::MetodoC),
    NaData({34, 90}, Mes(), nullptr, certificado::MetodoC),
    NaData({34, 115}, Data(), "YY", certificado::MetodoC),
    NaData({35, 40}, Coluna("CIDADE"), nullptr, ForaMetodoC, Direita(24)),
    NaData({35, 81}, Data(), "DD", ForaMetodoC),
    NaData({35, 91}, Mes(), nullptr, ForaMetodoC),
    NaData({36, 120}, Data(), "YYYY", ForaMetodoC),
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
          .item = ColunasItem(coluna_descricao, 68, 92, 9, 108),
          .coluna_observacao = 6,
          .coluna_enchimento = coluna_enchimento,
          .largura_enchimento = largura_enchimento,
          .linha_continua = LinhaContinua::Nenhuma,
          .rodape = rodape};
}

}  // namespace

extern const Membro kGuiaTransitoWendal{
    .geometria1 = GeometriaWendal(10, 8, 73, RodapeWendal),
    .observacao = FormaObservacao::LinhasMemo,
    .zera_acumulados = true,
};

// Compared with the plain guide, the Brisca record adds RegraPartes::EditsAparados and
// data_emissao_do_edit.
extern const Membro kGuiaTransitoWendalBrisca{
    .geometria1 = GeometriaWendal(2, 2, 76, ImprimeRodapeGuiaTransitoWendalBrisca),
    .partes = RegraPartes::EditsAparados,
    .data_emissao_do_edit = true,
    .observacao = FormaObservacao::LinhasMemo,
    .zera_acumulados = true,
};

}  // namespace printing::rodape_procedimento
