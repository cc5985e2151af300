/*
 * Implements the ownership tree, naming and free notifications of components. Each component lists
 * what it owns, and in free_notifies_ the components linked to it both ways by FreeNotification.
 * Freeing goes through BeginDestroy once: it tells the linked components, frees owned ones last
 * first, detaches from the owner and nulls the shared alive_ slot that TWeakRef handles read.
 * Notification on an owner is passed on to its owned components, except while that owner is being
 * destroyed.
 */
#include "ui/component.h"

#include <algorithm>

#include "rtl/text.h"

namespace ui {

namespace {

// Only ASCII letters, digits and '_' count: "Button1" passes, "1Button" and "my-edit" fail.
bool IsIdentifier(std::string_view name) {
  if (name.empty()) return false;
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  if (!letter(name[0])) return false;
  return std::all_of(name.begin(), name.end(),
                     [&](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}

void Erase(std::vector<TComponent*>& list, TComponent* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

bool SameClassName(std::string_view a, std::string_view b) { return rtl::SameText(a, b); }

// alive_ points back to this object; BeginDestroy nulls it so every TWeakRef sharing it sees the
// free.
TComponent::TComponent(TComponent* owner) : alive_(std::make_shared<TComponent*>(this)) {
  if (owner) owner->InsertComponent(this);
}

// Derived destructors that need their overrides of BeforeDestruction or Notification call
// BeginDestroy first; after that this call does nothing.
TComponent::~TComponent() { BeginDestroy(); }

void TComponent::Free() {
  BeginDestroy();
  delete this;
}

void TComponent::BeginDestroy() {
  // torn_down_ makes the sequence run once, since Free calls it and the destructors then call it
  // again.
  if (torn_down_) return;
  torn_down_ = true;
  destroying_ = true;
  BeforeDestruction();
  // Those who asked to hear of the free, newest request first.
  while (!free_notifies_.empty()) {
    TComponent* other = free_notifies_.back();
    free_notifies_.pop_back();
    Erase(other->free_notifies_, this);
    other->Notification(this, TOperation::opRemove);
  }
  DestroyComponents();
  // An owner freeing its components hears nothing of them.
  if (owner_) {
    if (owner_->destroying_)
      owner_->Remove(this);
    else
      owner_->RemoveComponent(this);
  }
  *alive_ = nullptr;
}

bool TComponent::InheritsFrom(std::string_view class_name) const {
  // The end of the chain that UI_COMPONENT extends: any component answers true for "tcomponent",
  // "TPersistent" or "TObject".
  return SameClassName(class_name, "TComponent") || SameClassName(class_name, "TPersistent") ||
         SameClassName(class_name, "TObject");
}

bool TComponent::ClassNameIs(std::string_view class_name) const {
  return SameClassName(class_name, ClassName());
}

void TComponent::SetName(std::string name) {
  // The comparison is exact, so a change of case only goes on to the checks, where FindComponent
  // finding this same component is allowed.
  if (name == name_) return;
  if (!name.empty() && !IsIdentifier(name))
    throw EComponentError("'" + name + "' is not a valid component name");
  // Uniqueness is checked only among the owner's components; a component without owner takes any
  // valid name.
  if (!name.empty() && owner_) {
    TComponent* other = owner_->FindComponent(name);
    if (other && other != this)
      throw EComponentError("A component named " + name + " already exists");
  }
  name_ = std::move(name);
}

TComponent* TComponent::Components(int index) const {
  if (index < 0 || index >= ComponentCount())
    throw EComponentError("List index out of bounds (" + std::to_string(index) + ")");
  return components_[static_cast<size_t>(index)];
}

int TComponent::ComponentIndex() const {
  if (!owner_) return -1;
  auto& list = owner_->components_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  // An empty name never matches, so unnamed components cannot be found by name.
  if (name.empty()) return nullptr;
  for (TComponent* c : components_)
    if (rtl::SameText(c->name_, name)) return c;
  return nullptr;
}

void TComponent::InsertComponent(TComponent* component) {
  // The name clash is checked before the component leaves its old owner, so a failure leaves it
  // where it was.
  if (!component || component->owner_ == this) return;
  if (!component->name_.empty()) {
    TComponent* other = FindComponent(component->name_);
    if (other) throw EComponentError("A component named " + component->name_ + " already exists");
  }
  // The old owner hears opRemove before this owner hears opInsert.
  if (component->owner_) component->owner_->RemoveComponent(component);
  Insert(component);
  Notification(component, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
  if (!component || component->owner_ != this) return;
  Notification(component, TOperation::opRemove);
  Remove(component);
}

void TComponent::Insert(TComponent* component) {
  components_.push_back(component);
  component->owner_ = this;
}

void TComponent::Remove(TComponent* component) {
  Erase(components_, component);
  component->owner_ = nullptr;
}

void TComponent::DestroyComponents() {
  // Each component leaves the list itself, still knowing its owner while it
  // goes.
  while (!components_.empty()) {
    TComponent* last = components_.back();
    last->Free();
    // pop_back only when the freed component is still last, so the loop never frees the same
    // pointer twice.
    if (!components_.empty() && components_.back() == last) components_.pop_back();
  }
}

// The link is recorded on both sides, so whichever component is freed first tells the other; self
// and duplicates are ignored.
void TComponent::FreeNotification(TComponent* component) {
  if (!component || component == this) return;
  if (std::find(free_notifies_.begin(), free_notifies_.end(), component) == free_notifies_.end())
    free_notifies_.push_back(component);
  if (std::find(component->free_notifies_.begin(), component->free_notifies_.end(), this) ==
      component->free_notifies_.end())
    component->free_notifies_.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
  if (!component) return;
  Erase(free_notifies_, component);
  Erase(component->free_notifies_, this);
}

void TComponent::Notification(TComponent* component, TOperation operation) {
  // A removed component's links are dropped even while destroying, so it is never notified again.
  if (operation == TOperation::opRemove && component) RemoveFreeNotification(component);
  if (destroying_) return;
  // Copy: a handler may free components of its own.
  std::vector<TComponent*> owned = components_;
  for (TComponent* c : owned)
    if (c != component) c->Notification(component, operation);
}

bool TComponent::SetTextProperty(std::string_view property, const std::string& value) {
  // Only "Name" is known at this level (any case); derived classes handle their own properties and
  // fall back here.
  if (rtl::SameText(property, "Name")) {
    SetName(value);
    return true;
  }
  return false;
}

bool TComponent::GetTextProperty(std::string_view property, std::string& value) const {
  if (rtl::SameText(property, "Name")) {
    value = name_;
    return true;
  }
  return false;
}

}  // namespace ui
