/*
 * Gives numbers and dates their text forms and reads them back. Number work rests on
 * DecimalDigits, which yields the 15 significant decimal digits of a double and the power of ten
 * of the first; rounding, plain number text and their callers build on it. Date work runs on whole
 * seconds: DateSeconds turns a TDateTime into a signed count, SplitSeconds floor-divides it into a
 * day and the seconds into that day, and Split decodes the day into calendar Parts. Results go
 * back through DateOfSeconds, whose range check raises ORA-01841. NLS settings supply the decimal
 * and group characters and choose English or Portuguese names.
 */
#include "engine/oracle_text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "rtl/text.h"

namespace db::engine {

namespace {

// The first character of numeric_characters, or '.' when the setting is empty.
char Decimal(const NlsSettings& nls) {
  return nls.numeric_characters.empty() ? '.' : nls.numeric_characters[0];
}
// The second character of numeric_characters, or ',' when the setting has fewer than two.
char Group(const NlsSettings& nls) {
  return nls.numeric_characters.size() < 2 ? ',' : nls.numeric_characters[1];
}

// A substring test, so any language text containing either word selects the Portuguese names.
bool Portuguese(const NlsSettings& nls) {
  return nls.language.find("PORTUGUESE") != std::string::npos ||
         nls.language.find("BRAZIL") != std::string::npos;
}

// Upper case names indexed by month - 1; FormatDate and ParseDate share them.
const char* const kMonthsEn[] = {"JANUARY",   "FEBRUARY", "MARCH",    "APRIL",
                                 "MAY",       "JUNE",     "JULY",     "AUGUST",
                                 "SEPTEMBER", "OCTOBER",  "NOVEMBER", "DECEMBER"};
// Some names hold non-ASCII letters, so ParseDate measures names in characters through rtl::Length
// and rtl::ByteOffset rather than in bytes.
const char* const kMonthsPt[] = {"JANEIRO",  "FEVEREIRO", "MARÇO",    "ABRIL",
                                 "MAIO",     "JUNHO",     "JULHO",    "AGOSTO",
                                 "SETEMBRO", "OUTUBRO",   "NOVEMBRO", "DEZEMBRO"};
// Indexed by day_of_week - 1, with 1 for Sunday as Parts keeps it.
const char* const kDaysEn[] = {"SUNDAY",   "MONDAY", "TUESDAY", "WEDNESDAY",
                               "THURSDAY", "FRIDAY", "SATURDAY"};
const char* const kDaysPt[] = {"DOMINGO",      "SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA",
                               "QUINTA-FEIRA", "SEXTA-FEIRA",   "SÁBADO"};

// The defaults are the day the seconds count starts from; Split overwrites every field.
struct Parts {
  int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
  int day_of_week = 1;  // 1 = Sunday
  int day_of_year = 1;
};

// count = quotient * unit + rest, 0 <= rest < unit: the quotient rounds
// down, also for a negative count.
void DivideDown(int64_t count, int64_t unit, int64_t& quotient, int64_t& rest) {
  quotient = count / unit;
  rest = count % unit;
  // C++ division truncates toward zero, so a negative remainder is moved up by one unit: count -1,
  // unit 1000 gives 0 rest -1, corrected to quotient -1 rest 999.
  if (rest < 0) {
    rest += unit;
    quotient -= 1;
  }
}

// Rounds to the nearest second first, so the time fields never show a carried half second.
// Example: 45296 seconds into the day give hour 12, minute 45296 / 60 % 60 = 34, second 56.
Parts Split(rtl::TDateTime value) {
  int64_t day = 0, secs = 0;
  SplitSeconds(DateSeconds(value), day, secs);
  const double days = static_cast<double>(day);
  Parts p;
  uint16_t y, m, d;
  rtl::DecodeDate(days, y, m, d);
  p.year = y;
  p.month = m;
  p.day = d;
  p.hour = static_cast<int>(secs / 3600);
  p.minute = static_cast<int>(secs / 60 % 60);
  p.second = static_cast<int>(secs % 60);
  p.day_of_week = rtl::DayOfWeek(days);
  p.day_of_year = static_cast<int>(days - rtl::EncodeDate(p.year, 1, 1)) + 1;
  return p;
}

// Pads the magnitude with zeros and puts the sign in front, so Pad(-5, 3) is "-005"; a value wider
// than `width` is never cut, so Pad(2024, 2) is "2024".
std::string Pad(long long v, int width) {
  std::string s = std::to_string(v < 0 ? -v : v);
  while (static_cast<int>(s.size()) < width) s = "0" + s;
  return v < 0 ? "-" + s : s;
}

// Applies the case of the format element to a name: MON -> JAN, Mon -> Jan, mon -> jan.
std::string CaseLike(std::string_view element, const std::string& upper_name) {
  const bool first_upper = std::isupper(static_cast<unsigned char>(element[0]));
  const bool second_upper =
      element.size() > 1 && std::isupper(static_cast<unsigned char>(element[1]));
  if (first_upper && second_upper) return upper_name;
  std::string lower = rtl::AnsiLowerCase(upper_name);
  // A lower case first letter gives all lower case whatever the second letter is, so "mON" gives
  // "jan".
  if (!first_upper) return lower;
  return rtl::AnsiUpperCase(rtl::Substr(lower, 0, 1)) + rtl::Substr(lower, 1);
}

// `word` must already be upper case: only the text side is upper-cased. Past the end of the text
// it is no match.
bool StartsWithNoCase(std::string_view text, size_t pos, std::string_view word) {
  if (pos + word.size() > text.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(text[pos + i])) != word[i]) return false;
  return true;
}

// Date format elements, longest first.
const char* const kDateElements[] = {"YYYY", "RRRR", "HH24", "HH12", "MONTH", "A.M.", "P.M.", "YYY",
                                     "MON",  "DDD",  "DAY",  "YY",   "RR",    "MM",   "DD",   "DY",
                                     "HH",   "MI",   "SS",   "AM",   "PM",    "FM",   "Y",    "D"};

// The table order settles overlaps: "MONTH" is tried before "MON", "DDD" before "DD" before "D".
// The returned string's length is the number of format characters the element takes, in whatever
// case they are written.
const char* MatchElement(std::string_view fmt, size_t pos) {
  for (const char* e : kDateElements)
    if (StartsWithNoCase(fmt, pos, e)) return e;
  return nullptr;
}

// The 15 significant digits of |value| (a double stands for the decimal
// value they write) and the power of ten of the first one.
int DecimalDigits(double value, std::string& digits) {
  char buf[40];
  // One digit before the point and 14 after make the 15 digits; 1234.5 prints as
  // 1.23450000000000e+03, giving digits "123450000000000" and 3 read after the 'e'. The value must
  // be finite and nonzero, which every caller checks first.
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));  // d.dddddddddddddde+XX
  digits.clear();
  const char* p = buf;
  for (; *p && *p != 'e'; ++p)
    if (std::isdigit(static_cast<unsigned char>(*p))) digits += *p;
  return std::atoi(p + 1);
}

}  // namespace

