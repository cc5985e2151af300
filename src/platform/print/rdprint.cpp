/*
 * Implements the printer components and their shared pack. Every print, refusal, new page,
 * property write, open and close is appended to the pack's log, and the pack builds its pages and
 * refusals from those events lazily, when they are read. Abrir must come before IMPF, IMP or
 * Novapagina; without an open report those calls are refused and logged on page 0. ClearLog moves
 * the current report's events out of the log so its pages survive. A refusal goes to the
 * component's OnError, else to the process-wide error dialog or standard error, or for position
 * errors only to the log.
 */
#include "print/rdprint.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "rtl/text.h"

namespace print {

namespace {

ErrorDialog& Dialog() {
  // Constructed on first use and shared by every pack; SetErrorDialog replaces it.
  static ErrorDialog dialog;
  return dialog;
}

const std::string kErro04 = "Erro #04 - (NOVA PÁGINA) Relatório não foi aberto...";
const std::string kErro06 = "Erro #06 - (IMP/IMPF) Relatório não foi aberto...";

// Built by hand: layouts on a narrow page have texts refused on every row.
std::string Erro09(int linha, int coluna) {
  std::string message = "Erro #09 - (POSIÇÃO INVÁLIDA) Linha ";
  message += std::to_string(linha);
  message += ", Coluna ";
  message += std::to_string(coluna);
  return message;
}

}  // namespace

const char* Nome(TLPP value) { return value == TLPP::Seis ? "Seis" : "Oito"; }

const char* Nome(TFonteTamanho value) {
  switch (value) {
    case TFonteTamanho::S05cpp:
      return "S05cpp";
    case TFonteTamanho::S10cpp:
      return "S10cpp";
    case TFonteTamanho::S12cpp:
      return "S12cpp";
    case TFonteTamanho::S17cpp:
      return "S17cpp";
    case TFonteTamanho::S20cpp:
      return "S20cpp";
  }
  return "?";
}

const char* Nome(TAcentuacao value) {
  return value == TAcentuacao::SemAcento ? "SemAcento" : "Transliterate";
}

const char* Nome(EventKind kind) {
  switch (kind) {
    case EventKind::Open:
      return "open";
    case EventKind::Close:
      return "close";
    case EventKind::Print:
      return "print";
    case EventKind::Refused:
      return "refused";
    case EventKind::NewPage:
      return "new page";
    case EventKind::Property:
      return "property";
  }
  return "?";
}

TFonteEstilo EstiloDoTamanho(TFonteTamanho tamanho) {
  switch (tamanho) {
    case TFonteTamanho::S05cpp:
      return estilo::Expandido;
    case TFonteTamanho::S10cpp:
      return estilo::Normal10;
    case TFonteTamanho::S12cpp:
      return estilo::Comp12;
    case TFonteTamanho::S17cpp:
      return estilo::Comp17;
    case TFonteTamanho::S20cpp:
      return estilo::Comp20;
  }
  return estilo::Normal10;
}

std::string TextoDoDispositivo(TAcentuacao acentuacao, std::string_view texto) {
  if (acentuacao != TAcentuacao::SemAcento) return std::string(texto);
  UErrorCode status = U_ZERO_ERROR;
  // Decomposition splits an accented letter into its base and combining marks ("á" becomes "a"
  // plus a combining acute), and the loop below drops the marks; any ICU failure returns the text
  // unchanged.
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  if (U_FAILURE(status)) return std::string(texto);
  icu::UnicodeString decomposed =
      nfd->normalize(icu::UnicodeString::fromUTF8(
                         icu::StringPiece(texto.data(), static_cast<int32_t>(texto.size()))),
                     status);
  if (U_FAILURE(status)) return std::string(texto);
  icu::UnicodeString stripped;
  for (int32_t i = 0; i < decomposed.length();) {
    const UChar32 c = decomposed.char32At(i);
    if (u_charType(c) != U_NON_SPACING_MARK) stripped.append(c);
    i += U16_LENGTH(c);
  }
  std::string out;
  stripped.toUTF8String(out);
  return out;
}

ErrorDialog SetErrorDialog(ErrorDialog dialog) {
  ErrorDialog previous = std::move(Dialog());
  Dialog() = std::move(dialog);
  return previous;
}

// ---- pack

const TRDprint* TPrinterPack::Component(std::string_view name) const {
  for (const TRDprint* component : components_)
    if (component->Name() == name) return component;
  return nullptr;
}

void TPrinterPack::Detach(TRDprint* component) {
  components_.erase(std::remove(components_.begin(), components_.end(), component),
                    components_.end());
}

std::optional<std::string> TPrinterPack::TextAt(int page, int line, int column) const {
  std::optional<std::string> found;
  for (const Event& event : log_)
    if (event.kind == EventKind::Print && event.page == page && event.line == line &&
        event.column == column)
      found = event.text;
  return found;
}

const Event* TPrinterPack::Find(std::string_view needle) const {
  for (const Event& event : log_)
    if (event.kind == EventKind::Print && event.text.find(needle) != std::string::npos)
      return &event;
  return nullptr;
}

std::vector<Event> TPrinterPack::Prints() const {
  std::vector<Event> out;
  for (const Event& event : log_)
    if (event.kind == EventKind::Print) out.push_back(event);
  return out;
}

std::vector<Event> TPrinterPack::Refused() const {
  std::vector<Event> out;
  for (const Event& event : log_)
    if (event.kind == EventKind::Refused) out.push_back(event);
  return out;
}

void TPrinterPack::Place(const Event& event) const {
  if (event.kind == EventKind::Print) {
    // Event pages are 1-based; Place() has sized pages_ to page_count_, and prints are logged only
    // while a report is open, on a page in 1..page_count_.
    pages_[static_cast<size_t>(event.page - 1)].prints.push_back(
        {event.component, event.line, event.column, event.text, event.style, event.colour});
  } else if (event.kind == EventKind::Refused) {
    refusals_.push_back(
        {event.component, event.page, event.line, event.column, event.text, event.message});
  }
}

void TPrinterPack::Place() const {
  if (pages_.size() < static_cast<size_t>(page_count_))
    pages_.resize(static_cast<size_t>(page_count_));
  // Events moved to report_ precede those still in the log; both indexes only advance, so each
  // event is placed once, and log events before log_start_ belong to earlier activity and are
  // skipped.
  for (; placed_report_ < report_.size(); ++placed_report_) Place(report_[placed_report_]);
  for (placed_log_ = std::max(placed_log_, log_start_); placed_log_ < log_.size(); ++placed_log_)
    Place(log_[placed_log_]);
}

void TPrinterPack::ClearLog() {
  // The report's events stay for its pages; those already placed stay placed.
  const size_t placed = placed_log_ > log_start_ ? placed_log_ - log_start_ : 0;
  if (report_.empty() && log_start_ == 0) {
    report_.swap(log_);
  } else {
    report_.insert(report_.end(),
                   std::make_move_iterator(log_.begin() + static_cast<std::ptrdiff_t>(log_start_)),
                   std::make_move_iterator(log_.end()));
  }
  placed_report_ += placed;
  log_.clear();
  log_start_ = 0;
  placed_log_ = 0;
}

void TPrinterPack::StartReport() {
  open_ = true;
  page_count_ = 1;
  report_.clear();
  // What the log holds already is not part of this report, so its output starts at the current
  // end.
  log_start_ = log_.size();
  pages_.clear();
  refusals_.clear();
  placed_report_ = 0;
  placed_log_ = log_start_;
}

std::string TPrinterPack::ComposedLine(int page, int line) const {
  if (page < 1 || page > PageCount()) return "";
  std::u32string points;
  for (const Cell& cell : ComposeLine(Pages()[static_cast<size_t>(page - 1)], line))
    points.push_back(cell.ch);
  return LineText(points);
}

// ---- component

TRDprint::TRDprint(TPrinterPack& pack, std::string name, Settings settings)
    : pack_(pack), name_(std::move(name)), settings_(settings) {
  // Registers by pointer so Component and the dump can find it by name; the destructor removes it
  // through pack_, so the pack has to outlive it.
  pack_.Attach(this);
}

TRDprint::~TRDprint() { pack_.Detach(this); }

void TRDprint::SetProperty(const char* name, const std::string& value) {
  Event event;
  event.kind = EventKind::Property;
  event.component = name_;
  event.page = pack_.CurrentPage();
  event.text = std::string(name) + "=" + value;
  pack_.Record(std::move(event));
}

void TRDprint::SetTamanhoQteLinhas(int value) {
  settings_.linhas = value;
  SetProperty("TamanhoQteLinhas", std::to_string(value));
}

void TRDprint::SetTamanhoQteColunas(int value) {
  settings_.colunas = value;
  SetProperty("TamanhoQteColunas", std::to_string(value));
}

void TRDprint::SetTamanhoQteLPP(TLPP value) {
  settings_.lpp = value;
  SetProperty("TamanhoQteLPP", Nome(value));
}

void TRDprint::SetFonteTamanhoPadrao(TFonteTamanho value) {
  settings_.fonte = value;
  SetProperty("FonteTamanhoPadrao", Nome(value));
}

void TRDprint::SetAcentuacao(TAcentuacao value) {
  settings_.acentuacao = value;
  SetProperty("Acentuacao", Nome(value));
}

void TRDprint::SetCorPadrao(TColor value) {
  settings_.cor = value;
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "$%08X", static_cast<unsigned>(value));
  SetProperty("CorPadrao", buffer);
}

