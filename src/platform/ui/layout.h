#pragma once

#include <span>
#include <string>

#include "ui/control.h"

namespace db {
class TDataSource;
}

// Window layouts as tables: one row per control (kind, name, parent,
// position, caption, data field), read by BuildLayout, the one builder of
// the windows' controls. A row's kind is the member that receives the
// control (its type is the control's class) or, for a control without a
// member, ui::Kind<T>(). Settings beyond the row (alignment aside) stay with
// the window's own code. Header only; single-threaded, like the windows.
namespace ui {

namespace layout_detail {

template <class T>
void Bind(T* control, db::TDataSource* source, const char* field) {
  if constexpr (requires { control->SetDataField(std::string(field)); }) {
    if (*field) {
      control->SetDataSource(source);
      control->SetDataField(field);
    }
  } else {
    (void)control, (void)source;
    if (*field) throw EInvalidOperation(std::string("Layout: no data field on ") + field);
  }
}

}  // namespace layout_detail

// What a row creates, and the member (if any) that receives it.
class TLayoutKind {
 public:
  // Creates a T into `member`.
  template <class T>
  TLayoutKind(T*& member)  // NOLINT(google-explicit-constructor): rows list members
      : member_(&member), create_(&Create<T>) {}

  // Creates the control, owned by `owner`, with the data field when given.
  TControl* Make(TComponent* owner, db::TDataSource* source, const char* field) const {
    return create_(owner, member_, source, field);
  }

 private:
  template <class T>
  friend TLayoutKind Kind();
  using TCreate = TControl* (*)(TComponent*, void*, db::TDataSource*, const char*);
  explicit TLayoutKind(TCreate create) : create_(create) {}
  template <class T>
  static TControl* Create(TComponent* owner, void* member, db::TDataSource* source,
                          const char* field) {
    T* control = new T(owner);
    if (member) *static_cast<T**>(member) = control;
    layout_detail::Bind(control, source, field);
    return control;
  }
  void* member_ = nullptr;
  TCreate create_;
};

// A control of class T that no member keeps.
template <class T>
TLayoutKind Kind() {
  return TLayoutKind(&TLayoutKind::Create<T>);
}

// One control of a layout. `parent` names a control of an earlier row (or
// one the owner already has); empty for the layout's root. A position or
// size of 0 and an empty caption leave the control's own.
struct TLayoutRow {
  TLayoutKind kind;
  const char* name;
  const char* parent = "";
  int left = 0, top = 0, width = 0, height = 0;
  const char* caption = "";
  // The field on the layout's data source, for data-aware controls.
  const char* field = "";
  TAlign align = TAlign::alNone;
};

// Creates the rows' controls in order, owned by `owner`, each a child of its
// row's parent; data-aware rows read `source`. Raises EInvalidOperation for
// a parent that is no windowed control of the owner.
inline void BuildLayout(TComponent& owner, TWinControl& root, db::TDataSource* source,
                        std::span<const TLayoutRow> rows) {
  for (const TLayoutRow& row : rows) {
    TWinControl* parent = &root;
    if (*row.parent) {
      parent = dynamic_cast<TWinControl*>(owner.FindComponent(row.parent));
      if (!parent) throw EInvalidOperation(std::string("Layout: no parent ") + row.parent);
    }
    TControl* control = row.kind.Make(&owner, source, row.field);
    control->SetName(row.name);
    control->SetParent(parent);
    if (row.left) control->SetLeft(row.left);
    if (row.top) control->SetTop(row.top);
    if (row.width) control->SetWidth(row.width);
    if (row.height) control->SetHeight(row.height);
    if (row.align != TAlign::alNone) control->SetAlign(row.align);
    if (*row.caption) control->SetCaption(row.caption);
  }
}

}  // namespace ui
