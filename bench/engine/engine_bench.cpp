// A statement run through the translator against the same statement written
// natively for SQLite: both prepared once and run many times.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/session.h"

namespace {

// Each call opens a fresh ":memory:" session, so every benchmark gets its own data: EMPRESA gets
// codes 1 to 1000, and BANCO gets codes 1 to 1000 in which every tenth NOME is NULL and every even
// code has ATIVO 'S'. The catalog is a function-local static because the session keeps its address
// through o.catalog, so it must outlive this call.
std::unique_ptr<db::engine::Session> OpenBenchDatabase() {
  static db::engine::Catalog catalog = [] {
    db::engine::Catalog c;
    c.AddSchema("NORVA_FIS");
    c.AddSchema("NORVA_FIN");
    return c;
  }();
  db::engine::OpenOptions o;
  o.file = ":memory:";
  o.catalog = &catalog;
  auto s = db::engine::Session::Open(o);
  s->ExecuteScript(R"(
    CREATE TABLE NORVA_FIS.EMPRESA (CODIGO_EMPRESA NUMBER(5) PRIMARY KEY, RAZAO_SOCIAL VARCHAR2(60));
    CREATE TABLE NORVA_FIN.BANCO (CODIGO_BANCO NUMBER(5) PRIMARY KEY, NOME VARCHAR2(60), ATIVO CHAR(1));
    WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 1000)
      INSERT INTO NORVA_FIS.EMPRESA SELECT I, 'Frigorífico Sanitário ' || I FROM N;
    WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 1000)
      INSERT INTO NORVA_FIN.BANCO SELECT I, CASE WHEN I % 10 = 0 THEN NULL ELSE 'Banco ' || I END,
                                         CASE WHEN I % 2 = 0 THEN 'S' ELSE 'N' END FROM N;
  )");
  return s;
}

// The same query in the Oracle dialect, which goes through the translator, and written by hand for
// SQLite. The timings are comparable only while both texts return the same rows and columns.
struct Pair {
  const char* oracle;
  const char* native;
};

// One company by its key, as the library's helper reads it.
const Pair kLookup = {
    "select RAZAO_SOCIAL NOME from NORVA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa",
    "SELECT RAZAO_SOCIAL AS NOME FROM NORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = ?1"};

// A scan of 500 rows with NVL and DECODE.
const Pair kScan = {
    "SELECT CODIGO_BANCO, NVL(NOME, ' ') NOME, DECODE(ATIVO, 'S', 'Sim', 'Não') SITUACAO "
    "FROM NORVA_FIN.BANCO WHERE CODIGO_BANCO > :1",
    "SELECT CODIGO_BANCO, coalesce(NOME, ' ') AS NOME, CASE ATIVO WHEN 'S' THEN 'Sim' ELSE 'Não' "
    "END AS SITUACAO "
    "FROM NORVA_FIN.BANCO WHERE CODIGO_BANCO > ?1"};

// The Oracle text is prepared once. Each iteration rebinds the key, executes and reads every
// column of every row as an rtl::Variant.
void RunTranslated(benchmark::State& state, const Pair& pair, double key) {
  auto session = OpenBenchDatabase();
  auto st = session->Prepare(pair.oracle);
  // Both Pairs have exactly one parameter (:empresa and :1), and it is looked up by the name the
  // translator reports.
  const std::string name = st->ParamNames()[0];
  size_t bytes = 0;
  for (auto _ : state) {
    st->Bind(name, rtl::Variant(key));
    st->Execute();
    while (st->Next())
      for (int i = 0; i < st->ColumnCount(); ++i) {
        const rtl::Variant v = st->Value(i);
        // This uses the same weights as RunNative, 16 per string and 8 for anything else. The
        // tally exists only so the reads cannot be optimised away.
        bytes += v.IsString() ? 16 : 8;
      }
  }
  benchmark::DoNotOptimize(bytes);
}

