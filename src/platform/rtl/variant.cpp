/*
 * Implements Variant's factories and conversions and Currency's rounding. Each conversion switches
 * on type_ and reads the matching payload_ alternative: integer kinds as int64_t, Single, Double
 * and DateTime as double, Currency as its scaled int64_t. The numeric kinds mostly go through
 * AsFloat, texts are trimmed and parsed with the rtl parsers, and a kind or text that does not
 * convert raises through CannotConvert, which names both kinds; an out-of-range Currency raises
 * EConvertError instead.
 */
#include "rtl/variant.h"

#include <cmath>
#include <limits>

#include "rtl/exceptions.h"
#include "rtl/format.h"
#include "rtl/format_settings.h"
#include "rtl/text.h"

namespace rtl {

// std::round takes halves away from zero: a scaled 12.5 becomes 13 and -12.5 becomes -13.
Currency Currency::FromDouble(double value) {
  const double scaled = std::round(value * 10000.0);
  // The bound stays under the int64_t limit of about 9.22e18, and as a negated comparison it also
  // rejects NaN, for which every comparison is false.
  if (!(std::fabs(scaled) < 9.2e18)) throw EConvertError("Currency value out of range");
  return Currency{static_cast<int64_t>(scaled)};
}

const char* VarTypeName(VarType type) {
  switch (type) {
    case VarType::Empty:
      return "Empty";
    case VarType::Null:
      return "Null";
    case VarType::SmallInt:
      return "SmallInt";
    case VarType::Integer:
      return "Integer";
    case VarType::Byte:
      return "Byte";
    case VarType::ShortInt:
      return "ShortInt";
    case VarType::Word:
      return "Word";
    case VarType::LongWord:
      return "LongWord";
    case VarType::Int64:
      return "Int64";
    case VarType::Single:
      return "Single";
    case VarType::Double:
      return "Double";
    case VarType::Currency:
      return "Currency";
    case VarType::DateTime:
      // DateTime is named "Date", the word the conversion messages use.
      return "Date";
    case VarType::Boolean:
      return "Boolean";
    case VarType::String:
      return "String";
  }
  return "Unknown";
}

namespace {

[[noreturn]] void CannotConvert(VarType from, const char* to) {
  throw EVariantError(std::string("Could not convert variant of type (") + VarTypeName(from) +
                      ") into type (" + to + ")");
}

// Currency as text, exact to its four decimals (a double would keep only 15
// digits of a large amount).
std::string CurrencyToStr(int64_t scaled) {
  const bool negative = scaled < 0;
  // Negation in unsigned arithmetic, so even the most negative int64_t gets its magnitude without
  // overflow.
  const uint64_t magnitude =
      negative ? ~static_cast<uint64_t>(scaled) + 1 : static_cast<uint64_t>(scaled);
  std::string text = (negative ? "-" : "") + std::to_string(magnitude / 10000);
  // Adding 10000 and dropping the leading 1 pads the fraction to four digits before trailing zeros
  // go: -12500 gives "-1" and "25", joined by the decimal separator, while 10000 gives plain "1".
  std::string decimals = std::to_string(magnitude % 10000 + 10000).substr(1);
  while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
  if (!decimals.empty()) text += Settings().DecimalSeparator + decimals;
  return text;
}

// A float rounded to the nearest integer, half to even as the original.
int64_t RoundToInteger(double value, VarType from) {
  // The negated bound rejects NaN as well as values too large for int64_t; nearbyint then follows
  // the current rounding mode, which by default sends halves to the even neighbour, 2.5 to 2 and
  // 3.5 to 4.
  if (!(std::fabs(value) < 9.2e18)) CannotConvert(from, "Integer");
  return static_cast<int64_t>(std::nearbyint(value));
}

}  // namespace

Variant Variant::Null() {
  Variant v;
  v.type_ = VarType::Null;
  return v;
}

// Each integer kind keeps its value widened to int64_t; only type_ remembers the width.
#define RTL_INTEGER_FACTORY(Name, Kind, CType) \
  Variant Variant::Name(CType value) {         \
    Variant v;                                 \
    v.type_ = VarType::Kind;                   \
    v.payload_ = int64_t{value};               \
    return v;                                  \
  }
RTL_INTEGER_FACTORY(FromSmallInt, SmallInt, int16_t)
RTL_INTEGER_FACTORY(FromByte, Byte, uint8_t)
RTL_INTEGER_FACTORY(FromShortInt, ShortInt, int8_t)
RTL_INTEGER_FACTORY(FromWord, Word, uint16_t)
RTL_INTEGER_FACTORY(FromLongWord, LongWord, uint32_t)
RTL_INTEGER_FACTORY(FromInt64, Int64, int64_t)
#undef RTL_INTEGER_FACTORY

Variant Variant::FromSingle(float value) {
  Variant v;
  v.type_ = VarType::Single;
  // The float is widened exactly, so 0.1f keeps its float error, which is why AsString prints a
  // Single with 7 significant digits.
  v.payload_ = double{value};
  return v;
}

Variant Variant::FromDateTime(TDateTime value) {
  Variant v;
  v.type_ = VarType::DateTime;
  v.payload_ = value;
  return v;
}

bool Variant::IsIntegral() const {
  switch (type_) {
    case VarType::SmallInt:
    case VarType::Integer:
    case VarType::Byte:
    case VarType::ShortInt:
    case VarType::Word:
    case VarType::LongWord:
    case VarType::Int64:
      return true;
    default:
      return false;
  }
}

bool Variant::IsNumeric() const {
  return IsIntegral() || type_ == VarType::Single || type_ == VarType::Double ||
         type_ == VarType::Currency;
}

std::string Variant::AsString() const {
  switch (type_) {
    case VarType::Empty:
    case VarType::Null:
      return "";
    case VarType::Boolean:
      return std::get<bool>(payload_) ? "True" : "False";
    case VarType::String:
      return std::get<std::string>(payload_);
    case VarType::DateTime:
      return DateTimeToStr(std::get<double>(payload_));
    case VarType::Currency:
      return CurrencyToStr(std::get<int64_t>(payload_));
    case VarType::Single:  // the digits a Single holds: 0.1f reads "0,1"
      return FloatToStrGeneral(std::get<double>(payload_), 7);
    case VarType::Double:
      return FloatToStr(std::get<double>(payload_));
    default:
      return IntToStr(std::get<int64_t>(payload_));
  }
}

double Variant::OtherAsFloat() const {
  switch (type_) {
    case VarType::Empty:
      return 0.0;
    case VarType::Null:
      // CannotConvert never returns, so no case falls through into the next.
      CannotConvert(type_, "Double");
    case VarType::Boolean:
      // True reads as -1 and false as 0, in AsInteger too.
      return std::get<bool>(payload_) ? -1.0 : 0.0;
    case VarType::String: {
      double value = 0;
      if (!TryStrToFloat(Trim(std::get<std::string>(payload_)), value))
        CannotConvert(type_, "Double");
      return value;
    }
    case VarType::Currency:
      return static_cast<double>(std::get<int64_t>(payload_)) / 10000.0;
    case VarType::Single:
    case VarType::Double:
    case VarType::DateTime:
      return std::get<double>(payload_);
    default:
      return static_cast<double>(std::get<int64_t>(payload_));
  }
}

int64_t Variant::AsInteger() const {
  if (IsIntegral()) return std::get<int64_t>(payload_);
  switch (type_) {
    case VarType::Empty:
      return 0;
    case VarType::Null:
      CannotConvert(type_, "Integer");
    case VarType::Boolean:
      return std::get<bool>(payload_) ? -1 : 0;
    case VarType::String: {
      const std::string text = Trim(std::get<std::string>(payload_));
      int64_t whole = 0;
      // Whole-number text is read exactly first, so digits beyond a double's precision survive;
      // only otherwise is it read as a float and rounded, "2.5" giving 2.
      if (TryStrToInt(text, whole)) return whole;
      double value = 0;
      if (!TryStrToFloat(text, value)) CannotConvert(type_, "Integer");
      return RoundToInteger(value, type_);
    }
    default:
      // The remaining kinds go through AsFloat, so a Currency of 2.5 gives 2.
      return RoundToInteger(AsFloat(), type_);
  }
}

bool Variant::AsBoolean() const {
  switch (type_) {
    case VarType::Empty:
      return false;
    case VarType::Null:
      CannotConvert(type_, "Boolean");
    case VarType::Boolean:
      return std::get<bool>(payload_);
    case VarType::String: {
      const std::string text = Trim(std::get<std::string>(payload_));
      // Case is ignored for ASCII letters only; other text counts as true when it parses to a
      // nonzero number, " 0 " being false after trimming.
      if (SameText(text, "True")) return true;
      if (SameText(text, "False")) return false;
      double value = 0;
      if (!TryStrToFloat(text, value)) CannotConvert(type_, "Boolean");
      return value != 0.0;
    }
    default:
      return AsFloat() != 0.0;
  }
}

TDateTime Variant::AsDateTime() const {
  switch (type_) {
    case VarType::Empty:
      return 0.0;
    case VarType::Null:
      CannotConvert(type_, "Date");
    case VarType::Boolean:
      // Booleans are refused as dates even though they convert to floats.
      CannotConvert(type_, "Date");
    case VarType::String: {
      TDateTime value = 0;
      if (!TryStrToDateTime(Trim(std::get<std::string>(payload_)), value))
        CannotConvert(type_, "Date");
      return value;
    }
    default:
      return AsFloat();
  }
}

Currency Variant::AsCurrency() const {
  if (type_ == VarType::Currency) return Currency{std::get<int64_t>(payload_)};
  // Other kinds go through AsFloat and FromDouble's rounding, so Null, unparsable texts and
  // out-of-range values raise.
  return Currency::FromDouble(AsFloat());
}

}  // namespace rtl
