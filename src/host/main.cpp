// norva-host: the host program of the plug-in and the project's command line.
#include <iostream>

#include "host/commands.h"

int main(int argc, char** argv) {
  CLI::App app{"norva-host: loads libnorva.so, hands it a database session and prints documents"};
  app.require_subcommand(0, 1);
  host::AddDatabaseCommands(app);
  host::AddPrintCommands(app);
  host::AddContractCommands(app);
  host::AddSessionCommands(app);
  host::AddWindowCommands(app);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }
  if (app.get_subcommands().empty()) std::cout << app.help();
  return 0;
}
