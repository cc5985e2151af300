/*
 * Implements, in C++, the routines of several server packages and registers them with the engine
 * catalog through RegisterPackages. The session's package state is a map of keys to values. It
 * holds the current company and rights flags of PKG_NORVA. It also holds the inconsistency rows
 * noted by PKG_INCONSISTENCIA_CONTABIL, which stay there until ZERA_INCONSISTENCIA erases them.
 * The other routines run queries through the routine context and shape their results, turning a
 * missing argument into Null.
 */
#include "database/packages.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "rtl/exceptions.h"
#include "rtl/text.h"

namespace database {

namespace {

using db::ColumnKind;
using db::engine::ArgMode;
using db::engine::Args;
using db::engine::Catalog;
using db::engine::RoutineContext;
using rtl::Variant;

// A company code given to a routine: an integral number, or nothing.
bool ReadCode(const Variant& value, int64_t& code) {
  // A clear value reports "nothing" and leaves `code` untouched.
  if (value.IsClear()) return false;
  double number = 0;
  try {
    number = value.AsFloat();
  } catch (const rtl::Exception&) {
    // A value that cannot be read as a number raises the conversion error here instead of
    // returning false.
    db::engine::RaiseOracleError(
        6502, "PL/SQL: numeric or value error: character to number conversion error");
  }
  // Only whole finite numbers pass: 3 and 3.0 give code 3, while 1.5 is refused.
  if (!std::isfinite(number) || number != std::floor(number)) return false;
  code = static_cast<int64_t>(number);
  return true;
}

// ---- NORVA.PKG_NORVA: current company and rights of the session ----

Variant GetEmpresa(RoutineContext& ctx, Args&) { return EstadoPacote(ctx.State(), kEstadoEmpresa); }

// The rights flags read 0 when never set, so a session without flags is refused nothing.
Variant GetNoInsert(RoutineContext& ctx, Args&) {
  return EstadoPacote(ctx.State(), kEstadoNoInsert, Variant::FromInt64(0));
}
Variant GetNoUpdate(RoutineContext& ctx, Args&) {
  return EstadoPacote(ctx.State(), kEstadoNoUpdate, Variant::FromInt64(0));
}
Variant GetNoDelete(RoutineContext& ctx, Args&) {
  return EstadoPacote(ctx.State(), kEstadoNoDelete, Variant::FromInt64(0));
}

Variant SetEmpresa(RoutineContext& ctx, Args& args) {
  int64_t code = 0;
  // The clear check comes first so that a missing company gets its own message instead of the
  // "inválida" one.
  if (args[0].IsClear()) {
    db::engine::RaiseApplicationError(kApplicationError, "Empresa não informada.");
  }
  if (!ReadCode(args[0], code)) {
    db::engine::RaiseApplicationError(kApplicationError,
                                      "Empresa inválida: " + args[0].AsString() + ".");
  }
  Variant found = ctx.QueryValue("SELECT COUNT(1) FROM NORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1",
                                 {{"1", Variant::FromInt64(code)}});
  // A Null count is treated like a count of 0, so the company counts as not registered.
  if (found.IsNull() || found.AsInteger() == 0) {
    db::engine::RaiseApplicationError(kApplicationError,
                                      "Empresa " + std::to_string(code) + " não cadastrada.");
  }
  // The state changes only after every check has passed, so a refused call keeps the previous
  // company.
  ctx.State().package[kEstadoEmpresa] = Variant::FromInt64(code);
  return Variant();
}

// ---- NORVA.SET_NLS_PARAMETERS ----

Variant SetNlsParameters(RoutineContext& ctx, Args&) {
  // Replaces the whole NLS settings of the session, not single fields.
  ctx.State().nls = ProductNlsSettings();
  return Variant();
}

// ---- NORVA.PKG_ERRO.MENSAGEM_ERRO ----

Variant MensagemErroRoutine(RoutineContext&, Args& args) {
  // A clear argument and an empty translated message both give SQL Null instead of an empty
  // string.
  if (args[0].IsClear()) return Variant::Null();
  std::string text = MensagemErro(args[0].AsString());
  if (text.empty()) return Variant::Null();
  return Variant(std::move(text));
}

// ---- NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL ----
// The accounting package notes in its package state what a posting could not
// do; the state survives a rollback, as Oracle package state does, so the
// notes of a failed save are still there when the error is shown.
// GRAVA_INCONSISTENCIA records the noted rows in the session's list, and
// ZERA_INCONSISTENCIA forgets them.

constexpr const char* kInconsistencyColumns =
    "CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO";
// Each noted row is stored flat under "PKG_INCONSISTENCIA_CONTABIL.<row>.<column>", and the number
// of rows is stored under kNotedCount. After two REGISTRA calls the count is 2 and the keys run
// from .0.0 to .1.5.
constexpr int kInconsistencyColumnCount = 6;
constexpr const char* kNotedCount = "PKG_INCONSISTENCIA_CONTABIL.NOTADAS";

std::string NotedKey(int64_t row, int column) {
  return "PKG_INCONSISTENCIA_CONTABIL." + std::to_string(row) + "." + std::to_string(column);
}

// Counts as 0 when nothing has been noted since the last ZERA.
int64_t NotedRows(RoutineContext& ctx) {
  auto& package = ctx.State().package;
  const auto it = package.find(kNotedCount);
  return it == package.end() ? 0 : it->second.AsInteger();
}

Variant RegistraInconsistencia(RoutineContext& ctx, Args& args) {
  // The new row takes index `row`, the old count, and its arguments are stored in the same order
  // as kInconsistencyColumns.
  const int64_t row = NotedRows(ctx);
  auto& package = ctx.State().package;
  for (int column = 0; column < kInconsistencyColumnCount; ++column)
    package[NotedKey(row, column)] = args[static_cast<size_t>(column)];
  package[kNotedCount] = Variant::FromInt64(row + 1);
  return Variant();
}

// Inserts every noted row in noting order, binding :1 to :6 to the six stored columns. The notes
// stay in the state afterwards, so a second call inserts them again until ZERA_INCONSISTENCIA
// runs.
Variant GravaInconsistencia(RoutineContext& ctx, Args&) {
  const int64_t rows = NotedRows(ctx);
  for (int64_t row = 0; row < rows; ++row) {
    RoutineContext::Binds binds;
    for (int column = 0; column < kInconsistencyColumnCount; ++column)
      binds.emplace_back(std::to_string(column + 1), ctx.State().package[NotedKey(row, column)]);
    ctx.Execute(std::string("INSERT INTO NORVA_FIS.INCONSISTENCIA_CONTABILIZACAO (") +
                    kInconsistencyColumns + ") VALUES (:1, :2, :3, :4, :5, :6)",
                binds);
  }
  return Variant();
}

// Erases exactly the keys that the count covers and then the count itself, so NotedRows is 0
// again.
Variant ZeraInconsistencia(RoutineContext& ctx, Args&) {
  const int64_t rows = NotedRows(ctx);
  auto& package = ctx.State().package;
  for (int64_t row = 0; row < rows; ++row)
    for (int column = 0; column < kInconsistencyColumnCount; ++column)
      package.erase(NotedKey(row, column));
  package.erase(kNotedCount);
  return Variant();
}

// ---- Printing ----

// NORVA_FRO.DESCRICAO_EQUIPAMENTO(codigo): the equipment's description.
Variant DescricaoEquipamento(RoutineContext& ctx, Args& args) {
  // A clear code returns Null without querying.
  if (args[0].IsClear()) return Variant::Null();
  return ctx.QueryValue("SELECT DESCRICAO FROM NORVA_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = :1",
                        {{"1", args[0]}});
}

// NORVA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO(codigo_empresa): the date the
// company is invoicing for: its parameter row's DATA_FATURAMENTO when set,
// else today.
Variant DataFaturamento(RoutineContext& ctx, Args& args) {
  // Starts as Null so that a clear company skips the query and falls through to today.
  Variant date = Variant::Null();
  if (!args[0].IsClear()) {
    date = ctx.QueryValue(
        "SELECT DATA_FATURAMENTO FROM NORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :1",
        {{"1", args[0]}});
  }
  // floor drops the time of day: a Now of 45356.75 gives 45356.0.
  if (date.IsClear()) return Variant::FromDateTime(std::floor(ctx.Now()));
  return Variant::FromDateTime(date.AsDateTime());
}

}  // namespace

// Looks the key up without inserting it, which keeps the state const; a missing key yields
// `ausente`.
rtl::Variant EstadoPacote(const db::engine::SessionState& estado, const char* chave,
                          rtl::Variant ausente) {
  auto it = estado.package.find(chave);
  return it == estado.package.end() ? ausente : it->second;
}

db::engine::NlsSettings ProductNlsSettings() {
  db::engine::NlsSettings nls;
  // Decimal comma first, then the dot as the group separator.
  nls.numeric_characters = ",.";
  nls.date_format = "DD/MM/YYYY HH24:MI:SS";
  nls.language = "BRAZILIAN PORTUGUESE";
  nls.territory = "BRAZIL";
  return nls;
}

// The two lambdas fill the routine description. A function also carries its result kind, while a
// procedure leaves it at its default. The number of In modes given is the routine's argument
// count.
void RegisterPackages(Catalog& catalog) {
  auto function = [&](std::string name, std::vector<ArgMode> params, db::engine::RoutineBody body,
                      ColumnKind kind) {
    catalog.RegisterRoutine({.name = std::move(name),
                             .is_function = true,
                             .params = std::move(params),
                             .body = std::move(body),
                             .result_kind = kind});
  };
  auto procedure = [&](std::string name, std::vector<ArgMode> params,
                       db::engine::RoutineBody body) {
    catalog.RegisterRoutine({.name = std::move(name),
                             .is_function = false,
                             .params = std::move(params),
                             .body = std::move(body)});
  };
  const ArgMode in = ArgMode::In;

  function("NORVA.PKG_NORVA.GET_EMPRESA", {}, GetEmpresa, ColumnKind::Number);
  procedure("NORVA.PKG_NORVA.SET_EMPRESA", {in}, SetEmpresa);
  function("NORVA.PKG_NORVA.GET_NO_INSERT", {}, GetNoInsert, ColumnKind::Number);
  function("NORVA.PKG_NORVA.GET_NO_UPDATE", {}, GetNoUpdate, ColumnKind::Number);
  function("NORVA.PKG_NORVA.GET_NO_DELETE", {}, GetNoDelete, ColumnKind::Number);
  procedure("NORVA.SET_NLS_PARAMETERS", {}, SetNlsParameters);
  function("NORVA.PKG_ERRO.MENSAGEM_ERRO", {in}, MensagemErroRoutine, ColumnKind::String);

  // Six inputs, in the order of kInconsistencyColumns.
  procedure("NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA_INCONSISTENCIA",
            {in, in, in, in, in, in}, RegistraInconsistencia);
  procedure("NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", {}, GravaInconsistencia);
  procedure("NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", {}, ZeraInconsistencia);

  function("NORVA_FRO.DESCRICAO_EQUIPAMENTO", {in}, DescricaoEquipamento, ColumnKind::String);
  function("NORVA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO", {in}, DataFaturamento,
           ColumnKind::DateTime);

  // Done last, so one call registers the whole database catalog.
  RegisterPaymentOrderPackages(catalog);
}

}  // namespace database
