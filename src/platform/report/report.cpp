/*
 * Renders banded reports into an in-memory page model that tests read back through Capture.
 * TQuickRep::Render walks the data set from its first row and calls RenderBand for each band that
 * may print. RenderBand asks each enabled printable on the band to Render itself, and text
 * printables lay out their lines through TextItem and WrapText using the report's character
 * metric. Bands and printables keep pointers to each other: SetBand attaches and detaches, and
 * Notification and the destructors clear those pointers when either side is destroyed. The
 * report's page counter is set only while Render runs, and the system data printables read it back
 * through the report.
 */
#include "report/report.h"

#include <algorithm>
#include <cmath>

#include "rtl/format.h"
#include "rtl/text.h"

namespace report {

namespace {

// A4 paper in millimetres; PaperWidthMM and PaperHeightMM swap the two for landscape.
constexpr double kA4WidthMM = 210;
constexpr double kA4HeightMM = 297;
// Gap in report units that Place leaves between a new printable and the right-most one already on
// the band.
constexpr double kAddPrintableGap = 10;

// Splits at line breaks, then fills each paragraph with as many words as fit
// in `columns` characters; a word longer than that is cut at the width.
std::vector<std::string> WrapText(const std::string& text, size_t columns) {
  std::vector<std::string> out;
  // With zero columns a pass could cut and erase nothing and loop forever; one column means each
  // pass removes at least one code point.
  if (columns == 0) columns = 1;
  for (const std::string& paragraph : rtl::SplitLines(text)) {
    // Works on code points, so a multibyte character counts as one column and every cut falls
    // between characters.
    std::u32string rest = rtl::ToCodePoints(paragraph);
    // An empty paragraph still yields one blank line, so blank lines in the text survive.
    if (rest.empty()) out.emplace_back();
    while (!rest.empty()) {
      if (rest.size() <= columns) {
        out.push_back(rtl::FromCodePoints(rest));
        break;
      }
      // rfind from index `columns` also finds a space just past a full line: "abc def" at 3
      // columns breaks at the space at index 3, prints "abc" and goes on with "def".
      size_t cut = rest.rfind(U' ', columns);
      size_t next;
      // With no space, or only a leading one, there is no word break within the width, so the line
      // is cut hard and nothing is lost: "abcdefgh" at 3 columns gives "abc", "def", "gh".
      if (cut == std::u32string::npos || cut == 0) {
        cut = columns;
        next = columns;
      } else {
        // The space at the break is dropped rather than starting the next line.
        next = cut + 1;
      }
      out.push_back(rtl::FromCodePoints(rest.substr(0, cut)));
      rest.erase(0, next);
    }
  }
  // Guarantees at least one line even when SplitLines yields none.
  if (out.empty()) out.emplace_back();
  return out;
}

}  // namespace

// Lower-case label used by Dump; "band" covers any value outside the listed cases.
const char* BandTypeName(TBandType type) {
  switch (type) {
    case TBandType::rbPageHeader:
      return "page header";
    case TBandType::rbColumnHeader:
      return "column header";
    case TBandType::rbDetail:
      return "detail";
    case TBandType::rbPageFooter:
      return "page footer";
  }
  return "band";
}

// ---- page model ----

std::string TRenderedItem::Text() const {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) text += '\n';
    text += lines[i];
  }
  return text;
}

// Names match case-insensitively and the first matching item wins.
const TRenderedItem* TRenderedBand::Item(std::string_view item_name) const {
  for (const TRenderedItem& item : items)
    if (rtl::SameText(item.name, item_name)) return &item;
  return nullptr;
}

// The pointers point into `bands` and stay valid only while that vector is not changed.
std::vector<const TRenderedBand*> TRenderedPage::Bands(TBandType type) const {
  std::vector<const TRenderedBand*> result;
  for (const TRenderedBand& band : bands)
    if (band.type == type) result.push_back(&band);
  return result;
}

