// The full-page exports through the host's print path on the demo database:
// golden page dumps, the statement log and the host's transaction.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "database/database.h"
#include "golden.h"
#include "host/elf_symbols.h"
#include "host/print_path.h"
#include "rtl/datetime.h"
#include "rtl/text.h"
#include "test_paths.h"

namespace {

namespace fs = std::filesystem;

class FullPagePrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("norva_full_page_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    database::CreateDatabase((dir_ / "demo.db").string(), true);
    rtl::SetLocalClock([] { return rtl::EncodeDate(2025, 3, 5) + rtl::EncodeTime(9, 30, 0, 0); });
  }
  void TearDown() override {
    rtl::SetLocalClock(nullptr);
    fs::remove_all(dir_);
  }

  host::PrintRequest Request(const std::string& export_name) const {
    host::PrintRequest request;
    request.export_name = export_name;
    request.database_file = (dir_ / "demo.db").string();
    request.library = NORVA_PLUGIN_FILE;
    request.orders = {1005};
    request.document_number = 1501;
    return request;
  }

  std::vector<std::string> Stamps() const {
    auto session = database::OpenDatabase((dir_ / "demo.db").string());
    std::vector<std::string> rows;
    auto statement = session->Prepare(
        "SELECT ID_LOTE_ENTRADA || ':' || TIPO_DOCUMENTO || ':' || NUMERO_DOCUMENTO "
        "FROM NORVA_PCP.LOTE_ENTRADA WHERE NUMERO_DOCUMENTO IS NOT NULL ORDER BY 1");
    statement->Execute();
    while (statement->Next()) rows.push_back(statement->Value(0).AsString());
    return rows;
  }

  fs::path dir_;
};

// One golden dump per layout on a page wide and long enough for the footers
// (Pelvora and Berlum set their own), over order 1005: twenty edible rows, a
// 200-character observation, a page break. Yamber also over order 1006 of
// company 2, inedible, with its fixed shipper.
TEST_F(FullPagePrintTest, GoldenDumps) {
  struct Caso {
    const char* exportacao;
    int tipo;
    long long pedido;
    const char* arquivo;
  };
  const Caso casos[] = {
      {"ex_impressao_certificado_sanitario_zelvane", 1, 1005, "zelvane_certificate"},
      {"ex_impressao_guia_transito_zelvane", 0, 1005, "zelvane_guide"},
      {"ex_impressao_guia_transito_zelvane_ponteva", 0, 1005, "zelvane_ponteva_guide"},
      {"ex_ImpressaoGuiaTransitoZelvaneArvel", 0, 1005, "zelvane_arvel_guide"},
      {"ex_impressao_certificado_sanitario_zelvane_ponteva", 1, 1005,
       "zelvane_ponteva_certificate"},
      {"ex_impressao_certificado_sanitario_zelvane_morcal", 1, 1005, "zelvane_morcal_certificate"},
      {"ex_ImpressaoCertificadoSanitarioZelvaneArvel", 1, 1005, "zelvane_arvel_certificate"},
      {"ex_impressao_certificado_sanitario_yamber", 1, 1006, "yamber_certificate"},
      {"ex_impressao_certificado_sanitario_pelvora", 1, 1005, "pelvora_certificate"},
      {"ex_impressao_guia_transito_berlum", 0, 1005, "berlum_guide"},
  };
  for (const Caso& caso : casos) {
    host::PrintRequest request = Request(caso.exportacao);
    request.document_type = caso.tipo;
    request.orders = {caso.pedido};
    request.today = rtl::EncodeDate(2025, 3, 5);
    request.page_lines = 60;
    request.page_columns = 160;
    const host::PrintOutcome outcome = host::PrintDocument(request);
    EXPECT_EQ(outcome.error, "") << caso.exportacao;
    EXPECT_FALSE(outcome.aborted);
    const fs::path path = fs::path(test_paths::Source("")) / "tests/printing/full_page/golden" /
                          (std::string(caso.arquivo) + ".txt");
    EXPECT_EQ(outcome.dump, golden::Text(path.string(), outcome.dump)) << caso.exportacao;
  }
}

// The statement log: what the plug-in ran during the call, oldest first,
// with its binds; the stamps stay after the host's commit.
TEST_F(FullPagePrintTest, StatementLogAndCommittedStamps) {
  host::PrintRequest request = Request("ex_impressao_guia_transito_zelvane");
  request.document_type = 0;
  request.sql_log = true;
  const host::PrintOutcome outcome = host::PrintDocument(request);
  ASSERT_EQ(outcome.error, "");
  const std::vector<std::string> lines = rtl::SplitLines(outcome.sql_log);
  ASSERT_GE(lines.size(), 30u);
  EXPECT_EQ(lines[0], "SELECT DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL ");
  EXPECT_EQ(lines[7], "-- SEQUENCIAL_PEDIDO=1005");
  EXPECT_NE(outcome.sql_log.find("FOR REG IN (SELECT LE.ID_LOTE_ENTRADA\n"), std::string::npos);
  // The stamp block and its four binds, in the order the engine names them.
  const size_t bloco = outcome.sql_log.find("END;\n-- ");
  ASSERT_NE(bloco, std::string::npos);
  std::vector<std::string> binds;
  for (const std::string& line : rtl::SplitLines(outcome.sql_log.substr(bloco + 5))) {
    if (!rtl::StartsWith(line, "-- ")) break;
    binds.push_back(line);
  }
  std::sort(binds.begin(), binds.end());
  EXPECT_EQ(binds,
            (std::vector<std::string>{"-- NUMERO_DOCUMENTO=1501", "-- SEQUENCIAL_PEDIDO=1005",
                                      "-- SEQUENCIAL_PRODUTO=107", "-- TIPO_DOCUMENTO=G"}));
  EXPECT_EQ(Stamps().size(), 1u);
}

