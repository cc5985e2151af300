#pragma once

#include <functional>
#include <string>
#include <vector>

#include "rtl/datetime.h"
#include "ui/stdctrls.h"

// Page controls with their tab sheets, and date and time edits.
namespace ui {

class TPageControl;

class TTabSheet : public TWinControl {
  UI_COMPONENT(TTabSheet, TWinControl)

 public:
  explicit TTabSheet(TComponent* owner = nullptr);
  ~TTabSheet() override;

  TPageControl* PageControl() const { return page_control_; }
  // Joins a page control (as its last page) and becomes its child.
  void SetPageControl(TPageControl* control);
  void SetParent(TWinControl* parent) override;
  int PageIndex() const;
  // Whether the sheet's tab is offered.
  bool TabVisible() const { return tab_visible_; }
  void SetTabVisible(bool value);

 private:
  friend class TPageControl;
  TPageControl* page_control_ = nullptr;
  bool tab_visible_ = true;
};

// Only the active page is visible; the first page added becomes active when
// none is.
class TPageControl : public TCustomControl {
  UI_COMPONENT(TPageControl, TCustomControl)

 public:
  explicit TPageControl(TComponent* owner = nullptr);
  ~TPageControl() override;

  int PageCount() const { return static_cast<int>(pages_.size()); }
  TTabSheet* Pages(int index) const;
  TTabSheet* ActivePage() const { return active_; }
  // Shows the page (hiding the others); a focus inside the old page moves to
  // the new page. No events: OnChanging and OnChange are the user's.
  void SetActivePage(TTabSheet* page);
  int ActivePageIndex() const { return active_ ? active_->PageIndex() : -1; }
  void SetActivePageIndex(int index);

  std::function<void(TComponent* sender, bool& allow_change)> OnChanging;
  TNotifyEvent OnChange;

  // The user picks the tab at `index` among the visible tabs: OnChanging may
  // refuse, then the page changes and OnChange runs.
  bool UserSelectItem(int index) override;
  int UserItemIndexOf(const std::string& caption) const override;
  std::string SnapshotValue() const override { return active_ ? active_->Caption() : ""; }

 private:
  friend class TTabSheet;
  void InsertPage(TTabSheet* page);
  void RemovePage(TTabSheet* page);
  std::vector<TTabSheet*> VisibleTabs() const;

  std::vector<TTabSheet*> pages_;
  TTabSheet* active_ = nullptr;
};

// An edit holding a date or a time of day. Value 0 or less means empty (an
// empty text). Typed text is read back when the edit is left (an invalid
// text raises EConvertError there, which keeps the focus) or when Value is read.
class TCustomDateTimeEdit : public TCustomEdit {
  UI_COMPONENT(TCustomDateTimeEdit, TCustomEdit)

 public:
  enum class TKind { dtkDate, dtkTime };
  TCustomDateTimeEdit(TComponent* owner, TKind kind);

  TKind Kind() const { return kind_; }
  rtl::TDateTime Value() const;
  void SetValue(rtl::TDateTime value);
  bool Empty() const { return Value() <= 0; }
  // The text for a value in this edit's kind ("" for 0 or less).
  std::string FormatValue(rtl::TDateTime value) const;
  // Reads a text of this edit's kind; raises EConvertError.
  rtl::TDateTime ParseText(const std::string& text) const;

  void DoExit() override;

 private:
  TKind kind_;
};

class TDateEdit : public TCustomDateTimeEdit {
  UI_COMPONENT(TDateEdit, TCustomDateTimeEdit)

 public:
  explicit TDateEdit(TComponent* owner = nullptr) : TCustomDateTimeEdit(owner, TKind::dtkDate) {}
};

class TTimeEdit : public TCustomDateTimeEdit {
  UI_COMPONENT(TTimeEdit, TCustomDateTimeEdit)

 public:
  explicit TTimeEdit(TComponent* owner = nullptr) : TCustomDateTimeEdit(owner, TKind::dtkTime) {}
};

}  // namespace ui
