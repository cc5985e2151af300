// norva-host as a user meets it: what each command refuses, with one line on
// standard error and its exit status, and what it never does with bad input
// (crash, call an export with the wrong signature, report success).
#include <elf.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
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
// that loads it, and so is a library that is not the plug-in. A library named
// without a path is the file the loader finds in the library search path:
// that file is the one checked.
TEST_F(Commands, ADamagedOrForeignLibraryIsRefusedBeforeItIsLoaded) {
  // The plug-in's first bytes, as much as the longest copy cut short holds.
  std::string bytes(5'000'000, '\0');
  std::ifstream(NORVA_PLUGIN_FILE, std::ios::binary).read(bytes.data(), bytes.size());
  struct Library {
    std::string name;
    bool damaged;
  };
  std::vector<Library> libraries;
  for (const size_t size : {100'000, 1'000'000, 5'000'000}) {
    libraries.push_back({scratch_->File("cut_" + std::to_string(size) + ".so"), true});
    std::ofstream(libraries.back().name, std::ios::binary) << bytes.substr(0, size);
  }
  // Shared objects without the life-cycle calls.
  libraries.push_back({NORVA_PLATFORM_FILE, false});
  libraries.push_back({"libnorva_platform.so", false});
  libraries.push_back({"libc.so.6", false});
  // A copy cut short in a folder of the library search path.
  const std::string search_folder = scratch_->File("search");
  std::filesystem::create_directories(search_folder);
  std::ofstream(search_folder + "/libnorva_cut.so", std::ios::binary) << bytes.substr(0, 1'000'000);
  libraries.push_back({"libnorva_cut.so", true});
  const char* search_path = std::getenv("LD_LIBRARY_PATH");
  const std::string saved = search_path ? search_path : "";
  ::setenv("LD_LIBRARY_PATH", (search_folder + (saved.empty() ? "" : ":" + saved)).c_str(), 1);
  const std::string script = scratch_->File("empty.script");
  for (const Library& library : libraries) {
    const std::vector<std::vector<std::string>> commands = {
        {"print", "ex_impressao_certificado_sanitario_quindar", "--db", database_, "--orders",
         "1001"},
        {"window", "Ex_F_OrdemPagamento", "--db", database_, "--script", script, "--library",
         library.name},
        {"session", "--db", database_, "--library", library.name},
        {"contracts", "--library", library.name},
    };
    ::setenv("NORVA_PLUGIN", library.name.c_str(), 1);
    for (const std::vector<std::string>& args : commands) {
      SCOPED_TRACE(args[0] + " with " + library.name);
      const HostRun run = Host(args);
      EXPECT_EQ(run.status, 1) << run.err;
      EXPECT_NE(run.err.find(library.name), std::string::npos) << run.err;
      EXPECT_NE(run.err.find(library.damaged
                                 ? "not a valid ELF shared object (truncated)"
                                 : "is not the plug-in: it does not export DBSync and LibExit"),
                std::string::npos)
          << run.err;
    }
    ::unsetenv("NORVA_PLUGIN");
  }
  if (search_path)
    ::setenv("LD_LIBRARY_PATH", saved.c_str(), 1);
  else
    ::unsetenv("LD_LIBRARY_PATH");
}

// The library loaded is a file of this machine: one whose header says it is
// built for another is refused before it is loaded. A library named without a
// path is the first file of that name in the library search path: a folder of
// that name is passed over, and a name that no folder holds (the loader's
// cache is not searched) is to be given by its path.
TEST_F(Commands, TheLibraryIsAFileOfThisMachineFoundInTheSearchPath) {
  const std::filesystem::path plugin(NORVA_THROWING_PLUGIN);
  const std::string other_machine = scratch_->File("s390.so");
  std::filesystem::copy_file(plugin, other_machine,
                             std::filesystem::copy_options::overwrite_existing);
  std::fstream(other_machine, std::ios::binary | std::ios::in | std::ios::out)
      .seekp(offsetof(Elf64_Ehdr, e_machine))
      .write("\x16\x00", 2);  // EM_S390
  const std::string name = plugin.filename().string();
  const std::string first = scratch_->File("first");
  std::filesystem::create_directories(first + "/" + name);
  std::filesystem::create_directories(first + "/libnorva_folder.so");
  const char* search_path = std::getenv("LD_LIBRARY_PATH");
  const std::string saved = search_path ? search_path : "";
  ::setenv(
      "LD_LIBRARY_PATH",
      (first + ":" + plugin.parent_path().string() + (saved.empty() ? "" : ":" + saved)).c_str(),
      1);
  const struct {
    std::string library;
    std::string line;  // the start of the one line on standard error
  } cases[] = {
      {other_machine, other_machine + ": built for S/390, 64-bit, not for this machine ("},
      // The file past the folder is loaded: its DBSync raises.
      {name, "The plug-in raised plugin_de_teste::EFalhaDoTeste: DBSync falhou"},
      {"libnorva_folder.so", "Cannot find libnorva_folder.so in the library search path (" + first},
      {"libnada.so", "Cannot find libnada.so in the library search path (" + first},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.library);
    const HostRun run = Host({"session", "--db", database_, "--library", c.library});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind(c.line, 0), 0u) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    if (c.line.rfind("Cannot find", 0) == 0) {
      EXPECT_NE(run.err.find("); the loader's cache is not searched: give the library's path\n"),
                std::string::npos)
          << run.err;
    }
  }
  if (search_path)
    ::setenv("LD_LIBRARY_PATH", saved.c_str(), 1);
  else
    ::unsetenv("LD_LIBRARY_PATH");
}

