// The thirteen layouts of the Tornel, TornelNorte, Kalmora, Pramos, Pramos
// Quorin, Vintor, Larvena and Desmora plants: one description and one footer
// table each, printed by the mid-size page walk.
#include "printing/mid_size/layouts.h"

#include <initializer_list>

#include "core/database_helpers.h"
#include "printing/mid_size/walk.h"
#include "printing/text.h"
#include "rtl/format.h"
#include "rtl/text.h"

namespace printing::pagina_media {

namespace {

using host::TF_CertificadoInspecao;
using T = std::optional<std::string>;
using C = TContextoRodape;

// ---- Footer texts shared by several footers ----

T Notas(const TRodapeMedio& r) { return r.Campo("NOTAS"); }
T Serie(const TRodapeMedio& r) { return r.janela.edSerie->Text(); }
T Graus(const TRodapeMedio& r) { return r.janela.edGrau1->Text() + " " + r.janela.edGrau2->Text(); }
T Temperatura(const TRodapeMedio& r) { return "Temp.: " + *Graus(r); }
template <int largura>
T PesoPagina(const TRodapeMedio& r) {
  return AlinhaDireita(rtl::FormatFloat(",0.000", r.peso), largura);
}
template <int largura>
T QuantidadePagina(const TRodapeMedio& r) {
  return AlinhaDireita(rtl::FormatFloat(",0.00", r.quantidade), largura);
}
T Consignatario(const TRodapeMedio& r) { return r.consignatario; }
T Placa(const TRodapeMedio& r) { return r.Campo("PLACA_VEICULO"); }
T DestinoDaLinha(const TRodapeMedio& r) { return r.Campo("DESTINO"); }
T Lacre(const TRodapeMedio& r) { return r.Campo("NUMERO_LACRE"); }
T LacreSIF(const TRodapeMedio& r) { return r.Campo("NUMERO_LACRE") + " / S.I.F " + r.Campo("SIF"); }
T Origem(const TRodapeMedio& r) { return r.Campo("ESTABELECIMENTO_ORIGEM"); }
T MeioTransporte(const TRodapeMedio& r) { return r.Campo("MEIO_TRANSPORTE"); }
T NomeEmpresa(const TRodapeMedio& r) {
  return r.janela.Q_Empresa.FieldByName("NOME_EMPRESA").AsString();
}
T Remetente(const TRodapeMedio& r) { return r.remetente; }
T Embarcador(const TRodapeMedio& r) { return r.embarcador; }
// Copies as "00", also 0; or only when more than 0.
T Vias(const TRodapeMedio& r) {
  return rtl::FormatFloat("00", core::ValorDoControle(r.janela.edVias));
}
T ViasPositivas(const TRodapeMedio& r) {
  if (core::ValorDoControle(r.janela.edVias) <= 0) return std::nullopt;
  return Vias(r);
}
// The seal time; nothing at midnight (an empty edit).
T HoraLacre(const TRodapeMedio& r) {
  const rtl::TDateTime hora = r.janela.AdrockDateTimeEdit3->Value();
  if (hora == 0) return std::nullopt;
  return rtl::TimeToStr(hora);
}
T HoraLacreSempre(const TRodapeMedio& r) {
  return rtl::TimeToStr(r.janela.AdrockDateTimeEdit3->Value());
}
T Dia(const TRodapeMedio& r) { return rtl::FormatDateTime("dd", r.emissao); }
T Mes(const TRodapeMedio& r) { return MesDaData(r.emissao); }
T Ano2(const TRodapeMedio& r) { return rtl::FormatDateTime("yy", r.emissao); }
T Ano4(const TRodapeMedio& r) { return rtl::FormatDateTime("yyyy", r.emissao); }
T Diversos(const TRodapeMedio& r, std::string texto) {
  return r.janela.FImprimeDiversos ? std::string("DIVERSOS") : texto;
}

// With CheckBox2 ticked, the transfer edit as it stands (also empty).
std::string Transferencia(const TRodapeMedio& r, const ui::TEdit* edit, std::string texto) {
  return r.janela.CheckBox2->Checked() ? edit->Text() : std::move(texto);
}
T Marca(const TRodapeMedio& r) {
  return Transferencia(r, r.janela.edtMarca,
                       r.Campo("NOME_FANTASIA") + " - S.I.F.: " + r.Campo("SIF_EMPRESA"));
}
T OrigemTransferencia(const TRodapeMedio& r) {
  return Transferencia(r, r.janela.edtEstabelecimentoOrigem, *Origem(r));
}
T RemetenteTransferencia(const TRodapeMedio& r) {
  return Transferencia(r, r.janela.edtRemetente, r.remetente);
}
T EmbarcadorTransferencia(const TRodapeMedio& r) {
  return Transferencia(r, r.janela.edtEmbarcador, r.embarcador);
}
// The guides prefix the sender and the shipper with the plant's number.
T RemetenteGuia(const TRodapeMedio& r) {
  return Transferencia(r, r.janela.edtRemetente, r.Campo("SIF_EMPRESA") + " - " + r.remetente);
}
T EmbarcadorGuia(const TRodapeMedio& r) {
  return Transferencia(r, r.janela.edtEmbarcador, r.Campo("SIF_EMPRESA") + " - " + r.embarcador);
}

bool SoFinal(C contexto) { return contexto == C::Final; }
bool NaObservacao(C contexto) { return QuebraDeObservacao(contexto); }
bool ForaDaObservacao(C contexto) { return !QuebraDeObservacao(contexto); }

T NotasDoRodape(const TRodapeMedio& r) { return r.Notas(); }

// Rows most footers print alike but for their places.
//
// The totals line: the invoice, the series, the page weight (",0.000",
// right-aligned to 15) and the page quantity (",0.00", right-aligned to 9 or
// 10); the totals only where `totais` holds, when given.
TRodape LinhaTotais(int linha, int notas, int serie, int peso, int quantidade,
                    int largura_quantidade, TCondicaoRodape totais = nullptr) {
  return {TextoEm(linha, notas, kEstiloCorpo, NotasDoRodape),
          TextoEm(linha, serie, kEstiloCorpo, Serie),
          TextoEm(linha, peso, kEstiloCorpo, PesoPagina<15>, totais),
          TextoEm(linha, quantidade, kEstiloCorpo,
                  largura_quantidade == 9 ? QuantidadePagina<9> : QuantidadePagina<10>, totais)};
}
// The date line: day, month name and year (in two or four digits).
TRodape LinhaData(int linha, int dia, int mes, int ano, TFonteRodape fonte_ano,
                  print::TFonteEstilo estilo = kEstiloData) {
  return {TextoEm(linha, dia, estilo, Dia), TextoEm(linha, mes, estilo, Mes),
          TextoEm(linha, ano, estilo, fonte_ano)};
}
// The rows of a footer, in the order given.
TRodape Junta(std::initializer_list<TRodape> partes) {
  TRodape rodape;
  for (const TRodape& parte : partes) rodape.insert(rodape.end(), parte.begin(), parte.end());
  return rodape;
}

// ---- Pramos ----

const TRodape kRodapeCertificadoPramos = Junta({
    LinhaTotais(25, 22, 52, 68, 92, 10, SoFinal),
    TRodape{
        TextoEm(27, 90, kEstiloCorpo, RemetenteTransferencia),
        TextoEm(28, 90, kEstiloCorpo, Consignatario),
        TextoEm(28, 28, kEstiloCorpo, Marca),
        TextoEm(29, 35, kEstiloCorpo, OrigemTransferencia),
        TextoEm(29, 90, kEstiloCorpo, EmbarcadorTransferencia),
        TextoEm(30, 52, kEstiloCorpo, Placa),
        TextoEm(30, 90, kEstiloCorpo, DestinoDaLinha),
        TextoEm(31, 35, kEstiloCorpo, HoraLacre),
        TextoEm(31, 90, kEstiloCorpo, Lacre),
        TextoEm(33, 71, kEstiloIMP, ViasPositivas),
        // The transfer's boarding point only in the breaks of the item walk.
        TextoEm(35, 54, kEstiloData,
                [](const TRodapeMedio& r) -> T {
                  const bool transferencia =
                      r.contexto == C::QuebraItens && r.janela.CheckBox2->Checked();
                  return rtl::Copy(
                      transferencia ? r.janela.edtPontoEmbarque->Text() : r.Campo("PONTO_EMBARQUE"),
                      1, 21);
                }),
    },
    LinhaData(35, 92, 102, 132, Ano2),
});

const TRodape kRodapeGuiaPramos = Junta({
    LinhaTotais(25, 22, 52, 70, 90, 9),
    TRodape{
        TextoEm(25, 110, kEstiloCorpo, Temperatura),
        TextoEm(27, 90, kEstiloCorpo, RemetenteGuia),
        TextoEm(28, 25, kEstiloCorpo, Marca),
        TextoEm(28, 90, kEstiloCorpo, Consignatario),
        TextoEm(29, 35, kEstiloCorpo, OrigemTransferencia),
        TextoEm(29, 90, kEstiloCorpo, EmbarcadorGuia),
        TextoEm(30, 50, kEstiloCorpo, Placa),
        TextoEm(30, 90, kEstiloCorpo, DestinoDaLinha),
        TextoEm(31, 35, kEstiloCorpo, HoraLacre),
        TextoEm(31, 90, kEstiloCorpo, LacreSIF),
        TextoEm(35, 54, kEstiloData,
                [](const TRodapeMedio& r) -> T {
                  return rtl::Copy(
                      Transferencia(r, r.janela.edtPontoEmbarque, r.Campo("PONTO_EMBARQUE")), 1,
                      21);
                }),
    },
    LinhaData(35, 91, 103, 132, Ano2),
});

// ---- Pramos Quorin ----

const TRodape kRodapeCertificadoPramosQuorin = Junta({
    LinhaTotais(30, 23, 53, 66, 85, 10),
    TRodape{
        TextoEm(32, 88, kEstiloCorpo, RemetenteTransferencia),
        TextoEm(33, 88, kEstiloCorpo, Consignatario),
        TextoEm(34, 36, kEstiloCorpo, OrigemTransferencia),
        // Before the third observation piece the shipper is the company.
        TextoEm(34, 88, kEstiloCorpo,
                [](const TRodapeMedio& r) -> T {
                  const std::string embarcador =
                      r.contexto == C::QuebraTerceiroTrecho
                          ? r.Campo("SIF_EMPRESA") + " - " +
                                r.janela.Q_Empresa.FieldByName("NOME_EMPRESA").AsString()
                          : r.embarcador;
                  return Transferencia(r, r.janela.edtEmbarcador, embarcador);
                }),
        TextoEm(35, 50, kEstiloCorpo, Placa),
        TextoEm(35, 88, kEstiloCorpo, DestinoDaLinha),
        TextoEm(36, 35, kEstiloCorpo, HoraLacre),
        TextoEm(36, 88, kEstiloCorpo, Lacre),
    },
    LinhaData(40, 75, 98, 125, Ano4),
});

const TRodape kRodapeGuiaPramosQuorin = Junta({
    TRodape{
        TextoEm(30, 23, kEstiloCorpo, Notas, ForaDaObservacao),
        TextoEm(30, 27, kEstiloCorpo, Notas, NaObservacao),
        TextoEm(30, 53, kEstiloCorpo, Serie, ForaDaObservacao),
        TextoEm(30, 50, kEstiloCorpo, Serie, NaObservacao),
        TextoEm(30, 108, kEstiloCorpo, Temperatura),
        TextoEm(30, 66, kEstiloCorpo, PesoPagina<15>),
        TextoEm(30, 85, kEstiloCorpo, QuantidadePagina<10>),
        TextoEm(32, 88, kEstiloCorpo, RemetenteGuia),
        TextoEm(33, 88, kEstiloCorpo, Consignatario),
        TextoEm(34, 90, kEstiloCorpo, EmbarcadorGuia),
        TextoEm(35, 50, kEstiloCorpo, Placa),
        TextoEm(35, 88, kEstiloCorpo, DestinoDaLinha),
        TextoEm(36, 35, kEstiloCorpo, HoraLacre),
        TextoEm(36, 88, kEstiloCorpo, LacreSIF),
    },
    LinhaData(40, 75, 98, 125, Ano4),
});

// ---- Vintor ----

const TRodape kRodapeCertificadoVintor = Junta({
    TRodape{
        TextoEm(24, 12, kEstiloIMP, Notas),
        TextoEm(24, 45, kEstiloIMP, Serie),
        TextoEm(24, 75, kEstiloIMP, Graus),
        TextoEm(26, 18, kEstiloIMP, Remetente),
        TextoEm(26, 56, kEstiloIMP,
                [](const TRodapeMedio& r) { return Diversos(r, r.consignatario); }),
        TextoEm(27, 17, kEstiloIMP,
                [](const TRodapeMedio& r) -> T { return "VINTOR - SIF " + r.Campo("SIF"); }),
        TextoEm(28, 23, kEstiloIMP, [](const TRodapeMedio&) -> T { return "VINTOR"; }),
        TextoEm(28, 56, kEstiloIMP, NomeEmpresa),
        TextoEm(29, 18, kEstiloIMP, Placa),
        TextoEm(29, 53, kEstiloIMP,
                [](const TRodapeMedio& r) { return Diversos(r, r.Campo("DESTINO")); }),
        TextoEm(30, 24, kEstiloIMP, HoraLacre),
        TextoEm(31, 13, kEstiloIMP, Lacre),
        TextoEm(32, 55, kEstiloIMP,
                [](const TRodapeMedio& r) -> T {
                  if (core::ValorDoControle(r.janela.edVias) <= 0) return std::nullopt;
                  return r.janela.edVias->Text();
                }),
        TextoEm(
            34, 47, kEstiloCorpo,
            [](const TRodapeMedio& r) -> T { return rtl::Copy(r.Campo("PONTO_EMBARQUE"), 1, 21); }),
    },
    LinhaData(34, 66, 71, 89, Ano2, kEstiloIMP),
});

// ---- Larvena ----

const TRodape kRodapeGuiaLarvena = Junta({
    LinhaTotais(39, 19, 56, 73, 95, 10),
    TRodape{
        TextoEm(42, 23, kEstiloCompacto,
                [](const TRodapeMedio& r) -> T { return r.Campo("PONTO_EMBARQUE"); }),
        TextoEm(42, 84, kEstiloCompacto, Remetente),
        TextoEm(44, 23, kEstiloCompacto, [](const TRodapeMedio&) -> T { return "LARVENA"; }),
        TextoEm(44, 88, kEstiloCompacto,
                [](const TRodapeMedio& r) { return Diversos(r, r.consignatario); }),
        TextoEm(46, 33, kEstiloCompacto, [](const TRodapeMedio&) -> T { return "S.I.F.: 7702"; }),
        TextoEm(46, 88, kEstiloCompacto, Embarcador),
        TextoEm(48, 26, kEstiloCompacto, MeioTransporte),
        TextoEm(48, 84, kEstiloCompacto,
                [](const TRodapeMedio& r) { return Diversos(r, r.Campo("DESTINO")); }),
        TextoEm(50, 23, kEstiloCompacto, HoraLacre),
        TextoEm(50, 84, kEstiloCompacto,
                [](const TRodapeMedio& r) -> T {
                  if (r.Campo("NUMERO_LACRE").empty()) return std::nullopt;
                  return LacreSIF(r);
                }),
        TextoEm(51, 71, kEstiloCorpo, Vias),
        TextoEm(54, 66, kEstiloCorpo,
                [](const TRodapeMedio& r) -> T { return rtl::Copy(r.Campo("CIDADE"), 1, 20); }),
    },
    LinhaData(54, 97, 107, 127, Ano4, kEstiloCorpo),
});

// ---- Desmora ----

// With CheckBox2 ticked, the transfer edit when it holds text.
std::string SubstituiDesmora(const TRodapeMedio& r, const ui::TEdit* edit, std::string texto) {
  return r.janela.CheckBox2->Checked() && !edit->Text().empty() ? edit->Text() : std::move(texto);
}

const TRodape kRodapeGuiaDesmora = Junta({
    LinhaTotais(24, 25, 52, 70, 90, 9),
    TRodape{
        TextoEm(24, 110, kEstiloCorpo, Temperatura),
        TextoEm(27, 31, kEstiloCorpo,
                [](const TRodapeMedio& r) -> T {
                  return rtl::Copy(
                      SubstituiDesmora(r, r.janela.edtPontoEmbarque, r.Campo("PONTO_EMBARQUE")), 1,
                      21);
                }),
        TextoEm(27, 90, kEstiloCorpo,
                [](const TRodapeMedio& r) -> T {
                  return SubstituiDesmora(r, r.janela.edtRemetente, r.Campo("REMETENTE"));
                }),
        TextoEm(28, 25, kEstiloCorpo,
                [](const TRodapeMedio& r) -> T {
                  return SubstituiDesmora(r, r.janela.edtMarca, "DESMORA - S.I.F.: 5818");
                }),
        TextoEm(28, 90, kEstiloCorpo, Consignatario),
        TextoEm(29, 35, kEstiloCorpo,
                [](const TRodapeMedio& r) -> T {
                  return SubstituiDesmora(r, r.janela.edtEstabelecimentoOrigem, *Origem(r));
                }),
        TextoEm(29, 90, kEstiloCorpo,
                [](const TRodapeMedio& r) -> T {
                  return SubstituiDesmora(r, r.janela.edtEmbarcador, r.Campo("EMBARCADOR"));
                }),
        TextoEm(30, 50, kEstiloCorpo, Placa),
        TextoEm(30, 90, kEstiloCorpo, DestinoDaLinha),
        TextoEm(31, 39, kEstiloCorpo, HoraLacre),
        TextoEm(31, 90, kEstiloCorpo, LacreSIF),
        TextoEm(32, 80, kEstiloCorpo,
                [](const TRodapeMedio& r) -> T { return r.janela.edVias->Text(); }),
        TextoEm(35, 33, kEstiloData,
                [](const TRodapeMedio& r) -> T {
                  return AlinhaDireita(r.janela.Q_Empresa.FieldByName("CIDADE").AsString(), 30);
                }),
    },
    LinhaData(35, 88, 99, 126, Ano2),
});

// ---- Tornel, TornelNorte and Kalmora ----

T RemetenteDaLinha(const TRodapeMedio& r) { return r.Campo("REMETENTE"); }
T EmbarcadorDaLinha(const TRodapeMedio& r) { return r.Campo("EMBARCADOR"); }
T OrigemOuSIF(const TRodapeMedio& r) {
  const std::string origem = r.Campo("ESTABELECIMENTO_ORIGEM");
  return origem.empty() ? "S.I.F " + r.Campo("SIF") : origem;
}
T OrigemSeHouver(const TRodapeMedio& r) {
  const std::string origem = r.Campo("ESTABELECIMENTO_ORIGEM");
  if (origem.empty()) return std::nullopt;
  return origem;
}
T OrigemOuSIFTransferencia(const TRodapeMedio& r) {
  return Transferencia(r, r.janela.edtEstabelecimentoOrigem, *OrigemOuSIF(r));
}
T PontoEmbarque(const TRodapeMedio& r) { return r.Campo("PONTO_EMBARQUE"); }
T Cidade(const TRodapeMedio& r) { return r.Campo("CIDADE"); }
T PontoTransferencia(const TRodapeMedio& r) {
  return Transferencia(r, r.janela.edtPontoEmbarque, r.Campo("PONTO_EMBARQUE"));
}
bool SoFechamento(C contexto) { return contexto == C::QuebraFechamento; }
bool NaQuebraDeItens(C contexto) { return contexto == C::QuebraItens; }
bool ForaDaQuebraDeItens(C contexto) { return contexto != C::QuebraItens; }

// The footer of the three certificates: they differ in the quantity total's
// column, the sender and the shipper.
TRodape RodapeCertificadoTornel(int coluna_quantidade, TFonteRodape remetente,
                                TFonteRodape embarcador) {
  return Junta({
      LinhaTotais(24, 22, 52, 76, coluna_quantidade, 10),
      {
          TextoEm(24, 116, kEstiloCorpo, Graus),
          TextoEm(26, 86, kEstiloCorpo, remetente),
          TextoEm(27, 86, kEstiloCorpo, Consignatario),
          TextoEm(28, 86, kEstiloCorpo, embarcador),
          TextoEm(29, 29, kEstiloCorpo, MeioTransporte),
          TextoEm(29, 86, kEstiloCorpo, DestinoDaLinha),
          TextoEm(30, 30, kEstiloCorpo, HoraLacreSempre),
          TextoEm(30, 86, kEstiloCorpo, Lacre),
          TextoEm(31, 61, kEstiloCorpo, Vias),
      },
      LinhaData(34, 76, 86, 126, Ano2),
  });
}

const TRodape kRodapeCertificadoTornel =
    RodapeCertificadoTornel(97, RemetenteTransferencia, EmbarcadorTransferencia);
// The break of the closing line also prints the company's name.
const TRodape kRodapeCertificadoTornelNorte = [] {
  TRodape rodape = RodapeCertificadoTornel(96, RemetenteDaLinha, NomeEmpresa);
  rodape.push_back(TextoEm(28, 30, kEstiloCorpo, NomeEmpresa, SoFechamento));
  return rodape;
}();
const TRodape kRodapeCertificadoKalmora = RodapeCertificadoTornel(97, Remetente, Embarcador);

// The guide footer of Tornel and Kalmora: Tornel takes the transfer edits
// with CheckBox2 ticked, prints copies only above 0 and the town.
TRodape RodapeGuiaTornel(bool tornel) {
  return Junta({
      LinhaTotais(27, 18, 58, 76, 96, 9),
      {
          TextoEm(27, 122, kEstiloCorpo, Graus),
          TextoEm(29, 28, kEstiloCorpo, tornel ? PontoTransferencia : PontoEmbarque),
          TextoEm(29, 84, kEstiloCorpo, tornel ? RemetenteTransferencia : Remetente),
          TextoEm(31, 28, kEstiloCorpo, [](const TRodapeMedio&) -> T { return "CARIMBO OFICIAL"; }),
          TextoEm(31, 84, kEstiloCorpo, Consignatario),
          TextoEm(32, 35, kEstiloCorpo, tornel ? OrigemOuSIFTransferencia : OrigemOuSIF),
          TextoEm(32, 86, kEstiloCorpo, tornel ? EmbarcadorTransferencia : Embarcador),
          TextoEm(34, 33, kEstiloCorpo, MeioTransporte),
          TextoEm(34, 84, kEstiloCorpo, DestinoDaLinha),
          TextoEm(35, 35, kEstiloCorpo, HoraLacreSempre),
          TextoEm(35, 84, kEstiloCorpo, LacreSIF),
          TextoEm(37, 74, kEstiloCorpo, tornel ? ViasPositivas : Vias),
      },
      tornel ? TRodape{TextoEm(39, 72, kEstiloCorpo, Cidade)} : TRodape{},
      LinhaData(39, 98, 110, 128, Ano4),
  });
}

const TRodape kRodapeGuiaTornel = RodapeGuiaTornel(true);
const TRodape kRodapeGuiaKalmora = RodapeGuiaTornel(false);

const TRodape kRodapeGuiaTornelNorte = Junta({
    LinhaTotais(24, 22, 52, 76, 96, 10),
    TRodape{
        TextoEm(24, 116, kEstiloCorpo, Graus),
        TextoEm(26, 86, kEstiloCorpo, RemetenteDaLinha),
        TextoEm(27, 86, kEstiloCorpo, Consignatario),
        TextoEm(28, 24, kEstiloCorpo, OrigemSeHouver, NaQuebraDeItens),
        TextoEm(28, 30, kEstiloCorpo, OrigemSeHouver, ForaDaQuebraDeItens),
        TextoEm(28, 86, kEstiloCorpo, EmbarcadorDaLinha),
        TextoEm(29, 28, kEstiloCorpo, MeioTransporte),
        TextoEm(29, 86, kEstiloCorpo, DestinoDaLinha),
        TextoEm(30, 30, kEstiloCorpo, HoraLacreSempre),
        TextoEm(30, 86, kEstiloCorpo, LacreSIF),
        TextoEm(31, 61, kEstiloCorpo, Vias),
    },
    LinhaData(34, 78, 88, 128, Ano2),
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

const TDescricaoLayout kCertificadoPramos = {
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
const TDescricaoLayout kGuiaPramos = [] {
  TDescricaoLayout layout = kCertificadoPramos;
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
const TDescricaoLayout kCertificadoPramosQuorin = [] {
  TDescricaoLayout layout = kCertificadoPramos;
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

const TDescricaoLayout kGuiaPramosQuorin = [] {
  TDescricaoLayout layout = kGuiaPramos;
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
const TDescricaoLayout kCertificadoVintor = [] {
  TDescricaoLayout layout = kCertificadoPramos;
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
const TDescricaoLayout kGuiaLarvena = [] {
  TDescricaoLayout layout = kGuiaPramos;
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
const TDescricaoLayout kGuiaDesmora = [] {
  TDescricaoLayout layout = kGuiaPramos;
  layout.primeira_linha = 14;
  layout.justifica = false;
  layout.partes = TPartes::Desmora;
  layout.emissao = TFonteEmissao::ConfereFaturamento;
  layout.rodape = &kRodapeGuiaDesmora;
  return layout;
}();

// Tornel: twelve item lines from line 11 on RDprint2, the memo's text in up
// to three pieces after the items, the footer dated when it prints.
const TDescricaoLayout kCertificadoTornel = {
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
const TDescricaoLayout kCertificadoTornelNorte = [] {
  TDescricaoLayout layout = kCertificadoTornel;
  layout.regra_borvela = false;
  layout.fonte_itens = TFonteItens::SelecaoPorNota;
  layout.quebra_por_nota = true;
  layout.rodape = &kRodapeCertificadoTornelNorte;
  return layout;
}();

// Kalmora: the Tornel page over the host's selection, a page per invoice, the
// observation as a block inside the walk, the footer dated at the start.
const TDescricaoLayout kCertificadoKalmora = [] {
  TDescricaoLayout layout = kCertificadoTornel;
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
const TDescricaoLayout kGuiaTornel = {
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
const TDescricaoLayout kGuiaTornelNorte = {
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
const TDescricaoLayout kGuiaKalmora = [] {
  TDescricaoLayout layout = kGuiaTornel;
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

}  // namespace

void ImprimeCertificadoSanitarioTornel(TF_CertificadoInspecao** F_CertificadoInspecao) {
  ImprimeLayoutMedio(F_CertificadoInspecao, kCertificadoTornel);
}
void ImprimeCertificadoSanitarioTornelNorte(TF_CertificadoInspecao** F_CertificadoInspecao) {
  ImprimeLayoutMedio(F_CertificadoInspecao, kCertificadoTornelNorte);
}
void ImprimeCertificadoSanitarioKalmora(TF_CertificadoInspecao** F_CertificadoInspecao) {
  ImprimeLayoutMedio(F_CertificadoInspecao, kCertificadoKalmora);
}
void ImprimeGuiaTransitoTornel(TF_CertificadoInspecao** F_CertificadoInspecao) {
  ImprimeLayoutMedio(F_CertificadoInspecao, kGuiaTornel);
}
void ImprimeGuiaTransitoTornelNorte(TF_CertificadoInspecao** F_CertificadoInspecao) {
  ImprimeLayoutMedio(F_CertificadoInspecao, kGuiaTornelNorte);
}
void ImprimeGuiaTransitoKalmora(TF_CertificadoInspecao** F_CertificadoInspecao) {
  ImprimeLayoutMedio(F_CertificadoInspecao, kGuiaKalmora);
}
void ImprimeCertificadoSanitarioPramos(TF_CertificadoInspecao** F_CertificadoInspecao) {
  ImprimeLayoutMedio(F_CertificadoInspecao, kCertificadoPramos);
}
void ImprimeGuiaTransitoPramos(TF_CertificadoInspecao** F_CertificadoInspecao) {
  ImprimeLayoutMedio(F_CertificadoInspecao, kGuiaPramos);
}
void ImprimeCertificadoSanitarioPramosQuorin(TF_CertificadoInspecao** F_CertificadoInspecao) {
  ImprimeLayoutMedio(F_CertificadoInspecao, kCertificadoPramosQuorin);
}
void ImprimeGuiaTransitoPramosQuorin(TF_CertificadoInspecao** F_CertificadoInspecao) {
  ImprimeLayoutMedio(F_CertificadoInspecao, kGuiaPramosQuorin);
}
void ImprimeCertificadoSanitarioVintor(TF_CertificadoInspecao** F_CertificadoInspecao) {
  ImprimeLayoutMedio(F_CertificadoInspecao, kCertificadoVintor);
}
void ImprimeGuiaTransitoLarvena(TF_CertificadoInspecao** F_CertificadoInspecao) {
  ImprimeLayoutMedio(F_CertificadoInspecao, kGuiaLarvena);
}
void ImprimeGuiaTransitoDesmora(TF_CertificadoInspecao** F_CertificadoInspecao) {
  ImprimeLayoutMedio(F_CertificadoInspecao, kGuiaDesmora);
}

}  // namespace printing::pagina_media
