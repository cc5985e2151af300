// Number and date formatting and parsing with the original's pattern languages.
#include "rtl/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "rtl/exceptions.h"
#include "rtl/format_settings.h"
#include "rtl/text.h"

namespace rtl {

namespace {

// ---------------------------------------------------------------------------
// Decimal digits of a number.

// |value| = 0.digits x 10^exponent; digits has no trailing zeros and is empty
// for zero. Kept in place: a number has at most 17 significant digits, and a
// rounding carry adds one.
struct Decimal {
  char digits[20] = {};
  int count = 0;
  int exponent = 0;
  bool negative = false;
  bool IsZero() const { return count == 0; }
  std::string_view Digits() const { return {digits, static_cast<size_t>(count)}; }
};

void StripTrailingZeros(Decimal& d) {
  while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
  if (d.count == 0) d.exponent = 0;
}

// The value rounded (correctly, from its binary value) to `precision`
// significant digits. Later roundings work on these digits, so a value typed
// as 1.0005 rounds as the decimal text it was written from, not as its slightly
// smaller binary neighbour.
Decimal ToDecimal(double value, int precision) {
  Decimal d;
  if (value == 0) return d;
  d.negative = value < 0;
  char buffer[64];
  // Reads "d.ddde[+-]x", as to_chars writes it.
  auto read = [&d](const char* begin, const char* end) {
    const char* p = begin;
    for (; p != end && *p != 'e'; ++p) {
      if (*p >= '0' && *p <= '9' && d.count < 18) d.digits[d.count++] = *p;
    }
    int exponent = 0;
    if (p != end) {
      ++p;
      if (p != end && *p == '+') ++p;
      std::from_chars(p, end, exponent);
    }
    d.exponent = exponent + 1;
    StripTrailingZeros(d);
  };
  // A whole number below 10^15 is its own digits.
  if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
    const auto whole = static_cast<uint64_t>(std::fabs(value));
    const auto written = std::to_chars(d.digits, d.digits + sizeof d.digits, whole);
    d.count = static_cast<int>(written.ptr - d.digits);
    if (d.count <= precision) {
      d.exponent = d.count;
      StripTrailingZeros(d);
      return d;
    }
    d.count = 0;
  }
  // The shortest text that reads back as the value lies within half a unit
  // in the last place of it, closer than half a step of any grid of 15 or
  // fewer significant digits: when it fits in `precision` digits it is the
  // value rounded to them. It is much cheaper to find than a fixed precision.
  if (precision <= 15) {
    const auto shortest = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                        std::chars_format::scientific);
    int places = 0;
    for (const char* p = buffer; p != shortest.ptr && *p != 'e'; ++p) places += *p != '.';
    if (places <= precision) {
      read(buffer, shortest.ptr);
      return d;
    }
  }
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::scientific, precision - 1);
  read(buffer, result.ptr);
  return d;
}

// Keeps the first `keep` digits, rounding half away from zero on the digit
// that follows; a negative count rounds everything away.
void RoundDigits(Decimal& d, int keep) {
  if (d.IsZero() || keep >= d.count) return;
  if (keep < 0) {
    d.count = 0;
    d.exponent = 0;
    return;
  }
  const bool up = d.digits[keep] >= '5';
  d.count = keep;
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i < 0) {
      std::memmove(d.digits + 1, d.digits, static_cast<size_t>(keep));
      d.digits[0] = '1';
      ++d.count;
      ++d.exponent;
    } else {
      ++d.digits[i];
    }
  }
  StripTrailingZeros(d);
}

