// norva-host as a user meets it: what each command refuses, with one line on
// standard error and its exit status, and what it never does with bad input
// (crash, call an export with the wrong signature, report success).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/host_run.h"

namespace {

using host_test::Host;
using host_test::HostRun;

class Commands : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch_ = new database_test::ScratchDir();
    database_ = scratch_->File("demo.db");
    ASSERT_EQ(Host({"init-db", "--sample", database_}).status, 0);
    std::ofstream(scratch_->File("empty.script")) << "# nothing to play\n";
  }
  static void TearDownTestSuite() { delete scratch_; }

  static std::string Line(const HostRun& run) {
    return run.err.empty() ? "" : run.err.substr(0, run.err.size() - 1);
  }

  static database_test::ScratchDir* scratch_;
  static std::string database_;
};

database_test::ScratchDir* Commands::scratch_ = nullptr;
std::string Commands::database_;

// Each command calls only the entry points of its own kind, known by name,
// and refuses any other before it loads the plug-in.
TEST_F(Commands, EachCommandRefusesEntryPointsOfAnotherKind) {
  const std::string script = scratch_->File("empty.script");
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"window", "ex_impressao_certificado_sanitario_quindar", "--script", script},
       "window: ex_impressao_certificado_sanitario_quindar is a print entry point of the "
       "certificate window, not a window entry point"},
      {{"window", "ex_impressao_guia_transito_avulso_kalmora", "--script", script},
       "is a print entry point of the standalone window, not a window entry point"},
      {{"window", "LibExit", "--script", script}, "window: LibExit is a life-cycle call"},
      {{"window", "strlen", "--script", script}, "strlen is not an entry point of the plug-in"},
      {{"print", "Ex_F_OrdemPagamento", "--orders", "1001"},
       "print: Ex_F_OrdemPagamento is a window entry point, not a print entry point"},
      {{"print", "LibExit", "--orders", "1001"}, "print: LibExit is a life-cycle call"},
      {{"print", "DBSync", "--orders", "1001"}, "print: DBSync is a life-cycle call"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.begin() + 2, {"--db", database_});
    SCOPED_TRACE(args[0] + " " + args[1]);
    const HostRun run = Host(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    EXPECT_EQ(run.out, "");
  }
}

