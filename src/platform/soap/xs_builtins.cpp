/*
 * Implements the decimal and date-time value classes. Parsing checks XML Schema text and stores it
 * in canonical parts, and printing rebuilds the text from those parts. TryParse builds a local
 * result and assigns it only on success, so a failed parse leaves the target unchanged; XSToNative
 * turns that failure into EXSConvertError. The date-time also converts to and from the library's
 * TDateTime, and both classes get their type descriptions here.
 */
#include "soap/xs_builtins.h"

#include <cmath>

namespace soap {

// constinit makes these constant data, as the registries expect. The captureless lambda converts
// to the create function pointer; parent is null and the element table is empty.
constinit const TypeInfo xs::Decimal{TypeKind::Class, "TXSDecimal", "", "decimal", nullptr, {}, [] {
                                       return std::unique_ptr<TRemotable>(new TXSDecimal);
                                     }};
constinit const TypeInfo xs::DateTime{
    TypeKind::Class, "TXSDateTime", "", "dateTime", nullptr, {}, [] {
      return std::unique_ptr<TRemotable>(new TXSDateTime);
    }};

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

[[noreturn]] void Refuse(std::string_view text, const char* what) {
  // For example "'1.2.3' is not a valid decimal".
  throw EXSConvertError("'" + std::string(text) + "' is not a valid " + what);
}

// Reads exactly `count` digits at pos.
bool ReadDigits(std::string_view text, size_t& pos, size_t count, int& value) {
  // On failure pos does not move; value may hold partial digits, which callers discard.
  if (pos + count > text.size()) return false;
  value = 0;
  for (size_t i = 0; i < count; ++i) {
    const char c = text[pos + i];
    if (!IsDigit(c)) return false;
    value = value * 10 + (c - '0');
  }
  pos += count;
  return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

// Meant for 0 to 99: 7 gives "07". Every caller passes calendar fields or offset parts within that
// range.
std::string TwoDigits(int value) {
  std::string out(2, '0');
  out[0] = static_cast<char>('0' + value / 10);
  out[1] = static_cast<char>('0' + value % 10);
  return out;
}

}  // namespace

// ---- TXSDecimal

TXSDecimal::TXSDecimal(int64_t value) {
  negative_ = value < 0;
  // Through the unsigned magnitude, so that the lowest value has a form too.
  uint64_t magnitude = negative_ ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  integer_ = std::to_string(magnitude);
}

bool TXSDecimal::TryParse(std::string_view text, TXSDecimal& value) {
  size_t pos = 0;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  std::string integer, fraction;
  while (pos < text.size() && IsDigit(text[pos])) integer += text[pos++];
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    while (pos < text.size() && IsDigit(text[pos])) fraction += text[pos++];
  }
  // Rejects leftover characters and texts without any digit ("", "-", "."), while "+.5" and "7."
  // pass.
  if (pos != text.size() || (integer.empty() && fraction.empty())) return false;
  const size_t first = integer.find_first_not_of('0');
  // Canonical parts: "007.500" gives integer "7" and fraction "5"; "000" gives "0".
  integer = first == std::string::npos ? "0" : integer.substr(first);
  const size_t last = fraction.find_last_not_of('0');
  fraction = last == std::string::npos ? "" : fraction.substr(0, last + 1);
  // Zero is never negative, so "-0.00" reads as "0".
  value.negative_ = negative && !(integer == "0" && fraction.empty());
  value.integer_ = std::move(integer);
  value.fraction_ = std::move(fraction);
  return true;
}

void TXSDecimal::XSToNative(std::string_view text) {
  if (!TryParse(text, *this)) Refuse(text, "decimal");
}

std::string TXSDecimal::NativeToXS() const {
  std::string out = negative_ ? "-" : "";
  out += integer_;
  if (!fraction_.empty()) {
    out += '.';
    out += fraction_;
  }
  return out;
}

bool TXSDecimal::operator==(const TXSDecimal& other) const {
  return negative_ == other.negative_ && integer_ == other.integer_ && fraction_ == other.fraction_;
}

std::strong_ordering TXSDecimal::operator<=>(const TXSDecimal& other) const {
  if (negative_ != other.negative_) {
    return negative_ ? std::strong_ordering::less : std::strong_ordering::greater;
  }
  // Magnitudes: more integer digits is larger; then digit by digit.
  std::strong_ordering magnitude = integer_.size() <=> other.integer_.size();
  if (magnitude == 0) magnitude = integer_.compare(other.integer_) <=> 0;
  if (magnitude == 0) magnitude = fraction_.compare(other.fraction_) <=> 0;
  // Negative values reverse the order: -10 has the larger magnitude, so it is less than -2.
  if (negative_) return 0 <=> magnitude;
  return magnitude;
}

const TypeInfo& TXSDecimal::ClassTypeInfo() const { return xs::Decimal; }
const TypeInfo& TXSDecimal::TypeInfoOfClass() { return xs::Decimal; }

// ---- TXSDateTime

