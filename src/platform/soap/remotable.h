#pragma once

#include <string>

#include "rtl/exceptions.h"
#include "soap/types.h"

namespace soap {

// Raised where a record is handed an object of a class its element does not hold.
class ERemotableError : public rtl::Exception {
 public:
  using rtl::Exception::Exception;
  const char* ClassName() const override { return "ERemotableError"; }
};

// Base of every invokable interface of a contract.
class IInvokable {
 public:
  virtual ~IInvokable() = default;
};

// An XML document held by a record as a counted reference (the schema of a
// dataset answer).
class IXMLDocument {
 public:
  virtual ~IXMLDocument() = default;
};

// Base of every data class. A record owns the objects its object elements and
// record arrays hold; it is neither copied nor shared.
class TRemotable {
 public:
  TRemotable() = default;
  virtual ~TRemotable();
  TRemotable(const TRemotable&) = delete;
  TRemotable& operator=(const TRemotable&) = delete;

  // The description of the object's own class.
  virtual const TypeInfo& ClassTypeInfo() const;
  static const TypeInfo& TypeInfoOfClass();
};

// Called with the address of every TRemotable being freed, when set: lets a
// test see which objects a destructor releases, and in which order.
using ReleaseHook = void (*)(const TRemotable* object, void* context);
void SetReleaseHook(ReleaseHook hook, void* context);

// Stores `value` into an object member of class T: the type-erased store of a
// PropInfo. Raises ERemotableError when value is not a T.
template <typename T>
std::unique_ptr<T> DowncastOwned(std::unique_ptr<TRemotable> value) {
  if (!value) return nullptr;
  T* typed = dynamic_cast<T*>(value.get());
  if (!typed) {
    throw ERemotableError("Object of class " + std::string(value->ClassTypeInfo().name) +
                          " does not fit a member of class " +
                          std::string(T::TypeInfoOfClass().name));
  }
  value.release();
  return std::unique_ptr<T>(typed);
}

template <typename T>
std::vector<std::unique_ptr<TRemotable>> UpcastItems(std::vector<std::unique_ptr<T>> items) {
  std::vector<std::unique_ptr<TRemotable>> result;
  result.reserve(items.size());
  for (auto& item : items) result.push_back(std::move(item));
  return result;
}

template <typename T>
std::vector<std::unique_ptr<T>> DowncastItems(std::vector<std::unique_ptr<TRemotable>> items) {
  // Check every item first, so that a refused sequence is not half taken over.
  for (const auto& item : items) {
    if (item && !dynamic_cast<T*>(item.get())) {
      throw ERemotableError("Object of class " + std::string(item->ClassTypeInfo().name) +
                            " does not fit an array of class " +
                            std::string(T::TypeInfoOfClass().name));
    }
  }
  std::vector<std::unique_ptr<T>> result;
  result.reserve(items.size());
  for (auto& item : items) result.push_back(DowncastOwned<T>(std::move(item)));
  return result;
}

// The record-array release step of a destructor: each item in ascending index
// order is taken out of its slot (the slot becomes null) and freed, null slots
// are skipped, then the sequence is emptied.
template <typename T>
void ReleaseItems(std::vector<std::unique_ptr<T>>& items) {
  for (auto& slot : items) {
    std::unique_ptr<T> item = std::move(slot);
    item.reset();
  }
  items.clear();
}

// The object release step: the field is cleared, then the object freed.
template <typename T>
void ReleaseObject(std::unique_ptr<T>& field) {
  std::unique_ptr<T> object = std::move(field);
  object.reset();
}

}  // namespace soap
