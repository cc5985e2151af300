/*
 * Tests host::PrintDocument end to end: each test builds a PrintRequest from the fixture's
 * defaults, changes the fields it cares about, and checks the outcome's dump, error, dialogs,
 * aborted flag or statement log. Most tests read one demo database that is created once per suite.
 * One test writes its own rows into that database. It also loads the real plug-in and the test
 * plug-in directly, and drives the test plug-in's entry point on a window it sets up itself. The
 * statement-log test uses a separate database.
 */
#include "host/print_path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "database/database.h"
#include "db/database.h"
#include "db/query.h"
#include "golden.h"
#include "host/loader.h"
#include "host_interface/certificate_window.h"
#include "print/page_dump.h"
#include "rtl/datetime.h"
#include "rtl/exceptions.h"
#include "test_paths.h"

namespace {

namespace fs = std::filesystem;

// Fixture whose state is shared by every test of the suite: a folder and the demo database in it.
// SetUpTestSuite must run before Request, which dereferences dir_.
class PrintPathTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The folder name carries the process id, so two test processes running at once get different
    // folders. remove_all clears anything a process with the same id left behind.
    dir_ = new fs::path(fs::temp_directory_path() /
                        ("norva_print_path_" + std::to_string(::getpid())));
    fs::remove_all(*dir_);
    fs::create_directories(*dir_);
    database::CreateDatabase((*dir_ / "demo.db").string(), true);
  }
  static void TearDownTestSuite() {
    fs::remove_all(*dir_);
    delete dir_;
  }

  // Fills the fields every request needs. The library defaults to the test plug-in; the real
  // plug-in is chosen by overwriting request.library.
  static host::PrintRequest Request(const std::string& export_name) {
    host::PrintRequest request;
    request.export_name = export_name;
    request.database_file = (*dir_ / "demo.db").string();
    request.library = NORVA_TEST_PLUGIN;
    return request;
  }

  static fs::path* dir_;
};

fs::path* PrintPathTest::dir_ = nullptr;

// The whole path over the demo database: selection, queries, fields and
// controls set by the host, the call, the preview.
TEST_F(PrintPathTest, PrintsTheTestCertificateOverTheDemoDatabase) {
  host::PrintRequest request = Request("ex_impressao_certificado_teste");
  request.orders = {1001, 1002};
  request.document_number = 1501;
  // A fixed day keeps the dump equal to the golden file whatever the system clock says.
  request.today = host::ParseIsoDate("2025-03-05");
  request.memo = "Manter refrigerado entre 0 °C e 4 °C. Não empilhar mais de oito caixas.";
  request.memo_width = 40;
  // Name/value pairs the host applies to the window's controls and fields before the call, as
  // --set does; check boxes take words such as "sim".
  request.settings = {{"CheckBox2", "sim"},
                      {"edtMarca", "Sanitário"},
                      {"edObsGeral", "inspeção"},
                      {"FVarianteLayout", "1"}};
  const host::PrintOutcome outcome = host::PrintDocument(request);
  EXPECT_FALSE(outcome.aborted);
  EXPECT_EQ(outcome.error, "");
  EXPECT_EQ(outcome.dialogs, "");

  const std::string path = test_paths::Source("tests/host/golden/test_certificate.txt");
  // The dump must equal the text of the golden file.
  EXPECT_EQ(outcome.dump, golden::Text(path, outcome.dump));
}

