// norva-host: the host program of the plug-in and the project's command line.
#include "host/command_line.h"
#include "host/commands.h"

int main(int argc, char** argv) {
  CLI::App app{"norva-host: loads libnorva.so, hands it a database session and prints documents",
               "norva-host"};
  app.require_subcommand(0, 1);
  host::AddDatabaseCommands(app);
  host::AddPrintCommands(app);
  host::AddContractCommands(app);
  host::AddSessionCommands(app);
  host::AddWindowCommands(app);
  return host::RunCommandLine(app, argc, argv);
}
