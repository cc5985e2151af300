/*
 * Prints one footer-procedure document. ImprimeDocumento builds an Estado, may join the row
 * observation into Memo1, runs the edible check, picks a geometry, reads the party values and
 * stamps the batches. It then prints Q_Relatorio's rows with page breaks, the observation in the
 * member's form, and a final footer. Estado is shared by every step and by the geometry's footer
 * procedure, which reads the page totals and party values and can move estado.linha through
 * ImprimeRodape. The Q_Relatorio cursor drives the loop: First rewinds it before the parties and
 * Next in each item row advances it.
 */
#include "printing/footer_procedure/walk.h"

#include <memory>
#include <optional>

#include "core/database_helpers.h"
#include "db/query.h"
#include "printing/billing.h"
#include "printing/footer_table.h"
#include "printing/item_line.h"
#include "printing/text.h"
#include "rtl/exceptions.h"
#include "rtl/format.h"
#include "rtl/text.h"
#include "ui/dialogs.h"

namespace printing::rodape_procedimento {

namespace {

// Body text uses kEstiloCorpo; only the single filler line and the LinhasMemo observation print in
// kEstiloData.
void Imprime(Estado& estado, int linha, int coluna, const std::string& texto) {
  Poe(estado.janela.RDprint1, linha, coluna, texto, kEstiloCorpo);
}

// Reads the row the Q_Relatorio cursor stands on, so the result depends on where First or Next
// last left it.
std::string Campo(const Janela& janela, const char* coluna) {
  return janela.Q_Relatorio.FieldByName(coluna).AsString();
}

// The edible check: the edible flag of the first row of the check; the message and the
// silent abort when it finds nothing.
int VerificaComestivel(const char* tag) {
  // The tag is spliced right after SELECT. The unique_ptr frees the query also when rtl::Abort
  // leaves this function.
  std::unique_ptr<db::TQuery> consulta = core::NovaQuery(LinhasVerificacaoComestivel(tag));
  consulta->Open();
  // With no row, the message shows and rtl::Abort ends the walk before any line is printed; a
  // MemoRestaurado in place still puts Memo1 back.
  if (consulta->IsEmpty()) {
    ui::MessageDlg("Não há produtos para imprimir!", ui::TMsgDlgType::mtError, ui::mbOK);
    rtl::Abort();
  }
  // Only the first row's flag is used; NVL in the statement turns a null flag into 0.
  return static_cast<int>(consulta->FieldByName("COMESTIVEL").AsInteger());
}

// The party values and the issue date.
void LePartes(Estado& estado) {
  // All rules read row 1, because First rewinds the cursor before the consignee and destination
  // are taken.
  Janela& janela = estado.janela;
  const Membro& membro = estado.membro;
  janela.Q_Relatorio.First();
  const std::string consignatario = Campo(janela, "CONSIGNATARIO");
  estado.destino = Campo(janela, "DESTINO");
  // Example for the consignee edits: the text "  X " is kept as typed by ConsignatarioEditado and
  // stored as "X" by ConsignatarioAparado. A blank "   " falls back to row 1 under both rules.
  if (membro.partes == RegraPartes::PrimeiraLinha) {
    estado.consignatario = consignatario;
  } else if (membro.partes == RegraPartes::ConsignatarioEditado) {
    const std::string editado = janela.edit_consignatario->Text();
    estado.consignatario = rtl::Trim(editado).empty() ? consignatario : editado;
  } else if (membro.partes == RegraPartes::ConsignatarioAparado) {
    const std::string aparado = rtl::Trim(janela.edit_consignatario->Text());
    estado.consignatario = aparado.empty() ? consignatario : aparado;
  } else {
    // EditsAparados keeps each edit's text as typed when its trimmed text is not empty, else row
    // 1's value. Remetente and embarcador are only set here, so under the other rules they stay
    // empty.
    auto editado = [](const ui::TEdit* edit, const std::string& linha1) {
      return rtl::Trim(edit->Text()).empty() ? linha1 : edit->Text();
    };
    estado.consignatario = editado(janela.edit_consignatario, consignatario);
    estado.remetente = editado(janela.edit_remetente, Campo(janela, "REMETENTE"));
    estado.embarcador = editado(janela.edit_embarcador, Campo(janela, "EMBARCADOR"));
  }
  // rtl::Copy counts from 1, so a cut of 34 keeps the first 34 characters and leaves shorter text
  // whole.
  if (membro.corte_consignatario > 0)
    estado.consignatario = rtl::Copy(estado.consignatario, 1, membro.corte_consignatario);
  // An edit value of 0 or below falls back to today's date, as does every member without
  // data_emissao_do_edit.
  estado.data = membro.data_emissao_do_edit && janela.edit_data_emissao->Value() > 0
                    ? janela.edit_data_emissao->Value()
                    : rtl::Date();
}

// The batch stamp: one stamp of the incoming batches of every selected order.
void Carimba(Estado& estado) {
  // One block updates every incoming batch of the selected orders with the document type and
  // number. Both parameters must be set before ExecSQL.
  std::unique_ptr<db::TQuery> carimbo = core::NovaQuery(LinhasCarimbo(estado.membro.tag_carimbo));
  carimbo->ParamByName("TIPO_DOCUMENTO").SetAsString(estado.tipo_documento);
  carimbo->ParamByName("NUMERO_DOCUMENTO").SetAsInteger(estado.janela.FNumeroCertificadoGuia);
  carimbo->ExecSQL();
}

// The page break: closes a full page.
void QuebraPagina(Estado& estado, bool antes_de_item) {
  const Geometria& geometria = *estado.geometria;
  // The footer runs before the mark and before the line reset, so it prints the closing page's
  // totals. With a guarding BaseRodape, the line it leaves is where an Atual mark lands.
  geometria.rodape(estado);
  switch (geometria.linha_continua) {
    case LinhaContinua::Atual:
      Imprime(estado, estado.linha, geometria.coluna_continua, "CONTINUA...");
      break;
    case LinhaContinua::UltimaDoItemAntes:
      // Before an item row, estado.linha is one past the last printed row, so linha - 1 is that
      // row's last line. From the observation, the current line is used as is.
      Imprime(estado, antes_de_item ? estado.linha - 1 : estado.linha, geometria.coluna_continua,
              "CONTINUA...");
      break;
    case LinhaContinua::UltimoItem:
      // linha_ultimo_item is 0 until the first row prints, so a break before any row gets no mark.
      if (estado.linha_ultimo_item > 0)
        Imprime(estado, estado.linha_ultimo_item, geometria.coluna_continua, "CONTINUA...");
      break;
    case LinhaContinua::Nenhuma:
      break;
  }
  // The line reset comes after the marks, which still use the closing page's lines.
  estado.linha = geometria.primeira_linha;
  estado.janela.RDprint1.Novapagina();
  // With zera_totais false, the page totals keep adding across pages, so later footers show
  // running totals.
  if (estado.membro.zera_totais) {
    estado.quantidade_pagina = 0;
    estado.peso_pagina = 0;
  }
  // A page without item rows must not show the previous page's sums.
  if (estado.membro.zera_acumulados) {
    estado.janela.FQuantidadeAcumulada = 0;
    estado.janela.FPesoAcumulado = 0;
  }
}

bool AreaCheia(const Estado& estado, int linhas) {
  return estado.linha - estado.geometria->primeira_linha >= linhas;
}

// One item row: the item line, the production line, the row advance.
void ImprimeItem(Estado& estado) {
  Janela& janela = estado.janela;
  const Geometria& geometria = *estado.geometria;
  db::TQuery& itens = janela.Q_Relatorio;
  // Weight and quantity are read before Next moves the cursor.
  const double peso = itens.FieldByName("PESO").AsFloat();
  const double quantidade = itens.FieldByName("QUANTIDADE").AsFloat();
  ImprimeLinhaItem(janela.RDprint1, estado.linha, geometria.item, itens);
  if (estado.membro.linha_producao) {
    const std::string producao = rtl::Trim(Campo(janela, "PRODUCAO_VALIDADE_PRODUTO"));
    // The production line needs a non-blank value and CheckBox1 checked. It goes on the line after
    // the item line, padded with '*' to largura_producao.
    if (!producao.empty() && janela.CheckBox1->Checked()) {
      ++estado.linha;
      Imprime(estado, estado.linha, estado.membro.coluna_producao,
              rtl::PadRight(producao, static_cast<size_t>(estado.membro.largura_producao), U'*'));
    }
  }
  estado.quantidade_pagina += quantidade;
  estado.peso_pagina += peso;
  itens.Next();
  // This is the row's last line, which is its production line when one printed; UltimoItem marks
  // and the end mark use it.
  estado.linha_ultimo_item = estado.linha;
  ++estado.itens;
  ++estado.linha;
  // The window fields are set from this row's state before VerificaDiversos, which runs once per
  // row.
  janela.FConsignatarioPrimeiraLinha = estado.consignatario;
  janela.FDestinoPrimeiraLinha = estado.destino;
  janela.FQuantidadeAcumulada = estado.quantidade_pagina;
  janela.FPesoAcumulado = estado.peso_pagina;
  janela.VerificaDiversos();
}

// The observation text.
std::string TextoObservacao(const Estado& estado) {
  const Janela& janela = estado.janela;
  std::string texto;
  // TresTextos joins the three trimmed texts with juncao_observacao even when some are empty, so
  // an empty text still brings its separators. "OBS: " is added only when the one-line result is
  // not blank.
  if (estado.membro.fontes_observacao == FontesObservacao::TresTextos) {
    const std::string juncao = estado.membro.juncao_observacao;
    texto = rtl::Trim(janela.edObsGeral->Text()) + juncao + rtl::Trim(janela.Memo1->Text()) +
            juncao + rtl::Trim(janela.DBMemo1->Text());
  } else {
    texto = rtl::Trim(janela.Memo1->Text());
  }
  texto = core::TextoEmUmaLinha(texto);
  if (!rtl::Trim(texto).empty()) texto = "OBS: " + texto;
  return texto;
}

// Returns a reference into the member, which outlives the call, so estado.geometria stays valid.
// Comestivel compares the flag with 1: any other value, including 0 when the member runs no check,
// gives geometry 2.
const Geometria& EscolheGeometria(const Estado& estado) {
  const Membro& membro = estado.membro;
  switch (membro.escolha) {
    case EscolhaGeometria::Unica:
      break;
    case EscolhaGeometria::Comestivel:
      return estado.comestivel == 1 ? membro.geometria1 : membro.geometria2;
    case EscolhaGeometria::Variante:
      return estado.janela.FVarianteLayout == 0 ? membro.geometria1 : membro.geometria2;
    case EscolhaGeometria::MetodoC:
      // MetodoC() is read once, here, at the start of the walk.
      return MetodoC() ? membro.geometria2 : membro.geometria1;
  }
  return membro.geometria1;
}

// The padded form: the observation lines, then filler lines
// down to the end of the area.
void ObservacaoEmLinhas(Estado& estado) {
  const Geometria& geometria = *estado.geometria;
  std::string observacao = TextoObservacao(estado);
  // Example: a 300-character text at width 132 prints lines of 132, 132 and 36 characters, the
  // last padded with '*' to 132.
  const size_t largura = static_cast<size_t>(geometria.largura_observacao);
  while (!observacao.empty()) {
    // The page check comes before each line, so an area already full after the rows breaks before
    // the first observation line.
    if (AreaCheia(estado, geometria.linhas_observacao)) QuebraPagina(estado, false);
    Imprime(estado, estado.linha, geometria.coluna_observacao,
            rtl::PadRight(rtl::Substr(observacao, 0, largura), largura, U'*'));
    observacao = rtl::Substr(observacao, largura);
    ++estado.linha;
  }
  while (!AreaCheia(estado, geometria.linhas_observacao)) {
    Imprime(estado, estado.linha, geometria.coluna_observacao,
            RepeteCaractere(U'*', geometria.largura_observacao));
    ++estado.linha;
  }
}

// Before each observation line of the other forms: a full item area closes
// the page.
void QuebraSeCheia(Estado& estado) {
  // Uses the item row count, not linhas_observacao.
  if (AreaCheia(estado, estado.geometria->linhas_itens)) QuebraPagina(estado, false);
}

// The one filler line before the observation: when Memo1 has a line or the
// area has room, and not on the first line of a page.
void LinhaDeEnchimento(Estado& estado) {
  const Geometria& geometria = *estado.geometria;
  // The line is skipped only when Memo1 has no lines and the area is already full. Otherwise a
  // full area first breaks the page, and the line then stays unprinted because the new page is on
  // its first line.
  if (estado.janela.Memo1->Lines().Count() == 0 && AreaCheia(estado, geometria.linhas_itens))
    return;
  QuebraSeCheia(estado);
  if (estado.linha == geometria.primeira_linha) return;
  Poe(estado.janela.RDprint1, estado.linha, geometria.coluna_enchimento,
      RepeteCaractere(U'*', geometria.largura_enchimento), kEstiloData);
  ++estado.linha;
}

// The trimmed Memo1 text in pieces of 126: a piece whenever the trimmed text
// reaches into it, at most three.
void ObservacaoEmPedacos(Estado& estado) {
  Janela& janela = estado.janela;
  const std::string texto = janela.Memo1->Text();
  // The text is trimmed only to measure its length. Pieces are cut from the untrimmed text at 0,
  // 126 and 252, so leading blanks shift them. Example: a trimmed length of 200 prints two pieces,
  // 400 prints three, and 0 prints none.
  const size_t tamanho = rtl::Length(rtl::Trim(texto));
  constexpr size_t kPedaco = 126;
  for (size_t inicio = 0; inicio < 3 * kPedaco && tamanho > inicio; inicio += kPedaco) {
    QuebraSeCheia(estado);
    Imprime(estado, estado.linha, estado.geometria->coluna_observacao,
            janela.RemoveQuebraLinha(rtl::Trim(rtl::Substr(texto, inicio, kPedaco))));
    ++estado.linha;
  }
}

void ObservacaoEmLinhasDoMemo(Estado& estado) {
  const ui::TMemoLines& linhas = estado.janela.Memo1->Lines();
  const int total = linhas.Count();
  for (int i = 0; i < total; ++i) {
    QuebraSeCheia(estado);
    // "OBS : " and the line with six leading blanks share a column, so the label fills those
    // blanks on the first memo line and on the first line of each new page.
    if (i == 0 || estado.linha == estado.geometria->primeira_linha)
      Poe(estado.janela.RDprint1, estado.linha, estado.geometria->coluna_observacao,
          "OBS : ", kEstiloData);
    Poe(estado.janela.RDprint1, estado.linha, estado.geometria->coluna_observacao,
        "      " + linhas[i], kEstiloData);
    ++estado.linha;
  }
}

// Memo1 gets its text of before the call back on every path.
class MemoRestaurado {
 public:
  // The text is copied at construction and written back in the destructor, so the check's abort
  // and database errors also restore it. Copying is deleted so the restore happens once.
  explicit MemoRestaurado(ui::TMemo& memo) : memo_(memo), texto_(memo.Text()) {}
  ~MemoRestaurado() { memo_.SetText(texto_); }
  MemoRestaurado(const MemoRestaurado&) = delete;
  MemoRestaurado& operator=(const MemoRestaurado&) = delete;

