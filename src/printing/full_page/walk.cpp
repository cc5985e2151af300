#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/database_helpers.h"
#include "db/query.h"
#include "printing/full_page/full_page.h"
#include "printing/item_line.h"
#include "printing/text.h"
#include "rtl/datetime.h"
#include "rtl/exceptions.h"
#include "rtl/format.h"
#include "rtl/text.h"
#include "ui/dialogs.h"

namespace printing::pagina_inteira {

rtl::TStringList ComandoVerificacaoComestivel(const TLayoutPaginaInteira& layout) {
  rtl::TStringList sql;
  sql.Add(std::string("SELECT ") + layout.EtiquetaVerificacao +
          "DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL ");
  sql.Add("  FROM NORVA_MAT.NOTA_SAIDA NOTA ");
  sql.Add("     , NORVA_VEN.ITEM_SAIDA_PRODUTO ITEM ");
  sql.Add("     , NORVA_VEN.PRODUTO PROD");
  sql.Add(" WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA");
  sql.Add("   AND ITEM.SEQUENCIAL_PRODUTO    = PROD.SEQUENCIAL_PRODUTO ");
  sql.Add("   AND NOTA.SEQUENCIAL_PEDIDO     = :SEQUENCIAL_PEDIDO");
  return sql;
}

rtl::TStringList ComandoCarimbo(const TLayoutPaginaInteira& layout) {
  rtl::TStringList sql;
  sql.Add("BEGIN");
  sql.Add(std::string("FOR REG IN (SELECT ") + layout.EtiquetaFor + "LE.ID_LOTE_ENTRADA");
  sql.Add("              FROM NORVA_FIS.EMPRESA E,");
  sql.Add("                   NORVA_VEN.PEDIDO P,");
  sql.Add("                   NORVA_VEN.ITEM_PEDIDO IP,");
  sql.Add("                   NORVA_VEN.ITEM_PEDIDO_LOTE IPL,");
  sql.Add("                   NORVA_PCP.LOTE_ENTRADA LE");
  sql.Add("             WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA");
  sql.Add("               AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO");
  sql.Add("               AND IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO");
  sql.Add("               AND IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE");
  sql.Add("               AND TO_CHAR(E.SIF) = LE.CODIGO_SIF");
  sql.Add("               AND IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO");
  sql.Add("               AND IP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO)");
  sql.Add(" LOOP");
  sql.Add(std::string("   UPDATE ") + layout.EtiquetaUpdate + "NORVA_PCP.LOTE_ENTRADA");
  sql.Add("      SET TIPO_DOCUMENTO = :TIPO_DOCUMENTO,");
  sql.Add("          NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO");
  sql.Add("    WHERE ID_LOTE_ENTRADA = REG.ID_LOTE_ENTRADA;");
  sql.Add(" END LOOP;");
  sql.Add("END;");
  return sql;
}

namespace {

constexpr int kColunaObservacao = 8;
constexpr int kMaximoLinhasObservacao = 8;

struct TEstado {
  host::TF_CertificadoInspecao& F;
  const TLayoutPaginaInteira& Layout;
  const TGeometria* Geometria = nullptr;
  bool Comestivel = false;
  int LinhaAtual = 0;
  int UltimaLinhaItem = 0;
  int ContadorLinhas = 0;
  int LinhasObservacao = 0;
  std::string Observacao{};
  std::string TextoInicial{};
  double QuantidadePagina = 0;
  double PesoPagina = 0;
  std::string Consignatario{};
  std::string Embarcador{};
  std::string Remetente{};
  rtl::TDateTime DataEmissao = 0;
  std::string TipoDocumento{};
  std::string ConsignatarioLinha1{};
  std::string DestinoLinha1{};
  rtl::TStringList BlocoCarimbo{};
  std::vector<certificado::ElementoCertificado> Rodape{};

  int PrimeiraLinha() const { return Geometria->PrimeiraLinha; }
  int LinhasItens() const { return Geometria->LinhasItens; }
  bool AreaComEspaco() const { return LinhaAtual - PrimeiraLinha() < LinhasItens(); }

