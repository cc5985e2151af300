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
// reaches the host.
#define NORVA_PRINT_ENTRY(Janela, exportacao, procedimento) \
  NORVA_EXPORT void exportacao(Janela** janela) { procedimento(janela); }

// The entry point of a layout that is a record of its family: the line
// declares the record (defined, `extern const`, in the family's layouts) and
// the export runs the family's walk on it,
//
//   percurso(Janela** janela, const Registro& registro)
//
// so that a layout is its record and its line in the table, nothing else.
#define NORVA_LAYOUT_ENTRY(familia, Janela, Registro, percurso, exportacao, registro) \
  namespace familia {                                                                 \
  extern const Registro registro;                                                     \
  }                                                                                   \
  NORVA_EXPORT void exportacao(Janela** janela) { familia::percurso(janela, familia::registro); }
