// norva-host window: loads the plug-in, hands it the session as `session`
// does, with the company and the rights flags set on the host's session, calls
// a window entry point (modal, or modeless with --modeless) and plays a window
// script on what it opens. --clock stops the local clock and SYSDATE at one
// time; --server-offset moves SYSDATE only.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "database/database.h"
#include "database/packages.h"
#include "db/database.h"
#include "engine/session.h"
#include "engine/session_state.h"
#include "host/command_options.h"
#include "host/commands.h"
#include "host/loader.h"
#include "host/session_handover.h"
#include "host/statement_log.h"
#include "host/window_player.h"
#include "rtl/datetime.h"
#include "rtl/exceptions.h"
#include "rtl/input_file.h"
#include "rtl/text.h"

namespace host {

namespace {

struct WindowOptions {
  std::string export_name;
  std::string database;
  std::string script;
  std::string library;
  int language = kDefaultLanguage;
  int company = 1;
  bool no_insert = false;
  bool no_update = false;
  bool no_delete = false;
  bool modeless = false;
  std::string clock;
  double server_offset = 0;
  std::string sql_log;
};

// Stops the local clock, the host's and the plug-in's, at the moment given
// while it lives; without one, leaves the system clock.
class FixedLocalClock {
 public:
  explicit FixedLocalClock(std::optional<rtl::TDateTime> moment) : fixed_(moment.has_value()) {
    if (fixed_) rtl::SetLocalClock([value = *moment] { return value; });
  }
  ~FixedLocalClock() {
    if (fixed_) rtl::SetLocalClock(nullptr);
  }
  FixedLocalClock(const FixedLocalClock&) = delete;
  FixedLocalClock& operator=(const FixedLocalClock&) = delete;

