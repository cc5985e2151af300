#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "db/dataset.h"
#include "rtl/datetime.h"
#include "rtl/string_list.h"
#include "ui/component.h"

// Banded reports. A report holds bands (page header, column header, detail,
// page footer) and the bands hold printables. Preview and Print render the
// report into a page model: pages of bands of placed texts, lines and
// pictures, which the process keeps in a capture for tests to read.
namespace report {

class TQRBand;
class TQuickRep;

enum class TPrinterOrientation { poPortrait, poLandscape };
// Layout units are 1/96 inch, the units of grid column widths, whatever
// rulers a designer shows; millimetres for reports drawn to measure.
enum class TReportUnits { ruLayout, ruMM };
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TBandType { rbPageHeader, rbColumnHeader, rbDetail, rbPageFooter };

const char* BandTypeName(TBandType type);

struct TReportFont {
  std::string Name = "Arial";
  double Size = 10;  // points
  bool Bold = false;
  bool Italic = false;
  bool operator==(const TReportFont&) const = default;
};

// ---- the page model ----

struct TRenderedItem {
  enum class Kind { Text, Line, Image };
  Kind kind = Kind::Text;
  std::string name;  // the printable's name
  // In report units, relative to the band's top left.
  double left = 0, top = 0, width = 0, height = 0;
  // Texts: the printed text, one entry per printed line.
  std::vector<std::string> lines;
  TAlignment alignment = TAlignment::taLeftJustify;
  TReportFont font;
  // Images: the picture's bytes (empty when the printable had none).
  std::string picture;
  // The printed text, lines joined with LF.
  std::string Text() const;
};

struct TRenderedBand {
  TBandType type = TBandType::rbDetail;
  std::string name;
  double top = 0;  // from the page's top edge, in report units
  double height = 0;
  int row = 0;  // detail bands: the data row printed (1-based); else 0
  std::vector<TRenderedItem> items;
  // The item of that printable name, or null.
  const TRenderedItem* Item(std::string_view name) const;
};

struct TRenderedPage {
  int number = 0;
  TPrinterOrientation orientation = TPrinterOrientation::poPortrait;
  std::vector<TRenderedBand> bands;
  std::vector<const TRenderedBand*> Bands(TBandType type) const;
};

struct TRenderedReport {
  std::string name;    // the report component's name
  std::string title;   // ReportTitle
  std::string device;  // "Screen" (preview) or "Printer"
  std::vector<TRenderedPage> pages;
  int Count(TBandType type) const;
  // The report as text, what tests compare:
  //   page 1 portrait
  //     detail 2 DetailBand1
  //       QRDBText1: Não        (lines of a text joined by " | ")
  //       QRShape2: line
  //       QRImage1: picture     (or "no picture")
  std::string Dump() const;
};

// Every report previewed or printed in the process, oldest first.
std::vector<TRenderedReport>& Capture();
void ClearCapture();

// ---- printables ----

class TPrintable : public ui::TComponent {
  UI_COMPONENT(TPrintable, ui::TComponent)

 public:
  explicit TPrintable(ui::TComponent* owner = nullptr);
  ~TPrintable() override;

  // The band the printable sits on (leaves the previous one).
  TQRBand* Band() const { return band_; }
  void SetBand(TQRBand* band);

  double Left() const { return left_; }
  double Top() const { return top_; }
  double Width() const { return width_; }
  double Height() const { return height_; }
  void SetLeft(double value) { left_ = value; }
  void SetTop(double value) { top_ = value; }
  void SetWidth(double value) { width_ = value; }
  void SetHeight(double value) { height_ = value; }
  void SetBounds(double left, double top, double width, double height);
  double Right() const { return left_ + width_; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value) { enabled_ = value; }
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value) { alignment_ = value; }
  // Placed by its alignment against the band's edges when printed (left
  // edge, centre or right edge of the band) instead of at Left.
  bool AlignToBand() const { return align_to_band_; }
  void SetAlignToBand(bool value) { align_to_band_ = value; }
  // Texts: the width follows the text (measured with the page model's metric).
  bool AutoSize() const { return auto_size_; }
  void SetAutoSize(bool value) { auto_size_ = value; }
  // Texts: wrapped at word boundaries within the width (a word longer than
  // the width is cut); in a stretching band the band grows to hold every line.
  bool WordWrap() const { return word_wrap_; }
  void SetWordWrap(bool value) { word_wrap_ = value; }
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value) { transparent_ = value; }
  TReportFont& Font() { return font_; }
  const TReportFont& Font() const { return font_; }

  // Runs before the printable prints; setting print to false leaves it out.
  std::function<void(TPrintable* sender, bool& print)> BeforePrint;

  // What prints: the printable's item for the page model.
  virtual TRenderedItem Render(const TQuickRep& report, int page) const = 0;

 protected:
  void Notification(ui::TComponent* component, ui::TOperation operation) override;
  // A text item with this printable's place, font and alignment, laid out
  // in its lines (AutoSize widens it) or wrapped to the width.
  TRenderedItem TextItem(const TQuickRep& report, const std::string& text) const;

 private:
  friend class TQRBand;
  TQRBand* band_ = nullptr;
  double left_ = 0, top_ = 0, width_ = 65, height_ = 17;
  bool enabled_ = true;
  TAlignment alignment_ = TAlignment::taLeftJustify;
  bool align_to_band_ = false;
  bool auto_size_ = true;
  bool word_wrap_ = false;
  bool transparent_ = false;
  TReportFont font_;
};

