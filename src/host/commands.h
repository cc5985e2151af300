#pragma once

#include <CLI/CLI.hpp>

// Each group of norva-host subcommands registers itself on the application.
namespace host {

void AddDatabaseCommands(CLI::App& app);  // init-db, sql
void AddPrintCommands(CLI::App& app);     // print, exports
void AddContractCommands(CLI::App& app);  // contracts
void AddSessionCommands(CLI::App& app);   // session
void AddWindowCommands(CLI::App& app);    // window

}  // namespace host
