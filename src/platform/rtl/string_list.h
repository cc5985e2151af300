#pragma once

// TStringList: an ordered list of texts with the original's text form (items
// joined by CR LF), name=value lines and a change event. A plain value that
// owns its items (OnChange is not copied by Assign). Single-threaded.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rtl {

// An ordered list of texts; an item may itself hold line breaks.
class TStringList {
 public:
  TStringList() = default;
  TStringList(std::initializer_list<std::string> items) : items_(items) {}

  int Count() const { return static_cast<int>(items_.size()); }
  const std::string& operator[](int index) const;
  const std::string& Strings(int index) const { return (*this)[index]; }
  void Put(int index, std::string value);
  int Add(std::string value);
  void Insert(int index, std::string value);
  void Delete(int index);
  void Clear();
  // Exact match; -1 when absent.
  int IndexOf(std::string_view value) const;
  void Assign(const TStringList& other);
  void AddStrings(const TStringList& other);

  // Each item followed by CR LF.
  std::string Text() const;
  // Splits at CR, LF or CR LF; a final break adds no empty item.
  void SetText(std::string_view text);

  // name=value lines: the name before the first '=', compared ignoring case
  // (accented letters too, as the original); the first line with that name
  // wins. "" when absent.
  std::string Values(std::string_view name) const;
  // Replaces the first line of that name or adds one; an empty value deletes
  // the line, as the original.
  void SetValue(std::string_view name, std::string value);
  int IndexOfName(std::string_view name) const;
  std::string Names(int index) const;
  std::string ValueFromIndex(int index) const;

  const std::vector<std::string>& Items() const { return items_; }
  bool operator==(const TStringList& other) const { return items_ == other.items_; }

  // Fired after every change.
  std::function<void()> OnChange;

 private:
  void Changed();
  std::vector<std::string> items_;
};

}  // namespace rtl