// A plug-in file cut short is refused before it is loaded, by every command
// that loads it, and so is a library that is not the plug-in.
TEST_F(Commands, ADamagedOrForeignLibraryIsRefusedBeforeItIsLoaded) {
  std::ifstream in(NORVA_PLUGIN_FILE, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  std::vector<std::string> libraries;
  for (const size_t size : {100'000, 1'000'000, 5'000'000}) {
    libraries.push_back(scratch_->File("cut_" + std::to_string(size) + ".so"));
    std::ofstream(libraries.back(), std::ios::binary) << bytes.substr(0, size);
  }
  libraries.push_back(NORVA_PLATFORM_FILE);  // a shared object without the life-cycle calls
  const std::string script = scratch_->File("empty.script");
  for (const std::string& library : libraries) {
    const std::vector<std::vector<std::string>> commands = {
        {"print", "ex_impressao_certificado_sanitario_quindar", "--db", database_, "--orders",
         "1001"},
        {"window", "Ex_F_OrdemPagamento", "--db", database_, "--script", script, "--library",
         library},
        {"session", "--db", database_, "--library", library},
        {"contracts", "--library", library},
    };
    ::setenv("NORVA_PLUGIN", library.c_str(), 1);
    for (const std::vector<std::string>& args : commands) {
      SCOPED_TRACE(args[0] + " with " + library);
      const HostRun run = Host(args);
      EXPECT_EQ(run.status, 1) << run.err;
      EXPECT_NE(run.err.find(library), std::string::npos) << run.err;
      const bool damaged = library != NORVA_PLATFORM_FILE;
      EXPECT_NE(run.err.find(damaged ? "not a valid ELF shared object (truncated)"
                                     : "is not the plug-in: it does not export DBSync and LibExit"),
                std::string::npos)
          << run.err;
    }
    ::unsetenv("NORVA_PLUGIN");
  }
}

}  // namespace

namespace {

// What cannot be done is never reported as success: each case ends with its
// status and one line that says why.
TEST_F(Commands, FailuresAreReportedWithTheirStatus) {
  const std::string quindar = "ex_impressao_certificado_sanitario_quindar";
  const std::string blank = scratch_->File("blank.sql");
  std::ofstream(blank) << " \n\t\n";
  const struct {
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string line;
  } cases[] = {
      {{"print", quindar, "--db", database_, "--orders", "1001,9999,9998"},
       "",
       1,
       "print: no orders 9999, 9998 in " + database_},
      {{"print", quindar, "--db", database_, "--orders", "9999"},
       "",
       1,
       "print: no order 9999 in " + database_},
      {{"print", quindar, "--db", database_, "--orders", ""},
       "",
       2,
       "print: --orders takes order numbers (SEQUENCIAL_PEDIDO) separated by commas, not ''"},
      {{"print", quindar, "--db", database_, "--orders", "1001,um"},
       "",
       2,
       "print: --orders takes order numbers (SEQUENCIAL_PEDIDO) separated by commas, not 'um'"},
      {{"print", quindar, "--db", database_},
       "",
       2,
       "print: " + quindar +
           " prints the orders of the certificate window: give them with --orders"},
      {{"print", quindar, "--db", database_, "--orders", "1001", "--page-columns", "1000000000"},
       "",
       2,
       "--page-columns: Value 1000000000 not in range 1 to 1000"},
      {{"print", quindar, "--db", database_, "--orders", "1001", "--page-lines", "1001"},
       "",
       2,
       "--page-lines: Value 1001 not in range 1 to 1000"},
      {{"sql", "--db", database_, "  "}, "", 2, "The statement is blank"},
      {{"sql", "--db", database_, "--file", blank}, "", 1, "The statement is blank"},
      {{"sql", "--db", database_, "-"}, "\n", 1, "The statement is blank"},
      {{"sql", "--db", database_, "--file", scratch_->File("")},
       "",
       1,
       "Cannot read statement file " + scratch_->File("") + ": Is a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const HostRun run = Host(c.args, c.input);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.line) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

// A script that ends with the error window open ends with its message on
// standard error and status 1, as an error that escapes a line does.
TEST_F(Commands, AWindowScriptEndsWithTheErrorItLeftOpen) {
  const std::string script = scratch_->File("error.script");
  std::ofstream(script) << "row DBGrid1 2\nclick B_Contabiliza\n";
  const HostRun run = Host({"window", "Ex_F_ClienteTeste", "--db", database_, "--library",
                            NORVA_WINDOWS_PLUGIN, "--script", script});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "line 2: the script ended while F_Erro is open: CTB_ONLINE - Contabilização do cliente "
            "11 com inconsistências\n");
  EXPECT_NE(run.out.find("open F_Erro (modal)"), std::string::npos) << run.out;
}

}  // namespace

namespace {

// One name, one default and one range per idea in every command.
TEST_F(Commands, TheCommandsShareTheirOptions) {
  const std::string quindar = "ex_impressao_certificado_sanitario_quindar";
  const std::string script = scratch_->File("empty.script");
  const struct {
    std::vector<std::string> args;
    int status;
    std::string err_part;
  } cases[] = {
      // --clock takes a day alone or a day and a time, in print and window;
      // print's --today is the same option.
      {{"print", quindar, "--db", database_, "--orders", "1001", "--clock", "2025-03-05"}, 0, ""},
      {{"print", quindar, "--db", database_, "--orders", "1001", "--clock", "2025-03-05 10:30:00"},
       0,
       ""},
      {{"print", quindar, "--db", database_, "--orders", "1001", "--today", "2025-03-05"}, 0, ""},
      {{"window", "Ex_F_ClienteTeste", "--db", database_, "--library", NORVA_WINDOWS_PLUGIN,
        "--script", script, "--clock", "2024-03-11"},
       1,
       "the script ended while F_ClienteTeste is open"},
      {{"print", quindar, "--db", database_, "--orders", "1001", "--clock", "2025-02-30"},
       2,
       "--clock takes \"YYYY-MM-DD\" or \"YYYY-MM-DD HH:MM:SS\", not '2025-02-30'"},
      {{"window", "Ex_F_ClienteTeste", "--db", database_, "--script", script, "--clock", "amanhã"},
       2,
       "--clock takes \"YYYY-MM-DD\" or \"YYYY-MM-DD HH:MM:SS\", not 'amanhã'"},
      // --language: 1 to 3 everywhere.
      {{"print", quindar, "--db", database_, "--orders", "1001", "--language", "3"}, 0, ""},
      {{"print", quindar, "--db", database_, "--orders", "1001", "--language", "7"},
       2,
       "--language: Value 7 not in range 1 to 3"},
      {{"window", "Ex_F_ClienteTeste", "--db", database_, "--script", script, "--language", "0"},
       2,
       "--language: Value 0 not in range 1 to 3"},
      {{"session", "--language", "4"}, 2, "--language: Value 4 not in range 1 to 3"},
      // --library names the plug-in in every command that loads it.
      {{"print", quindar, "--db", database_, "--orders", "1001", "--library", "/nada/libnorva.so"},
       1,
       "Cannot load /nada/libnorva.so"},
      {{"exports", "--library", "/nada/libnorva.so"}, 1, "Cannot read /nada/libnorva.so"},
      // An empty unit is refused as an unknown one is.
      {{"contracts", "--unit", ""}, 1, "No registration of the unit ''"},
      {{"contracts", "--unit", "Nenhuma"}, 1, "No registration of the unit Nenhuma"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args.back());
    const HostRun run = Host(c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    if (c.err_part.empty())
      EXPECT_EQ(run.err, "");
    else
      EXPECT_NE(run.err.find(c.err_part), std::string::npos) << run.err;
  }
  const HostRun version = Host({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("norva-host ", 0), 0u) << version.out;
}

// window --sql-log writes what the plug-in sent, the failed statement with
// its error; the script may come from standard input.
TEST_F(Commands, TheWindowWritesItsStatementLogAndReadsAScriptFromStandardInput) {
  const std::string log = scratch_->File("window.sql");
  const HostRun run = Host({"window", "Ex_F_ClienteTeste", "--db", database_, "--library",
                            NORVA_WINDOWS_PLUGIN, "--script", "-", "--sql-log", log},
                           "key DBGrid1 Ins\nfocus edCodigo\ntype edCodigo \"10\"\n"
                           "type edNome \"Duplicado\"\nclick B_Grava\nkey Memo1 Enter\n"
                           "answer No \"Dados alterados\"\nkey Esc\nclick B_Sair\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("open F_Erro (modal)"), std::string::npos) << run.out;
  const std::string text = host_test::ReadText(log);
  EXPECT_NE(text.find("select codigo_cliente"), std::string::npos) << text;
  EXPECT_NE(text.find("-- failed: ORA-00001: unique constraint"), std::string::npos) << text;
}

// Errors of a script line list the choices.
TEST_F(Commands, AScriptErrorListsTheChoices) {
  const struct {
    std::string script;
    std::string line;
  } cases[] = {
      {"snapshot\nbogus B_Sair\n",
       "line 2: unknown action bogus; the actions are click, dblclick, focus, menu, row, title, "
       "key, type, select, check, answer, snapshot, sql, reports, clipboard\n"},
      {"sql Nada\n", "line 1: no open query Nada; the open queries are "},
      {"row DBGrid1\n", "line 1: wrong number of arguments for row: row NAME N\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const HostRun run = Host({"window", "Ex_F_ClienteTeste", "--db", database_, "--library",
                              NORVA_WINDOWS_PLUGIN, "--script", "-"},
                             c.script);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.substr(0, c.line.size()), c.line) << run.err;
  }
}

// A statement nested past the engine's limit fails with one line and
// status 1, in every build: 18,000 nested FOR loops, a text of 846 KB.
TEST_F(Commands, ADeeplyNestedBlockFailsWithStatusOne) {
  std::string block = "BEGIN ";
  for (int i = 0; i < 18000; ++i) block += "FOR R IN (SELECT 1 A FROM DUAL) LOOP ";
  block += "NULL; ";
  for (int i = 0; i < 18000; ++i) block += "END LOOP; ";
  const std::string file = scratch_->File("deep.sql");
  std::ofstream(file) << block << "END;\n";
  const HostRun run = Host({"sql", "--db", database_, "--file", file});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err.rfind("ORA-03001: unimplemented feature: ", 0), 0u) << run.err;
  EXPECT_NE(run.err.find(" nested deeper than 128 levels"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

}  // namespace
