#pragma once

#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

// norva-host's command line: the commands, their arguments bound to the
// variables the commands read, their help, and how norva-host leaves. The
// parsing library lives behind this interface, in one translation unit.
// Single-threaded; a CommandLine owns its commands.
//
// Exit statuses of Run():
//   0  success, or help or the version was asked for (printed on `out`)
//   1  the command failed: one line on `err` says why (a command that printed
//      its own message leaves with the status its action returned)
//   2  a usage error: the message and a hint on `err`
namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace host {

// One command: what it takes and what it runs. Options are named with their
// leading dashes ("--db"), several names separated by commas ("--clock,--today").
class Command {
 public:
  explicit Command(CLI::App& app) : app_(app) {}

  Command& Argument(const std::string& name, std::string& value, const std::string& help,
                    bool required = true);
  Command& Option(const std::string& names, std::string& value, const std::string& help);
  // An integer within [lowest, highest]; the help shows the default when
  // `show_default`.
  Command& Option(const std::string& names, int& value, const std::string& help, int lowest,
                  int highest, bool show_default = false);
  Command& Option(const std::string& names, double& value, const std::string& help);
  // A repeatable option; with a delimiter, one value may also list several.
  Command& Option(const std::string& names, std::vector<std::string>& values,
                  const std::string& help, char delimiter = '\0');
  Command& Flag(const std::string& names, bool& value, const std::string& help);
  // The option added last must be given.
  Command& Required();
  // Text shown after the options in the command's --help.
  Command& Footer(const std::string& text);
  // Whether the option was given on the command line.
  bool Given(const std::string& name) const;
  // Runs when the command is chosen; its result is the exit status. What it
  // raises leaves as status 1 with the message on one line.
  Command& Action(std::function<int()> action);

 private:
  CLI::App& app_;
  CLI::Option* last_ = nullptr;
};

class CommandLine {
 public:
  CommandLine(const std::string& name, const std::string& description, const std::string& version);
  ~CommandLine();
  CommandLine(const CommandLine&) = delete;
  CommandLine& operator=(const CommandLine&) = delete;

  Command& Add(const std::string& name, const std::string& description);
  // Text shown after the commands in the program's --help.
  void Footer(const std::string& text);
  int Run(int argc, const char* const* argv, std::ostream& out = std::cout,
          std::ostream& err = std::cerr);

 private:
  std::unique_ptr<CLI::App> app_;
  std::vector<std::unique_ptr<Command>> commands_;
};

}  // namespace host
