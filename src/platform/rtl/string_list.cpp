/*
 * Implements TStringList over a vector of texts; every method that changes the items ends by
 * calling Changed, which fires OnChange when one is set. Index checks share one out-of-bounds
 * exception, and the name=value methods all find their line through IndexOfName.
 */
#include "rtl/string_list.h"

#include "rtl/exceptions.h"
#include "rtl/text.h"

namespace rtl {

namespace {
[[noreturn]] void OutOfBounds(int index) {
  throw Exception("List index out of bounds (" + std::to_string(index) + ")");
}
}  // namespace

const std::string& TStringList::operator[](int index) const {
  if (index < 0 || index >= Count()) OutOfBounds(index);
  return items_[static_cast<size_t>(index)];
}

void TStringList::Put(int index, std::string value) {
  if (index < 0 || index >= Count()) OutOfBounds(index);
  items_[static_cast<size_t>(index)] = std::move(value);
  Changed();
}

int TStringList::Add(std::string value) {
  items_.push_back(std::move(value));
  Changed();
  return Count() - 1;
}

void TStringList::Insert(int index, std::string value) {
  // Count itself is a valid index here, so inserting at the end works like Add.
  if (index < 0 || index > Count()) OutOfBounds(index);
  items_.insert(items_.begin() + index, std::move(value));
  Changed();
}

void TStringList::Delete(int index) {
  if (index < 0 || index >= Count()) OutOfBounds(index);
  items_.erase(items_.begin() + index);
  Changed();
}

void TStringList::Clear() {
  // Clearing an empty list changes nothing and fires no OnChange.
  if (items_.empty()) return;
  items_.clear();
  Changed();
}

int TStringList::IndexOf(std::string_view value) const {
  for (int i = 0; i < Count(); ++i) {
    if (items_[static_cast<size_t>(i)] == value) return i;
  }
  return -1;
}

void TStringList::Assign(const TStringList& other) {
  // Assigning a list to itself changes nothing and fires no event.
  if (this == &other) return;
  items_ = other.items_;
  Changed();
}

void TStringList::AddStrings(const TStringList& other) {
  // Copying first lets a list add its own items, which a vector may not insert from its own range:
  // two items become four.
  const std::vector<std::string> copy = other.items_;
  items_.insert(items_.end(), copy.begin(), copy.end());
  Changed();
}

std::string TStringList::Text() const {
  std::string text;
  for (const std::string& item : items_) {
    text += item;
    // Every item, the last too, ends with CR LF, so items a and b give "a\r\nb\r\n", and SetText
    // of that gives the same two items back.
    text += "\r\n";
  }
  return text;
}

void TStringList::SetText(std::string_view text) {
  items_ = SplitLines(text);
  Changed();
}

int TStringList::IndexOfName(std::string_view name) const {
  for (int i = 0; i < Count(); ++i) {
    const std::string& item = items_[static_cast<size_t>(i)];
    const size_t eq = item.find('=');
    if (eq != std::string::npos && AnsiSameText(std::string_view(item).substr(0, eq), name)) {
      return i;
    }
  }
  return -1;
}

std::string TStringList::Names(int index) const {
  const std::string& item = (*this)[index];
  const size_t eq = item.find('=');
  // A line without '=' has an empty name, and ValueFromIndex gives it an empty value too.
  return eq == std::string::npos ? std::string() : item.substr(0, eq);
}

std::string TStringList::ValueFromIndex(int index) const {
  const std::string& item = (*this)[index];
  const size_t eq = item.find('=');
  return eq == std::string::npos ? std::string() : item.substr(eq + 1);
}

std::string TStringList::Values(std::string_view name) const {
  const int index = IndexOfName(name);
  return index < 0 ? std::string() : ValueFromIndex(index);
}

void TStringList::SetValue(std::string_view name, std::string value) {
  const int index = IndexOfName(name);
  // An empty value removes the first line of that name, or does nothing when there is none; it
  // never adds "name=".
  if (value.empty()) {
    if (index >= 0) Delete(index);
    return;
  }
  // The name is written as given, so replacing "Key=1" through "KEY" stores a line starting
  // "KEY=".
  std::string line = std::string(name) + "=" + value;
  if (index >= 0) {
    Put(index, std::move(line));
  } else {
    Add(std::move(line));
  }
}

void TStringList::Changed() {
  if (OnChange) OnChange();
}

}  // namespace rtl
