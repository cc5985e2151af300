// The footer table of a full-page geometry, built from its positions for the
// footer-table interpreter.
#include <optional>

#include "printing/full_page/full_page.h"

namespace printing::pagina_inteira {

namespace {

using namespace certificado;
using W = host::TF_CertificadoInspecao;

// The text rule of one element: source, pattern, width and condition.
struct TRegra {
  Fonte fonte;
  const char* formato = nullptr;
  Largura largura{};
  // This is Sempre unless the element guards itself; TabelaRodape later joins a site condition to
  // it with |.
  Condicao condicao = Sempre;
};

// Maps an element to its text rule. Only the consignee cut, the origin source, the plate field and
// the year pattern read the layout. Ano leaves the switch by break and takes the final return,
// e.g. "YY" on the Morcal certificate.
TRegra RegraDe(TElementoRodape elemento, const TLayoutPaginaInteira& layout) {
  switch (elemento) {
    case TElementoRodape::Notas:
      return {Override(&W::edit_notas, "NOTAS")};
    case TElementoRodape::Serie:
      return {TextoDe(&W::edSerie)};
    case TElementoRodape::PesoPagina:
      // Weight and quantity are right-aligned to 15 and 10 characters, with their number patterns.
      return {Peso(), ",0.000", Direita(15)};
    case TElementoRodape::QuantidadePagina:
      return {Quantidade(), ",0.00", Direita(10)};
    case TElementoRodape::Graus:
      return {Graus(), nullptr, {}, GrauInformado};
    case TElementoRodape::PontoEmbarque:
      return {Transferencia(&W::edtPontoEmbarque, "PONTO_EMBARQUE")};
    case TElementoRodape::Remetente:
      return {TransferenciaParte(&W::edtRemetente, Parte::Remetente)};
    case TElementoRodape::Marca:
      return {Transferencia(&W::edtMarca, "MARCA")};
    case TElementoRodape::Consignatario:
      return {ConsignatarioOuDiversos(layout.CorteConsignatario)};
    case TElementoRodape::Origem:
      // A false OrigemComEdtSIF, as on Pelvora, takes the origin from the row.
      return {layout.OrigemComEdtSIF ? OrigemSIF() : OrigemSIFDaLinha()};
    case TElementoRodape::Embarcador:
      return {TransferenciaParte(&W::edtEmbarcador, Parte::Embarcador)};
    case TElementoRodape::Transporte:
      return {Coluna(layout.CampoPlaca, "ROD: ")};
    case TElementoRodape::Destino:
      return {DestinoOuDiversos()};
    case TElementoRodape::HoraLacre:
      return {HoraLacre(), nullptr, {}, HoraNaoZero};
    case TElementoRodape::NumeroLacre:
      return {Coluna("NUMERO_LACRE")};
    case TElementoRodape::Vias:
      return {Vias(), "00", {}, ViasPositivas};
    case TElementoRodape::Cidade:
      return {Empresa("CIDADE"), nullptr, Direita(30)};
    case TElementoRodape::Dia:
      return {Data(), "DD"};
    case TElementoRodape::Mes:
      return {Mes()};
    case TElementoRodape::Ano:
      break;
  }
  return {Data(), layout.FormatoAno};
}

// The condition under which a site's column holds, and its opposite.
struct TCondicaoColuna {
  Condicao vale = Sempre;
  // Sempre here means the default column gets no element at that site.
  Condicao naoVale = Sempre;
};

// Sempre gives {Sempre, Sempre}: the site column prints unconditionally and nothing else prints.
// ValorSemEdicao uses the consignee's typed/not-typed pair for the consignee and the destination's
// pair for any other element.
TCondicaoColuna CondicaoDe(const TColunaNoSitio& coluna) {
  switch (coluna.Condicao) {
    case TColunaNoSitio::TCondicao::Sempre:
      break;
    case TColunaNoSitio::TCondicao::ValorSemEdicao:
      if (coluna.Elemento == TElementoRodape::Consignatario)
        return {ConsignatarioNaoDigitado, ConsignatarioDigitado};
      return {DestinoNaoDigitado, DestinoDigitado};
    case TColunaNoSitio::TCondicao::ImprimeDadosCertificado:
      return {ComDados, SemDados};
  }
  return {};
}

// Parallel arrays: kCondicaoSitio[i] is the condition of kSitios[i], both in TSitioRodape order.
constexpr TSitioRodape kSitios[] = {TSitioRodape::QuebraPagina, TSitioRodape::PaginaEstouro,
                                    TSitioRodape::Fim};
constexpr Condicao kCondicaoSitio[] = {NaQuebra, NaPaginaEstouro, NoFim};

// Every element gets an absolute line and the default body style; the column is the one before the
// layout's shift.
void Acrescenta(std::vector<ElementoCertificado>& tabela, int linha, int coluna,
                const TRegra& regra, Condicao extra) {
  tabela.push_back({.linha = Absoluta(linha),
                    .coluna = coluna,
                    .fonte = regra.fonte,
                    .formato = regra.formato,
                    .largura = regra.largura,
                    .condicao = regra.condicao | extra});
}

// The first match wins, so a second entry for the same element and site is never read.
std::optional<TColunaNoSitio> ColunaNoSitio(const TTabelaRodape& rodape, TElementoRodape elemento,
                                            TSitioRodape sitio) {
  for (const TColunaNoSitio& coluna : rodape.ColunasNoSitio)
    if (coluna.Elemento == elemento && coluna.Sitio == sitio) return coluna;
  return std::nullopt;
}

}  // namespace

// Example, Morcal edible: Destino at (46, 112) with a final-footer column 115 under ValorSemEdicao
// yields four elements. These are (46, 112) at a page break, (46, 112) on an overflow page, (46,
// 115) at the end when the value is not typed, and (46, 112) at the end when it is. Table order is
// position, then rule, then site.
std::vector<ElementoCertificado> TabelaRodape(const TLayoutPaginaInteira& layout,
                                              const TGeometria& geometria) {
  const TTabelaRodape& rodape = geometria.Rodape;
  std::vector<TRegra> regras;
  std::vector<ElementoCertificado> tabela;
  for (const TPosicaoRodape& posicao : rodape.Posicoes) {
    // Reset for each position, so the placeholder rule below belongs to the seal time only.
    regras = {RegraDe(posicao.Elemento, layout)};
    // A seal time of 0 prints the layout's placeholder, where it has one.
    if (posicao.Elemento == TElementoRodape::HoraLacre && layout.HoraLacreVazia)
      regras.push_back({Literal(layout.HoraLacreVazia), nullptr, {}, HoraZero});
    bool porSitio = false;
    // One site entry for the element splits it over all three sites; an element with no site entry
    // is added once, with no site condition.
    for (TSitioRodape sitio : kSitios)
      porSitio = porSitio || ColunaNoSitio(rodape, posicao.Elemento, sitio).has_value();
    for (const TRegra& regra : regras) {
      if (!porSitio) {
        Acrescenta(tabela, posicao.Linha, posicao.Coluna, regra, Sempre);
        continue;
      }
      for (size_t i = 0; i < std::size(kSitios); ++i) {
        const std::optional<TColunaNoSitio> outra =
            ColunaNoSitio(rodape, posicao.Elemento, kSitios[i]);
        if (!outra) {
          Acrescenta(tabela, posicao.Linha, posicao.Coluna, regra, kCondicaoSitio[i]);
          continue;
        }
        const TCondicaoColuna condicao = CondicaoDe(*outra);
        Acrescenta(tabela, posicao.Linha, outra->Coluna, regra, kCondicaoSitio[i] | condicao.vale);
        // A Sempre site column replaces the default one at that site entirely, e.g. Morcal's seal
        // number at 115 in the final footer.
        if (condicao.naoVale != Sempre)
          Acrescenta(tabela, posicao.Linha, posicao.Coluna, regra,
                     kCondicaoSitio[i] | condicao.naoVale);
      }
    }
  }
  return tabela;
}

}  // namespace printing::pagina_inteira