std::string NonFinite(double value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

// ---------------------------------------------------------------------------
// Number patterns.

// Index just past the closing quote of the literal that opens at i.
size_t SkipQuoted(std::string_view text, size_t i) {
  const size_t close = text.find(text[i], i + 1);
  return close == std::string_view::npos ? text.size() : close + 1;
}

// Appends the text of the literal that opens at i (an unclosed quote runs to
// the end) and returns the index past it.
template <class Out>
size_t AppendQuoted(Out& out, std::string_view text, size_t i) {
  const size_t close = text.find(text[i], i + 1);
  if (close == std::string_view::npos) {
    out.append(text.substr(i + 1));
    return text.size();
  }
  out.append(text.substr(i + 1, close - i - 1));
  return close + 1;
}

bool IsExponentAt(std::string_view text, size_t i) {
  return (text[i] == 'E' || text[i] == 'e') && i + 1 < text.size() &&
         (text[i + 1] == '+' || text[i + 1] == '-');
}

// Number of '0' after an exponent marker at i (the original reads up to four).
int ExponentDigits(std::string_view text, size_t i) {
  int n = 0;
  for (size_t j = i + 2; j < text.size() && text[j] == '0' && n < 4; ++j) ++n;
  return n;
}

// The sections of a pattern that count: positive, negative and zero; text
// after a third ';' is never shown.
struct Sections {
  std::string_view part[3];
  size_t count = 0;
};

Sections SplitSections(std::string_view pattern) {
  Sections sections;
  size_t start = 0;
  for (size_t i = 0; i < pattern.size();) {
    if (pattern[i] == '\'' || pattern[i] == '"') {
      i = SkipQuoted(pattern, i);
    } else if (pattern[i] == ';') {
      sections.part[sections.count++] = pattern.substr(start, i - start);
      if (sections.count == std::size(sections.part)) return sections;
      start = ++i;
    } else {
      ++i;
    }
  }
  sections.part[sections.count++] = pattern.substr(start);
  return sections;
}

struct NumberSection {
  std::string_view text;
  int intPlaces = 0;   // digit places before the decimal point
  int minInt = 0;      // integer digits always shown (from the first '0')
  int fracPlaces = 0;  // digit places after the decimal point
  int minFrac = 0;     // decimals always shown (up to the last '0')
  bool grouping = false;
  bool scientific = false;
};

NumberSection AnalyseSection(std::string_view text) {
  NumberSection s;
  s.text = text;
  bool afterPoint = false;
  int firstZero = -1;
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '\'' || c == '"') {
      i = SkipQuoted(text, i);
      continue;
    }
    if (IsExponentAt(text, i)) {
      s.scientific = true;
      break;  // what follows the exponent places is literal
    }
    if (c == '0' || c == '#') {
      if (!afterPoint) {
        if (c == '0' && firstZero < 0) firstZero = s.intPlaces;
        ++s.intPlaces;
      } else {
        ++s.fracPlaces;
        if (c == '0') s.minFrac = s.fracPlaces;
      }
    } else if (c == '.') {
      afterPoint = true;
    } else if (c == ',') {
      s.grouping = true;
    }
    ++i;
  }
  s.minInt = firstZero < 0 ? 0 : s.intPlaces - firstZero;
  if (s.scientific) s.grouping = false;
  return s;
}

// The digits a section shows for a number.
struct NumberParts {
  std::string integer;   // integer digits, without leading zeros beyond minInt
  std::string fraction;  // decimals, without trailing zeros beyond minFrac
  int exponent = 0;      // for scientific sections
  bool zero = true;      // the number as shown is zero
};

