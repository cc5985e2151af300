#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>

#include "host_interface/certificate_window.h"
#include "printing/certificate_footer.h"
#include "printing/item_line.h"

// The walk of the documents typed in the standalone certificate window
// TF_CertificadoInspecaoAvulsa: the item rows of Q_Certificado_Avulsa with
// page breaks and page totals, a closing line, the observation in lines of
// 126 characters padded with "X", lines of "X" down to the end of the area,
// and a footer block (a table of the footer-table interpreter) on every page.
//
// One walk serves every standalone document; a document is a DocumentoAvulso
// record and its footer table. The walk touches no order data and writes no
// window field and no database row; every text comes from the window's edits
// and memo, the item query and Q_Empresa; the footer tables are written in
// the footer vocabulary of every family (printing/certificate_footer.h). A missing column raises
// the dataset's error, which reaches the caller; the pages printed so far stay. Requires an open
// report on the window's RDprint1 and Q_Certificado_Avulsa (and Q_Empresa, when a table reads it)
// open. Single-threaded.
namespace printing::avulso {

using certificado::ElementoCertificado;
using certificado::JanelaAvulsa;

// What a footer block prints besides the window: the page totals. It
// answers the footer vocabulary's sources this window has: the texts of its
// edits (DuasEdits, Edit), Q_Empresa's columns (Empresa), the page weight
// (Peso) and volumes (Quantidade), literals, and the current date (Data,
// Mes); any other prints nothing. Its tables name no condition.
struct Contexto {
  const JanelaAvulsa& janela;
  double peso = 0;
  double volumes = 0;

  bool Vale(certificado::Condicao condicao) const { return condicao == certificado::Sempre; }
  std::optional<std::string> Texto(const ElementoCertificado& elemento) const;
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
  // The item line: DESCRICAO, PESO, VOLUME and NATUREZA at their columns.
  std::array<TColunaItem, 4> item{};
  std::span<const ElementoCertificado> rodape;
};

// Width of the observation and filler lines; column of "CONTINUA...".
inline constexpr int kLarguraObservacao = 126;
inline constexpr int kColunaContinua = 124;

// Prints one document on the window the host's variable holds.
void ImprimeDocumentoAvulso(JanelaAvulsa** janela, const DocumentoAvulso& documento);

}  // namespace printing::avulso
