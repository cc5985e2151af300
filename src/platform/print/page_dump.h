#pragma once

#include <string>

#include "print/rdprint.h"

// The text form of a pack's pages, the form tests and people read.
//
// Per page: a header (component, page n/m, lines, columns, lines per inch,
// font, accents), the numbered lines with every print overlaid at its column,
// under a line that holds a style other than the body's a style row (a letter
// per cell, the letters explained at its end), a "!" beside lines beyond the
// page length, a ruler ending at the page width, then the prints refused on
// that page. Refusals without an open report close the dump.
namespace print {

struct DumpOptions {
  // Texts as the printer puts them on paper (accents stripped on a component
  // whose Acentuacao is SemAcento); by default texts as the layout sent them.
  bool device_text = false;
};

std::string DumpPages(const TPrinterPack& pack, const DumpOptions& options = {});

}  // namespace print
