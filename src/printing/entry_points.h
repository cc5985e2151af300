#pragma once

#include "exports/exports.h"

// The print entry points of the layout families. Each family writes its
// entry points as one table in its exports.cpp, a line per entry point:
//
//   NORVA_PRINT_ENTRY(window type, export name, layout procedure)
//
// The export is the name the host resolves in libnorva.so; it takes the
// address of the host's window variable, hands it unchanged to the layout
// procedure and returns when the procedure returns. What the layout raises
// reaches the host. Requires the family's header that declares the
// procedures.
#define NORVA_PRINT_ENTRY(Janela, exportacao, procedimento) \
  NORVA_EXPORT void exportacao(Janela** janela) { procedimento(janela); }