int TRenderedReport::Count(TBandType type) const {
  int count = 0;
  for (const TRenderedPage& page : pages) count += static_cast<int>(page.Bands(type).size());
  return count;
}

std::string TRenderedReport::Dump() const {
  std::string out;
  for (const TRenderedPage& page : pages) {
    out += "page " + std::to_string(page.number) +
           (page.orientation == TPrinterOrientation::poPortrait ? " portrait\n" : " landscape\n");
    for (const TRenderedBand& band : page.bands) {
      out += "  " + std::string(BandTypeName(band.type));
      // The row number shows only when it is non-zero, so only detail bands show one; the name
      // shows only when it is set.
      if (band.row) out += " " + std::to_string(band.row);
      if (!band.name.empty()) out += " " + band.name;
      out += "\n";
      for (const TRenderedItem& item : band.items) {
        out += "    " + item.name;
        switch (item.kind) {
          case TRenderedItem::Kind::Text:
            // A multi-line text is flattened onto one line with " | " between its lines.
            out += ": " + rtl::ReplaceAll(item.Text(), "\n", " | ");
            break;
          case TRenderedItem::Kind::Line:
            out += ": line";
            break;
          case TRenderedItem::Kind::Image:
            out += item.picture.empty() ? ": no picture" : ": picture";
            break;
        }
        out += "\n";
      }
    }
  }
  return out;
}

std::vector<TRenderedReport>& Capture() {
  // Created on first use; every completed Render appends to it, and only ClearCapture empties it.
  static std::vector<TRenderedReport> capture;
  return capture;
}

void ClearCapture() { Capture().clear(); }

// ---- printables ----

TPrintable::TPrintable(ui::TComponent* owner) : ui::TComponent(owner) {
  // A printable created with a band as its owner sits on that band at once.
  if (auto* band = dynamic_cast<TQRBand*>(owner)) SetBand(band);
}

// Leaving the band here removes the band's pointer to this printable.
TPrintable::~TPrintable() { SetBand(nullptr); }

void TPrintable::SetBand(TQRBand* band) {
  // Setting the same band again does nothing, so Attach never adds a duplicate entry.
  if (band == band_) return;
  if (band_) {
    band_->Detach(this);
    // Only a band that is not the owner needs a free notification; an owning band clears band_ in
    // its own destructor.
    if (band_ != Owner()) RemoveFreeNotification(band_);
  }
  band_ = band;
  if (band_) {
    band_->Attach(this);
    if (band_ != Owner()) FreeNotification(band_);
  }
}

void TPrintable::SetBounds(double left, double top, double width, double height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
}

void TPrintable::Notification(ui::TComponent* component, ui::TOperation operation) {
  // Clears band_ without calling Detach, because the band is being destroyed.
  if (operation == ui::TOperation::opRemove && component == band_) band_ = nullptr;
  ui::TComponent::Notification(component, operation);
}

TRenderedItem TPrintable::TextItem(const TQuickRep& report, const std::string& text) const {
  TRenderedItem item;
  item.name = Name();
  item.left = left_;
  item.top = top_;
  item.width = width_;
  item.height = height_;
  item.alignment = alignment_;
  item.font = font_;
  double char_width = report.CharWidth(font_);
  if (word_wrap_) {
    item.lines =
        WrapText(text, static_cast<size_t>(std::max(1.0, std::floor(width_ / char_width))));
    // The item grows to hold every wrapped line but never drops below the set height: three 10 pt
    // lines are 3 * 16 = 48 layout units, more than the default 17.
    item.height = std::max(height_, item.lines.size() * report.LineHeight(font_));
  } else {
    item.lines = rtl::SplitLines(text);
    if (item.lines.empty()) item.lines.emplace_back();
    // AutoSize sets the width from the longest line's length times the character width; it has no
    // effect when WordWrap is set.
    if (auto_size_) {
      size_t longest = 0;
      for (const std::string& line : item.lines) longest = std::max(longest, rtl::Length(line));
      item.width = longest * char_width;
    }
  }
  return item;
}