NumberParts Digits(const NumberSection& s, Decimal d) {
  NumberParts parts;
  int intCount = 0;   // integer digits taken from d
  int fracStart = 0;  // index in d.digits of the first decimal
  if (s.scientific) {
    RoundDigits(d, std::max(1, s.intPlaces + s.fracPlaces));
    parts.exponent = d.IsZero() ? 0 : d.exponent - s.intPlaces;
    intCount = d.IsZero() ? 0 : s.intPlaces;
    fracStart = s.intPlaces;
  } else {
    RoundDigits(d, d.exponent + s.fracPlaces);
    intCount = std::max(0, d.exponent);
    fracStart = d.exponent;
  }
  parts.zero = d.IsZero();
  if (d.IsZero()) intCount = 0;
  // Leading zeros up to minInt, the digits, and zeros for the places past them.
  const int taken = std::min(intCount, d.count);
  parts.integer.assign(static_cast<size_t>(std::max(0, s.minInt - intCount)), '0');
  parts.integer.append(d.digits, static_cast<size_t>(taken));
  parts.integer.append(static_cast<size_t>(intCount - taken), '0');
  // The decimals: digit fracStart + i, or a zero outside the digits.
  int shown = s.fracPlaces;
  parts.fraction.assign(static_cast<size_t>(shown), '0');
  for (int i = std::max(0, -fracStart); i < shown && fracStart + i < d.count; ++i)
    parts.fraction[static_cast<size_t>(i)] = d.digits[fracStart + i];
  while (shown > s.minFrac && parts.fraction[static_cast<size_t>(shown - 1)] == '0') --shown;
  parts.fraction.resize(static_cast<size_t>(shown));
  return parts;
}

// Text written into a buffer on the stack, for an output whose length is
// known to fit.
struct StackText {
  char data[128];
  size_t size = 0;
  void operator+=(char c) { data[size++] = c; }
  void append(std::string_view text) {
    std::memcpy(data + size, text.data(), text.size());
    size += text.size();
  }
  void operator+=(std::string_view text) { append(text); }
};

template <class Out>
void RenderSection(Out& out, const NumberSection& s, const NumberParts& parts, bool minus) {
  const FormatSettings& fs = Settings();
  if (minus) out += '-';
  const int places = s.intPlaces;
  const int length = static_cast<int>(parts.integer.size());
  // The integer digit `pos` places left of the decimal point.
  auto emitInt = [&](int pos) {
    out += parts.integer[static_cast<size_t>(length - 1 - pos)];
    if (s.grouping && pos > 0 && pos % 3 == 0) out += fs.ThousandSeparator;
  };
  auto emitAllInt = [&](int from) {
    for (int pos = length - 1; pos >= from; --pos) emitInt(pos);
  };
  int intSeen = 0, fracSeen = 0;
  bool afterPoint = false, afterExponent = false;
  const std::string_view text = s.text;
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '\'' || c == '"') {
      i = AppendQuoted(out, text, i);
      continue;
    }
    if (!afterExponent && IsExponentAt(text, i)) {
      const int width = ExponentDigits(text, i);
      out += c;
      if (parts.exponent < 0) {
        out += '-';
      } else if (text[i + 1] == '+') {
        out += '+';
      }
      std::string digits = std::to_string(std::abs(parts.exponent));
      if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
      out += digits;
      i += 2 + static_cast<size_t>(width);
      afterExponent = true;
      continue;
    }
    if (afterExponent && (c == '0' || c == '#' || c == '.' || c == ',')) {
      ++i;  // no digit places after the exponent
      continue;
    }
    if (c == '0' || c == '#') {
      if (!afterPoint) {
        if (intSeen == 0) emitAllInt(places);  // digits beyond the places go first
        const int pos = places - 1 - intSeen++;
        if (pos < length) emitInt(pos);
      } else {
        if (fracSeen < static_cast<int>(parts.fraction.size()))
          out += parts.fraction[static_cast<size_t>(fracSeen)];
        ++fracSeen;
      }
    } else if (c == '.') {
      if (!afterPoint) {
        if (places == 0) emitAllInt(0);
        afterPoint = true;
        if (!parts.fraction.empty()) out += fs.DecimalSeparator;
      }
    } else if (c != ',') {
      out += c;
    }
    ++i;
  }
}

std::string RenderSection(const NumberSection& s, const NumberParts& parts, bool minus) {
  // Every pattern character gives at most one character, every digit at most
  // two with its group separator, an exponent at most its sign and 3 digits.
  const size_t bound = 1 + s.text.size() + 2 * parts.integer.size() + parts.fraction.size() + 8;
  if (bound <= sizeof StackText::data) {
    StackText out;
    RenderSection(out, s, parts, minus);
    return std::string(out.data, out.size);
  }
  std::string out;
  RenderSection(out, s, parts, minus);
  return out;
}

