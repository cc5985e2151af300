/*
 * Keeps tab sheets and their page control in step, and converts the text of date and time edits to
 * and from values. A sheet joins or leaves a page control only through SetParent, which calls the
 * control's InsertPage and RemovePage; those keep pages_, each sheet's page_control_ and the
 * single visible active page consistent. SetActivePage moves a focus that sat inside the old page,
 * and UserSelectItem wraps it with OnChanging and OnChange, counting only tabs whose TabVisible is
 * set. The date and time edit parses its text whenever Value is read and when the edit is left.
 */
#include "ui/comctrls.h"

#include <algorithm>
#include <cmath>

#include "rtl/format.h"
#include "rtl/text.h"
#include "ui/form.h"

namespace ui {

// ---- TTabSheet

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) {}

// BeginDestroy runs first so owned components go while the sheet is still listed; leaving the page
// control afterwards keeps pages_ from holding a freed sheet.
TTabSheet::~TTabSheet() {
  BeginDestroy();
  if (page_control_) page_control_->RemovePage(this);
}

void TTabSheet::SetPageControl(TPageControl* control) { SetParent(control); }

void TTabSheet::SetParent(TWinControl* parent) {
  auto* control = dynamic_cast<TPageControl*>(parent);
  // Reparenting to the same page control neither removes nor re-inserts the sheet; joining comes
  // after TWinControl::SetParent so the sheet is already a child when InsertPage may hide it.
  if (page_control_ && page_control_ != control) page_control_->RemovePage(this);
  TWinControl::SetParent(parent);
  if (control && page_control_ != control) control->InsertPage(this);
}