TRenderedItem TQRLabel::Render(const TQuickRep& report, int) const {
  return TextItem(report, caption_);
}

bool TQRLabel::SetTextProperty(std::string_view property, const std::string& value) {
  // The property name matches case-insensitively; any other name goes to the base class.
  if (!rtl::SameText(property, "Caption")) return TPrintable::SetTextProperty(property, value);
  caption_ = value;
  return true;
}

bool TQRLabel::GetTextProperty(std::string_view property, std::string& value) const {
  if (!rtl::SameText(property, "Caption")) return TPrintable::GetTextProperty(property, value);
  value = caption_;
  return true;
}

TRenderedItem TQRDBText::Render(const TQuickRep& report, int) const {
  // The printable's own data set takes precedence over the report's; an inactive data set, an
  // empty field name or an unknown field prints an empty text.
  db::TDataSet* data = DataSet() ? DataSet() : report.DataSet();
  std::string text;
  if (data && data->Active() && !data_field_.empty())
    if (db::TField* field = data->FindField(data_field_)) text = field->DisplayText();
  return TextItem(report, text);
}

TQRMemo::TQRMemo(ui::TComponent* owner) : TPrintable(owner) {
  // Memos wrap by default and keep their set width, unlike the base defaults.
  SetAutoSize(false);
  SetWordWrap(true);
}

TRenderedItem TQRMemo::Render(const TQuickRep& report, int) const {
  std::string text;
  // Lines are joined with LF here, and TextItem splits them again.
  for (int i = 0; i < lines_.Count(); ++i) text += (i ? "\n" : "") + lines_[i];
  return TextItem(report, text);
}

bool TQRMemo::SetTextProperty(std::string_view property, const std::string& value) {
  if (!rtl::SameText(property, "Lines")) return TPrintable::SetTextProperty(property, value);
  lines_.SetText(value);
  return true;
}

bool TQRMemo::GetTextProperty(std::string_view property, std::string& value) const {
  if (!rtl::SameText(property, "Lines")) return TPrintable::GetTextProperty(property, value);
  value = lines_.Text();
  return true;
}

TQRImage::TQRImage(ui::TComponent* owner) : TPrintable(owner) { SetAutoSize(false); }

// Images take no font or alignment; the picture bytes are copied into the item as they are.
TRenderedItem TQRImage::Render(const TQuickRep&, int) const {
  TRenderedItem item;
  item.kind = TRenderedItem::Kind::Image;
  item.name = Name();
  item.left = Left();
  item.top = Top();
  item.width = Width();
  item.height = Height();
  item.picture = picture_;
  return item;
}

TQRShape::TQRShape(ui::TComponent* owner) : TPrintable(owner) { SetAutoSize(false); }

TRenderedItem TQRShape::Render(const TQuickRep&, int) const {
  TRenderedItem item;
  item.kind = TRenderedItem::Kind::Line;
  item.name = Name();
  item.left = Left();
  item.top = Top();
  // A horizontal line has zero height and a vertical one zero width; a rectangle keeps both.
  item.width = shape_ == TShapeType::qrsVertLine ? 0 : Width();
  item.height = shape_ == TShapeType::qrsHorLine ? 0 : Height();
  return item;
}

TRenderedItem TQRSysData::Render(const TQuickRep& report, int page) const {
  std::string value;
  switch (data_) {
    // Every time value comes from PrintedAt, which Render sets once at its start, so all pages
    // show the same moment.
    case TSysData::qrsDate:
      value = rtl::DateToStr(report.PrintedAt());
      break;
    case TSysData::qrsTime:
      value = rtl::TimeToStr(report.PrintedAt());
      break;
    case TSysData::qrsDateTime:
      value = rtl::DateTimeToStr(report.PrintedAt());
      break;
    case TSysData::qrsPageNumber:
      value = std::to_string(page);
      break;
    case TSysData::qrsReportTitle:
      value = report.ReportTitle();
      break;
    case TSysData::qrsDetailNo:
      value = std::to_string(report.DetailNumber());
      break;
  }
  // The fixed text comes first, then the value, e.g. "Page " followed by "3".
  return TextItem(report, text_ + value);
}