// The host's sums, then the --set values over them; the fixed clock of the
// call; the page the host gives RDprint1.
TEST_F(PrintPathTest, TotalsClockAndPage) {
  host::PrintRequest request = Request("ex_impressao_certificado_teste");
  request.orders = {1001, 1002};
  request.today = host::ParseIsoDate("2025-03-05");
  request.page_lines = 60;
  request.page_columns = 160;
  host::PrintOutcome outcome = host::PrintDocument(request);
  EXPECT_EQ(outcome.error, "");
  // With no settings the sums come from orders 1001 and 1002. They print with decimal commas, 2
  // and 3 decimals, and the date as dd/mm/yyyy.
  EXPECT_NE(outcome.dump.find("Totais: 100,00 / 1914,513, data 05/03/2025"), std::string::npos)
      << outcome.dump;
  EXPECT_NE(outcome.dump.find("RDprint1, 60 lines x 160 columns"), std::string::npos);

  // Settings are written after the host's sums and replace them. "9999.5" is read with a dot and
  // printed "9999,50"; "-3" prints "-3,000".
  request.settings = {{"FTotalQuantidade", "9999.5"}, {"FTotalPeso", "-3"}};
  request.today.reset();
  // With the page size unset, RDprint1 falls back to 44 lines by 136 columns.
  request.page_lines.reset();
  request.page_columns.reset();
  outcome = host::PrintDocument(request);
  EXPECT_NE(outcome.dump.find("Totais: 9999,50 / -3,000, data "), std::string::npos)
      << outcome.dump;
  EXPECT_EQ(outcome.dump.find("data 05/03/2025"), std::string::npos) << "the system clock again";
  EXPECT_NE(outcome.dump.find("RDprint1, 44 lines x 136 columns"), std::string::npos);
}

TEST(PrintPath, ParseIsoDate) {
  // February 29 passes only in a leap year. Single-digit fields, other separators, trailing text,
  // the empty string and month 13 all give nullopt.
  EXPECT_EQ(host::ParseIsoDate("2025-03-05"), rtl::EncodeDate(2025, 3, 5));
  EXPECT_EQ(host::ParseIsoDate("2024-02-29"), rtl::EncodeDate(2024, 2, 29));
  for (const char* bad : {"2025-02-29", "2025-3-5", "05/03/2025", "2025-03-05x", "", "2025-13-01"})
    EXPECT_EQ(host::ParseIsoDate(bad), std::nullopt) << bad;
}

TEST_F(PrintPathTest, NothingToPrintEndsQuietly) {
  host::PrintRequest request = Request("ex_impressao_certificado_teste");
  // Order 9999 is not in the demo database. The print is marked aborted with no error, yet one
  // page of RDprint1 is still dumped.
  request.orders = {9999};
  const host::PrintOutcome outcome = host::PrintDocument(request);
  EXPECT_TRUE(outcome.aborted);
  EXPECT_EQ(outcome.error, "");
  EXPECT_NE(outcome.dump.find("=== page 1/1: RDprint1"), std::string::npos);
}

TEST_F(PrintPathTest, StandaloneWindow) {
  EXPECT_TRUE(host::UsesStandaloneWindow("ex_impressao_guia_transito_avulso_kalmora"));
  EXPECT_FALSE(host::UsesStandaloneWindow("ex_impressao_guia_transito_arvel"));
  host::PrintRequest request = Request("ex_impressao_certificado_avulso_teste");
  // Edit8 is typed in lower case and shows up upper-cased as "Nº 4711" on row 24.
  request.settings = {{"Edit8", "nº 4711"}};
  const host::PrintOutcome outcome = host::PrintDocument(request);
  EXPECT_EQ(outcome.error, "");
  // The typed rows with the certificate composition's description, the
  // upper-case edit, the company's town.
  EXPECT_NE(outcome.dump.find("  11 |        CARNE BOVINA RESFRIADA - PICANHA\n"),
            std::string::npos)
      << outcome.dump;
  EXPECT_NE(outcome.dump.find("  24 |                     Nº 4711\n"), std::string::npos)
      << outcome.dump;
  EXPECT_NE(outcome.dump.find("Varmonte - SP"), std::string::npos);
}

// message_part only has to occur somewhere in the exception's message.
struct RefusedCase {
  const char* name;
  std::string export_name;
  std::vector<std::pair<std::string, std::string>> settings;
  std::string message_part;
};

