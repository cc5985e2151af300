#pragma once

#include <CLI/CLI.hpp>
#include <iostream>

// How norva-host leaves: parses the command line and runs the chosen command,
// turning whatever leaves it into an exit status. Single-threaded; needs an
// application with its commands registered.
//
//   0  success, or help was asked for (printed on `out`)
//   1  the command failed: one line on `err` says why (a command that printed
//      its own message leaves with the status it chose)
//   2  a usage error: CLI11's message and hint on `err`
namespace host {

int RunCommandLine(CLI::App& app, int argc, const char* const* argv, std::ostream& out = std::cout,
                   std::ostream& err = std::cerr);

}  // namespace host
