#include "host/command_line.h"

#include <exception>
#include <string>

namespace host {

namespace {

// The message on one line: line breaks and tabs become spaces.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text.empty() ? "unexpected error" : text;
}

}  // namespace

int RunCommandLine(CLI::App& app, int argc, const char* const* argv, std::ostream& out,
                   std::ostream& err) {
  try {
    app.parse(argc, argv);
    if (app.get_subcommands().empty()) out << app.help();
    return 0;
  } catch (const CLI::RuntimeError& e) {
    return e.get_exit_code();  // the command has said why
  } catch (const CLI::ParseError& e) {
    const int status = app.exit(e, out, err);
    return status == 0 ? 0 : 2;
  } catch (const std::exception& e) {
    out.flush();
    err << app.get_name() << ": " << OneLine(e.what()) << std::endl;
    return 1;
  } catch (...) {
    out.flush();
    err << app.get_name() << ": unexpected error" << std::endl;
    return 1;
  }
}

}  // namespace host
