// norva-host: the host program of the plug-in and the project's command line.
#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
  CLI::App app{"norva-host: loads libnorva.so, hands it a database session and prints documents"};
  app.require_subcommand(0, 1);
  CLI11_PARSE(app, argc, argv);
  if (app.get_subcommands().empty()) {
    std::cout << app.help();
  }
  return 0;
}