 private:
  ui::TMemo& memo_;
  std::string texto_;
};

// The first row's certificate observation joins the memo's last line.
void JuntaObservacaoAoMemo(Janela& janela) {
  // Reads row 1 and leaves the cursor there; LePartes rewinds it again anyway.
  janela.Q_Relatorio.First();
  const std::string observacao =
      janela.Q_Relatorio.FieldByName("OBSERVACAO_CERTIFICADO").AsString();
  // Example: Memo1 "  A  " with observation "B" becomes "A B". A blank observation leaves the memo
  // untouched.
  if (!rtl::Trim(observacao).empty())
    janela.Memo1->SetText(rtl::Trim(rtl::Trim(janela.Memo1->Text()) + " " + observacao));
}

}  // namespace

std::vector<std::string> LinhasVerificacaoComestivel(const char* tag) {
  // The tag sits between SELECT and DISTINCT. The orders are those the host's selection stored
  // under key 0.
  return {std::string("SELECT ") + tag + " DISTINCT NVL(PROD.COMESTIVEL, 0) COMESTIVEL ",
          "  FROM NORVA_MAT.NOTA_SAIDA         NOTA,",
          "       NORVA_VEN.ITEM_SAIDA_PRODUTO ITEM,",
          "       NORVA_VEN.PRODUTO            PROD",
          " WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA",
          "   AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO",
          "   AND NOTA.SEQUENCIAL_PEDIDO in (SELECT NUMERO FROM NORVA.CLAUSULA_IN WHERE CHAVE=0)"};
}

std::vector<std::string> LinhasCarimbo(bool tag) {
  // tag only switches the FOR line between its tagged and untagged forms. Batches are matched to
  // the order's company through TO_CHAR of its SIF code.
  return {"BEGIN",
          tag ? "FOR REG IN (SELECT /*PRG# 6111*/ LE.ID_LOTE_ENTRADA"
              : "FOR REG IN (SELECT LE.ID_LOTE_ENTRADA",
          "              FROM NORVA_FIS.EMPRESA E,",
          "                   NORVA_VEN.PEDIDO P,",
          "                   NORVA_VEN.ITEM_PEDIDO IP,",
          "                   NORVA_VEN.ITEM_PEDIDO_LOTE IPL,",
          "                   NORVA_PCP.LOTE_ENTRADA LE",
          "             WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA",
          "               AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO",
          "               AND IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO",
          "               AND IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE",
          "               AND TO_CHAR(E.SIF) = LE.CODIGO_SIF",
          "               AND IP.SEQUENCIAL_PEDIDO IN (select numero from norva.clausula_in "
          "where chave = 0))",
          " LOOP",
          "   UPDATE NORVA_PCP.LOTE_ENTRADA",
          "      SET TIPO_DOCUMENTO = :TIPO_DOCUMENTO,",
          "          NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO",
          "    WHERE ID_LOTE_ENTRADA = REG.ID_LOTE_ENTRADA;",
          " END LOOP;",
          "END;"};
}

void ImprimeRodape(Estado& estado, std::span<const certificado::ElementoCertificado> tabela) {
  const BaseRodape& base = estado.geometria->base;
  const int linha_base = estado.linha + base.mais;
  const certificado::Contexto contexto{.janela = estado.janela,
                                       .peso = estado.peso_pagina,
                                       .quantidade = estado.quantidade_pagina,
                                       .consignatario = estado.consignatario,
                                       .remetente = estado.remetente,
                                       .embarcador = estado.embarcador,
                                       .destino = estado.destino,
                                       .data = estado.data,
                                       .comestivel = estado.comestivel == 1};
  ImprimeTabela(Destino{estado.janela.RDprint1, linha_base, estado.deslocamento}, tabela, contexto);
  if (base.guarda) estado.linha = linha_base + base.apos;
}

void ImprimeDocumento(Janela** janela_host, const Membro& membro) {
  // The window is taken once from the host's variable. The Memo1 restore is set up before the
  // check so that every exit puts the text back.
  Estado estado{.janela = **janela_host, .membro = membro};
  Janela& janela = estado.janela;
  std::optional<MemoRestaurado> restaura;
  if (membro.memo_com_observacao) {
    restaura.emplace(*janela.Memo1);
    JuntaObservacaoAoMemo(janela);
  }
  // comestivel stays 0 for a member with no check.
  if (membro.verificacao != VerificacaoComestivel::Nenhuma)
    estado.comestivel = VerificaComestivel(membro.tag_verificacao);
  estado.geometria = &EscolheGeometria(estado);
  // The reference keeps the geometry chosen at the start for the whole document, page breaks
  // included.
  const Geometria& geometria = *estado.geometria;
  estado.linha = geometria.primeira_linha;
  LePartes(estado);
  // The stamp runs only when there are rows; the document type is "G" for the first radio item and
  // "C" otherwise.
  if (!janela.Q_Relatorio.IsEmpty()) {
    estado.tipo_documento = janela.AdrockRadioGroup1->ItemIndex() == 0 ? "G" : "C";
    Carimba(estado);
  }
  while (!janela.Q_Relatorio.Eof()) {
    // The break test comes before each row, so rows that exactly fill the area do not break after
    // the last one; the observation steps decide then.
    if (AreaCheia(estado, geometria.linhas_itens)) QuebraPagina(estado, true);
    ImprimeItem(estado);
  }
  // Example: with minimo_marca_final 10, nine rows print no end mark and ten rows do.
  if (membro.marca_final && estado.itens >= membro.minimo_marca_final)
    Imprime(estado, estado.linha_ultimo_item, geometria.coluna_continua, membro.marca_final);
  switch (membro.observacao) {
    case FormaObservacao::Linhas:
      ObservacaoEmLinhas(estado);
      break;
    case FormaObservacao::Pedacos:
      LinhaDeEnchimento(estado);
      ObservacaoEmPedacos(estado);
      break;
    case FormaObservacao::LinhasMemo:
      LinhaDeEnchimento(estado);
      ObservacaoEmLinhasDoMemo(estado);
      break;
  }
  // The final footer runs once, on the last page, with that page's totals.
  geometria.rodape(estado);
}

}  // namespace printing::rodape_procedimento
