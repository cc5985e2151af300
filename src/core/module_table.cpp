/*
 * Lists the library's modules in load order and runs them as one unit. LoadModules walks the table
 * from the first entry, advancing `initialized` only after an initializer returns, so when one
 * throws the counter holds that entry's index and FinalizeFrom undoes just the entries before it,
 * last first. UnloadModules runs the same reverse walk over the count the last load reached.
 * `loaded` makes a second load or an unload without a load do nothing.
 */
#include "core/module_table.h"

#include "contracts/freight/WSCTe.h"
#include "contracts/freight/WSCargas.h"
#include "contracts/freight/WSMDFe.h"
#include "contracts/services/InvoiceCareServices1.h"
#include "contracts/services/U_AverbacaoSeguroATM.h"
#include "contracts/services/U_RoterizacaoVisilogWS.h"
#include "contracts/services/WSIntegracaoRavex.h"
#include "contracts/services/WSIntegracaoSafeTrace.h"
#include "contracts/services/WSNFe.h"
#include "contracts/services/WS_CEP.h"
#include "contracts/services/WS_MDE.h"
#include "contracts/services/WS_PamCard.h"
#include "core/bank_slip_fields.h"
#include "core/library.h"
#include "soap/registry.h"

namespace core {

namespace {

// The SOAP run time comes first: its registries exist before any contract
// registers and are freed after the last module is finalized.
const Module kModules[] = {
    {"InvokeRegistry", &soap::InitRegistries, &soap::DoneRegistries},
    // The contract modules, in the unit table's order.
    {"WSIntegracaoRavex", &contracts::WSIntegracaoRavex::Initialization,
     &contracts::WSIntegracaoRavex::Finalization},
    {"WSIntegracaoSafeTrace", &contracts::WSIntegracaoSafeTrace::Initialization,
     &contracts::WSIntegracaoSafeTrace::Finalization},
    {"WS_CEP", &contracts::WS_CEP::Initialization, &contracts::WS_CEP::Finalization},
    {"WSCargas", &contracts::WSCargas::Initialization, &contracts::WSCargas::Finalization},
    {"WSNFe", &contracts::WSNFe::Initialization, &contracts::WSNFe::Finalization},
    {"WSCTe", &contracts::WSCTe::Initialization, &contracts::WSCTe::Finalization},
    {"WSMDFe", &contracts::WSMDFe::Initialization, &contracts::WSMDFe::Finalization},
    {"InvoiceCareServices1", &contracts::InvoiceCareServices1::Initialization,
     &contracts::InvoiceCareServices1::Finalization},
    {"WS_MDE", &contracts::WS_MDE::Initialization, &contracts::WS_MDE::Finalization},
    {"U_RoterizacaoVisilogWS", &contracts::U_RoterizacaoVisilogWS::Initialization,
     &contracts::U_RoterizacaoVisilogWS::Finalization},
    {"WS_PamCard", &contracts::WS_PamCard::Initialization, &contracts::WS_PamCard::Finalization},
    {"U_AverbacaoSeguroATM", &contracts::U_AverbacaoSeguroATM::Initialization,
     &contracts::U_AverbacaoSeguroATM::Finalization},
    // The bank-slip field tables.
    {"U_TabelasBoleto", &core::ConstroiTabelasBoleto, &core::LiberaTabelasBoleto},
    // The library's main module, last: the start-up routine.
    {"Norva", &core::InicializaModuloPrincipal, &core::FinalizaModuloPrincipal},
};

// How many modules of the table are initialized, from the first.
size_t initialized = 0;
// Set only once the whole table has initialized; a failed load leaves it false, so a later
// LoadModules starts again from the first entry.
bool loaded = false;

// Finalizes entries count-1 down to 0, skipping a null finalize: count 3 runs entries 2, 1, 0.
void FinalizeFrom(size_t count) {
  while (count > 0) {
    --count;
    if (kModules[count].finalize) kModules[count].finalize();
  }
}

}  // namespace

std::span<const Module> Modules() { return kModules; }

void LoadModules() {
  if (loaded) return;
  try {
    // If entry 4 throws, `initialized` is 4 and entries 3 to 0 are finalized; entry 4 itself is
    // not.
    for (initialized = 0; initialized < std::size(kModules); ++initialized) {
      if (kModules[initialized].initialize) kModules[initialized].initialize();
    }
  } catch (...) {
    // The counter is zeroed before finalizing, so it never counts modules that are being released.
    const size_t count = initialized;
    initialized = 0;
    FinalizeFrom(count);
    throw;
  }
  loaded = true;
}

void UnloadModules() {
  if (!loaded) return;
  // Cleared before the finalizers run, so an UnloadModules reached from one of them returns at
  // once.
  loaded = false;
  const size_t count = initialized;
  initialized = 0;
  FinalizeFrom(count);
}

bool ModulesLoaded() { return loaded; }

}  // namespace core
