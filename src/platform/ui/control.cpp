/*
 * Implements the control tree: parenting, the visibility and enabled chains, tab order, focus
 * requests and text properties. SetParent keeps each parent's controls_ and, for windowed
 * controls, its tab_list_ in step, and makes the parent form forget a focus on a leaving control.
 * Showing, EnabledChain, ParentForm and CanFocus walk parent_ up to the root; the focus itself is
 * kept by the TCustomForm found there. A windowed control's destructor frees every child control,
 * owned or not.
 */
#include "ui/control.h"

#include <algorithm>

#include "rtl/text.h"
#include "ui/form.h"
#include "ui/menus.h"

namespace ui {

namespace {

template <class T>
void Erase(std::vector<T*>& list, const void* item) {
  // Compares by address so a TControl* can be erased from a list of TWinControl*.
  list.erase(std::remove_if(list.begin(), list.end(), [&](T* x) { return x == item; }), list.end());
}

}  // namespace

// A control counts as inside itself.
bool IsInside(const TControl* control, const TControl* ancestor) {
  for (const TControl* c = control; c; c = c->Parent())
    if (c == ancestor) return true;
  return false;
}

// ---- TControl

TControl::TControl(TComponent* owner) : TComponent(owner) {}

TControl::~TControl() {
  // The free sequence runs while the control is still parented, then the control detaches.
  BeginDestroy();
  SetParent(nullptr);
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  // Rejects making a control its own parent or ancestor, e.g. putting a panel into one of its own
  // children.
  if (parent && IsInside(parent, this))
    throw EInvalidOperation("A control cannot have itself as its parent");
  if (parent_) {
    // The window forgets a focus that sat on this control or inside it.
    if (TCustomForm* form = ParentForm(); form && form != this) form->ForgetFocus(this);
    Erase(parent_->controls_, this);
    // Erasing from tab_list_ does nothing for non-windowed controls, which were never added there.
    Erase(parent_->tab_list_, this);
  }
  parent_ = parent;
  if (parent_) {
    parent_->controls_.push_back(this);
    // A new windowed child goes to the end of its parent's tab order.
    if (auto* win = dynamic_cast<TWinControl*>(this)) parent_->tab_list_.push_back(win);
  }
}

void TControl::SetVisible(bool visible) { visible_ = visible; }

void TControl::SetEnabled(bool enabled) { enabled_ = enabled; }

// True only when every control up the chain is visible and the root is a form: a visible button in
// a visible panel with no form above is not showing.
bool TControl::Showing() const {
  const TControl* c = this;
  for (; c; c = c->parent_) {
    if (!c->visible_) return false;
    if (!c->parent_) break;
  }
  return c && dynamic_cast<const TCustomForm*>(c) != nullptr;
}

bool TControl::EnabledChain() const {
  for (const TControl* c = this; c; c = c->parent_)
    if (!c->enabled_) return false;
  return true;
}

void TControl::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  TextChanged();
}

void TControl::SetPopupMenu(TPopupMenu* menu) {
  if (menu == popup_menu_) return;
  // The free-notification link lets Notification clear popup_menu_ when the menu is freed.
  if (popup_menu_) RemoveFreeNotification(popup_menu_);
  popup_menu_ = menu;
  if (menu) FreeNotification(menu);
}

void TControl::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation == TOperation::opRemove && component == popup_menu_) popup_menu_ = nullptr;
}

void TControl::SetBounds(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

TCustomForm* TControl::ParentForm() const {
  const TControl* c = this;
  while (c->parent_) c = c->parent_;
  // Null when the root is not a form; a form returns itself.
  return dynamic_cast<TCustomForm*>(const_cast<TControl*>(c));
}

// These defaults mean the control offers no such user action: false or -1.
bool TControl::UserSelectItem(int) { return false; }
int TControl::UserItemIndexOf(const std::string&) const { return -1; }
bool TControl::UserCheck(bool) { return false; }
bool TControl::UserSelectRow(int) { return false; }
bool TControl::UserTitleClick(int) { return false; }

std::string TControl::SnapshotKind() const {
  std::string name = ClassName();
  // Drops a leading 'T': "TButton" gives "Button"; a bare "T" stays.
  if (name.size() > 1 && name[0] == 'T') name.erase(0, 1);
  return name;
}

bool TControl::SetTextProperty(std::string_view property, const std::string& value) {
  // Caption and Text both read and write the same text_.
  if (rtl::SameText(property, "Caption") || rtl::SameText(property, "Text")) {
    SetText(value);
    return true;
  }
  if (rtl::SameText(property, "Hint")) {
    SetHint(value);
    return true;
  }
  return TComponent::SetTextProperty(property, value);
}

bool TControl::GetTextProperty(std::string_view property, std::string& value) const {
  if (rtl::SameText(property, "Caption") || rtl::SameText(property, "Text")) {
    value = Text();
    return true;
  }
  if (rtl::SameText(property, "Hint")) {
    value = hint_;
    return true;
  }
  return TComponent::GetTextProperty(property, value);
}

// ---- TWinControl

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  BeginDestroy();
  // Children this control does not own go with it, as in the original.
  while (!controls_.empty()) {
    TControl* last = controls_.back();
    last->SetParent(nullptr);
    last->Free();
  }
}

TControl* TWinControl::Controls(int index) const {
  if (index < 0 || index >= ControlCount())
    throw EInvalidOperation("Control index out of bounds (" + std::to_string(index) + ")");
  return controls_[static_cast<size_t>(index)];
}

int TWinControl::TabOrder() const {
  // A parentless control reports 0; -1 only if it is missing from its parent's list.
  if (!Parent()) return 0;
  auto& list = Parent()->tab_list_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int order) {
  if (!Parent()) return;
  auto& list = Parent()->tab_list_;
  Erase(list, this);
  // Clamped: with three other siblings, order 7 places the control last, at index 3.
  if (order < 0) order = 0;
  if (order > static_cast<int>(list.size())) order = static_cast<int>(list.size());
  list.insert(list.begin() + order, this);
}

std::vector<TWinControl*> TWinControl::TabList() const { return tab_list_; }

// Depth first: each child is followed by all its descendants before the next sibling.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
  for (TWinControl* child : tab_list_) {
    list.push_back(child);
    child->GetTabOrderList(list);
  }
}

bool TWinControl::CanFocus() const {
  TCustomForm* form = ParentForm();
  // Needs a visible form at the root, then every control up the chain visible and enabled.
  if (!form || !form->Visible()) return false;
  return Showing() && EnabledChain();
}

bool TWinControl::Focused() const {
  TCustomForm* form = ParentForm();
  return form && form->FocusedControl() == this;
}

void TWinControl::SetFocus() {
  TCustomForm* form = ParentForm();
  if (!form || !CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  // Focusing the form itself does nothing once the checks pass.
  if (form == this) return;
  form->FocusControl(this);
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

bool TWinControl::KeyDownNative(Word& key, TShiftState shift) {
  // Tab without Ctrl or Alt moves the focus forward, or backward with Shift, and is reported as
  // handled even when there is no parent form.
  if (key == VK_TAB && !(shift & (ssCtrl | ssAlt))) {
    if (TCustomForm* form = ParentForm()) form->SelectNext(this, !(shift & ssShift), true);
    return true;
  }
  return false;
}

void TWinControl::KeyPressNative(char32_t&) {}

}  // namespace ui
