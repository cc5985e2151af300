/*
 * Implements statement parameters and their collections, plus the scan that collects bind names
 * from SQL text. A TParam holds a name, direction, data type, value and bound flag; each typed
 * setter fixes the data type, while SetValue infers one only when none is known. TParams owns its
 * items and finds them by name through a hash index that ignores ASCII case. Every rename that
 * changes a name beyond letter case bumps one process-wide counter. A collection whose recorded
 * counter is behind rebuilds its index on its next lookup or creation.
 */
#include "db/params.h"

#include <atomic>
#include <unordered_set>

#include "rtl/exceptions.h"
#include "rtl/text.h"

namespace db {

// A display name for each field type; a value outside the listed enumerators reads as "Unknown".
const char* FieldTypeName(TFieldType type) {
  switch (type) {
    case TFieldType::ftUnknown:
      return "Unknown";
    case TFieldType::ftString:
      return "String";
    case TFieldType::ftSmallint:
      return "SmallInt";
    case TFieldType::ftInteger:
      return "Integer";
    case TFieldType::ftLargeint:
      return "LargeInt";
    case TFieldType::ftBoolean:
      return "Boolean";
    case TFieldType::ftFloat:
      return "Float";
    case TFieldType::ftCurrency:
      return "Currency";
    case TFieldType::ftDateTime:
      return "DateTime";
    case TFieldType::ftMemo:
      return "Memo";
    case TFieldType::ftBlob:
      return "Blob";
  }
  return "Unknown";
}

namespace {

// The field type SetValue infers from a value; Empty, Null and any kind not listed give ftUnknown.
TFieldType TypeOfValue(const rtl::Variant& value) {
  switch (value.Type()) {
    case rtl::VarType::Empty:
    case rtl::VarType::Null:
      return TFieldType::ftUnknown;
    case rtl::VarType::SmallInt:
    case rtl::VarType::Byte:
    case rtl::VarType::ShortInt:
      return TFieldType::ftSmallint;
    case rtl::VarType::Integer:
    case rtl::VarType::Word:
      return TFieldType::ftInteger;
    case rtl::VarType::LongWord:
    case rtl::VarType::Int64:
      return TFieldType::ftLargeint;
    case rtl::VarType::Single:
    case rtl::VarType::Double:
      return TFieldType::ftFloat;
    case rtl::VarType::Currency:
      return TFieldType::ftCurrency;
    case rtl::VarType::DateTime:
      return TFieldType::ftDateTime;
    case rtl::VarType::Boolean:
      return TFieldType::ftBoolean;
    case rtl::VarType::String:
      return TFieldType::ftString;
  }
  return TFieldType::ftUnknown;
}

// Bytes that may continue a bind name after ':'; every byte of 0x80 and up counts, so a name
// written with UTF-8 letters is read whole.
bool IsNameChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         u >= 0x80;  // letters of UTF-8 names
}

// Renames of parameters that changed a name ignoring case: a collection
// whose index predates one rebuilds it.
std::atomic<uint64_t> renames{0};

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

// Only a change beyond letter case bumps the counter: lookups ignore case, so renaming "id" to
// "ID" leaves every index valid.
void TParam::SetName(std::string name) {
  if (!rtl::SameText(name, name_)) renames.fetch_add(1, std::memory_order_relaxed);
  name_ = std::move(name);
}

void TParam::Set(rtl::Variant value, TFieldType type) {
  value_ = std::move(value);
  data_type_ = type;
  bound_ = true;
}

// Empty is stored as Null. The type is inferred only while still ftUnknown, so a parameter typed
// ftString keeps that type when given an integer, while an untyped one given an Int64 variant
// becomes ftLargeint.
void TParam::SetValue(const rtl::Variant& value) {
  value_ = value.IsEmpty() ? rtl::Variant::Null() : value;
  if (data_type_ == TFieldType::ftUnknown) data_type_ = TypeOfValue(value);
  bound_ = true;
}

void TParam::SetAsString(std::string value) {
  Set(rtl::Variant(std::move(value)), TFieldType::ftString);
}
// Values within the 32-bit range are stored as an Integer variant and larger ones as Int64;
// 3000000000 exceeds INT32_MAX and goes to FromInt64. The data type is ftInteger either way.
void TParam::SetAsInteger(int64_t value) {
  Set(value >= INT32_MIN && value <= INT32_MAX
          ? rtl::Variant::FromInteger(static_cast<int32_t>(value))
          : rtl::Variant::FromInt64(value),
      TFieldType::ftInteger);
}
void TParam::SetAsFloat(double value) { Set(rtl::Variant(value), TFieldType::ftFloat); }
void TParam::SetAsCurrency(rtl::Currency value) {
  Set(rtl::Variant(value), TFieldType::ftCurrency);
}
void TParam::SetAsDateTime(rtl::TDateTime value) {
  Set(rtl::Variant::FromDateTime(value), TFieldType::ftDateTime);
}
void TParam::SetAsBoolean(bool value) { Set(rtl::Variant(value), TFieldType::ftBoolean); }
void TParam::SetBlobData(std::string bytes, TFieldType type) {
  Set(rtl::Variant(std::move(bytes)), type);
}

// A null parameter reads as zero or false instead of converting the null value.
int64_t TParam::AsInteger() const { return IsNull() ? 0 : value_.AsInteger(); }
double TParam::AsFloat() const { return IsNull() ? 0.0 : value_.AsFloat(); }
rtl::Currency TParam::AsCurrency() const {
  return IsNull() ? rtl::Currency{} : value_.AsCurrency();
}
rtl::TDateTime TParam::AsDateTime() const { return IsNull() ? 0.0 : value_.AsDateTime(); }
bool TParam::AsBoolean() const { return IsNull() ? false : value_.AsBoolean(); }

// Bumps the counter when the copied name differs beyond case, because this parameter's index key
// changes with it.
void TParam::Assign(const TParam& other) {
  if (!rtl::SameText(name_, other.name_)) renames.fetch_add(1, std::memory_order_relaxed);
  name_ = other.name_;
  param_type_ = other.param_type_;
  data_type_ = other.data_type_;
  value_ = other.value_;
  bound_ = other.bound_;
}

// Bounds check for Items: index 5 in a collection of 3 raises "List index out of bounds (5)".
size_t TParams::Checked(int index) const {
  if (index < 0 || index >= Count())
    throw rtl::EDatabaseError("List index out of bounds (" + std::to_string(index) + ")");
  return static_cast<size_t>(index);
}

TParam& TParams::Items(int index) { return *items_[Checked(index)]; }
const TParam& TParams::Items(int index) const { return *items_[Checked(index)]; }

// Hashes each byte after ASCII upper-casing, with an xor then a multiply per byte, so names that
// differ only in ASCII case hash alike, as the case-blind NameEqual needs.
size_t TParams::NameHash::operator()(std::string_view name) const {
  size_t h = 14695981039346656037ull;
  for (char c : name) h = (h ^ static_cast<unsigned char>(AsciiUpper(c))) * 1099511628211ull;
  return h;
}

bool TParams::NameEqual::operator()(std::string_view a, std::string_view b) const {
  return rtl::SameText(a, b);
}

// Records the counter before rebuilding the name-to-position index from items_ in order.
void TParams::Reindex() const {
  indexed_at_ = renames.load(std::memory_order_relaxed);
  index_.clear();
  for (size_t i = 0; i < items_.size(); ++i) index_.emplace(items_[i]->Name(), i);
}

// Rebuilds only when a rename happened anywhere since this collection last indexed; otherwise one
// hash lookup. kNoPosition means no such name.
size_t TParams::Position(std::string_view name) const {
  if (indexed_at_ != renames.load(std::memory_order_relaxed)) Reindex();
  const auto it = index_.find(name);
  return it == index_.end() ? kNoPosition : it->second;
}

TParam* TParams::FindParam(std::string_view name) {
  const size_t at = Position(name);
  return at == kNoPosition ? nullptr : items_[at].get();
}

const TParam* TParams::FindParam(std::string_view name) const {
  const size_t at = Position(name);
  return at == kNoPosition ? nullptr : items_[at].get();
}

namespace {

[[noreturn]] void ParamNotFound(std::string_view name) {
  throw rtl::EDatabaseError("Parameter '" + std::string(name) + "' not found");
}

}  // namespace

TParam& TParams::ParamByName(std::string_view name) {
  TParam* param = FindParam(name);
  if (!param) ParamNotFound(name);
  return *param;
}

const TParam& TParams::ParamByName(std::string_view name) const {
  const TParam* param = FindParam(name);
  if (!param) ParamNotFound(name);
  return *param;
}

TParam& TParams::CreateParam(TFieldType type, std::string name, TParamType param_type) {
  items_.push_back(std::make_unique<TParam>(std::move(name), param_type));
  items_.back()->SetDataType(type);
  // A rebuild of a stale index already covers the new item; otherwise only its position is added.
  if (indexed_at_ != renames.load(std::memory_order_relaxed))
    Reindex();
  else
    index_.emplace(items_.back()->Name(), items_.size() - 1);
  return *items_.back();
}

// Builds the whole copy before replacing items_, so a failure while copying leaves this collection
// as it was. Each copy starts with the source's name, so its Assign bumps nothing.
void TParams::Assign(const TParams& other) {
  std::vector<std::unique_ptr<TParam>> copy;
  for (const auto& item : other.items_) {
    copy.push_back(std::make_unique<TParam>(item->Name()));
    copy.back()->Assign(*item);
  }
  items_ = std::move(copy);
  Reindex();
}

// Matches names ignoring case and copies the value, keeping each target's spelling and direction;
// unmatched sources are skipped. Since the match ignores case, neither Assign nor the restoring
// SetName counts as a rename, and the index stays valid through the loop.
void TParams::AssignValues(const TParams& other) {
  for (const auto& source : other.items_) {
    if (TParam* target = FindParam(source->Name())) {
      const std::string name = target->Name();
      const TParamType direction = target->ParamType();
      target->Assign(*source);
      target->SetName(name);
      target->SetParamType(direction);
    }
  }
}

// Returns bind names in order of first appearance, dropping repeats ignoring case but keeping the
// first spelling; colons in quotes and comments are skipped. For "WHERE A = :id OR B = :ID AND C =
// 'x:y'" the result is just "id".
std::vector<std::string> ParseParamNames(std::string_view sql) {
  std::vector<std::string> names;
  std::unordered_set<std::string> seen;  // upper case
  const size_t n = sql.size();
  size_t i = 0;
  while (i < n) {
    const char c = sql[i];
    // An unterminated quote runs to the end of the text; the ++i after the inner loop then steps
    // past the end, which ends the outer loop.
    if (c == '\'' || c == '"') {  // literal or quoted identifier; a doubled quote stays inside
      ++i;
      while (i < n) {
        if (sql[i] == c) {
          if (i + 1 < n && sql[i + 1] == c) {
            i += 2;
            continue;
          }
          break;
        }
        ++i;
      }
      ++i;
    } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
      while (i < n && sql[i] != '\n' && sql[i] != '\r') ++i;
    } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
      const size_t end = sql.find("*/", i + 2);
      // An unclosed block comment swallows the rest of the text.
      i = end == std::string_view::npos ? n : end + 2;
    } else if (c == ':') {
      size_t j = i + 1;
      while (j < n && IsNameChar(sql[j])) ++j;
      // Only a colon followed by a name character starts a bind; in "a::b" both colons are
      // consumed together, so b is read as plain text.
      if (j > i + 1) {
        std::string name(sql.substr(i + 1, j - i - 1));
        if (seen.insert(rtl::UpperCase(name)).second) names.push_back(std::move(name));
        i = j;
      } else {
        ++i;  // ":=", "::" or a lone colon
        if (i < n && (sql[i] == '=' || sql[i] == ':')) ++i;
      }
    } else {
      ++i;
    }
  }
  return names;
}

}  // namespace db
