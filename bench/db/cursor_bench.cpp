// Walking 100,000 rows through a query (Next, FieldByName(...).AsFloat)
// against a plain sqlite3 step loop over the same statement and file. Both
// loops read the same columns: the query copies every selected column of a
// row, so the statements select the columns the walk reads.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "db/database.h"
#include "db/query.h"
#include "engine/session.h"

namespace {

constexpr int kRows = 100000;
const char* const kColumnNames[] = {"VALOR", "PESO", "ID"};

std::string Statement(int columns) {
  std::string text = "select ";
  for (int c = 0; c < columns; ++c) text += std::string(c ? ", " : "") + kColumnNames[c];
  return text + " from item";
}

// A folder of this run's own, removed when the run ends, so that runs at
// once never share a database file.
class RunFolder {
 public:
  RunFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "norva-db-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create " + pattern);
    path_ = pattern;
  }
  ~RunFolder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A database of the embedded engine with one table of kRows rows.
const std::string& DatabaseFile() {
  static const RunFolder folder;
  static const std::string file = [] {
    const std::filesystem::path path = folder.Path() / "bench.sqlite";
    db::engine::OpenOptions options;
    options.file = path.string();
    options.create = true;
    auto session = db::engine::Session::Open(options);
    session->ExecuteScript(
        "create table item (id number, valor number, peso number, nome varchar2(30));"
        "with recursive n(i) as (select 0 union all select i + 1 from n where i < " +
        std::to_string(kRows - 1) +
        ") insert into item select i, i * 1.25, i * 0.5, 'Não' from n;");
    return path.string();
  }();
  return file;
}

void BareSqliteLoop(benchmark::State& state) {
  const int columns = static_cast<int>(state.range(0));
  const std::string text = Statement(columns);
  sqlite3* handle = nullptr;
  // The connection flags of the embedded engine.
  sqlite3_open_v2(DatabaseFile().c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                  nullptr);
  for (auto _ : state) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(handle, text.c_str(), -1, &statement, nullptr);
    double sum = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
      for (int c = 0; c < columns; ++c) sum += sqlite3_column_double(statement, c);
    }
    sqlite3_finalize(statement);
    benchmark::DoNotOptimize(sum);
  }
  sqlite3_close(handle);
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BareSqliteLoop)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

void ClientQueryWalk(benchmark::State& state) {
  const int columns = static_cast<int>(state.range(0));
  db::TDatabase database;
  database.SetDatabaseName("Data_Base");
  database.SetParams(rtl::TStringList{"DATABASE NAME=" + DatabaseFile()});
  database.Open();
  db::TQuery query;
  query.SetDatabaseName("Data_Base");
  query.SQL().Add(Statement(columns));
  for (auto _ : state) {
    query.Open();
    double sum = 0;
    while (!query.Eof()) {
      for (int c = 0; c < columns; ++c) sum += query.FieldByName(kColumnNames[c]).AsFloat();
      query.Next();
    }
    query.Close();
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(ClientQueryWalk)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
namespace {
// The engine interface alone (Next, Value) over the same statement: the share
// of the engine in the client's cost.
void EngineOnly(benchmark::State& state) {
  const int columns = static_cast<int>(state.range(0));
  db::engine::OpenOptions options;
  options.file = DatabaseFile();
  auto session = db::engine::Session::Open(options);
  for (auto _ : state) {
    auto st = session->Prepare(Statement(columns));
    st->Execute();
    double sum = 0;
    while (st->Next()) {
      for (int c = 0; c < columns; ++c) sum += st->Value(c).AsFloat();
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(EngineOnly)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);
}  // namespace
