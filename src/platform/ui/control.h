#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/component.h"
#include "ui/keys.h"

// Controls: visual components with a parent, and windowed controls that hold
// children, take the focus and receive keys.
namespace ui {

class TWinControl;
class TCustomForm;
class TPopupMenu;

using TNotifyEvent = std::function<void(TComponent* sender)>;
using TKeyEvent = std::function<void(TComponent* sender, Word& key, TShiftState shift)>;
// `key` is the character typed (13 Enter, 27 Esc, 8 Backspace); setting it to
// 0 swallows it.
using TKeyPressEvent = std::function<void(TComponent* sender, char32_t& key)>;

using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crArrow = -2;
constexpr TCursor crIBeam = -4;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crSQLWait = -17;
constexpr TCursor crNo = -18;
constexpr TCursor crHandPoint = -21;

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

// Colours: 0x00BBGGRR, or a system colour (negative, as the original's).
using TColor = int;
constexpr TColor clBlack = 0x000000;
constexpr TColor clNavy = 0x800000;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBtnFace = static_cast<int>(0xFF00000F);
constexpr TColor clMenu = static_cast<int>(0xFF000004);
constexpr TColor clWindow = static_cast<int>(0xFF000005);

class EInvalidOperation : public rtl::Exception {
 public:
  using rtl::Exception::Exception;
  const char* ClassName() const override { return "EInvalidOperation"; }
};

class TControl : public TComponent {
  UI_COMPONENT(TControl, TComponent)

 public:
  explicit TControl(TComponent* owner = nullptr);
  ~TControl() override;

  TWinControl* Parent() const { return parent_; }
  // Leaves the previous parent's children and joins the new parent's, last.
  virtual void SetParent(TWinControl* parent);

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible);
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled);
  // Visible here and in every parent up to the window, and the window shown.
  bool Showing() const;
  // Enabled here and in every parent.
  bool EnabledChain() const;

  // Caption and Text are one text, as in the original.
  const std::string& Caption() const { return text_; }
  void SetCaption(std::string caption) { SetText(std::move(caption)); }
  virtual std::string Text() const { return text_; }
  virtual void SetText(std::string text);

  const std::string& Hint() const { return hint_; }
  void SetHint(std::string hint) { hint_ = std::move(hint); }
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor) { cursor_ = cursor; }
  TPopupMenu* PopupMenu() const { return popup_menu_; }
  void SetPopupMenu(TPopupMenu* menu);

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int value) { left_ = value; }
  void SetTop(int value) { top_ = value; }
  void SetWidth(int value) { width_ = value; }
  void SetHeight(int value) { height_ = value; }
  void SetBounds(int left, int top, int width, int height);
  TAlign Align() const { return align_; }
  void SetAlign(TAlign align) { align_ = align; }
  TColor Color() const { return color_; }
  void SetColor(TColor color) { color_ = color; }

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  // Runs OnClick (whatever the enabled or visible state, as menu items call it).
  virtual void Click();
  virtual void DblClick();

  virtual bool IsWindowed() const { return false; }
  // The form this control sits on (itself for a form); null when none.
  TCustomForm* ParentForm() const;

  // What a user can do to a control through the test driver. A click runs
  // Click() (a check box toggles, a radio button checks itself first). The
  // others return false when the control does not support the action.
  virtual void UserClick() { Click(); }
  virtual bool UserSelectItem(int index);
  // Index of the item with that text for UserSelectItem; -1 when none.
  virtual int UserItemIndexOf(const std::string& text) const;
  virtual bool UserCheck(bool checked);
  virtual bool UserSelectRow(int row);
  // A row click with shift state (Ctrl toggles a row of a multi-select grid);
  // by default UserSelectRow.
  virtual bool UserClickRow(int row, TShiftState shift) {
    (void)shift;
    return UserSelectRow(row);
  }
  // Picks the item with that text; by default UserItemIndexOf, then
  // UserSelectItem.
  virtual bool UserSelectText(const std::string& text) {
    const int index = UserItemIndexOf(text);
    return index >= 0 && UserSelectItem(index);
  }
  virtual bool UserTitleClick(int column);

  // The window's text snapshot: kind (class name without the leading 'T' by
  // default), the caption or value shown, and extra lines (grid rows).
  virtual std::string SnapshotKind() const;
  virtual std::string SnapshotValue() const { return Text(); }
  virtual void SnapshotLines(std::vector<std::string>& lines) const { (void)lines; }
  // True when the control shows its value but refuses changes (a read-only edit).
  virtual bool SnapshotReadOnly() const { return false; }

  bool SetTextProperty(std::string_view property, const std::string& value) override;
  bool GetTextProperty(std::string_view property, std::string& value) const override;

 protected:
  void Notification(TComponent* component, TOperation operation) override;
  // After the text changed.
  virtual void TextChanged() {}
  // Stores the text without firing TextChanged.
  void StoreText(std::string text) { text_ = std::move(text); }

 private:
  friend class TWinControl;
  TWinControl* parent_ = nullptr;
  bool visible_ = true;
  bool enabled_ = true;
  std::string text_;
  std::string hint_;
  TCursor cursor_ = crDefault;
  TPopupMenu* popup_menu_ = nullptr;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  TAlign align_ = TAlign::alNone;
  TColor color_ = clBtnFace;
};

// Whether `control` is `ancestor` or lies inside it.
bool IsInside(const TControl* control, const TControl* ancestor);

// A control without a window of its own (labels, speed buttons, images).
class TGraphicControl : public TControl {
  UI_COMPONENT(TGraphicControl, TControl)

 public:
  using TControl::TControl;
};

class TWinControl : public TControl {
  UI_COMPONENT(TWinControl, TControl)

 public:
  explicit TWinControl(TComponent* owner = nullptr);
  ~TWinControl() override;

  bool IsWindowed() const override { return true; }

  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* Controls(int index) const;
  const std::vector<TControl*>& ControlList() const { return controls_; }

  // Position among the parent's windowed children in tab order; setting it
  // moves the others along, as the original.
  int TabOrder() const;
  void SetTabOrder(int order);
  // False by default; controls that take typing or clicks set it.
  bool TabStop() const { return tab_stop_; }
  void SetTabStop(bool value) { tab_stop_ = value; }
  // Windowed children of this control in tab order.
  std::vector<TWinControl*> TabList() const;
  // Every windowed control below this one, depth first in tab order.
  void GetTabOrderList(std::vector<TWinControl*>& list) const;

  // Visible and enabled up the parent chain, and the window showing.
  virtual bool CanFocus() const;
  bool Focused() const;
  // Moves the focus here (exit events of the old control first; an exception
  // there keeps the focus where it was and propagates). In a window that is
  // not active it only makes this control the window's focus target.
  virtual void SetFocus();

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyPressEvent OnKeyPress;

  // Called by the window when the focus moves; run the events.
  virtual void DoEnter();
  virtual void DoExit();
  // Native handling of a key-down nobody swallowed; true when handled.
  virtual bool KeyDownNative(Word& key, TShiftState shift);
  // Native handling of a typed character nobody swallowed.
  virtual void KeyPressNative(char32_t& key);
  // Whether the control takes Enter itself (a memo) instead of the window.
  virtual bool WantsReturn() const { return false; }

 private:
  friend class TControl;
  std::vector<TControl*> controls_;
  std::vector<TWinControl*> tab_list_;
  bool tab_stop_ = false;
};

// A windowed control that paints itself (panels, grids, page controls).
class TCustomControl : public TWinControl {
  UI_COMPONENT(TCustomControl, TWinControl)

 public:
  using TWinControl::TWinControl;
};

}  // namespace ui
