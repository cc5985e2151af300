// The mid-size entry points through the host's print path and the built
// libnorva.so over the demo database.
#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>

#include "core/database_helpers.h"
#include "database/database.h"
#include "db/database.h"
#include "host/elf_symbols.h"
#include "host/loader.h"
#include "host/print_path.h"
#include "host_interface/certificate_window.h"
#include "rtl/format_settings.h"
#include "ui/component.h"

namespace {

namespace fs = std::filesystem;

class EntradasTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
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
  // The first item: the host's rows start with the costela, the rebuilt
  // statements with the picanha.
  const char* primeiro_item = "Costela";
  // Where the footer's day goes on a line of its own (0: not checked).
  int linha_dia = 0;
  int coluna_dia = 0;
};

const char* const kPicanha = "CARNE BOVINA RESFRIADA - PICANHA";

// Each name reaches its own layout, told apart by the component, the line of
// the first item and its column (and, for the two Tornel documents on the
// host's rows, the column of the footer's day).
const Entrada kEntradas[] = {
    {"ex_impressao_certificado_sanitario_tornel", "RDprint2", 11, 9, "Costela", 34, 76},
    {"ex_impressao_certificado_sanitario_tornelnorte", "RDprint2", 11, 9, kPicanha, 34, 76},
    {"ex_impressao_certificado_sanitario_kalmora", "RDprint2", 11, 9, kPicanha, 34, 76},
    {"ex_impressao_guia_transito_tornel", "RDprint2", 12, 5, kPicanha},
    {"ex_impressao_guia_transito_tornelnorte", "RDprint2", 11, 9, "Costela", 34, 78},
    {"ex_impressao_guia_transito_kalmoravex", "RDprint2", 12, 5, kPicanha, 39, 98},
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
    host::PrintRequest request = Request(entrada.nome);
    request.page_columns = 136;
    const host::PrintOutcome outcome = host::PrintDocument(request);
    EXPECT_EQ(outcome.error, "") << entrada.nome;
    EXPECT_THAT(outcome.dump,
                ::testing::ContainsRegex(std::string("=== page 1/[0-9]+: ") + entrada.componente))
        << entrada.nome;
    // The first item line: the line number, then the first column's text.
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "\n  %d |%*s", entrada.primeira_linha,
                  entrada.primeira_coluna - 1, "");
    EXPECT_THAT(outcome.dump, ::testing::HasSubstr(std::string(prefix) + entrada.primeiro_item))
        << entrada.nome << "\n"
        << outcome.dump;
    if (entrada.linha_dia > 0) {
      EXPECT_THAT(outcome.dump, ::testing::ContainsRegex(
                                    "\n  " + std::to_string(entrada.linha_dia) + " \\|" +
                                    std::string(entrada.coluna_dia - 1, ' ') + "[0-9][0-9] "))
          << entrada.nome;
    }
  }
}

struct FalhaDoTeste : std::exception {
  const char* what() const noexcept override { return "falha do teste"; }
};

// An exception raised under an entry point (here by the printer's error
// event, the report not being open) reaches the caller as it was raised, and
// the entry point prints the next document.
TEST_F(EntradasTest, AnExceptionPassesThroughAndTheNextCallPrints) {
  rtl::InitFormatSettings();
  database::RegisterDefaultCatalog();
  db::TDatabase conexao;
  conexao.SetDatabaseName(core::kNomeConexao);
  conexao.SetParams(rtl::TStringList{"DATABASE NAME=" + (*dir_ / "demo.db").string()});
  conexao.Open();
  host::Plugin plugin(NORVA_PLUGIN_FILE);
  for (const Entrada& entrada : kEntradas) {
    auto* imprime = plugin.Function<void(host::TF_CertificadoInspecao**)>(entrada.nome);
    ASSERT_NE(imprime, nullptr) << entrada.nome;
    std::unique_ptr<host::TF_CertificadoInspecao, ui::TComponentFree> janela(
        new host::TF_CertificadoInspecao(nullptr));
    janela->AfterConstruction();
    janela->Q_Relatorio.Open();
    janela->Q_Pedidos.Open();
    janela->Q_Empresa.ParamByName("CODIGO_EMPRESA").SetAsInteger(1);
    janela->Q_Empresa.Open();
    const auto lanca = [](print::TRDprint&, const std::string&) { throw FalhaDoTeste(); };
    janela->RDprint1.OnError = lanca;
    janela->RDprint2.OnError = lanca;
    host::TF_CertificadoInspecao* variavel = janela.get();
    EXPECT_THROW(imprime(&variavel), FalhaDoTeste) << entrada.nome;

    janela->RDprint1.OnError = nullptr;
    janela->RDprint2.OnError = nullptr;
    (std::string(entrada.componente) == "RDprint1" ? janela->RDprint1 : janela->RDprint2).Abrir();
    EXPECT_NO_THROW(imprime(&variavel)) << entrada.nome;
    EXPECT_GE(janela->Impressoras.PageCount(), 1) << entrada.nome;
    EXPECT_FALSE(janela->Impressoras.Prints().empty()) << entrada.nome;
  }
}

TEST_F(EntradasTest, StateShowsTheWindowAfterTheCall) {
  host::PrintRequest request = Request("ex_impressao_guia_transito_larvena");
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
  EXPECT_THAT(host::PrintDocument(request).dump,
              ::testing::HasSubstr("=== page 1/1: RDprint2, 68 lines x 136 columns"));

  request.export_name = "ex_impressao_guia_transito_pramos";
  const host::PrintOutcome pramos = host::PrintDocument(request);
  EXPECT_THAT(pramos.state,
              ::testing::HasSubstr("Memo1: \"  Manter \\\"refrigerado\\\"\\\\\\r\\n\"\n"));
}

}  // namespace