class TQRLabel : public TPrintable {
  UI_COMPONENT(TQRLabel, TPrintable)

 public:
  using TPrintable::TPrintable;
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }
  TRenderedItem Render(const TQuickRep& report, int page) const override;
  bool SetTextProperty(std::string_view property, const std::string& value) override;
  bool GetTextProperty(std::string_view property, std::string& value) const override;

 private:
  std::string caption_;
};

// The display text of a field of the data set's current row.
class TQRDBText : public TPrintable {
  UI_COMPONENT(TQRDBText, TPrintable)

 public:
  using TPrintable::TPrintable;
  // Null: the report's data set.
  db::TDataSet* DataSet() const { return data_set_; }
  void SetDataSet(db::TDataSet* data_set) { data_set_ = data_set; }
  const std::string& DataField() const { return data_field_; }
  void SetDataField(std::string field) { data_field_ = std::move(field); }
  TRenderedItem Render(const TQuickRep& report, int page) const override;

 private:
  db::TDataSet* data_set_ = nullptr;
  std::string data_field_;
};

class TQRMemo : public TPrintable {
  UI_COMPONENT(TQRMemo, TPrintable)

 public:
  explicit TQRMemo(ui::TComponent* owner = nullptr);
  rtl::TStringList& Lines() { return lines_; }
  const rtl::TStringList& Lines() const { return lines_; }
  TRenderedItem Render(const TQuickRep& report, int page) const override;
  bool SetTextProperty(std::string_view property, const std::string& value) override;
  bool GetTextProperty(std::string_view property, std::string& value) const override;

 private:
  rtl::TStringList lines_;
};

class TQRImage : public TPrintable {
  UI_COMPONENT(TQRImage, TPrintable)

 public:
  explicit TQRImage(ui::TComponent* owner = nullptr);
  // The picture's bytes; empty when none.
  const std::string& Picture() const { return picture_; }
  void SetPicture(std::string bytes) { picture_ = std::move(bytes); }
  bool Stretch() const { return stretch_; }
  void SetStretch(bool value) { stretch_ = value; }
  TRenderedItem Render(const TQuickRep& report, int page) const override;

 private:
  std::string picture_;
  bool stretch_ = false;
};

// A line: horizontal across the width, or vertical down the height.
class TQRShape : public TPrintable {
  UI_COMPONENT(TQRShape, TPrintable)

 public:
  enum class TShapeType { qrsHorLine, qrsVertLine, qrsRectangle };
  explicit TQRShape(ui::TComponent* owner = nullptr);
  TShapeType Shape() const { return shape_; }
  void SetShape(TShapeType shape) { shape_ = shape; }
  TRenderedItem Render(const TQuickRep& report, int page) const override;

 private:
  TShapeType shape_ = TShapeType::qrsHorLine;
};

// Values the report supplies: dates and times of printing, page number,
// the report's title, the number of the detail row; after an optional text.
class TQRSysData : public TPrintable {
  UI_COMPONENT(TQRSysData, TPrintable)

 public:
  enum class TSysData { qrsDate, qrsTime, qrsDateTime, qrsPageNumber, qrsReportTitle, qrsDetailNo };
  using TPrintable::TPrintable;
  TSysData Data() const { return data_; }
  void SetData(TSysData data) { data_ = data; }
  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  TRenderedItem Render(const TQuickRep& report, int page) const override;

 private:
  TSysData data_ = TSysData::qrsDate;
  std::string text_;
};

// ---- bands ----

class TQRBand : public ui::TComponent {
  UI_COMPONENT(TQRBand, ui::TComponent)

 public:
  // The band belongs to `report` (owner and report unless owner is given).
  TQRBand(TQuickRep* report, TBandType type, ui::TComponent* owner = nullptr);
  ~TQRBand() override;

