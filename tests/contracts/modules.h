#pragma once

// Loads and unloads a chosen part of the library's module table: the SOAP run
// time and some contract modules (the library's other modules need a host).
// Single-threaded, like the load sequence itself.

#include <set>
#include <string>
#include <utility>

#include "core/module_table.h"

namespace contract_tests {

// The run time's module and the contract modules of the given units, in the
// module table's order; finalized in the reverse order.
class ContractModules {
 public:
  explicit ContractModules(std::set<std::string> units) : units_(std::move(units)) {
    units_.insert("InvokeRegistry");
    for (const core::Module& module : core::Modules()) {
      if (units_.count(module.name)) module.initialize();
    }
  }
  ~ContractModules() {
    const auto modules = core::Modules();
    for (size_t i = modules.size(); i-- > 0;) {
      if (units_.count(modules[i].name)) modules[i].finalize();
    }
  }
  ContractModules(const ContractModules&) = delete;
  ContractModules& operator=(const ContractModules&) = delete;

 private:
  std::set<std::string> units_;
};

}  // namespace contract_tests
