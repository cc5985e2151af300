#pragma once

#include <string>
#include <vector>

#include "rtl/string_list.h"
#include "ui/control.h"

// The standard controls: containers, labels, pictures, buttons, edits, memos,
// combo boxes, check boxes and radio buttons.
namespace ui {

class TPanel : public TCustomControl {
  UI_COMPONENT(TPanel, TCustomControl)

 public:
  explicit TPanel(TComponent* owner = nullptr);
  enum class TBevelCut { bvNone, bvLowered, bvRaised };
  TBevelCut BevelOuter() const { return bevel_outer_; }
  void SetBevelOuter(TBevelCut value) { bevel_outer_ = value; }

 private:
  TBevelCut bevel_outer_ = TBevelCut::bvRaised;
};

class TGroupBox : public TCustomControl {
  UI_COMPONENT(TGroupBox, TCustomControl)

 public:
  using TCustomControl::TCustomControl;
};

class TToolBar : public TCustomControl {
  UI_COMPONENT(TToolBar, TCustomControl)

 public:
  using TCustomControl::TCustomControl;
  int ButtonWidth() const { return button_width_; }
  int ButtonHeight() const { return button_height_; }
  void SetButtonWidth(int value) { button_width_ = value; }
  void SetButtonHeight(int value) { button_height_ = value; }

 private:
  int button_width_ = 23;
  int button_height_ = 22;
};

class TBevel : public TGraphicControl {
  UI_COMPONENT(TBevel, TGraphicControl)

 public:
  using TGraphicControl::TGraphicControl;
  enum class TBevelShape {
    bsBox,
    bsFrame,
    bsTopLine,
    bsBottomLine,
    bsLeftLine,
    bsRightLine,
    bsSpacer
  };
  TBevelShape Shape() const { return shape_; }
  void SetShape(TBevelShape shape) { shape_ = shape; }
  std::string SnapshotValue() const override { return ""; }

 private:
  TBevelShape shape_ = TBevelShape::bsBox;
};

class TLabel : public TGraphicControl {
  UI_COMPONENT(TLabel, TGraphicControl)

 public:
  using TGraphicControl::TGraphicControl;
  // The control a label's accelerator focuses.
  TWinControl* FocusControl() const { return focus_control_; }
  void SetFocusControl(TWinControl* control) { focus_control_ = control; }

 private:
  TWinControl* focus_control_ = nullptr;
};

// A picture: its bytes as loaded (empty when none).
class TImage : public TGraphicControl {
  UI_COMPONENT(TImage, TGraphicControl)

 public:
  using TGraphicControl::TGraphicControl;
  const std::string& Picture() const { return picture_; }
  void SetPicture(std::string data) { picture_ = std::move(data); }
  bool Empty() const { return picture_.empty(); }
  bool Stretch() const { return stretch_; }
  void SetStretch(bool value) { stretch_ = value; }
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value) { transparent_ = value; }
  std::string SnapshotValue() const override { return picture_.empty() ? "" : "<picture>"; }

 private:
  std::string picture_;
  bool stretch_ = false;
  bool transparent_ = false;
};

// A button without a window of its own: it never takes the focus, so a click
// on it leaves the focused control's exit untouched. Click() runs OnClick
// whatever its state (menu items call it so).
class TSpeedButton : public TGraphicControl {
  UI_COMPONENT(TSpeedButton, TGraphicControl)

 public:
  using TGraphicControl::TGraphicControl;
  bool Flat() const { return flat_; }
  void SetFlat(bool value) { flat_ = value; }
  bool ShowHint() const { return show_hint_; }
  void SetShowHint(bool value) { show_hint_ = value; }

 private:
  bool flat_ = false;
  bool show_hint_ = false;
};

// Typing into edit-like controls: replaces the selection with the character,
// or deletes (Backspace) the selection or the character before the caret.
// ReadOnly refuses every change; MaxLength (characters, 0 = none) refuses
// what would not fit.
struct TEditBuffer {
  std::string text;
  size_t caret = 0;       // in characters
  size_t sel_length = 0;  // selection from the caret, in characters
  // True when the text changed.
  bool Type(char32_t ch, bool read_only, int max_length);
};

class TCustomEdit : public TWinControl {
  UI_COMPONENT(TCustomEdit, TWinControl)

 public:
  explicit TCustomEdit(TComponent* owner = nullptr);

  std::string Text() const override { return TControl::Text(); }
  // Sets the text (OnChange runs when it differs); the caret goes to its end.
  // The same text changes nothing, the selection included.
  void SetText(std::string text) override;
  bool ReadOnly() const { return read_only_; }
  virtual void SetReadOnly(bool value) { read_only_ = value; }
  bool SnapshotReadOnly() const override { return read_only_; }
  // Characters at most (0 = no limit); applies to typing only, as the original.
  int MaxLength() const { return max_length_; }
  void SetMaxLength(int value) { max_length_ = value; }
  bool AutoSelect() const { return auto_select_; }
  void SetAutoSelect(bool value) { auto_select_ = value; }
  bool Modified() const { return modified_; }
  void SetModified(bool value) { modified_ = value; }

