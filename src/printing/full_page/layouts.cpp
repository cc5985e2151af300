// The full-page layouts as data: one record each, with the footer table of
// every page geometry.
#include <array>
#include <initializer_list>

#include "printing/full_page/full_page.h"

namespace printing::pagina_inteira {

namespace {

using E = TElementoRodape;
using S = TSitioRodape;
using C = TColunaNoSitio::TCondicao;

// Every footer places the same twenty elements, in this order.
using TPosicoesRodape = std::array<TPosicaoRodape, 20>;

// A footer table with some of its elements placed elsewhere.
constexpr TPosicoesRodape Movendo(TPosicoesRodape tabela,
                                  std::initializer_list<TPosicaoRodape> movidos) {
  // Each moved entry overwrites, line and column, every entry of the same element. The table is
  // taken by value, so the source table stays unchanged, and an element that is not found is
  // ignored. The constexpr tables below are computed at compile time.
  for (const TPosicaoRodape& movido : movidos)
    for (TPosicaoRodape& posicao : tabela)
      if (posicao.Elemento == movido.Elemento) posicao = movido;
  return tabela;
}

// Zelvane certificate, edible; also the Zelvane Arvel guide and certificate.
constexpr TPosicoesRodape kRodapeZelvaneComestivel = {{
    {E::Notas, 35, 30},          {E::Serie, 35, 60},
    {E::PesoPagina, 35, 80},     {E::QuantidadePagina, 35, 103},
    {E::Graus, 35, 122},         {E::PontoEmbarque, 37, 37},
    {E::Remetente, 37, 106},     {E::Marca, 39, 37},
    {E::Consignatario, 39, 106}, {E::Origem, 41, 49},
    {E::Embarcador, 41, 106},    {E::Transporte, 43, 36},
    {E::Destino, 43, 106},       {E::HoraLacre, 45, 49},
    {E::NumeroLacre, 45, 106},   {E::Vias, 47, 99},
    {E::Cidade, 50, 64},         {E::Dia, 50, 101},
    {E::Mes, 50, 115},           {E::Ano, 50, 150},
}};

// Zelvane certificate, inedible; also the Yamber certificate, inedible (before
// its shift).
constexpr TPosicaoRodape kRodapeZelvaneNaoComestivel[] = {
    {E::Notas, 34, 30},          {E::Serie, 34, 60},
    {E::PesoPagina, 34, 78},     {E::QuantidadePagina, 34, 100},
    {E::Graus, 34, 120},         {E::PontoEmbarque, 36, 37},
    {E::Remetente, 36, 106},     {E::Marca, 38, 37},
    {E::Consignatario, 38, 106}, {E::Origem, 40, 49},
    {E::Embarcador, 40, 106},    {E::Transporte, 42, 36},
    {E::Destino, 42, 106},       {E::HoraLacre, 45, 49},
    {E::NumeroLacre, 45, 106},   {E::Vias, 47, 95},
    {E::Cidade, 49, 62},         {E::Dia, 49, 101},
    {E::Mes, 49, 115},           {E::Ano, 49, 150},
};

// The guides' final footer of the edible geometry moves the year when the
// company prints the certificate data.
constexpr TColunaNoSitio kAnoFinalGuiaComestivel[] = {
    {S::Fim, E::Ano, 148, C::ImprimeDadosCertificado},
};

// Zelvane guide, inedible. Compared with kRodapeZelvaneComestivel, the right-hand column is 107
// and the lines from the origin on are one lower (42, 44, 46, 48). The copies sit at column 104,
// and the date line stays on 50.
constexpr TPosicaoRodape kRodapeGuiaZelvaneNaoComestivel[] = {
    {E::Notas, 35, 30},          {E::Serie, 35, 60},
    {E::PesoPagina, 35, 80},     {E::QuantidadePagina, 35, 103},
    {E::Graus, 35, 122},         {E::PontoEmbarque, 37, 37},
    {E::Remetente, 37, 107},     {E::Marca, 39, 37},
    {E::Consignatario, 39, 107}, {E::Origem, 42, 49},
    {E::Embarcador, 42, 107},    {E::Transporte, 44, 36},
    {E::Destino, 44, 107},       {E::HoraLacre, 46, 49},
    {E::NumeroLacre, 46, 107},   {E::Vias, 48, 104},
    {E::Cidade, 50, 64},         {E::Dia, 50, 101},
    {E::Mes, 50, 115},           {E::Ano, 50, 150},
};

constexpr TPosicaoRodape kRodapeGuiaZelvaneComestivel[] = {
    {E::Notas, 36, 30},          {E::Serie, 36, 60},
    {E::PesoPagina, 36, 80},     {E::QuantidadePagina, 36, 103},
    {E::Graus, 36, 122},         {E::PontoEmbarque, 38, 37},
    {E::Remetente, 38, 107},     {E::Marca, 40, 37},
    {E::Consignatario, 40, 107}, {E::Origem, 42, 49},
    {E::Embarcador, 42, 107},    {E::Transporte, 44, 37},
    {E::Destino, 44, 107},       {E::HoraLacre, 47, 49},
    {E::NumeroLacre, 47, 107},   {E::Vias, 49, 104},
    {E::Cidade, 51, 64},         {E::Dia, 51, 101},
    {E::Mes, 51, 115},           {E::Ano, 51, 150},
};

// Ponteva guide, inedible: the base of the four Ponteva tables, each derived from it with Movendo.
constexpr TPosicoesRodape kRodapeGuiaPontevaNaoComestivel = {{
    {E::Notas, 29, 30},          {E::Serie, 29, 60},
    {E::PesoPagina, 29, 85},     {E::QuantidadePagina, 29, 106},
    {E::Graus, 29, 132},         {E::PontoEmbarque, 33, 37},
    {E::Remetente, 33, 107},     {E::Marca, 35, 37},
    {E::Consignatario, 35, 107}, {E::Origem, 37, 40},
    {E::Embarcador, 37, 107},    {E::Transporte, 39, 37},
    {E::Destino, 39, 107},       {E::HoraLacre, 41, 49},
    {E::NumeroLacre, 41, 107},   {E::Vias, 43, 85},
    {E::Cidade, 47, 64},         {E::Dia, 47, 101},
    {E::Mes, 47, 117},           {E::Ano, 47, 150},
}};

// Edible guide: the same table with transport at column 34.
constexpr TPosicoesRodape kRodapeGuiaPontevaComestivel =
    Movendo(kRodapeGuiaPontevaNaoComestivel, {{E::Transporte, 39, 34}});

// Zelvane Ponteva certificate: the two geometries differ only in the city.
constexpr TPosicoesRodape kRodapePontevaComestivel =
    Movendo(kRodapeGuiaPontevaComestivel, {{E::Remetente, 33, 106},
                                           {E::Consignatario, 35, 106},
                                           {E::Embarcador, 37, 106},
                                           {E::Destino, 39, 106},
                                           {E::NumeroLacre, 41, 106}});
// Chain of derivations: guide inedible, then guide edible (transport at 34), then certificate
// edible (right-hand column 106 instead of 107), then this one with the city at 62 instead of 64.
constexpr TPosicoesRodape kRodapePontevaNaoComestivel =
    Movendo(kRodapePontevaComestivel, {{E::Cidade, 47, 62}});

// Zelvane Morcal: one page for both geometries, some columns by site.
constexpr TPosicoesRodape kRodapeMorcalComestivel = {{
    {E::Notas, 38, 30},          {E::Serie, 38, 60},
    {E::PesoPagina, 38, 77},     {E::QuantidadePagina, 38, 100},
    {E::Graus, 38, 132},         {E::PontoEmbarque, 40, 37},
    {E::Remetente, 40, 110},     {E::Marca, 42, 37},
    {E::Consignatario, 42, 112}, {E::Origem, 44, 40},
    {E::Embarcador, 44, 112},    {E::Transporte, 46, 34},
    {E::Destino, 46, 112},       {E::HoraLacre, 48, 49},
    {E::NumeroLacre, 48, 112},   {E::Vias, 50, 90},
    {E::Cidade, 53, 64},         {E::Dia, 53, 101},
    {E::Mes, 53, 117},           {E::Ano, 53, 150},
}};
// Inedible: degrees at 130 and city at 62; the rest as in the edible table.
constexpr TPosicoesRodape kRodapeMorcalNaoComestivel =
    Movendo(kRodapeMorcalComestivel, {{E::Graus, 38, 130}, {E::Cidade, 53, 62}});
// Edible final footer: the destination prints at column 115 when its value is not from the edit
// and at 112 when it is. The seal number prints at 115 unconditionally, so no seal-number element
// stays at 112 there.
constexpr TColunaNoSitio kSitiosMorcalComestivel[] = {
    {S::Fim, E::Destino, 115, C::ValorSemEdicao},
    {S::Fim, E::NumeroLacre, 115},
};
// Inedible: the seal number prints at 115 only at a page break, while overflow pages and the end
// keep 112. At the end the consignee prints at 115 when not typed, else at 112.
constexpr TColunaNoSitio kSitiosMorcalNaoComestivel[] = {
    {S::QuebraPagina, E::NumeroLacre, 115},
    {S::Fim, E::Consignatario, 115, C::ValorSemEdicao},
};

// Yamber, edible (columns before the shift of 4).
constexpr TPosicoesRodape kRodapeYamberComestivel =
    Movendo(kRodapeZelvaneComestivel,
            {{E::Cidade, 49, 53}, {E::Dia, 49, 92}, {E::Mes, 49, 108}, {E::Ano, 49, 142}});
// Company codes 2 and 6 of row 1 fix the shipper, beating edit_embarcador; only the Yamber
// inedible geometry lists them.
constexpr TEmbarcadorPorEmpresa kEmbarcadoresYamber[] = {
    {2, "FRIGORIFICO OSTREM S/A"},
    {6, "IND. COM. ALIM. VELDRA LTDA"},
};

// Pelvora.
constexpr TPosicaoRodape kRodapePelvoraComestivel[] = {
    {E::Notas, 37, 30},          {E::Serie, 37, 60},
    {E::PesoPagina, 37, 80},     {E::QuantidadePagina, 37, 103},
    {E::Graus, 37, 122},         {E::PontoEmbarque, 40, 37},
    {E::Remetente, 40, 106},     {E::Marca, 41, 37},
    {E::Consignatario, 41, 110}, {E::Origem, 43, 49},
    {E::Embarcador, 43, 110},    {E::Transporte, 44, 36},
    {E::Destino, 44, 106},       {E::HoraLacre, 44, 49},
    {E::NumeroLacre, 45, 106},   {E::Vias, 47, 88},
    {E::Cidade, 53, 64},         {E::Dia, 53, 101},
    {E::Mes, 53, 115},           {E::Ano, 53, 150},
};
constexpr TPosicaoRodape kRodapePelvoraNaoComestivel[] = {
    {E::Notas, 36, 30},          {E::Serie, 36, 60},
    {E::PesoPagina, 36, 78},     {E::QuantidadePagina, 36, 100},
    {E::Graus, 39, 120},         {E::PontoEmbarque, 39, 37},
    {E::Remetente, 39, 106},     {E::Marca, 41, 37},
    {E::Consignatario, 41, 106}, {E::Origem, 43, 49},
    {E::Embarcador, 43, 106},    {E::Transporte, 45, 36},
    {E::Destino, 45, 106},       {E::HoraLacre, 45, 49},
    {E::NumeroLacre, 47, 110},   {E::Vias, 50, 88},
    {E::Cidade, 53, 52},         {E::Dia, 53, 86},
    {E::Mes, 53, 105},           {E::Ano, 53, 140},
};

// Berlum (columns before the shift of -7).
constexpr TPosicaoRodape kRodapeBerlum[] = {
    {E::Notas, 33, 25},         {E::Serie, 33, 48},
    {E::PesoPagina, 33, 75},    {E::QuantidadePagina, 33, 93},
    {E::Graus, 33, 122},        {E::PontoEmbarque, 36, 29},
    {E::Remetente, 36, 90},     {E::Marca, 38, 29},
    {E::Consignatario, 38, 90}, {E::Origem, 40, 39},
    {E::Embarcador, 40, 90},    {E::Transporte, 42, 32},
    {E::Destino, 42, 90},       {E::HoraLacre, 44, 49},
    {E::NumeroLacre, 44, 90},   {E::Vias, 46, 88},
    {E::Cidade, 49, 40},        {E::Dia, 49, 80},
    {E::Mes, 49, 90},           {E::Ano, 49, 130},
};

// The record every guide shares: one stamp for row 1 before the walk, the
// issue date of today, the observation rebuilt from the last row, a page
// break when the area is full.
constexpr TLayoutPaginaInteira Guia(TGeometria comestivel, TGeometria naoComestivel) {
  // Starts from the record defaults and sets the four guide rules. The defaults are: no page
  // settings, shift 0, observation width 120, empty tags, trimmed memo join, PLACAS, origin from
  // EdtSIF and year "YYYY".
  TLayoutPaginaInteira guia;
  guia.Comestivel = comestivel;
  guia.NaoComestivel = naoComestivel;
  guia.DataEmissaoPadrao = TDataEmissaoPadrao::Hoje;
  guia.Carimbo = TModoCarimbo::UmaVezAntesDaPrimeiraLinha;
  guia.ObservacaoFinal = TObservacaoFinal::RefeitaUltimaLinha;
  guia.Quebra = TRegraQuebra::AreaCheia;
  return guia;
}

using A = TAjusteImpressora::TPropriedade;

// Written right after the edible check found a row.
constexpr TAjusteImpressora kAjustesPelvora[] = {
    {A::Linhas, 57},
    {A::Colunas, 155},
    {A::LinhasPorPolegada, static_cast<int>(print::TLPP::Oito)},
    {A::FonteTamanho, static_cast<int>(print::TFonteTamanho::S20cpp)},
};

// Written at entry, kept when the edible check aborts.
constexpr TAjusteImpressora kAjustesBerlum[] = {
    {A::LinhasPorPolegada, static_cast<int>(print::TLPP::Oito)},
    {A::Linhas, 48},
    {A::Colunas, 136},
    {A::FonteTamanho, static_cast<int>(print::TFonteTamanho::S17cpp)},
};

}  // namespace

extern constexpr TLayoutPaginaInteira kCertificadoSanitarioZelvane = [] {
  TLayoutPaginaInteira layout;
  layout.Comestivel = {16, 18, 8, 80, 103, 122, {kRodapeZelvaneComestivel}, {}};
  layout.NaoComestivel = {19, 14, 8, 78, 100, 119, {kRodapeZelvaneNaoComestivel}, {}};
  // Only the FOR line is tagged; the check's SELECT and the UPDATE stay untagged.
  layout.EtiquetaFor = "/*PRG# 6111*/ ";
  return layout;
}();

extern constexpr TLayoutPaginaInteira kGuiaTransitoZelvane =
    Guia({17, 18, 8, 80, 103, 122, {kRodapeGuiaZelvaneComestivel, kAnoFinalGuiaComestivel}, {}},
         {17, 17, 8, 80, 103, 122, {kRodapeGuiaZelvaneNaoComestivel}, {}});

extern constexpr TLayoutPaginaInteira kGuiaTransitoZelvanePonteva = [] {
  TLayoutPaginaInteira layout =
      Guia({17, 12, 8, 85, 106, 130, {kRodapeGuiaPontevaComestivel, kAnoFinalGuiaComestivel}, {}},
           {17, 12, 8, 85, 106, 130, {kRodapeGuiaPontevaNaoComestivel}, {}});
  layout.CampoPlaca = "PLACA_VEICULO";
  return layout;
}();

// Zelvane Arvel guide: both geometries print the Zelvane certificate's edible table, and only the
// edible one moves the year at the end. All three statements carry the same tag.
extern constexpr TLayoutPaginaInteira kGuiaTransitoZelvaneArvel = [] {
  TLayoutPaginaInteira layout =
      Guia({16, 18, 8, 80, 103, 122, {kRodapeZelvaneComestivel, kAnoFinalGuiaComestivel}, {}},
           {16, 18, 8, 80, 103, 122, {kRodapeZelvaneComestivel}, {}});
  layout.EtiquetaVerificacao = "/*PRG# 8273*/ ";
  layout.EtiquetaFor = "/*PRG# 8273*/ ";
  layout.EtiquetaUpdate = "/*PRG# 8273*/ ";
  return layout;
}();

// Ponteva certificate: it has the guide's item area but is not built by Guia. So it stamps each
// row, repeats the start text as the last observation and breaks on count and area. Only its issue
// date defaults to today, as the guides' does.
extern constexpr TLayoutPaginaInteira kCertificadoSanitarioZelvanePonteva = [] {
  TLayoutPaginaInteira layout;
  layout.Comestivel = {17, 12, 8, 85, 106, 130, {kRodapePontevaComestivel}};
  layout.NaoComestivel = {17, 12, 8, 85, 106, 130, {kRodapePontevaNaoComestivel}};
  layout.DataEmissaoPadrao = TDataEmissaoPadrao::Hoje;
  layout.EtiquetaFor = "/*PRG# 6111*/ ";
  layout.CampoPlaca = "PLACA_VEICULO";
  return layout;
}();

extern constexpr TLayoutPaginaInteira kCertificadoSanitarioZelvaneMorcal = [] {
  TLayoutPaginaInteira layout;
  layout.Comestivel = {20, 16, 8, 77, 100, 130, {kRodapeMorcalComestivel, kSitiosMorcalComestivel}};
  layout.NaoComestivel = {
      20, 16, 8, 77, 100, 130, {kRodapeMorcalNaoComestivel, kSitiosMorcalNaoComestivel}};
  layout.DataEmissaoPadrao = TDataEmissaoPadrao::Hoje;
  layout.EtiquetaFor = "/*PRG# 6111*/ ";
  layout.CorteConsignatario = 36;
  layout.HoraLacreVazia = "XXXXXX";
  layout.FormatoAno = "YY";
  return layout;
}();

extern constexpr TLayoutPaginaInteira kCertificadoSanitarioZelvaneArvel = [] {
  TLayoutPaginaInteira layout;
  layout.Comestivel = {16, 18, 8, 80, 103, 122, {kRodapeZelvaneComestivel}};
  // The inedible geometry copies the edible one, so both print the same page.
  layout.NaoComestivel = layout.Comestivel;
  layout.DataEmissaoPadrao = TDataEmissaoPadrao::Hoje;
  layout.EtiquetaFor = "/*PRG# 8274*/ ";
  layout.EtiquetaUpdate = "/*PRG# 8274*/ ";
  return layout;
}();

// Yamber: at every site of both geometries the date is the issue date when
// IMPRIME_DADOS_CERTIFICADO is 1, else today. The shift of 4 is added to every column, so the city
// at 53 prints at 57. The inedible geometry reuses the Zelvane inedible table and adds the fixed
// shippers; Memo1 joins as typed.
extern constexpr TLayoutPaginaInteira kCertificadoSanitarioYamber = [] {
  constexpr TRegraData hoje = TRegraData::ImprimeDadosOuHoje;
  TLayoutPaginaInteira layout;
  layout.Comestivel = {18, 16, 8, 80, 103, 122, {kRodapeYamberComestivel, {}, {hoje, hoje, hoje}}};
  layout.NaoComestivel = {18,
                          14,
                          8,
                          78,
                          100,
                          119,
                          {kRodapeZelvaneNaoComestivel, {}, {hoje, hoje, hoje}},
                          kEmbarcadoresYamber};
  layout.DeslocamentoColuna = 4;
  layout.EtiquetaFor = "/*PRG# 8159*/ ";
  layout.JuncaoMemo = TJuncaoMemo::ComoDigitada;
  return layout;
}();

// Pelvora: the page settings (57 lines, 155 columns, eight lines per inch, the S20cpp size) are
// written only once the edible check finds a row. The edible date rule follows TTabelaRodape's
// site order: today-or-issue at a page break and on an overflow page, the issue date at the end.
// The inedible geometry keeps the issue date everywhere. The origin comes from the row rather than
// EdtSIF, and the sender is fixed when CheckBox2 is unchecked.
extern constexpr TLayoutPaginaInteira kCertificadoSanitarioPelvora = [] {
  constexpr TRegraData hoje = TRegraData::ImprimeDadosOuHoje;
  constexpr TRegraData emissao = TRegraData::Emissao;
  TLayoutPaginaInteira layout;
  layout.MomentoAjuste = TMomentoAjuste::AposVerificacao;
  layout.Ajustes = kAjustesPelvora;
  layout.Comestivel = {
      20, 16, 8, 80, 103, 122, {kRodapePelvoraComestivel, {}, {hoje, hoje, emissao}}};
  layout.NaoComestivel = {24, 11, 8, 78, 100, 119, {kRodapePelvoraNaoComestivel}};
  layout.EtiquetaFor = "/*PRG# 8165*/ ";
  layout.JuncaoMemo = TJuncaoMemo::ComoDigitada;
  layout.CampoPlaca = "PLACA_VEICULO";
  layout.OrigemComEdtSIF = false;
  layout.RemetenteFixo = "FRIGORIFICO PELVORA LTDA";
  return layout;
}();

// Berlum: the settings are written at entry, line spacing first, and left in place when the edible
// check aborts. The shift of -7 moves every column left, e.g. notes at 25 print at 18. It stamps
// once before the first row as the guides do, but is not built by Guia. So it takes the issue date
// from row 1, repeats the start text at the end and uses the count-and-area break. Observation and
// filler lines are 131 wide.
extern constexpr TLayoutPaginaInteira kGuiaTransitoBerlum = [] {
  TLayoutPaginaInteira layout;
  layout.MomentoAjuste = TMomentoAjuste::NaEntrada;
  layout.Ajustes = kAjustesBerlum;
  layout.Comestivel = {17, 14, 8, 75, 93, 115, {kRodapeBerlum}};
  layout.NaoComestivel = layout.Comestivel;
  layout.DeslocamentoColuna = -7;
  layout.LarguraObservacao = 131;
  layout.Carimbo = TModoCarimbo::UmaVezAntesDaPrimeiraLinha;
  return layout;
}();

}  // namespace printing::pagina_inteira