int TTabSheet::PageIndex() const {
  if (!page_control_) return -1;
  auto& pages = page_control_->pages_;
  // page_control_ is set only while the sheet is in pages_, so the search finds it.
  return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetTabVisible(bool value) { tab_visible_ = value; }

// ---- TPageControl

TPageControl::TPageControl(TComponent* owner) : TCustomControl(owner) { SetTabStop(true); }

TPageControl::~TPageControl() {
  BeginDestroy();
  // Clearing each sheet's back pointer stops the sheets from calling RemovePage on this control
  // when they are freed later.
  for (TTabSheet* page : pages_) page->page_control_ = nullptr;
  pages_.clear();
  active_ = nullptr;
}

TTabSheet* TPageControl::Pages(int index) const {
  if (index < 0 || index >= PageCount())
    throw EInvalidOperation("Page index out of bounds (" + std::to_string(index) + ")");
  return pages_[static_cast<size_t>(index)];
}

void TPageControl::InsertPage(TTabSheet* page) {
  pages_.push_back(page);
  page->page_control_ = this;
  // The first page stays visible as the active one; later pages are hidden through the base
  // TControl::SetVisible, bypassing any override.
  if (!active_)
    active_ = page;
  else
    page->TControl::SetVisible(false);
}

void TPageControl::RemovePage(TTabSheet* page) {
  pages_.erase(std::remove(pages_.begin(), pages_.end(), page), pages_.end());
  page->page_control_ = nullptr;
  if (active_ == page) {
    active_ = nullptr;
    // Removing the active page activates the first remaining page, but not while this control is
    // being destroyed.
    if (!pages_.empty() && !Destroying()) SetActivePage(pages_.front());
  }
}

void TPageControl::SetActivePage(TTabSheet* page) {
  // A page of another control is ignored; null is accepted and hides every page.
  if (page && page->page_control_ != this) return;
  if (page == active_) return;
  TCustomForm* form = ParentForm();
  TWinControl* focused = form ? form->FocusedControl() : nullptr;
  bool focus_inside = false;
  // focus_inside becomes true when the focused control is the active page or sits inside it; with
  // no active page it stays false.
  for (TControl* c = focused; c && active_; c = c->Parent())
    if (c == active_) focus_inside = true;
  for (TTabSheet* p : pages_) p->TControl::SetVisible(p == page);
  active_ = page;
  // The focus falls back from the new page to the page control itself, then to no control.
  if (focus_inside && form) {
    if (page && page->CanFocus())
      form->SetActiveControl(page);
    else if (CanFocus())
      form->SetActiveControl(this);
    else
      form->SetActiveControl(nullptr);
  }
}

void TPageControl::SetActivePageIndex(int index) {
  // An out-of-range index deactivates all pages instead of raising as Pages does.
  SetActivePage(index >= 0 && index < PageCount() ? pages_[static_cast<size_t>(index)] : nullptr);
}

std::vector<TTabSheet*> TPageControl::VisibleTabs() const {
  std::vector<TTabSheet*> tabs;
  for (TTabSheet* p : pages_)
    if (p->TabVisible()) tabs.push_back(p);
  return tabs;
}

// The index counts visible tabs only: with pages A, B (tab hidden) and C, index 1 picks C. The
// result is false only for an out-of-range index; a refused change or the already active page
// still returns true.
bool TPageControl::UserSelectItem(int index) {
  auto tabs = VisibleTabs();
  if (index < 0 || index >= static_cast<int>(tabs.size())) return false;
  TTabSheet* page = tabs[static_cast<size_t>(index)];
  if (page == active_) return true;
  bool allow = true;
  if (OnChanging) OnChanging(this, allow);
  if (!allow) return true;
  SetActivePage(page);
  if (OnChange) OnChange(this);
  return true;
}

int TPageControl::UserItemIndexOf(const std::string& caption) const {
  auto tabs = VisibleTabs();
  for (size_t i = 0; i < tabs.size(); ++i)
    if (tabs[i]->Caption() == caption) return static_cast<int>(i);
  return -1;
}

// ---- date and time edits

TCustomDateTimeEdit::TCustomDateTimeEdit(TComponent* owner, TKind kind)
    : TCustomEdit(owner), kind_(kind) {}

std::string TCustomDateTimeEdit::FormatValue(rtl::TDateTime value) const {
  // Zero or negative values show as empty text, matching ParseText returning 0 for blank text.
  if (value <= 0) return "";
  return kind_ == TKind::dtkDate ? rtl::DateToStr(value) : rtl::TimeToStr(value);
}

rtl::TDateTime TCustomDateTimeEdit::ParseText(const std::string& text) const {
  const std::string trimmed = rtl::Trim(text);
  if (trimmed.empty()) return 0;
  // floor drops any time-of-day fraction from a parsed date.
  if (kind_ == TKind::dtkDate) return std::floor(rtl::StrToDate(trimmed));
  // h:n or h:n:s
  int parts[3] = {0, 0, 0};
  int count = 0;
  size_t i = 0;
  bool ok = true;
  // Each part must be one or two digits, parts separated by ':'. "9:05" gives parts {9, 5, 0} with
  // count 2; "9:" fails because the loop continues with i at the end and finds an empty part.
  while (ok && i <= trimmed.size() && count < 3) {
    size_t j = i;
    while (j < trimmed.size() && trimmed[j] >= '0' && trimmed[j] <= '9') ++j;
    if (j == i || j - i > 2)
      ok = false;
    else
      parts[count++] = std::stoi(trimmed.substr(i, j - i));
    if (j == trimmed.size()) break;
    if (trimmed[j] != ':') ok = false;
    i = j + 1;
  }
  rtl::TDateTime value = 0;
  // A single part such as "9", a bad character or a combination TryEncodeTime rejects raises; the
  // message quotes the untrimmed text.
  if (!ok || count < 2 || !rtl::TryEncodeTime(parts[0], parts[1], parts[2], 0, value))
    throw rtl::EConvertError("'" + text + "' is not a valid time");
  return value;
}

rtl::TDateTime TCustomDateTimeEdit::Value() const { return ParseText(Text()); }

void TCustomDateTimeEdit::SetValue(rtl::TDateTime value) { SetText(FormatValue(value)); }

void TCustomDateTimeEdit::DoExit() {
  // An invalid text raises here and keeps the focus; a valid one is shown in
  // its regular form.
  rtl::TDateTime value = ParseText(Text());
  // Normalises valid text, e.g. a typed "9:5" is replaced by TimeToStr's form; an invalid text
  // raises before TCustomEdit::DoExit, so OnExit does not run.
  std::string shown = FormatValue(value);
  if (shown != Text()) SetText(shown);
  TCustomEdit::DoExit();
}

}  // namespace ui
