#pragma once

// rtl::Variant, the original's tagged value (empty, null, integers of each
// width, floats, currency, date-time, Boolean, UTF-8 text), with its
// conversions, and the fixed-point Currency. Conversions to and from text
// read the process-wide format settings (format_settings.h) and raise
// rtl::EVariantError or rtl::EConvertError when a value does not convert. A
// plain value; safe from any thread while nobody changes those settings.

#include <cstdint>
#include <string>
#include <variant>

#include "rtl/datetime.h"

namespace rtl {

// Fixed-point money: the value times 10,000, as the original's currency type.
struct Currency {
  int64_t scaled = 0;
  static Currency FromDouble(double value);  // rounds half away from zero
  double ToDouble() const { return static_cast<double>(scaled) / 10000.0; }
  bool operator==(const Currency&) const = default;
};

// The kinds a tagged value can hold. Integer kinds keep their width so that
// callers can accept or refuse a kind plainly (NUMERO takes SmallInt, Integer
// and Byte, never Int64 or ShortInt).
enum class VarType {
  Empty,
  Null,
  SmallInt,  // signed 16-bit
  Integer,   // signed 32-bit
  Byte,      // unsigned 8-bit
  ShortInt,  // signed 8-bit
  Word,      // unsigned 16-bit
  LongWord,  // unsigned 32-bit
  Int64,
  Single,
  Double,
  Currency,
  DateTime,
  Boolean,
  String,  // UTF-8 text
};

const char* VarTypeName(VarType type);

// A tagged value: empty, null, a number of some kind, a date-time, a Boolean
// or a text. Conversions follow the original's variant rules and the
// library's format settings.
class Variant {
 public:
  Variant() = default;  // Empty
  Variant(int value) : type_(VarType::Integer), payload_(int64_t{value}) {}
  Variant(double value) : type_(VarType::Double), payload_(value) {}
  Variant(bool value) : type_(VarType::Boolean), payload_(value) {}
  Variant(const char* value) : type_(VarType::String), payload_(std::string(value)) {}
  Variant(std::string value) : type_(VarType::String), payload_(std::move(value)) {}
  Variant(std::string_view value) : type_(VarType::String), payload_(std::string(value)) {}
  Variant(Currency value) : type_(VarType::Currency), payload_(value.scaled) {}

  static Variant Null();
  static Variant FromSmallInt(int16_t value);
  static Variant FromInteger(int32_t value) { return Variant(int{value}); }
  static Variant FromByte(uint8_t value);
  static Variant FromShortInt(int8_t value);
  static Variant FromWord(uint16_t value);
  static Variant FromLongWord(uint32_t value);
  static Variant FromInt64(int64_t value);
  static Variant FromSingle(float value);
  static Variant FromDouble(double value) { return Variant(value); }
  static Variant FromDateTime(TDateTime value);

  VarType Type() const { return type_; }
  bool IsEmpty() const { return type_ == VarType::Empty; }
  bool IsNull() const { return type_ == VarType::Null; }
  // Empty or Null.
  bool IsClear() const { return IsEmpty() || IsNull(); }
  bool IsIntegral() const;  // any integer kind
  bool IsNumeric() const;   // integer kinds, Single, Double, Currency
  bool IsString() const { return type_ == VarType::String; }

  // Empty and Null give ""; numbers with the library's decimal separator and
  // no grouping (integral values without decimals); date-times as
  // DateTimeToStr; Booleans "True"/"False".
  std::string AsString() const;
  // The text of a String, without a copy (only for IsString()).
  const std::string& Text() const { return std::get<std::string>(payload_); }
  // Empty gives false, 0, 0.0; Null raises EVariantError; texts are parsed
  // with the library's settings (EVariantError when they do not convert).
  bool AsBoolean() const;
  int64_t AsInteger() const;  // floats round half to even, as the original
  double AsFloat() const {
    // Inline for the kinds a walk reads row after row.
    if (type_ == VarType::Double) return std::get<double>(payload_);
    if (type_ == VarType::Integer) return static_cast<double>(std::get<int64_t>(payload_));
    return OtherAsFloat();
  }
  TDateTime AsDateTime() const;
  Currency AsCurrency() const;

  // Strict equality of kind and payload.
  bool operator==(const Variant& other) const = default;

 private:
  double OtherAsFloat() const;

  VarType type_ = VarType::Empty;
  std::variant<std::monostate, int64_t, double, bool, std::string> payload_;
};

// The original's free-function spelling.
inline std::string VarToStr(const Variant& value) { return value.AsString(); }
inline bool VarIsNull(const Variant& value) { return value.IsNull(); }
inline bool VarIsEmpty(const Variant& value) { return value.IsEmpty(); }

}  // namespace rtl
