/*
 * Standard controls share one editing core: TEditBuffer holds a text with a caret and selection
 * counted in code points and applies one typed character to it. Edits and the edit part of combo
 * boxes copy their state into a buffer, apply the key, then store the text back with StoreText and
 * raise Change. A memo wraps its text into display lines on each request, and TMemoLines reads and
 * rewrites the memo's whole text through those lines. Combo boxes and radio groups keep an item
 * index in step with their item list; check boxes and radio buttons raise Click when their state
 * changes, and a checked radio button unchecks the radio siblings under the same parent.
 */
#include "ui/stdctrls.h"

#include <algorithm>

#include "rtl/text.h"
#include "ui/application.h"

namespace ui {

TPanel::TPanel(TComponent* owner) : TCustomControl(owner) {}

// ---- TEditBuffer

bool TEditBuffer::Type(char32_t ch, bool read_only, int max_length) {
  if (read_only) return false;
  // Editing works on code points, so caret and lengths count characters rather than UTF-8 bytes.
  std::u32string points = rtl::ToCodePoints(text);
  caret = std::min(caret, points.size());
  // Caret and selection are clamped to the text first, so values from the caller never run past
  // its end.
  sel_length = std::min(sel_length, points.size() - caret);
  // Code 8 is backspace: it deletes the selection, or else the character before the caret.
  if (ch == 8) {
    if (sel_length > 0) {
      points.erase(caret, sel_length);
    } else if (caret > 0) {
      points.erase(--caret, 1);
    } else {
      // A backspace at position 0 with no selection changes nothing and reports false.
      return false;
    }
  } else {
    // Enter inserts a CR LF pair, two code points.
    std::u32string insert = ch == U'\r' ? std::u32string(U"\r\n") : std::u32string(1, ch);
    // Other control characters are refused.
    if (ch < 32 && ch != U'\r') return false;
    // The limit counts the text after the selection is replaced: 5 points with 2 selected and a
    // limit of 5 gives 5 - 2 + 1 = 4, which fits.
    if (max_length > 0 &&
        points.size() - sel_length + insert.size() > static_cast<size_t>(max_length))
      return false;
    points.replace(caret, sel_length, insert);
    caret += insert.size();
  }
  sel_length = 0;
  text = rtl::FromCodePoints(points);
  return true;
}

// ---- TCustomEdit

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
  SetColor(clWindow);
}

void TCustomEdit::SetText(std::string text) {
  if (text == TControl::Text()) return;  // the selection stays, as the original's
  // New text puts the caret at its end, counted in characters.
  caret_ = rtl::Length(text);
  sel_length_ = 0;
  TControl::SetText(std::move(text));
}

void TCustomEdit::TextChanged() { Change(); }

void TCustomEdit::Change() {
  if (OnChange) OnChange(this);
}

void TCustomEdit::SetSelStart(int start) {
  // Negative starts become 0 and starts past the end become the length; any selection is dropped.
  caret_ = std::min(static_cast<size_t>(std::max(start, 0)), rtl::Length(Text()));
  sel_length_ = 0;
}

void TCustomEdit::SetSelLength(int length) {
  size_t len = rtl::Length(Text());
  // The selection can only reach the end of the text: with length 10 and caret 7, a request for 5
  // gives 3.
  sel_length_ = std::min(static_cast<size_t>(std::max(length, 0)), len - std::min(caret_, len));
}

std::string TCustomEdit::SelText() const { return rtl::Substr(Text(), caret_, sel_length_); }

void TCustomEdit::SelectAll() {
  caret_ = 0;
  sel_length_ = rtl::Length(Text());
}

void TCustomEdit::ClearSelection() {
  if (sel_length_ == 0 || read_only_) return;
  // Deleting goes through a typed backspace, so it counts as an edit that sets modified_ and
  // raises Change.
  TypeChar(8);
}

void TCustomEdit::CopyToClipboard() const {
  if (sel_length_ > 0) Clipboard().SetAsText(SelText());
}

