/*
 * Prints one document of a mid-size layout by building a TPaginaMedia over the host's certificate
 * window and the layout description, then running its Imprime. The walk adjusts the printer,
 * installs the item statement on Q_Relatorio, rewinds it and fixes the party texts from the first
 * row. It then fixes the issue date, the observation and the block, prints the item rows with page
 * breaks, the closing line, the observation, the temperature and the final footer. The methods
 * share a line cursor (linha_, ultima_, fim_) and per-page weight and quantity totals that each
 * footer reads through ImprimeRodape. Memo1 is saved and put back whenever a layout rewrites or
 * pads it. DataFaturamento runs the billing-date function on a query of its own.
 */
#include "printing/mid_size/walk.h"

#include <cmath>

#include "core/database_helpers.h"
#include "db/query.h"
#include "printing/mid_size/tornel_queries.h"
#include "printing/text.h"
#include "rtl/exceptions.h"
#include "rtl/format.h"
#include "rtl/text.h"

namespace printing::pagina_media {

namespace {

using host::TF_CertificadoInspecao;

// The width of an observation block's lines.
constexpr int kLarguraBloco = 126;

// One row from dual, with the company bound as :CODIGO_EMPRESA; DataFaturamento runs it.
constexpr const char* kDataFaturamento =
    "SELECT Norva_ven.pkg_nota_saida.data_faturamento(:CODIGO_EMPRESA) Data_Faturamento "
    "  FROM dual ";

// The text of an override edit when it is not empty once trimmed, else the
// fallback.
std::string Substituto(const ui::TEdit* edit, const std::string& texto) {
  // The edit's text comes back untrimmed: "  ACME " is returned with its blanks, while "   " gives
  // the fallback.
  return rtl::Trim(edit->Text()).empty() ? texto : edit->Text();
}

// One call of a layout: the state of the walk.
class TPaginaMedia {
 public:
  TPaginaMedia(TF_CertificadoInspecao& janela, const TDescricaoLayout& layout)
      : janela_(janela),
        layout_(layout),
        impressora_(janela.*layout.impressora),
        relatorio_(janela.Q_Relatorio),
        fim_(layout.primeira_linha + layout.linhas_por_pagina),
        linha_(layout.primeira_linha),
        ultima_(layout.primeira_linha) {}

  // The statement is installed before First so that FixaPartes reads the first row of the new
  // statement. When the memo is neither rewritten nor padded, no save or restore is needed.
  void Imprime() {
    AjustaImpressora();
    InstalaItens();
    relatorio_.First();
    FixaPartes();
    if (!layout_.reescreve_memo && layout_.preenchimento == 0) {
      FixaInicio();
      Percorre();
      return;
    }
    // Memo1 is changed by ReescreveMemo and PreencheMemo, so its text is put back on both a normal
    // end and an exception, and the exception is rethrown.
    const std::string salvo = janela_.Memo1->Text();
    try {
      if (layout_.reescreve_memo) ReescreveMemo();
      FixaInicio();
      Percorre();
    } catch (...) {
      RestauraMemo(salvo);
      throw;
    }
    RestauraMemo(salvo);
    // This runs only after a normal end, so on an error both flags keep their values.
    if (layout_.limpa_diversos) {
      janela_.FDiversosVerificado = false;
      janela_.FImprimeDiversos = false;
    }
  }

 private:
  // Reads the current row, so the value depends on where the cursor stands; FixaPartes runs right
  // after First and reads the first row.
  std::string Campo(const char* nome) const { return relatorio_.FieldByName(nome).AsString(); }

  void Imprime(int linha, int coluna, std::string_view texto, print::TFonteEstilo estilo) {
    Poe(impressora_, linha, coluna, texto, estilo);
  }

  // The adjusted component can differ from the one printed on; each setting is written only when
  // the layout sets it.
  void AjustaImpressora() {
    if (!layout_.ajustada) return;
    print::TRDprint& ajustada = janela_.*layout_.ajustada;
    if (layout_.linhas) ajustada.SetTamanhoQteLinhas(*layout_.linhas);
    if (layout_.colunas) ajustada.SetTamanhoQteColunas(*layout_.colunas);
    if (layout_.fonte) ajustada.SetFonteTamanhoPadrao(*layout_.fonte);
    if (layout_.lpp) ajustada.SetTamanhoQteLPP(*layout_.lpp);
  }

