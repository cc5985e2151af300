#pragma once

// Field and parameter kinds, and the named parameters of statements: TParam
// (a name, a kind and a value), TParams (an ordered collection that owns its
// parameters and finds them by name ignoring case, in constant time) and
// ParseParamNames (the :NAME parameters of a statement's text). Errors are
// rtl::EDatabaseError. Single-threaded; a const lookup may bring the name
// index up to date, so a collection is not read from two threads at once.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "rtl/variant.h"

namespace db {

// The kind of a field or parameter.
enum class TFieldType {
  ftUnknown,
  ftString,
  ftSmallint,
  ftInteger,
  ftLargeint,
  ftBoolean,
  ftFloat,
  ftCurrency,
  ftDateTime,
  ftMemo,
  ftBlob,
};

const char* FieldTypeName(TFieldType type);
// Large objects: memo (text) and blob (bytes).
inline bool IsBlobType(TFieldType type) {
  return type == TFieldType::ftMemo || type == TFieldType::ftBlob;
}

enum class TParamType { ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult };

// One named parameter of a statement, or an entry of a standalone collection.
// An unset parameter reads as null; its As... readers give "", 0, false.
class TParam {
 public:
  explicit TParam(std::string name, TParamType type = TParamType::ptInput)
      : name_(std::move(name)), param_type_(type) {}

  const std::string& Name() const { return name_; }
  void SetName(std::string name);
  TFieldType DataType() const { return data_type_; }
  void SetDataType(TFieldType type) { data_type_ = type; }
  TParamType ParamType() const { return param_type_; }
  void SetParamType(TParamType type) { param_type_ = type; }

  // The value; Null while nothing was assigned.
  const rtl::Variant& Value() const { return value_; }
  // Keeps the value's kind; the data type follows it while it was unknown.
  void SetValue(const rtl::Variant& value);
  bool IsNull() const { return value_.IsClear(); }
  // Back to null; the data type stays.
  void Clear() { value_ = rtl::Variant::Null(); }
  // Whether a value (null included) was ever assigned.
  bool Bound() const { return bound_; }

  std::string AsString() const { return value_.AsString(); }
  void SetAsString(std::string value);
  int64_t AsInteger() const;
  void SetAsInteger(int64_t value);
  double AsFloat() const;
  void SetAsFloat(double value);
  rtl::Currency AsCurrency() const;
  void SetAsCurrency(rtl::Currency value);
  rtl::TDateTime AsDateTime() const;
  void SetAsDateTime(rtl::TDateTime value);
  bool AsBoolean() const;
  void SetAsBoolean(bool value);
  // Bytes of a large object (memo or blob); bound as bytes.
  void SetBlobData(std::string bytes, TFieldType type = TFieldType::ftBlob);

  // Name, kinds and value.
  void Assign(const TParam& other);

 private:
  void Set(rtl::Variant value, TFieldType type);

  std::string name_;
  TParamType param_type_;
  TFieldType data_type_ = TFieldType::ftUnknown;
  rtl::Variant value_ = rtl::Variant::Null();
  bool bound_ = false;
};

// An ordered collection of parameters; lookups ignore ASCII case and take
// constant time (an index by name, rebuilt after a parameter is renamed).
class TParams {
 public:
  TParams() = default;
  TParams(const TParams& other) { Assign(other); }
  TParams& operator=(const TParams& other) {
    if (this != &other) Assign(other);
    return *this;
  }

  int Count() const { return static_cast<int>(items_.size()); }
  TParam& operator[](int index) { return Items(index); }
  const TParam& operator[](int index) const { return Items(index); }
  TParam& Items(int index);
  const TParam& Items(int index) const;
  // The first parameter of that name; null when there is none.
  TParam* FindParam(std::string_view name);
  const TParam* FindParam(std::string_view name) const;
  // Raises EDatabaseError "Parameter 'X' not found".
  TParam& ParamByName(std::string_view name);
  const TParam& ParamByName(std::string_view name) const;

  TParam& CreateParam(TFieldType type, std::string name, TParamType param_type);
  void Clear() {
    items_.clear();
    index_.clear();
  }
  void Assign(const TParams& other);
  // Copies the values (and kinds) of the parameters of `other` whose names
  // appear here.
  void AssignValues(const TParams& other);

 private:
  // ASCII case-insensitive hashing and equality of names.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const;
  };
  struct NameEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  static constexpr size_t kNoPosition = static_cast<size_t>(-1);
  // The position of an index in range; raises otherwise.
  size_t Checked(int index) const;
  // The position of the first parameter of that name; kNoPosition when none.
  size_t Position(std::string_view name) const;
  void Reindex() const;

  std::vector<std::unique_ptr<TParam>> items_;
  // Position of the first item of each name, as of renames_ (a count of
  // renames of any parameter that changed a name ignoring case). A cache of
  // the lookups: const lookups bring it up to date.
  mutable std::unordered_map<std::string, size_t, NameHash, NameEqual> index_;
  mutable uint64_t indexed_at_ = 0;
};

// The parameter names of a statement in order of first appearance, each name
// once (compared ignoring case): ':' followed by letters, digits and '_'
// (also all-digit names such as ":1"), outside quoted literals, quoted
// identifiers and comments, and never the ':' of ":=".
std::vector<std::string> ParseParamNames(std::string_view sql);

}  // namespace db
