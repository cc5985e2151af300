#pragma once

// The type-erased accessors of an element table (PropInfo), as functions
// instantiated with the data class's own member functions: the stored test,
// the getter or the setter of one element. A contract's element tables take
// their addresses, e.g. &soap::ElementStored<&Pedido::Numero_Specified>.
// The member functions must have the shapes the contract generator writes:
//   bool X_Specified() const            T* X() const (an object member)
//   const std::vector<U>& X() const     R SetX(A value)
// Requires remotable.h's casts; header-only.

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "soap/remotable.h"

namespace soap {

// The class of a member function, and the argument of a setter.
template <auto Member>
struct MemberOf;
template <class C, class R, R (C::*Member)() const>
struct MemberOf<Member> {
  using Class = C;
};
template <class C, class R, class A, R (C::*Member)(A)>
struct MemberOf<Member> {
  using Class = C;
  using Arg = std::remove_cvref_t<A>;
};

template <auto Stored>
bool ElementStored(const TRemotable& r) {
  return (static_cast<const typename MemberOf<Stored>::Class&>(r).*Stored)();
}

// The setter called with the member's empty value.
template <auto Set>
void ElementSetEmpty(TRemotable& r) {
  using M = MemberOf<Set>;
  (void)(static_cast<typename M::Class&>(r).*Set)(typename M::Arg{});
}

template <auto Get>
TRemotable* ElementObject(const TRemotable& r) {
  return (static_cast<const typename MemberOf<Get>::Class&>(r).*Get)();
}

template <auto Set>
std::unique_ptr<TRemotable> ElementPutObject(TRemotable& r, std::unique_ptr<TRemotable> value) {
  using M = MemberOf<Set>;
  return (static_cast<typename M::Class&>(r).*
          Set)(DowncastOwned<typename M::Arg::element_type>(std::move(value)));
}

template <auto Get>
size_t ElementLength(const TRemotable& r) {
  return (static_cast<const typename MemberOf<Get>::Class&>(r).*Get)().size();
}

template <auto Get>
TRemotable* ElementItem(const TRemotable& r, size_t i) {
  return (static_cast<const typename MemberOf<Get>::Class&>(r).*Get)().at(i).get();
}

template <auto Set>
std::vector<std::unique_ptr<TRemotable>> ElementPutItems(
    TRemotable& r, std::vector<std::unique_ptr<TRemotable>> items) {
  using M = MemberOf<Set>;
  using Item = typename M::Arg::value_type::element_type;
  return UpcastItems(
      (static_cast<typename M::Class&>(r).*Set)(DowncastItems<Item>(std::move(items))));
}

// The constructor of a data class, for its type description.
template <class T>
std::unique_ptr<TRemotable> CreateRemotable() {
  return std::unique_ptr<TRemotable>(new T);
}

}  // namespace soap
