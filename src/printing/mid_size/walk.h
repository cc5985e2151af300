#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host_interface/certificate_window.h"
#include "print/rdprint.h"
#include "printing/certificate_footer.h"
#include "printing/item_line.h"
#include "rtl/datetime.h"
#include "rtl/variant.h"

// The page walk of the mid-size layouts: one engine, driven by one
// description per layout.
//
// A layout prints on one printer component of the host's certificate window:
// printer settings, the item statement it installs (if any), the start of the
// document (party texts, issue date, observation), the item rows from a first
// line with a page break when the item area is full (and, for some, at every
// change of invoice, and an observation block inside the walk), a closing line
// of asterisks, the observation (in pieces of a fixed width for the
// certificates, by the memo's lines for the guides), an optional temperature
// line and the final footer. The footer is a table of the footer-table
// interpreter, each text read when the footer prints, at the site of that
// footer.
//
// Requires: the host has opened the report on the layout's component and the
// window's queries; single-threaded (the host's user-interface thread).
namespace printing::pagina_media {

// Where "CONTINUA..." goes at a page break: the last line (that of the last
// item, or with an observation block in the walk the line after the last
// printed one), or the line after it.
enum class TContinua { Nenhum, UltimaLinha, LinhaSeguinte };

// When the closing line prints. The first two wait (with a page break when
// the item area is full) for the memo's lines or the observation; the others
// print only on a page that has room and no observation.
enum class TCondicaoFechamento {
  LinhasDoMemo,
  TamanhoObservacao,
  SemMemo,             // the trimmed memo is empty
  SemObservacaoLinha,  // the observation built from the last row is empty
};

// Party texts fixed from the first row and the override edits.
enum class TPartes {
  PramosCertificado,  // SIF_EMPRESA prefixed, consignee override trimmed
  Guia,               // the overrides as typed, else the row's columns
  Vintor,             // sender and consignee as the guide, no shipper
  Desmora,            // the consignee of the row only
  DaLinha,            // consignee, sender and shipper of the first row
};

// Where the issue date comes from.
enum class TFonteEmissao {
  EditOuPrimeiraLinha,  // edit_data_emissao, else data_emissao of the first row
  EditOuFaturamento,    // edit_data_emissao, else the billing-date function
  ConfereFaturamento,   // DATA_EMISSAO of the first row when the function answers
  EditOuServidor,       // edit_data_emissao, else the server's date
  EditOuHoje,           // edit_data_emissao, else the local date
  HojeNoRodape,         // the local date when each footer prints
};

// The statement a layout puts on Q_Relatorio before the walk.
enum class TFonteItens {
  Host,                  // Q_Relatorio as the host opened it
  SelecaoPorNota,        // the order selection refilled, the rows per invoice
  PorNotaComObservacao,  // the rows per invoice with the order's observation
  GuiaTornel,            // the Tornel guide's rows per product
};

// Where the certificate's observation pieces come from.
enum class TTextoObservacao {
  MemoEPedido,  // the memo and the order's observation, joined and trimmed
  Memo,         // the memo's own text, its length counted trimmed
};

// What follows the closing line.
enum class TObservacaoFinal {
  PorTipo,      // certificates: pieces; guides: the memo's lines
  Nenhuma,      // the walk's own block did it
  BlocoAteFim,  // the block's text in lines of its width down to the last item line
};

// An observation block inside the item walk: asterisks, "Obs:" and the text,
// in lines of 126 characters filled up with "X".
enum class TBlocoObservacao {
  Nenhum,
  Memo,         // the trimmed memo; due when its lines fill the page
  MemoEPedido,  // the memo and the row's observation; due also at an invoice's last row
};

struct TDescricaoLayout {
  bool certificado{};
  print::TRDprint host::TF_CertificadoInspecao::*impressora = nullptr;

  // Printer settings written before the first text, each when set.
  print::TRDprint host::TF_CertificadoInspecao::*ajustada = nullptr;
  std::optional<int> linhas{};
  std::optional<int> colunas{};
  std::optional<print::TLPP> lpp{};
  std::optional<print::TFonteTamanho> fonte{};

