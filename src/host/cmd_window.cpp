// norva-host window: loads the plug-in, hands it the session as `session`
// does, with the company and the rights flags set on the host's session, calls
// a window entry point (modal, or modeless with --modeless) and plays a window
// script on what it opens. --clock stops the local clock and SYSDATE at one
// time; --server-offset moves SYSDATE only.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "database/database.h"
#include "database/packages.h"
#include "db/database.h"
#include "engine/session.h"
#include "engine/session_state.h"
#include "host/commands.h"
#include "host/loader.h"
#include "host/session_handover.h"
#include "host/window_player.h"
#include "rtl/datetime.h"
#include "rtl/exceptions.h"

namespace host {

namespace {

struct WindowOptions {
  std::string export_name;
  std::string database;
  std::string script;
  std::string library;
  int language = 1;
  int company = 1;
  bool no_insert = false;
  bool no_update = false;
  bool no_delete = false;
  bool modeless = false;
  std::string clock;
  double server_offset = 0;
};

// A window entry point: the owner (unused) and the modal flag.
using WindowEntry = void(void*, unsigned char);

int PlayWindow(const WindowOptions& options) {
  if (const EntryPointKind kind = KindOf(options.export_name); kind != EntryPointKind::Window) {
    std::cerr << "window: " << options.export_name << " is " << KindName(kind)
              << ", not a window entry point (Ex_F_...; see norva-host exports)\n";
    return 2;
  }
  std::ifstream file(options.script);
  if (!file) {
    std::cerr << "Cannot read " << options.script << '\n';
    return 1;
  }
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  const std::string path = options.library.empty() ? DefaultPluginPath() : options.library;
  if (!options.clock.empty()) {
    rtl::TDateTime fixed = 0;
    if (!rtl::TryParseClockText(options.clock.c_str(), fixed)) {
      std::cerr << "--clock takes \"YYYY-MM-DD HH:MM:SS\", not " << options.clock << '\n';
      return 2;
    }
    // The plug-in's copy of the clock reads the same setting.
    ::setenv("RTL_FIXED_CLOCK", options.clock.c_str(), 1);
  }
  try {
    db::TDatabase host_database;
    OpenHostDatabase(host_database, options.database, options.language, options.company);
    db::engine::SessionState& state = db::engine::AsEngineSession(&host_database.Engine())->State();
    state.package[database::kEstadoEmpresa] = rtl::Variant(static_cast<double>(options.company));
    state.package[database::kEstadoNoInsert] = rtl::Variant::FromInt64(options.no_insert ? 1 : 0);
    state.package[database::kEstadoNoUpdate] = rtl::Variant::FromInt64(options.no_update ? 1 : 0);
    state.package[database::kEstadoNoDelete] = rtl::Variant::FromInt64(options.no_delete ? 1 : 0);
    if (!options.clock.empty() || options.server_offset != 0) {
      const double offset_days = options.server_offset / 86400.0;
      state.clock = [offset_days] { return rtl::Now() + offset_days; };
    }

    Library library(path);
    library.DBSync(host_database.Handle());
    auto* entry = library.Function<WindowEntry>(options.export_name);
    if (!entry) throw rtl::Exception(path + " exports no " + options.export_name);
    {
      WindowScript script(std::move(lines), std::cout);
      const unsigned char modal = options.modeless ? 0 : 1;
      script.Run([entry, modal] { entry(nullptr, modal); });
    }
    library.LibExit();
  } catch (const std::exception& e) {
    std::cout.flush();
    std::cerr << e.what() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

void AddWindowCommands(CLI::App& app) {
  auto options = std::make_shared<WindowOptions>();
  CLI::App* command = app.add_subcommand(
      "window", "Open a window through an entry point and play a window script on it");
  command->add_option("EXPORT", options->export_name, "The entry point, e.g. Ex_F_OrdemPagamento")
      ->required();
  command->add_option("--db", options->database, "The database file")->required();
  command->add_option("--script", options->script, "The window script")->required();
  command->add_option("--library", options->library,
                      "The plug-in (default: build/lib/libnorva.so)");
  command
      ->add_option("--language", options->language, "LANGUAGE: 1 Portuguese, 2 Spanish, 3 English")
      ->capture_default_str();
  command->add_option("--company", options->company, "The current company")->capture_default_str();
  command->add_flag("--no-insert", options->no_insert, "The user may not insert");
  command->add_flag("--no-update", options->no_update, "The user may not update");
  command->add_flag("--no-delete", options->no_delete, "The user may not delete");
  command->add_flag("--modeless", options->modeless,
                    "Call the entry point modeless; the script acts on the shown window");
  command->add_option("--clock", options->clock,
                      "Stop the local clock and SYSDATE at \"YYYY-MM-DD HH:MM:SS\"");
  command->add_option("--server-offset", options->server_offset,
                      "Move SYSDATE by this many seconds (may be negative)");
  command->callback([options] {
    if (const int status = PlayWindow(*options)) throw CLI::RuntimeError(status);
  });
}

}  // namespace host