void TCustomEdit::PasteFromClipboard() {
  // Each pasted character goes through TypeChar, so the read-only, length and control-character
  // rules apply to it and CR becomes CR LF.
  for (char32_t ch : rtl::ToCodePoints(Clipboard().AsText())) TypeChar(ch);
}

void TCustomEdit::TypeChar(char32_t ch) {
  TEditBuffer buffer{Text(), caret_, sel_length_};
  // A refused character leaves text, caret and selection untouched and raises no Change.
  if (!buffer.Type(ch, read_only_, max_length_)) return;
  caret_ = buffer.caret;
  sel_length_ = 0;
  modified_ = true;
  // StoreText is used instead of SetText, which would move the caret to the end; Change is then
  // raised once here.
  StoreText(std::move(buffer.text));
  Change();
}

void TCustomEdit::DoEnter() {
  // With AutoSelect the whole text is selected before the enter event handlers run.
  if (auto_select_) SelectAll();
  TWinControl::DoEnter();
}

void TCustomEdit::KeyPressNative(char32_t& key) {
  // A single-line edit takes no line break, Esc or Tab.
  if (key == U'\r' || key == 27 || key == U'\t') return;
  TypeChar(key);
}

bool TCustomEdit::KeyDownNative(Word& key, TShiftState shift) {
  const size_t length = rtl::Length(Text());
  switch (key) {
    case VK_DELETE:
      // Delete with any modifier is left to the base handling.
      if (shift) break;
      if (!read_only_ && (sel_length_ > 0 || caret_ < length)) {
        // With no selection, the character after the caret is selected and removed with a
        // backspace, so forward delete shares the backspace path.
        if (sel_length_ == 0) sel_length_ = 1;
        TypeChar(8);
      }
      // The key counts as handled even when nothing was deleted, so the form's native handling
      // does not run for it.
      return true;
    case VK_HOME:
      SetSelStart(0);
      return true;
    case VK_END:
      SetSelStart(static_cast<int>(length));
      return true;
    case VK_LEFT:
      // Left at position 0 asks for -1, which SetSelStart clamps to 0.
      SetSelStart(static_cast<int>(caret_) - 1);
      return true;
    case VK_RIGHT:
      // Right collapses a selection to its end, or else moves one step: caret 3 with 2 selected
      // gives 5, caret 3 with none gives 4.
      SetSelStart(static_cast<int>(caret_ + sel_length_) + (sel_length_ ? 0 : 1));
      return true;
    default:
      break;
  }
  return TWinControl::KeyDownNative(key, shift);
}

// ---- memo