double RoundSignificant(double value) {
  if (value == 0 || !std::isfinite(value)) return value;
  // An integer below 1e15 has at most 15 digits and is already exact.
  if (value == std::trunc(value) && std::fabs(value) < 1e15) return value;
  char buf[40];
  // Printing with 15 significant digits and reading back rounds in decimal: 0.1 + 0.2 comes back
  // as 0.3.
  std::snprintf(buf, sizeof buf, "%.15g", value);
  return std::strtod(buf, nullptr);
}

double RoundDecimal(double value, int scale) {
  if (value == 0 || !std::isfinite(value)) return value;
  std::string digits;
  const int exp = DecimalDigits(value, digits);
  // Digit k stands for 10^(exp - k): the kept ones reach 10^-scale.
  const int keep = exp + scale + 1;
  // All 15 digits lie at or above 10^-scale, so nothing is cut.
  if (keep >= static_cast<int>(digits.size())) return RoundSignificant(value);
  // The first digit lies more than one place below 10^-scale, so the value is under half a unit.
  if (keep < 0) return 0;
  // With keep = 0 the mantissa starts at 0 and only the first digit decides: 0.005 to scale 2
  // becomes 1E-2.
  long long mantissa = keep > 0 ? std::stoll(digits.substr(0, static_cast<size_t>(keep))) : 0;
  if (digits[static_cast<size_t>(keep)] >= '5') ++mantissa;
  char buf[40];
  // The mantissa is rounded as a magnitude and the sign added after, which makes halves round away
  // from zero; a negative scale gives a positive exponent: 1234 to scale -2 is 12E2.
  std::snprintf(buf, sizeof buf, "%s%lldE%d", value < 0 ? "-" : "", mantissa, -scale);
  return std::strtod(buf, nullptr);
}