// Whatever the plug-in raises is read while it is loaded: an exception of a
// class of its own, or one that is no std::exception, ends each command that
// calls it with status 1 and one line, never a crash once it is unloaded; the
// failure of its LibExit that follows is not a second line.
TEST_F(Commands, AnExceptionOfThePluginIsReadBeforeItIsUnloaded) {
  const std::string own_class =
      "The plug-in raised plugin_de_teste::EFalhaDoTeste: DBSync falhou no plug-in de teste";
  const struct {
    std::vector<std::string> args;
    const char* raises;
    std::string line;
  } cases[] = {
      {{"session", "--db", database_}, "class", own_class},
      {{"print", "ex_impressao_certificado_sanitario_quindar", "--db", database_, "--orders",
        "1001"},
       "class",
       own_class},
      {{"window", "Ex_F_OrdemPagamento", "--db", database_, "--script",
        scratch_->File("empty.script")},
       "class",
       own_class},
      {{"session", "--db", database_}, "int", "The plug-in raised int"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--library", NORVA_THROWING_PLUGIN});
    SCOPED_TRACE(args[0] + " raising " + c.raises);
    ::setenv("NORVA_TEST_DBSYNC_RAISES", c.raises, 1);
    const HostRun run = Host(args);
    ::unsetenv("NORVA_TEST_DBSYNC_RAISES");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, c.line + "\n");
    EXPECT_EQ(run.out, "");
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
      {{"sql", "--db", database_, "SELECT POWER(10, 400) X FROM DUAL"},
       "",
       1,
       "ORA-01426: numeric overflow"},
      {{"sql", "--db", database_, "SELECT 1e999 X FROM DUAL"},
       "",
       1,
       "ORA-01426: numeric overflow"},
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
      // A print field's value must be one the field can hold.
      {{"print", quindar, "--db", database_, "--orders", "1001", "--set",
        "FVarianteLayout=99999999999"},
       "",
       2,
       "--set FVarianteLayout: '99999999999' is not an integer from -2147483648 to 2147483647"},
      {{"print", quindar, "--db", database_, "--orders", "1001", "--set",
        "FDeslocamentoColuna=-2147483649"},
       "",
       2,
       "--set FDeslocamentoColuna: '-2147483649' is not an integer from -2147483648 to "
       "2147483647"},
      {{"sql", "--db", database_, "  "}, "", 2, "The statement is blank"},
      {{"sql", "--db", database_, "--file", blank}, "", 2, "The statement is blank"},
      {{"sql", "--db", database_, "-"}, "\n", 2, "The statement is blank"},
      {{"sql", "--db", database_, "--file", "/dev/null"}, "", 2, "The statement is blank"},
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

// A database name is a file name in every command, also where SQLite would
// read it as a URI: init-db creates the files of that name, which the other
// commands then open, and options in a name never reach SQLite.
TEST_F(Commands, ADatabaseNameIsAFileNameNotAURI) {
  const database_test::ScratchDir dir;
  const std::string here = dir.File("");
  ASSERT_EQ(Host({"init-db", "--sample", "file:G"}, "", "", here).status, 0);
  for (const char* file : {"file:G", "file:G.NORVA", "file:G.NORVA_VEN"})
    EXPECT_TRUE(std::filesystem::exists(dir.File(file))) << file;
  EXPECT_FALSE(std::filesystem::exists(dir.File("G")));
  const std::string count = "SELECT COUNT(*) N FROM NORVA_VEN.PEDIDO";
  const HostRun sql = Host({"sql", "--db", "file:G", count}, "", "", here);
  EXPECT_EQ(sql.status, 0) << sql.err;
  EXPECT_EQ(sql.out, Host({"sql", "--db", database_, count}).out);
  const HostRun print = Host(
      {"print", "ex_impressao_certificado_sanitario_quindar", "--db", "file:G", "--orders", "1001"},
      "", "", here);
  EXPECT_EQ(print.status, 0) << print.err;
  const HostRun options = Host({"sql", "--db", "file:G?nolock=1", count}, "", "", here);
  EXPECT_EQ(options.status, 1);
  EXPECT_EQ(options.err,
            "ORA-12154: TNS:could not resolve the connect identifier specified: cannot open "
            "file:G?nolock=1: no such file\n");
}

// --server-offset moves SYSDATE by a number of seconds that leaves it a date
// (0001-01-01 to 9999-12-31) from the --clock moment, else from now: any
// other value is refused before the plug-in is loaded.
TEST_F(Commands, TheServerOffsetKeepsSysdateADate) {
  const std::string script = scratch_->File("empty.script");
  const std::string usage =
      "--server-offset takes the seconds that keep SYSDATE within 0001-01-01 to 9999-12-31, not ";
  const struct {
    std::vector<std::string> options;
    int status;
    std::string err;
  } cases[] = {
      {{"--server-offset", "1e17"}, 2, usage + "1e+17\n"},
      {{"--server-offset", "1e300"}, 2, usage + "1e+300\n"},
      {{"--server-offset", "inf"}, 2, usage + "inf\n"},
      {{"--server-offset", "-inf"}, 2, usage + "-inf\n"},
      {{"--server-offset", "nan"}, 2, usage + "nan\n"},
      {{"--server-offset", "-1e12"}, 2, usage + "-1e+12\n"},
      {{"--server-offset", "3e11"}, 2, usage + "3e+11\n"},
      {{"--clock", "9999-12-31 23:59:59", "--server-offset", "1"}, 2, usage + "1\n"},
      {{"--clock", "0001-01-01", "--server-offset", "-1"}, 2, usage + "-1\n"},
      // The last and the first moment SYSDATE can show: the window opens.
      {{"--clock", "9999-12-31", "--server-offset", "86399"},
       1,
       "line 1: the script ended while F_ClienteTeste is open\n"},
      {{"--clock", "0001-01-01", "--server-offset", "0"},
       1,
       "line 1: the script ended while F_ClienteTeste is open\n"},
      // Seconds count forward also in a day before 1899-12-30.
      {{"--clock", "0001-01-01 00:00:10", "--server-offset", "-10"},
       1,
       "line 1: the script ended while F_ClienteTeste is open\n"},
      {{"--clock", "0001-01-01 00:00:10", "--server-offset", "-11"}, 2, usage + "-11\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"window",    "Ex_F_ClienteTeste",  "--db",     database_,
                                     "--library", NORVA_WINDOWS_PLUGIN, "--script", script};
    args.insert(args.end(), c.options.begin(), c.options.end());
    SCOPED_TRACE(c.options.back());
    const HostRun run = Host(args);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.err, c.err);
  }
}

// The environment never stops the clock: a variable that did once leaves the
// printed date and the payment orders' clock check as the system clock has
// them (the check compares the local clock with SYSDATE).
TEST_F(Commands, TheEnvironmentDoesNotStopTheClock) {
  const std::vector<std::string> print = {"print",    "ex_impressao_certificado_sanitario_quindar",
                                          "--db",     database_,
                                          "--orders", "1001,1002"};
  const HostRun before = Host(print);
  ::setenv("RTL_FIXED_CLOCK", "2001-02-03 04:05:06", 1);
  const HostRun printed = Host(print);
  const HostRun window =
      Host({"window", "Ex_F_OrdemPagamento", "--db", database_, "--script", "-"}, "click B_Sair\n");
  ::unsetenv("RTL_FIXED_CLOCK");
  ASSERT_EQ(before.status, 0) << before.err;
  EXPECT_EQ(printed.status, 0) << printed.err;
  // The day may change between the runs, once.
  if (printed.out != before.out) {
    EXPECT_EQ(printed.out, Host(print).out);
  }
  EXPECT_EQ(window.status, 0) << window.err;
  EXPECT_EQ(window.out, "open F_OrdemPagamento (modal)\n> click B_Sair\nclose F_OrdemPagamento\n");
}

// A row or a column out of its range is refused with its line: rows count
// from 1, columns from 0, both up to the largest int.
TEST_F(Commands, AScriptRefusesANumberOutOfRange) {
  const struct {
    std::string line;
    std::string err;
  } cases[] = {
      {"row DBGrid1 -2147483648",
       "line 1: row -2147483648 is out of range: rows count from 1 to 2147483647\n"},
      {"dblclick DBGrid1 -2147483648",
       "line 1: row -2147483648 is out of range: rows count from 1 to 2147483647\n"},
      {"row DBGrid1 0", "line 1: row 0 is out of range: rows count from 1 to 2147483647\n"},
      {"row DBGrid1 2147483648",
       "line 1: row 2147483648 is out of range: rows count from 1 to 2147483647\n"},
      {"dblclick DBGrid1 99999999999999999999",
       "line 1: row 99999999999999999999 is out of range: rows count from 1 to 2147483647\n"},
      {"title DBGrid1 -1",
       "line 1: column -1 is out of range: columns count from 0 to 2147483647\n"},
      {"row DBGrid1 2x", "line 1: not a number: 2x\n"},
      {"row DBGrid1 \"\"", "line 1: not a number: \n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const HostRun run = Host({"window", "Ex_F_ClienteTeste", "--db", database_, "--library",
                              NORVA_WINDOWS_PLUGIN, "--script", "-"},
                             c.line + "\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, c.err);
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

// A line that fails while the error window is open says what the window
// shows: the error that opened it is not lost.
TEST_F(Commands, ALineThatFailsOverTheErrorWindowGivesItsMessage) {
  const HostRun run = Host({"window", "Ex_F_ClienteTeste", "--db", database_, "--library",
                            NORVA_WINDOWS_PLUGIN, "--script", "-"},
                           "row DBGrid1 2\nclick B_Contabiliza\nclick B_Sair\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "line 3: no component B_Sair in F_Erro; the error window shows: CTB_ONLINE - "
            "Contabilização do cliente 11 com inconsistências\n");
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
      {{"contracts", "--library", "libnada.so"},
       1,
       "Cannot find libnada.so in the library search path ("},
      {{"exports", "--library", "libnorva_platform.so"}, 0, ""},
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

namespace {

// A name given where a file is read may be a folder, a FIFO nobody writes or
// a device without end: each is refused at once with one line naming it, and
// an input without end is read no further than one byte past its limit.
TEST_F(Commands, InputIsReadUpToItsLimitAndOnlyFromAFile) {
  const std::string fifo = scratch_->File("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = scratch_->File("");
  const std::string long_script = scratch_->File("long.script");
  std::ofstream(long_script) << std::string(1024 * 1024, '#') << "\n";
  const std::vector<std::string> sql = {"sql", "--db", database_};
  const std::vector<std::string> window = {"window",    "Ex_F_ClienteTeste",  "--db",    database_,
                                           "--library", NORVA_WINDOWS_PLUGIN, "--script"};
  const auto with = [](std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
  };
  const struct {
    std::vector<std::string> args;
    std::string input_file;  // standard input, when given
    std::string line;        // a part of the one line on standard error
  } cases[] = {
      {with(sql, {"--file", "/dev/zero"}), "", "(longer than 1048576 bytes)"},
      {with(sql, {"-"}), "/dev/zero", "(longer than 1048576 bytes)"},
      {with(sql, {"--file", "-"}), "/dev/zero", "(longer than 1048576 bytes)"},
      {with(sql, {"--file", fifo}), "", "Cannot read statement file " + fifo + ": a FIFO"},
      {with(window, {folder}), "", "Cannot read window script " + folder + ": Is a directory"},
      {with(window, {fifo}), "",
       "Cannot read window script " + fifo + ": a FIFO, not a regular file"},
      {with(window, {"/dev/zero"}), "",
       "Cannot read window script /dev/zero: a device, not a regular file"},
      {with(window, {"-"}), "/dev/zero", "Cannot read standard input: longer than 1048576 bytes"},
      {with(window, {long_script}), "",
       "Cannot read window script " + long_script + ": longer than 1048576"},
      {with(window, {scratch_->File("none.script")}), "",
       "Cannot read window script " + scratch_->File("none.script") + ": No such file"},
      // A name of standard input is read as "-" is, within the same limit.
      {with(sql, {"--file", "/dev/fd/0"}), "/dev/zero", "(longer than 1048576 bytes)"},
      {with(window, {"/dev/stdin"}), "/dev/zero",
       "Cannot read window script /dev/stdin: longer than 1048576 bytes"},
      {{"exports", "--library", fifo}, "", "Cannot read " + fifo + ": a FIFO, not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args.back() + " < " + c.input_file);
    const HostRun run = Host(c.args, "", c.input_file);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(c.line), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    EXPECT_EQ(run.out, "");
  }
}

// Standard input is read under any name of it, a pipe too ("-", /dev/stdin,
// /proc/self/fd/0), and a byte-order mark at the start of a statement (read
// from a file or standard input) or of a window script is no part of it.
TEST_F(Commands, StandardInputIsReadUnderItsNamesAndAByteOrderMarkIsSkipped) {
  const std::string bom = "\xEF\xBB\xBF";
  const std::string select = "SELECT 7 A FROM DUAL";
  const std::string script = "click B_Sair\n";
  const std::vector<std::string> sql = {"sql", "--db", database_};
  const std::vector<std::string> window = {"window", "Ex_F_OrdemPagamento", "--db", database_,
                                           "--script"};
  const HostRun expected_sql = Host({"sql", "--db", database_, select});
  ASSERT_EQ(expected_sql.status, 0) << expected_sql.err;
  const std::string expected_window =
      "open F_OrdemPagamento (modal)\n> click B_Sair\nclose F_OrdemPagamento\n";
  const std::string bom_sql = scratch_->File("bom.sql");
  std::ofstream(bom_sql, std::ios::binary) << bom << select << "\n";
  const auto with = [](std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
  };
  const struct {
    std::vector<std::string> args;
    std::string input;  // on a pipe, when not empty
    std::string out;
  } cases[] = {
      {with(sql, {"--file", "/dev/stdin"}), bom + select, expected_sql.out},
      {with(sql, {"--file", "/proc/self/fd/0"}), select, expected_sql.out},
      {with(sql, {"-"}), bom + select, expected_sql.out},
      {with(sql, {"--file", bom_sql}), "", expected_sql.out},
      {with(window, {"/dev/stdin"}), bom + script, expected_window},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args.back());
    HostRun run;
    if (c.input.empty()) {
      run = Host(c.args);
    } else {
      // The input waits in a FIFO that norva-host opens as its standard
      // input; the test's end closes once the run has started.
      const std::string pipe = scratch_->File("stdin.fifo");
      std::filesystem::remove(pipe);
      ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
      const int writer = ::open(pipe.c_str(), O_RDWR | O_CLOEXEC);
      ASSERT_GE(writer, 0);
      ASSERT_EQ(::write(writer, c.input.data(), c.input.size()),
                static_cast<ssize_t>(c.input.size()));
      host_test::HostProcess process(c.args, "", pipe);
      ::close(writer);
      run = process.Wait();
    }
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, c.out);
  }
}

// The settings file of the installation, which the plug-in reads as it loads,
// is read up to its limit and only when it is a file; a command that loads the
// plug-in otherwise ends with one line naming it.
TEST_F(Commands, TheSettingsFileIsReadUpToItsLimitAndOnlyFromAFile) {
  const std::string fifo = scratch_->File("settings.fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string long_file = scratch_->File("long.conf");
  std::ofstream(long_file) << std::string(64 * 1024, '#') << "\nNORVA_SERVER_NAME = x\n";
  const struct {
    std::string file;
    std::string reason;
  } files[] = {
      {fifo, "a FIFO, not a regular file"},
      {"/dev/zero", "a device, not a regular file"},
      {scratch_->File(""), "Is a directory"},
      {long_file, "longer than 65536 bytes"},
  };
  const std::vector<std::vector<std::string>> commands = {
      {"contracts"},
      {"session", "--db", database_},
      {"print", "ex_impressao_certificado_sanitario_quindar", "--db", database_, "--orders",
       "1001"},
  };
  for (const auto& f : files) {
    ::setenv("NORVA_SETTINGS", f.file.c_str(), 1);
    for (const std::vector<std::string>& args : commands) {
      SCOPED_TRACE(args[0] + " with " + f.file);
      const HostRun run = Host(args);
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.err, "Cannot read settings file " + f.file + ": " + f.reason + "\n");
    }
  }
  // A file within the limit gives its settings.
  const std::string settings = scratch_->File("norva.conf");
  std::ofstream(settings) << std::string(60 * 1024, '#') << "\nNORVA_SERVER_NAME = x\n";
  ::setenv("NORVA_SETTINGS", settings.c_str(), 1);
  const HostRun run = Host({"session", "--db", database_});
  EXPECT_EQ(run.status, 0) << run.err;
  ::unsetenv("NORVA_SETTINGS");
}

}  // namespace
