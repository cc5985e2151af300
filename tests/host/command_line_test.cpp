// How norva-host turns what leaves a command into its exit status and output.
#include "host/command_line.h"

#include <gtest/gtest.h>

#include <climits>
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

// Runs `args` on a command line with one command "go" whose action is
// `action`; its status is the exit status.
Outcome RunWith(const std::function<int()>& action, std::vector<const char*> args) {
  host::CommandLine line("norva-host", "test host", "1.0");
  int count = 0;
  line.Add("go", "runs the action")
      .Option("--count", count, "how many", INT_MIN, INT_MAX)
      .Required()
      .Action(action);
  args.insert(args.begin(), "norva-host");
  std::ostringstream out, err;
  const int status = line.Run(static_cast<int>(args.size()), args.data(), out, err);
  return {status, out.str(), err.str()};
}

Outcome RunWith(const std::function<void()>& action, std::vector<const char*> args) {
  return RunWith(std::function<int()>([action] {
                   action();
                   return 0;
                 }),
                 std::move(args));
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
  const Outcome failed = RunWith(std::function<int()>([] { return 3; }), {"go", "--count", "1"});
  EXPECT_EQ(failed.status, 3);
  EXPECT_EQ(failed.err, "");
}

// A malformed --today is a usage error, found before the database is opened.
TEST(CommandLine, PrintWithAMalformedTodayExitsTwo) {
  for (const char* today : {"2025-13-01", "05/03/2025", "2025-02-29", "hoje"}) {
    SCOPED_TRACE(today);
    host::CommandLine line("norva-host", "test host", "1.0");
    host::AddPrintCommands(line);
    std::vector<const char*> args = {
        "norva-host", "print", "ex_impressao_certificado_teste", "--db", "/nonexistent/demo.db",
        "--today",    today};
    std::ostringstream out, err;
    EXPECT_EQ(line.Run(static_cast<int>(args.size()), args.data(), out, err), 2);
  }
}

}  // namespace