// ---- bands ----

TQRBand::TQRBand(TQuickRep* report, TBandType type, ui::TComponent* owner)
    : ui::TComponent(owner ? owner : report), report_(report), type_(type) {
  // Registers with the report; when the report is not the owner, a free notification clears
  // report_ if the report is destroyed first.
  if (report_) {
    report_->bands_.push_back(this);
    if (report_ != Owner()) FreeNotification(report_);
  }
}

TQRBand::~TQRBand() {
  // Printables owned elsewhere stay, without a band.
  for (TPrintable* printable : std::vector<TPrintable*>(printables_)) printable->band_ = nullptr;
  printables_.clear();
  // Leaves the report's band list so that Band() never returns a destroyed band.
  if (report_) {
    auto& bands = report_->bands_;
    bands.erase(std::remove(bands.begin(), bands.end(), this), bands.end());
  }
}

// Zero for a band that no longer has a report.
double TQRBand::Width() const { return report_ ? report_->PrintableWidth() : 0; }

void TQRBand::Place(TPrintable* printable) {
  double right = 0;
  bool any = false;
  // The new printable is skipped because its constructor has already attached it: with printables
  // ending at 75 and 150, it goes to left 160.
  for (TPrintable* other : printables_)
    if (other != printable) {
      right = any ? std::max(right, other->Right()) : other->Right();
      any = true;
    }
  printable->SetLeft(right + kAddPrintableGap);
  printable->SetTop(0);
}

void TQRBand::Attach(TPrintable* printable) { printables_.push_back(printable); }

void TQRBand::Detach(TPrintable* printable) {
  printables_.erase(std::remove(printables_.begin(), printables_.end(), printable),
                    printables_.end());
}

// Handles the destruction of the report or of a printable the band does not own; band_ is cleared
// first so the printable does not try to detach again.
void TQRBand::Notification(ui::TComponent* component, ui::TOperation operation) {
  if (operation == ui::TOperation::opRemove) {
    if (component == report_) report_ = nullptr;
    auto it = std::find(printables_.begin(), printables_.end(), component);
    if (it != printables_.end()) {
      (*it)->band_ = nullptr;
      printables_.erase(it);
    }
  }
  ui::TComponent::Notification(component, operation);
}

// ---- the report ----

TQuickRep::TQuickRep(ui::TComponent* owner) : ui::TComponent(owner) {}

TQuickRep::~TQuickRep() {
  // Owned bands remove themselves from bands_ as they are destroyed; bands owned elsewhere are
  // then cut loose so they never reach this report again.
  DestroyComponents();
  for (TQRBand* band : std::vector<TQRBand*>(bands_)) band->report_ = nullptr;
  bands_.clear();
}

double TQuickRep::PaperWidthMM() const {
  return orientation_ == TPrinterOrientation::poPortrait ? kA4WidthMM : kA4HeightMM;
}

double TQuickRep::PaperHeightMM() const {
  return orientation_ == TPrinterOrientation::poPortrait ? kA4HeightMM : kA4WidthMM;
}

void TQuickRep::SetMargins(double top, double left, double right, double bottom) {
  top_mm_ = top;
  left_mm_ = left;
  right_mm_ = right;
  bottom_mm_ = bottom;
}

double TQuickRep::FromMM(double mm) const {
  // Layout units are 1/96 inch, so 25.4 mm becomes 96.
  return units_ == TReportUnits::ruMM ? mm : mm * 96.0 / 25.4;
}