  TQuickRep* Report() const { return report_; }
  TBandType BandType() const { return type_; }
  void SetBandType(TBandType type) { type_ = type; }
  double Height() const { return height_; }
  void SetHeight(double value) { height_ = value; }
  // The printable width: the page's width between the margins.
  double Width() const;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value) { enabled_ = value; }
  // Grows to hold wrapped texts and memos (dynamic height).
  bool Stretch() const { return stretch_; }
  void SetStretch(bool value) { stretch_ = value; }
  uint32_t Color() const { return color_; }
  void SetColor(uint32_t color) { color_ = color; }
  // A frame line along the band's top edge.
  bool FrameTop() const { return frame_top_; }
  void SetFrameTop(bool value) { frame_top_ = value; }

  // Printables in the order they were placed.
  const std::vector<TPrintable*>& Printables() const { return printables_; }
  // Creates a printable owned by the band and places it 10 units right of the
  // right edge of the right-most printable already on it (at 10 on an empty
  // band), at the top.
  template <class T>
  T* AddPrintable() {
    T* printable = new T(this);
    Place(printable);
    return printable;
  }

  // Runs before each print of the band; print = false leaves it out.
  std::function<void(TQRBand* sender, bool& print)> BeforePrint;
  std::function<void(TQRBand* sender, bool printed)> AfterPrint;

 protected:
  void Notification(ui::TComponent* component, ui::TOperation operation) override;

 private:
  friend class TPrintable;
  friend class TQuickRep;
  void Place(TPrintable* printable);
  void Attach(TPrintable* printable);
  void Detach(TPrintable* printable);

  TQuickRep* report_;
  TBandType type_;
  double height_ = 40;
  bool enabled_ = true;
  bool stretch_ = false;
  uint32_t color_ = 0xFFFFFF;
  bool frame_top_ = false;
  std::vector<TPrintable*> printables_;
};

// ---- the report ----

class TQuickRep : public ui::TComponent {
  UI_COMPONENT(TQuickRep, ui::TComponent)

 public:
  explicit TQuickRep(ui::TComponent* owner = nullptr);
  ~TQuickRep() override;

  // Page: A4 (210 x 297 mm), orientation, margins in millimetres.
  TPrinterOrientation Orientation() const { return orientation_; }
  void SetOrientation(TPrinterOrientation value) { orientation_ = value; }
  double PaperWidthMM() const;
  double PaperHeightMM() const;
  double TopMarginMM() const { return top_mm_; }
  double BottomMarginMM() const { return bottom_mm_; }
  double LeftMarginMM() const { return left_mm_; }
  double RightMarginMM() const { return right_mm_; }
  void SetMargins(double top, double left, double right, double bottom);
  TReportUnits Units() const { return units_; }
  void SetUnits(TReportUnits units) { units_ = units; }
  // Millimetres in report units.
  double FromMM(double mm) const;
  // Width and height between the margins, in report units (whole layout
  // units, truncated): A4 portrait with the default 10 mm margins is
  // 718 x 1046 layout units, landscape 1046 x 718.
  double PrintableWidth() const;
  double PrintableHeight() const;

  const std::string& ReportTitle() const { return title_; }
  void SetReportTitle(std::string title) { title_ = std::move(title); }

  // The detail band prints once per row of this data set (from the first
  // row; the current row is put back afterwards). Without a data set it
  // prints once. The data set must outlive the report's use of it.
  db::TDataSet* DataSet() const { return data_set_; }
  void SetDataSet(db::TDataSet* data_set) { data_set_ = data_set; }

  // Page header on the first page too; page footer on the last page too;
  // one page of headers and footers for an empty data set.
  bool FirstPageHeader = true;
  bool LastPageFooter = true;
  bool PrintIfEmpty = true;

  // Bands, in creation order; the first of a type, or null.
  const std::vector<TQRBand*>& Bands() const { return bands_; }
  TQRBand* Band(TBandType type) const;

  // "Screen" (the default) or "Printer": where Print sends the report.
  const std::string& DeviceType() const { return device_; }
  void SetDeviceType(std::string device) { device_ = std::move(device); }

  // Runs once before the report renders; print = false renders nothing.
  std::function<void(TQuickRep* sender, bool& print)> BeforePrint;
  std::function<void(TQuickRep* sender)> AfterPrint;

  // Renders the report and shows it in the preview (device "Screen").
  void Preview();
  // Renders the report and sends it to DeviceType.
  void Print();
  // The last rendering of this report (also in Capture()).
  const TRenderedReport& Rendered() const { return rendered_; }

  // While rendering: the page being filled and the detail row (1-based).
  int PageNumber() const { return page_; }
  int DetailNumber() const { return detail_; }
  // The moment the rendering started (for the system data printables).
  rtl::TDateTime PrintedAt() const { return printed_at_; }

  // Text metric of the page model, in report units: a character is half the
  // font size wide, a line 1.2 times the font size high.
  double CharWidth(const TReportFont& font) const;
  double LineHeight(const TReportFont& font) const;

 protected:
  void Notification(ui::TComponent* component, ui::TOperation operation) override;

 private:
  friend class TQRBand;
  void Render(const std::string& device);
  TRenderedBand RenderBand(TQRBand* band, int row);
  double PointsToUnits(double points) const;

  TPrinterOrientation orientation_ = TPrinterOrientation::poPortrait;
  double top_mm_ = 10, left_mm_ = 10, right_mm_ = 10, bottom_mm_ = 10;
  TReportUnits units_ = TReportUnits::ruLayout;
  std::string title_;
  db::TDataSet* data_set_ = nullptr;
  std::vector<TQRBand*> bands_;
  std::string device_ = "Screen";
  TRenderedReport rendered_;
  int page_ = 0;
  int detail_ = 0;
  rtl::TDateTime printed_at_ = 0;
};

}  // namespace report
