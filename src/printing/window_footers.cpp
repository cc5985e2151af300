// The certificate window's footer routines: the footer blocks of the Wendal,
// Mirsal and Arvel documents, printed from the window's own fields (totals,
// DIVERSOS decision, reference consignee, column shift FDeslocamentoColuna).
#include "printing/window_footers.h"

#include <array>

#include "printing/billing.h"
#include "printing/certificate_footer.h"
#include "printing/footer_table.h"
#include "rtl/datetime.h"

namespace host {

namespace {

using namespace printing::certificado;
using printing::Destino;
using printing::Direita;
using printing::kEstiloData;
using printing::Largura;
using W = TF_CertificadoInspecao;

// Print style of the general observation edObsGeral in both billing geometries of the certificate.
constexpr print::TFonteEstilo kEstiloObservacaoGeral = 8;

constexpr Fonte kNotas = Override(&W::edit_notas, "NOTAS");
// The row's CIDADE, used by the guides' date lines; the certificate's date lines use the company's
// CIDADE instead.
constexpr Fonte kCidadeDaLinha = Coluna("CIDADE");

// What every routine prints besides the window's controls: the window's
// totals and reference consignee, and the date of the date line.
Contexto ContextoDaJanela(const W& janela, rtl::TDateTime data) {
  // Copies the window's totals at the moment of the call, so TotaisDaPaginaSobMetodoC must run
  // first for the page sums to reach the footer.
  return {.janela = janela,
          .peso = janela.FTotalPeso,
          .quantidade = janela.FTotalQuantidade,
          .consignatario = janela.FConsignatarioInicial,
          .data = data};
}

template <class Tabela>
void Imprime(W& janela, const Tabela& tabela, const Contexto& contexto) {
  // Every table in this file goes to the window's printer together with the window's column shift
  // FDeslocamentoColuna.
  ImprimeTabela(Destino{janela.RDprint1, 0, janela.FDeslocamentoColuna}, tabela, contexto);
}

// Under 'METODO_C' the totals are the sums of the current page's rows.
void TotaisDaPaginaSobMetodoC(W& janela) {
  // Outside that method the window totals stay as they are. Under it they are overwritten with the
  // accumulated page sums, and the change stays on the window after the footer prints.
  if (!printing::MetodoC()) return;
  janela.FTotalQuantidade = janela.FQuantidadeAcumulada;
  janela.FTotalPeso = janela.FPesoAcumulado;
}

// The Wendal and Mirsal guide footers: the same steps at their own
// positions, split where the plant-number list prints.
struct PosicoesGuia {
  Pos notas, serie, peso, quantidade, graus, embarque, remetente, marca, consignatario, origem;
  // Two settings for the plant-number list; the routine picks one by the billing method at print
  // time.
  ListaSIF sif_metodo_c, sif;
  Pos embarcador, transporte, destino, lacre, hora, vias_metodo_c, vias, observacao1, observacao2;
  // The date line has a MetodoC geometry and a default one, and each version carries its method's
  // condition.
  Pos cidade_metodo_c, dia_metodo_c, mes_metodo_c, ano_metodo_c;
  Pos cidade, dia, mes, ano;
};

// Wendal's positions; both of its plant lists sit on row 26, and the default list has its label at
// column 45.
constexpr PosicoesGuia kWendal{
    .notas = {23, 25},
    .serie = {23, 55},
    .peso = {23, 71},
    .quantidade = {23, 92},
    .graus = {23, 107},
    .embarque = {24, 31},
    .remetente = {24, 95},
    .marca = {25, 28},
    .consignatario = {25, 98},
    .origem = {26, 39},
    .sif_metodo_c = {.prefixo = ",", .linha = 26, .coluna = 52},
    .sif = {.prefixo = " ", .linha = 26, .coluna = 50, .coluna_rotulo = 45},
    .embarcador = {26, 97},
    .transporte = {27, 30},
    .destino = {27, 92},
    .lacre = {28, 96},
    .hora = {28, 40},
    .vias_metodo_c = {29, 80},
    .vias = {29, 75},
    .observacao1 = {30, 15},
    .observacao2 = {31, 15},
    .cidade_metodo_c = {32, 25},
    .dia_metodo_c = {32, 77},
    .mes_metodo_c = {32, 95},
    .ano_metodo_c = {32, 126},
    .cidade = {33, 45},
    .dia = {33, 86},
    .mes = {33, 96},
    .ano = {34, 125},
};

// Mirsal prints its order fields lower than Wendal's, with the series at column 49, and repeats
// Wendal's default date-line positions unchanged.
constexpr PosicoesGuia kMirsal{
    .notas = {23, 25},
    .serie = {23, 49},
    .peso = {23, 71},
    .quantidade = {23, 92},
    .graus = {23, 107},
    .embarque = {26, 31},
    .remetente = {26, 95},
    .marca = {27, 28},
    .consignatario = {27, 98},
    .origem = {28, 39},
    .sif_metodo_c = {.prefixo = ",", .linha = 28, .coluna = 52},
    .sif = {.prefixo = " ", .linha = 28, .coluna = 58, .coluna_rotulo = 52},
    .embarcador = {28, 97},
    .transporte = {29, 30},
    .destino = {29, 92},
    .lacre = {30, 96},
    .hora = {31, 40},
    .vias_metodo_c = {31, 80},
    .vias = {32, 75},
    .observacao1 = {32, 15},
    .observacao2 = {33, 15},
    .cidade_metodo_c = {34, 45},
    .dia_metodo_c = {34, 90},
    .mes_metodo_c = {34, 100},
    .ano_metodo_c = {34, 130},
    .cidade = {33, 45},
    .dia = {33, 86},
    .mes = {33, 96},
    .ano = {34, 125},
};

// Built at compile time from a position set. None of these ten elements carries a condition, so
// both billing methods print them.
constexpr std::array<ElementoCertificado, 10> GuiaAntesDaLista(const PosicoesGuia& p) {
  return {{
      Texto(p.notas, kNotas),
      Texto(p.serie, TextoDe(&W::edSerie)),
      Numero(p.peso, Peso(), ",0.000", 15),
      Numero(p.quantidade, Quantidade(), ",0.00", 9),
      Texto(p.graus, Graus()),
      Texto(p.embarque, Transferencia(&W::edtPontoEmbarque, "PONTO_EMBARQUE")),
      Texto(p.remetente, Transferencia(&W::edtRemetente, "REMETENTE")),
      Texto(p.marca, Transferencia(&W::edtMarca, "MARCA")),
      Texto(p.consignatario, ConsignatarioOuDiversos()),
      Texto(p.origem, OrigemMetodoC()),
  }};
}

// Each role here has a MetodoC element and a ForaMetodoC element at their own positions. The two
// order observations exist only under MetodoC, and the seal time needs HoraNaoZero.
constexpr std::array<ElementoCertificado, 17> GuiaDepoisDaLista(const PosicoesGuia& p) {
  const Largura cidade = Direita(24);
  return {{
      Texto(p.embarcador, Transferencia(&W::edtEmbarcador, "EMBARCADOR")),
      Texto(p.transporte, Coluna("MEIO_TRANSPORTE")),
      Texto(p.destino, DestinoOuDiversos()),
      Texto(p.lacre, Coluna("NUMERO_LACRE")),
      Texto(p.hora, HoraLacre(), HoraNaoZero),
      Numero(p.vias_metodo_c, Vias(), "00", 0, MetodoC),
      Numero(p.vias, Vias(), "00", 0, ForaMetodoC),
      Texto(p.observacao1, ObservacaoPedido(1), MetodoC),
      Texto(p.observacao2, ObservacaoPedido(2), MetodoC),
      NaData(p.cidade_metodo_c, kCidadeDaLinha, nullptr, MetodoC, cidade),
      NaData(p.dia_metodo_c, Data(), "DD", MetodoC),
      NaData(p.mes_metodo_c, Mes(), nullptr, MetodoC),
      NaData(p.ano_metodo_c, Data(), "YYYY", MetodoC),
      NaData(p.cidade, kCidadeDaLinha, nullptr, ForaMetodoC, cidade),
      NaData(p.dia, Data(), "DD", ForaMetodoC),
      NaData(p.mes, Mes(), nullptr, ForaMetodoC),
      NaData(p.ano, Data(), "YYYY", ForaMetodoC),
  }};
}

// The four tables are computed once, at compile time, from the two position sets.
constexpr auto kWendalAntes = GuiaAntesDaLista(kWendal);
constexpr auto kWendalDepois = GuiaDepoisDaLista(kWendal);
constexpr auto kMirsalAntes = GuiaAntesDaLista(kMirsal);
constexpr auto kMirsalDepois = GuiaDepoisDaLista(kMirsal);

template <class Antes, class Depois>
void ImprimeRodapeGuia(W& janela, const PosicoesGuia& posicoes, const Antes& antes,
                       const Depois& depois) {
  // The page totals come first, then the context that copies them, then the table before the list,
  // the list itself and the table after it. The list is printed by its own routine between the two
  // tables, which is why each guide footer is split in two.
  TotaisDaPaginaSobMetodoC(janela);
  const Contexto contexto = ContextoDaJanela(janela, rtl::Date());
  Imprime(janela, antes, contexto);
  ImprimeListaSIF(janela, janela.FDeslocamentoColuna,
                  printing::MetodoC() ? posicoes.sif_metodo_c : posicoes.sif);
  Imprime(janela, depois, contexto);
}

// Footer used in place of a family's own through ImprimeRodapeEscolhido. It has one geometry with
// no billing-method condition, MIRSAL as brand and fixed origin, the seal time one row below
// HORA_LACRE, and a short year.
constexpr ElementoCertificado kRodapeDadosCertificado[] = {
    Texto({22, 25}, kNotas),
    Texto({22, 49}, TextoDe(&W::edSerie)),
    Numero({22, 71}, Peso(), ",0.000", 15),
    Numero({22, 92}, Quantidade(), ",0.00", 9),
    Texto({22, 107}, Graus()),
    Texto({25, 31}, Coluna("PONTO_EMBARQUE")),
    Texto({25, 95}, Coluna("REMETENTE")),
    Texto({26, 31}, Literal("MIRSAL")),
    Texto({26, 95}, ConsignatarioOuDiversos()),
    Texto({28, 31}, OrigemFixa("MIRSAL")),
    Texto({28, 95}, Coluna("EMBARCADOR")),
    Texto({29, 30}, Coluna("MEIO_TRANSPORTE")),
    Texto({29, 95}, DestinoOuDiversos()),
    Texto({30, 40}, Coluna("HORA_LACRE")),
    Texto({31, 40}, HoraLacre(), HoraNaoZero),
    Texto({31, 96}, DuasColunas("NUMERO_LACRE", " / S.I.F ", "SIF")),
    Numero({33, 71}, Vias(), "00", 0),
    NaData({36, 48}, kCidadeDaLinha, nullptr, Sempre, Direita(24)),
    NaData({36, 92}, Data(), "DD"),
    NaData({36, 104}, Mes()),
    NaData({36, 134}, AnoCurto()),
};

// Arvel's footer has one geometry, no billing-method condition and an empty fixed origin.
constexpr ElementoCertificado kRodapeArvel[] = {
    Texto({27, 26}, kNotas),
    Texto({27, 53}, TextoDe(&W::edSerie)),
    Numero({27, 80}, Peso(), ",0.000", 15),
    Numero({27, 101}, Quantidade(), ",0.00", 9),
    Texto({27, 116}, Graus()),
    Texto({29, 40}, Coluna("PONTO_EMBARQUE")),
    Texto({29, 104}, Coluna("REMETENTE")),
    Texto({30, 40}, Transferencia(&W::edtMarca, "MARCA")),
    Texto({30, 104}, ConsignatarioOuDiversos()),
    Texto({31, 40}, OrigemFixa("")),
    Texto({31, 104}, Coluna("EMBARCADOR")),
    Texto({32, 39}, Coluna("MEIO_TRANSPORTE")),
    Texto({32, 104}, DestinoOuDiversos()),
    // The seal time goes over HORA_LACRE.
    Texto({33, 49}, Coluna("HORA_LACRE")),
    Texto({33, 49}, HoraLacre(), HoraNaoZero),
    Texto({33, 105}, DuasColunas("NUMERO_LACRE", " / S.I.F ", "SIF")),
    Numero({34, 89}, Vias(), "00", 0),
    NaData({40, 49}, kCidadeDaLinha, nullptr, Sempre, Direita(24)),
    NaData({40, 99}, Data(), "DD"),
    NaData({40, 113}, Mes()),
    NaData({40, 143}, AnoCurto()),
};

// The certificate footer: two geometries by the billing method, some
// elements only for a company that prints certificate data.
constexpr Condicao kForaComDados = ForaMetodoC | ComDados;
constexpr Condicao kForaSemDados = ForaMetodoC | SemDados;
constexpr Condicao kCComDados = MetodoC | ComDados;
constexpr Condicao kCSemDados = MetodoC | SemDados;
// The company's CIDADE, which is the certificate's town: it prints on row 26 with ComDados, or on
// the date line without it.
constexpr Fonte kCidadeDaEmpresa = Empresa("CIDADE");

// Both billing geometries live in one table, and each element's condition picks its method. The
// company and plant elements need ComDados, and the company name needs the default method as well.
constexpr ElementoCertificado kCertificadoAntesDaLista[] = {
    // Totals block.
    Texto({23, 30}, kNotas, ForaMetodoC),
    Texto({23, 60}, TextoDe(&W::edSerie), ForaMetodoC),
    Numero({23, 77}, Peso(), ",0.000", 15, ForaMetodoC),
    Numero({23, 97}, Quantidade(), ",0.00", 10, ForaMetodoC),
    Texto({23, 113}, Graus(), ForaMetodoC),
    Texto({25, 15}, TextoDe(&W::edObsGeral), ForaMetodoC, kEstiloObservacaoGeral),
    Texto({22, 80}, Literal("Totais"), MetodoC),
    Numero({22, 88}, Peso(), ",0.000", 15, MetodoC),
    Numero({22, 107}, Quantidade(), ",0.00", 12, MetodoC),
    Texto({23, 25}, kNotas, MetodoC),
    Texto({23, 75}, TextoDe(&W::edSerie), MetodoC),
    Texto({23, 129}, Graus(), MetodoC),
    Texto({24, 5}, TextoDe(&W::edObsGeral), MetodoC, kEstiloObservacaoGeral),
    Texto({25, 28}, Transferencia(&W::edtPontoEmbarque, "PONTO_EMBARQUE"), MetodoC),
    Texto({25, 92}, NaTransferencia(&W::edtRemetente, Override(&W::edit_remetente, "REMETENTE")),
          MetodoC),
    // The company.
    Texto({26, 37}, kCidadeDaEmpresa, ComDados),
    Texto({26, 103}, Empresa("NOME_EMPRESA"), kForaComDados),
    // Brand and consignee.
    Texto({26, 27}, NaTransferencia(&W::edtMarca, Literal("MIRSAL")), MetodoC),
    Texto({26, 96}, ConsignatarioOuDiversos(), MetodoC),
    Texto({27, 36}, Transferencia(&W::edtEstabelecimentoOrigem, "ESTABELECIMENTO_ORIGEM"), MetodoC),
    Texto({27, 93}, Transferencia(&W::edtEmbarcador, "EMBARCADOR"), MetodoC),
    Texto({27, 33}, Transferencia(&W::edtMarca, "MARCA"), ForaMetodoC),
    Texto({27, 103}, ConsignatarioOuDiversos(), ForaMetodoC),
    // The plant.
    Texto({28, 47}, Coluna("SIF", "S.I.F. "), ComDados),
    Texto({28, 103}, Empresa("NOME_EMPRESA"), kForaComDados),
};

// The plant-number list sits on row 27 under MetodoC and on row 28 otherwise, where it has no
// label column set.
constexpr ListaSIF kCertificadoSIFMetodoC{
    .prefixo = " ", .linha = 27, .coluna = 58, .coluna_rotulo = 52};
constexpr ListaSIF kCertificadoSIF{.prefixo = " ", .linha = 28, .coluna = 52};

// Under MetodoC the transport prints bare. Outside it, the prefix "Rodoviário - " appears only
// with ComDados. Copies print only when ViasPositivas holds.
constexpr ElementoCertificado kCertificadoDepoisDaLista[] = {
    // Transport and destination.
    Texto({28, 27}, Coluna("MEIO_TRANSPORTE"), MetodoC),
    Texto({29, 39}, Coluna("MEIO_TRANSPORTE", "Rodoviário - "), kForaComDados),
    Texto({29, 35}, Coluna("MEIO_TRANSPORTE"), kForaSemDados),
    Texto({28, 88}, DestinoOuDiversos(), MetodoC),
    Texto({29, 96}, DestinoOuDiversos(), ForaMetodoC),
    Texto({29, 74}, ObservacaoPedido(1), MetodoC),
    Texto({30, 74}, ObservacaoPedido(2), MetodoC),
    // Seal and copies.
    Texto({29, 39}, HoraLacre(), MetodoC | HoraNaoZero),
    Texto({30, 20}, Coluna("NUMERO_LACRE"), MetodoC),
    Numero({31, 93}, Vias(), "00", 0, MetodoC | ViasPositivas),
    Texto({30, 47}, HoraLacre(), ForaMetodoC | HoraNaoZero),
    Texto({30, 100}, Coluna("NUMERO_LACRE"), ForaMetodoC),
    Numero({31, 87}, Vias(), "00", 0, ForaMetodoC | ViasPositivas),
    // Place and date; with data on the town was printed with the company.
    NaData({33, 71}, kCidadeDaEmpresa, nullptr, kCSemDados),
    NaData({33, 109}, Data(), "DD", kCSemDados),
    NaData({33, 121}, Mes(), nullptr, kCSemDados),
    NaData({33, 150}, Data(), "YYYY", kCSemDados),
    NaData({34, 55}, kCidadeDaEmpresa, nullptr, kForaSemDados),
    NaData({34, 94}, Data(), "DD", kForaSemDados),
    NaData({34, 106}, Mes(), nullptr, kForaSemDados),
    NaData({34, 135}, Data(), "YYYY", kForaSemDados),
    NaData({34, 84}, Data(), "DD", kCComDados),
    NaData({34, 96}, Mes(), nullptr, kCComDados),
    NaData({34, 125}, Data(), "YYYY", kCComDados),
    NaData({34, 94}, Data(), "DD", kForaComDados),
    NaData({34, 106}, Mes(), nullptr, kForaComDados),
    NaData({34, 135}, Data(), "YYYY", kForaComDados),
};

// The issue date: edit_data_emissao when set, else DATA_EMISSAO of the row.
rtl::TDateTime DataEmissao(const W& janela) {
  // A value above zero counts as set; zero or a negative value falls back to the query row's
  // DATA_EMISSAO.
  const rtl::TDateTime editada = janela.edit_data_emissao->Value();
  if (editada > 0) return editada;
  return janela.Q_Relatorio.FieldByName("DATA_EMISSAO").AsDateTime();
}

}  // namespace

// Both guide routines share one walk and differ only in their position set and its two tables.
void TF_CertificadoInspecao::ImprimeRodapeGuiaTransitoWendal() {
  ImprimeRodapeGuia(*this, kWendal, kWendalAntes, kWendalDepois);
}

void TF_CertificadoInspecao::ImprimeRodapeGuiaTransitoMirsal() {
  ImprimeRodapeGuia(*this, kMirsal, kMirsalAntes, kMirsalDepois);
}

void TF_CertificadoInspecao::ImprimeRodapeGuiaTransitoDadosCertificado() {
  // Neither this routine nor the Arvel one applies the MetodoC page sums, so they print the
  // window's totals as they stand.
  Imprime(*this, kRodapeDadosCertificado, ContextoDaJanela(*this, rtl::Date()));
}

void TF_CertificadoInspecao::ImprimeRodapeGuiaTransitoArvel() {
  Imprime(*this, kRodapeArvel, ContextoDaJanela(*this, rtl::Date()));
}

void TF_CertificadoInspecao::ImprimeRodapeCertificadoSanitarioMirsal() {
  TotaisDaPaginaSobMetodoC(*this);
  // The certificate's date elements print the issue date from DataEmissao, while the guides print
  // today's date.
  const Contexto contexto = ContextoDaJanela(*this, DataEmissao(*this));
  Imprime(*this, kCertificadoAntesDaLista, contexto);
  ImprimeListaSIF(*this, FDeslocamentoColuna,
                  printing::MetodoC() ? kCertificadoSIFMetodoC : kCertificadoSIF);
  Imprime(*this, kCertificadoDepoisDaLista, contexto);
}

}  // namespace host

namespace printing::certificado {

// The routine's own footer prints unless the company prints certificate data and the row's
// SOMA_FRETE_NOTA is exactly 0. For example, ImprimeDadosCertificado true with a sum of 0 prints
// the data-certificate footer, while a sum of 12.5 prints the routine's own. Because of the
// short-circuit, Q_Verifica_Imprime_Dados is read only when the first test is true.
void ImprimeRodapeEscolhido(host::TF_CertificadoInspecao& janela, RotinaRodape propria) {
  if (!ImprimeDadosCertificado(janela) ||
      janela.Q_Verifica_Imprime_Dados.FieldByName("SOMA_FRETE_NOTA").AsFloat() != 0)
    (janela.*propria)();
  else
    janela.ImprimeRodapeGuiaTransitoDadosCertificado();
}

}  // namespace printing::certificado
