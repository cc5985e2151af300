/*
 * Defines which parts each kind of style sheet accepts and keeps a sheet's mapping from part to
 * style. Part names match ignoring case but are stored under the spelling from the Parts list, so
 * "header" and "Header" reach the same slot. A sheet asks for a free notification from each style
 * it is given and, when that style is removed, clears every slot that points to it. The repository
 * finds its styles and sheets among the components it owns, filtering them by type.
 */
#include "grid/styles.h"

#include <algorithm>

#include "rtl/text.h"

namespace grid {

namespace {
const std::vector<std::string> kTableParts = {
    "Background", "Content", "ContentEven", "ContentOdd", "FilterBox", "Footer",  "Group",
    "GroupByBox", "Header",  "Inactive",    "IncSearch",  "Indicator", "Preview", "Selection"};

std::vector<std::string> BandedParts() {
  std::vector<std::string> parts = kTableParts;
  // Banded sheets list the two band parts first, followed by the table parts in their order.
  parts.insert(parts.begin(), {"BandBackground", "BandHeader"});
  return parts;
}

// Returns an address inside the parts list, so callers key the map with the list's spelling rather
// than their own.
const std::string* FindPart(const std::vector<std::string>& parts, std::string_view part) {
  for (const std::string& known : parts)
    if (rtl::SameText(known, part)) return &known;
  return nullptr;
}
}  // namespace

const std::vector<std::string>& TcxGridTableViewStyleSheet::Parts() const { return kTableParts; }

const std::vector<std::string>& TcxGridBandedTableViewStyleSheet::Parts() const {
  // Built once on first call and shared by every banded sheet.
  static const std::vector<std::string> parts = BandedParts();
  return parts;
}

void TcxCustomStyleSheet::SetStyle(std::string_view part, TcxStyle* style) {
  const std::string* known = FindPart(Parts(), part);
  if (!known)
    throw ui::EComponentError("Style sheet " + std::string(ClassName()) + " has no part '" +
                              std::string(part) + "'");
  // Setting null keeps a map entry holding null, which Style and SameAs treat as unset.
  TcxStyle*& slot = styles_[*known];
  slot = style;
  // Without this notification, freeing a style would leave a dangling pointer in the slot.
  if (style) FreeNotification(style);
}

TcxStyle* TcxCustomStyleSheet::Style(std::string_view part) const {
  const std::string* known = FindPart(Parts(), part);
  if (!known) return nullptr;
  auto it = styles_.find(*known);
  return it == styles_.end() ? nullptr : it->second;
}

bool TcxCustomStyleSheet::SameAs(const TcxCustomStyleSheet& other) const {
  // The ClassNameIs test makes a table sheet and a banded sheet differ even when their captions
  // and styles match.
  if (!other.ClassNameIs(ClassName()) || caption_ != other.caption_) return false;
  for (const std::string& part : Parts()) {
    TcxStyle* mine = Style(part);
    TcxStyle* theirs = other.Style(part);
    // One side set and the other unset fails; both unset moves on to the next part.
    if (!mine != !theirs) return false;
    if (mine && !mine->SameAs(*theirs)) return false;
  }
  return true;
}

bool TcxCustomStyleSheet::SetTextProperty(std::string_view property, const std::string& value) {
  if (!rtl::SameText(property, "Caption")) return ui::TComponent::SetTextProperty(property, value);
  caption_ = value;
  return true;
}

bool TcxCustomStyleSheet::GetTextProperty(std::string_view property, std::string& value) const {
  if (!rtl::SameText(property, "Caption")) return ui::TComponent::GetTextProperty(property, value);
  value = caption_;
  return true;
}

void TcxCustomStyleSheet::Notification(ui::TComponent* component, ui::TOperation operation) {
  if (operation == ui::TOperation::opRemove)
    for (auto& [part, style] : styles_)
      if (style == component) style = nullptr;
  ui::TComponent::Notification(component, operation);
}

TcxStyle* TcxStyleRepository::CreateStyle(std::string name) {
  auto* style = new TcxStyle(this);
  if (!name.empty()) style->SetName(std::move(name));
  return style;
}

std::vector<TcxStyle*> TcxStyleRepository::Styles() const {
  std::vector<TcxStyle*> result;
  for (ui::TComponent* c : ComponentList())
    if (auto* style = dynamic_cast<TcxStyle*>(c)) result.push_back(style);
  return result;
}

std::vector<TcxCustomStyleSheet*> TcxStyleRepository::StyleSheets() const {
  std::vector<TcxCustomStyleSheet*> result;
  for (ui::TComponent* c : ComponentList())
    if (auto* sheet = dynamic_cast<TcxCustomStyleSheet*>(c)) result.push_back(sheet);
  return result;
}

TcxStyle* TcxStyleRepository::FindStyle(std::string_view name) const {
  // Null also when the named component exists but is of another type.
  return dynamic_cast<TcxStyle*>(FindComponent(name));
}

TcxCustomStyleSheet* TcxStyleRepository::FindStyleSheet(std::string_view name) const {
  return dynamic_cast<TcxCustomStyleSheet*>(FindComponent(name));
}

}  // namespace grid
