#include "core/sql_rewrite.h"

#include "rtl/text.h"

namespace core {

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
  const bool tem_where = sql.Text().find(kMarcadorWhere) != std::string::npos;
  rtl::TStringList resultado;
  resultado.Assign(sql);
  const int order_by = UltimaLinhaCom(resultado, kMarcadorOrderBy);
  if (order_by >= 0)
    while (resultado.Count() > order_by) resultado.Delete(resultado.Count() - 1);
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
  const long w = Posicao(minusculas, "where");
  const long b = Posicao(minusculas, "order by");
  const long fim = static_cast<long>(texto.size());
  std::string cabeca(texto);
  std::string condicao;
  std::string ordem;
  if (b > 0) {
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
  if (ordem != citado) resultado += " order by " + citado + direcao;
  return resultado;
}

}  // namespace core
