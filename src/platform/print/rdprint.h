#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The character-grid printer components of a host window.
//
// A window owns one TPrinterPack and its TRDprint components. The pack holds
// what the components share: the open report, its page counter and its pages
// (the output), and an ordered log of everything that happened, which tests
// read. A component holds its own page geometry, default font, default colour
// and events.
namespace print {

using TColor = std::int32_t;
// The colour the layouts pass: stands for the component's default font colour.
inline constexpr TColor kCorPadrao = 0x1FFFFFFF;
inline constexpr TColor clBlack = 0x000000;

// A 16-bit style set.
using TFonteEstilo = std::uint16_t;
namespace estilo {
inline constexpr TFonteEstilo Normal = 0x001;
inline constexpr TFonteEstilo Negrito = 0x002;
inline constexpr TFonteEstilo Italico = 0x004;
inline constexpr TFonteEstilo Sublinhado = 0x008;
// The character-size bits.
inline constexpr TFonteEstilo Expandido = 0x010;  // 5 characters per inch
inline constexpr TFonteEstilo Comp12 = 0x020;     // 12 cpi
inline constexpr TFonteEstilo Comp17 = 0x040;     // 17 cpi
inline constexpr TFonteEstilo Comp20 = 0x080;     // 20 cpi
inline constexpr TFonteEstilo Normal10 = 0x100;   // 10 cpi
inline constexpr TFonteEstilo Tamanhos = 0x1F0;   // every size bit
}  // namespace estilo

// Lines per inch.
enum class TLPP { Seis, Oito };
// Default character size (characters per inch).
enum class TFonteTamanho { S05cpp, S10cpp, S12cpp, S17cpp, S20cpp };
// What the printer does with accented letters.
enum class TAcentuacao {
  SemAcento,      // stripped: "Sanitário" prints as "Sanitario"
  Transliterate,  // kept, sent in the printer's code page
};

const char* Nome(TLPP value);
const char* Nome(TFonteTamanho value);
const char* Nome(TAcentuacao value);
// The size bit that selects a character size.
TFonteEstilo EstiloDoTamanho(TFonteTamanho tamanho);
// The text as the printer puts it on paper.
std::string TextoDoDispositivo(TAcentuacao acentuacao, std::string_view texto);

// Where a report of the pack went.
enum class Delivery : std::uint8_t {
  None,    // only recorded (position refusals without an error event)
  Event,   // the component's error event
  Dialog,  // the error dialog
};

enum class EventKind : std::uint8_t { Open, Close, Print, Refused, NewPage, Property };
const char* Nome(EventKind kind);

// One entry of the pack's log (the small fields first: a report logs
// thousands).
struct Event {
  EventKind kind = EventKind::Print;
  Delivery delivery = Delivery::None;
  TFonteEstilo style = 0;  // Print: the style set after the default size rule
  int page = 0;            // page of the open report, 0 without one
  int line = 0;
  int column = 0;
  TColor colour = 0;      // Print: the colour after the default colour rule
  std::string component;  // the addressed component
  std::string text;       // Print/Refused: the text; Property: "Name=value"
  std::string message;    // Refused: the error text
};

// A text placed on a page.
struct Placement {
  std::string component;
  int line = 0;
  int column = 0;
  std::string text;
  TFonteEstilo style = 0;
  TColor colour = 0;
};

struct Page {
  std::vector<Placement> prints;
};

// One character cell of a composed line.
struct Cell {
  char32_t ch = U' ';
  bool filled = false;  // some print covered the cell
  TFonteEstilo style = 0;
};
// A line of a page with every print overlaid in order, by characters: a later
// non-blank character replaces the cell, a later blank never erases one.
std::vector<Cell> ComposeLine(const Page& page, int line);
// The characters of a composed line as text, without its trailing blanks.
std::string LineText(const std::u32string& points);

// A refused print or new page, with the page that was current (0 without an
// open report).
struct Refusal {
  std::string component;
  int page = 0;
  int line = 0;
  int column = 0;
  std::string text;
  std::string message;
};

// The error dialog the pack shows for "Erro #04" and "Erro #06" when the
// component has no error event. The window layer installs its message box;
// without one the text goes to standard error. Returns the previous dialog.
using ErrorDialog = std::function<void(const std::string& message)>;
ErrorDialog SetErrorDialog(ErrorDialog dialog);

class TRDprint;

class TPrinterPack {
 public:
  TPrinterPack() = default;
  TPrinterPack(const TPrinterPack&) = delete;
  TPrinterPack& operator=(const TPrinterPack&) = delete;

  bool ReportOpen() const { return open_; }
  // The component the report was opened on ("" before the first report).
  const std::string& ReportComponent() const { return report_component_; }
  // The current page number, 0 without an open report.
  int CurrentPage() const { return open_ ? page_count_ : 0; }

