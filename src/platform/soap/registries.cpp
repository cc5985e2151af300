/*
 * Holds the one set of registries and their shared log. The set is created on first access and
 * destroyed by DoneRegistries.
 */
#include <memory>

#include "soap/registry.h"

namespace soap {

namespace {

// The log is declared first, so it is built before the registries that point to it and destroyed
// after them.
struct Registries {
  RegistryLog log;
  TInvokableClassRegistry invokable{&log};
  TRemotableTypeRegistry types{&log};
};

std::unique_ptr<Registries> registries;

Registries& Current() {
  if (!registries) registries = std::make_unique<Registries>();
  return *registries;
}

}  // namespace

TInvokableClassRegistry& InvRegistry() { return Current().invokable; }
TRemotableTypeRegistry& RemClassRegistry() { return Current().types; }
RegistryLog& RegistryCallLog() { return Current().log; }
bool RegistriesExist() { return registries != nullptr; }
void InitRegistries() { Current(); }
// References taken before this dangle; the next access creates fresh, empty registries.
void DoneRegistries() { registries.reset(); }

}  // namespace soap
