// norva-host window plays window scripts on the tests' client list: the list,
// a new client saved, a duplicate code shown in the error window, the posting
// button showing the inconsistency list and printing it, the listing, a filter
// applied, reopened and removed, and the client and state pick lists; the
// outputs are compared with their golden files.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "database/scratch_dir.h"
#include "golden.h"
#include "rtl/datetime.h"
#include "rtl/format.h"
#include "rtl/format_settings.h"
#include "rtl/text.h"
#include "test_paths.h"

namespace {

std::pair<std::string, int> Host(const std::string& arguments) {
  const std::string command = std::string(NORVA_HOST_FILE) + " " + arguments + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string output;
  char buffer[512];
  while (pipe && std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  const int status = pipe ? ::pclose(pipe) : -1;
  return {output, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

std::string Source(const std::string& name) {
  return test_paths::Source("tests/core/golden/" + name);
}

class WindowScript : public ::testing::Test {
 protected:
  void SetUp() override {
    database_ = scratch_.File("clientes.db");
    const auto [output, status] = Host("init-db --sample " + database_);
    ASSERT_EQ(status, 0) << output;
  }
  // Plays a script; today's date becomes <hoje> in the output, and a time
  // printed after it <hora>.
  std::pair<std::string, int> Play(const std::string& script, const std::string& options = "") {
    auto [output, status] = Host("window Ex_F_ClienteTeste --db " + database_ + " --library " +
                                 NORVA_WINDOWS_PLUGIN + " --script " + script + " " + options);
    rtl::InitFormatSettings();
    rtl::Settings().ShortDateFormat = "dd/mm/yyyy";
    output = rtl::ReplaceAll(output, rtl::DateToStr(rtl::Date()), "<hoje>");
    output = std::regex_replace(output, std::regex("<hoje> \\d\\d:\\d\\d:\\d\\d"), "<hoje> <hora>");
    return {output, status};
  }
  void ExpectGolden(const std::string& name, const std::string& options = "") {
    const auto [output, status] = Play(Source(name + ".script"), options);
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(output, golden::Text(Source(name + ".txt"), output));
  }
  database_test::ScratchDir scratch_;
  std::string database_;
};

TEST_F(WindowScript, TheClientListScriptGivesItsGoldenOutput) { ExpectGolden("clientes"); }

TEST_F(WindowScript, TheListInEnglish) { ExpectGolden("clientes_en", "--language 3"); }

TEST_F(WindowScript, ALineThatCannotRunStopsWithItsNumber) {
  struct Case {
    std::string script;
    std::string message;
  };
  const Case cases[] = {
      {"snapshot DBGrid1\nclick NaoExiste\n", "line 2: no component NaoExiste in F_ClienteTeste"},
      {"\n# a comment\nfly B_Sair\n", "line 3: unknown action fly"},
      {"type DBGrid1 \"sem fim\n", "line 1: unterminated text"},
      {"click B_Novo\n", "the script ended while F_ClienteTesteDetalhe is open"},
      {"answer Yes\nclick B_Sair\n", "an answer was never asked for"},
  };
  for (const Case& c : cases) {
    const std::string script = scratch_.File("erro.script");
    std::ofstream(script) << c.script;
    const auto [output, status] = Play(script);
    EXPECT_EQ(status, 1) << c.script;
    EXPECT_NE(output.find(c.message), std::string::npos) << output;
  }
}

}  // namespace
