#include "host/commands.h"

namespace host {

void AddContractCommands(CLI::App& app) { (void)app; }

}  // namespace host
