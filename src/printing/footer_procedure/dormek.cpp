// The Dormek sanitary certificate and transit guide: a wide page, a
// production and expiry line under each item, the footer at fixed lines.
#include "printing/footer_procedure/layouts.h"
#include "printing/footer_procedure/walk.h"

namespace printing::rodape_procedimento {

namespace {

using namespace certificado;
using W = host::TF_CertificadoInspecao;

// Both documents print the same footer.
constexpr ElementoCertificado kRodape[] = {
    {.linha = Absoluta(38), .coluna = 20, .fonte = Override(&W::edit_notas, "NOTAS")},
    {.linha = Absoluta(38), .coluna = 78, .fonte = TextoDe(&W::edSerie)},
    {.linha = Absoluta(38),
     .coluna = 93,
     .fonte = Peso(),
     .formato = ",0.000",
     .largura = Direita(15)},
    {.linha = Absoluta(38), .coluna = 130, .fonte = Graus()},
    {.linha = Absoluta(41),
     .coluna = 29,
     .fonte = Transferencia(&W::edtPontoEmbarque, "PONTO_EMBARQUE")},
    {.linha = Absoluta(41),
     .coluna = 96,
     .fonte = TransferenciaParte(&W::edtRemetente, Parte::Remetente)},
    {.linha = Absoluta(42), .coluna = 28, .fonte = Transferencia(&W::edtMarca, "MARCA")},
    {.linha = Absoluta(42), .coluna = 98, .fonte = ConsignatarioOuDiversos()},
    {.linha = Absoluta(43), .coluna = 35, .fonte = OrigemMetodoC()},
    {.linha = Absoluta(43),
     .coluna = 95,
     .fonte = TransferenciaParte(&W::edtEmbarcador, Parte::Embarcador)},
    {.linha = Absoluta(44), .coluna = 28, .fonte = Coluna("MEIO_TRANSPORTE")},
    {.linha = Absoluta(44), .coluna = 93, .fonte = DestinoOuDiversos()},
    {.linha = Absoluta(45), .coluna = 43, .fonte = HoraLacre(), .condicao = HoraNaoZero},
    {.linha = Absoluta(46), .coluna = 25, .fonte = Coluna("NUMERO_LACRE")},
    {.linha = Absoluta(47),
     .coluna = 94,
     .fonte = Vias(),
     .formato = "00",
     .condicao = ViasPositivas},
    {.linha = Absoluta(51),
     .coluna = 67,
     .fonte = Coluna("CIDADE"),
     .largura = Direita(24),
     .estilo = kEstiloData},
    {.linha = Absoluta(51), .coluna = 115, .fonte = Data(), .formato = "DD", .estilo = kEstiloData},
    {.linha = Absoluta(51), .coluna = 124, .fonte = Mes(), .estilo = kEstiloData},
    {.linha = Absoluta(51),
     .coluna = 152,
     .fonte = Data(),
     .formato = "YYYY",
     .estilo = kEstiloData},
};

void ImprimeRodapeCertificadoSanitarioDormek(Estado& estado) { ImprimeRodape(estado, kRodape); }
void ImprimeRodapeGuiaTransitoDormek(Estado& estado) { ImprimeRodape(estado, kRodape); }

constexpr Geometria Pagina(int linhas_itens, int largura_quantidade, LinhaContinua continua,
                           ProcedimentoRodape rodape) {
  return {.primeira_linha = 15,
          .linhas_itens = linhas_itens,
          .linhas_observacao = 22,
          .coluna_descricao = 7,
          .coluna_peso = 93,
          .coluna_quantidade = 113,
          .coluna_natureza = 130,
          .largura_quantidade = largura_quantidade,
          .largura_observacao = 150,
          .coluna_observacao = 7,
          .coluna_continua = 135,
          .linha_continua = continua,
          .rodape = rodape};
}

const Membro kCertificado{
    .geometria1 =
        Pagina(22, 12, LinhaContinua::UltimaDoItemAntes, ImprimeRodapeCertificadoSanitarioDormek),
    .partes = RegraPartes::EditsAparados,
    .data_emissao_do_edit = true,
    .linha_producao = true,
    .coluna_producao = 7,
    .largura_producao = 150,
    .fontes_observacao = FontesObservacao::SoMemo,
    .tag_carimbo = true,
};

const Membro kGuia{
    .geometria1 = Pagina(21, 9, LinhaContinua::Atual, ImprimeRodapeGuiaTransitoDormek),
    .partes = RegraPartes::EditsAparados,
    .data_emissao_do_edit = true,
    .linha_producao = true,
    .coluna_producao = 7,
    .largura_producao = 150,
    .fontes_observacao = FontesObservacao::SoMemo,
};

}  // namespace

void ImprimeCertificadoSanitarioDormek(Janela** F_CertificadoInspecao) {
  ImprimeDocumento(F_CertificadoInspecao, kCertificado);
}

void ImprimeGuiaTransitoDormek(Janela** F_CertificadoInspecao) {
  ImprimeDocumento(F_CertificadoInspecao, kGuia);
}

}  // namespace printing::rodape_procedimento
