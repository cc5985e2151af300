// How norva-host turns what leaves a command into its exit status and output.
#include "host/command_line.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/commands.h"
#include "rtl/exceptions.h"

namespace {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Runs `args` on an application with one command "go" whose action is `action`.
Outcome RunWith(const std::function<void()>& action, std::vector<const char*> args) {
  CLI::App app{"test host", "norva-host"};
  app.require_subcommand(0, 1);
  auto* go = app.add_subcommand("go", "runs the action");
  int count = 0;
  go->add_option("--count", count)->required();
  go->callback(action);
  args.insert(args.begin(), "norva-host");
  std::ostringstream out, err;
  const int status =
      host::RunCommandLine(app, static_cast<int>(args.size()), args.data(), out, err);
  return {status, out.str(), err.str()};
}

TEST(CommandLine, AnErrorLeavingACommandPrintsOneLineAndExitsOne) {
  const struct {
    const char* what;
    std::function<void()> action;
    const char* line;
  } cases[] = {
      {"library error",
       [] { throw rtl::EDBEngineError("ORA-00942: table or view does not exist"); },
       "norva-host: ORA-00942: table or view does not exist\n"},
      {"standard error", [] { throw std::runtime_error("Não foi possível abrir\no arquivo"); },
       "norva-host: Não foi possível abrir o arquivo\n"},
      {"out of memory", [] { throw std::bad_alloc(); }, "norva-host: std::bad_alloc\n"},
      {"not an exception", [] { throw 42; }, "norva-host: unexpected error\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome run = RunWith(c.action, {"go", "--count", "1"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, c.line);
  }
}

TEST(CommandLine, UsageErrorsExitTwoAndSuccessOrHelpZero) {
  int runs = 0;
  const auto count_run = [&] { ++runs; };
  const struct {
    std::vector<const char*> args;
    int status;
  } cases[] = {
      {{"go", "--count", "3"}, 0},
      {{"go"}, 2},                       // a required option missing
      {{"go", "--count", "três"}, 2},    // not a number
      {{"nada"}, 2},                     // no such command
      {{"go", "--count", "1", "a"}, 2},  // an extra argument
      {{"--help"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    const Outcome run = RunWith(count_run, c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    if (c.status == 2) {
      EXPECT_FALSE(run.err.empty());
    }
  }
  EXPECT_EQ(runs, 1);
  // A command that has already said why keeps its own status.
  const Outcome failed = RunWith([] { throw CLI::RuntimeError(3); }, {"go", "--count", "1"});
  EXPECT_EQ(failed.status, 3);
  EXPECT_EQ(failed.err, "");
}

// A malformed --today is a usage error, found before the database is opened.
TEST(CommandLine, PrintWithAMalformedTodayExitsTwo) {
  for (const char* today : {"2025-13-01", "05/03/2025", "2025-02-29", "hoje"}) {
    SCOPED_TRACE(today);
    CLI::App app{"test host", "norva-host"};
    app.require_subcommand(0, 1);
    host::AddPrintCommands(app);
    std::vector<const char*> args = {
        "norva-host", "print", "ex_impressao_certificado_teste", "--db", "/nonexistent/demo.db",
        "--today",    today};
    std::ostringstream out, err;
    EXPECT_EQ(host::RunCommandLine(app, static_cast<int>(args.size()), args.data(), out, err), 2);
  }
}

}  // namespace
