// Ex_F_OrdemPagamento through the real plug-in, as norva-host calls it: the
// clock check of a modal call (three hours shown, one second more refused),
// a modeless call without it, and the demo script's output on a fresh demo
// database, alike on every run.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "database/scratch_dir.h"
#include "golden.h"
#include "test_paths.h"

namespace {

// Runs a command through the shell and returns everything it printed together with its exit code.
// If popen fails, or the child does not exit normally (for example it is killed by a signal), the
// code is -1, so any test expecting 0 fails.
std::pair<std::string, int> Shell(const std::string& command) {
  // Appending 2>&1 merges stderr into the captured text, so the host's error messages end up in
  // the same string the tests compare and print on failure.
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  std::string output;
  char buffer[512];
  while (pipe && std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  // pclose waits for the child and returns the raw wait status, which the next line decodes with
  // WIFEXITED/WEXITSTATUS.
  const int status = pipe ? ::pclose(pipe) : -1;
  return {output, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// Reads the whole file as bytes, so the script and the golden text reach the host and the
// comparison unchanged.
std::string Read(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string Source(const std::string& path) { return test_paths::Source(path); }

// The quotes are part of the value so the space between date and time survives the shell. Every
// run passes this same clock, which is what keeps the demo output comparable across runs.
const char* kClock = "\"2024-03-11 09:30:00\"";

// Each test gets its own scratch directory and a sample database initialised by the host, so no
// test sees another test's writes.
class PaymentExport : public ::testing::Test {
 protected:
  void SetUp() override { FreshDatabase("demo.db"); }
  void FreshDatabase(const std::string& name) {
    database_ = scratch_.File(name);
    const auto [output, status] =
        Shell(std::string(NORVA_HOST_FILE) + " init-db --sample " + database_);
    // This ASSERT only returns from FreshDatabase. The test is already marked failed, and the
    // host's output is printed with the failure.
    ASSERT_EQ(status, 0) << output;
  }
  // Each call overwrites the same play.script file and opens the window through the host with the
  // plug-in library. The extra options carry the clock flags and --modeless.
  std::pair<std::string, int> Play(const std::string& script, const std::string& options) {
    const std::string file = scratch_.File("play.script");
    // The temporary ofstream is flushed and closed when this statement ends, before the host reads
    // the file.
    std::ofstream(file) << script;
    return Shell(std::string(NORVA_HOST_FILE) + " window Ex_F_OrdemPagamento --db " + database_ +
                 " --library " + NORVA_PLUGIN_FILE + " --script " + file + " " + options);
  }
  database_test::ScratchDir scratch_;
  std::string database_;
};

TEST_F(PaymentExport, TheModalListNeedsClocksWithinThreeHours) {
  const std::string refused =
      "dialog Warning \"Data/hora do servidor é muito diferente do computador local.\" [OK] -> 1\n";
  struct Case {
    const char* offset;
    bool shown;
  };
  // The limit checked is three hours (10800 s) in either direction: exactly ±10800 is shown, and
  // ±10801 is refused.
  for (const Case& c : {Case{"0", true}, Case{"10800", true}, Case{"-10800", true},
                        Case{"10801", false}, Case{"-10801", false}}) {
    SCOPED_TRACE(c.offset);
    const auto [output, status] =
        Play(c.shown ? "click B_Sair\n" : "",
             std::string("--clock ") + kClock + " --server-offset " + c.offset);
    // A refusal still exits with status 0; the warning dialog line is its whole output.
    EXPECT_EQ(status, 0) << output;
    if (c.shown) {
      EXPECT_EQ(output, "open F_OrdemPagamento (modal)\n> click B_Sair\nclose F_OrdemPagamento\n");
    } else {
      EXPECT_EQ(output, refused);
    }
  }
}

TEST_F(PaymentExport, AModelessListIsShownWithoutTheClockCheck) {
  const auto [output, status] =
      Play("snapshot lblEmpresa\n",
           std::string("--modeless --clock ") + kClock + " --server-offset 36000");
  EXPECT_EQ(status, 0) << output;
  EXPECT_EQ(output, "open F_OrdemPagamento\n> snapshot lblEmpresa\nLabel lblEmpresa \"Empresa\"\n");
}

TEST_F(PaymentExport, TheDemoScriptGivesItsGoldenOutputOnEveryRun) {
  const std::string script = Read(Source("scripts/payment-orders-demo.script"));
  const auto [first, status] = Play(script, std::string("--clock ") + kClock);
  EXPECT_EQ(status, 0) << first;
  EXPECT_EQ(first,
            golden::Text(Source("tests/payment_orders/golden/payment-orders-demo.txt"), first));
  // The second run uses a new database under another name and must match the first run byte for
  // byte.
  FreshDatabase("again.db");
  EXPECT_EQ(Play(script, std::string("--clock ") + kClock).first, first);
}

TEST_F(PaymentExport, ThePlugInExportsTheEntryPoint) {
  // grep -w exits 0 only when the plug-in's defined dynamic symbols contain the whole word, and
  // the pipeline's status is grep's.
  const auto [output, status] = Shell(std::string("nm -D --defined-only ") + NORVA_PLUGIN_FILE +
                                      " | grep -w Ex_F_OrdemPagamento");
  EXPECT_EQ(status, 0) << output;
}

}  // namespace
