// The life-cycle exports of libnorva.so. Only the plug-in carries this unit.
#include "core/library.h"
#include "exports/exports.h"

// The host's open database handle is the second argument; the others are
// ignored. Exceptions pass to the host.
NORVA_EXPORT void DBSync(void*, void* handle, void*) { core::SincronizaSessao(handle); }

NORVA_EXPORT void LibExit() { core::FinalizaBiblioteca(); }