  void InstalaItens() {
    switch (layout_.fonte_itens) {
      case TFonteItens::Host:
        break;
      case TFonteItens::SelecaoPorNota:
        // The per-invoice statement reads key 0 of the selection, so the selection is refilled
        // before the statement is installed and opened.
        RecarregaSelecaoPedidos(janela_);
        InstalaInstrucao(relatorio_, InstrucaoPorNota());
        break;
      case TFonteItens::PorNotaComObservacao:
        InstalaInstrucao(relatorio_, InstrucaoPorNotaComObservacao());
        break;
      case TFonteItens::GuiaTornel:
        RecarregaRelatorioGuiaTransitoTornel(relatorio_);
        break;
    }
  }

  void FixaPartes() {
    switch (layout_.partes) {
      // With SIF_EMPRESA "123", REMETENTE "X" and blank edits, both the sender and the shipper
      // become "123 - X": the shipper falls back to REMETENTE, not EMBARCADOR.
      case TPartes::PramosCertificado: {
        const std::string sif = Campo("SIF_EMPRESA") + " - ";
        const std::string remetente = Campo("REMETENTE");
        remetente_ = sif + Substituto(janela_.edit_remetente, remetente);
        const std::string consignatario = rtl::Trim(janela_.edit_consignatario->Text());
        consignatario_ = consignatario.empty() ? Campo("CONSIGNATARIO") : consignatario;
        embarcador_ = sif + Substituto(janela_.edit_embarcador, remetente);
        break;
      }
      case TPartes::Guia:
        consignatario_ = Substituto(janela_.edit_consignatario, Campo("CONSIGNATARIO"));
        remetente_ = Substituto(janela_.edit_remetente, Campo("REMETENTE"));
        embarcador_ = Substituto(janela_.edit_embarcador, Campo("EMBARCADOR"));
        break;
      case TPartes::Vintor:
        remetente_ = Substituto(janela_.edit_remetente, Campo("REMETENTE"));
        consignatario_ = Substituto(janela_.edit_consignatario, Campo("CONSIGNATARIO"));
        break;
      case TPartes::Desmora:
        consignatario_ = Campo("CONSIGNATARIO");
        break;
      case TPartes::DaLinha:
        consignatario_ = Campo("CONSIGNATARIO");
        remetente_ = Campo("REMETENTE");
        embarcador_ = Campo("EMBARCADOR");
        break;
    }
    // This follows the switch, so it overrides even typed edits. The comparison is exact, with no
    // trimming.
    if (layout_.regra_borvela && Campo("REMETENTE") == "Borvela") {
      remetente_ = RazaoSocialDaEmpresa3();
      embarcador_ = "FRIGORIFICO TORNEL LTDA";
    }
  }

  // Company 3's name, on a query of its own ("" when it has no row).
  static std::string RazaoSocialDaEmpresa3() {
    auto consulta = core::NovaQuery(
        {"Select Razao_Social", "  from norva_fis.empresa", " where codigo_empresa = 3"});
    consulta->Open();
    return consulta->FieldByName("Razao_Social").AsString();
  }

  // A blank row observation leaves the memo as it is. The outer Trim drops the joining blank when
  // the memo is empty. With memo "ABC " and observation "DEF" the result is "ABC DEF" when
  // memo_aparado is set, else "ABC  DEF".
  void ReescreveMemo() {
    const std::string observacao = Campo("OBSERVACAO_CERTIFICADO");
    if (rtl::Trim(observacao).empty()) return;
    const std::string texto = janela_.Memo1->Text();
    janela_.Memo1->SetText(
        rtl::Trim((layout_.memo_aparado ? rtl::Trim(texto) : texto) + " " + observacao));
  }

  void RestauraMemo(const std::string& salvo) {
    janela_.Memo1->SetText(layout_.restaura_aparado ? rtl::Trim(salvo) : salvo);
  }

