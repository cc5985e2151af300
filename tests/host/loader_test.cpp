#include "host/loader.h"

#include <elf.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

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

// What the plug-in raises is read while it is loaded and outlives it as the
// host's own exception, its class named; the host's own exceptions pass as
// they are.
TEST(Loader, AnExceptionOfThePluginOutlivesIt) {
  class EHostFailure : public rtl::Exception {
   public:
    using rtl::Exception::Exception;
  };
  const struct {
    const char* raises;
    std::string message;
    std::string class_name;
  } cases[] = {
      {"class",
       "The plug-in raised plugin_de_teste::EFalhaDoTeste: DBSync falhou no plug-in de teste",
       "plugin_de_teste::EFalhaDoTeste"},
      {"int", "The plug-in raised int", "int"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.raises);
    ::setenv("NORVA_TEST_DBSYNC_RAISES", c.raises, 1);
    std::optional<host::EPluginError> kept;
    try {
      host::Library library(NORVA_THROWING_PLUGIN);
      library.Guarded([&] { library.DBSync(nullptr); });
    } catch (const host::EPluginError& e) {
      kept = e;
    }
    ::unsetenv("NORVA_TEST_DBSYNC_RAISES");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Message(), c.message);
    EXPECT_STREQ(kept->ClassName(), c.class_name.c_str());
  }
  host::Library library(NORVA_THROWING_PLUGIN);
  EXPECT_THROW(library.Guarded([] { throw EHostFailure("da máquina"); }), EHostFailure);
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

// A shared object of headers and tables only: the string table `strings`,
// one dynamic symbol table of global functions named at `names` (offsets in
// `strings`), and `tables` section headers of that one symbol table.
std::string CraftedObject(const std::string& strings, const std::vector<uint32_t>& names,
                          int tables) {
  std::vector<Elf64_Sym> symbols(1 + names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    symbols[i + 1].st_name = names[i];
    symbols[i + 1].st_info = ELF64_ST_INFO(STB_GLOBAL, STT_FUNC);
    symbols[i + 1].st_shndx = 1;
  }
  const uint64_t strings_at = sizeof(Elf64_Ehdr);
  const uint64_t symbols_at = strings_at + strings.size();
  const uint64_t sections_at = symbols_at + symbols.size() * sizeof(Elf64_Sym);
  std::vector<Elf64_Shdr> sections(2);
  sections[1].sh_type = SHT_STRTAB;
  sections[1].sh_offset = strings_at;
  sections[1].sh_size = strings.size();
  Elf64_Shdr table{};
  table.sh_type = SHT_DYNSYM;
  table.sh_offset = symbols_at;
  table.sh_size = symbols.size() * sizeof(Elf64_Sym);
  table.sh_entsize = sizeof(Elf64_Sym);
  table.sh_link = 1;
  sections.insert(sections.end(), tables, table);
  Elf64_Ehdr header{};
  std::memcpy(header.e_ident, ELFMAG, SELFMAG);
  header.e_ident[EI_CLASS] = ELFCLASS64;
  header.e_ident[EI_DATA] = ELFDATA2LSB;
  header.e_ident[EI_VERSION] = EV_CURRENT;
  header.e_type = ET_DYN;
  header.e_machine = EM_X86_64;
  header.e_version = EV_CURRENT;
  header.e_ehsize = sizeof(Elf64_Ehdr);
  header.e_phentsize = sizeof(Elf64_Phdr);
  header.e_shoff = sections_at;
  header.e_shentsize = sizeof(Elf64_Shdr);
  header.e_shnum = static_cast<Elf64_Half>(sections.size());
  std::string bytes(reinterpret_cast<const char*>(&header), sizeof(header));
  bytes += strings;
  bytes.append(reinterpret_cast<const char*>(symbols.data()), symbols.size() * sizeof(Elf64_Sym));
  bytes.append(reinterpret_cast<const char*>(sections.data()),
               sections.size() * sizeof(Elf64_Shdr));
  return bytes;
}

// The reader's work is bounded by the file's size: its one dynamic symbol
// table is read once, and the names it takes are not longer together than
// the file. What is not a regular file is refused without waiting for it.
TEST(Exports, ReadsOneSymbolTableWithinTheFilesSize) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / "norva_exports_bound_test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string life_cycle = std::string("\0DBSync\0LibExit\0", 16);
  // Thousands of symbols, each named by another suffix of one long name.
  const std::string long_name = '\0' + std::string(4000, 'x') + '\0';
  std::vector<uint32_t> suffixes;
  for (uint32_t offset = 1; offset < 4000; ++offset) suffixes.push_back(offset);
  const struct {
    const char* name;
    std::string content;
    std::string error;  // empty: the exports are DBSync and LibExit
  } cases[] = {
      {"one table", CraftedObject(life_cycle, {1, 8, 1}, 1), ""},
      {"a thousand headers of one table", CraftedObject(life_cycle, {1, 8}, 1000),
       "(more than one dynamic symbol table)"},
      {"names longer together than the file", CraftedObject(long_name, suffixes, 1),
       "(symbol names)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = (dir / "lib.so").string();
    std::ofstream(file, std::ios::binary) << c.content;
    if (c.error.empty()) {
      EXPECT_EQ(host::ExportedFunctions(file), (std::vector<std::string>{"DBSync", "LibExit"}));
      continue;
    }
    try {
      host::ExportedFunctions(file);
      ADD_FAILURE() << "accepted";
    } catch (const rtl::Exception& e) {
      EXPECT_EQ(e.Message(), file + ": not a valid ELF shared object " + c.error);
    }
  }
  const std::string fifo = (dir / "fifo.so").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo, std::string("/dev/zero"), dir.string()}) {
    SCOPED_TRACE(path);
    EXPECT_THROW(host::ExportedFunctions(path), rtl::Exception);
    EXPECT_THROW(host::Plugin{path}, rtl::Exception);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
