#pragma once

#include "printing/standalone/walk.h"

// The documents of the standalone window, as the records the standalone walk
// prints (ImprimeDocumentoAvulso), for tests. The records are defined in
// this folder's layout files; the entry table (exports.cpp) names each one
// and declares it itself, so that a document needs no line here to be
// printed. Each prints one document on the window's RDprint1; a missing
// column raises the dataset's error. Single-threaded.
namespace printing::avulso {

extern const DocumentoAvulso kGuiaTransitoAvulsoKalmora;
extern const DocumentoAvulso kCertificadoSanitarioAvulsoKalmora;

}  // namespace printing::avulso
