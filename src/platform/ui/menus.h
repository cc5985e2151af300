#pragma once

#include <string>
#include <vector>

#include "ui/control.h"

// Popup menus and their items.
namespace ui {

class TMenuItem : public TComponent {
  UI_COMPONENT(TMenuItem, TComponent)

 public:
  explicit TMenuItem(TComponent* owner = nullptr);
  ~TMenuItem() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }
  // A "-" caption makes a separator line.
  bool IsLine() const { return caption_ == "-"; }
  TShortCut ShortCut() const { return shortcut_; }
  void SetShortCut(TShortCut shortcut) { shortcut_ = shortcut; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value) { enabled_ = value; }
  bool Visible() const { return visible_; }
  void SetVisible(bool value) { visible_ = value; }
  bool Checked() const { return checked_; }
  void SetChecked(bool value) { checked_ = value; }
  const std::string& Hint() const { return hint_; }
  void SetHint(std::string hint) { hint_ = std::move(hint); }

  // Sub-items; an item frees its sub-items with it.
  TMenuItem* Parent() const { return parent_; }
  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem* Items(int index) const;
  void Add(TMenuItem* item);
  void Insert(int index, TMenuItem* item);
  void Remove(TMenuItem* item);
  int IndexOf(const TMenuItem* item) const;

  TNotifyEvent OnClick;
  // Runs OnClick (whatever the state: a caller that cares checks Enabled).
  virtual void Click();

  // Enabled and visible item (here or below, through enabled and visible
  // parents) with that shortcut; null when none.
  TMenuItem* FindShortCut(TShortCut shortcut);

  bool SetTextProperty(std::string_view property, const std::string& value) override;
  bool GetTextProperty(std::string_view property, std::string& value) const override;

 private:
  std::string caption_;
  std::string hint_;
  TShortCut shortcut_ = 0;
  bool enabled_ = true;
  bool visible_ = true;
  bool checked_ = false;
  TMenuItem* parent_ = nullptr;
  std::vector<TMenuItem*> items_;
};

class TPopupMenu : public TComponent {
  UI_COMPONENT(TPopupMenu, TComponent)

 public:
  explicit TPopupMenu(TComponent* owner = nullptr);
  ~TPopupMenu() override;

  // The root item holding the menu's items.
  TMenuItem* Items() const { return items_; }
  // Adds an item with a caption, a shortcut text ("Ctrl+F", "" for none) and
  // a click handler; returns it (owned by the menu's owner).
  TMenuItem* AddItem(const std::string& caption, const std::string& shortcut = "",
                     TNotifyEvent on_click = nullptr, const std::string& name = "");

  // Clicks the enabled, visible item with that shortcut; false when none.
  bool IsShortCut(Word key, TShiftState shift);

  TNotifyEvent OnPopup;
  // The control the menu was last shown for.
  TComponent* PopupComponent() const { return popup_component_; }
  // Shows the menu for a control: OnPopup runs (no real menu appears).
  void Popup(TComponent* for_control);

 private:
  TMenuItem* items_;
  TComponent* popup_component_ = nullptr;
};

}  // namespace ui
