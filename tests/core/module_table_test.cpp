// The load and unload sequence of the module table, run twice in one process.
#include "core/module_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bank_slip_fields.h"
#include "core/library.h"
#include "soap/registry.h"

namespace core {
namespace {

// The table must start with InvokeRegistry and end with U_TabelasBoleto followed by Norva. Each
// load creates the SOAP registries, the bank slip tables and the library.
TEST(ModuleTable, ContractsFirstThenTheBankSlipTablesThenTheStartUp) {
  std::vector<std::string> names;
  for (const Module& module : Modules()) names.push_back(module.name);
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(names.front(), "InvokeRegistry");
  EXPECT_EQ(names[names.size() - 2], "U_TabelasBoleto");
  EXPECT_EQ(names.back(), "Norva");

  for (int cycle = 0; cycle < 2; ++cycle) {
    LoadModules();
    EXPECT_TRUE(soap::RegistriesExist());
    ASSERT_NE(TabelaTitulo, nullptr);
    EXPECT_EQ(TabelaTitulo->Count(), 58);
    EXPECT_EQ(TabelaConvenio->Count(), 15);
    EXPECT_EQ(EstadoBiblioteca(), TEstadoBiblioteca::Loaded);
    EXPECT_NE(DataModule_Library, nullptr);
    // LibExit leaves the bank slip tables alone. Only UnloadModules frees them, along with the
    // application and the SOAP registries.
    FinalizaBiblioteca();
    EXPECT_NE(TabelaTitulo, nullptr) << "the tables live until unload";
    UnloadModules();
    EXPECT_EQ(TabelaTitulo, nullptr);
    EXPECT_EQ(TabelaTipoImpressao, nullptr);
    EXPECT_EQ(Application(), nullptr);
    EXPECT_FALSE(soap::RegistriesExist());
  }
}

}  // namespace
}  // namespace core
