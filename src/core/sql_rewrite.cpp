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

}  // namespace core