std::string FloatToText(double value, int precision) {
  if (!std::isfinite(value)) return NonFinite(value);
  const Decimal d = ToDecimal(value, precision);
  if (d.IsZero()) return "0";
  const char separator = Settings().DecimalSeparator;
  std::string out = d.negative ? "-" : "";
  if (d.exponent > precision || d.exponent < -3) {
    out += d.digits[0];
    if (d.count > 1) {
      out += separator;
      out.append(d.Digits().substr(1));
    }
    out += 'E';
    out += std::to_string(d.exponent - 1);
    return out;
  }
  const std::string_view digits = d.Digits();
  const int length = d.count;
  if (d.exponent <= 0) {
    out += '0';
    out += separator;
    out.append(static_cast<size_t>(-d.exponent), '0');
    out += digits;
    return out;
  }
  out.append(digits.substr(0, static_cast<size_t>(std::min(length, d.exponent))));
  if (length < d.exponent) out.append(static_cast<size_t>(d.exponent - length), '0');
  if (length > d.exponent) {
    out += separator;
    out.append(digits.substr(static_cast<size_t>(d.exponent)));
  }
  return out;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// ---------------------------------------------------------------------------
// Date and time patterns.

struct DateParts {
  uint16_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
  int dayOfWeek = 1;  // 1 = Sunday
};

std::string Pad(unsigned value, size_t width) {
  std::string text = std::to_string(value);
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return text;
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool StartsWithNoCase(std::string_view text, size_t at, std::string_view prefix) {
  return text.size() - at >= prefix.size() && SameText(text.substr(at, prefix.size()), prefix);
}

// Whether an am/pm marker follows in the rest of the format (the hours then
// count 1 to 12).
bool TwelveHourClock(std::string_view format, size_t from) {
  for (size_t i = from; i < format.size();) {
    if (format[i] == '\'' || format[i] == '"') {
      i = SkipQuoted(format, i);
    } else if (StartsWithNoCase(format, i, "am/pm") || StartsWithNoCase(format, i, "a/p")) {
      return true;
    } else {
      ++i;
    }
  }
  return false;
}

void AppendDateTime(std::string& out, std::string_view format, const DateParts& p, int depth) {
  const FormatSettings& fs = Settings();
  if (depth > 2) return;  // a short date format that names itself
  char last = 0;          // the previous letter specifier, upper case
  for (size_t i = 0; i < format.size();) {
    const char c = format[i];
    if (c == '\'' || c == '"') {
      i = AppendQuoted(out, format, i);
      continue;
    }
    if (c == '/') {
      out += fs.DateSeparator;
      ++i;
      continue;
    }
    if (c == ':') {
      out += fs.TimeSeparator;
      ++i;
      continue;
    }
    const char token = Upper(c);
    if (token == 'A') {
      if (StartsWithNoCase(format, i, "am/pm")) {
        out.append(format.substr(p.hour >= 12 ? i + 3 : i, 2));
        i += 5;
      } else if (StartsWithNoCase(format, i, "a/p")) {
        out += format[p.hour >= 12 ? i + 2 : i];
        i += 3;
      } else {
        out += c;
        ++i;
      }
      last = 'A';
      continue;
    }
    if (std::string_view("CDMYHNSZ").find(token) == std::string_view::npos) {
      out += c;
      ++i;
      continue;
    }
    size_t count = 1;
    while (i + count < format.size() && Upper(format[i + count]) == token) ++count;
    const size_t at = i;
    i += count;
    switch (token) {
      case 'C':
        AppendDateTime(out, fs.ShortDateFormat, p, depth + 1);
        if (p.hour != 0 || p.minute != 0 || p.second != 0) {
          out += ' ';
          AppendDateTime(out, fs.LongTimeFormat, p, depth + 1);
        }
        break;
      case 'D':
        if (count <= 2)
          out += Pad(p.day, count);
        else if (count == 3)
          out += fs.ShortDayNames[static_cast<size_t>(p.dayOfWeek - 1)];
        else if (count == 4)
          out += fs.LongDayNames[static_cast<size_t>(p.dayOfWeek - 1)];
        else
          AppendDateTime(out, fs.ShortDateFormat, p, depth + 1);
        break;
      case 'M':
        if (last == 'H') {  // minutes right after the hours: "hh:mm"
          out += Pad(p.minute, count == 1 ? 1 : 2);
        } else if (count <= 2) {
          out += Pad(p.month, count);
        } else {
          out += (count == 3 ? fs.ShortMonthNames
                             : fs.LongMonthNames)[static_cast<size_t>(p.month - 1)];
        }
        break;
      case 'Y':
        out += count <= 2 ? Pad(p.year % 100u, 2) : Pad(p.year, 4);
        break;
      case 'H': {
        unsigned hour = p.hour;
        if (TwelveHourClock(format, at)) {
          hour %= 12;
          if (hour == 0) hour = 12;
        }
        out += Pad(hour, count == 1 ? 1 : 2);
        break;
      }
      case 'N':
        out += Pad(p.minute, count == 1 ? 1 : 2);
        break;
      case 'S':
        out += Pad(p.second, count == 1 ? 1 : 2);
        break;
      case 'Z':
        out += Pad(p.msec, count == 1 ? 1 : 3);
        break;
    }
    last = token;
  }
}

// ---------------------------------------------------------------------------
// Reading dates.

enum class DateOrder { DMY, MDY, YMD };

DateOrder OrderOf(std::string_view format) {
  for (size_t i = 0; i < format.size();) {
    if (format[i] == '\'' || format[i] == '"') {
      i = SkipQuoted(format, i);
      continue;
    }
    switch (Upper(format[i])) {
      case 'D':
        return DateOrder::DMY;
      case 'M':
        return DateOrder::MDY;
      case 'Y':
        return DateOrder::YMD;
      default:
        ++i;
    }
  }
  return DateOrder::DMY;
}

// Up to `maxDigits` digits at pos; their count in `length` (0: none there).
bool ScanNumber(std::string_view text, size_t& pos, int& value, int& length, int maxDigits) {
  value = 0;
  length = 0;
  while (pos < text.size() && IsDigit(text[pos])) {
    if (++length > maxDigits) return false;
    value = value * 10 + (text[pos++] - '0');
  }
  return length > 0;
}

bool ScanChar(std::string_view text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

int ExpandYear(int year) {
  const int window = Settings().TwoDigitYearCenturyWindow;
  uint16_t current = 0, month = 0, day = 0;
  DecodeDate(Now(), current, month, day);
  const int base = current - window;
  year += base / 100 * 100;
  if (window > 0 && year < base) year += 100;
  return year;
}

bool ScanDate(std::string_view text, size_t& pos, TDateTime& date) {
  const char separator = Settings().DateSeparator;
  int n[3] = {0, 0, 0};
  int len[3] = {0, 0, 0};
  for (int k = 0; k < 3; ++k) {
    if (k > 0 && !ScanChar(text, pos, separator)) return false;
    if (!ScanNumber(text, pos, n[k], len[k], 4)) return false;
  }
  int y = 0, m = 1, d = 2;  // indices of year, month and day in n
  switch (OrderOf(Settings().ShortDateFormat)) {
    case DateOrder::DMY:
      d = 0, m = 1, y = 2;
      break;
    case DateOrder::MDY:
      m = 0, d = 1, y = 2;
      break;
    case DateOrder::YMD:
      y = 0, m = 1, d = 2;
      break;
  }
  if (len[d] > 2 || len[m] > 2 || (len[y] != 2 && len[y] != 4)) return false;
  const int year = len[y] == 2 ? ExpandYear(n[y]) : n[y];
  return TryEncodeDate(year, n[m], n[d], date);
}

bool ScanTime(std::string_view text, size_t& pos, TDateTime& time) {
  const FormatSettings& fs = Settings();
  int hour = 0, minute = 0, second = 0, msec = 0, length = 0;
  if (!ScanNumber(text, pos, hour, length, 2) || !ScanChar(text, pos, fs.TimeSeparator) ||
      !ScanNumber(text, pos, minute, length, 2)) {
    return false;
  }
  if (ScanChar(text, pos, fs.TimeSeparator)) {
    if (!ScanNumber(text, pos, second, length, 2)) return false;
    if (ScanChar(text, pos, fs.DecimalSeparator)) {
      if (!ScanNumber(text, pos, msec, length, 3)) return false;
      while (length++ < 3) msec *= 10;  // ",5" is half a second
    }
  }
  return TryEncodeTime(hour, minute, second, msec, time);
}

[[noreturn]] void NotValid(std::string_view text, const char* what) {
  throw EConvertError("'" + std::string(text) + "' is not a valid " + what);
}

}  // namespace

// ---------------------------------------------------------------------------
// Numbers.

std::string IntToStr(int64_t value) { return std::to_string(value); }

std::string FloatToStr(double value) { return FloatToText(value, 15); }

std::string FloatToStrGeneral(double value, int precision) {
  return FloatToText(value, std::clamp(precision, 1, 17));
}

namespace {

// A pattern split and analysed. A layout formats its columns with the same
// few patterns row after row, so the latest ones are kept per thread.
struct AnalysedPattern {
  std::string text;
  Sections sections;  // views into text
  NumberSection section[3];
};

const AnalysedPattern& Analysed(std::string_view pattern) {
  thread_local AnalysedPattern kept[4];
  thread_local size_t oldest = 0;
  for (const AnalysedPattern& p : kept)
    if (!p.text.empty() && p.text == pattern) return p;
  AnalysedPattern& p = kept[oldest];
  oldest = (oldest + 1) % std::size(kept);
  p.text.assign(pattern);
  p.sections = SplitSections(p.text);
  for (size_t i = 0; i < p.sections.count; ++i) p.section[i] = AnalyseSection(p.sections.part[i]);
  return p;
}

}  // namespace

std::string FormatFloat(std::string_view pattern, double value) {
  if (!std::isfinite(value) || pattern.empty()) return FloatToStr(value);
  const Decimal d = ToDecimal(value, 15);
  if (d.exponent > 18) return FloatToStr(value);
  const AnalysedPattern& analysed = Analysed(pattern);
  const Sections& sections = analysed.sections;
  auto pick = [&sections](size_t index) {
    return index < sections.count && !sections.part[index].empty() ? index : 0;
  };
  const size_t zeroSection = pick(2);
  size_t index = d.IsZero() ? zeroSection : d.negative ? pick(1) : 0;
  NumberParts parts = Digits(analysed.section[index], d);
  if (parts.zero && !d.IsZero()) {  // rounds to zero: shown as zero, unsigned
    index = zeroSection;
    parts = Digits(analysed.section[index], Decimal{});
  }
  return RenderSection(analysed.section[index], parts, d.negative && !parts.zero && index == 0);
}

bool TryStrToFloat(std::string_view text, double& value) {
  const std::string s = Trim(text);
  const char separator = Settings().DecimalSeparator;
  std::string plain;  // the number spelled for from_chars
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    if (s[i] == '-') plain += '-';
    ++i;
  }
  const size_t intStart = i;
  while (i < s.size() && IsDigit(s[i])) ++i;
  const std::string_view integer = std::string_view(s).substr(intStart, i - intStart);
  std::string_view fraction;
  if (i < s.size() && s[i] == separator) {
    const size_t fracStart = ++i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    fraction = std::string_view(s).substr(fracStart, i - fracStart);
  }
  if (integer.empty() && fraction.empty()) return false;
  plain += integer.empty() ? std::string_view("0") : integer;
  if (!fraction.empty()) {
    plain += '.';
    plain += fraction;
  }
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    plain += 'e';
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) plain += s[i++];
    const size_t expStart = i;
    while (i < s.size() && IsDigit(s[i])) plain += s[i++];
    if (i == expStart) return false;
  }
  if (i != s.size()) return false;
  double result = 0;
  const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), result);
  if (error != std::errc() || end != plain.data() + plain.size()) return false;
  value = result;
  return true;
}

