/*
 * Rewrites statements held as line lists in which the marker lines kMarcadorWhere and
 * kMarcadorOrderBy bound the condition and the order. EmbrulhaPesquisa wraps a caller's statement
 * as a sub-select followed by both markers. AplicaCondicao replaces the lines between the markers,
 * and OrdenaPorCampo replaces everything from the last order marker on. OrdenacaoPorTitulo works
 * on flat text instead, and the filter part turns criteria into condition lines that MontaFiltro
 * places after the where marker.
 */
#include "core/sql_rewrite.h"

#include "rtl/format.h"
#include "rtl/text.h"

namespace core {

// Doubles embedded quotes: a"b becomes "a""b".
std::string CampoCitado(std::string_view campo) {
  return "\"" + rtl::ReplaceAll(campo, "\"", "\"\"") + "\"";
}

int UltimaLinhaCom(const rtl::TStringList& sql, std::string_view marcador) {
  for (int i = sql.Count() - 1; i >= 0; --i)
    if (sql[i].find(marcador) != std::string::npos) return i;
  return -1;
}

rtl::TStringList OrdenaPorCampo(const rtl::TStringList& sql, std::string_view campo,
                                TRegraMarcadorWhere regra, std::string_view direcao) {
  // Looks through the whole text, including the ORDER BY lines that are cut just below.
  const bool tem_where = sql.Text().find(kMarcadorWhere) != std::string::npos;
  rtl::TStringList resultado;
  resultado.Assign(sql);
  const int order_by = UltimaLinhaCom(resultado, kMarcadorOrderBy);
  if (order_by >= 0)
    while (resultado.Count() > order_by) resultado.Delete(resultado.Count() - 1);
  // SemMarcadorNoTexto adds a where marker only when none exists anywhere. The other rule adds one
  // whenever no order marker was found, even if a where marker is already present.
  const bool acrescenta_where =
      regra == TRegraMarcadorWhere::SemMarcadorNoTexto ? !tem_where : order_by < 0;
  if (acrescenta_where) resultado.Add(kMarcadorWhere);
  resultado.Add(kMarcadorOrderBy);
  std::string linha = "ORDER BY " + CampoCitado(campo);
  if (!direcao.empty()) linha += " " + std::string(direcao);
  resultado.Add(linha);
  return resultado;
}

rtl::TStringList EmbrulhaPesquisa(std::string_view sql, std::string_view campo_ordem) {
  rtl::TStringList linhas;
  // EmbrulhaPesquisa("SELECT a FROM t", " a ") gives: SELECT * FROM (, SELECT a FROM t, ), where
  // marker, order marker, ORDER BY "a".
  linhas.Add("SELECT * FROM (");
  linhas.Add(std::string(sql));
  linhas.Add(")");
  linhas.Add(kMarcadorWhere);
  linhas.Add(kMarcadorOrderBy);
  const std::string campo = rtl::Trim(campo_ordem);
  if (!campo.empty()) linhas.Add("ORDER BY " + CampoCitado(campo));
  return linhas;
}

std::string TextoLiteral(std::string_view valor) {
  return "'" + rtl::ReplaceAll(valor, "'", "''") + "'";
}

std::string Predicado(std::string_view operador, std::string_view valor) {
  const std::string texto = rtl::Trim(valor);
  // The value is trimmed first: ("Iniciado", " ab ") gives "LIKE 'ab%' ". Any other operator is
  // written as given before the literal.
  if (operador == "Contendo") return "LIKE " + TextoLiteral("%" + texto + "%") + " ";
  if (operador == "Iniciado") return "LIKE " + TextoLiteral(texto + "%") + " ";
  if (operador == "Finalizado") return "LIKE " + TextoLiteral("%" + texto) + " ";
  return std::string(operador) + " " + TextoLiteral(texto) + " ";
}

rtl::TStringList AplicaCondicao(const rtl::TStringList& sql, std::string_view condicao) {
  rtl::TStringList resultado;
  resultado.Assign(sql);
  int where = UltimaLinhaCom(resultado, kMarcadorWhere);
  const int order_by = UltimaLinhaCom(resultado, kMarcadorOrderBy);
  // With markers where=3 and order=4, the old where marker is deleted, and the new marker and
  // condition are inserted at 3 and 4. A second call sees where=3 and order=5 and deletes both
  // lines, so each call replaces the condition.
  if (where < 0) where = order_by < 0 ? resultado.Count() : order_by;
  if (order_by > where)
    for (int i = 0; i < order_by - where; ++i) resultado.Delete(where);
  resultado.Insert(where, kMarcadorWhere);
  resultado.Insert(where + 1, std::string(condicao));
  return resultado;
}

namespace {

// Characters from 1-based position `de` up to and including `ate`; empty
// when the range holds none.
std::string Trecho(std::string_view texto, long de, long ate) {
  if (de < 1) de = 1;
  if (ate > static_cast<long>(texto.size())) ate = static_cast<long>(texto.size());
  if (ate < de) return {};
  return std::string(texto.substr(static_cast<size_t>(de - 1), static_cast<size_t>(ate - de + 1)));
}

// 1-based position of the first occurrence; 0 when absent.
long Posicao(std::string_view texto, std::string_view parte) {
  const size_t pos = texto.find(parte);
  return pos == std::string_view::npos ? 0 : static_cast<long>(pos) + 1;
}

}  // namespace

std::string OrdenacaoPorTitulo(std::string_view texto, std::string_view campo) {
  const std::string minusculas = rtl::LowerCase(texto);
  // Finds the first occurrences in a lowercased copy, so the keywords match in any case.
  const long w = Posicao(minusculas, "where");
  const long b = Posicao(minusculas, "order by");
  const long fim = static_cast<long>(texto.size());
  std::string cabeca(texto);
  std::string condicao;
  std::string ordem;
  if (b > 0) {
    // 9 and 6 are the lengths of "order by " and "where ". fim - 2 leaves out the text's last two
    // characters.
    ordem = Trecho(texto, b + 9, fim - 2);
    cabeca = Trecho(texto, 1, b - 1);
  }
  if (w > 0) {
    condicao = b > 0 ? Trecho(texto, w + 6, b - 1) : Trecho(texto, w + 6, fim - 2);
    cabeca = Trecho(texto, 1, w - 1);
  }
  std::string resultado = cabeca;
  condicao = rtl::Trim(condicao);
  if (!condicao.empty()) resultado += " where " + condicao;
  const std::string citado = CampoCitado(campo);
  const bool ascendente =
      texto.find(" order by " + citado + " ASC /* ORDER ASC */") != std::string_view::npos;
  const char* direcao = ascendente ? " DESC /* ORDER DESC */" : " ASC /* ORDER ASC */";
  // When the old order is exactly the quoted column with no direction, as EmbrulhaPesquisa writes
  // it, the result carries no ORDER BY at all.
  if (ordem != citado) resultado += " order by " + citado + direcao;
  return resultado;
}

// ---- filters of a list

namespace {

bool EhNumero(std::string_view texto) {
  // An optional leading '-', at least one digit and at most one '.': "-.5" and "1." pass, while
  // ".", "" and "1.2.3" fail.
  size_t i = texto.empty() || texto[0] != '-' ? 0 : 1;
  int digitos = 0;
  int pontos = 0;
  for (; i < texto.size(); ++i) {
    if (texto[i] >= '0' && texto[i] <= '9')
      ++digitos;
    else if (texto[i] == '.' && ++pontos == 1)
      continue;
    else
      return false;
  }
  return digitos > 0;
}

const char* OperadorSQL(std::string_view operador) {
  struct Par {
    const char* nome;
    const char* sql;
  };
  static const Par tabela[] = {{"IGUAL", "="},       {"MAIOR", ">"},         {"MAIOR IGUAL", ">="},
                               {"MENOR", "<"},       {"MENOR IGUAL", "<="},  {"DIFERENTE", "<>"},
                               {"INICIADO", "LIKE"}, {"FINALIZADO", "LIKE"}, {"CONTENDO", "LIKE"},
                               {"ENTRE", "BETWEEN"}, {"NULO", "IS NULL"},    {"DENTRO", "IN"}};
  // The match is exact and case-sensitive after the caller's trim. An unknown name yields nullptr.
  for (const Par& par : tabela)
    if (operador == par.nome) return par.sql;
  return nullptr;
}

}  // namespace

std::string ValorFiltro(std::string_view valor, TTipoValorFiltro tipo) {
  switch (tipo) {
    case TTipoValorFiltro::Texto:
      return TextoLiteral(valor);
    case TTipoValorFiltro::DataHora: {
      rtl::TDateTime data;
      // The parsed date is rewritten as dd/mm/yyyy inside TO_DATE, whatever format TryStrToDate
      // accepted.
      if (!rtl::TryStrToDate(valor, data))
        throw EDataInvalida("Data Inválida!\n\rFormato válido : DD/MM/AAAA");
      return "TO_DATE(" + TextoLiteral(rtl::FormatDateTime("dd/mm/yyyy", data)) + ", 'DD-MM-YYYY')";
    }
    case TTipoValorFiltro::Numero:
      break;
  }
  // Numero, and any value not handled above, must pass EhNumero and is written unquoted.
  if (!EhNumero(valor)) throw ECriterioInvalido("Erro no Critério de Seleção!");
  return std::string(valor);
}

std::string CondicaoFiltro(const TCriterioFiltro& criterio, bool primeiro, TTipoValorFiltro tipo) {
  const std::string operador = rtl::Trim(criterio.operador);
  const std::string conector = rtl::Trim(criterio.conector);
  const char* sql = OperadorSQL(operador);
  // The connector of the first criterion is ignored. Every later criterion needs "E" or "OU".
  if (!sql || (!primeiro && conector != "E" && conector != "OU"))
    throw ECriterioInvalido("Erro no Critério de Seleção!");
  std::string linha = primeiro ? "" : conector == "E" ? "AND" : "OR";
  linha += "  " + CampoCitado(rtl::Trim(criterio.campo)) + " " + sql + " ";
  if (operador == "NULO") return linha;
  // Items are split on commas and each is trimmed and formatted by tipo. "UF" DENTRO "SP, RJ" as
  // text gives `  "UF" IN ('SP','RJ')`.
  if (operador == "DENTRO") {
    std::string itens;
    std::string_view lista = criterio.valor1;
    for (;;) {
      const size_t virgula = lista.find(',');
      if (!itens.empty()) itens += ",";
      itens += ValorFiltro(rtl::Trim(lista.substr(0, virgula)), tipo);
      if (virgula == std::string_view::npos) break;
      lista.remove_prefix(virgula + 1);
    }
    return linha + "(" + itens + ")";
  }
  std::string valor = rtl::Trim(criterio.valor1);
  // The wildcards are added before ValorFiltro, so with Numero or DataHora a '%' makes the value
  // fail its check and throw.
  if (operador == "INICIADO") valor += "%";
  if (operador == "FINALIZADO") valor = "%" + valor;
  if (operador == "CONTENDO") valor = "%" + valor + "%";
  linha += ValorFiltro(valor, tipo);
  if (operador == "ENTRE") linha += " AND " + ValorFiltro(rtl::Trim(criterio.valor2), tipo);
  return linha;
}

TSentencasFiltro MontaFiltro(const rtl::TStringList& sql,
                             const std::vector<std::string>& condicoes) {
  TSentencasFiltro sentencas;
  rtl::TStringList base;
  base.Assign(sql);
  rtl::TStringList ordem;
  const int order_by = UltimaLinhaCom(base, kMarcadorOrderBy);
  // The lines from the last order marker on are set aside, and then everything from the last where
  // marker is cut, which drops the old condition.
  if (order_by >= 0) {
    for (int i = order_by; i < base.Count(); ++i) ordem.Add(base[i]);
    while (base.Count() > order_by) base.Delete(base.Count() - 1);
  }
  const int where = UltimaLinhaCom(base, kMarcadorWhere);
  if (where >= 0)
    while (base.Count() > where) base.Delete(base.Count() - 1);
  sentencas.teste.Assign(base);
  // The test statement wraps the conditions in parentheses and adds "AND 1 = 0", so it returns no
  // rows whatever the conditions match.
  if (!condicoes.empty()) {
    base.Add(kMarcadorWhere);
    base.Add("WHERE ");
    sentencas.teste.Assign(base);
    sentencas.teste.Add("(");
    for (const std::string& condicao : condicoes) {
      base.Add(condicao);
      sentencas.teste.Add(condicao);
    }
    sentencas.teste.Add(")");
    sentencas.teste.Add("AND 1 = 0");
  } else {
    sentencas.teste.Add("WHERE 1 = 0");
  }
  // Without conditions, the applied statement has no where marker and no condition; the saved
  // order lines follow either way.
  sentencas.aplicada.Assign(base);
  sentencas.aplicada.AddStrings(ordem);
  return sentencas;
}

}  // namespace core
