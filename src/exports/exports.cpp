// The host entry points of the plug-in. Each export is declared with
// NORVA_EXPORT where its subsystem defines it; this unit anchors the library.
#include "exports/exports.h"
