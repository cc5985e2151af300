// The one translation unit that includes the command-line library.
#include "host/command_line.h"

#include <CLI/CLI.hpp>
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
  // Trailing spaces are trimmed after the swap, so "Cannot write x\n" becomes "Cannot write x"; a
  // message of only blanks, or none at all, becomes "unexpected error".
  return text.empty() ? "unexpected error" : text;
}

}  // namespace

Command& Command::Argument(const std::string& name, std::string& value, const std::string& help,
                           bool required) {
  last_ = app_.add_option(name, value, help);
  if (required) last_->required();
  return *this;
}

Command& Command::Option(const std::string& names, std::string& value, const std::string& help) {
  last_ = app_.add_option(names, value, help);
  return *this;
}

Command& Command::Required() {
  // Acts on the option added last; called before any option, last_ is still null and nothing
  // changes.
  if (last_) last_->required();
  return *this;
}

Command& Command::Option(const std::string& names, int& value, const std::string& help, int lowest,
                         int highest, bool show_default) {
  last_ = app_.add_option(names, value, help)->check(CLI::Range(lowest, highest));
  // The default shown is the bound variable's value at this call, so the variable must hold its
  // default before the option is added.
  if (show_default) last_->capture_default_str();
  return *this;
}

Command& Command::Option(const std::string& names, double& value, const std::string& help) {
  last_ = app_.add_option(names, value, help);
  return *this;
}

Command& Command::Option(const std::string& names, std::vector<std::string>& values,
                         const std::string& help, char delimiter) {
  last_ = app_.add_option(names, values, help);
  // With a delimiter, "a,b" gives two values; without one, each occurrence takes exactly one value
  // and every occurrence is kept.
  if (delimiter)
    last_->delimiter(delimiter);
  else
    last_->expected(1)->allow_extra_args(false)->multi_option_policy(
        CLI::MultiOptionPolicy::TakeAll);
  return *this;
}

Command& Command::Flag(const std::string& names, bool& value, const std::string& help) {
  last_ = app_.add_flag(names, value, help);
  return *this;
}

Command& Command::Footer(const std::string& text) {
  app_.footer(text);
  return *this;
}

bool Command::Given(const std::string& name) const { return app_.count(name) > 0; }

Command& Command::Action(std::function<int()> action) {
  app_.callback([action = std::move(action)] {
    // A nonzero status leaves the parse as CLI::RuntimeError, which Run turns back into that
    // status; zero returns normally.
    if (const int status = action()) throw CLI::RuntimeError(status);
  });
  return *this;
}

CommandLine::CommandLine(const std::string& name, const std::string& description,
                         const std::string& version)
    : app_(std::make_unique<CLI::App>(description, name)) {
  // No command or one: with none, Run prints the program's help and returns 0.
  app_->require_subcommand(0, 1);
  app_->set_version_flag("--version", name + " " + version);
}

CommandLine::~CommandLine() = default;

Command& CommandLine::Add(const std::string& name, const std::string& description) {
  // The Command refers to the subcommand, which app_ owns; each Command sits behind its own
  // pointer, so references already returned stay valid as commands_ grows.
  commands_.push_back(std::make_unique<Command>(*app_->add_subcommand(name, description)));
  return *commands_.back();
}

void CommandLine::Footer(const std::string& text) { app_->footer(text); }

int CommandLine::Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App& app = *app_;
  try {
    app.parse(argc, argv);
    if (app.get_subcommands().empty()) out << app.help();
    return 0;
  } catch (const CLI::RuntimeError& e) {
    return e.get_exit_code();  // the command has said why
  } catch (const CLI::ParseError& e) {
    // app.exit prints the help or the version with status 0, and an error message with a nonzero
    // status; every nonzero status becomes 2, the usage error.
    const int status = app.exit(e, out, err);
    return status == 0 ? 0 : 2;
  } catch (const std::exception& e) {
    // Flushing first puts the command's output before the message when both streams go to one
    // terminal.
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
