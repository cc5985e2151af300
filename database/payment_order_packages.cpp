// The package routines the payment-order windows call: the company filter of
// the company lists, the sales orders' pre-payment rule, and the settlement
// stand-in that records the titles an item settles. None of them commits:
// they work inside the caller's transaction.
#include <cmath>

#include "database/packages.h"

namespace database {

namespace {

using db::engine::Args;
using db::engine::RoutineContext;
using rtl::Variant;

Variant Integer(bool value) { return Variant::FromInt64(value ? 1 : 0); }

// NORVA.PERMISSAO_EMPRESA(codigo_empresa): 1 when the user may work with the
// company (NORVA.EMPRESA_PERMITIDA lists it), else 0.
Variant PermissaoEmpresa(RoutineContext& ctx, Args& args) {
  if (args[0].IsClear()) return Integer(false);
  Variant found = ctx.QueryValue(
      "SELECT COUNT(1) FROM NORVA.EMPRESA_PERMITIDA WHERE CODIGO_EMPRESA = :1", {{"1", args[0]}});
  return Integer(!found.IsClear() && found.AsInteger() > 0);
}

// NORVA_VEN.PKG_ORDEM_VENDA.VALIDA_PRE_PAGTO_FATURAMENTO(id_ordem_venda): 1
// when the sales order exists, is paid in advance (PRE_PAGAMENTO 'P' or
// empty) and its company checks advance payment at invoicing; else 0.
Variant ValidaPrePagtoFaturamento(RoutineContext& ctx, Args& args) {
  if (args[0].IsClear()) return Integer(false);
  Variant found = ctx.QueryValue(
      "SELECT COUNT(1) FROM NORVA_VEN.ORDEM_VENDA OV, NORVA_VEN.PARAMETRO_EXPORTACAO PE "
      "WHERE OV.ID_ORDEM_VENDA = :1 AND NVL(OV.PRE_PAGAMENTO, 'P') = 'P' "
      "AND PE.CODIGO_EMPRESA = OV.CODIGO_EMPRESA AND PE.VALIDA_PRE_PAGTO_FATURAMENTO = 1",
      {{"1", args[0]}});
  return Integer(!found.IsClear() && found.AsInteger() > 0);
}

constexpr const char* kDeleteSettlement =
    "DELETE FROM NORVA_FIN.LIQUIDACAO_TITULO WHERE ID_ORDEM_PAGAMENTO_ITEM = :1";

// NORVA_FIN.PKG_ORDEM_PAGAMENTO_ITEM.GERA_LIQUIDACAO_TITULOS(item, ordem,
// ordem_venda, invoice, empresa, data, valor): the item's settlement becomes
// one row of its arguments. An amount of 0 or less is refused before anything
// changes.
Variant GeraLiquidacaoTitulos(RoutineContext& ctx, Args& args) {
  const Variant& valor = args[6];
  if (valor.IsClear() || !(valor.AsFloat() > 0)) {
    db::engine::RaiseApplicationError(kApplicationError,
                                      "Valor da liquidação deve ser maior que zero.");
  }
  ctx.Execute(kDeleteSettlement, {{"1", args[0]}});
  ctx.Execute(
      "INSERT INTO NORVA_FIN.LIQUIDACAO_TITULO (ID_ORDEM_PAGAMENTO_ITEM, ID_ORDEM_PAGAMENTO, "
      "ID_ORDEM_VENDA, ID_INVOICE, CODIGO_EMPRESA, DATA_LIQUIDACAO, VALOR_LIQUIDACAO) "
      "VALUES (:1, :2, :3, :4, :5, :6, :7)",
      {{"1", args[0]},
       {"2", args[1]},
       {"3", args[2]},
       {"4", args[3]},
       {"5", args[4]},
       {"6", args[5]},
       {"7", args[6]}});
  return Variant();
}

// NORVA_FIN.PKG_ORDEM_PAGAMENTO_ITEM.EXCLUI_LIQUIDACAO_TITULOS(item): removes
// the item's settlement.
Variant ExcluiLiquidacaoTitulos(RoutineContext& ctx, Args& args) {
  ctx.Execute(kDeleteSettlement, {{"1", args[0]}});
  return Variant();
}

}  // namespace

void RegisterPaymentOrderPackages(db::engine::Catalog& catalog) {
  using db::engine::ArgMode;
  const ArgMode in = ArgMode::In;
  catalog.RegisterRoutine({.name = "NORVA.PERMISSAO_EMPRESA",
                           .params = {in},
                           .body = PermissaoEmpresa,
                           .result_kind = db::ColumnKind::Number});
  catalog.RegisterRoutine({.name = "NORVA_VEN.PKG_ORDEM_VENDA.VALIDA_PRE_PAGTO_FATURAMENTO",
                           .params = {in},
                           .body = ValidaPrePagtoFaturamento,
                           .result_kind = db::ColumnKind::Number});
  catalog.RegisterRoutine({.name = "NORVA_FIN.PKG_ORDEM_PAGAMENTO_ITEM.GERA_LIQUIDACAO_TITULOS",
                           .is_function = false,
                           .params = {in, in, in, in, in, in, in},
                           .body = GeraLiquidacaoTitulos});
  catalog.RegisterRoutine({.name = "NORVA_FIN.PKG_ORDEM_PAGAMENTO_ITEM.EXCLUI_LIQUIDACAO_TITULOS",
                           .is_function = false,
                           .params = {in},
                           .body = ExcluiLiquidacaoTitulos});
}

}  // namespace database