  // The issue date and the certificate's observation text.
  void FixaInicio() {
    // This runs after ReescreveMemo, so the memo read here already holds the joined observation.
    // The Memo variant keeps the untrimmed text but counts its length trimmed. The other variant
    // reads Q_Pedidos' current row, not Q_Relatorio.
    emissao_ = DataEmissao();
    if (layout_.certificado && layout_.observacao_final == TObservacaoFinal::PorTipo) {
      if (layout_.texto_observacao == TTextoObservacao::Memo) {
        observacao_ = janela_.Memo1->Text();
        tamanho_observacao_ = rtl::Length(rtl::Trim(observacao_));
      } else {
        observacao_ = rtl::Trim(janela_.Memo1->Text() + " " +
                                janela_.Q_Pedidos.FieldByName("OBSERVACAO_CERTIFICADO").AsString());
        tamanho_observacao_ = rtl::Length(observacao_);
      }
    }
    if (layout_.bloco != TBlocoObservacao::Nenhum) {
      MontaBloco();
      const size_t tamanho = rtl::Length(bloco_);
      // The line count is rounded up: 126 asterisks, "Obs:" and 50 characters make 180, and
      // (180+125)/126 gives 2. An empty base gives 0, so the block is never due.
      linhas_bloco_ = BaseDoBloco().empty() ? 0 : static_cast<int>((tamanho + 125) / 126);
    }
    // Seeded from the first row, so the first row never counts as a change of invoice.
    if (layout_.quebra_por_nota) nota_anterior_ = relatorio_.FieldByName("NOTAS").AsFloat();
  }

  // The observation of a block: the trimmed memo, with the current row's
  // observation after it when the layout says so.
  std::string BaseDoBloco() const {
    if (layout_.bloco == TBlocoObservacao::MemoEPedido)
      return rtl::Trim(janela_.Memo1->Text() + " " + Campo("OBSERVACAO_CERTIFICADO"));
    return rtl::Trim(janela_.Memo1->Text());
  }

  // The asterisks fill exactly the block's first line.
  void MontaBloco() { bloco_ = RepeteTexto("*", kLarguraBloco) + "Obs:" + BaseDoBloco(); }

  // The block's next line: its text filled up with "X" to the width, the
  // first line's worth printed and dropped.
  void ImprimeLinhaDoBloco() {
    const size_t tamanho = rtl::Length(bloco_);
    // Only the last, short remainder is filled: with 54 characters left, 72 "X" are added, the
    // line prints and bloco_ becomes empty. A later call on an empty block prints a full line of
    // "X".
    if (tamanho < kLarguraBloco)
      bloco_ += RepeteTexto("X", kLarguraBloco - static_cast<int>(tamanho));
    Imprime(linha_, layout_.bloco_coluna,
            janela_.RemoveQuebraLinha(rtl::Trim(rtl::Copy(bloco_, 1, kLarguraBloco))),
            kEstiloCorpo);
    bloco_ = rtl::Copy(bloco_, kLarguraBloco + 1, static_cast<long long>(rtl::Length(bloco_)));
    ++linha_;
  }

  // The block inside the walk: its text to the end (with the row's
  // observation also down to the last item line), then the text again.
  void ImprimeBloco() {
    const bool ate_o_fim = layout_.bloco == TBlocoObservacao::MemoEPedido;
    while (rtl::Length(bloco_) > 1 || (ate_o_fim && linha_ < fim_)) ImprimeLinhaDoBloco();
    MontaBloco();
  }

  rtl::TDateTime DataEmissao() {
    const rtl::TDateTime digitada = janela_.edit_data_emissao->Value();
    switch (layout_.emissao) {
      case TFonteEmissao::EditOuPrimeiraLinha: {
        // A value above 0 counts as a typed date.
        if (digitada > 0) return digitada;
        const db::TField& campo = relatorio_.FieldByName("data_emissao");
        return campo.IsNull() ? rtl::Date() : campo.AsDateTime();
      }
      case TFonteEmissao::EditOuFaturamento: {
        if (digitada > 0) return digitada;
        const TFaturamento faturamento =
            DataFaturamento(relatorio_.FieldByName("CODIGO_EMPRESA").Value());
        return faturamento.linha && !faturamento.valor.IsClear() ? faturamento.valor.AsDateTime()
                                                                 : rtl::Date();
      }
      // The edit is ignored here. The function's row only decides whether the first row's
      // DATA_EMISSAO is used.
      case TFonteEmissao::ConfereFaturamento: {
        const TFaturamento faturamento =
            DataFaturamento(relatorio_.FieldByName("CODIGO_EMPRESA").Value());
        if (!faturamento.linha) return rtl::Date();
        const db::TField& campo = relatorio_.FieldByName("DATA_EMISSAO");
        return campo.IsNull() ? rtl::Date() : campo.AsDateTime();
      }
      case TFonteEmissao::EditOuServidor:
        return digitada > 0 ? digitada : core::DataServidor();
      case TFonteEmissao::EditOuHoje:
        return digitada > 0 ? digitada : rtl::Date();
      case TFonteEmissao::HojeNoRodape:
        return rtl::Date();
    }
    // Reached only when the value matches no case.
    return rtl::Date();
  }

