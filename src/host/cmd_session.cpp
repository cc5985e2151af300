// norva-host session: loads the plug-in, hands it the host's database session
// through the hand-over rows and DBSync, then LibExit and unload.
#include <climits>
#include <iostream>
#include <memory>
#include <string>

#include "database/database.h"
#include "db/database.h"
#include "db/query.h"
#include "host/command_options.h"
#include "host/commands.h"
#include "host/loader.h"
#include "host/session_handover.h"
#include "i18n/lang.h"
#include "rtl/exceptions.h"
#include "rtl/format.h"
#include "ui/application.h"

namespace host {

namespace {

// The defaults are a private in-memory database, company 1 and the default language.
struct SessionOptions {
  std::string library;
  std::string database = ":memory:";
  int language = kDefaultLanguage;
  int company = 1;
  bool verbose = false;
};

// The library's translation dispatcher, found through its error window: the
// screen and the components of the library's application are shared.
const i18n::TsiLangDispatcher* LibraryDispatcher() {
  // Takes the first screen form named "F_Erro". It returns null when there is none, when that
  // form's application has no DataModule_Library, or when siLangDispatcher_Main is not a
  // translation dispatcher.
  for (ui::TCustomForm* form : ui::Screen().Forms()) {
    if (form->Name() != "F_Erro") continue;
    ui::TComponent* module = ui::ApplicationOf(form).FindComponent("DataModule_Library");
    if (!module) return nullptr;
    return dynamic_cast<const i18n::TsiLangDispatcher*>(
        module->FindComponent("siLangDispatcher_Main"));
  }
  return nullptr;
}

// The host database is declared before the library, so it is destroyed after it. The handle that
// DBSync hands over stays open until the library is unloaded.
int HandOverSession(const SessionOptions& options) {
  const std::string path = PluginPath(options.library);
  try {
    db::TDatabase host_database;
    OpenHostDatabase(host_database, options.database, options.language, options.company);

    Library library(path);
    library.Guarded([&] {
      library.DBSync(host_database.Handle());
      if (options.verbose) {
        const i18n::TsiLangDispatcher* dispatcher = LibraryDispatcher();
        const db::TDatabase* adopted = db::Session().FindDatabase("Data_Base");
        if (!dispatcher || !adopted) throw rtl::Exception(path + " holds no data module");
        // Active languages are numbered from 1 while LangNames is indexed from 0, so language 1 is
        // LangNames()[0].
        const int language = dispatcher->ActiveLanguage();
        std::cout << "Language: " << language << " (" << dispatcher->LangNames()[language - 1]
                  << ")\n";
        std::cout << "Parameters of Data_Base (" << (adopted->HandleAdopted() ? "adopted" : "own")
                  << " handle):\n";
        // Each parameter line passes through MaskSecrets before printing.
        for (const std::string& line : adopted->Params().Items())
          std::cout << "  " << db::MaskSecrets(line) << '\n';
      } else {
        std::cout << "Session handed over to " << path << '\n';
      }
      // LibExit comes last, after the verbose report has read the library's dispatcher and
      // database.
      library.LibExit();
    });
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

void AddSessionCommands(CommandLine& line) {
  auto options = std::make_shared<SessionOptions>();
  Command& command =
      line.Add("session", "Load the plug-in and hand it a database session and language (DBSync)");
  AddLibraryOption(command, options->library);
  command.Option("--db", options->database, "The database file (default: a private in-memory one)");
  AddLanguageOption(command, options->language);
  // The company number is passed with the language to OpenHostDatabase for the hand-over rows.
  command.Option("--company", options->company, "DEFAULT COMPANY", INT_MIN, INT_MAX, true)
      .Flag("--verbose", options->verbose, "Print the active language and the adopted parameters")
      .Action([options] { return HandOverSession(*options); });
}

}  // namespace host
