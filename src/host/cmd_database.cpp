#include "host/commands.h"

namespace host {

void AddDatabaseCommands(CLI::App& app) { (void)app; }

}  // namespace host
