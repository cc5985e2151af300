#include <iostream>
#include <memory>
#include <string>

#include "host/commands.h"
#include "host/elf_symbols.h"
#include "host/loader.h"
#include "rtl/exceptions.h"

namespace host {

namespace {

struct ExportsOptions {
  std::string library;
};

int ListExports(const ExportsOptions& options) {
  const std::string path = options.library.empty() ? DefaultPluginPath() : options.library;
  try {
    for (const std::string& name : ExportedFunctions(path)) std::cout << name << '\n';
  } catch (const rtl::Exception& e) {
    std::cerr << e.Message() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

void AddPrintCommands(CLI::App& app) {
  auto exports = std::make_shared<ExportsOptions>();
  CLI::App* command = app.add_subcommand("exports", "List the entry points the plug-in exports");
  command->add_option("--library", exports->library, "The plug-in (default: build/lib/libnorva.so)");
  command->callback([exports] {
    if (const int status = ListExports(*exports)) throw CLI::RuntimeError(status);
  });
}

}  // namespace host
