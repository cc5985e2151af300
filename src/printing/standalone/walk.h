#pragma once

#include <optional>
#include <span>
#include <string>

#include "host_interface/certificate_window.h"
#include "printing/footer_table.h"

// The walk of the documents typed in the standalone certificate window
// TF_CertificadoInspecaoAvulsa: the item rows of Q_Certificado_Avulsa with
// page breaks and page totals, a closing line, the observation in lines of
// 126 characters padded with "X", lines of "X" down to the end of the area,
// and a footer block (a table of the footer-table interpreter) on every page.
//
// One walk serves every standalone document; a document is a DocumentoAvulso
// record and its footer table. The walk touches no order data and writes no
// window field and no database row; every text comes from the window's edits
// and memo, the item query and Q_Empresa. A missing column raises the
// dataset's error, which reaches the caller; the pages printed so far stay.
// Requires an open report on the window's RDprint1 and Q_Certificado_Avulsa
// (and Q_Empresa, when a table reads it) open. Single-threaded.
namespace printing::avulso {

using JanelaAvulsa = host::TF_CertificadoInspecaoAvulsa;
using EditAvulso = ui::TEdit* JanelaAvulsa::*;

enum class Dado : uint8_t {
  Literal,    // texto
  Edit,       // the text of `edit`, exactly as typed
  DuasEdits,  // `edit` + texto + `edit2`
  Peso,       // the page weight, with the element's pattern
  Volumes,    // the page volumes, with the element's pattern
  Empresa,    // `coluna` of Q_Empresa
  Data,       // the current date, with the element's pattern
  Mes,        // the month name of the current date
};

struct Fonte {
  Dado dado = Dado::Literal;
  const char* texto = nullptr;
  EditAvulso edit = nullptr;
  EditAvulso edit2 = nullptr;
  const char* coluna = nullptr;
};

constexpr Fonte Literal(const char* texto) { return {.dado = Dado::Literal, .texto = texto}; }
constexpr Fonte TextoDe(EditAvulso edit) { return {.dado = Dado::Edit, .edit = edit}; }
constexpr Fonte DuasEdits(EditAvulso edit, const char* meio, EditAvulso edit2) {
  return {.dado = Dado::DuasEdits, .texto = meio, .edit = edit, .edit2 = edit2};
}
constexpr Fonte PesoPagina() { return {.dado = Dado::Peso}; }
constexpr Fonte VolumesPagina() { return {.dado = Dado::Volumes}; }
constexpr Fonte Empresa(const char* coluna) { return {.dado = Dado::Empresa, .coluna = coluna}; }
constexpr Fonte Data() { return {.dado = Dado::Data}; }
constexpr Fonte Mes() { return {.dado = Dado::Mes}; }

// Every element of these footers prints.
struct Sempre {};

using ElementoAvulso = Elemento<Fonte, Sempre>;

// What a footer block prints besides the window: the page totals.
struct Contexto {
  const JanelaAvulsa& janela;
  double peso = 0;
  double volumes = 0;

  bool Vale(Sempre) const { return true; }
  std::optional<std::string> Texto(const ElementoAvulso& elemento) const;
};

struct DocumentoAvulso {
  int primeira_linha = 0;     // first item line of every page
  int linhas_itens = 0;       // item lines per page
  int linhas_observacao = 0;  // lines of the observation and filler area
  // The closing of the items runs only when Memo1 has a line or the item
  // area has room (else always).
  bool fecha_so_com_memo = false;
  int largura_fechamento = 0;  // asterisks of the closing line
  int coluna_fechamento = 0;
  const char* prefixo_observacao = "";  // before the trimmed Memo1 text
  int coluna_observacao = 0;
  bool continua = false;  // "CONTINUA..." at the page breaks after the rows
  int coluna_descricao = 0;
  int coluna_peso = 0;
  int coluna_volumes = 0;
  int largura_volumes = 0;
  int coluna_natureza = 0;
  std::span<const ElementoAvulso> rodape;
};

// Width of the observation and filler lines; column of "CONTINUA...".
inline constexpr int kLarguraObservacao = 126;
inline constexpr int kColunaContinua = 124;

// Prints one document on the window the host's variable holds.
void ImprimeDocumentoAvulso(JanelaAvulsa** janela, const DocumentoAvulso& documento);

}  // namespace printing::avulso