bool TXSDateTime::TryParse(std::string_view text, TXSDateTime& value) {
  size_t pos = 0;
  Value result;
  // Every field is fixed width, so a year must have exactly four digits, and year 0000 is refused.
  if (!ReadDigits(text, pos, 4, result.year) || result.year < 1 || !Expect(text, pos, '-') ||
      !ReadDigits(text, pos, 2, result.month) || !Expect(text, pos, '-') ||
      !ReadDigits(text, pos, 2, result.day) || !Expect(text, pos, 'T') ||
      !ReadDigits(text, pos, 2, result.hour) || !Expect(text, pos, ':') ||
      !ReadDigits(text, pos, 2, result.minute) || !Expect(text, pos, ':') ||
      !ReadDigits(text, pos, 2, result.second))
    return false;
  // The day is checked against rtl::DaysInMonth for its year and month.
  if (result.month < 1 || result.month > 12 || result.day < 1 ||
      result.day > rtl::DaysInMonth(result.year, result.month) || result.hour > 23 ||
      result.minute > 59 || result.second > 59)
    return false;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    const size_t start = pos;
    while (pos < text.size() && IsDigit(text[pos])) ++pos;
    // A '.' needs at least one digit after it. Trailing zeros are dropped, so ".500" keeps "5" and
    // ".000" keeps nothing.
    if (pos == start) return false;
    std::string fraction(text.substr(start, pos - start));
    const size_t last = fraction.find_last_not_of('0');
    result.fraction = last == std::string::npos ? "" : fraction.substr(0, last + 1);
  }
  // Any other character here is left for the final check and refused.
  if (pos < text.size()) {
    if (text[pos] == 'Z') {
      ++pos;
      result.has_zone = true;
    } else if (text[pos] == '+' || text[pos] == '-') {
      const bool minus = text[pos++] == '-';
      int hours = 0, minutes = 0;
      if (!ReadDigits(text, pos, 2, hours) || !Expect(text, pos, ':') ||
          !ReadDigits(text, pos, 2, minutes) || minutes > 59 || hours * 60 + minutes > 14 * 60)
        return false;
      result.has_zone = true;
      // "-05:30" gives -330.
      result.zone_minutes = (minus ? -1 : 1) * (hours * 60 + minutes);
    }
  }
  if (pos != text.size()) return false;
  value.v_ = std::move(result);
  return true;
}

void TXSDateTime::XSToNative(std::string_view text) {
  if (!TryParse(text, *this)) Refuse(text, "dateTime");
}

std::string TXSDateTime::NativeToXS() const {
  std::string year = std::to_string(v_.year);
  // Pads short years: 42 becomes "0042".
  std::string out = std::string(4 - std::min<size_t>(4, year.size()), '0') + year;
  out += '-' + TwoDigits(v_.month) + '-' + TwoDigits(v_.day) + 'T' + TwoDigits(v_.hour) + ':' +
         TwoDigits(v_.minute) + ':' + TwoDigits(v_.second);
  if (!v_.fraction.empty()) out += '.' + v_.fraction;
  if (v_.has_zone) {
    // Offset zero prints as "Z", so "+00:00" and "-00:00" come back as "Z".
    if (v_.zone_minutes == 0) {
      out += 'Z';
    } else {
      const int magnitude = std::abs(v_.zone_minutes);
      out += v_.zone_minutes < 0 ? '-' : '+';
      out += TwoDigits(magnitude / 60) + ':' + TwoDigits(magnitude % 60);
    }
  }
  return out;
}

rtl::TDateTime TXSDateTime::AsDateTime() const {
  int millisecond = 0;
  // Takes the first three fraction digits, padded with zeros: "5" gives 500 ms and "1234" gives
  // 123 ms, cut rather than rounded.
  for (size_t i = 0; i < 3; ++i) {
    millisecond = millisecond * 10 + (i < v_.fraction.size() ? v_.fraction[i] - '0' : 0);
  }
  const rtl::TDateTime date = rtl::EncodeDate(v_.year, v_.month, v_.day);
  const rtl::TDateTime time = rtl::EncodeTime(v_.hour, v_.minute, v_.second, millisecond);
  // Before the epoch the fraction still counts forward in the day.
  return date >= 0 ? date + time : date - time;
}

void TXSDateTime::SetAsDateTime(rtl::TDateTime value) {
  Value result;
  uint16_t year, month, day, hour, minute, second, millisecond;
  rtl::DecodeDate(value, year, month, day);
  rtl::DecodeTime(value, hour, minute, second, millisecond);
  result.year = year;
  result.month = month;
  result.day = day;
  result.hour = hour;
  result.minute = minute;
  result.second = second;
  // 50 ms gives "1050", then "050", then "05". Zero milliseconds leave no fraction.
  if (millisecond != 0) {
    std::string digits = std::to_string(1000 + millisecond).substr(1);
    result.fraction = digits.substr(0, digits.find_last_not_of('0') + 1);
  }
  // Result is a fresh Value, so any earlier time zone is dropped.
  v_ = std::move(result);
}

// Fractions are stored without trailing zeros, so ".5" and ".50" compare equal. The zone flag and
// offset must both match.
bool TXSDateTime::operator==(const TXSDateTime& other) const { return v_ == other.v_; }

const TypeInfo& TXSDateTime::ClassTypeInfo() const { return xs::DateTime; }
const TypeInfo& TXSDateTime::TypeInfoOfClass() { return xs::DateTime; }

}  // namespace soap