double TQuickRep::PrintableWidth() const {
  double width = FromMM(PaperWidthMM() - left_mm_ - right_mm_);
  // The epsilon keeps floating-point error from losing a whole unit before the floor: 190 mm is
  // 718.11 and becomes 718.
  return units_ == TReportUnits::ruLayout ? std::floor(width + 1e-9) : width;
}

double TQuickRep::PrintableHeight() const {
  double height = FromMM(PaperHeightMM() - top_mm_ - bottom_mm_);
  return units_ == TReportUnits::ruLayout ? std::floor(height + 1e-9) : height;
}

double TQuickRep::PointsToUnits(double points) const { return FromMM(points * 25.4 / 72.0); }
double TQuickRep::CharWidth(const TReportFont& font) const {
  return PointsToUnits(font.Size * 0.5);
}
double TQuickRep::LineHeight(const TReportFont& font) const {
  return PointsToUnits(font.Size * 1.2);
}

TQRBand* TQuickRep::Band(TBandType type) const {
  for (TQRBand* band : bands_)
    if (band->BandType() == type) return band;
  return nullptr;
}

void TQuickRep::Notification(ui::TComponent* component, ui::TOperation operation) {
  if (operation == ui::TOperation::opRemove)
    bands_.erase(std::remove(bands_.begin(), bands_.end(), component), bands_.end());
  ui::TComponent::Notification(component, operation);
}

void TQuickRep::Preview() { Render("Screen"); }
void TQuickRep::Print() { Render(device_); }

TRenderedBand TQuickRep::RenderBand(TQRBand* band, int row) {
  TRenderedBand out;
  out.type = band->BandType();
  out.name = band->Name();
  out.row = row;
  out.height = band->Height();
  // The frame is a line item across the full band width at the band's top left.
  if (band->FrameTop()) {
    TRenderedItem frame;
    frame.kind = TRenderedItem::Kind::Line;
    frame.name = "frame";
    frame.width = band->Width();
    out.items.push_back(frame);
  }
  // Iterates over a copy, so BeforePrint handlers may change the band's printable list.
  for (TPrintable* printable : std::vector<TPrintable*>(band->Printables())) {
    if (!printable->Enabled()) continue;
    bool print = true;
    if (printable->BeforePrint) printable->BeforePrint(printable, print);
    if (!print) continue;
    TRenderedItem item = printable->Render(*this, page_);
    // AlignToBand replaces Left with a position against the band: a 100-wide item on a 718-wide
    // band goes to 618 when right-justified or 309 when centred.
    if (printable->AlignToBand()) switch (printable->Alignment()) {
        case TAlignment::taLeftJustify:
          item.left = 0;
          break;
        case TAlignment::taRightJustify:
          item.left = band->Width() - item.width;
          break;
        case TAlignment::taCenter:
          item.left = (band->Width() - item.width) / 2;
          break;
      }
    // Only stretching bands grow, down to the lowest item's bottom, and never below their set
    // height.
    if (band->Stretch()) out.height = std::max(out.height, item.top + item.height);
    out.items.push_back(std::move(item));
  }
  return out;
}