  // PreencheMemo runs after the closing line, so the closing condition sees the unpadded memo
  // while the observation sees the padded one.
  void Percorre() {
    ImprimeItens();
    ImprimeFechamento();
    PreencheMemo();
    switch (layout_.observacao_final) {
      case TObservacaoFinal::PorTipo:
        if (layout_.certificado)
          ImprimeTrechos();
        else
          ImprimeLinhasDoMemo();
        break;
      case TObservacaoFinal::Nenhuma:
        break;
      case TObservacaoFinal::BlocoAteFim:
        // The test reads the memo, but the lines come from bloco_. Once its text runs out, full
        // "X" lines follow until fim_.
        while (rtl::Length(rtl::Trim(janela_.Memo1->Text())) >= 2 && linha_ < fim_)
          ImprimeLinhaDoBloco();
        break;
    }
    if (layout_.temperatura_coluna > 0) {
      Imprime(linha_, layout_.temperatura_coluna,
              "Temp.: " + janela_.edGrau1->Text() + " " + janela_.edGrau2->Text(), kEstiloCorpo);
    }
    // The final footer prints even when the statement returned no rows.
    ImprimeRodape(certificado::NoFim);
  }

  void ImprimeItens() {
    // With no rows the totals stay 0 and the cursor at the first line.
    if (relatorio_.Eof()) return;
    // The columns stay the same for the whole walk: found once.
    std::vector<const db::TField*> campos;
    for (const TColunaItem& coluna : layout_.item)
      campos.push_back(&relatorio_.FieldByName(coluna.campo));
    const db::TField& peso = relatorio_.FieldByName("PESO");
    const db::TField& quantidade = relatorio_.FieldByName(layout_.campo_quantidade);
    const db::TField* notas = layout_.quebra_por_nota ? &relatorio_.FieldByName("NOTAS") : nullptr;
    while (!relatorio_.Eof()) {
      // A change of invoice is tested before the full page. The footer gets the previous invoice's
      // number and the page totals, then a new page starts with no CONTINUA and the invoice's item
      // count reset.
      if (notas && notas->AsFloat() != nota_anterior_) {
        ImprimeRodape(certificado::NaQuebraNota, rtl::FloatToStr(nota_anterior_));
        linha_ = layout_.primeira_linha;
        itens_nota_ = 0;
        NovaPagina();
        nota_anterior_ = notas->AsFloat();
      }
      if (linha_ == fim_) QuebraPagina(certificado::NaQuebra);
      for (size_t i = 0; i < campos.size(); ++i)
        ImprimeColunaItem(impressora_, linha_, layout_.item[i], *campos[i]);
      quantidade_ += quantidade.AsFloat();
      peso_ += peso.AsFloat();
      ++itens_nota_;
      // Without a block, ultima_ is the item's own line. With one, it is the line after the item
      // and any block lines.
      if (layout_.bloco == TBlocoObservacao::Nenhum) {
        relatorio_.Next();
        ultima_ = linha_;
        ++linha_;
      } else {
        ++linha_;
        if (BlocoDevido()) ImprimeBloco();
        relatorio_.Next();
        ultima_ = linha_;
      }
      janela_.VerificaDiversos();
    }
  }

  // After an item: the block is due when its lines just fill the page, or
  // (with the row's observation) at the last row of an invoice.
  bool BlocoDevido() const {
    if (linhas_bloco_ <= 0) return false;
    if (layout_.linhas_por_pagina - linhas_bloco_ == linha_ - layout_.primeira_linha) return true;
    return layout_.bloco == TBlocoObservacao::MemoEPedido &&
           relatorio_.FieldByName("QTDE_ITEM_NOTA").AsFloat() == itens_nota_;
  }