double StrToFloat(std::string_view text) {
  double value = 0;
  if (!TryStrToFloat(text, value)) NotValid(text, "floating point value");
  return value;
}

double StrToFloatDef(std::string_view text, double fallback) {
  double value = 0;
  return TryStrToFloat(text, value) ? value : fallback;
}

bool TryStrToInt(std::string_view text, int64_t& value) {
  // As the original: blanks before the number are skipped, nothing may follow it.
  size_t i = 0;
  while (i < text.size() && static_cast<unsigned char>(text[i]) <= 0x20) ++i;
  std::string_view s = text.substr(i);
  size_t sign = 0;  // index of the first digit
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
  } else if (!s.empty() && s.front() == '-') {
    sign = 1;  // from_chars reads the minus itself
  }
  if (s.size() == sign || !IsDigit(s[sign])) return false;
  int64_t result = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), result);
  if (error != std::errc() || end != s.data() + s.size()) return false;
  value = result;
  return true;
}

int64_t StrToInt(std::string_view text) {
  int64_t value = 0;
  if (!TryStrToInt(text, value)) NotValid(text, "integer value");
  return value;
}

int64_t StrToIntDef(std::string_view text, int64_t fallback) {
  int64_t value = 0;
  return TryStrToInt(text, value) ? value : fallback;
}