// The native statement on the raw SQLite API. With `as_values`, every value
// read becomes the rtl::Variant a client field holds, as the engine's
// statements hand them out; that is the like-for-like comparison of the
// statements. Without, the difference also shows the cost of the variants.
void RunNative(benchmark::State& state, const Pair& pair, double key, bool as_values) {
  auto session = OpenBenchDatabase();
  // The native path runs on the very connection and tables the translated path uses.
  sqlite3* db = static_cast<sqlite3*>(session->NativeHandle());
  sqlite3_stmt* st = nullptr;
  // Prepared once, outside the timed loop. SQLITE_PREPARE_PERSISTENT tells SQLite the statement
  // will be reused many times.
  sqlite3_prepare_v3(db, pair.native, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
  size_t bytes = 0;
  for (auto _ : state) {
    // The reset is needed before each reuse of the statement. The double key is rebound as an
    // integer, so 417.0 becomes 417.
    sqlite3_reset(st);
    sqlite3_bind_int64(st, 1, static_cast<sqlite3_int64>(key));
    while (sqlite3_step(st) == SQLITE_ROW)
      for (int i = 0; i < sqlite3_column_count(st); ++i) {
        // Integers and floats both fall to the double branch. NULLs always build a Variant,
        // whatever as_values says.
        const int type = sqlite3_column_type(st, i);
        if (type == SQLITE_TEXT) {
          // A view of the column's bytes, which SQLite keeps valid only until the next step or
          // reset.
          const std::string_view text(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                      static_cast<size_t>(sqlite3_column_bytes(st, i)));
          if (as_values) {
            const rtl::Variant v(text);
            benchmark::DoNotOptimize(&v);
          } else {
            const std::string s(text);
            benchmark::DoNotOptimize(s.data());
          }
          bytes += 16;
        } else if (type == SQLITE_NULL) {
          const rtl::Variant v = rtl::Variant::Null();
          benchmark::DoNotOptimize(&v);
          bytes += 8;
        } else {
          const double d = sqlite3_column_double(st, i);
          if (as_values) {
            const rtl::Variant v(d);
            benchmark::DoNotOptimize(&v);
          } else {
            benchmark::DoNotOptimize(d);
          }
          bytes += 8;
        }
      }
  }
  sqlite3_finalize(st);
  benchmark::DoNotOptimize(bytes);
}

// Key 417 matches exactly one EMPRESA row. Key 500 makes the scan return codes 501 to 1000, which
// is 500 rows.
void BM_LookupTranslated(benchmark::State& state) { RunTranslated(state, kLookup, 417); }
void BM_LookupNative(benchmark::State& state) { RunNative(state, kLookup, 417, true); }
void BM_LookupNativeRawApi(benchmark::State& state) { RunNative(state, kLookup, 417, false); }
void BM_ScanTranslated(benchmark::State& state) { RunTranslated(state, kScan, 500); }
void BM_ScanNative(benchmark::State& state) { RunNative(state, kScan, 500, true); }
void BM_ScanNativeRawApi(benchmark::State& state) { RunNative(state, kScan, 500, false); }

// Preparing a text already seen costs a cache lookup, not a translation.
void BM_PrepareCachedText(benchmark::State& state) {
  auto session = OpenBenchDatabase();
  // The text is prepared once before the loop, so every timed Prepare finds it already seen.
  session->Prepare(kLookup.oracle);
  for (auto _ : state) benchmark::DoNotOptimize(session->Prepare(kLookup.oracle));
}
// A fresh SQLite prepare and finalize of the native text on each iteration. This is the cost the
// cached translated prepare is measured against.
void BM_PrepareNative(benchmark::State& state) {
  auto session = OpenBenchDatabase();
  sqlite3* db = static_cast<sqlite3*>(session->NativeHandle());
  for (auto _ : state) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, kLookup.native, -1, &st, nullptr);
    sqlite3_finalize(st);
  }
}

BENCHMARK(BM_LookupTranslated);
BENCHMARK(BM_LookupNative);
BENCHMARK(BM_LookupNativeRawApi);
BENCHMARK(BM_ScanTranslated);
BENCHMARK(BM_ScanNative);
BENCHMARK(BM_ScanNativeRawApi);
BENCHMARK(BM_PrepareCachedText);
BENCHMARK(BM_PrepareNative);

}  // namespace