std::string IntegerText(int64_t value) { return std::to_string(value); }

// Infinities are written "~" and "-~".
std::string NumberText(double value, char decimal) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-~" : "~";
  if (value == 0) return "0";  // also -0
  std::string digits;
  const int exp = DecimalDigits(value, digits);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const std::string sign = value < 0 ? "-" : "";
  std::string fixed;
  // Examples: 0.25 has digits "25" and exp -1, so point 0 gives ".25"; 1500 has "15", point 4 and
  // two added zeros; 12.5 splits "125" after two digits into "12.5".
  const int point = exp + 1;  // digits before the decimal separator
  if (point <= 0) {
    fixed = std::string(1, decimal) + std::string(static_cast<size_t>(-point), '0') + digits;
  } else if (point >= static_cast<int>(digits.size())) {
    fixed = digits + std::string(static_cast<size_t>(point) - digits.size(), '0');
  } else {
    fixed = digits.substr(0, static_cast<size_t>(point)) + decimal +
            digits.substr(static_cast<size_t>(point));
  }
  if (sign.size() + fixed.size() <= kNumberTextWidth) return sign + fixed;
  // Past the width: scientific notation with the same significant digits.
  std::string sci = sign + digits.substr(0, 1);
  if (digits.size() > 1) sci += decimal + digits.substr(1);
  char e[8];
  // %+03d writes the sign and at least two digits: 1.5E+45, 1E-40, 2E+05.
  std::snprintf(e, sizeof e, "E%+03d", exp);
  return sci + e;
}