  // The output of the latest report (it stays after the report is closed).
  const std::vector<Page>& Pages() const {
    Place();
    return pages_;
  }
  const std::vector<Refusal>& Refusals() const {
    Place();
    return refusals_;
  }
  // Components of the pack, in creation order.
  const std::vector<TRDprint*>& Components() const { return components_; }
  const TRDprint* Component(std::string_view name) const;

  // The log, oldest first.
  const std::vector<Event>& Log() const { return log_; }
  // Empties the log; the latest report's pages and refusals stay.
  void ClearLog();

  // Helpers over the log and the output.
  // Text of the latest print placed exactly at page, line and column.
  std::optional<std::string> TextAt(int page, int line, int column) const;
  // First print whose text contains `needle`, nullptr when none.
  const Event* Find(std::string_view needle) const;
  // Every print in order.
  std::vector<Event> Prints() const;
  // Every refused print and new page in order.
  std::vector<Event> Refused() const;
  // Pages of the latest report.
  int PageCount() const { return page_count_; }
  // A line as it reads on the page after overlaying every print (trailing
  // blanks removed).
  std::string ComposedLine(int page, int line) const;

 private:
  friend class TRDprint;
  void Record(Event event) { log_.push_back(std::move(event)); }
  // A print or refusal is recorded once, in the log; the pages and the
  // refusals of the report are taken from its events when they are read.
  void Place() const;
  void Place(const Event& event) const;
  // Starts the output of a new report: what the log holds so far is not part
  // of it.
  void StartReport();
  void Attach(TRDprint* component) { components_.push_back(component); }
  void Detach(TRDprint* component);

  bool open_ = false;
  std::string report_component_;
  int page_count_ = 0;
  // The latest report's events that left the log (ClearLog), and the index
  // in the log of its first event still there.
  std::vector<Event> report_;
  size_t log_start_ = 0;
  // The pages and refusals taken so far from report_ and from the log.
  mutable std::vector<Page> pages_;
  mutable std::vector<Refusal> refusals_;
  mutable size_t placed_report_ = 0;
  mutable size_t placed_log_ = 0;
  std::vector<TRDprint*> components_;
  std::vector<Event> log_;
};

// One printer component of the pack.
class TRDprint {
 public:
  struct Settings {
    int linhas = 66;
    int colunas = 80;
    TLPP lpp = TLPP::Seis;
    TFonteTamanho fonte = TFonteTamanho::S10cpp;
    TAcentuacao acentuacao = TAcentuacao::Transliterate;
    TColor cor = clBlack;
  };

  using ErrorEvent = std::function<void(TRDprint& sender, const std::string& message)>;
  using NewPageEvent = std::function<void(TRDprint& sender, int pagina)>;

  TRDprint(TPrinterPack& pack, std::string name, Settings settings);
  TRDprint(TPrinterPack& pack, std::string name) : TRDprint(pack, std::move(name), Settings{}) {}
  ~TRDprint();
  TRDprint(const TRDprint&) = delete;
  TRDprint& operator=(const TRDprint&) = delete;

  const std::string& Name() const { return name_; }
  TPrinterPack& Pack() const { return pack_; }

  // Settings; every write is logged and stays on the component.
  int TamanhoQteLinhas() const { return settings_.linhas; }
  void SetTamanhoQteLinhas(int value);
  int TamanhoQteColunas() const { return settings_.colunas; }
  void SetTamanhoQteColunas(int value);
  TLPP TamanhoQteLPP() const { return settings_.lpp; }
  void SetTamanhoQteLPP(TLPP value);
  TFonteTamanho FonteTamanhoPadrao() const { return settings_.fonte; }
  void SetFonteTamanhoPadrao(TFonteTamanho value);
  TAcentuacao Acentuacao() const { return settings_.acentuacao; }
  void SetAcentuacao(TAcentuacao value);
  TColor CorPadrao() const { return settings_.cor; }
  void SetCorPadrao(TColor value);
  // The style an empty set stands for: the size bit of FonteTamanhoPadrao.
  TFonteEstilo EstiloPadrao() const { return EstiloDoTamanho(settings_.fonte); }

  ErrorEvent OnError;
  NewPageEvent OnNewPage;

  // Host: opens a new report on the pack (page 1, output emptied) and closes it.
  void Abrir();
  void Fechar();
  // Ends the page and starts the next; runs OnNewPage; returns the new page
  // number. Without an open report: "Erro #04" and -1.
  int Novapagina();
  // Prints text with its first character at line and column of the current
  // page, with a style set and a colour (kCorPadrao: the default colour).
  void IMPF(int linha, int coluna, std::string_view texto, TFonteEstilo estilo, TColor cor);
  // IMPF with an empty style set and the default colour.
  void IMP(int linha, int coluna, std::string_view texto);

 private:
  void SetProperty(const char* name, const std::string& value);
  // Records a refusal and reports it through the error event, else (when
  // `dialog`) the error dialog.
  void Refuse(int linha, int coluna, std::string_view texto, std::string message, bool dialog);

  TPrinterPack& pack_;
  std::string name_;
  Settings settings_;
};

}  // namespace print
