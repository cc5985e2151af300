#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/session.h"
#include "rtl/exceptions.h"
#include "test_paths.h"

namespace engine_test {

inline std::string ReadSourceFile(const std::string& relative) {
  // The file is read in binary mode, so line endings and bytes reach the caller exactly as stored.
  std::ifstream in(test_paths::Source(relative), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The statements of the corpus: separated by lines holding only "/".
inline std::vector<std::string> ReadCorpus() {
  const std::string text = ReadSourceFile("tests/platform/engine/corpus.sql");
  std::vector<std::string> out;
  std::string current;
  std::istringstream in(text);
  std::string line;
  bool first = true;
  // Example: "SELECT 1\n/\nSELECT 2\nFROM X\n" gives "SELECT 1" and "SELECT 2\nFROM X". A
  // separator must equal "/" exactly, so "/ " or "/\r" is kept as statement text. A "/" with
  // nothing before it yields an empty statement.
  while (std::getline(in, line)) {
    if (line == "/") {
      out.push_back(current);
      current.clear();
      first = true;
      continue;
    }
    // Joins lines with "\n" without a leading or trailing newline.
    if (!first) current += "\n";
    current += line;
    first = false;
  }
  // Keeps a last statement that has no closing "/" after it.
  if (!current.empty()) out.push_back(current);
  return out;
}

// The installation's role password as the tests set it.
inline std::optional<std::string>& RolePassword() {
  // A function-local static, so the process has one value, and it stays set until a test resets
  // it.
  static std::optional<std::string> password;
  return password;
}

// A value the stand-in package keeps for the session.
inline rtl::Variant Package(db::engine::RoutineContext& ctx, const std::string& key,
                            rtl::Variant unset = rtl::Variant::Null()) {
  const auto& state = ctx.State().package;
  auto it = state.find(key);
  // A key never set gives `unset`, so GET_NO_INSERT returns 0 until something stores NO_INSERT.
  return it == state.end() ? unset : it->second;
}

// A catalog with stand-ins of the product's routines the statements call.
inline db::engine::Catalog& TestCatalog() {
  using db::engine::ArgMode;
  using db::engine::Args;
  using db::engine::RoutineContext;
  // Built by a lambda on first use and then reused; a function-local static is initialised once
  // even when threads race to it.
  static db::engine::Catalog catalog = [] {
    db::engine::Catalog c;
    for (const char* schema :
         {"NORVA", "NORVA_FIN", "NORVA_FIS", "NORVA_VEN", "NORVA_MAT", "NORVA_PCP", "NORVA_FRO"})
      c.AddSchema(schema);
    c.SetDefaultSchema("NORVA");
    c.RegisterRoutine({.name = "NORVA.PKG_NORVA.GET_EMPRESA",
                       .params = {},
                       .body = [](RoutineContext& ctx, Args&) { return Package(ctx, "EMPRESA"); }});
    c.RegisterRoutine({.name = "NORVA.PKG_NORVA.SET_EMPRESA",
                       .is_function = false,
                       .params = {ArgMode::In},
                       .body = [](RoutineContext& ctx, Args& a) {
                         // Stores the argument under EMPRESA in the session's package state, where
                         // GET_EMPRESA reads it back.
                         ctx.State().package["EMPRESA"] = a[0];
                         return rtl::Variant();
                       }});
    c.RegisterRoutine(
        {.name = "NORVA.PKG_NORVA.GET_NO_INSERT",
         .params = {},
         .body = [](RoutineContext& ctx, Args&) { return Package(ctx, "NO_INSERT", 0); }});
    c.RegisterRoutine(
        {.name = "NORVA.PKG_NORVA.GET_NO_UPDATE",
         .params = {},
         .body = [](RoutineContext& ctx, Args&) { return Package(ctx, "NO_UPDATE", 0); }});
    c.RegisterRoutine({.name = "NORVA.PKG_NORVA.GET_NO_DELETE",
                       .params = {},
                       .body = [](RoutineContext&, Args&) { return rtl::Variant::Null(); }});
    c.RegisterRoutine({.name = "NORVA.SET_NLS_PARAMETERS",
                       .is_function = false,
                       .params = {},
                       .body = [](RoutineContext& ctx, Args&) {
                         // Changes the context's number and date formats; later statements in the
                         // session may format values with them.
                         ctx.State().nls.numeric_characters = ",.";
                         ctx.State().nls.date_format = "DD/MM/YYYY HH24:MI:SS";
                         return rtl::Variant();
                       }});
    c.RegisterRoutine(
        {.name = "NORVA.PKG_ERRO.MENSAGEM_ERRO",
         .params = {ArgMode::In},
         .body = [](RoutineContext&, Args& a) { return rtl::Variant("Erro: " + a[0].AsString()); },
         .result_kind = db::ColumnKind::String});
    c.RegisterRoutine({.name = "NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA",
                       .is_function = false,
                       .params = {},
                       .body = [](RoutineContext&, Args&) { return rtl::Variant(); }});
    c.RegisterRoutine({.name = "NORVA_FRO.DESCRICAO_EQUIPAMENTO",
                       .params = {ArgMode::In},
                       .body =
                           [](RoutineContext&, Args& a) {
                             return a[0].IsNull() ? rtl::Variant::Null()
                                                  : rtl::Variant("Caminhão " + a[0].AsString());
                           },
                       .result_kind = db::ColumnKind::String});
    c.RegisterRoutine({.name = "NORVA.PERMISSAO_EMPRESA",
                       .params = {ArgMode::In},
                       .body = [](RoutineContext&, Args& a) {
                         // Example: an argument of 9 gives 0 and any other value gives 1.
                         return rtl::Variant(a[0].AsInteger() == 9 ? 0 : 1);
                       }});
    c.RegisterRoutine(
        {.name = "NORVA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO",
         .params = {ArgMode::In},
         .body = [](RoutineContext& ctx, Args&) { return rtl::Variant::FromDateTime(ctx.Now()); },
         .result_kind = db::ColumnKind::DateTime});
    c.RegisterRoutine({.name = "NORVA_VEN.PKG_ORDEM_VENDA.VALIDA_PRE_PAGTO_FATURAMENTO",
                       .params = {ArgMode::In},
                       .body = [](RoutineContext&, Args&) { return rtl::Variant(1); }});
    c.RegisterRoutine({.name = "NORVA_FIN.PKG_ORDEM_PAGAMENTO_ITEM.GERA_LIQUIDACAO_TITULOS",
                       .is_function = false,
                       .params = std::vector<ArgMode>(7, ArgMode::In),
                       .body = [](RoutineContext& ctx, Args& a) {
                         // a[6] is the last of the seven In arguments, kept so that a test can
                         // read it back as LIQUIDADO.
                         ctx.State().package["LIQUIDADO"] = a[6];
                         return rtl::Variant();
                       }});
    c.RegisterRoutine(
        {.name = "NORVA_FIN.PKG_ORDEM_PAGAMENTO_ITEM.EXCLUI_LIQUIDACAO_TITULOS",
         .is_function = false,
         .params = {ArgMode::In},
         .body = [](RoutineContext& ctx, Args& a) {
           // Runs a further statement inside the routine, with the routine's argument bound to
           // :ID.
           ctx.Execute(
               "DELETE NORVA_FIN.ORDEM_PAGAMENTO_CONTRATO WHERE ID_ORDEM_PAGAMENTO_ITEM = :ID",
               {{"ID", a[0]}});
           return rtl::Variant();
         }});
    c.RegisterRoutine({.name = "NORVA.PKG_TESTE.FALHA",
                       .is_function = false,
                       .params = {},
                       .body = [](RoutineContext&, Args&) -> rtl::Variant {
                         // This call raises and never returns, so the lambda states its return
                         // type, having no return statement.
                         db::engine::RaiseApplicationError(-20001, "Falha da rotina");
                       }});
    c.RegisterRoutine({.name = "NORVA.PKG_TESTE.DOBRA",
                       .is_function = false,
                       .params = {ArgMode::In, ArgMode::Out},
                       .body = [](RoutineContext&, Args& a) {
                         // Writes the Out argument: an In value of 2.5 gives 5.
                         a[1] = rtl::Variant(a[0].AsFloat() * 2);
                         return rtl::Variant();
                       }});
    c.RegisterRoutine(
        {.name = "NORVA.PKG_TESTE.GRAVA_E_CONFIRMA",
         .is_function = false,
         .params = {ArgMode::In},
         .body = [](RoutineContext& ctx, Args& a) {
           ctx.Execute("INSERT INTO NORVA.CLAUSULA_IN (CHAVE) VALUES (:C)", {{"C", a[0]}});
           // Commits from inside the routine, after its own insert.
           ctx.Execute("COMMIT");
           return rtl::Variant();
         }});
    // The callback gives the password at the moment it is asked for, not the one at registration.
    c.RegisterRole("NORVA_USER", [] { return RolePassword(); });
    c.RegisterSessionTable("NORVA.NORVA_SESSION",
                           "NAME VARCHAR2(100), C_VALUE VARCHAR2(4000), N_VALUE NUMBER");
    c.RegisterSessionTable("NORVA_FIS.INCONSISTENCIA_CONTABILIZACAO",
                           "DATA DATE, ESPECIE VARCHAR2(20), DESCRICAO_ERRO VARCHAR2(2000)");
    return c;
  }();
  return catalog;
}

// An in-memory database with the fixture tables.
inline std::unique_ptr<db::engine::Session> OpenFixture(bool with_tables = true) {
  db::engine::OpenOptions o;
  // Every call gets a new, empty in-memory SQLite database, so sessions never see each other's
  // rows.
  o.file = ":memory:";
  o.catalog = &TestCatalog();
  o.user = "norva$admin";
  auto s = db::engine::Session::Open(o);
  // Passing false gives a session that has the catalog and its schemas but none of the fixture
  // tables.
  if (with_tables) s->ExecuteScript(ReadSourceFile("tests/platform/engine/fixture.sql"));
  return s;
}

}  // namespace engine_test