// ---------------------------------------------------------------------------
// Dates.

std::string FormatDateTime(std::string_view format, TDateTime value) {
  DateParts p;
  DecodeDate(value, p.year, p.month, p.day);
  DecodeTime(value, p.hour, p.minute, p.second, p.msec);
  p.dayOfWeek = DayOfWeek(value);
  std::string out;
  AppendDateTime(out, format.empty() ? std::string_view("c") : format, p, 0);
  return out;
}

std::string DateToStr(TDateTime value) { return FormatDateTime(Settings().ShortDateFormat, value); }

std::string TimeToStr(TDateTime value) { return FormatDateTime(Settings().LongTimeFormat, value); }

std::string DateTimeToStr(TDateTime value) { return FormatDateTime("c", value); }

bool TryStrToDate(std::string_view text, TDateTime& value) {
  const std::string s = Trim(text);
  size_t pos = 0;
  TDateTime date = 0;
  if (!ScanDate(s, pos, date) || pos != s.size()) return false;
  value = date;
  return true;
}

bool TryStrToDateTime(std::string_view text, TDateTime& value) {
  const std::string s = Trim(text);
  size_t pos = 0;
  TDateTime date = 0, time = 0;
  if (!ScanDate(s, pos, date)) return false;
  if (pos < s.size()) {
    if (s[pos] != ' ') return false;
    while (pos < s.size() && s[pos] == ' ') ++pos;
    if (!ScanTime(s, pos, time) || pos != s.size()) return false;
  }
  value = ComposeDateTime(date, time);
  return true;
}

TDateTime StrToDate(std::string_view text) {
  TDateTime value = 0;
  if (!TryStrToDate(text, value)) NotValid(text, "date");
  return value;
}

TDateTime StrToDateTime(std::string_view text) {
  TDateTime value = 0;
  if (!TryStrToDateTime(text, value)) NotValid(text, "date and time");
  return value;
}

}  // namespace rtl
