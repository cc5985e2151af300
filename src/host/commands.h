#pragma once

#include "host/command_line.h"

// Each group of norva-host commands registers itself on the command line.
namespace host {

void AddDatabaseCommands(CommandLine& line);  // init-db, sql
void AddPrintCommands(CommandLine& line);     // print, exports
void AddContractCommands(CommandLine& line);  // contracts
void AddSessionCommands(CommandLine& line);   // session
void AddWindowCommands(CommandLine& line);    // window

}  // namespace host
