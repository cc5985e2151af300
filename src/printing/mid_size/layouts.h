#pragma once

#include "printing/mid_size/walk.h"

// The thirteen mid-size certificate and guide layouts, as the records the
// mid-size walk prints (ImprimeLayoutMedio), for tests and benchmarks. The
// records are defined in layouts.cpp; the entry table (exports.cpp) names
// each one and declares it itself, so that a layout needs no line here to be
// printed.
//
// Requires: the host has opened the report on the layout's component and the
// window's queries; single-threaded (the host's user-interface thread).
namespace printing::pagina_media {

extern const TDescricaoLayout kCertificadoSanitarioTornel;
extern const TDescricaoLayout kCertificadoSanitarioTornelNorte;
extern const TDescricaoLayout kCertificadoSanitarioKalmora;
extern const TDescricaoLayout kGuiaTransitoTornel;
extern const TDescricaoLayout kGuiaTransitoTornelNorte;
extern const TDescricaoLayout kGuiaTransitoKalmora;
extern const TDescricaoLayout kCertificadoSanitarioPramos;
extern const TDescricaoLayout kGuiaTransitoPramos;
extern const TDescricaoLayout kCertificadoSanitarioPramosQuorin;
extern const TDescricaoLayout kGuiaTransitoPramosQuorin;
extern const TDescricaoLayout kCertificadoSanitarioVintor;
extern const TDescricaoLayout kGuiaTransitoLarvena;
extern const TDescricaoLayout kGuiaTransitoDesmora;

}  // namespace printing::pagina_media
