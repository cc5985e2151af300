// The Mirsal sanitary certificate and transit guide.
#include "printing/footer_procedure/layouts.h"
#include "printing/footer_procedure/walk.h"
#include "printing/window_footers.h"

namespace printing::rodape_procedimento {

namespace {

// Footer procedure of both certificate geometries: the walk calls it at each page break and once
// after the observation, and it prints through the window's own certificate-footer method rather
// than a footer table.
void RodapeCertificado(Estado& estado) { estado.janela.ImprimeRodapeCertificadoSanitarioMirsal(); }

void RodapeGuia(Estado& estado) {
  // The guide's footer passes the window and its guide-footer method to
  // certificado::ImprimeRodapeEscolhido.
  certificado::ImprimeRodapeEscolhido(estado.janela, &Janela::ImprimeRodapeGuiaTransitoMirsal);
}

// The certificate's columns move 10 to the left under 'METODO_C'.
constexpr Geometria GeometriaCertificado(int deslocamento) {
  // Geometry 1 uses deslocamento 0 and geometry 2 uses -10. So the item columns 20, 98, 117, 137
  // become 10, 88, 107, 127, and the observation, filler and CONTINUA columns 15, 15, 140 become
  // 5, 5, 130; the 12 and the filler width 89 stay.
  return {.primeira_linha = 12,
          .linhas_itens = 10,
          .linhas_observacao = 10,
          .item = ColunasItem(20 + deslocamento, 98 + deslocamento, 117 + deslocamento, 12,
                              137 + deslocamento),
          .coluna_observacao = 15 + deslocamento,
          .coluna_enchimento = 15 + deslocamento,
          .largura_enchimento = 89,
          .coluna_continua = 140 + deslocamento,
          .linha_continua = LinhaContinua::UltimoItem,
          .rodape = RodapeCertificado};
}

}  // namespace

// The end mark prints at the last item row's line only when at least 10 rows were printed, and
// every page break clears the window's running sums.
extern const Membro kCertificadoSanitarioMirsal{
    .escolha = EscolhaGeometria::MetodoC,
    .geometria1 = GeometriaCertificado(0),
    .geometria2 = GeometriaCertificado(-10),
    .tag_carimbo = true,
    .observacao = FormaObservacao::Pedacos,
    .marca_final = "FINALIZADO   ",
    .minimo_marca_final = 10,
    .zera_acumulados = true,
};

// A single geometry with no CONTINUA mark at page breaks; Memo1's lines follow one filler line.
extern const Membro kGuiaTransitoMirsal{
    .geometria1 = {.primeira_linha = 13,
                   .linhas_itens = 9,
                   .linhas_observacao = 9,
                   .item = ColunasItem(10, 71, 92, 9, 108),
                   .coluna_observacao = 6,
                   .coluna_enchimento = 8,
                   .largura_enchimento = 73,
                   .linha_continua = LinhaContinua::Nenhuma,
                   .rodape = RodapeGuia},
    .partes = RegraPartes::ConsignatarioEditado,
    .observacao = FormaObservacao::LinhasMemo,
    .zera_acumulados = true,
};

}  // namespace printing::rodape_procedimento