void TRDprint::Refuse(int linha, int coluna, std::string_view texto, std::string message,
                      bool dialog) {
  // OnError takes precedence, so even a position refusal reaches a handler when one is set;
  // without one, only dialog refusals (Erro #04 and #06) are shown.
  const Delivery delivery = OnError ? Delivery::Event : dialog ? Delivery::Dialog : Delivery::None;
  // A handler may print, which moves the log: it gets the message of its own.
  const std::string shown = delivery == Delivery::None ? std::string() : message;
  // Logged before the report runs, so that a handler's own prints follow it.
  Event& event = pack_.log_.emplace_back();
  event.kind = EventKind::Refused;
  event.component = name_;
  event.page = pack_.CurrentPage();
  event.line = linha;
  event.column = coluna;
  event.text.assign(texto);
  event.message = std::move(message);
  event.delivery = delivery;
  if (delivery == Delivery::Event) {
    OnError(*this, shown);
  } else if (delivery == Delivery::Dialog) {
    if (const ErrorDialog& show = Dialog()) {
      show(shown);
    } else {
      std::cerr << shown << '\n';
    }
  }
}

void TRDprint::Abrir() {
  // Pages without prints take their geometry from this component in the dump.
  pack_.report_component_ = name_;
  pack_.StartReport();
  Event event;
  event.kind = EventKind::Open;
  event.component = name_;
  event.page = 1;
  pack_.Record(std::move(event));
}

