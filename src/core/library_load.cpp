// Load and unload of libnorva.so: the module table runs from the library's
// ELF constructor and destructor. Only the plug-in carries this unit; tests
// call LoadModules and UnloadModules themselves.
#include <cstdio>
#include <exception>

#include "core/module_table.h"

namespace {

__attribute__((constructor)) void LoadLibrary() {
  try {
    core::LoadModules();
  } catch (const std::exception& e) {
    // Nothing can catch an exception thrown out of the loader.
    std::fprintf(stderr, "libnorva: load failed: %s\n", e.what());
  }
}

__attribute__((destructor)) void UnloadLibrary() {
  try {
    core::UnloadModules();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "libnorva: unload failed: %s\n", e.what());
  }
}

}  // namespace
