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

}  // namespace core
