// The thirteen layouts of the Tornel, TornelNorte, Kalmora, Pramos, Pramos
// Quorin, Vintor, Larvena and Desmora plants: one description and one footer
// table each (in the footer vocabulary of every family), printed by the
// mid-size page walk.
#include "printing/mid_size/layouts.h"

#include <array>

#include "printing/mid_size/walk.h"

namespace printing::pagina_media {

namespace {

using host::TF_CertificadoInspecao;
using namespace certificado;
using W = TF_CertificadoInspecao;
using T = std::optional<std::string>;

// ---- Footer texts shared by several footers ----

constexpr Fonte kNotas = Coluna("NOTAS");
constexpr Fonte kSerie = TextoDe(&W::edSerie);
constexpr Fonte kTemperatura = Graus("Temp.: ");
constexpr Fonte kConsignatario = ValorParte(Parte::Consignatario);
constexpr Fonte kRemetente = ValorParte(Parte::Remetente);
constexpr Fonte kEmbarcador = ValorParte(Parte::Embarcador);
constexpr Fonte kPlaca = Coluna("PLACA_VEICULO");
constexpr Fonte kDestino = Coluna("DESTINO");
constexpr Fonte kLacre = Coluna("NUMERO_LACRE");
constexpr Fonte kLacreSIF = DuasColunas("NUMERO_LACRE", " / S.I.F ", "SIF");
constexpr Fonte kMeioTransporte = Coluna("MEIO_TRANSPORTE");
constexpr Fonte kNomeEmpresa = Empresa("NOME_EMPRESA");
constexpr Fonte kMarca =
    NaTransferencia(&W::edtMarca, DuasColunas("NOME_FANTASIA", " - S.I.F.: ", "SIF_EMPRESA"));
constexpr Fonte kOrigemTransferencia =
    Transferencia(&W::edtEstabelecimentoOrigem, "ESTABELECIMENTO_ORIGEM");
constexpr Fonte kRemetenteTransferencia = TransferenciaParte(&W::edtRemetente, Parte::Remetente);
constexpr Fonte kEmbarcadorTransferencia = TransferenciaParte(&W::edtEmbarcador, Parte::Embarcador);
// The guides prefix the sender and the shipper with the plant's number.
constexpr Fonte kRemetenteGuia =
    NaTransferencia(&W::edtRemetente, ColunaEParte("SIF_EMPRESA", " - ", Parte::Remetente));
constexpr Fonte kEmbarcadorGuia =
    NaTransferencia(&W::edtEmbarcador, ColunaEParte("SIF_EMPRESA", " - ", Parte::Embarcador));

// Copies as "00", also 0 or only when more than 0; the seal time, also at
// midnight or only when not 0.
ElementoCertificado Vias(Pos pos, Condicao condicao = Sempre) {
  return Numero(pos, certificado::Vias(), "00", 0, condicao);
}
ElementoCertificado Hora(Pos pos, Condicao condicao = HoraNaoZero) {
  return Texto(pos, HoraLacre(), condicao);
}

// The totals line of these footers: the invoice of the page and the page
// quantity as ",0.00".
Tabela TotaisDaPagina(int linha, Totais totais) {
  totais.fonte_notas = NotasDaPagina();
  totais.formato_quantidade = ",0.00";
  return LinhaTotais(Absoluta(linha), totais);
}

// A text cut to its first `largura` characters.
ElementoCertificado Cortado(Pos pos, Fonte fonte, int largura,
                            print::TFonteEstilo estilo = kEstiloCorpo) {
  ElementoCertificado elemento = Texto(pos, fonte, Sempre, estilo);
  elemento.largura = Corte(largura);
  return elemento;
}

// ---- Pramos ----

// The transfer's boarding point only in the breaks of the item walk.
T PontoEmbarquePramos(const Contexto& c) {
  return c.sitio == NaQuebra && c.janela.CheckBox2->Checked() ? c.janela.edtPontoEmbarque->Text()
                                                              : c.Campo("PONTO_EMBARQUE");
}

const Tabela kRodapeCertificadoPramos = Junta({
    TotaisDaPagina(25, {.notas = 22,
                        .serie = 52,
                        .peso = 68,
                        .quantidade = 92,
                        .largura_quantidade = 10,
                        .condicao_totais = NoFim}),
    std::to_array({
        Texto({27, 90}, kRemetenteTransferencia),
        Texto({28, 90}, kConsignatario),
        Texto({28, 28}, kMarca),
        Texto({29, 35}, kOrigemTransferencia),
        Texto({29, 90}, kEmbarcadorTransferencia),
        Texto({30, 52}, kPlaca),
        Texto({30, 90}, kDestino),
        Hora({31, 35}),
        Texto({31, 90}, kLacre),
        Numero({33, 71}, certificado::Vias(), "00", 0, ViasPositivas, kEstiloIMP),
        Cortado({35, 54}, Funcao(PontoEmbarquePramos), 21, kEstiloData),
    }),
    LinhaData(Absoluta(35), 92, 102, 132),
});

const Tabela kRodapeGuiaPramos = Junta({
    TotaisDaPagina(25, {.notas = 22,
                        .serie = 52,
                        .peso = 70,
                        .quantidade = 90,
                        .graus = 110,
                        .fonte_graus = kTemperatura}),
    std::to_array({
        Texto({27, 90}, kRemetenteGuia),
        Texto({28, 25}, kMarca),
        Texto({28, 90}, kConsignatario),
        Texto({29, 35}, kOrigemTransferencia),
        Texto({29, 90}, kEmbarcadorGuia),
        Texto({30, 50}, kPlaca),
        Texto({30, 90}, kDestino),
        Hora({31, 35}),
        Texto({31, 90}, kLacreSIF),
        Cortado({35, 54}, Transferencia(&W::edtPontoEmbarque, "PONTO_EMBARQUE"), 21, kEstiloData),
    }),
    LinhaData(Absoluta(35), 91, 103, 132),
});

// ---- Pramos Quorin ----

// Before the third observation piece the shipper is the company.
T EmbarcadorPramosQuorin(const Contexto& c) {
  if (c.sitio != NaQuebraTerceiroTrecho) return std::string(c.embarcador);
  return c.Campo("SIF_EMPRESA") + " - " + c.janela.Q_Empresa.FieldByName("NOME_EMPRESA").AsString();
}

const Tabela kRodapeCertificadoPramosQuorin = Junta({
    TotaisDaPagina(
        30, {.notas = 23, .serie = 53, .peso = 66, .quantidade = 85, .largura_quantidade = 10}),
    std::to_array({
        Texto({32, 88}, kRemetenteTransferencia),
        Texto({33, 88}, kConsignatario),
        Texto({34, 36}, kOrigemTransferencia),
        Texto({34, 88}, NaTransferencia(&W::edtEmbarcador, Funcao(EmbarcadorPramosQuorin))),
        Texto({35, 50}, kPlaca),
        Texto({35, 88}, kDestino),
        Hora({36, 35}),
        Texto({36, 88}, kLacre),
    }),
    LinhaData(Absoluta(40), 75, 98, 125, "YYYY"),
});

const Tabela kRodapeGuiaPramosQuorin = Junta({
    std::to_array({
        Texto({30, 23}, kNotas, ForaDaObservacao),
        Texto({30, 27}, kNotas, NaObservacao),
        Texto({30, 53}, kSerie, ForaDaObservacao),
        Texto({30, 50}, kSerie, NaObservacao),
        Texto({30, 108}, kTemperatura),
        Numero({30, 66}, Peso(), ",0.000", 15),
        Numero({30, 85}, Quantidade(), ",0.00", 10),
        Texto({32, 88}, kRemetenteGuia),
        Texto({33, 88}, kConsignatario),
        Texto({34, 90}, kEmbarcadorGuia),
        Texto({35, 50}, kPlaca),
        Texto({35, 88}, kDestino),
        Hora({36, 35}),
        Texto({36, 88}, kLacreSIF),
    }),
    LinhaData(Absoluta(40), 75, 98, 125, "YYYY"),
});

// ---- Vintor ----

const Tabela kRodapeCertificadoVintor = Junta({
    std::to_array({
        Texto({24, 12}, kNotas, Sempre, kEstiloIMP),
        Texto({24, 45}, kSerie, Sempre, kEstiloIMP),
        Texto({24, 75}, Graus(), Sempre, kEstiloIMP),
        Texto({26, 18}, kRemetente, Sempre, kEstiloIMP),
        Texto({26, 56}, ParteOuDiversos(Parte::Consignatario), Sempre, kEstiloIMP),
        Texto({27, 17}, Coluna("SIF", "VINTOR - SIF "), Sempre, kEstiloIMP),
        Texto({28, 23}, Literal("VINTOR"), Sempre, kEstiloIMP),
        Texto({28, 56}, kNomeEmpresa, Sempre, kEstiloIMP),
        Texto({29, 18}, kPlaca, Sempre, kEstiloIMP),
        Texto({29, 53}, ColunaOuDiversos("DESTINO"), Sempre, kEstiloIMP),
        Texto({30, 24}, HoraLacre(), HoraNaoZero, kEstiloIMP),
        Texto({31, 13}, kLacre, Sempre, kEstiloIMP),
        Texto({32, 55}, TextoDe(&W::edVias), ViasPositivas, kEstiloIMP),
        Cortado({34, 47}, Coluna("PONTO_EMBARQUE"), 21),
    }),
    LinhaData(Absoluta(34), 66, 71, 89, "YY", kEstiloIMP),
});

// ---- Larvena ----

// The seal with the plant's number, nothing without a seal.
T LacreLarvena(const Contexto& c) {
  if (c.Campo("NUMERO_LACRE").empty()) return std::nullopt;
  return c.Campo("NUMERO_LACRE") + " / S.I.F " + c.Campo("SIF");
}

const Tabela kRodapeGuiaLarvena = Junta({
    TotaisDaPagina(
        39, {.notas = 19, .serie = 56, .peso = 73, .quantidade = 95, .largura_quantidade = 10}),
    std::to_array({
        Texto({42, 23}, Coluna("PONTO_EMBARQUE"), Sempre, kEstiloCompacto),
        Texto({42, 84}, kRemetente, Sempre, kEstiloCompacto),
        Texto({44, 23}, Literal("LARVENA"), Sempre, kEstiloCompacto),
        Texto({44, 88}, ParteOuDiversos(Parte::Consignatario), Sempre, kEstiloCompacto),
        Texto({46, 33}, Literal("S.I.F.: 7702"), Sempre, kEstiloCompacto),
        Texto({46, 88}, kEmbarcador, Sempre, kEstiloCompacto),
        Texto({48, 26}, kMeioTransporte, Sempre, kEstiloCompacto),
        Texto({48, 84}, ColunaOuDiversos("DESTINO"), Sempre, kEstiloCompacto),
        Texto({50, 23}, HoraLacre(), HoraNaoZero, kEstiloCompacto),
        Texto({50, 84}, Funcao(LacreLarvena), Sempre, kEstiloCompacto),
        Vias({51, 71}),
        Cortado({54, 66}, Coluna("CIDADE"), 20),
    }),
    LinhaData(Absoluta(54), 97, 107, 127, "YYYY", kEstiloCorpo),
});

// ---- Desmora ----

// With CheckBox2 ticked, the transfer edits count when they hold text.
const Tabela kRodapeGuiaDesmora = Junta({
    TotaisDaPagina(24, {.notas = 25,
                        .serie = 52,
                        .peso = 70,
                        .quantidade = 90,
                        .graus = 110,
                        .fonte_graus = kTemperatura}),
    std::to_array({
        Cortado({27, 31}, DigitadaNaTransferencia(&W::edtPontoEmbarque, Coluna("PONTO_EMBARQUE")),
                21),
        Texto({27, 90}, DigitadaNaTransferencia(&W::edtRemetente, Coluna("REMETENTE"))),
        Texto({28, 25}, DigitadaNaTransferencia(&W::edtMarca, Literal("DESMORA - S.I.F.: 5818"))),
        Texto({28, 90}, kConsignatario),
        Texto({29, 35}, DigitadaNaTransferencia(&W::edtEstabelecimentoOrigem,
                                                Coluna("ESTABELECIMENTO_ORIGEM"))),
        Texto({29, 90}, DigitadaNaTransferencia(&W::edtEmbarcador, Coluna("EMBARCADOR"))),
        Texto({30, 50}, kPlaca),
        Texto({30, 90}, kDestino),
        Hora({31, 39}),
        Texto({31, 90}, kLacreSIF),
        Texto({32, 80}, TextoDe(&W::edVias)),
        NaData({35, 33}, Empresa("CIDADE"), nullptr, Sempre, Direita(30)),
    }),
    LinhaData(Absoluta(35), 88, 99, 126),
});

// ---- Tornel, TornelNorte and Kalmora ----

// The origin, nothing when the row has none.
T OrigemSeHouver(const Contexto& c) {
  std::string origem = c.Campo("ESTABELECIMENTO_ORIGEM");
  if (origem.empty()) return std::nullopt;
  return origem;
}

// The footer of the three certificates: they differ in the quantity total's
// column, the sender and the shipper.
Tabela RodapeCertificadoTornel(int coluna_quantidade, Fonte remetente, Fonte embarcador) {
  return Junta({
      TotaisDaPagina(24, {.notas = 22,
                          .serie = 52,
                          .peso = 76,
                          .quantidade = coluna_quantidade,
                          .graus = 116,
                          .largura_quantidade = 10}),
      std::to_array({
          Texto({26, 86}, remetente),
          Texto({27, 86}, kConsignatario),
          Texto({28, 86}, embarcador),
          Texto({29, 29}, kMeioTransporte),
          Texto({29, 86}, kDestino),
          Hora({30, 30}, Sempre),
          Texto({30, 86}, kLacre),
          Vias({31, 61}),
      }),
      LinhaData(Absoluta(34), 76, 86, 126),
  });
}

const Tabela kRodapeCertificadoTornel =
    RodapeCertificadoTornel(97, kRemetenteTransferencia, kEmbarcadorTransferencia);
// The break of the closing line also prints the company's name.
const Tabela kRodapeCertificadoTornelNorte = Junta({
    RodapeCertificadoTornel(96, Coluna("REMETENTE"), kNomeEmpresa),
    std::to_array({Texto({28, 30}, kNomeEmpresa, NaQuebraFechamento)}),
});
const Tabela kRodapeCertificadoKalmora = RodapeCertificadoTornel(97, kRemetente, kEmbarcador);

// The guide footer of Tornel and Kalmora: Tornel takes the transfer edits
// with CheckBox2 ticked, prints copies only above 0 and the town.
Tabela RodapeGuiaTornel(bool tornel) {
  const auto transferencia = [tornel](Edit edit, Fonte fonte) {
    return tornel ? NaTransferencia(edit, fonte) : fonte;
  };
  return Junta({
      TotaisDaPagina(27, {18, 58, 76, 96, 122}),
      std::to_array({
          Texto({29, 28}, transferencia(&W::edtPontoEmbarque, Coluna("PONTO_EMBARQUE"))),
          Texto({29, 84}, transferencia(&W::edtRemetente, kRemetente)),
          Texto({31, 28}, Literal("CARIMBO OFICIAL")),
          Texto({31, 84}, kConsignatario),
          Texto({32, 35}, transferencia(&W::edtEstabelecimentoOrigem, OrigemOuSIF())),
          Texto({32, 86}, transferencia(&W::edtEmbarcador, kEmbarcador)),
          Texto({34, 33}, kMeioTransporte),
          Texto({34, 84}, kDestino),
          Hora({35, 35}, Sempre),
          Texto({35, 84}, kLacreSIF),
          Vias({37, 74}, tornel ? ViasPositivas : Sempre),
      }),
      tornel ? Tabela{Texto({39, 72}, Coluna("CIDADE"))} : Tabela{},
      LinhaData(Absoluta(39), 98, 110, 128, "YYYY"),
  });
}

const Tabela kRodapeGuiaTornel = RodapeGuiaTornel(true);
const Tabela kRodapeGuiaKalmora = RodapeGuiaTornel(false);

const Tabela kRodapeGuiaTornelNorte = Junta({
    TotaisDaPagina(24, {.notas = 22,
                        .serie = 52,
                        .peso = 76,
                        .quantidade = 96,
                        .graus = 116,
                        .largura_quantidade = 10}),
    std::to_array({
        Texto({26, 86}, Coluna("REMETENTE")),
        Texto({27, 86}, kConsignatario),
        Texto({28, 24}, Funcao(OrigemSeHouver), NaQuebra),
        Texto({28, 30}, Funcao(OrigemSeHouver), ForaDaQuebra),
        Texto({28, 86}, Coluna("EMBARCADOR")),
        Texto({29, 28}, kMeioTransporte),
        Texto({29, 86}, kDestino),
        Hora({30, 30}, Sempre),
        Texto({30, 86}, kLacreSIF),
        Vias({31, 61}),
    }),
    LinhaData(Absoluta(34), 78, 88, 128),
});

// ---- The descriptions ----

constexpr auto kRDprint1 = &TF_CertificadoInspecao::RDprint1;
constexpr auto kRDprint2 = &TF_CertificadoInspecao::RDprint2;

// The item line: DESCRICAO, PESO, the quantity column and the kind of volume,
// in the body style unless given.
std::vector<TColunaItem> LinhaDeItem(int descricao, int peso, int largura_peso, int quantidade,
                                     int largura_quantidade, int natureza,
                                     print::TFonteEstilo estilo_numeros = kEstiloCorpo,
                                     int corte_descricao = 0,
                                     const char* campo_quantidade = "QUANTIDADE",
                                     const char* campo_natureza = "NATUREZA_VOLUME") {
  auto colunas = ColunasItem(descricao, peso, quantidade, largura_quantidade, natureza,
                             campo_quantidade, campo_natureza);
  colunas[0].largura = corte_descricao;
  colunas[1].largura = largura_peso;
  for (size_t i = 1; i < colunas.size(); ++i) colunas[i].estilo = estilo_numeros;
  return {colunas.begin(), colunas.end()};
}

}  // namespace

extern const TDescricaoLayout kCertificadoSanitarioPramos = {
    .certificado = true,
    .impressora = kRDprint1,
    .ajustada = kRDprint2,
    .fonte = print::TFonteTamanho::S17cpp,
    .primeira_linha = 15,
    .linhas_por_pagina = 10,
    .item = LinhaDeItem(6, 68, 15, 92, 10, 110),
    .campo_quantidade = "QUANTIDADE",
    .continua = TContinua::UltimaLinha,
    .continua_coluna = 124,
    .continua_estilo = kEstiloCorpo,
    .condicao_fechamento = TCondicaoFechamento::LinhasDoMemo,
    .asteriscos = 73,
    .fechamento_coluna = 6,
    .fechamento_estilo = kEstiloData,
    .trecho = 126,
    .observacao_coluna = 6,
    .temperatura_coluna = 6,
    .partes = TPartes::PramosCertificado,
    .emissao = TFonteEmissao::EditOuPrimeiraLinha,
    .rodape = &kRodapeCertificadoPramos,
};

// The Pramos guide: the certificate's page on RDprint2, the memo's lines
// under "OBS:" and no "CONTINUA..." nor temperature line.
extern const TDescricaoLayout kGuiaTransitoPramos = [] {
  TDescricaoLayout layout = kCertificadoSanitarioPramos;
  layout.certificado = false;
  layout.impressora = kRDprint2;
  layout.item = LinhaDeItem(6, 70, 15, 90, 9, 110);
  layout.continua = TContinua::Nenhum;
  layout.asteriscos = 74;
  layout.trecho = 0;
  layout.observacao_coluna = 0;
  layout.temperatura_coluna = 0;
  layout.rotulo_coluna = 6;
  layout.linha_coluna = 12;
  layout.largura_linha = 72;
  layout.partes = TPartes::Guia;
  layout.reescreve_memo = true;
  layout.rodape = &kRodapeGuiaPramos;
  return layout;
}();

// The Pramos Quorin pair: the Pramos documents on RDprint2 with 14 item
// lines and their own columns.
extern const TDescricaoLayout kCertificadoSanitarioPramosQuorin = [] {
  TDescricaoLayout layout = kCertificadoSanitarioPramos;
  layout.impressora = kRDprint2;
  layout.linhas_por_pagina = 14;
  layout.item = LinhaDeItem(4, 66, 15, 85, 10, 108);
  layout.continua_coluna = 122;
  layout.condicao_fechamento = TCondicaoFechamento::TamanhoObservacao;
  layout.fechamento_coluna = 4;
  layout.trechos = 3;
  layout.linha_graus = true;
  layout.observacao_coluna = 4;
  layout.temperatura_coluna = 4;
  layout.rodape = &kRodapeCertificadoPramosQuorin;
  return layout;
}();

extern const TDescricaoLayout kGuiaTransitoPramosQuorin = [] {
  TDescricaoLayout layout = kGuiaTransitoPramos;
  layout.linhas_por_pagina = 14;
  layout.item = LinhaDeItem(4, 66, 15, 85, 9, 108);
  layout.fechamento_coluna = 4;
  layout.rotulo_coluna = 4;
  layout.rotulo_estilo = kEstiloData;
  layout.linha_coluna = 10;
  layout.linha_estilo = kEstiloData;
  layout.restaura_aparado = true;
  layout.rodape = &kRodapeGuiaPramosQuorin;
  return layout;
}();

// Vintor: the certificate kind on RDprint1 set to 44 x 94 at 10 cpi, with
// IMP for every text but DESCRICAO and the boarding point.
extern const TDescricaoLayout kCertificadoSanitarioVintor = [] {
  TDescricaoLayout layout = kCertificadoSanitarioPramos;
  layout.ajustada = kRDprint1;
  layout.linhas = 44;
  layout.colunas = 94;
  layout.fonte = print::TFonteTamanho::S10cpp;
  layout.primeira_linha = 12;
  layout.item = LinhaDeItem(4, 55, 10, 66, 7, 78, kEstiloIMP, 50);
  layout.continua = TContinua::LinhaSeguinte;
  layout.continua_coluna = 4;
  layout.continua_estilo = kEstiloIMP;
  layout.condicao_fechamento = TCondicaoFechamento::TamanhoObservacao;
  layout.asteriscos = 90;
  layout.fechamento_coluna = 3;
  layout.fechamento_estilo = kEstiloIMP;
  layout.trecho = 86;
  layout.trechos = 3;
  layout.observacao_coluna = 4;
  layout.observacao_estilo = kEstiloIMP;
  layout.temperatura_coluna = 0;
  layout.partes = TPartes::Vintor;
  layout.emissao = TFonteEmissao::EditOuFaturamento;
  layout.rodape = &kRodapeCertificadoVintor;
  return layout;
}();

// Larvena: the guide kind on a page of 68 lines at 8 lines per inch, the
// volumes and the packing on the item line.
extern const TDescricaoLayout kGuiaTransitoLarvena = [] {
  TDescricaoLayout layout = kGuiaTransitoPramos;
  layout.linhas = 68;
  layout.lpp = print::TLPP::Oito;
  layout.primeira_linha = 19;
  layout.linhas_por_pagina = 19;
  layout.item = LinhaDeItem(4, 73, 15, 95, 9, 115, kEstiloCorpo, 0, "NUMERO_VOLUMES", "EMBALAGEM");
  layout.campo_quantidade = "NUMERO_VOLUMES";
  layout.asteriscos = 78;
  layout.fechamento_coluna = 2;
  layout.rotulo_coluna = 4;
  layout.linha_coluna = 8;
  layout.largura_linha = 74;
  layout.emissao = TFonteEmissao::EditOuFaturamento;
  layout.memo_aparado = false;
  layout.restaura_aparado = true;
  layout.limpa_diversos = true;
  layout.rodape = &kRodapeGuiaLarvena;
  return layout;
}();

// Desmora: the Pramos guide one line higher, the memo lines cut.
extern const TDescricaoLayout kGuiaTransitoDesmora = [] {
  TDescricaoLayout layout = kGuiaTransitoPramos;
  layout.primeira_linha = 14;
  layout.justifica = false;
  layout.partes = TPartes::Desmora;
  layout.emissao = TFonteEmissao::ConfereFaturamento;
  layout.rodape = &kRodapeGuiaDesmora;
  return layout;
}();

// Tornel: twelve item lines from line 11 on RDprint2, the memo's text in up
// to three pieces after the items, the footer dated when it prints.
extern const TDescricaoLayout kCertificadoSanitarioTornel = {
    .certificado = true,
    .impressora = kRDprint2,
    .primeira_linha = 11,
    .linhas_por_pagina = 12,
    .item = LinhaDeItem(9, 76, 15, 97, 10, 110),
    .campo_quantidade = "QUANTIDADE",
    .continua = TContinua::UltimaLinha,
    .continua_coluna = 124,
    .continua_estilo = kEstiloCorpo,
    .condicao_fechamento = TCondicaoFechamento::LinhasDoMemo,
    .asteriscos = 73,
    .fechamento_coluna = 9,
    .fechamento_estilo = kEstiloData,
    .trecho = 126,
    .trechos = 3,
    .observacao_coluna = 9,
    .partes = TPartes::DaLinha,
    .regra_borvela = true,
    .emissao = TFonteEmissao::HojeNoRodape,
    .texto_observacao = TTextoObservacao::Memo,
    .rodape = &kRodapeCertificadoTornel,
};

// TornelNorte: the Tornel page over the refilled selection, a page per
// invoice.
extern const TDescricaoLayout kCertificadoSanitarioTornelNorte = [] {
  TDescricaoLayout layout = kCertificadoSanitarioTornel;
  layout.regra_borvela = false;
  layout.fonte_itens = TFonteItens::SelecaoPorNota;
  layout.quebra_por_nota = true;
  layout.rodape = &kRodapeCertificadoTornelNorte;
  return layout;
}();

// Kalmora: the Tornel page over the host's selection, a page per invoice, the
// observation as a block inside the walk, the footer dated at the start.
extern const TDescricaoLayout kCertificadoSanitarioKalmora = [] {
  TDescricaoLayout layout = kCertificadoSanitarioTornel;
  layout.condicao_fechamento = TCondicaoFechamento::SemObservacaoLinha;
  layout.asteriscos = 126;
  layout.fechamento_estilo = kEstiloCorpo;
  layout.partes = TPartes::Guia;
  layout.emissao = TFonteEmissao::EditOuServidor;
  layout.fonte_itens = TFonteItens::PorNotaComObservacao;
  layout.quebra_por_nota = true;
  layout.observacao_final = TObservacaoFinal::Nenhuma;
  layout.bloco = TBlocoObservacao::MemoEPedido;
  layout.bloco_coluna = 9;
  layout.rodape = &kRodapeCertificadoKalmora;
  return layout;
}();

// The Tornel guide: fifteen item lines from line 12 over its own statement,
// the memo as a block inside the walk and down to the last item line.
extern const TDescricaoLayout kGuiaTransitoTornel = {
    .certificado = false,
    .impressora = kRDprint2,
    .primeira_linha = 12,
    .linhas_por_pagina = 15,
    .item = LinhaDeItem(5, 76, 15, 96, 9, 115),
    .campo_quantidade = "QUANTIDADE",
    .condicao_fechamento = TCondicaoFechamento::SemMemo,
    .asteriscos = 74,
    .fechamento_coluna = 5,
    .fechamento_estilo = kEstiloData,
    .partes = TPartes::Guia,
    .regra_borvela = true,
    .emissao = TFonteEmissao::EditOuHoje,
    .fonte_itens = TFonteItens::GuiaTornel,
    .observacao_final = TObservacaoFinal::BlocoAteFim,
    .bloco = TBlocoObservacao::Memo,
    .bloco_coluna = 5,
    .rodape = &kRodapeGuiaTornel,
};

// The TornelNorte guide: the certificate page, the memo padded to eight
// lines printed justified.
extern const TDescricaoLayout kGuiaTransitoTornelNorte = {
    .certificado = false,
    .impressora = kRDprint2,
    .primeira_linha = 11,
    .linhas_por_pagina = 12,
    .item = LinhaDeItem(9, 76, 15, 97, 9, 110),
    .campo_quantidade = "QUANTIDADE",
    .condicao_fechamento = TCondicaoFechamento::LinhasDoMemo,
    .asteriscos = 74,
    .fechamento_coluna = 9,
    .fechamento_estilo = kEstiloData,
    .rotulo_coluna = 5,
    .rotulo_estilo = kEstiloData,
    .linha_coluna = 9,
    .linha_estilo = kEstiloData,
    .largura_linha = 74,
    .partes = TPartes::DaLinha,
    .emissao = TFonteEmissao::HojeNoRodape,
    .preenchimento = 584,
    .preenche_vazio = true,
    .linhas_memo = 8,
    .rodape = &kRodapeGuiaTornelNorte,
};

// The Kalmora guide: the Tornel guide's page over the refilled selection, a
// page per invoice, the padded memo in five pieces at most.
extern const TDescricaoLayout kGuiaTransitoKalmora = [] {
  TDescricaoLayout layout = kGuiaTransitoTornel;
  layout.condicao_fechamento = TCondicaoFechamento::LinhasDoMemo;
  layout.trecho = 126;
  layout.rotulo_coluna = 5;
  layout.rotulo_estilo = kEstiloCorpo;
  layout.linha_coluna = 9;
  layout.linha_estilo = kEstiloData;
  layout.partes = TPartes::DaLinha;
  layout.emissao = TFonteEmissao::HojeNoRodape;
  layout.fonte_itens = TFonteItens::SelecaoPorNota;
  layout.quebra_por_nota = true;
  layout.observacao_final = TObservacaoFinal::PorTipo;
  layout.bloco = TBlocoObservacao::Nenhum;
  layout.preenchimento = 2016;
  layout.linhas_memo = 10;
  layout.limite_texto = 631;
  layout.rodape = &kRodapeGuiaKalmora;
  return layout;
}();

}  // namespace printing::pagina_media
