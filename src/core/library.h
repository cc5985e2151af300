#pragma once

#include <string>

#include "core/application.h"
#include "core/data_module.h"
#include "core/error_window.h"
#include "core/search_dialogs.h"
#include "db/database.h"
#include "ui/application.h"

// The library's life cycle: the start-up at load, the hand-over of the host's
// database session and language (DBSync), the release before unload
// (LibExit), and the long-lived objects in between.
namespace core {

// The long-lived dialogs, each owned by the library's application; empty
// before load and after LibExit (the data module's instance is declared with
// its class, the application object in core/application.h).
extern TF_PesquisaGlobal* F_PesquisaGlobal;
extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
extern TF_PesquisaGlobalXE* F_PesquisaGlobalXE;
extern TF_Erro* F_Erro;

enum class TEstadoBiblioteca { Unloaded, Loaded, Synchronised, Exited };
TEstadoBiblioteca EstadoBiblioteca();
const char* NomeDoEstado(TEstadoBiblioteca estado);

// Whether the grid components' platform is initialised (from the start-up to
// LibExit).
bool PlataformaGradeAtiva();

// The start-up: initialises the grid platform, creates the six long-lived
// objects in order and sets the short date format to "dd/mm/yyyy".
void InicializaBiblioteca();

// The library's main module in the module table: the application object and
// the start-up at load; at unload it frees what LibExit did not.
void InicializaModuloPrincipal();
void FinalizaModuloPrincipal();

// Reads the hand-over rows (names beginning "*BDE*") of the connection's
// session in n_value order, deletes them, and returns one name=value line per
// row, each ended by a line break.
std::string LeParametrosSessao(db::TDatabase& database);

// Every export calls this first: raises "Norva: <operacao> chamada depois de
// LibExit" once the library has exited (or "... sem a biblioteca carregada"
// before load), instead of touching freed objects.
void ExigeCarregada(const char* operacao);

// The exports' work. Both raise when the library has exited (or was never
// loaded); a second LibExit does nothing.
void SincronizaSessao(void* handle);
void FinalizaBiblioteca();

}  // namespace core