  int SelStart() const { return static_cast<int>(caret_); }
  int SelLength() const { return static_cast<int>(sel_length_); }
  void SetSelStart(int start);
  void SetSelLength(int length);
  std::string SelText() const;
  void SelectAll();
  void ClearSelection();
  void CopyToClipboard() const;
  void PasteFromClipboard();

  TNotifyEvent OnChange;

  void DoEnter() override;
  void KeyPressNative(char32_t& key) override;
  bool KeyDownNative(Word& key, TShiftState shift) override;

 protected:
  void TextChanged() override;
  // Inserts a typed text at the caret as typing would (ReadOnly, MaxLength).
  void TypeChar(char32_t ch);
  virtual void Change();

 private:
  bool read_only_ = false;
  int max_length_ = 0;
  bool auto_select_ = true;
  bool modified_ = false;
  size_t caret_ = 0;
  size_t sel_length_ = 0;
};

class TEdit : public TCustomEdit {
  UI_COMPONENT(TEdit, TCustomEdit)

 public:
  using TCustomEdit::TCustomEdit;
};

class TCustomMemo;

// The lines of a memo as the control shows them: with a wrap width, the
// wrapped lines. Changing them changes the memo's text.
class TMemoLines {
 public:
  explicit TMemoLines(TCustomMemo& memo) : memo_(memo) {}
  int Count() const;
  std::string operator[](int index) const;
  std::string Strings(int index) const { return (*this)[index]; }
  // Each line followed by CR LF.
  std::string Text() const;
  void SetText(std::string_view text);
  void Add(const std::string& line);
  void Delete(int index);
  void Clear();
  rtl::TStringList ToStringList() const;

 private:
  TCustomMemo& memo_;
};

class TCustomMemo : public TCustomEdit {
  UI_COMPONENT(TCustomMemo, TCustomEdit)

 public:
  explicit TCustomMemo(TComponent* owner = nullptr);

  TMemoLines& Lines() { return lines_; }
  const TMemoLines& Lines() const { return lines_; }
  // Enter inserts a line break (true by default).
  bool WantReturns() const { return want_returns_; }
  void SetWantReturns(bool value) { want_returns_ = value; }
  bool WantsReturn() const override { return want_returns_; }
  // Width in characters at which the memo wraps its paragraphs; 0 = none.
  int WordWrapWidth() const { return wrap_width_; }
  void SetWordWrapWidth(int width) { wrap_width_ = width < 0 ? 0 : width; }

  void KeyPressNative(char32_t& key) override;
  std::string SnapshotValue() const override;

  // One displayed line and whether a line break of the text ends it.
  struct TLine {
    std::string text;
    bool ends_paragraph;
  };
  std::vector<TLine> DisplayLines() const;

 private:
  TMemoLines lines_;
  bool want_returns_ = true;
  int wrap_width_ = 0;
};

class TMemo : public TCustomMemo {
  UI_COMPONENT(TMemo, TCustomMemo)

 public:
  using TCustomMemo::TCustomMemo;
};

// Splits a text at CR, LF or CR LF into paragraphs and wraps each at `width`
// characters (0 = no wrapping): after the last blank whose preceding text
// fits, the blank staying at the end of the upper line; a word longer than
// the width is broken at the width. A final line break adds no empty line.
std::vector<TCustomMemo::TLine> WrapText(std::string_view text, int width);

enum class TComboBoxStyle { csDropDown, csSimple, csDropDownList };

class TCustomComboBox;

// The items of a combo box. Deleting an item before the selected one keeps
// that item selected; deleting the selected item, or clearing, leaves none.
// (Through a plain rtl::TStringList reference the list does not know.)
class TComboBoxItems : public rtl::TStringList {
 public:
  explicit TComboBoxItems(TCustomComboBox& box) : box_(box) {}
  TComboBoxItems(const TComboBoxItems&) = delete;
  TComboBoxItems& operator=(const TComboBoxItems&) = delete;
  // Replaces the items; a selection beyond the new items is dropped.
  TComboBoxItems& operator=(const rtl::TStringList& items);
  void Delete(int index);
  void Clear();

 private:
  TCustomComboBox& box_;
};

class TCustomComboBox : public TWinControl {
  UI_COMPONENT(TCustomComboBox, TWinControl)

 public:
  explicit TCustomComboBox(TComponent* owner = nullptr);