TEST_F(PrintPathTest, RefusesUnknownExportsAndControls) {
  // Names must match exactly. Exports that are window entry points, life-cycle calls or anything
  // else are refused by name. An unknown name lists the print entry points. Numbers take a dot
  // decimal, no grouping and at least one digit; the order count must be an integer.
  const RefusedCase cases[] = {
      {"unknown export",
       "ex_impressao_inexistente",
       {},
       "ex_impressao_certificado_avulso_teste\n  ex_impressao_certificado_teste"},
      {"exact name",
       "EX_IMPRESSAO_CERTIFICADO_TESTE",
       {},
       "no print entry point 'EX_IMPRESSAO_CERTIFICADO_TESTE'"},
      // Exports of the plug-in that take other arguments are never called.
      {"window entry point",
       "Ex_F_OrdemPagamento",
       {},
       "Ex_F_OrdemPagamento is a window entry point, not a print entry point"},
      {"life-cycle call", "LibExit", {}, "LibExit is a life-cycle call, not a print entry point"},
      {"other export", "norva_test_calls", {}, "no print entry point 'norva_test_calls'"},
      {"unknown control",
       "ex_impressao_certificado_teste",
       {{"edNada", "1"}},
       "no control 'edNada'"},
      {"check box value",
       "ex_impressao_certificado_teste",
       {{"CheckBox1", "talvez"}},
       "not a check box value"},
      {"radio item", "ex_impressao_certificado_teste", {{"AdrockRadioGroup1", "7"}}, "no item '7'"},
      {"decimal comma",
       "ex_impressao_certificado_teste",
       {{"FTotalPeso", "9999,5"}},
       "--set FTotalPeso: '9999,5' is not a plain number"},
      {"grouping",
       "ex_impressao_certificado_teste",
       {{"FTotalQuantidade", "1,000.5"}},
       "not a plain number"},
      {"no digits",
       "ex_impressao_certificado_teste",
       {{"FTotalQuantidade", "."}},
       "not a plain number"},
      {"order count",
       "ex_impressao_certificado_teste",
       {{"FQuantidadePedidos", "2.5"}},
       "not an integer"},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    host::PrintRequest request = Request(c.export_name);
    request.orders = {1001};
    request.settings = c.settings;
    // The refusal must arrive as an rtl::Exception. A normal return is recorded as a failure, and
    // the loop goes on with the next case.
    try {
      host::PrintDocument(request);
      ADD_FAILURE() << "no error";
    } catch (const rtl::Exception& e) {
      EXPECT_NE(e.Message().find(c.message_part), std::string::npos) << e.Message();
    }
  }
}