std::string FormatNumber(double value, std::string_view format, const NlsSettings& nls) {
  std::string fmt;
  for (char c : format) fmt += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  bool fm = false;
  // The prefixes are stripped in a fixed order: FM first, then S, then a trailing MI or S, then $;
  // whatever is left must be digit, group and decimal elements.
  if (fmt.rfind("FM", 0) == 0) {
    fm = true;
    fmt.erase(0, 2);
  }
  bool lead_sign = false, trail_sign = false, trail_mi = false, dollar = false;
  if (!fmt.empty() && fmt[0] == 'S') {
    lead_sign = true;
    fmt.erase(0, 1);
  }
  if (fmt.size() >= 2 && fmt.compare(fmt.size() - 2, 2, "MI") == 0) {
    trail_mi = true;
    fmt.erase(fmt.size() - 2);
  } else if (!fmt.empty() && fmt.back() == 'S') {
    trail_sign = true;
    fmt.pop_back();
  }
  if (!fmt.empty() && fmt[0] == '$') {
    dollar = true;
    fmt.erase(0, 1);
  }
  // Integer part model, fraction model.
  std::string int_model, frac_model;
  bool in_frac = false;
  char decimal_char = '.';
  for (char c : fmt) {
    if (c == '.' || c == 'D') {
      if (in_frac) RaiseOracleError(1481, "invalid number format model");
      in_frac = true;
      // D writes the NLS decimal character and '.' always a period; either one starts the fraction
      // model.
      decimal_char = c == 'D' ? Decimal(nls) : '.';
      continue;
    }
    if (c != '9' && c != '0' && c != ',' && c != 'G')
      RaiseOracleError(1481, "invalid number format model");
    if (in_frac) {
      if (c == ',' || c == 'G') RaiseOracleError(1481, "invalid number format model");
      frac_model += c;
    } else {
      int_model += c;
    }
  }
  const int frac_digits = static_cast<int>(frac_model.size());
  const bool negative = value < 0;
  // The magnitude is scaled to an integer of the kept places and rounded half away from zero:
  // 1234.567 with two fraction places gives 123457, split below into "1234" and "57".
  const double scaled = std::round(std::fabs(value) * std::pow(10.0, frac_digits));
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0f", scaled);
  std::string digits = buf;
  while (static_cast<int>(digits.size()) <= frac_digits) digits = "0" + digits;
  std::string int_digits = digits.substr(0, digits.size() - static_cast<size_t>(frac_digits));
  const std::string frac_part = digits.substr(digits.size() - static_cast<size_t>(frac_digits));
  // An integer part of zero is treated as no digit, so it shows only where the model asks for
  // zeros.
  if (int_digits == "0") int_digits.clear();
  int int_places = 0;
  for (char c : int_model)
    if (c == '9' || c == '0') ++int_places;
  // The width of the '#' result: the remaining model, one place for the sign and one for a $.
  const size_t width =
      1 + fmt.size() + (lead_sign || trail_sign || trail_mi ? 0 : 0) + (dollar ? 1 : 0);
  // Example: 12345 with "999" has five digits for three places and gives "####".
  if (static_cast<int>(int_digits.size()) > int_places) return std::string(width, '#');
  // Leading zeros start at the first '0' of the integer model.
  const size_t first_zero = int_model.find('0');
  std::string int_part;
  int digit_index = static_cast<int>(int_digits.size()) - 1;
  bool any_digit_left = false;
  // Walks the model and the digits from the right. A group separator shows only when a digit
  // remains to its left or a model '0' lies left of it; otherwise it is a blank, so 12 with
  // "9,999" gives "   12".
  for (int i = static_cast<int>(int_model.size()) - 1; i >= 0; --i) {
    const char m = int_model[static_cast<size_t>(i)];
    if (m == ',' || m == 'G') {
      any_digit_left = digit_index >= 0 ||
                       (first_zero != std::string::npos && static_cast<size_t>(i) > first_zero);
      int_part.insert(0, 1, any_digit_left ? (m == 'G' ? Group(nls) : ',') : ' ');
      continue;
    }
    if (digit_index >= 0) {
      int_part.insert(0, 1, int_digits[static_cast<size_t>(digit_index--)]);
    } else if (first_zero != std::string::npos && static_cast<size_t>(i) >= first_zero) {
      int_part.insert(0, 1, '0');
    } else {
      int_part.insert(0, 1, ' ');
    }
  }
  // A zero with no fraction shows one 0.
  if (int_digits.empty() && frac_digits == 0 && !int_part.empty() && int_part.back() == ' ')
    int_part.back() = '0';
  std::string body = int_part;
  if (in_frac) body += decimal_char + frac_part;
  // The sign goes just before the first digit shown.
  const size_t first = body.find_first_not_of(' ');
  std::string lead = first == std::string::npos ? body : body.substr(0, first);
  std::string rest = first == std::string::npos ? "" : body.substr(first);
  if (dollar) rest = "$" + rest;
  std::string out;
  // A negative value that rounds to zero shows no minus: -0.001 with "9.99" gives " .00".
  const bool shows_negative = negative && scaled != 0;
  if (lead_sign)
    out = lead + (shows_negative ? "-" : "+") + rest;
  else if (trail_sign)
    out = lead + rest + (shows_negative ? "-" : "+");
  else if (trail_mi)
    out = lead + rest + (shows_negative ? "-" : " ");
  else
    out = lead + (shows_negative ? "-" : " ") + rest;
  if (fm) {
    const size_t b = out.find_first_not_of(' ');
    const size_t e = out.find_last_not_of(' ');
    // FM trims the blanks on both sides after the sign is placed.
    out = b == std::string::npos ? "" : out.substr(b, e - b + 1);
  }
  return out;
}

