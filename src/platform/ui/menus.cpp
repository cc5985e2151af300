/*
 * Menu items form a tree in which each item keeps an ordered list of sub-items and a pointer back
 * to its parent, and frees its sub-items when it is destroyed. A popup menu holds an ownerless
 * root item whose sub-items are the menu's entries. A key press reaches IsShortCut, which packs
 * key and shift into a shortcut and searches the tree depth-first for an enabled, visible,
 * non-separator item with it, then clicks that item.
 */
#include "ui/menus.h"

#include <algorithm>

#include "rtl/text.h"

namespace ui {

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

TMenuItem::~TMenuItem() {
  BeginDestroy();
  // Each child is detached before it is freed, so its own destructor finds no parent to remove
  // itself from; taking the last one avoids shifting the list.
  while (!items_.empty()) {
    TMenuItem* last = items_.back();
    Remove(last);
    last->Free();
  }
  // Leaving the parent's list here keeps the parent from holding a pointer to a destroyed item.
  if (parent_) parent_->Remove(this);
}

TMenuItem* TMenuItem::Items(int index) const {
  if (index < 0 || index >= Count())
    throw EInvalidOperation("Menu index out of range (" + std::to_string(index) + ")");
  return items_[static_cast<size_t>(index)];
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item) {
  // A null item is ignored.
  if (!item) return;
  // An item has one parent at a time; it must be removed before it can be inserted elsewhere.
  if (item->parent_) throw EInvalidOperation("Menu inserted twice");
  // Out-of-range indexes are clamped: -5 inserts at the front, Count() + 3 at the end.
  index = std::clamp(index, 0, Count());
  items_.insert(items_.begin() + index, item);
  item->parent_ = this;
}

void TMenuItem::Remove(TMenuItem* item) {
  auto it = std::find(items_.begin(), items_.end(), item);
  // An item that is not a direct child is left alone.
  if (it == items_.end()) return;
  items_.erase(it);
  item->parent_ = nullptr;
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
  auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TMenuItem::Click() {
  if (OnClick) OnClick(this);
}

TMenuItem* TMenuItem::FindShortCut(TShortCut shortcut) {
  // 0 means no shortcut, so items without one never match.
  if (!shortcut) return nullptr;
  for (TMenuItem* item : items_) {
    // A disabled or hidden item is skipped together with all its sub-items.
    if (!item->enabled_ || !item->visible_) continue;
    // The item is checked before its sub-items, in list order, so the first match in a depth-first
    // walk wins.
    if (item->shortcut_ == shortcut && !item->IsLine()) return item;
    if (TMenuItem* found = item->FindShortCut(shortcut)) return found;
  }
  return nullptr;
}

bool TMenuItem::SetTextProperty(std::string_view property, const std::string& value) {
  if (rtl::SameText(property, "Caption")) {
    caption_ = value;
    return true;
  }
  if (rtl::SameText(property, "Hint")) {
    hint_ = value;
    return true;
  }
  return TComponent::SetTextProperty(property, value);
}

bool TMenuItem::GetTextProperty(std::string_view property, std::string& value) const {
  if (rtl::SameText(property, "Caption")) {
    value = caption_;
    return true;
  }
  if (rtl::SameText(property, "Hint")) {
    value = hint_;
    return true;
  }
  return TComponent::GetTextProperty(property, value);
}

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner), items_(new TMenuItem(nullptr)) {}

TPopupMenu::~TPopupMenu() {
  BeginDestroy();
  items_->Free();
}

TMenuItem* TPopupMenu::AddItem(const std::string& caption, const std::string& shortcut,
                               TNotifyEvent on_click, const std::string& name) {
  // Items are created with the menu's owner as their owner, not with the menu.
  auto* item = new TMenuItem(Owner());
  if (!name.empty()) item->SetName(name);
  item->SetCaption(caption);
  // An unknown shortcut text gives 0, which leaves the item without a shortcut.
  item->SetShortCut(TextToShortCut(shortcut));
  item->OnClick = std::move(on_click);
  items_->Add(item);
  return item;
}

bool TPopupMenu::IsShortCut(Word key, TShiftState shift) {
  // Ctrl+F, for example, packs to scCtrl | 70, the value an item's shortcut must equal.
  TMenuItem* item = items_->FindShortCut(ui::ShortCut(key, shift));
  if (!item) return false;
  item->Click();
  return true;
}

void TPopupMenu::Popup(TComponent* for_control) {
  // The control is recorded before OnPopup runs, so the handler can read it through
  // PopupComponent.
  popup_component_ = for_control;
  if (OnPopup) OnPopup(this);
}

}  // namespace ui