void TQuickRep::Render(const std::string& device) {
  // Each run starts from a fresh page model, which discards the previous result.
  rendered_ = TRenderedReport{};
  rendered_.name = Name();
  rendered_.title = title_;
  rendered_.device = device;
  page_ = 0;
  detail_ = 0;
  printed_at_ = rtl::Now();

  bool print = true;
  if (BeforePrint) BeforePrint(this, print);
  // After a veto, rendered_ is left reset, nothing is added to the capture and AfterPrint does not
  // run.
  if (!print) return;

  // y counts from the top margin; adding top_edge makes band tops count from the paper's top edge.
  const double top_edge = FromMM(top_mm_);
  const double height = PrintableHeight();
  double y = 0;
  int details_on_page = 0;

  // Runs the band's BeforePrint; renders it unless it said no.
  auto prepare = [&](TQRBand* band, int row, TRenderedBand& out) {
    // A missing or disabled band is skipped without events; a vetoed band gets AfterPrint with
    // false.
    if (!band || !band->Enabled()) return false;
    bool print_band = true;
    if (band->BeforePrint) band->BeforePrint(band, print_band);
    if (!print_band) {
      if (band->AfterPrint) band->AfterPrint(band, false);
      return false;
    }
    out = RenderBand(band, row);
    return true;
  };
  auto emit = [&](TQRBand* band, TRenderedBand out, double top) {
    out.top = top_edge + top;
    rendered_.pages.back().bands.push_back(std::move(out));
    if (band->AfterPrint) band->AfterPrint(band, true);
  };
  TQRBand* footer = Band(TBandType::rbPageFooter);
  // An absent or disabled footer reserves no room at the bottom of the page.
  auto footer_height = [&] { return footer && footer->Enabled() ? footer->Height() : 0.0; };
  auto begin_page = [&] {
    ++page_;
    TRenderedPage page;
    page.number = page_;
    page.orientation = orientation_;
    rendered_.pages.push_back(std::move(page));
    y = 0;
    details_on_page = 0;
    TRenderedBand out;
    // The page header is left off page 1 when FirstPageHeader is false; the column header prints
    // on every page.
    if ((page_ > 1 || FirstPageHeader) && prepare(Band(TBandType::rbPageHeader), 0, out)) {
      double h = out.height;
      emit(Band(TBandType::rbPageHeader), std::move(out), y);
      y += h;
    }
    if (prepare(Band(TBandType::rbColumnHeader), 0, out)) {
      double h = out.height;
      emit(Band(TBandType::rbColumnHeader), std::move(out), y);
      y += h;
    }
  };
  auto end_page = [&](bool last) {
    TRenderedBand out;
    if ((!last || LastPageFooter) && prepare(footer, 0, out)) {
      double h = out.height;
      // The footer sits at the bottom of the printable height, however much of the page the
      // details used.
      emit(footer, std::move(out), height - h);
    }
  };
  auto detail = [&] {
    ++detail_;
    TRenderedBand out;
    TQRBand* band = Band(TBandType::rbDetail);
    if (!prepare(band, detail_, out)) return;
    // A page breaks only when the detail would run into the footer and the page already holds a
    // detail, so an oversized detail still prints on a fresh page instead of breaking again and
    // again.
    if (details_on_page > 0 && y + out.height > height - footer_height()) {
      end_page(false);
      begin_page();
      // The band renders again so page-dependent values see the new page; its BeforePrint does not
      // run a second time.
      out = RenderBand(band, detail_);  // page-dependent texts
    }
    double h = out.height;
    emit(band, std::move(out), y);
    y += h;
    ++details_on_page;
  };

  db::TDataSet* data = DataSet();
  if (data && data->Active()) {
    bool empty = data->IsEmpty();
    // An empty data set with PrintIfEmpty set gets one page of headers and footers but no detail.
    if (!empty || PrintIfEmpty) {
      // The bookmark puts the current row back afterwards, even when a handler throws.
      db::TBookmark mark = data->GetBookmark();
      try {
        begin_page();
        for (data->First(); !data->Eof(); data->Next()) detail();
        end_page(true);
      } catch (...) {
        if (data->BookmarkValid(mark)) data->GotoBookmark(mark);
        throw;
      }
      if (data->BookmarkValid(mark)) data->GotoBookmark(mark);
    }
  } else if (!data || PrintIfEmpty) {
    begin_page();
    if (!data) detail();
    end_page(true);
  }
  // PageNumber reads 0 outside rendering; detail_ keeps the last count.
  page_ = 0;
  if (AfterPrint) AfterPrint(this);
  // The capture gets its own entry, and Rendered() still returns rendered_.
  Capture().push_back(rendered_);
}

}  // namespace report
