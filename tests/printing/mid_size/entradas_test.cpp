// The mid-size entry points through the host's print path and the built
// libnorva.so over the demo database.
#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>

#include "database/database.h"
#include "host/elf_symbols.h"
#include "host/print_path.h"

namespace {

namespace fs = std::filesystem;

// The suite shares one demo database in a per-process temporary directory, made once before the
// tests and removed after them; every request points the host's print path at it and at the built
// plugin.
class EntradasTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id in the directory name keeps concurrent runs apart, and remove_all clears any
    // leftovers of an earlier run with the same id.
    dir_ =
        new fs::path(fs::temp_directory_path() / ("norva_mid_size_" + std::to_string(::getpid())));
    fs::remove_all(*dir_);
    fs::create_directories(*dir_);
    database::CreateDatabase((*dir_ / "demo.db").string(), true);
  }
  static void TearDownTestSuite() {
    fs::remove_all(*dir_);
    delete dir_;
  }

  // Every request prints orders 1001 and 1002 through the named export, so only export_name and
  // the options a test sets differ.
  static host::PrintRequest Request(const std::string& export_name) {
    host::PrintRequest request;
    request.export_name = export_name;
    request.database_file = (*dir_ / "demo.db").string();
    request.library = NORVA_PLUGIN_FILE;
    request.orders = {1001, 1002};
    return request;
  }

  static fs::path* dir_;
};

fs::path* EntradasTest::dir_ = nullptr;

struct Entrada {
  const char* nome;
  const char* componente;
  int primeira_linha;
  int primeira_coluna;
};

// Each name reaches its own layout, told apart by the component, the line of
// the first item and its column.
const Entrada kEntradas[] = {
    {"ex_impressao_certificado_sanitario_pramos", "RDprint1", 15, 6},
    {"ex_impressao_guia_transito_pramos", "RDprint2", 15, 6},
    {"ex_impressao_certificado_sanitario_pramos_quorin", "RDprint2", 15, 4},
    {"ex_impressao_guia_transito_pramos_quorin", "RDprint2", 15, 4},
    {"ex_impressao_certificado_sanitario_vintor", "RDprint1", 12, 4},
    {"ex_impressao_guia_transito_larvena", "RDprint2", 19, 4},
    {"ex_impressao_guia_transito_desmora", "RDprint2", 14, 6},
};

TEST_F(EntradasTest, EachNameIsExportedAndReachesItsLayout) {
  const std::vector<std::string> exported = host::ExportedFunctions(NORVA_PLUGIN_FILE);
  for (const Entrada& entrada : kEntradas) {
    EXPECT_THAT(exported, ::testing::Contains(entrada.nome));
    EXPECT_EQ(host::ReportComponentFor(entrada.nome), entrada.componente);
    const host::PrintOutcome outcome = host::PrintDocument(Request(entrada.nome));
    EXPECT_EQ(outcome.error, "") << entrada.nome;
    EXPECT_THAT(outcome.dump,
                ::testing::HasSubstr(std::string("=== page 1/1: ") + entrada.componente))
        << entrada.nome;
    // The first item line: the line number, then the first column's text.
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "\n  %d |%*s", entrada.primeira_linha,
                  entrada.primeira_coluna - 1, "");
    EXPECT_THAT(outcome.dump, ::testing::HasSubstr(std::string(prefix) + "Costela"))
        << entrada.nome << "\n"
        << outcome.dump;
  }
}

TEST_F(EntradasTest, StateShowsTheWindowAfterTheCall) {
  host::PrintRequest request = Request("ex_impressao_guia_transito_larvena");
  // The memo carries leading blanks, quotes, a backslash and a CRLF; the Larvena state shows it
  // trimmed, while the Pramos state keeps the blanks and the escaped "\r\n".
  request.memo = "  Manter \"refrigerado\"\\\r\n";
  request.state = true;
  const host::PrintOutcome outcome = host::PrintDocument(request);
  EXPECT_EQ(outcome.error, "");
  EXPECT_EQ(outcome.state,
            "=== window after the call\n"
            "Memo1: \"Manter \\\"refrigerado\\\"\\\\\"\n"
            "FImprimeDiversos: false\n"
            "FDiversosVerificado: false\n"
            "RDprint1: 44 lines x 136 columns, lpp Seis, font S17cpp\n"
            "RDprint2: 68 lines x 92 columns, lpp Oito, font S17cpp\n"
            "CLAUSULA_IN 0: 1001, 1002\n");

  // --page-columns sizes the component the layout prints on.
  request.page_columns = 136;
  // With page_columns at 136, RDprint2 prints at 136 columns where the state above shows 92.
  EXPECT_THAT(host::PrintDocument(request).dump,
              ::testing::HasSubstr("=== page 1/1: RDprint2, 68 lines x 136 columns"));

  request.export_name = "ex_impressao_guia_transito_pramos";
  const host::PrintOutcome pramos = host::PrintDocument(request);
  EXPECT_THAT(pramos.state,
              ::testing::HasSubstr("Memo1: \"  Manter \\\"refrigerado\\\"\\\\\\r\\n\"\n"));
}

}  // namespace
