#include "print/page_dump.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "rtl/text.h"

namespace print {

std::vector<Cell> ComposeLine(const Page& page, int line) {
  std::vector<Cell> cells;
  for (const Placement& print : page.prints) {
    if (print.line != line) continue;
    const std::u32string points = rtl::ToCodePoints(print.text);
    // Columns are 1-based, so "AB" at column 5 fills cells 4 and 5 and the line grows to at least
    // 6 cells; cells no print reached stay unfilled blanks.
    const size_t start = static_cast<size_t>(print.column - 1);
    if (cells.size() < start + points.size()) cells.resize(start + points.size());
    for (size_t i = 0; i < points.size(); ++i) {
      Cell& cell = cells[start + i];
      if (points[i] == U' ') {
        // A blank never erases what an earlier print put there.
        if (!cell.filled) cell = {U' ', true, print.style};
      } else {
        cell = {points[i], true, print.style};
      }
    }
  }
  return cells;
}

std::string LineText(const std::u32string& points) {
  // Only trailing blanks are cut, so gaps inside the line stay.
  std::string text = rtl::FromCodePoints(points);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

namespace {

std::string Number(int value, int width) {
  char buffer[16];
  // Right-aligns value in width characters, e.g. 7 with width 4 gives "   7".
  std::snprintf(buffer, sizeof buffer, "%*d", width, value);
  return buffer;
}

// The component whose geometry a page is read with: the first that printed on
// it, else the one the report was opened on.
const TRDprint* MainComponent(const TPrinterPack& pack, const Page& page) {
  // The first print's component may have been destroyed, so the lookup can yield null and the
  // report's component is tried; both can fail.
  if (!page.prints.empty())
    if (const TRDprint* component = pack.Component(page.prints.front().component)) return component;
  return pack.Component(pack.ReportComponent());
}

std::string Ruler(int width) {
  std::string ruler;
  for (int column = 1; column <= width; ++column) {
    // Tens digit every tenth column, a colon every fifth, else a dot: width 12 gives
    // "....:....1..|", and column 100 shows 0.
    if (column % 10 == 0)
      ruler += static_cast<char>('0' + (column / 10) % 10);
    else
      ruler += column % 5 == 0 ? ':' : '.';
  }
  return ruler + "|";
}

std::string RefusalLine(const Refusal& refusal) {
  std::string line = "refused " + refusal.component;
  // The position part is left out only when line, column and text are all empty, as for a refused
  // new page.
  if (refusal.line != 0 || refusal.column != 0 || !refusal.text.empty())
    line += " line " + std::to_string(refusal.line) + ", column " + std::to_string(refusal.column) +
            " \"" + refusal.text + "\"";
  return line + ": " + refusal.message + "\n";
}

}  // namespace

std::string DumpPages(const TPrinterPack& pack, const DumpOptions& options) {
  const std::vector<Page>& pages = pack.Pages();
  if (pages.empty()) return "=== no report\n";
  std::string out;
  const int total = static_cast<int>(pages.size());
  for (int number = 1; number <= total; ++number) {
    // A copy, so the device-text rewrite below never changes the pack's own pages.
    Page page = pages[number - 1];
    const TRDprint* main = MainComponent(pack, page);
    const int length = main ? main->TamanhoQteLinhas() : 0;
    const int width = main ? main->TamanhoQteColunas() : 0;
    // Without a main component the page reads as 0 lines by 0 columns with body style 0, so any
    // filled cell with a nonzero style gets a letter.
    const TFonteEstilo body = main ? main->EstiloPadrao() : 0;

    out += "=== page " + std::to_string(number) + "/" + std::to_string(total);
    if (main) {
      out += ": " + main->Name() + ", " + std::to_string(length) + " lines x " +
             std::to_string(width) + " columns, lpp " + Nome(main->TamanhoQteLPP()) + ", font " +
             Nome(main->FonteTamanhoPadrao()) + ", accents " + Nome(main->Acentuacao());
    }
    std::vector<std::string> others;
    for (const Placement& print : page.prints)
      if ((!main || print.component != main->Name()) &&
          std::find(others.begin(), others.end(), print.component) == others.end())
        others.push_back(print.component);
    for (const std::string& name : others) {
      const TRDprint* other = pack.Component(name);
      out += "; also " + name;
      if (other) out += " (" + std::to_string(other->TamanhoQteColunas()) + " columns)";
    }
    out += "\n";

    if (options.device_text)
      for (Placement& print : page.prints)
        if (const TRDprint* component = pack.Component(print.component))
          print.text = TextoDoDispositivo(component->Acentuacao(), print.text);

    int last = length;
    // Prints below the page length are still shown, so the count runs to the lowest printed line.
    for (const Placement& print : page.prints) last = std::max(last, print.line);
    for (int line = 1; line <= last; ++line) {
      const std::vector<Cell> cells = ComposeLine(page, line);
      std::u32string text;
      std::u32string styles;
      std::vector<TFonteEstilo> legend;
      for (const Cell& cell : cells) {
        text.push_back(cell.ch);
        // Letters are assigned per line in order of first appearance (first style a, next distinct
        // one b); unfilled and body-style cells stay blank.
        if (cell.filled && cell.style != body) {
          auto at = std::find(legend.begin(), legend.end(), cell.style);
          if (at == legend.end()) at = legend.insert(legend.end(), cell.style);
          styles.push_back(U'a' + static_cast<char32_t>(at - legend.begin()));
        } else {
          styles.push_back(U' ');
        }
      }
      out += Number(line, 4) + (line > length ? "!|" : " |") + LineText(text) + "\n";
      if (!legend.empty()) {
        std::string row = "     |" + LineText(styles) + "  ";
        for (size_t i = 0; i < legend.size(); ++i)
          row += std::string(i ? " " : "") + static_cast<char>('a' + i) + "=" +
                 std::to_string(legend[i]);
        out += row + "\n";
      }
    }
    // Refusals are matched by page number, each listed once under its page.
    out += "     |" + Ruler(width) + "\n";
    for (const Refusal& refusal : pack.Refusals())
      if (refusal.page == number) out += RefusalLine(refusal);
  }
  bool header = false;
  for (const Refusal& refusal : pack.Refusals()) {
    if (refusal.page != 0) continue;
    if (!header) out += "=== refused without an open report\n";
    header = true;
    out += RefusalLine(refusal);
  }
  return out;
}

}  // namespace print