  void ImprimeFechamento() {
    // espera asks for the closing line even on a full page, after a break. The Sem cases return
    // when text exists, else print only on a page with room.
    bool espera = false;
    switch (layout_.condicao_fechamento) {
      case TCondicaoFechamento::LinhasDoMemo:
        espera = janela_.Memo1->Lines().Count() > 0;
        break;
      case TCondicaoFechamento::TamanhoObservacao:
        espera = rtl::Length(observacao_) > 0;
        break;
      case TCondicaoFechamento::SemMemo:
        if (!rtl::Trim(janela_.Memo1->Text()).empty()) return;
        break;
      case TCondicaoFechamento::SemObservacaoLinha:
        if (!BaseDoBloco().empty()) return;
        break;
    }
    if (!espera && linha_ >= fim_) return;
    if (linha_ == fim_) QuebraPagina(certificado::NaQuebraFechamento);
    // At the top of a page (after that break, or with no items printed) the asterisks are skipped.
    if (linha_ == layout_.primeira_linha) return;
    Imprime(linha_, layout_.fechamento_coluna, RepeteCaractere(U'*', layout_.asteriscos),
            layout_.fechamento_estilo);
    ++linha_;
  }

  // The memo as padded text cut to its first lines.
  void PreencheMemo() {
    if (layout_.preenchimento == 0) return;
    const std::string texto = janela_.Memo1->Text();
    if (texto.empty() && !layout_.preenche_vazio) return;
    // With memo "ABC" and preenchimento 3 the text becomes "ABC X X X". The loop then deletes
    // lines from the last one down to index linhas_memo.
    janela_.Memo1->SetText(rtl::Trim(texto) + RepeteTexto(" X", layout_.preenchimento));
    for (int i = janela_.Memo1->Lines().Count() - 1; i >= layout_.linhas_memo; --i)
      janela_.Memo1->Lines().Delete(i);
  }

  // The certificate's observation in pieces of a fixed width.
  void ImprimeTrechos() {
    const long long tamanho = static_cast<long long>(tamanho_observacao_);
    // tamanho_observacao_ is set only for PorTipo certificates, so it is 0 otherwise.
    if (tamanho <= 1) return;
    // With trecho 100 and length 250, pieces start at 1, 101 and 201, and the fourth start (300)
    // ends the loop. trechos 0 sets no limit.
    for (int trecho = 0; layout_.trechos == 0 || trecho < layout_.trechos; ++trecho) {
      const long long inicio = static_cast<long long>(trecho) * layout_.trecho;
      if (inicio >= tamanho) break;
      if (linha_ == fim_) {
        QuebraPagina(trecho == 2 ? certificado::NaQuebraTerceiroTrecho
                                 : certificado::NaQuebraObservacao);
      }
      Imprime(
          linha_, layout_.observacao_coluna,
          janela_.RemoveQuebraLinha(rtl::Trim(rtl::Copy(observacao_, inicio + 1, layout_.trecho))),
          layout_.observacao_estilo);
      ++linha_;
      if (trecho == 2 && layout_.linha_graus) {
        Imprime(linha_, layout_.observacao_coluna,
                janela_.edGrau1->Text() + " " + janela_.edGrau2->Text(), kEstiloCorpo);
        ++linha_;
      }
    }
  }

  // The guide's observation by the memo's lines as the control holds them.
  void ImprimeLinhasDoMemo() {
    // The count is read once. The label opens the first line and every new page.
    const int linhas = janela_.Memo1->Lines().Count();
    long long posicao = 1;
    for (int i = 0; i < linhas; ++i) {
      if (linha_ == fim_) QuebraPagina(certificado::NaQuebraObservacao);
      if (i == 0 || linha_ == layout_.primeira_linha)
        Imprime(linha_, layout_.rotulo_coluna, "OBS:", layout_.rotulo_estilo);
      if (layout_.limite_texto > 0) {
        // The memo's text by position, not by its lines.
        if (posicao < layout_.limite_texto) {
          Imprime(linha_, layout_.linha_coluna,
                  janela_.RemoveQuebraLinha(
                      rtl::Trim(rtl::Copy(janela_.Memo1->Text(), posicao, layout_.trecho))),
                  layout_.linha_estilo);
        }
        // The position advances for every memo line: with trecho 80 and limite_texto 200, pieces
        // print at 1, 81 and 161, and later lines advance the cursor with no text.
        posicao += layout_.trecho;
      } else {
        const std::string linha = janela_.Memo1->Lines()[i];
        Imprime(linha_, layout_.linha_coluna,
                " " + (layout_.justifica ? JustificaTexto(linha, layout_.largura_linha)
                                         : rtl::Copy(linha, 1, layout_.largura_linha)),
                layout_.linha_estilo);
      }
      ++linha_;
    }
  }

