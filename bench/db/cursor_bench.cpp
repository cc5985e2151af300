// Walking 100,000 rows through a query (Next, FieldByName(...).AsFloat)
// against a plain sqlite3 step loop over the same statement and file. Both
// loops read the same columns: the query copies every selected column of a
// row, so the statements select the columns the walk reads.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "bare_sqlite.h"
#include "db/database.h"
#include "db/query.h"

namespace {

constexpr int kRows = 100000;
const char* const kColumnNames[] = {"VALOR", "PESO", "ID"};

std::string Statement(int columns) {
  std::string text = "select ";
  for (int c = 0; c < columns; ++c) text += std::string(c ? ", " : "") + kColumnNames[c];
  return text + " from item";
}

const std::string& DatabaseFile() {
  static const std::string file = [] {
    const std::string path = (std::filesystem::temp_directory_path() / "norva-db-bench.sqlite").string();
    std::filesystem::remove(path);
    sqlite3* handle = nullptr;
    sqlite3_open(path.c_str(), &handle);
    sqlite3_exec(handle, "create table item (id number, valor number, peso number, nome varchar2(30))", nullptr,
                 nullptr, nullptr);
    sqlite3_exec(handle, "begin", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(handle, "insert into item values (?, ?, ?, ?)", -1, &insert, nullptr);
    for (int i = 0; i < kRows; ++i) {
      sqlite3_bind_double(insert, 1, i);
      sqlite3_bind_double(insert, 2, i * 1.25);
      sqlite3_bind_double(insert, 3, i * 0.5);
      sqlite3_bind_text(insert, 4, "Não", -1, SQLITE_STATIC);
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(handle, "commit", nullptr, nullptr, nullptr);
    sqlite3_close(handle);
    return path;
  }();
  return file;
}

void BareSqliteLoop(benchmark::State& state) {
  const int columns = static_cast<int>(state.range(0));
  const std::string text = Statement(columns);
  sqlite3* handle = nullptr;
  // The connection flags of the embedded engine.
  sqlite3_open_v2(DatabaseFile().c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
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
  db::SetEngineOpener([](const db::EngineLogin& login) { return dbtest::OpenBareSqlite(login.database); });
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
  db::SetEngineOpener(nullptr);
}
BENCHMARK(ClientQueryWalk)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