  int primeira_linha{};     // first item line of every page
  int linhas_por_pagina{};  // item lines per page

  std::vector<TColunaItem> item{};
  const char* campo_quantidade{};  // the column summed into the quantity total

  TContinua continua{};
  int continua_coluna{};
  print::TFonteEstilo continua_estilo{};

  TCondicaoFechamento condicao_fechamento{};
  int asteriscos{};
  int fechamento_coluna{};
  print::TFonteEstilo fechamento_estilo{};

  // Certificates: the observation in pieces of `trecho` characters, at most
  // `trechos` of them (0: until the text is used up); with `linha_graus` the
  // degrees follow the third piece on a line of their own.
  int trecho = 0;
  int trechos = 0;
  bool linha_graus = false;
  int observacao_coluna = 0;
  print::TFonteEstilo observacao_estilo = kEstiloCorpo;

  // Guides: the memo's lines under "OBS:", widened with JustificaTexto (or
  // cut) to `largura_linha`.
  int rotulo_coluna = 0;
  print::TFonteEstilo rotulo_estilo = kEstiloCorpo;
  int linha_coluna = 0;
  print::TFonteEstilo linha_estilo = kEstiloCorpo;
  int largura_linha = 0;
  bool justifica = true;

  // The temperature line after the observation (0: none).
  int temperatura_coluna = 0;

  TPartes partes{};
  // A first row whose REMETENTE is "Borvela": the sender is company 3's
  // name and the shipper "FRIGORIFICO TORNEL LTDA".
  bool regra_borvela = false;
  TFonteEmissao emissao{};

  TFonteItens fonte_itens = TFonteItens::Host;
  // A page break with the previous invoice in the footer whenever NOTAS
  // changes (tested before the full page).
  bool quebra_por_nota = false;
  TTextoObservacao texto_observacao = TTextoObservacao::MemoEPedido;
  TObservacaoFinal observacao_final = TObservacaoFinal::PorTipo;
  TBlocoObservacao bloco = TBlocoObservacao::Nenhum;
  int bloco_coluna = 0;

  // Guides: Memo1 takes the order's observation of the first row for the
  // time of the call, joined to its text (trimmed first when
  // `memo_aparado`), and gets its saved text back at the end or on an error
  // (trimmed when `restaura_aparado`).
  bool reescreve_memo = false;
  bool memo_aparado = true;
  bool restaura_aparado = false;
  // After the closing line, Memo1 becomes its trimmed text followed by
  // `preenchimento` times " X" (an empty memo only with `preenche_vazio`),
  // cut to its first `linhas_memo` lines; it gets its saved text back
  // exactly at the end or on an error.
  int preenchimento = 0;
  bool preenche_vazio = false;
  int linhas_memo = 0;
  // Guides: instead of each memo line, the memo's text in pieces of
  // `trecho` characters while a piece starts before `limite_texto` (the
  // label still opens a page).
  int limite_texto = 0;
  // After a normal end FImprimeDiversos and FDiversosVerificado go back to
  // false.
  bool limpa_diversos = false;

  // The footer, in the footer vocabulary of every family; the walk gives it
  // the site it prints at (NaQuebra, NaQuebraFechamento, NaQuebraObservacao,
  // NaQuebraTerceiroTrecho, NaQuebraNota, NoFim).
  const certificado::Tabela* rodape{};
};

// Prints one document of a mid-size layout on the window the host's variable
// holds. Database and component errors pass on; a guide puts Memo1 back first.
void ImprimeLayoutMedio(host::TF_CertificadoInspecao** janela, const TDescricaoLayout& layout);

// The billing-date function of the company of the first row of Q_Relatorio,
// on a query of its own: whether it answered with a row, and its value. The
// statement binds the company as an integer; a null or non-integral company
// runs nothing, and any error counts as no answer.
struct TFaturamento {
  bool linha = false;
  rtl::Variant valor;
};
TFaturamento DataFaturamento(const rtl::Variant& empresa);

}  // namespace printing::pagina_media
