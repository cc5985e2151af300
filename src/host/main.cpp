// norva-host: the host program of the plug-in and the project's command line.
#include "host/command_line.h"
#include "host/commands.h"

namespace {

// Footer printed after the list of commands in the help. It walks through creating a sample
// database, printing a certificate for orders 1001 and 1002, and playing a window from a script.
constexpr const char* kHelp = R"(A first run (see README.md, "Using norva-host"):
  norva-host init-db demo.db --sample
  norva-host print ex_impressao_certificado_sanitario_quindar --db demo.db --orders 1001,1002
  norva-host window Ex_F_OrdemPagamento --db demo.db --script scripts/payment-orders-demo.script
Each command's --help tells what it takes.)";

}  // namespace

int main(int argc, char** argv) {
  host::CommandLine line("norva-host",
                         "norva-host: loads libnorva.so, hands it a database session and prints "
                         "documents",
                         NORVA_VERSION);
  // Every command group registers on the same CommandLine before Run parses argv. Run's result
  // becomes the process's exit status.
  host::AddDatabaseCommands(line);
  host::AddPrintCommands(line);
  host::AddContractCommands(line);
  host::AddSessionCommands(line);
  host::AddWindowCommands(line);
  line.Footer(kHelp);
  return line.Run(argc, argv);
}