  // A page break: the footer of the site given, the mark, a new page.
  void QuebraPagina(certificado::Condicao sitio) {
    // The footer prints before the page totals are reset, so it shows the totals of the page just
    // ended.
    ImprimeRodape(sitio);
    switch (layout_.continua) {
      case TContinua::Nenhum:
        break;
      case TContinua::UltimaLinha:
        Imprime(ultima_, layout_.continua_coluna, "CONTINUA...", layout_.continua_estilo);
        break;
      case TContinua::LinhaSeguinte:
        Imprime(ultima_ + 1, layout_.continua_coluna, "CONTINUA...", layout_.continua_estilo);
        break;
    }
    NovaPagina();
    linha_ = layout_.primeira_linha;
  }

  void NovaPagina() {
    impressora_.Novapagina();
    peso_ = 0;
    quantidade_ = 0;
  }

  // The footer at its site; at a change of invoice, with the previous one.
  void ImprimeRodape(certificado::Condicao sitio, std::optional<std::string> notas = std::nullopt) {
    // HojeNoRodape reads the local date at each footer; the others use the date fixed in
    // FixaInicio.
    const rtl::TDateTime data =
        layout_.emissao == TFonteEmissao::HojeNoRodape ? rtl::Date() : emissao_;
    const certificado::Contexto contexto{.janela = janela_,
                                         .peso = peso_,
                                         .quantidade = quantidade_,
                                         .consignatario = consignatario_,
                                         .remetente = remetente_,
                                         .embarcador = embarcador_,
                                         .data = data,
                                         .sitio = sitio,
                                         .notas_anteriores = notas};
    ImprimeTabela(Destino{impressora_}, *layout_.rodape, contexto);
  }

  TF_CertificadoInspecao& janela_;
  const TDescricaoLayout& layout_;
  print::TRDprint& impressora_;
  db::TQuery& relatorio_;
  // The first line past the item area; the same on every page.
  const int fim_;
  // The next line to print on.
  int linha_;
  int ultima_;
  // Totals of the current page only, reset by NovaPagina.
  double peso_ = 0;
  double quantidade_ = 0;
  std::string consignatario_;
  std::string remetente_;
  std::string embarcador_;
  rtl::TDateTime emissao_ = 0;
  std::string observacao_;
  size_t tamanho_observacao_ = 0;
  // The block's text not yet printed.
  std::string bloco_;
  int linhas_bloco_ = 0;
  int itens_nota_ = 0;
  // The NOTAS value of the invoice being printed.
  double nota_anterior_ = 0;
};

}  // namespace

TFaturamento DataFaturamento(const rtl::Variant& empresa) {
  TFaturamento resultado;
  // A null, non-numeric or non-integral company, or one beyond 2147483647 in size, runs nothing:
  // 3.0 passes, while 3.5 returns no row.
  if (empresa.IsClear() || !empresa.IsNumeric()) return resultado;
  const double valor = empresa.AsFloat();
  if (valor != std::floor(valor) || std::fabs(valor) > 2147483647.0) return resultado;
  try {
    auto consulta = core::NovaQuery();
    consulta->SQL().Add(kDataFaturamento);
    consulta->ParamByName("CODIGO_EMPRESA").SetValue(rtl::Variant::FromInt64(empresa.AsInteger()));
    consulta->Open();
    if (!consulta->IsEmpty()) {
      resultado.linha = true;
      resultado.valor = consulta->FieldByName("Data_Faturamento").Value();
    }
  } catch (const std::exception&) {
    return TFaturamento{};
  }
  return resultado;
}

void ImprimeLayoutMedio(TF_CertificadoInspecao** janela, const TDescricaoLayout& layout) {
  // The window is read through the host's variable at call time, and the walk object lives only
  // for this call.
  TPaginaMedia(**janela, layout).Imprime();
}

}  // namespace printing::pagina_media
