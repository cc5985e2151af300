#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "host_interface/certificate_window.h"
#include "printing/footer_table.h"
#include "rtl/datetime.h"

// The element rules of the footers printed from the certificate window
// TF_CertificadoInspecao, as sources and conditions of the footer-table
// interpreter (printing/footer_table.h): the footer procedures of the layouts and
// the window's own footer routines write their tables with them.
//
// Texts of Q_Relatorio come from its current row; the billing method is read
// anew for every test that names it. Requires an open report on the
// destination printer and the window's queries open. Single-threaded.
namespace printing::certificado {

using Janela = host::TF_CertificadoInspecao;
using Edit = ui::TEdit* Janela::*;

// The values a layout takes once before its rows (party values).
enum class Parte : uint8_t { Consignatario, Remetente, Embarcador, Destino };

enum class Dado : uint8_t {
  Literal,             // texto
  Edit,                // the text of `edit`
  Coluna,              // texto + `coluna` of the current row + sufixo
  DuasColunas,         // `coluna` + texto + `coluna2` of the current row
  Empresa,             // `coluna` of Q_Empresa + sufixo
  Override,            // `edit` when not empty (untrimmed), else `coluna`
  Transferencia,       // CheckBox2 checked: `edit`; else `coluna`
  TransferenciaParte,  // CheckBox2 checked: `edit`; else the party value `parte`
  Parte,               // the party value `parte`
  // CheckBox2: edtEstabelecimentoOrigem; else ESTABELECIMENTO_ORIGEM when not
  // empty; else MARCA + " - S.I.F " + SIF.
  Origem,
  // The same, but without CheckBox2 only under 'METODO_C' (else nothing).
  OrigemMetodoC,
  // CheckBox2: edtEstabelecimentoOrigem; else ESTABELECIMENTO_ORIGEM when not
  // empty; else "SIF - " + the text of EdtSIF when that text, trimmed, is not
  // empty; else "SIF - " + SIF.
  OrigemSIF,
  // The same without the EdtSIF step.
  OrigemSIFDaLinha,
  // No transfer edit: ESTABELECIMENTO_ORIGEM when not empty, else texto +
  // " - S.I.F " + SIF.
  OrigemFixa,
  // edit_consignatario when not empty (cut to `corte` when given);
  // "DIVERSOS" when FImprimeDiversos; else the context's reference consignee.
  Consignatario,
  // edit_destino when not empty; "DIVERSOS" when FImprimeDiversos; else
  // DESTINO of the current row.
  Destino,
  Peso,        // the context's weight total, with the element's pattern
  Quantidade,  // the context's quantity total, with the element's pattern
  Graus,       // edGrau1 + " " + edGrau2
  Vias,        // the value of edVias, with the element's pattern
  HoraLacre,   // the time of AdrockDateTimeEdit3 as a time text
  Data,        // the context's date, with the element's pattern
  Mes,         // the month name of the context's date
  AnoCurto,    // the last two digits of the context's year, as "00"
  // CheckBox2 checked: `edit`; else the literal texto.
  TransferenciaLiteral,
  // CheckBox2 checked: `edit`; else `edit2` when not empty (untrimmed), else
  // `coluna`.
  TransferenciaOverride,
  // Line `corte` (1 or 2) of OBSERVACAO_CERTIFICADO of the current row in
  // lines of 82: each trimmed and without line breaks; nothing when the
  // text (or, for line 2, what follows the first 82 characters) is blank.
  ObservacaoPedido,
};

struct Fonte {
  Dado dado = Dado::Literal;
  const char* texto = nullptr;
  const char* coluna = nullptr;
  const char* coluna2 = nullptr;
  const char* sufixo = nullptr;
  Edit edit = nullptr;
  Edit edit2 = nullptr;
  Parte parte = Parte::Consignatario;
  int corte = 0;  // Dado::Consignatario: the edit cut to n characters (0: whole)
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
  // page after the rows, the last footer of the document.
  NaQuebra = 1 << 16,
  NaPaginaEstouro = 1 << 17,
  NoFim = 1 << 18,
  Sitios = NaQuebra | NaPaginaEstouro | NoFim,
};
constexpr Condicao operator|(Condicao a, Condicao b) {
  return static_cast<Condicao>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}

using ElementoCertificado = Elemento<Fonte, Condicao>;

// Source builders for the tables.
constexpr Fonte Literal(const char* texto) { return {.dado = Dado::Literal, .texto = texto}; }
constexpr Fonte TextoDe(Edit edit) { return {.dado = Dado::Edit, .edit = edit}; }
constexpr Fonte Coluna(const char* coluna, const char* prefixo = nullptr,
                       const char* sufixo = nullptr) {
  return {.dado = Dado::Coluna, .texto = prefixo, .coluna = coluna, .sufixo = sufixo};
}
constexpr Fonte DuasColunas(const char* coluna, const char* meio, const char* coluna2) {
  return {.dado = Dado::DuasColunas, .texto = meio, .coluna = coluna, .coluna2 = coluna2};
}
constexpr Fonte Empresa(const char* coluna, const char* sufixo = nullptr) {
  return {.dado = Dado::Empresa, .coluna = coluna, .sufixo = sufixo};
}
constexpr Fonte Override(Edit edit, const char* coluna) {
  return {.dado = Dado::Override, .coluna = coluna, .edit = edit};
}
constexpr Fonte Transferencia(Edit edit, const char* coluna) {
  return {.dado = Dado::Transferencia, .coluna = coluna, .edit = edit};
}
constexpr Fonte TransferenciaParte(Edit edit, Parte parte) {
  return {.dado = Dado::TransferenciaParte, .edit = edit, .parte = parte};
}
constexpr Fonte ValorParte(Parte parte) { return {.dado = Dado::Parte, .parte = parte}; }
constexpr Fonte Origem() { return {.dado = Dado::Origem}; }
constexpr Fonte OrigemMetodoC() { return {.dado = Dado::OrigemMetodoC}; }
constexpr Fonte OrigemSIF() { return {.dado = Dado::OrigemSIF}; }
constexpr Fonte OrigemSIFDaLinha() { return {.dado = Dado::OrigemSIFDaLinha}; }
constexpr Fonte OrigemFixa(const char* marca) { return {.dado = Dado::OrigemFixa, .texto = marca}; }
constexpr Fonte ConsignatarioOuDiversos(int corte = 0) {
  return {.dado = Dado::Consignatario, .corte = corte};
}
constexpr Fonte DestinoOuDiversos() { return {.dado = Dado::Destino}; }
constexpr Fonte Peso() { return {.dado = Dado::Peso}; }
constexpr Fonte Quantidade() { return {.dado = Dado::Quantidade}; }
constexpr Fonte Graus() { return {.dado = Dado::Graus}; }
constexpr Fonte Vias() { return {.dado = Dado::Vias}; }
constexpr Fonte HoraLacre() { return {.dado = Dado::HoraLacre}; }
constexpr Fonte Data() { return {.dado = Dado::Data}; }
constexpr Fonte Mes() { return {.dado = Dado::Mes}; }
constexpr Fonte AnoCurto() { return {.dado = Dado::AnoCurto}; }
constexpr Fonte TransferenciaLiteral(Edit edit, const char* texto) {
  return {.dado = Dado::TransferenciaLiteral, .texto = texto, .edit = edit};
}
constexpr Fonte TransferenciaOverride(Edit edit, Edit override, const char* coluna) {
  return {.dado = Dado::TransferenciaOverride, .coluna = coluna, .edit = edit, .edit2 = override};
}
constexpr Fonte ObservacaoPedido(int linha) {
  return {.dado = Dado::ObservacaoPedido, .corte = linha};
}

// Rows that most footers print alike, but for their places; a table joins
// them with its own rows (Junta).
//
// The totals line: the invoice (edit_notas, else NOTAS), the series, the page
// weight and quantity (",0.000", right-aligned to 15 and 9) and the degrees.
constexpr std::array<ElementoCertificado, 5> LinhaTotais(Linha linha, int notas, int serie,
                                                         int peso, int quantidade, int graus) {
  return {{
      {.linha = linha, .coluna = notas, .fonte = Override(&Janela::edit_notas, "NOTAS")},
      {.linha = linha, .coluna = serie, .fonte = TextoDe(&Janela::edSerie)},
      {.linha = linha,
       .coluna = peso,
       .fonte = Peso(),
       .formato = ",0.000",
       .largura = Direita(15)},
      {.linha = linha,
       .coluna = quantidade,
       .fonte = Quantidade(),
       .formato = ",0.000",
       .largura = Direita(9)},
      {.linha = linha, .coluna = graus, .fonte = Graus()},
  }};
}
// The date line: day "DD", month name and year "YY", in the date style.
constexpr std::array<ElementoCertificado, 3> LinhaData(Linha linha, int dia, int mes, int ano) {
  return {{
      {.linha = linha, .coluna = dia, .fonte = Data(), .formato = "DD", .estilo = kEstiloData},
      {.linha = linha, .coluna = mes, .fonte = Mes(), .estilo = kEstiloData},
      {.linha = linha, .coluna = ano, .fonte = Data(), .formato = "YY", .estilo = kEstiloData},
  }};
}
// The town on the date line: CIDADE and ",", right-aligned to 24.
constexpr std::array<ElementoCertificado, 1> CidadeDaData(Linha linha, int coluna) {
  return {{{.linha = linha,
            .coluna = coluna,
            .fonte = Coluna("CIDADE", nullptr, ","),
            .largura = Direita(24),
            .estilo = kEstiloData}}};
}

// The rows of a table, in the order given.
template <size_t... N>
constexpr std::array<ElementoCertificado, (N + ...)> Junta(
    const std::array<ElementoCertificado, N>&... partes) {
  std::array<ElementoCertificado, (N + ...)> tabela{};
  size_t proximo = 0;
  ((std::copy(partes.begin(), partes.end(), tabela.begin() + static_cast<long>(proximo)),
    proximo += N),
   ...);
  return tabela;
}

// What a footer prints besides the window: its totals, its party values,
// the date of its date line and the goods' kind.
struct Contexto {
  const Janela& janela;
  double peso = 0;
  double quantidade = 0;
  // Party values; `consignatario` is also the reference of Dado::Consignatario.
  std::string consignatario;
  std::string remetente;
  std::string embarcador;
  std::string destino;
  rtl::TDateTime data = 0;
  bool comestivel = false;
  // The site of this footer (one of Sitios), for tables that name sites.
  Condicao sitio = Sempre;

  bool Vale(Condicao condicao) const;
  std::optional<std::string> Texto(const ElementoCertificado& elemento) const;
};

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