  void Imprime(int linha, int coluna, const std::string& texto) {
    F.RDprint1.IMPF(linha, coluna + Layout.DeslocamentoColuna, texto, kEstiloCorpo,
                    print::kCorPadrao);
  }
};

void AjustaImpressora(host::TF_CertificadoInspecao& F, const TLayoutPaginaInteira& layout) {
  using P = TAjusteImpressora::TPropriedade;
  for (const TAjusteImpressora& ajuste : layout.Ajustes) {
    switch (ajuste.Propriedade) {
      case P::Linhas:
        F.RDprint1.SetTamanhoQteLinhas(ajuste.Valor);
        break;
      case P::Colunas:
        F.RDprint1.SetTamanhoQteColunas(ajuste.Valor);
        break;
      case P::LinhasPorPolegada:
        F.RDprint1.SetTamanhoQteLPP(static_cast<print::TLPP>(ajuste.Valor));
        break;
      case P::FonteTamanho:
        F.RDprint1.SetFonteTamanhoPadrao(static_cast<print::TFonteTamanho>(ajuste.Valor));
        break;
    }
  }
}

// The edible check: whether the order of the current row has invoiced products, and whether
// the first of them is edible. No row: the message and the silent abort.
bool VerificaComestivel(host::TF_CertificadoInspecao& F, const TLayoutPaginaInteira& layout) {
  auto consulta = core::NovaQuery();
  consulta->SQL().Assign(ComandoVerificacaoComestivel(layout));
  consulta->ParamByName("SEQUENCIAL_PEDIDO")
      .SetAsInteger(F.Q_Relatorio.FieldByName("SEQUENCIAL_PEDIDO").AsInteger());
  consulta->Open();
  if (consulta->IsEmpty()) {
    consulta.reset();
    ui::MessageDlg("Não há produtos para imprimir!", ui::TMsgDlgType::mtError, ui::mbOK);
    rtl::Abort();
  }
  return consulta->FieldByName("COMESTIVEL").AsFloat() == 1;
}

// Every column the walk reads in this geometry, looked up before anything is
// stamped or printed: a missing one raises field-not-found here.
void VerificaCampos(const TEstado& e) {
  const TLayoutPaginaInteira& L = e.Layout;
  std::vector<const char*> campos = {"SEQUENCIAL_PEDIDO",
                                     "SEQUENCIAL_PRODUTO",
                                     "CONSIGNATARIO",
                                     "EMBARCADOR",
                                     "OBSERVACAO_CERTIFICADO",
                                     "DESCRICAO",
                                     "PESO",
                                     "QUANTIDADE",
                                     "NATUREZA_VOLUME",
                                     "NOTAS",
                                     "PONTO_EMBARQUE",
                                     "MARCA",
                                     "ESTABELECIMENTO_ORIGEM",
                                     "SIF",
                                     "DESTINO",
                                     "NUMERO_LACRE",
                                     L.CampoPlaca};
  if (!L.RemetenteFixo) campos.push_back("REMETENTE");
  if (L.DataEmissaoPadrao == TDataEmissaoPadrao::DataEmissaoLinha1)
    campos.push_back("DATA_EMISSAO");
  if (!e.Geometria->EmbarcadorPorEmpresa.empty()) campos.push_back("CODIGO_EMPRESA");
  for (const char* campo : campos) e.F.Q_Relatorio.FieldByName(campo);
}

std::string TextoOuCampo(const ui::TEdit* edit, const db::TQuery& q, const char* campo) {
  const std::string texto = edit->Text();
  return rtl::Trim(texto).empty() ? q.FieldByName(campo).AsString() : texto;
}

// The observation text: Memo1 and the order's observation of the current row.
std::string MontaObservacao(const TEstado& e) {
  const std::string memo = e.F.Memo1->Text();
  return rtl::Trim((e.Layout.JuncaoMemo == TJuncaoMemo::Aparada ? rtl::Trim(memo) : memo) + " " +
                   e.F.Q_Relatorio.FieldByName("OBSERVACAO_CERTIFICADO").AsString());
}

// The party values, the issue date and the observation, from the window and
// row 1.
void ValoresIniciais(TEstado& e) {
  host::TF_CertificadoInspecao& F = e.F;
  const db::TQuery& q = F.Q_Relatorio;
  e.Consignatario = TextoOuCampo(F.edit_consignatario, q, "CONSIGNATARIO");
  e.Embarcador = TextoOuCampo(F.edit_embarcador, q, "EMBARCADOR");
  if (!e.Geometria->EmbarcadorPorEmpresa.empty()) {
    const int64_t empresa = q.FieldByName("CODIGO_EMPRESA").AsInteger();
    for (const TEmbarcadorPorEmpresa& fixo : e.Geometria->EmbarcadorPorEmpresa)
      if (fixo.CodigoEmpresa == empresa) e.Embarcador = fixo.Embarcador;
  }
  e.Remetente = e.Layout.RemetenteFixo ? std::string(e.Layout.RemetenteFixo)
                                       : TextoOuCampo(F.edit_remetente, q, "REMETENTE");
  if (e.Layout.CorteConsignatario > 0)
    e.Consignatario = rtl::Left(e.Consignatario, static_cast<size_t>(e.Layout.CorteConsignatario));
  const rtl::TDateTime digitada = F.edit_data_emissao->Value();
  if (digitada > 0)
    e.DataEmissao = digitada;
  else if (e.Layout.DataEmissaoPadrao == TDataEmissaoPadrao::DataEmissaoLinha1)
    e.DataEmissao = q.FieldByName("DATA_EMISSAO").AsDateTime();
  else
    e.DataEmissao = rtl::Date();
  e.ConsignatarioLinha1 = q.FieldByName("CONSIGNATARIO").AsString();
  e.DestinoLinha1 = q.FieldByName("DESTINO").AsString();

  e.TextoInicial = MontaObservacao(e);
  e.Observacao = e.TextoInicial;
  const long long tamanho = static_cast<long long>(rtl::Length(e.Observacao));
  const int largura = e.Layout.LarguraObservacao;
  // A text longer than eight bands takes eight lines per page and continues
  // on the next.
  e.LinhasObservacao = static_cast<int>(
      std::min<long long>((tamanho + largura - 1) / largura, kMaximoLinhasObservacao));
  e.UltimaLinhaItem = e.PrimeiraLinha() + e.LinhasItens() - 1 - e.LinhasObservacao;
}

// The batch stamp: the batches of the current row's order and product, through a query of
// their own.
void CarimbaLotes(TEstado& e) {
  host::TF_CertificadoInspecao& F = e.F;
  e.TipoDocumento = F.AdrockRadioGroup1->ItemIndex() != 0 ? "C" : "G";
  auto consulta = core::NovaQuery();
  consulta->SQL().Assign(e.BlocoCarimbo);
  const db::TQuery& q = F.Q_Relatorio;
  consulta->ParamByName("SEQUENCIAL_PEDIDO")
      .SetAsInteger(q.FieldByName("SEQUENCIAL_PEDIDO").AsInteger());
  consulta->ParamByName("SEQUENCIAL_PRODUTO")
      .SetAsInteger(q.FieldByName("SEQUENCIAL_PRODUTO").AsInteger());
  consulta->ParamByName("TIPO_DOCUMENTO").SetAsString(e.TipoDocumento);
  consulta->ParamByName("NUMERO_DOCUMENTO").SetAsInteger(F.FNumeroCertificadoGuia);
  consulta->ExecSQL();
}

certificado::Condicao SitioDoRodape(TSitioRodape sitio) {
  switch (sitio) {
    case TSitioRodape::QuebraPagina:
      return certificado::NaQuebra;
    case TSitioRodape::PaginaEstouro:
      return certificado::NaPaginaEstouro;
    case TSitioRodape::Fim:
      break;
  }
  return certificado::NoFim;
}

// The footer block at the current row, through the footer-table
// interpreter: the geometry's table, this page's totals, the party values of
// the start and the date of the site's rule.
void ImprimeRodape(TEstado& e, TSitioRodape sitio) {
  host::TF_CertificadoInspecao& F = e.F;
  // Read at every footer, whether or not this footer's table depends on it.
  const bool imprimeDados = certificado::ImprimeDadosCertificado(F);
  const TRegraData regra = e.Geometria->Rodape.Data[static_cast<int>(sitio)];
  certificado::Contexto contexto{.janela = F};
  contexto.peso = e.PesoPagina;
  contexto.quantidade = e.QuantidadePagina;
  contexto.consignatario = e.Consignatario;
  contexto.remetente = e.Remetente;
  contexto.embarcador = e.Embarcador;
  contexto.data =
      regra == TRegraData::ImprimeDadosOuHoje && !imprimeDados ? rtl::Date() : e.DataEmissao;
  contexto.comestivel = e.Comestivel;
  contexto.sitio = SitioDoRodape(sitio);
  ImprimeTabela(Destino{F.RDprint1, 0, e.Layout.DeslocamentoColuna}, e.Rodape, contexto);
}

void NovaPagina(TEstado& e) {
  e.LinhaAtual = e.PrimeiraLinha();
  e.F.RDprint1.Novapagina();
  e.QuantidadePagina = 0;
  e.PesoPagina = 0;
}

// The next observation line, as wide as the layout's observation lines
// (LarguraObservacao); the text loses that many characters, whatever the trim
// dropped.
void ImprimeLinhaObservacao(TEstado& e) {
  const size_t largura = static_cast<size_t>(e.Layout.LarguraObservacao);
  if (!e.Observacao.empty())
    e.Imprime(e.LinhaAtual, kColunaObservacao,
              e.F.RemoveQuebraLinha(rtl::Trim(rtl::Substr(e.Observacao, 0, largura))));
  e.Observacao = rtl::Substr(e.Observacao, largura);
  ++e.LinhaAtual;
}

void ImprimeItem(TEstado& e) {
  const TGeometria& g = *e.Geometria;
  const db::TQuery& q = e.F.Q_Relatorio;
  const int linha = e.LinhaAtual;
  ImprimeLinhaItem(
      e.F.RDprint1, linha,
      ColunasItem(g.ColunaDescricao, g.ColunaPeso, g.ColunaQuantidade, 10, g.ColunaNatureza), q,
      e.Layout.DeslocamentoColuna);
}

bool QuebraPagina(const TEstado& e) {
  const bool areaCheia = e.LinhaAtual - e.PrimeiraLinha() == e.LinhasItens();
  if (e.Layout.Quebra == TRegraQuebra::AreaCheia) return areaCheia;
  return e.ContadorLinhas + e.LinhasObservacao > e.LinhasItens() && areaCheia;
}

}  // namespace

void ImprimePaginaInteira(host::TF_CertificadoInspecao& F, const TLayoutPaginaInteira& layout) {
  TEstado e{F, layout};
  e.BlocoCarimbo = ComandoCarimbo(layout);
  db::TQuery& q = F.Q_Relatorio;

  if (layout.MomentoAjuste == TMomentoAjuste::NaEntrada) AjustaImpressora(F, layout);
  e.Comestivel = VerificaComestivel(F, layout);
  if (layout.MomentoAjuste == TMomentoAjuste::AposVerificacao) AjustaImpressora(F, layout);
  e.Geometria = e.Comestivel ? &layout.Comestivel : &layout.NaoComestivel;
  e.Rodape = TabelaRodape(layout, *e.Geometria);
  VerificaCampos(e);

  // The start state on row 1.
  e.LinhaAtual = e.PrimeiraLinha();
  q.First();
  ValoresIniciais(e);
  if (layout.Carimbo == TModoCarimbo::UmaVezAntesDaPrimeiraLinha) CarimbaLotes(e);

  const int linhasAntesDaObservacao = e.LinhasItens() - e.LinhasObservacao;
  while (!q.Eof()) {
    ++e.ContadorLinhas;
    if (layout.Carimbo == TModoCarimbo::PorLinha) CarimbaLotes(e);
    if (QuebraPagina(e)) {
      ImprimeRodape(e, TSitioRodape::QuebraPagina);
      NovaPagina(e);
    }
    ImprimeItem(e);
    e.QuantidadePagina += q.FieldByName("QUANTIDADE").AsFloat();
    e.PesoPagina += q.FieldByName("PESO").AsFloat();
    q.Next();
    ++e.LinhaAtual;
    // Under 'METODO_C' the DIVERSOS decision takes its reference consignee
    // and destination from these two window fields. Left alone, they would
    // hold whatever the host or an earlier document of a footer-procedure
    // layout put there, and the decision would compare this document's rows
    // with another document's first row; the walk gives them its own row 1
    // before each decision, as the footer-procedure walk does.
    F.FConsignatarioPrimeiraLinha = e.ConsignatarioLinha1;
    F.FDestinoPrimeiraLinha = e.DestinoLinha1;
    F.VerificaDiversos();
    // The observation right after the last row that fits before it.
    if (e.ContadorLinhas == linhasAntesDaObservacao)
      while (!e.Observacao.empty() && e.AreaComEspaco()) ImprimeLinhaObservacao(e);
  }

  // The last page: filler lines and the rest of the observation, on
  // overflow pages while it lasts.
  if (e.ContadorLinhas != linhasAntesDaObservacao)
    e.Observacao = layout.ObservacaoFinal == TObservacaoFinal::TextoInicial ? e.TextoInicial
                                                                            : MontaObservacao(e);
  while (!e.Observacao.empty() || e.AreaComEspaco()) {
    if (!e.AreaComEspaco()) {
      // Without a reserved band the text has no line to go to.
      if (e.LinhasObservacao == 0) break;
      ImprimeRodape(e, TSitioRodape::PaginaEstouro);
      NovaPagina(e);
      e.UltimaLinhaItem = e.PrimeiraLinha() + e.LinhasItens() - 1 - e.LinhasObservacao;
    }
    if (e.AreaComEspaco() && e.LinhaAtual <= e.UltimaLinhaItem) {
      e.Imprime(e.LinhaAtual, kColunaObservacao, RepeteCaractere('x', layout.LarguraObservacao));
      ++e.LinhaAtual;
    }
    if (e.AreaComEspaco() && e.LinhaAtual > e.UltimaLinhaItem) ImprimeLinhaObservacao(e);
  }
  ImprimeRodape(e, TSitioRodape::Fim);
}

}  // namespace printing::pagina_inteira
