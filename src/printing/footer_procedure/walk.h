#pragma once

#include <array>
#include <span>
#include <string>

#include "host_interface/certificate_window.h"
#include "printing/certificate_footer.h"
#include "printing/item_line.h"
#include "rtl/datetime.h"

// The footer-procedure walk: the layout prints the item rows of Q_Relatorio
// into a fixed area of the page, one row per line (plus an optional extra
// line), hands every page end to its footer procedure, then prints the
// observation in lines of fixed width and fills the rest of the area with
// filler lines, and prints the footer once more.
//
// One engine runs every member: a member is a Membro record (its geometries,
// columns, rules and literals) plus the footer procedure of each geometry,
// usually one table of the footer-table interpreter. Steps:
//   edible check (abort with "Não há produtos para imprimir!" when it finds
//   nothing) - start state - party values - one batch stamp - item rows with
//   page breaks and page totals, VerificaDiversos after each row - the
//   observation - filler lines - the final footer.
// The walk commits nothing, frees its own queries on every path and lets
// database errors and the silent abort reach the caller. Requires the host's
// preparation of the window (open report on RDprint1, Q_Relatorio, Q_Empresa
// and Q_Verifica_Imprime_Dados open, selection under key 0 of
// NORVA.CLAUSULA_IN). Single-threaded: the host's user-interface thread.
namespace printing::rodape_procedimento {

using Janela = host::TF_CertificadoInspecao;
struct Estado;
using ProcedimentoRodape = void (*)(Estado& estado);

// Where the footer's base line lies and where it leaves the current line.
struct BaseRodape {
  int mais = 0;         // base line = current line + mais
  bool guarda = false;  // the footer sets the current line to base line + apos
  int apos = 0;
};

// The line of "CONTINUA..." at a page break.
enum class LinhaContinua {
  Atual,              // the current line after the footer
  UltimaDoItemAntes,  // before an item row: the last line of the previous row
  UltimoItem,         // the line of the last item row printed
  Nenhuma,            // no mark
};

struct Geometria {
  int primeira_linha = 0;     // first item line of every page
  int linhas_itens = 0;       // rows per page (the test before an item row)
  int linhas_observacao = 0;  // lines of the observation and filler area
  // The item line, at its printed columns (offsets and shifts included).
  std::array<TColunaItem, 4> item{};
  // The observation and filler lines.
  int largura_observacao = 132;
  int coluna_observacao = 4;
  // The single filler line of the members that print one (style set 16).
  int coluna_enchimento = 0;
  int largura_enchimento = 0;
  // The page-break mark (and the end mark).
  int coluna_continua = 124;
  LinhaContinua linha_continua = LinhaContinua::Atual;
  BaseRodape base;
  ProcedimentoRodape rodape = nullptr;
};

enum class VerificacaoComestivel {
  Nenhuma,           // no edible check
  SoAborta,          // only its abort matters
  EscolheGeometria,  // the edible flag chooses geometry 1 (edible) or 2
};

enum class EscolhaGeometria {
  Unica,       // geometry 1
  Comestivel,  // by the edible check
  Variante,    // FVarianteLayout: 0 geometry 1, else geometry 2
  MetodoC,     // the billing method at the start: 'METODO_C' geometry 2
};

// Party values taken once before the rows.
enum class RegraPartes {
  PrimeiraLinha,  // consignee and destination of row 1
  EditsAparados,  // the edits when their trimmed text is not empty, else row 1
  // Consignee only: edit_consignatario when its trimmed text is not empty
  // (as typed, or trimmed), else row 1.
  ConsignatarioEditado,
  ConsignatarioAparado,
};

// How the observation and the filler follow the rows.
enum class FormaObservacao {
  // One text in lines of the geometry's width padded with '*', then filler
  // lines down to the end of the area.
  Linhas,
  // One filler line, then the trimmed Memo1 text in up to three pieces of
  // 126 characters, without line breaks.
  Pedacos,
  // One filler line, then the lines of Memo1 as the memo holds them, each
  // after six blanks, "OBS : " on the first and on the first of a page.
  LinhasMemo,
};

enum class FontesObservacao {
  TresTextos,  // edObsGeral, Memo1 and DBMemo1
  SoMemo,      // Memo1
};

struct Membro {
  VerificacaoComestivel verificacao = VerificacaoComestivel::Nenhuma;
  const char* tag_verificacao = nullptr;  // "/*PRG#8641*/"
  EscolhaGeometria escolha = EscolhaGeometria::Unica;
  Geometria geometria1;
  Geometria geometria2;
  RegraPartes partes = RegraPartes::PrimeiraLinha;
  int corte_consignatario = 0;        // the stored consignee cut to n (0: whole)
  bool data_emissao_do_edit = false;  // issue date: edit_data_emissao > 0, else today
  bool linha_producao = false;        // extra line with producao_validade_produto
  int coluna_producao = 0;
  int largura_producao = 0;
  FontesObservacao fontes_observacao = FontesObservacao::TresTextos;
  const char* juncao_observacao = "";
  bool tag_carimbo = false;  // the FOR line with "/*PRG# 6111*/"
  FormaObservacao observacao = FormaObservacao::Linhas;
  // Printed at the last item row's line after the rows of a document of at
  // least minimo_marca_final rows.
  const char* marca_final = nullptr;
  int minimo_marca_final = 0;
  // At every page break: the page totals back to 0; the window's running
  // page sums FQuantidadeAcumulada and FPesoAcumulado back to 0.
  bool zera_totais = true;
  bool zera_acumulados = false;
  // For the time of the call Memo1 holds its trimmed text joined with " " to
  // the first row's OBSERVACAO_CERTIFICADO, all trimmed, when that is not
  // blank; it gets its text of before back on every path.
  bool memo_com_observacao = false;
};

// The working state of one call, shared with the footer procedure.
struct Estado {
  Janela& janela;
  const Membro& membro;
  const Geometria* geometria = nullptr;
  int comestivel = 0;
  int linha = 0;  // the current line
  double quantidade_pagina = 0;
  double peso_pagina = 0;
  std::string tipo_documento;
  std::string consignatario;  // party values
  std::string remetente;
  std::string embarcador;
  std::string destino;
  rtl::TDateTime data = 0;    // the date of the date line
  int linha_ultimo_item = 0;  // 0 before the first row
  int itens = 0;              // rows printed
  int32_t deslocamento = 0;   // column base of the member's own footer tables
};

// Runs the walk of a member on the window the host's variable holds.
void ImprimeDocumento(Janela** janela, const Membro& membro);

// The footer of a table: prints it from the base line of the geometry's rule
// with the page totals and the party values, on the column base
// estado.deslocamento, and moves the current line as the rule says.
void ImprimeRodape(Estado& estado, std::span<const certificado::ElementoCertificado> tabela);

// The statements of the walk, one text line each.
std::vector<std::string> LinhasVerificacaoComestivel(const char* tag);
std::vector<std::string> LinhasCarimbo(bool tag);

}  // namespace printing::rodape_procedimento