// The real plug-in adopts the host's session and consumes the hand-over rows;
// a print entry point of the test plug-in prints on the host's window; the
// plug-in exits and unloads.
TEST_F(PrintPathTest, RealPluginAdoptsTheSession) {
  // Opens a connection under the name Host_Test. Every query below reaches the demo database
  // through that name.
  db::TDatabase connection;
  connection.SetDatabaseName("Host_Test");
  rtl::TStringList params;
  params.Add("DATABASE NAME=" + (*dir_ / "demo.db").string());
  connection.SetParams(params);
  connection.Open();
  auto count_rows = [] {
    db::TQuery query;
    query.SetDatabaseName("Host_Test");
    query.SQL().SetText("SELECT COUNT(*) FROM NORVA.NORVA_SESSION");
    query.Open();
    return query.Fields(0).AsInteger();
  };
  {
    // One session row is inserted so that its removal by the plug-in shows as the count going from
    // 1 to 0.
    db::TQuery insert;
    insert.SetDatabaseName("Host_Test");
    insert.SQL().SetText(
        "INSERT INTO NORVA.NORVA_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*LANGUAGE', '3', "
        "1)");
    insert.ExecSQL();
  }
  ASSERT_EQ(count_rows(), 1);

  host::Library library(NORVA_PLUGIN_FILE);
  // The real plug-in gets the host connection's handle. The hand-over rows it consumes are counted
  // on that same connection.
  library.DBSync(connection.Handle());
  EXPECT_EQ(count_rows(), 0);

  // The print entry point is called directly rather than through PrintDocument. The steps below
  // stand in for what the host would do: select the orders, open the queries, open RDprint1, call,
  // close.
  host::Plugin layouts(NORVA_TEST_PLUGIN);
  auto* entry = layouts.Function<host::TEntradaImpressao>("ex_impressao_certificado_teste");
  ASSERT_NE(entry, nullptr);
  host::TF_CertificadoInspecao window(nullptr, "Host_Test");
  db::TQuery selection;
  selection.SetDatabaseName("Host_Test");
  // Clearing key 0 first leaves order 1003 as the only selected order, whatever earlier tests put
  // there.
  selection.SQL().SetText("DELETE NORVA.CLAUSULA_IN WHERE CHAVE = 0");
  selection.ExecSQL();
  selection.SQL().SetText("INSERT INTO NORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 1003)");
  selection.ExecSQL();
  window.Q_Relatorio.Open();
  window.Q_Empresa.ParamByName("CODIGO_EMPRESA").SetAsInteger(1);
  window.Q_Empresa.Open();
  window.RDprint1.Abrir();
  host::TF_CertificadoInspecao* F_CertificadoInspecao = &window;
  // The entry point takes the address of the window pointer, not the window itself.
  entry(&F_CertificadoInspecao);
  window.RDprint1.Fechar();
  library.LibExit();

  // Row 20 of page 1 shows the consignee of order 1003.
  EXPECT_EQ(window.Impressoras.ComposedLine(1, 20),
            "    Consignatário: Comercial Três Irmãos de Alimentos S/A");
  const std::string dump = print::DumpPages(window.Impressoras);
  EXPECT_NE(dump.find("Kit feijoada suína congelada"), std::string::npos) << dump;
}

}  // namespace

namespace {

// The statement that failed is in the log too, with its binds and the error,
// and is its last entry: nothing ran after it.
TEST_F(PrintPathTest, TheStatementLogEndsWithTheStatementThatFailed) {
  // A database of its own keeps the blocking trigger away from the demo database the other tests
  // share.
  const std::string file = (*dir_ / "failing.db").string();
  database::CreateDatabase(file, true);
  // The trigger aborts every update of LOTE_ENTRADA with 'lote bloqueado', so the batch-stamping
  // update fails.
  database::OpenDatabase(file)->ExecuteScript(
      "CREATE TRIGGER NORVA_PCP.LOTE_BLOQUEADO BEFORE UPDATE ON LOTE_ENTRADA "
      "BEGIN SELECT RAISE(ABORT, 'lote bloqueado'); END;");
  host::PrintRequest request = Request("ex_impressao_certificado_sanitario_quindar");
  request.library = NORVA_PLUGIN_FILE;
  request.database_file = file;
  request.orders = {1001};
  request.document_number = 4711;
  // The log's entries are separated by blank lines. Each entry is the statement, one "--
  // NAME=value" line per bind and, on error, a "-- failed: " line.
  request.sql_log = true;
  const host::PrintOutcome outcome = host::PrintDocument(request);
  EXPECT_NE(outcome.error.find("lote bloqueado"), std::string::npos) << outcome.error;
  const std::string& log = outcome.sql_log;
  // The last stamping update is found, then everything from the blank line before it to the end of
  // the log is kept.
  const size_t stamp = log.rfind("UPDATE NORVA_PCP.LOTE_ENTRADA");
  ASSERT_NE(stamp, std::string::npos) << log;
  const std::string last = log.substr(log.rfind("\n\n", stamp) + 2);
  EXPECT_NE(last.find("\n-- TIPO_DOCUMENTO=C\n-- NUMERO_DOCUMENTO=4711\n-- failed: "),
            std::string::npos)
      << last;
  EXPECT_NE(last.find("lote bloqueado"), std::string::npos) << last;
  // The kept text ends with a blank line and has no other, so it is exactly one entry and nothing
  // was logged after it.
  EXPECT_EQ(last.substr(last.size() - 2), "\n\n") << last;
  EXPECT_EQ(last.find("\n\n"), last.size() - 2) << "the last entry: " << last;
}

}  // namespace
