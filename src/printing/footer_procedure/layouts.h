#pragma once

#include "printing/footer_procedure/walk.h"

// The footer-procedure documents, as the records the footer-procedure walk
// prints (ImprimeDocumento), for tests and benchmarks. Each customer's
// records are defined in its own file of this folder; the entry table
// (exports.cpp) names each one and declares it itself, so that a document
// needs no line here to be printed. Each prints one document on the
// window's RDprint1 and raises the silent abort or the database error that
// ends it. Single-threaded.
namespace printing::rodape_procedimento {

extern const Membro kCertificadoSanitarioQuindar;
extern const Membro kGuiaTransitoQuindar;
extern const Membro kCertificadoSanitarioDormek;
extern const Membro kGuiaTransitoDormek;
extern const Membro kCertificadoSanitarioHulmor;
extern const Membro kGuiaTransitoHulmor;
extern const Membro kCertificadoSanitarioQuessa;
extern const Membro kGuiaTransitoQuessa;
extern const Membro kCertificadoSanitarioMirsal;
extern const Membro kGuiaTransitoMirsal;
extern const Membro kGuiaTransitoWendal;
extern const Membro kGuiaTransitoWendalBrisca;
extern const Membro kGuiaTransitoArvel;

}  // namespace printing::rodape_procedimento
