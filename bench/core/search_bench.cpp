// A search of the payment-order pick list over 200,000 rows that all match,
// beside its floor: the same wrapped statement, condition included, opened
// on a plain query and two rows read. The search opens the statement and
// counts rows only up to the second, so it should cost little more than its
// floor whatever the number of rows. The run ends with the ratio of the two
// real times (the medians when repeated).
#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "core/database_helpers.h"
#include "core/search_dialogs.h"
#include "database/scratch_dir.h"
#include "db/database.h"
#include "db/query.h"
#include "engine/session.h"
#include "rtl/exceptions.h"
#include "ui/application.h"
#include "ui/driver.h"

namespace {

constexpr int kRows = 200000;

constexpr const char* kStatement =
    "select codigo \"Código\", nome \"Nome\", cidade \"Cidade\" from cliente_bench";

// A database of kRows clients, every name holding "Sanitário".
const std::string& DatabaseFile() {
  static const database_test::ScratchDir folder;
  static const std::string file = [] {
    db::engine::OpenOptions options;
    options.file = folder.File("search.sqlite");
    options.create = true;
    db::engine::Session::Open(options)->ExecuteScript(
        "create table cliente_bench (codigo number, nome varchar2(60), cidade varchar2(60));"
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < " +
        std::to_string(kRows) +
        ") insert into cliente_bench select i, 'Entreposto Sanitário ' || i, 'São Paulo' "
        "from n;");
    return options.file;
  }();
  return file;
}

// The library's connection and an application for the dialog.
struct Setting {
  Setting() : app(new ui::TApplication("Norva")) {
    ui::Driver().Reset();
    database.SetDatabaseName(core::kNomeConexao);
    database.SetParams(rtl::TStringList{"DATABASE NAME=" + DatabaseFile()});
    database.Open();
  }
  ~Setting() { ui::Driver().Reset(); }
  db::TDatabase database;
  ui::TOwned<ui::TApplication> app;
};

// Plays the dialog: the search text typed once, then `body` with the dialog
// open; the dialog is cancelled at the end.
template <class Body>
void WithDialog(Body body) {
  Setting setting;
  auto* dialog = ui::CreateForm<core::TF_PesquisaGlobal5>(setting.app.get());
  ui::Driver().ExpectModal("F_PesquisaGlobal5", [&](ui::TCustomForm&) {
    ui::Driver().TypeText(*dialog->Word_Search, "sanitário");
    body(*dialog);
    ui::Driver().Click(*dialog->B_Cancela);
  });
  dialog->Open(kStatement, 1, 2, 3, core::pgStyle::pgWordSearch, "");
  dialog->Free();
}

// Two or more matches end the search silently, on the first row.
void Search(core::TF_PesquisaGlobal5& dialog) {
  try {
    dialog.B_LocalizaClick(nullptr);
  } catch (const rtl::EAbort&) {
  }
}

void PickListSearch(benchmark::State& state) {
  WithDialog([&](core::TF_PesquisaGlobal5& dialog) {
    for (auto _ : state) {
      Search(dialog);
      benchmark::DoNotOptimize(dialog.Query.RecNo());
    }
    if (dialog.Query.Eof()) state.SkipWithError("the search found nothing");
  });
}
BENCHMARK(PickListSearch)->Unit(benchmark::kMillisecond)->UseRealTime();

void WrappedStatementTwoRows(benchmark::State& state) {
  WithDialog([&](core::TF_PesquisaGlobal5& dialog) {
    Search(dialog);  // the statement of a search, as the dialog writes it
    // Closed, so that the floor's opening never has to read the rows of the
    // dialog's open cursor first.
    dialog.Query.Close();
    db::TQuery query;
    query.SetDatabaseName(core::kNomeConexao);
    query.SQL().Assign(dialog.Sentenca());
    for (auto _ : state) {
      query.Open();
      query.First();
      query.Next();
      benchmark::DoNotOptimize(query.Eof());
      query.Close();
    }
  });
}
BENCHMARK(WrappedStatementTwoRows)->Unit(benchmark::kMillisecond)->UseRealTime();

// The console report, then the search's time over its floor's.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      if (median || single) times_[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto search = times_.find("PickListSearch");
    const auto floor = times_.find("WrappedStatementTwoRows");
    if (search == times_.end() || floor == times_.end() || floor->second <= 0) return;
    GetOutputStream() << "search / floor: " << search->second / floor->second << " (bound 1.5)\n";
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
