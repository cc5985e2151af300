#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/exceptions.h"

// Components: named objects in an ownership tree. An owner frees what it owns
// (last created first), and components that asked for it hear when another
// one is freed.
namespace ui {

class EComponentError : public rtl::Exception {
 public:
  using rtl::Exception::Exception;
  const char* ClassName() const override { return "EComponentError"; }
};

class EInvalidCast : public rtl::Exception {
 public:
  EInvalidCast() : rtl::Exception("Invalid class typecast") {}
  const char* ClassName() const override { return "EInvalidCast"; }
};

enum class TOperation { opInsert, opRemove };

// Declares a component class's exact name and its place in the class chain:
//   class TSpeedButton : public TGraphicControl { UI_COMPONENT(TSpeedButton, TGraphicControl) ...
//   };
#define UI_COMPONENT(Name, Base)                                                     \
 public:                                                                             \
  const char* ClassName() const override { return #Name; }                           \
  bool InheritsFrom(std::string_view class_name) const override {                    \
    return ::ui::SameClassName(class_name, #Name) || Base::InheritsFrom(class_name); \
  }                                                                                  \
                                                                                     \
 private:

// Class names compare ignoring ASCII case, as the original's ClassNameIs.
bool SameClassName(std::string_view a, std::string_view b);

class TComponent {
 public:
  // The owner (may be null) takes ownership: it frees this component when it
  // is freed itself.
  explicit TComponent(TComponent* owner = nullptr);
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;
  // Deleting directly works as Free() does (see BeginDestroy).
  virtual ~TComponent();

  // Frees the component: marks it destroying, tells every component that asked
  // for a free notification, frees the owned components (last created first),
  // leaves its owner, then deletes it.
  void Free();

  // Exact class name ("TSpeedButton"); InheritsFrom walks the class chain.
  virtual const char* ClassName() const { return "TComponent"; }
  virtual bool InheritsFrom(std::string_view class_name) const;
  bool ClassNameIs(std::string_view class_name) const;
  template <class T>
  bool Is() const {
    return dynamic_cast<const T*>(this) != nullptr;
  }
  // Checked cast: raises EInvalidCast when the component is not a T.
  template <class T>
  T* As() {
    T* result = dynamic_cast<T*>(this);
    if (!result) throw EInvalidCast();
    return result;
  }

  const std::string& Name() const { return name_; }
  // A name is empty or an identifier (letter or '_', then letters, digits,
  // '_'), unique (ignoring case) among the owner's components.
  void SetName(std::string name);

  TComponent* Owner() const { return owner_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const;
  const std::vector<TComponent*>& ComponentList() const { return components_; }
  // Position among the owner's components; -1 without an owner.
  int ComponentIndex() const;
  // Owned component by name (ignoring case), null when absent.
  TComponent* FindComponent(std::string_view name) const;
  // Moves a component under this owner (leaving its previous owner).
  void InsertComponent(TComponent* component);
  // Leaves ownership without freeing the component.
  void RemoveComponent(TComponent* component);
  // Frees every owned component, last created first.
  void DestroyComponents();

  std::intptr_t Tag() const { return tag_; }
  void SetTag(std::intptr_t tag) { tag_ = tag; }

  bool Destroying() const { return destroying_; }

  // Asks to hear (through Notification with opRemove) when `component` is freed.
  void FreeNotification(TComponent* component);
  void RemoveFreeNotification(TComponent* component);

  // Text properties by name ("Caption", "Hint", ...), used by translations and
  // by tools that walk a window. False when the component has no such property.
  virtual bool SetTextProperty(std::string_view property, const std::string& value);
  virtual bool GetTextProperty(std::string_view property, std::string& value) const;

  // A handle that turns null once the component is freed.
  std::shared_ptr<TComponent* const> Alive() const { return alive_; }

 protected:
  // Called on the owner for each component inserted or removed, and on every
  // component that asked for a free notification. The default passes an
  // owner's notification on to every owned component and forgets free
  // notifications of a removed component.
  virtual void Notification(TComponent* component, TOperation operation);
  // Called once when freeing starts, before anything is torn down.
  virtual void BeforeDestruction() {}
  // Runs the free sequence once (Free() and the destructors call it); classes
  // whose owned components reach into their state call it first in their
  // own destructor.
  void BeginDestroy();

 private:
  void Insert(TComponent* component);
  void Remove(TComponent* component);

  std::string name_;
  TComponent* owner_ = nullptr;
  std::vector<TComponent*> components_;
  std::vector<TComponent*> free_notifies_;
  std::intptr_t tag_ = 0;
  bool destroying_ = false;
  bool torn_down_ = false;
  std::shared_ptr<TComponent*> alive_;
};

// A reference to a component that becomes null when the component is freed.
template <class T>
class TWeakRef {
 public:
  TWeakRef() = default;
  TWeakRef(T* component)  // NOLINT: implicit, as a plain pointer
      : alive_(component ? component->Alive() : nullptr), component_(component) {}
  T* get() const { return alive_ && *alive_ ? component_ : nullptr; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  std::shared_ptr<TComponent* const> alive_;
  T* component_ = nullptr;
};

// Deleter for std::unique_ptr of a component without owner.
struct TComponentFree {
  void operator()(TComponent* component) const {
    if (component) component->Free();
  }
};
template <class T>
using TOwned = std::unique_ptr<T, TComponentFree>;

}  // namespace ui
