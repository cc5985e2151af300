#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host_interface/certificate_window.h"
#include "printing/footer_table.h"
#include "rtl/datetime.h"

// The one footer vocabulary of every layout family: the sources and
// conditions of the footer-table interpreter (printing/footer_table.h), the
// rows most footers share and the context that answers them for the
// certificate window TF_CertificadoInspecao (the standalone window's walk
// answers the sources it has with a context of its own). The footer's site
// (a page break, the end, an observation break...) is a condition.
//
// Texts of Q_Relatorio come from its current row; the billing method is read
// anew for every test that names it. Requires an open report on the
// destination printer and the window's queries open. Single-threaded.
namespace printing::certificado {

using Janela = host::TF_CertificadoInspecao;
using JanelaAvulsa = host::TF_CertificadoInspecaoAvulsa;

// An edit of the window a footer prints for: one of the certificate window
// or one of the standalone certificate window.
struct Edit {
  ui::TEdit* Janela::*certificado = nullptr;
  ui::TEdit* JanelaAvulsa::*avulso = nullptr;

  constexpr Edit() = default;
  constexpr Edit(ui::TEdit* Janela::*edit) : certificado(edit) {}
  constexpr Edit(ui::TEdit* JanelaAvulsa::*edit) : avulso(edit) {}
  constexpr explicit operator bool() const { return certificado || avulso; }
};

// The values a layout takes once before its rows (party values).
enum class Parte : uint8_t { Consignatario, Remetente, Embarcador, Destino };

struct Contexto;

enum class Dado : uint8_t {
  Literal,       // texto
  Edit,          // the text of `edit`
  DuasEdits,     // `edit` + texto + `edit2`
  Coluna,        // texto + `coluna` of the current row + sufixo
  DuasColunas,   // `coluna` + texto + `coluna2` of the current row
  ColunaEParte,  // `coluna` of the current row + texto + the party value `parte`
  Empresa,       // `coluna` of Q_Empresa + sufixo
  Override,      // `edit` when not empty (untrimmed), else `coluna`
  Parte,         // the party value `parte`
  // ESTABELECIMENTO_ORIGEM when not empty; else MARCA + " - S.I.F " + SIF.
  Origem,
  // The same, but only under 'METODO_C' (else nothing).
  OrigemMetodoC,
  // ESTABELECIMENTO_ORIGEM when not empty; else "SIF - " + the text of EdtSIF
  // when that text, trimmed, is not empty; else "SIF - " + SIF.
  OrigemSIF,
  // The same without the EdtSIF step.
  OrigemSIFDaLinha,
  // ESTABELECIMENTO_ORIGEM when not empty, else texto + sufixo + SIF.
  OrigemFixa,
  // edit_consignatario when not empty (cut to `corte` when given);
  // "DIVERSOS" when FImprimeDiversos; else the context's reference consignee.
  Consignatario,
  // edit_destino when not empty; "DIVERSOS" when FImprimeDiversos; else
  // DESTINO of the current row.
  Destino,
  // "DIVERSOS" when FImprimeDiversos; else `coluna` of the current row when
  // given, else the party value `parte`.
  Diversos,
  // The invoice of the page: NOTAS of the current row, or the context's
  // previous invoice at a change of invoice.
  NotasDaPagina,
  Peso,        // the context's weight total, with the element's pattern
  Quantidade,  // the context's quantity total, with the element's pattern
  Graus,       // texto + edGrau1 + " " + edGrau2
  Vias,        // the value of edVias, with the element's pattern
  HoraLacre,   // the time of AdrockDateTimeEdit3 as a time text
  Data,        // the context's date, with the element's pattern
  Mes,         // the month name of the context's date
  AnoCurto,    // the last two digits of the context's year, as "00"
  // Line `corte` (1 or 2) of OBSERVACAO_CERTIFICADO of the current row in
  // lines of 82: each trimmed and without line breaks; nothing when the
  // text (or, for line 2, what follows the first 82 characters) is blank.
  ObservacaoPedido,
  // What `funcao` answers: a text that only one footer prints.
  Funcao,
};

struct Fonte {
  Dado dado = Dado::Literal;
  const char* texto = nullptr;
  const char* coluna = nullptr;
  const char* coluna2 = nullptr;
  const char* sufixo = nullptr;
  Edit edit{};
  Edit edit2{};
  Parte parte = Parte::Consignatario;
  int corte = 0;  // Dado::Consignatario: the edit cut to n characters (0: whole)
  // With CheckBox2 checked, the text of this edit instead of the source's,
  // as it stands (also empty), or only when it holds some text with
  // `so_digitada`.
  Edit transferencia{};
  bool so_digitada = false;
  std::optional<std::string> (*funcao)(const Contexto&) = nullptr;
};

// Conditions, a set: every member must hold, except the sites, of which the
// context's must be one.
enum Condicao : uint32_t {
  Sempre = 0,
  Comestivel = 1 << 0,        // the context's goods are edible
  MetodoC = 1 << 1,           // billing method 'METODO_C'
  ForaMetodoC = 1 << 2,       // any other billing method
  ComTransferencia = 1 << 3,  // CheckBox2 checked
  ViasPositivas = 1 << 4,     // value of edVias greater than 0
  HoraNaoZero = 1 << 5,       // time of AdrockDateTimeEdit3 not 0
  ComDados = 1 << 6,          // IMPRIME_DADOS_CERTIFICADO = 1
  SemDados = 1 << 7,          // IMPRIME_DADOS_CERTIFICADO other than 1
  NaoComestivel = 1 << 8,     // the context's goods are not edible
  SemTransferencia = 1 << 9,  // CheckBox2 not checked
  GrauInformado = 1 << 10,    // the text of edGrau1 is not "0"
  HoraZero = 1 << 11,         // time of AdrockDateTimeEdit3 is 0
  // edit_consignatario / edit_destino holding some text (untrimmed) or none.
  ConsignatarioDigitado = 1 << 12,
  ConsignatarioNaoDigitado = 1 << 13,
  DestinoDigitado = 1 << 14,
  DestinoNaoDigitado = 1 << 15,
  // Sites of a footer, for layouts whose footers change with where they are
  // printed: a page break among the item rows, the footer before an overflow
  // page after the rows, the last footer of the document; the page break of
  // the closing line, one during the observation, the one before its third
  // piece and the one at a change of invoice.
  NaQuebra = 1 << 16,
  NaPaginaEstouro = 1 << 17,
  NoFim = 1 << 18,
  NaQuebraFechamento = 1 << 19,
  NaQuebraObservacao = 1 << 20,
  NaQuebraTerceiroTrecho = 1 << 21,
  NaQuebraNota = 1 << 22,
  Sitios = NaQuebra | NaPaginaEstouro | NoFim | NaQuebraFechamento | NaQuebraObservacao |
           NaQuebraTerceiroTrecho | NaQuebraNota,
  // The breaks of the observation, and every other site.
  NaObservacao = NaQuebraObservacao | NaQuebraTerceiroTrecho,
  ForaDaObservacao = Sitios & ~NaObservacao,
  ForaDaQuebra = Sitios & ~NaQuebra,
};
constexpr Condicao operator|(Condicao a, Condicao b) {
  return static_cast<Condicao>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}

using ElementoCertificado = Elemento<Fonte, Condicao>;
// A footer table built from rows (Junta).
using Tabela = std::vector<ElementoCertificado>;

// Source builders for the tables.
constexpr Fonte Literal(const char* texto) { return {.dado = Dado::Literal, .texto = texto}; }
constexpr Fonte TextoDe(Edit edit) { return {.dado = Dado::Edit, .edit = edit}; }
constexpr Fonte DuasEdits(Edit edit, const char* meio, Edit edit2) {
  return {.dado = Dado::DuasEdits, .texto = meio, .edit = edit, .edit2 = edit2};
}
constexpr Fonte Coluna(const char* coluna, const char* prefixo = nullptr,
                       const char* sufixo = nullptr) {
  return {.dado = Dado::Coluna, .texto = prefixo, .coluna = coluna, .sufixo = sufixo};
}
constexpr Fonte DuasColunas(const char* coluna, const char* meio, const char* coluna2) {
  return {.dado = Dado::DuasColunas, .texto = meio, .coluna = coluna, .coluna2 = coluna2};
}
constexpr Fonte ColunaEParte(const char* coluna, const char* meio, Parte parte) {
  return {.dado = Dado::ColunaEParte, .texto = meio, .coluna = coluna, .parte = parte};
}
constexpr Fonte Empresa(const char* coluna, const char* sufixo = nullptr) {
  return {.dado = Dado::Empresa, .coluna = coluna, .sufixo = sufixo};
}
constexpr Fonte Override(Edit edit, const char* coluna) {
  return {.dado = Dado::Override, .coluna = coluna, .edit = edit};
}
constexpr Fonte ValorParte(Parte parte) { return {.dado = Dado::Parte, .parte = parte}; }
// The source, or with CheckBox2 checked the text of `edit` (also empty).
constexpr Fonte NaTransferencia(Edit edit, Fonte fonte) {
  fonte.transferencia = edit;
  return fonte;
}
// The source, or with CheckBox2 checked the text of `edit` when it holds
// some.
constexpr Fonte DigitadaNaTransferencia(Edit edit, Fonte fonte) {
  fonte.transferencia = edit;
  fonte.so_digitada = true;
  return fonte;
}
constexpr Fonte Transferencia(Edit edit, const char* coluna) {
  return NaTransferencia(edit, Coluna(coluna));
}
constexpr Fonte TransferenciaParte(Edit edit, Parte parte) {
  return NaTransferencia(edit, ValorParte(parte));
}
// The origins give way to edtEstabelecimentoOrigem with CheckBox2 checked.
constexpr Fonte Origem() {
  return NaTransferencia(&Janela::edtEstabelecimentoOrigem, {.dado = Dado::Origem});
}
constexpr Fonte OrigemMetodoC() {
  return NaTransferencia(&Janela::edtEstabelecimentoOrigem, {.dado = Dado::OrigemMetodoC});
}
constexpr Fonte OrigemSIF() {
  return NaTransferencia(&Janela::edtEstabelecimentoOrigem, {.dado = Dado::OrigemSIF});
}
constexpr Fonte OrigemSIFDaLinha() {
  return NaTransferencia(&Janela::edtEstabelecimentoOrigem, {.dado = Dado::OrigemSIFDaLinha});
}
// No transfer edit: ESTABELECIMENTO_ORIGEM, else marca + " - S.I.F " + SIF,
// or "S.I.F " + SIF.
constexpr Fonte OrigemFixa(const char* marca) {
  return {.dado = Dado::OrigemFixa, .texto = marca, .sufixo = " - S.I.F "};
}
constexpr Fonte OrigemOuSIF() { return {.dado = Dado::OrigemFixa, .sufixo = "S.I.F "}; }
constexpr Fonte ConsignatarioOuDiversos(int corte = 0) {
  return {.dado = Dado::Consignatario, .corte = corte};
}
constexpr Fonte DestinoOuDiversos() { return {.dado = Dado::Destino}; }
constexpr Fonte ParteOuDiversos(Parte parte) { return {.dado = Dado::Diversos, .parte = parte}; }
constexpr Fonte ColunaOuDiversos(const char* coluna) {
  return {.dado = Dado::Diversos, .coluna = coluna};
}
constexpr Fonte NotasDaPagina() { return {.dado = Dado::NotasDaPagina}; }
constexpr Fonte Peso() { return {.dado = Dado::Peso}; }
constexpr Fonte Quantidade() { return {.dado = Dado::Quantidade}; }
constexpr Fonte Graus(const char* prefixo = nullptr) {
  return {.dado = Dado::Graus, .texto = prefixo};
}
constexpr Fonte Vias() { return {.dado = Dado::Vias}; }
constexpr Fonte HoraLacre() { return {.dado = Dado::HoraLacre}; }
constexpr Fonte Data() { return {.dado = Dado::Data}; }
constexpr Fonte Mes() { return {.dado = Dado::Mes}; }
constexpr Fonte AnoCurto() { return {.dado = Dado::AnoCurto}; }
constexpr Fonte ObservacaoPedido(int linha) {
  return {.dado = Dado::ObservacaoPedido, .corte = linha};
}
constexpr Fonte Funcao(std::optional<std::string> (*funcao)(const Contexto&)) {
  return {.dado = Dado::Funcao, .funcao = funcao};
}

// Compact elements at a line (a number: absolute; Base(n): from the
// footer's base line) and column: a text, a number or date with its pattern
// right-aligned to a width (0: as it is), an element of the place-and-date
// line.
struct Pos {
  Linha linha;
  int coluna = 0;
};
constexpr ElementoCertificado Texto(Pos pos, Fonte fonte, Condicao condicao = Sempre,
                                    print::TFonteEstilo estilo = kEstiloCorpo,
                                    Largura largura = {}) {
  return {.linha = pos.linha,
          .coluna = pos.coluna,
          .fonte = fonte,
          .largura = largura,
          .condicao = condicao,
          .estilo = estilo};
}
constexpr ElementoCertificado Numero(Pos pos, Fonte fonte, const char* formato, int largura,
                                     Condicao condicao = Sempre,
                                     print::TFonteEstilo estilo = kEstiloCorpo) {
  return {.linha = pos.linha,
          .coluna = pos.coluna,
          .fonte = fonte,
          .formato = formato,
          .largura = largura > 0 ? Direita(largura) : Largura{},
          .condicao = condicao,
          .estilo = estilo};
}
constexpr ElementoCertificado NaData(Pos pos, Fonte fonte, const char* formato = nullptr,
                                     Condicao condicao = Sempre, Largura largura = {}) {
  return {.linha = pos.linha,
          .coluna = pos.coluna,
          .fonte = fonte,
          .formato = formato,
          .largura = largura,
          .condicao = condicao,
          .estilo = kEstiloData};
}

// Rows that most footers print alike, but for their places; a table joins
// them with its own rows (Junta).
//
// The totals line: the invoice, the series, the page weight (",0.000",
// right-aligned to 15) and quantity (right-aligned to its width), the
// totals only where `condicao_totais` holds, and, at a column given, the
// degrees.
struct Totais {
  int notas = 0;
  int serie = 0;
  int peso = 0;
  int quantidade = 0;
  int graus = 0;  // 0: no degrees
  int largura_quantidade = 9;
  const char* formato_quantidade = ",0.000";
  Fonte fonte_notas = Override(&Janela::edit_notas, "NOTAS");
  Fonte fonte_serie = TextoDe(&Janela::edSerie);
  Fonte fonte_graus = Graus();
  Condicao condicao_totais = Sempre;
};
Tabela LinhaTotais(Linha linha, const Totais& totais);
// The date line: day, month name and year, in the date style unless given.
Tabela LinhaData(Linha linha, int dia, int mes, int ano, const char* formato_ano = "YY",
                 print::TFonteEstilo estilo = kEstiloData);
// The town on the date line: CIDADE and ",", right-aligned to 24.
Tabela CidadeDaData(Linha linha, int coluna);

// The rows of a table, in the order given.
Tabela Junta(std::initializer_list<std::span<const ElementoCertificado>> partes);

// What a footer prints besides the window: its totals, its party values,
// the date of its date line and the goods' kind.
struct Contexto {
  const Janela& janela;
  double peso = 0;
  double quantidade = 0;
  // Party values; `consignatario` is also the reference of Dado::Consignatario.
  // Views of the caller's texts, which outlive the footer.
  std::string_view consignatario;
  std::string_view remetente;
  std::string_view embarcador;
  std::string_view destino;
  rtl::TDateTime data = 0;
  bool comestivel = false;
  // The site of this footer (one of Sitios), for tables that name sites.
  Condicao sitio = Sempre;
  // At a change of invoice, the previous invoice (Dado::NotasDaPagina).
  std::optional<std::string_view> notas_anteriores{};