std::vector<TCustomMemo::TLine> WrapText(std::string_view text, int width) {
  std::vector<TCustomMemo::TLine> lines;
  size_t start = 0;
  auto paragraph = [&](std::string_view p, bool has_break) {
    std::u32string points = rtl::ToCodePoints(p);
    // A width of 0 or less turns wrapping off.
    const size_t w = width > 0 ? static_cast<size_t>(width) : 0;
    bool wrapped = false;
    while (w > 0 && points.size() > w) {
      size_t cut = w;
      // The search runs back from index w, or from the last index, for a space and cuts after it,
      // so the space stays on the first line; with no space the cut is hard at w. Width 5 on "ab
      // cdefg" gives "ab " and "cdefg".
      for (size_t i = std::min(w, points.size() - 1) + 1; i-- > 0;) {
        if (points[i] == U' ') {
          cut = i + 1;
          break;
        }
      }
      lines.push_back({rtl::FromCodePoints(points.substr(0, cut)), false});
      points.erase(0, cut);
      wrapped = true;
    }
    // A trailing space can consume the rest: width 5 on "abcde " cuts after the space and leaves
    // nothing, so the last piece takes the break instead of adding an empty line.
    if (wrapped && points.empty()) {
      lines.back().ends_paragraph = has_break;
      return;
    }
    lines.push_back({rtl::FromCodePoints(points), has_break});
  };
  for (size_t i = 0; i < text.size(); ++i) {
    // CR, LF and CR LF each end one paragraph; a CR LF pair is skipped as one break.
    if (text[i] == '\r' || text[i] == '\n') {
      paragraph(text.substr(start, i - start), true);
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  // Text after the last break is a final line without a break; text ending in a break gets no
  // empty line after it, and empty text gives no lines.
  if (start < text.size()) paragraph(text.substr(start), false);
  return lines;
}

TCustomMemo::TCustomMemo(TComponent* owner) : TCustomEdit(owner), lines_(*this) {}

std::vector<TCustomMemo::TLine> TCustomMemo::DisplayLines() const {
  // Lines are recomputed on each call from the current text and width; nothing is cached.
  return WrapText(Text(), wrap_width_);
}

void TCustomMemo::KeyPressNative(char32_t& key) {
  if (key == U'\r') {
    // Enter inserts a line break only when WantReturns is set; otherwise it is dropped.
    if (want_returns_) TypeChar(U'\r');
    return;
  }
  // Esc is dropped here; Tab goes on to the edit's handling, which drops it as well.
  if (key == 27) return;
  TCustomEdit::KeyPressNative(key);
}

std::string TCustomMemo::SnapshotValue() const {
  std::string value;
  // Display lines are joined with "|", so wrapped pieces show as separate lines.
  for (const auto& line : DisplayLines()) value += (value.empty() ? "" : "|") + line.text;
  return value;
}

// Wrapped pieces count as lines of their own.
int TMemoLines::Count() const { return static_cast<int>(memo_.DisplayLines().size()); }

std::string TMemoLines::operator[](int index) const {
  auto lines = memo_.DisplayLines();
  if (index < 0 || index >= static_cast<int>(lines.size()))
    throw rtl::Exception("List index out of bounds (" + std::to_string(index) + ")");
  return lines[static_cast<size_t>(index)].text;
}

std::string TMemoLines::Text() const {
  std::string text;
  // Each display line gets a CR LF, so wrapped pieces come out as separate lines.
  for (const auto& line : memo_.DisplayLines()) text += line.text + "\r\n";
  return text;
}

void TMemoLines::SetText(std::string_view text) { memo_.SetText(rtl::NormalizeLineBreaks(text)); }

void TMemoLines::Add(const std::string& line) {
  std::string text = memo_.Text();
  // "a" plus "b" gives "a\r\nb" with no trailing break, while "a\r\n" plus "b" gives "a\r\nb\r\n".
  if (text.empty() || text.back() == '\n' || text.back() == '\r')
    text += line + "\r\n";
  else
    text += "\r\n" + line;
  memo_.SetText(std::move(text));
}

void TMemoLines::Delete(int index) {
  auto lines = memo_.DisplayLines();
  if (index < 0 || index >= static_cast<int>(lines.size()))
    throw rtl::Exception("List index out of bounds (" + std::to_string(index) + ")");
  lines.erase(lines.begin() + index);
  std::string text;
  // The remaining pieces of a wrapped paragraph are rejoined without a break, so deleting one
  // wrapped piece removes only that piece's text.
  for (const auto& line : lines) text += line.text + (line.ends_paragraph ? "\r\n" : "");
  memo_.SetText(std::move(text));
}

void TMemoLines::Clear() { memo_.SetText(""); }

rtl::TStringList TMemoLines::ToStringList() const {
  rtl::TStringList list;
  for (const auto& line : memo_.DisplayLines()) list.Add(line.text);
  return list;
}

// ---- combo box

void TComboBoxItems::Delete(int index) {
  // The selection is read before the delete shifts the later items.
  const int selected = box_.item_index_;
  rtl::TStringList::Delete(index);
  // A drop-down list's text must match an item, so the text is cleared with the index; the later
  // branch shifts the index down, e.g. selected 3 with item 1 deleted gives 2.
  if (index == selected && box_.style_ == TComboBoxStyle::csDropDownList)
    box_.SetItemIndex(-1);
  else if (index == selected)
    box_.item_index_ = -1;  // a typed text stays in the edit part
  else if (index < selected)
    box_.item_index_ = selected - 1;
}

TComboBoxItems& TComboBoxItems::operator=(const rtl::TStringList& items) {
  Assign(items);
  // Only an index that is out of range after the assignment is cleared; the text is left alone.
  if (box_.item_index_ >= Count()) box_.item_index_ = -1;
  return *this;
}

void TComboBoxItems::Clear() {
  rtl::TStringList::Clear();
  box_.SetItemIndex(-1);
}

TCustomComboBox::TCustomComboBox(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
  SetColor(clWindow);
}

void TCustomComboBox::SetItemIndex(int index) {
  // Any index out of range becomes -1 with an empty text; no Change is raised.
  if (index < -1 || index >= items_.Count()) index = -1;
  item_index_ = index;
  StoreText(index >= 0 ? items_[index] : std::string());
}

void TCustomComboBox::SetText(std::string text) {
  if (style_ == TComboBoxStyle::csDropDownList) {
    // In a drop-down list only item texts are accepted; any other text gives index -1 and an empty
    // text.
    SetItemIndex(items_.IndexOf(text));
    return;
  }
  // Other styles keep any text, and the index follows an exact item match.
  item_index_ = items_.IndexOf(text);
  StoreText(std::move(text));
}

void TCustomComboBox::Change() {
  if (OnChange) OnChange(this);
}

void TCustomComboBox::Select() {
  // OnSelect, when set, is raised instead of Change.
  if (OnSelect)
    OnSelect(this);
  else
    Change();
}

bool TCustomComboBox::UserSelectItem(int index) {
  if (index < 0 || index >= items_.Count()) return false;
  SetItemIndex(index);
  Click();
  Select();
  return true;
}

void TCustomComboBox::KeyPressNative(char32_t& key) {
  if (key == U'\r' || key == 27 || key == U'\t') return;
  if (style_ == TComboBoxStyle::csDropDownList) {
    // A typed character picks the next item that starts with it.
    const std::string typed = rtl::FromCodePoint(key);
    const int n = items_.Count();
    for (int step = 1; step <= n; ++step) {
      // The search starts after the current item and wraps: 4 items with index 2 tries 3, 0, 1, 2;
      // with index -1 it starts at 0, and with no items it does not run.
      int i = (item_index_ + step + n) % n;
      // The first character is compared case-insensitively.
      if (rtl::AnsiSameText(rtl::Left(items_[i], 1), typed)) {
        UserSelectItem(i);
        return;
      }
    }
    return;
  }
  // Typed characters are always appended at the end of the text, with no selection and no
  // read-only check.
  TEditBuffer buffer{Text(), rtl::Length(Text()), 0};
  if (!buffer.Type(key, false, max_length_)) return;
  item_index_ = items_.IndexOf(buffer.text);
  StoreText(std::move(buffer.text));
  Change();
}

namespace {

// The "Items" text property of item lists: one item per line.
bool SetItemsProperty(rtl::TStringList& items, std::string_view property,
                      const std::string& value) {
  if (!rtl::SameText(property, "Items")) return false;
  items.SetText(value);
  return true;
}

bool GetItemsProperty(const rtl::TStringList& items, std::string_view property,
                      std::string& value) {
  if (!rtl::SameText(property, "Items")) return false;
  value = items.Text();
  return true;
}

}  // namespace

bool TCustomComboBox::SetTextProperty(std::string_view property, const std::string& value) {
  if (SetItemsProperty(items_, property, value)) {
    // After new items, an index out of range is cleared and an index still in range shows its new
    // item's text.
    if (item_index_ >= items_.Count()) item_index_ = -1;
    if (item_index_ >= 0) StoreText(items_[item_index_]);
    return true;
  }
  return TWinControl::SetTextProperty(property, value);
}

bool TCustomComboBox::GetTextProperty(std::string_view property, std::string& value) const {
  return GetItemsProperty(items_, property, value) || TWinControl::GetTextProperty(property, value);
}

bool TCustomRadioGroup::SetTextProperty(std::string_view property, const std::string& value) {
  if (SetItemsProperty(items_, property, value)) {
    // The radio group only clears an index that is now out of range.
    if (item_index_ >= items_.Count()) item_index_ = -1;
    return true;
  }
  return TCustomControl::SetTextProperty(property, value);
}

bool TCustomRadioGroup::GetTextProperty(std::string_view property, std::string& value) const {
  return GetItemsProperty(items_, property, value) ||
         TCustomControl::GetTextProperty(property, value);
}

// ---- check box

TCustomCheckBox::TCustomCheckBox(TComponent* owner) : TWinControl(owner) { SetTabStop(true); }

void TCustomCheckBox::SetState(TCheckBoxState state) {
  // An unchanged state raises no Click.
  if (state == state_) return;
  state_ = state;
  Click();
}

void TCustomCheckBox::Toggle() {
  switch (state_) {
    case TCheckBoxState::cbUnchecked:
      SetState(TCheckBoxState::cbChecked);
      break;
    case TCheckBoxState::cbChecked:
      // The cycle is unchecked, checked, grayed (only with AllowGrayed), then unchecked again.
      SetState(allow_grayed_ ? TCheckBoxState::cbGrayed : TCheckBoxState::cbUnchecked);
      break;
    case TCheckBoxState::cbGrayed:
      SetState(TCheckBoxState::cbUnchecked);
      break;
  }
}

bool TCustomCheckBox::UserCheck(bool checked) {
  SetChecked(checked);
  return true;
}

void TCustomCheckBox::KeyPressNative(char32_t& key) {
  // Space is the only key that toggles the box.
  if (key == U' ') Toggle();
}

std::string TCustomCheckBox::SnapshotValue() const {
  const char* mark = state_ == TCheckBoxState::cbChecked  ? "[x] "
                     : state_ == TCheckBoxState::cbGrayed ? "[?] "
                                                          : "[ ] ";
  return mark + Caption();
}

// ---- radio button

TRadioButton::TRadioButton(TComponent* owner) : TWinControl(owner) {}

void TRadioButton::SetChecked(bool value) {
  if (value == checked_) return;
  checked_ = value;
  // Only the checked radio button is a tab stop.
  SetTabStop(value);
  // Unchecking raises no Click, so the siblings unchecked below stay silent.
  if (!value) return;
  if (Parent()) {
    // The loop runs over a copy of the parent's control list.
    for (TControl* sibling : std::vector<TControl*>(Parent()->ControlList()))
      if (auto* radio = dynamic_cast<TRadioButton*>(sibling); radio && radio != this)
        radio->SetChecked(false);
  }
  Click();
}

bool TRadioButton::UserCheck(bool checked) {
  // A user cannot uncheck a radio button directly.
  if (!checked) return false;
  SetChecked(true);
  return true;
}

std::string TRadioButton::SnapshotValue() const { return (checked_ ? "(x) " : "( ) ") + Caption(); }

// ---- radio group

TCustomRadioGroup::TCustomRadioGroup(TComponent* owner) : TCustomControl(owner) {
  SetTabStop(true);
}

void TCustomRadioGroup::SetItemIndex(int index) {
  if (index < -1) index = -1;
  // An index past the end selects the last item; with no items it becomes -1.
  if (index >= items_.Count()) index = items_.Count() - 1;
  if (index == item_index_) return;
  item_index_ = index;
  // Clearing the selection runs neither Changed nor Click.
  if (index < 0) return;
  Changed();
  Click();
}

bool TCustomRadioGroup::UserSelectItem(int index) {
  if (index < 0 || index >= items_.Count()) return false;
  SetItemIndex(index);
  return true;
}

std::string TCustomRadioGroup::SnapshotValue() const {
  // No selection shows an empty value.
  return item_index_ >= 0 ? items_[item_index_] : std::string();
}

}  // namespace ui
