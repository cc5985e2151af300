#pragma once

// The run time's value classes for xs:decimal and xs:dateTime. Records hold
// them as owned objects. Both keep their value exactly as written: a decimal
// never passes through a binary floating-point number, a date-time keeps its
// fraction of a second digit for digit and its time-zone offset.

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "rtl/datetime.h"
#include "soap/remotable.h"

namespace soap {

// Raised for a text that is not a valid xs:decimal or xs:dateTime.
class EXSConvertError : public rtl::EConvertError {
 public:
  using rtl::EConvertError::EConvertError;
  const char* ClassName() const override { return "EXSConvertError"; }
};

class TXSDecimal : public TRemotable {
 public:
  TXSDecimal() = default;  // zero
  explicit TXSDecimal(std::string_view text) { XSToNative(text); }
  explicit TXSDecimal(int64_t value);

  // Reads the XML Schema form: optional sign, digits with at most one '.',
  // at least one digit ("-1.50", "+.5", "7."). Raises EXSConvertError.
  void XSToNative(std::string_view text);
  static bool TryParse(std::string_view text, TXSDecimal& value);
  // The canonical form: no '+', no leading zeros, no trailing fraction zeros,
  // no '.' for whole numbers, "0" for zero ("-1.5", "7", "0.05").
  std::string NativeToXS() const;

  bool IsNegative() const { return negative_; }
  // The digits before and after the point, canonical (integer part "0" for
  // values below one, fraction without trailing zeros).
  const std::string& IntegerDigits() const { return integer_; }
  const std::string& FractionDigits() const { return fraction_; }

  // Numeric comparison (1.50 == 1.5).
  bool operator==(const TXSDecimal& other) const;
  std::strong_ordering operator<=>(const TXSDecimal& other) const;

  const TypeInfo& ClassTypeInfo() const override;
  static const TypeInfo& TypeInfoOfClass();

 private:
  bool negative_ = false;  // never true for zero
  std::string integer_ = "0";
  std::string fraction_;
};

class TXSDateTime : public TRemotable {
 public:
  TXSDateTime() = default;  // 0001-01-01T00:00:00, no time zone
  explicit TXSDateTime(std::string_view text) { XSToNative(text); }

  // Reads "YYYY-MM-DDThh:mm:ss[.fraction][Z|(+|-)hh:mm]" (years 0001 to
  // 9999, real calendar days, hours 0 to 23, offsets up to 14:00). Raises
  // EXSConvertError.
  void XSToNative(std::string_view text);
  static bool TryParse(std::string_view text, TXSDateTime& value);
  // The same form, fraction without trailing zeros, "Z" for offset zero.
  std::string NativeToXS() const;

  // Calendar fields of the value as written (no time-zone conversion).
  int Year() const { return v_.year; }
  int Month() const { return v_.month; }
  int Day() const { return v_.day; }
  int Hour() const { return v_.hour; }
  int Minute() const { return v_.minute; }
  int Second() const { return v_.second; }
  // The fraction of a second as written, without trailing zeros ("5" for .500).
  const std::string& FractionDigits() const { return v_.fraction; }
  bool HasTimeZone() const { return v_.has_zone; }
  int ZoneOffsetMinutes() const { return v_.zone_minutes; }

  // Conversion to and from the library's date-time (days since 1899-12-30),
  // on the value as written, to the millisecond: the fraction is cut after
  // three digits; SetAsDateTime leaves no time zone.
  rtl::TDateTime AsDateTime() const;
  void SetAsDateTime(rtl::TDateTime value);

  // Equal fields, fraction compared as a number, same zone (or both none).
  bool operator==(const TXSDateTime& other) const;

  const TypeInfo& ClassTypeInfo() const override;
  static const TypeInfo& TypeInfoOfClass();

 private:
  struct Value {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    std::string fraction;
    bool has_zone = false;
    int zone_minutes = 0;
    bool operator==(const Value&) const = default;
  };
  Value v_;
};

}  // namespace soap
