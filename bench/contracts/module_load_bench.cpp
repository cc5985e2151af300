// What registering the contracts costs at load, per registry call.
#include <benchmark/benchmark.h>

#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/module_table.h"
#include "soap/registry.h"
#include "soap/registry_log.h"

namespace {

void ReportPerCall(benchmark::State& state, size_t calls_per_iteration) {
  state.counters["calls"] = static_cast<double>(calls_per_iteration);
  state.counters["per_call"] = benchmark::Counter(
      static_cast<double>(calls_per_iteration) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The library's module initialisation as its load sequence runs it: the
// registries are created, every contract registers, and the unload frees them.
void BM_ModuleInitialisation(benchmark::State& state) {
  core::UnloadModules();
  size_t calls = 0;
  for (auto _ : state) {
    core::LoadModules();
    calls = soap::RegistryCallLog().Size();
    core::UnloadModules();
  }
  ReportPerCall(state, calls);
}
BENCHMARK(BM_ModuleInitialisation);

// The freight contracts' scale: a thousand classes with long data-contract
// namespaces, each followed by an item name, as one contract registers them.
void BM_RegisterAThousandClasses(benchmark::State& state) {
  const size_t count = 1000;
  std::vector<std::string> names;
  for (size_t i = 0; i < count; ++i)
    names.push_back("RetornoOfPaginacaoOfCTepIzbOyUQ" + std::to_string(i));
  std::vector<soap::TypeInfo> classes;
  for (const std::string& name : names) classes.push_back({soap::TypeKind::Class, name, "WSBench"});
  const std::string uri =
      "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga";
  for (auto _ : state) {
    soap::RegistryLog log;
    soap::TRemotableTypeRegistry registry(&log);
    for (size_t i = 0; i < count; ++i) {
      registry.RegisterXSClass(classes[i], uri, names[i], "Pedido");
      registry.RegisterExternalPropName(classes[i], "Itens", "[ArrayItemName=\"CTe\"]");
    }
    benchmark::DoNotOptimize(registry.Classes().data());
  }
  ReportPerCall(state, 2 * count);
}
BENCHMARK(BM_RegisterAThousandClasses);

// The SOAP run time's module and the twelve contract modules, in the module
// table's order (the library's other modules left out).
std::vector<const core::Module*> ContractModules() {
  static const std::set<std::string> kContracts{"InvokeRegistry",
                                                "WSIntegracaoRavex",
                                                "WSIntegracaoSafeTrace",
                                                "WS_CEP",
                                                "WSCargas",
                                                "WSNFe",
                                                "WSCTe",
                                                "WSMDFe",
                                                "InvoiceCareServices1",
                                                "WS_MDE",
                                                "U_RoterizacaoVisilogWS",
                                                "WS_PamCard",
                                                "U_AverbacaoSeguroATM"};
  std::vector<const core::Module*> modules;
  for (const core::Module& module : core::Modules()) {
    if (kContracts.count(module.name)) modules.push_back(&module);
  }
  return modules;
}

void BM_ContractModulesAlone(benchmark::State& state) {
  core::UnloadModules();
  const auto modules = ContractModules();
  size_t calls = 0;
  for (auto _ : state) {
    for (const core::Module* module : modules) module->initialize();
    calls = soap::RegistryCallLog().Size();
    for (size_t i = modules.size(); i-- > 0;) modules[i]->finalize();
  }
  ReportPerCall(state, calls);
}
BENCHMARK(BM_ContractModulesAlone);

// The floor of any registration: the same calls' arguments, prepared
// beforehand, each copied once into a vector and indexed once in one hash
// table by namespace and name.
void BM_CopyAndIndexTheCalls(benchmark::State& state) {
  core::UnloadModules();
  const auto modules = ContractModules();
  for (const core::Module* module : modules) module->initialize();
  const std::vector<soap::RegistryCall> prepared = soap::RegistryCallLog().Calls();
  for (size_t i = modules.size(); i-- > 0;) modules[i]->finalize();
  for (auto _ : state) {
    std::vector<soap::RegistryCall> copied;
    copied.reserve(prepared.size());
    std::unordered_map<std::string, size_t> index;
    index.reserve(prepared.size());
    for (const soap::RegistryCall& call : prepared) {
      copied.push_back(call);
      const auto& texts = copied.back().texts;
      std::string key = texts.empty() ? std::string() : texts[0];
      key += '\n';
      if (texts.size() > 1) key += texts[1];
      index.emplace(std::move(key), copied.size() - 1);
    }
    benchmark::DoNotOptimize(copied.data());
    benchmark::DoNotOptimize(index.size());
  }
  ReportPerCall(state, prepared.size());
}
BENCHMARK(BM_CopyAndIndexTheCalls);

}  // namespace
