#include "host/loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/elf_symbols.h"
#include "host_interface/certificate_window.h"
#include "print/page_dump.h"
#include "rtl/exceptions.h"

namespace {

using host::TF_CertificadoInspecao;

// The whole print path through a plug-in: load, DBSync, print entry point by
// exact name on the host's window, LibExit, unload.
TEST(Loader, PrintsThroughTheTestPlugin) {
  host::Library library(NORVA_TEST_PLUGIN);
  using Calls = const char*();
  auto* calls = reinterpret_cast<Calls*>(host::Plugin(NORVA_TEST_PLUGIN).Find("norva_test_calls"));
  ASSERT_NE(calls, nullptr);

  int session = 0;
  library.DBSync(&session);
  EXPECT_EQ(library.PrintEntryPoint<TF_CertificadoInspecao>("EX_IMPRESSAO_CERTIFICADO_TESTE"),
            nullptr);
  EXPECT_EQ(library.PrintEntryPoint<TF_CertificadoInspecao>("ex_impressao_certificado"), nullptr);
  auto* entry = library.PrintEntryPoint<TF_CertificadoInspecao>("ex_impressao_certificado_teste");
  ASSERT_NE(entry, nullptr);

  TF_CertificadoInspecao window;
  window.FNumeroCertificadoGuia = 4711;
  TF_CertificadoInspecao* F_CertificadoInspecao = &window;
  window.RDprint1.Abrir();
  // What the plug-in raises is caught while it is still loaded.
  EXPECT_NO_THROW(entry(&F_CertificadoInspecao));
  const std::string dump = print::DumpPages(window.Impressoras);
  window.RDprint1.Fechar();
  library.LibExit();
  library.LibExit();  // once only

  EXPECT_STREQ(calls(), "DBSync(handle);ex_impressao_certificado_teste;LibExit");
  EXPECT_TRUE(window.FDiversosVerificado);
  EXPECT_EQ(window.Impressoras.PageCount(), 2);
  EXPECT_EQ(window.Impressoras.ComposedLine(1, 2).substr(39),
            "Certificado Sanitário" + std::string(39, ' ') + "Nº 4711");
  ASSERT_EQ(window.Impressoras.Refused().size(), 1u);
  EXPECT_EQ(window.Impressoras.Refused()[0].message,
            "Erro #09 - (POSIÇÃO INVÁLIDA) Linha 5, Coluna 137");
  EXPECT_NE(dump.find("  31 |    Transferência: não  /\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("=== page 2/2: RDprint1, 44 lines x 136 columns"), std::string::npos) << dump;
}

TEST(Loader, RefusesWhatIsNoPlugin) {
  EXPECT_THROW(host::Library("/nonexistent/libnorva.so"), rtl::Exception);
  // A shared object without the life-cycle exports.
  EXPECT_THROW(host::Library{NORVA_PLATFORM_FILE}, rtl::Exception);
}

TEST(Exports, ListsTheDefinedFunctions) {
  EXPECT_EQ(host::ExportedFunctions(NORVA_TEST_PLUGIN),
            (std::vector<std::string>{"DBSync", "LibExit", "ex_impressao_certificado_avulso_teste",
                                      "ex_impressao_certificado_teste", "norva_test_calls"}));
}

// The plug-in lets out only the host's entry points.
TEST(Exports, LibnorvaExportsOnlyEntryPoints) {
  for (const std::string& name : host::ExportedFunctions(NORVA_PLUGIN_FILE)) {
    SCOPED_TRACE(name);
    const bool entry = name == "DBSync" || name == "LibExit" || name == "Ex_F_OrdemPagamento" ||
                       name.rfind("ex_", 0) == 0;
    EXPECT_TRUE(entry);
  }
}

TEST(Exports, RefusesFilesThatAreNotSharedObjects) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "norva_exports_test";
  std::filesystem::create_directories(dir);
  std::ifstream in(NORVA_TEST_PLUGIN, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  struct Case {
    const char* name;
    std::string content;
  };
  const Case cases[] = {
      {"text", "Não é um objeto compartilhado"},
      {"empty", ""},
      {"header only", bytes.substr(0, 64)},
      {"truncated", bytes.substr(0, bytes.size() / 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = dir / "lib.so";
    std::ofstream(file, std::ios::binary) << c.content;
    EXPECT_THROW(host::ExportedFunctions(file.string()), rtl::Exception);
  }
  EXPECT_THROW(host::ExportedFunctions((dir / "missing.so").string()), rtl::Exception);
  std::filesystem::remove_all(dir);
}

}  // namespace
