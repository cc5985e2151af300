// What registering the contracts costs at load, per registry call.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/module_table.h"
#include "soap/registry.h"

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

}  // namespace
