#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/errors.h"
#include "engine/session_state.h"
#include "rtl/datetime.h"

// Oracle's text forms of numbers and dates, and their reading back.
namespace db::engine {

// Rounds to 15 significant decimal digits (the precision the engine keeps
// for non-integral NUMBER values).
double RoundSignificant(double value);

// TO_CHAR of a number without a format, the one text form of a number for the
// engine and its tools: the significant digits (at most 15 for a value held
// as a double), no leading zero before the decimal separator (".5", "-.25"),
// never a trailing ".0", "0" for zero of either sign; in fixed notation while
// that fits in kNumberTextWidth characters, else in scientific notation
// ("1.5E+45", "1E-40"). An integer held exactly keeps all its digits
// (IntegerText).
inline constexpr size_t kNumberTextWidth = 40;

// The most characters a VARCHAR2 value holds in SQL: text functions give no
// longer result.
inline constexpr int kMaxTextLength = 4000;

// Rounds to `scale` decimal places (a negative scale: to tens, hundreds...),
// half away from zero, on the decimal value of at most 15 significant digits
// the double stands for (1.005 to 2 places is 1.01), as a NUMBER(p,s) column
// stores it.
double RoundDecimal(double value, int scale);
std::string NumberText(double value, char decimal = '.');
std::string IntegerText(int64_t value);

// TO_CHAR(number, format): the model elements 9 0 , . G D S MI FM $ and
// literal blanks; a value that does not fit gives '#' characters.
std::string FormatNumber(double value, std::string_view format, const NlsSettings& nls);

// TO_NUMBER without a format: blanks around, a sign, digits with the NLS
// decimal separator, an exponent. Nullopt when the text is no number.
struct ParsedNumber {
  bool integral = false;
  int64_t integer = 0;
  double real = 0;
};
std::optional<ParsedNumber> ParseNumber(std::string_view text, const NlsSettings& nls);

// ORA-01841: a date outside the years a DATE holds.
[[noreturn]] void RaiseYearOutOfRange();
// A DATE as the engine computes with it: whole seconds since 1899-12-30
// 00:00 on one line, negative before it (in the order of the times, although
// the value of a time before 1899-12-30 lies below its day's value: see
// rtl::DateTimeToMSecs), to the nearest second. Raises EConvertError outside
// 0001-01-01 .. 9999-12-31, as rtl::DecodeDate.
int64_t DateSeconds(rtl::TDateTime value);
// A count of seconds that date arithmetic computes, to the nearest second.
// Raises ORA-01841 outside 0001-01-01 00:00:00 .. 9999-12-31 23:59:59.
int64_t DateSecondsInRange(double seconds);
// The one form of a date the engine computes or parses: the date
// DateSecondsInRange(seconds) after 1899-12-30 00:00, composed as
// rtl::ComposeDateTime(rtl::EncodeDate(...), rtl::EncodeTime(...)) composes
// it, so that the same date and time are the same value whichever way they
// came.
rtl::TDateTime DateOfSeconds(double seconds);
// The day (days since 1899-12-30) of a count of DateSeconds and the seconds
// into that day.
void SplitSeconds(int64_t seconds, int64_t& day, int64_t& time_of_day);
inline constexpr int64_t kSecondsPerDay = 86400;

// TO_CHAR(date, format) with the elements YYYY YYY YY Y RRRR RR MM MON MONTH
// DD DDD DY DAY D HH HH12 HH24 MI SS AM PM FM and "literals".
std::string FormatDate(rtl::TDateTime value, std::string_view format, const NlsSettings& nls);

// TO_DATE(text, format), lenient as Oracle: any punctuation in the text
// matches any punctuation of the format, numbers may have fewer digits, the
// text may end early (missing fields take the defaults: current year and
// month, day 1, midnight). Raises ORA-01843, ORA-01847, ORA-01858, ORA-01861,
// ORA-01830, ORA-0185x as Oracle.
rtl::TDateTime ParseDate(std::string_view text, std::string_view format, const NlsSettings& nls,
                         rtl::TDateTime now);

// TRUNC / ROUND of a date to a format unit (DD by default; MM, YYYY, HH, MI...).
rtl::TDateTime TruncDate(rtl::TDateTime value, std::string_view unit);

}  // namespace db::engine