  // A column of the current row of Q_Relatorio as text ("" for null).
  std::string Campo(const char* coluna) const;

  bool Vale(Condicao condicao) const;
  std::optional<std::string> Texto(const ElementoCertificado& elemento) const;
};

// The texts of the sources that read no window (Literal, Peso, Quantidade,
// Data, Mes, AnoCurto) from the totals and date given; none for any other.
std::optional<std::string> TextoSemJanela(const ElementoCertificado& elemento, double peso,
                                          double quantidade, rtl::TDateTime data);

// The plant-number list: Q_SIF closed and reopened; "S.I.F." at the label
// column when there is one (also with Q_SIF empty); then prefixo + SIF of
// each row at `linha`, `coluna`, the offset `deslocamento` (added to every
// column) growing by 5 after each entry. The offset has its entry value
// again when the list ends, whether it ends normally or by an exception.
struct ListaSIF {
  const char* prefixo = "";
  int linha = 0;
  int coluna = 0;
  int coluna_rotulo = 0;  // 0: no label
};
void ImprimeListaSIF(Janela& janela, int32_t& deslocamento, const ListaSIF& lista);

// The rules the tables name, for code that prints outside a table.
// IMPRIME_DADOS_CERTIFICADO of Q_Verifica_Imprime_Dados, null as 0.
bool ImprimeDadosCertificado(const Janela& janela);
// The value of edVias through ValorDoControle.
double ValorVias(const Janela& janela);

}  // namespace printing::certificado