// A stamp that fails ends the call with the database error, and the host's
// rollback leaves no stamp of the document.
TEST_F(FullPagePrintTest, AFailedStampLeavesNoStampAfterTheRollback) {
  {
    auto session = database::OpenDatabase((dir_ / "demo.db").string());
    // The box of the last row of order 1005 (Rabo bovino congelado).
    session->ExecuteScript(
        "CREATE TRIGGER NORVA_PCP.LOTE_BLOQUEADO BEFORE UPDATE ON LOTE_ENTRADA "
        "WHEN NEW.ID_LOTE_ENTRADA = 119001 BEGIN SELECT RAISE(ABORT, 'lote bloqueado'); END;");
  }
  const host::PrintOutcome outcome =
      host::PrintDocument(Request("ex_impressao_certificado_sanitario_zelvane"));
  EXPECT_NE(outcome.error.find("lote bloqueado"), std::string::npos) << outcome.error;
  EXPECT_TRUE(Stamps().empty());
}

// The text of a line of a page dump from column 1, "" when the dump has no
// such line.
std::string DumpLine(const std::string& dump, int page, int line) {
  int current = 0;
  for (const std::string& text : rtl::SplitLines(dump)) {
    if (rtl::StartsWith(text, "=== page ")) ++current;
    if (current != page || text.size() < 6) continue;
    if (std::atoi(text.substr(0, 4).c_str()) == line && (text[5] == '|' || text[4] == '!'))
      return text.size() > 6 ? text.substr(6) : "";
  }
  return "";
}

// The ten entry points: each resolves by its exact name only and prints its
// own layout (the first row's line and column, the stamp block's FOR line);
// the silent abort passes through.
TEST_F(FullPagePrintTest, EntryPoints) {
  struct Caso {
    const char* exportacao;
    int linha;
    int coluna;
    const char* linhaFor;
  };
  const Caso casos[] = {
      {"ex_impressao_certificado_sanitario_zelvane", 16, 8, "SELECT /*PRG# 6111*/ LE."},
      {"ex_impressao_certificado_sanitario_zelvane_ponteva", 17, 8, "SELECT /*PRG# 6111*/ LE."},
      {"ex_impressao_certificado_sanitario_zelvane_morcal", 20, 8, "SELECT /*PRG# 6111*/ LE."},
      {"ex_ImpressaoCertificadoSanitarioZelvaneArvel", 16, 8, "SELECT /*PRG# 8274*/ LE."},
      {"ex_impressao_certificado_sanitario_yamber", 18, 12, "SELECT /*PRG# 8159*/ LE."},
      {"ex_impressao_certificado_sanitario_pelvora", 20, 8, "SELECT /*PRG# 8165*/ LE."},
      {"ex_impressao_guia_transito_berlum", 17, 1, "SELECT LE."},
      {"ex_impressao_guia_transito_zelvane", 17, 8, "SELECT LE."},
      {"ex_impressao_guia_transito_zelvane_ponteva", 17, 8, "SELECT LE."},
      {"ex_ImpressaoGuiaTransitoZelvaneArvel", 16, 8, "SELECT /*PRG# 8273*/ LE."},
  };
  const std::vector<std::string> exportadas = host::ExportedFunctions(NORVA_PLUGIN_FILE);
  void* biblioteca = ::dlopen(NORVA_PLUGIN_FILE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(biblioteca, nullptr);
  for (const Caso& caso : casos) {
    const std::string nome = caso.exportacao;
    EXPECT_NE(std::find(exportadas.begin(), exportadas.end(), nome), exportadas.end()) << nome;
    EXPECT_NE(::dlsym(biblioteca, nome.c_str()), nullptr) << nome;
    const std::string gemeo =
        nome == rtl::LowerCase(nome) ? rtl::UpperCase(nome) : rtl::LowerCase(nome);
    EXPECT_EQ(::dlsym(biblioteca, gemeo.c_str()), nullptr) << gemeo;
  }
  // The host loads and unloads the plug-in for every call.
  ::dlclose(biblioteca);

  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.exportacao);
    host::PrintRequest request = Request(caso.exportacao);
    request.sql_log = true;
    const host::PrintOutcome outcome = host::PrintDocument(request);
    ASSERT_EQ(outcome.error, "");
    const std::string linha = DumpLine(outcome.dump, 1, caso.linha);
    EXPECT_EQ(rtl::Substr(linha, static_cast<size_t>(caso.coluna - 1), 21),
              "Acém bovino congelado");
    EXPECT_EQ(rtl::Trim(rtl::Left(linha, static_cast<size_t>(caso.coluna - 1))), "");
    EXPECT_NE(outcome.sql_log.find(std::string("FOR REG IN (") + caso.linhaFor), std::string::npos);

    request.orders = {9999};
    const host::PrintOutcome aborted = host::PrintDocument(request);
    EXPECT_TRUE(aborted.aborted);
    EXPECT_EQ(aborted.error, "");
    EXPECT_NE(aborted.dialogs.find("Não há produtos para imprimir!"), std::string::npos);
  }
}

}  // namespace
