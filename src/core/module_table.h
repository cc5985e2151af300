#pragma once

#include <span>

// The library's module table: every program module's initializer runs at load
// in the table's order, and the finalizers of the initialized modules run at
// unload in the reverse order. The library's ELF constructor and destructor
// call LoadModules and UnloadModules; tests call them too, so one process can
// run several life cycles.
namespace core {

struct Module {
  const char* name;
  void (*initialize)();
  void (*finalize)();
};

// The modules in load order.
std::span<const Module> Modules();

// Runs every initializer in order; does nothing while the modules are loaded.
// When an initializer raises, the modules initialized before it are finalized
// in reverse order and the exception passes on.
void LoadModules();
// Runs the finalizers in reverse order; does nothing unless loaded.
void UnloadModules();
bool ModulesLoaded();

}  // namespace core
