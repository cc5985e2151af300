#pragma once

#include "exports/exports.h"

// The print entry points of the layout families. A layout is a record of its
// family (defined `extern const` in the family's layouts), and each family
// writes its entry points as one table in its exports.cpp, a line per entry
// point:
//
//   NORVA_LAYOUT_ENTRY(family namespace, window type, record type, walk,
//                      export name, record)
//
// The line declares the record and defines the export: the name the host
// resolves in libnorva.so, which takes the address of the host's window
// variable and runs the family's walk on the record,
//
//   walk(Janela** janela, const Registro& registro)
//
// returning when the walk returns; what the walk raises reaches the host. A
// layout is thus its record and its line in the table, nothing else.
#define NORVA_LAYOUT_ENTRY(familia, Janela, Registro, percurso, exportacao, registro) \
  namespace familia {                                                                 \
  extern const Registro registro;                                                     \
  }                                                                                   \
  NORVA_EXPORT void exportacao(Janela** janela) { familia::percurso(janela, familia::registro); }