  TComboBoxItems& Items() { return items_; }
  const TComboBoxItems& Items() const { return items_; }
  int ItemIndex() const { return item_index_; }
  // Selects an item (-1: none) and shows its text; OnChange does not run, as
  // the original's.
  virtual void SetItemIndex(int index);
  TComboBoxStyle Style() const { return style_; }
  void SetStyle(TComboBoxStyle style) { style_ = style; }
  int MaxLength() const { return max_length_; }
  void SetMaxLength(int value) { max_length_ = value; }
  // The text; in a drop-down list, setting it selects the item with that text.
  void SetText(std::string text) override;

  TNotifyEvent OnChange;
  TNotifyEvent OnSelect;

  // The user picks an item: ItemIndex and text, then OnClick, then OnSelect
  // (or OnChange when there is no OnSelect), as the original's.
  bool UserSelectItem(int index) override;
  // "Items": one item per line.
  bool SetTextProperty(std::string_view property, const std::string& value) override;
  bool GetTextProperty(std::string_view property, std::string& value) const override;
  int UserItemIndexOf(const std::string& text) const override { return items_.IndexOf(text); }
  void KeyPressNative(char32_t& key) override;

 protected:
  virtual void Change();
  virtual void Select();

 private:
  friend class TComboBoxItems;
  TComboBoxItems items_{*this};
  int item_index_ = -1;
  TComboBoxStyle style_ = TComboBoxStyle::csDropDown;
  int max_length_ = 0;
};

class TComboBox : public TCustomComboBox {
  UI_COMPONENT(TComboBox, TCustomComboBox)

 public:
  using TCustomComboBox::TCustomComboBox;
};

enum class TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

// Check box: a change of Checked (by code or by the user) runs OnClick, as
// the original's.
class TCustomCheckBox : public TWinControl {
  UI_COMPONENT(TCustomCheckBox, TWinControl)

 public:
  explicit TCustomCheckBox(TComponent* owner = nullptr);
  bool Checked() const { return state_ == TCheckBoxState::cbChecked; }
  void SetChecked(bool value) {
    SetState(value ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked);
  }
  TCheckBoxState State() const { return state_; }
  virtual void SetState(TCheckBoxState state);
  bool AllowGrayed() const { return allow_grayed_; }
  void SetAllowGrayed(bool value) { allow_grayed_ = value; }
  // Unchecked -> checked (-> grayed when allowed) -> unchecked.
  virtual void Toggle();

  void UserClick() override { Toggle(); }
  bool UserCheck(bool checked) override;
  void KeyPressNative(char32_t& key) override;
  std::string SnapshotValue() const override;

 private:
  TCheckBoxState state_ = TCheckBoxState::cbUnchecked;
  bool allow_grayed_ = false;
};

class TCheckBox : public TCustomCheckBox {
  UI_COMPONENT(TCheckBox, TCustomCheckBox)

 public:
  using TCustomCheckBox::TCustomCheckBox;
};

// Radio button: checking one unchecks the other radio buttons of its parent;
// becoming checked runs OnClick.
class TRadioButton : public TWinControl {
  UI_COMPONENT(TRadioButton, TWinControl)

 public:
  explicit TRadioButton(TComponent* owner = nullptr);
  bool Checked() const { return checked_; }
  void SetChecked(bool value);

  void UserClick() override { SetChecked(true); }
  bool UserCheck(bool checked) override;
  std::string SnapshotValue() const override;

 private:
  bool checked_ = false;
};

// A group of radio items: ItemIndex (-1 none); a change of ItemIndex (by code
// or by the user) runs OnClick, as the original's.
class TCustomRadioGroup : public TCustomControl {
  UI_COMPONENT(TCustomRadioGroup, TCustomControl)

 public:
  explicit TCustomRadioGroup(TComponent* owner = nullptr);
  rtl::TStringList& Items() { return items_; }
  const rtl::TStringList& Items() const { return items_; }
  int ItemIndex() const { return item_index_; }
  virtual void SetItemIndex(int index);
  int Columns() const { return columns_; }
  void SetColumns(int value) { columns_ = value < 1 ? 1 : value; }

  bool UserSelectItem(int index) override;
  int UserItemIndexOf(const std::string& text) const override { return items_.IndexOf(text); }
  std::string SnapshotValue() const override;
  // "Items": one item per line; ItemIndex stays.
  bool SetTextProperty(std::string_view property, const std::string& value) override;
  bool GetTextProperty(std::string_view property, std::string& value) const override;

 protected:
  // After a change of ItemIndex, before OnClick.
  virtual void Changed() {}

 private:
  rtl::TStringList items_;
  int item_index_ = -1;
  int columns_ = 1;
};

class TRadioGroup : public TCustomRadioGroup {
  UI_COMPONENT(TRadioGroup, TCustomRadioGroup)

 public:
  using TCustomRadioGroup::TCustomRadioGroup;
};

}  // namespace ui