std::optional<ParsedNumber> ParseNumber(std::string_view text, const NlsSettings& nls) {
  size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  if (b == e) return std::nullopt;
  const char dec = Decimal(nls);
  std::string norm;
  size_t i = b;
  // A sign is accepted only as the first character after the blanks.
  if (text[i] == '+' || text[i] == '-') norm += text[i++];
  bool digits = false, point = false, exponent = false;
  for (; i < e; ++i) {
    const char c = text[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digits = true;
      norm += c;
    } else if (c == dec && !point && !exponent) {
      point = true;
      norm += '.';
    } else if ((c == 'e' || c == 'E') && digits && !exponent) {
      exponent = true;
      norm += 'e';
      if (i + 1 < e && (text[i + 1] == '+' || text[i + 1] == '-')) norm += text[++i];
      // An exponent needs a digit after its optional sign: "1e" and "1e+" are no number.
      if (i + 1 >= e || !std::isdigit(static_cast<unsigned char>(text[i + 1]))) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  // A sign or a separator alone is no number.
  if (!digits) return std::nullopt;
  ParsedNumber n;
  n.real = std::strtod(norm.c_str(), nullptr);
  // A whole number of the 64-bit range is exact, whatever its digits.
  const char* last = norm.data() + norm.size();
  auto exact = [&] {
    // from_chars takes no leading '+', so it is skipped; a value beyond the 64-bit range fails
    // here and is taken as real below.
    const auto r = std::from_chars(norm.data() + (norm[0] == '+' ? 1 : 0), last, n.integer);
    return r.ec == std::errc() && r.ptr == last;
  };
  // A plain integer keeps all its digits: "9007199254740993" is exact in `integer` although `real`
  // is rounded.
  if (!point && !exponent && exact()) {
    n.integral = true;
  } else if (n.real == std::trunc(n.real) && std::fabs(n.real) < 9e15) {
    n.integral = true;
    n.integer = static_cast<int64_t>(n.real);
  } else {
    n.real = RoundSignificant(n.real);
  }
  return n;
}

std::string FormatDate(rtl::TDateTime value, std::string_view format, const NlsSettings& nls) {
  const Parts p = Split(value);
  const bool pt = Portuguese(nls);
  std::string out;
  bool fm = false;
  size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    // Quoted text is copied without its quotes; an unclosed quote copies the rest of the format.
    if (c == '"') {
      const size_t end = format.find('"', i + 1);
      out += std::string(
          format.substr(i + 1, (end == std::string_view::npos ? format.size() : end) - i - 1));
      i = end == std::string_view::npos ? format.size() : end + 1;
      continue;
    }
    const char* el = MatchElement(format, i);
    if (!el) {
      if (std::isalnum(static_cast<unsigned char>(c)))
        RaiseOracleError(1821, "date format not recognized");
      out += c;
      ++i;
      continue;
    }
    const std::string_view written = format.substr(i, std::char_traits<char>::length(el));
    i += written.size();
    const std::string e = el;
    // Numeric elements are zero-padded to their width unless FM is on; each FM flips the setting.
    // YYY, YY and Y pad whatever FM says.
    auto num = [&](long long v, int width) { out += fm ? std::to_string(v) : Pad(v, width); };
    if (e == "FM") {
      fm = !fm;
    } else if (e == "YYYY" || e == "RRRR") {
      num(p.year, 4);
    } else if (e == "YYY") {
      out += Pad(p.year % 1000, 3);
    } else if (e == "YY" || e == "RR") {
      out += Pad(p.year % 100, 2);
    } else if (e == "Y") {
      out += std::to_string(p.year % 10);
    } else if (e == "MM") {
      num(p.month, 2);
    } else if (e == "MONTH" || e == "MON") {
      std::string name = (pt ? kMonthsPt : kMonthsEn)[p.month - 1];
      if (e == "MON") name = rtl::Substr(name, 0, 3);
      // The name takes the case of the element as written: "Month" gives "March" padded to 9
      // without FM.
      name = CaseLike(written, name);
      if (e == "MONTH" && !fm) name = rtl::PadRight(name, pt ? 9 : 9);
      out += name;
    } else if (e == "DD") {
      num(p.day, 2);
    } else if (e == "DDD") {
      num(p.day_of_year, 3);
    } else if (e == "D") {
      out += std::to_string(p.day_of_week);
    } else if (e == "DAY" || e == "DY") {
      std::string name = (pt ? kDaysPt : kDaysEn)[p.day_of_week - 1];
      if (e == "DY") name = rtl::Substr(name, 0, 3);
      name = CaseLike(written, name);
      if (e == "DAY" && !fm) name = rtl::PadRight(name, pt ? 13 : 9);
      out += name;
    } else if (e == "HH24") {
      num(p.hour, 2);
    } else if (e == "HH" || e == "HH12") {
      // A 12-hour clock shows hour 0 as 12 and hour 13 as 1.
      num(p.hour % 12 == 0 ? 12 : p.hour % 12, 2);
    } else if (e == "MI") {
      num(p.minute, 2);
    } else if (e == "SS") {
      num(p.second, 2);
    } else if (e == "AM" || e == "PM") {
      // The marker follows the hour, not the element written: "PM" in the morning writes "AM",
      // always in upper case.
      out += p.hour < 12 ? "AM" : "PM";
    } else if (e == "A.M." || e == "P.M.") {
      out += p.hour < 12 ? "A.M." : "P.M.";
    }
  }
  return out;
}

rtl::TDateTime ParseDate(std::string_view text, std::string_view format, const NlsSettings& nls,
                         rtl::TDateTime now) {
  (void)nls;  // month names are read in every language the engine knows
  // Only the year and month of `now` are used, as the defaults for fields the text leaves out.
  const Parts current = Split(now);
  int year = current.year, month = current.month, day = 1, hour = 0, minute = 0, second = 0;
  bool pm = false, has_ampm = false;
  size_t t = 0;
  auto skip_blanks = [&] {
    while (t < text.size() && std::isspace(static_cast<unsigned char>(text[t]))) ++t;
  };
  // Reads up to max_digits digits after blanks, so "5" fills DD as well as "05"; no digit at all
  // raises ORA-01858.
  auto read_number = [&](size_t max_digits) -> long long {
    skip_blanks();
    size_t start = t;
    while (t < text.size() && t - start < max_digits &&
           std::isdigit(static_cast<unsigned char>(text[t])))
      ++t;
    if (t == start)
      RaiseOracleError(1858, "a non-numeric character was found where a numeric was expected");
    return std::stoll(std::string(text.substr(start, t - start)));
  };
  size_t i = 0;
  while (i < format.size()) {
    skip_blanks();
    // The rest of the format is ignored once the text is used up; the fields it would fill keep
    // their defaults.
    if (t >= text.size()) break;  // the text may end early
    const char c = format[i];
    if (c == '"') {
      const size_t end = format.find('"', i + 1);
      const std::string_view lit =
          format.substr(i + 1, (end == std::string_view::npos ? format.size() : end) - i - 1);
      // A quoted literal must match the text byte for byte, case included.
      if (text.substr(t, lit.size()) != lit)
        RaiseOracleError(1861, "literal does not match format string");
      t += lit.size();
      i = end == std::string_view::npos ? format.size() : end + 1;
      continue;
    }
    const char* el = MatchElement(format, i);
    if (!el) {
      if (std::isalnum(static_cast<unsigned char>(c)))
        RaiseOracleError(1821, "date format not recognized");
      ++i;
      // Any run of punctuation in the text matches a punctuation of the format.
      while (t < text.size() && !std::isalnum(static_cast<unsigned char>(text[t])) &&
             !(static_cast<unsigned char>(text[t]) & 0x80))
        ++t;
      continue;
    }
    const std::string e = el;
    i += e.size();
    if (e == "FM") continue;
    if (t < text.size() && !std::isalnum(static_cast<unsigned char>(text[t])) &&
        !(static_cast<unsigned char>(text[t]) & 0x80)) {
      // Punctuation where the format has none: skip it, as Oracle does.
      while (t < text.size() && !std::isalnum(static_cast<unsigned char>(text[t]))) ++t;
      if (t >= text.size()) break;
    }
    if (e == "YYYY" || e == "RRRR") {
      year = static_cast<int>(read_number(4));
      // The window is applied to the value, not to the digits written, so "0049" under RRRR is
      // also 2049.
      if (e == "RRRR" && year < 100) year += year < 50 ? 2000 : 1900;
    } else if (e == "YY" || e == "RR") {
      const size_t start = t;
      long long v = read_number(4);
      // Only a one- or two-digit year is completed: under RR, 49 becomes 2049 and 50 becomes 1950;
      // under YY the century of `now` is added. Three or four digits are taken as written.
      if (t - start <= 2) {
        if (e == "RR")
          v += v < 50 ? 2000 : 1900;
        else
          v += current.year / 100 * 100;
      }
      year = static_cast<int>(v);
    } else if (e == "MM") {
      month = static_cast<int>(read_number(2));
      if (month < 1 || month > 12) RaiseOracleError(1843, "not a valid month");
    } else if (e == "MON" || e == "MONTH") {
      int found = 0;
      size_t len = 0;
      const std::string_view rest = text.substr(t);
      // MON and MONTH read alike, in both languages. Example: after "MAR" the Portuguese full name
      // with its non-ASCII letter matches more bytes and replaces it; an equally long later match
      // does not.
      for (const auto* names : {kMonthsEn, kMonthsPt})
        for (int m = 0; m < 12; ++m) {
          const std::string full = names[m];
          // The whole name or its first three letters, in any case; the
          // longest match wins.
          for (size_t chars : {rtl::Length(full), size_t{3}}) {
            const size_t bytes = rtl::ByteOffset(rest, chars);
            // A candidate counts only if it is longer than the best so far and the text holds that
            // many characters.
            if (bytes <= len || rtl::Length(rest.substr(0, bytes)) < chars) continue;
            if (rtl::AnsiUpperCase(rest.substr(0, bytes)) == rtl::Substr(full, 0, chars)) {
              found = m + 1;
              len = bytes;
            }
          }
        }
      if (!found) RaiseOracleError(1843, "not a valid month");
      month = found;
      t += len;
    } else if (e == "DD") {
      // Only 1 to 31 here; the length of the month is checked once year and month are known.
      day = static_cast<int>(read_number(2));
      if (day < 1 || day > 31)
        RaiseOracleError(1847, "day of month must be between 1 and last day of month");
    } else if (e == "HH24") {
      hour = static_cast<int>(read_number(2));
      if (hour > 23) RaiseOracleError(1850, "hour must be between 0 and 23");
    } else if (e == "HH" || e == "HH12") {
      hour = static_cast<int>(read_number(2));
      if (hour < 1 || hour > 12) RaiseOracleError(1849, "hour must be between 1 and 12");
    } else if (e == "MI") {
      minute = static_cast<int>(read_number(2));
      if (minute > 59) RaiseOracleError(1851, "minutes must be between 0 and 59");
    } else if (e == "SS") {
      second = static_cast<int>(read_number(2));
      if (second > 59) RaiseOracleError(1852, "seconds must be between 0 and 59");
    } else if (e == "AM" || e == "PM" || e == "A.M." || e == "P.M.") {
      has_ampm = true;
      if (StartsWithNoCase(text, t, "PM") || StartsWithNoCase(text, t, "P.M."))
        pm = true;
      else if (!(StartsWithNoCase(text, t, "AM") || StartsWithNoCase(text, t, "A.M.")))
        RaiseOracleError(1855, "AM/A.M. or PM/P.M. required");
      // Takes four characters when a period lies in the next two, as in "P.M.", otherwise two.
      t += text.substr(t, 2).find('.') == std::string_view::npos ? 2 : 4;
    } else if (e == "DY" || e == "DAY") {
      while (t < text.size() && std::isalpha(static_cast<unsigned char>(text[t]))) ++t;
    } else {
      // Elements the parser has no branch for, such as DDD, D, YYY and Y, raise ORA-01821.
      RaiseOracleError(1821, "date format not recognized");
    }
  }
  skip_blanks();
  if (t < text.size())
    RaiseOracleError(1830, "date format picture ends before converting entire input string");
  if (has_ampm) {
    // With a marker, 12 AM becomes hour 0, 12 PM stays 12 and 3 PM becomes 15; without one, HH
    // keeps the 1 to 12 it read.
    if (hour == 12) hour = 0;
    if (pm) hour += 12;
  }
  if (year < 1 || year > 9999) RaiseYearOutOfRange();
  if (day > rtl::DaysInMonth(year, month))
    RaiseOracleError(1839, "date not valid for month specified");
  // Goes through DateOfSeconds, so a parsed date has the same representation as a computed one.
  return DateOfSeconds(rtl::EncodeDate(year, month, day) * kSecondsPerDay + hour * 3600.0 +
                       minute * 60.0 + second);
}

rtl::TDateTime TruncDate(rtl::TDateTime value, std::string_view unit) {
  std::string u;
  for (char c : unit) u += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const Parts p = Split(value);
  // An empty unit truncates to the day, as DD does; the day, month and year cases return the
  // encoded day without a time.
  if (u.empty() || u == "DD" || u == "DDD" || u == "J")
    return rtl::EncodeDate(p.year, p.month, p.day);
  if (u == "MM" || u == "MON" || u == "MONTH" || u == "RM")
    return rtl::EncodeDate(p.year, p.month, 1);
  if (u == "YYYY" || u == "YY" || u == "YEAR" || u == "Y" || u == "RRRR" || u == "RR")
    return rtl::EncodeDate(p.year, 1, 1);
  const double date = rtl::EncodeDate(p.year, p.month, p.day) * kSecondsPerDay;
  // Example: a time of 14:37:09 truncated by HH gives 14:00:00, composed through DateOfSeconds.
  if (u == "HH" || u == "HH24" || u == "HH12") return DateOfSeconds(date + p.hour * 3600.0);
  if (u == "MI") return DateOfSeconds(date + p.hour * 3600.0 + p.minute * 60.0);
  // Any other unit raises ORA-01898.
  RaiseOracleError(1898, "too many precision specifiers");
}

int64_t DateSeconds(rtl::TDateTime value) {
  // Half a second rounds up, later in time also before 1899-12-30.
  int64_t seconds = 0, msecs = 0;
  // Adding 500 ms and dividing downward rounds halves up also for negative counts: -1500 ms
  // becomes -1000, second -1; -1501 becomes -1001, second -2.
  DivideDown(rtl::DateTimeToMSecs(value) + 500, 1000, seconds, msecs);
  return seconds;
}

void RaiseYearOutOfRange() {
  RaiseOracleError(1841, "(full) year must be between -4713 and +9999, and not be 0");
}

int64_t DateSecondsInRange(double seconds) {
  // The bounds are computed once; the last is the final second of the last day.
  static const double first = rtl::EncodeDate(1, 1, 1) * kSecondsPerDay;
  static const double last = (rtl::EncodeDate(9999, 12, 31) + 1) * kSecondsPerDay - 1;
  const double whole = std::floor(seconds + 0.5);
  // Written as a negated test so that NaN fails it and raises as well.
  if (!(whole >= first && whole <= last)) RaiseYearOutOfRange();
  return static_cast<int64_t>(whole);
}

rtl::TDateTime DateOfSeconds(double seconds) {
  // The whole seconds become milliseconds for rtl::MSecsToDateTime.
  return rtl::MSecsToDateTime(DateSecondsInRange(seconds) * 1000);
}

void SplitSeconds(int64_t seconds, int64_t& day, int64_t& time_of_day) {
  // Floor division keeps the time of day in 0 .. 86399: -1 second is day -1 at second 86399.
  DivideDown(seconds, kSecondsPerDay, day, time_of_day);
}

}  // namespace db::engine
