#include "host/commands.h"

namespace host {

void AddPrintCommands(CLI::App& app) { (void)app; }

}  // namespace host