 private:
  bool fixed_;
};

// The moment `seconds` after `moment`, counted on one line (also before
// 1899-12-30, where the time of day counts forward from a negative day).
// Raises EConvertError past what the platform can hold (0001-01-01 to
// 9999-12-31) and for seconds that are not a number.
rtl::TDateTime SecondsAfter(rtl::TDateTime moment, double seconds) {
  const double msecs = static_cast<double>(rtl::DateTimeToMSecs(moment)) + seconds * 1000;
  // Far past the calendar either way: refused before it becomes an integer.
  if (!(std::fabs(msecs) < 1e15)) throw rtl::EConvertError("Invalid argument to date encode");
  return rtl::MSecsToDateTime(std::llround(msecs));
}

// Whether SYSDATE moved by the offset stays a date-time the platform holds.
bool KeepsADate(rtl::TDateTime moment, double seconds) {
  try {
    SecondsAfter(moment, seconds);
  } catch (const rtl::EConvertError&) {
    return false;
  }
  return true;
}

std::string ServerOffsetUsage(double seconds) {
  char text[32];
  const auto written = std::to_chars(std::begin(text), std::end(text), seconds);
  return "--server-offset takes the seconds that keep SYSDATE within 0001-01-01 to 9999-12-31, "
         "not " +
         std::string(text, written.ptr);
}

// A window entry point: the owner (unused) and the modal flag.
using WindowEntry = void(void*, unsigned char);

// The longest window script: one is typed by hand or written by a test, a few
// hundred lines at most.
constexpr size_t kMostScriptBytes = 1 << 20;

// The script's lines, from the file or, for "-", from standard input,
// without a byte-order mark. Raises rtl::Exception naming the script when it
// cannot be read, is not a regular file or is longer than its limit.
std::vector<std::string> ReadScript(const std::string& name) {
  constexpr const char* kWhat = "window script";
  const std::string text = rtl::ReadInputUpTo(name, kMostScriptBytes, kWhat);
  rtl::RefuseLongerThan(text, kMostScriptBytes, rtl::InputName(name, kWhat));
  return rtl::SplitLines(rtl::WithoutByteOrderMark(text));
}

int PlayWindow(const WindowOptions& options) {
  if (const EntryPointKind kind = KindOf(options.export_name); kind != EntryPointKind::Window) {
    std::cerr << "window: " << options.export_name << " is " << KindName(kind)
              << ", not a window entry point (Ex_F_...; see norva-host exports)\n";
    return 2;
  }
  std::optional<rtl::TDateTime> clock;
  if (!options.clock.empty()) {
    clock = ParseClock(options.clock);
    if (!clock) {
      std::cerr << ClockUsage(options.clock) << '\n';
      return 2;
    }
  }
  if (!KeepsADate(clock.value_or(rtl::Now()), options.server_offset)) {
    std::cerr << ServerOffsetUsage(options.server_offset) << '\n';
    return 2;
  }
  std::vector<std::string> lines;
  try {
    lines = ReadScript(options.script);
  } catch (const rtl::Exception& e) {
    std::cerr << e.Message() << '\n';
    return 1;
  }
  const std::string path = PluginPath(options.library);
  const FixedLocalClock fixed_clock(clock);
  try {
    db::TDatabase host_database;
    OpenHostDatabase(host_database, options.database, options.language, options.company);
    db::engine::SessionState& state = db::engine::AsEngineSession(&host_database.Engine())->State();
    state.package[database::kEstadoEmpresa] = rtl::Variant(static_cast<double>(options.company));
    state.package[database::kEstadoNoInsert] = rtl::Variant::FromInt64(options.no_insert ? 1 : 0);
    state.package[database::kEstadoNoUpdate] = rtl::Variant::FromInt64(options.no_update ? 1 : 0);
    state.package[database::kEstadoNoDelete] = rtl::Variant::FromInt64(options.no_delete ? 1 : 0);
    if (clock || options.server_offset != 0) {
      state.clock = [offset = options.server_offset] { return SecondsAfter(rtl::Now(), offset); };
    }

    Library library(path);
    library.Guarded([&] {
      library.DBSync(host_database.Handle());
      auto* entry = library.Function<WindowEntry>(options.export_name);
      if (!entry) throw rtl::Exception(path + " exports no " + options.export_name);
      db::TDatabase* plugin = db::Session().FindDatabase(kConexaoPlugin);
      if (!options.sql_log.empty() && plugin) {
        plugin->ClearStatementLog();
        plugin->SetLogFailedStatements(true);
      }
      // The log is written whatever the script's end: the statements that led
      // to a failure are the ones to read.
      std::string failure;
      try {
        WindowScript script(std::move(lines), std::cout);
        const unsigned char modal = options.modeless ? 0 : 1;
        script.Run([entry, modal] { entry(nullptr, modal); });
      } catch (const std::exception& e) {
        failure = e.what();
      }
      if (!options.sql_log.empty())
        WriteTextFile(options.sql_log, plugin ? StatementLogText(*plugin) : "");
      if (!failure.empty()) throw rtl::Exception(failure);
      library.LibExit();
    });
  } catch (const std::exception& e) {
    std::cout.flush();
    std::cerr << e.what() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

void AddWindowCommands(CommandLine& line) {
  auto options = std::make_shared<WindowOptions>();
  Command& command =
      line.Add("window", "Open a window through an entry point and play a window script on it");
  command
      .Argument("EXPORT", options->export_name,
                "The window entry point, e.g. Ex_F_OrdemPagamento (see exports)")
      .Option("--db", options->database, "The database file (see init-db)")
      .Required()
      .Option("--script", options->script,
              "The window script, at most 1 MiB ('-': read standard input)")
      .Required();
  AddLibraryOption(command, options->library);
  AddLanguageOption(command, options->language);
  command.Option("--company", options->company, "The current company", INT_MIN, INT_MAX, true)
      .Flag("--no-insert", options->no_insert, "The user may not insert")
      .Flag("--no-update", options->no_update, "The user may not update")
      .Flag("--no-delete", options->no_delete, "The user may not delete")
      .Flag("--modeless", options->modeless,
            "Call the entry point modeless; the script acts on the shown window");
  AddClockOption(command, options->clock);
  command.Option("--server-offset", options->server_offset,
                 "Move SYSDATE by this many seconds (may be negative; SYSDATE stays within "
                 "0001-01-01 to 9999-12-31)");
  AddSqlLogOption(command, options->sql_log);
  command.Footer(WindowScriptHelp()).Action([options] { return PlayWindow(*options); });
}

}  // namespace host