void TRDprint::Fechar() {
  Event event;
  event.kind = EventKind::Close;
  event.component = name_;
  // Read before open_ is cleared, so the Close event carries the last page; afterwards CurrentPage
  // is 0.
  event.page = pack_.CurrentPage();
  pack_.open_ = false;
  pack_.Record(std::move(event));
}

int TRDprint::Novapagina() {
  if (!pack_.open_) {
    Refuse(0, 0, "", kErro04, true);
    return -1;
  }
  // After Abrir the counter is 1, so the first Novapagina returns 2.
  const int page = ++pack_.page_count_;
  Event& event = pack_.log_.emplace_back();
  event.kind = EventKind::NewPage;
  event.component = name_;
  event.page = page;
  // The NewPage event is logged before the handler runs, so the handler's prints follow it and
  // land on the new page.
  if (OnNewPage) OnNewPage(*this, page);
  return page;
}

void TRDprint::IMPF(int linha, int coluna, std::string_view texto, TFonteEstilo estilo,
                    TColor cor) {
  if (!pack_.open_) {
    Refuse(linha, coluna, texto, kErro06, true);
    return;
  }
  // Lines are checked only against 1..999, not the page length, so a print below the page is kept
  // and the dump flags it. Columns must also not pass TamanhoQteColunas: column 81 on an 80-column
  // page is refused with Erro #09.
  if (linha < 1 || linha >= 1000 || coluna < 1 || coluna >= 1000 || coluna > settings_.colunas) {
    Refuse(linha, coluna, texto, Erro09(linha, coluna), false);
    return;
  }
  // A set without a size bit gets the default size: Negrito (0x002) with S12cpp becomes 0x022.
  if ((estilo & estilo::Tamanhos) == 0) estilo |= EstiloPadrao();
  // kCorPadrao is replaced by the colour last set through SetCorPadrao or the settings.
  if (cor == kCorPadrao) cor = settings_.cor;
  // Built in place; the page takes it from the log when it is read.
  Event& event = pack_.log_.emplace_back();
  event.kind = EventKind::Print;
  event.component = name_;
  event.page = pack_.CurrentPage();
  event.line = linha;
  event.column = coluna;
  event.style = estilo;
  event.colour = cor;
  event.text.assign(texto);
}

void TRDprint::IMP(int linha, int coluna, std::string_view texto) {
  IMPF(linha, coluna, texto, 0, kCorPadrao);
}

}  // namespace print
