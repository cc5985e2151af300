#pragma once

// Number and date texts as the original writes and reads them: IntToStr,
// FloatToStr, FormatFloat with the original's patterns, StrToFloat and
// StrToInt, FormatDateTime, DateToStr and StrToDate. Every function reads
// the process-wide format settings (format_settings.h) for separators and
// names and raises rtl::EConvertError for text it cannot read. Safe from any
// thread while nobody changes those settings.

#include <cstdint>
#include <string>
#include <string_view>

#include "rtl/datetime.h"

namespace rtl {

// Numbers. All of them use Settings() for separators.
std::string IntToStr(int64_t value);
// Shortest text with up to 15 significant digits; integral values have no
// decimals; exponent form ("1,5E20") only where the original uses it.
std::string FloatToStr(double value);
// The same general form with another number of significant digits (1 to 17);
// a Single reads best with 7.
std::string FloatToStrGeneral(double value, int precision);
// The original's pattern language: '0' and '#' digit places, '.' the decimal
// point, ',' anywhere in a section turns on grouping, 'E+'/'E-' exponents,
// quoted text and other characters literal, ';' separates the positive,
// negative and zero sections (an empty or missing section falls back to the
// first; a number that rounds to zero takes the zero section and no sign).
// Rounds half away from zero on the number's 15-digit decimal form (the digits
// FloatToStr shows), so 1.0005, whose binary value is 1.000499999..., gives
// "1,001" with "0.000", and so does a running total that lands a hair below
// a half. An empty pattern gives FloatToStr.
std::string FormatFloat(std::string_view pattern, double value);
// Reads a number written with the decimal separator of Settings() (no grouping,
// optional sign and exponent; blanks and control characters around it are
// ignored). StrToFloat raises EConvertError ("'x' is not a valid floating
// point value").
double StrToFloat(std::string_view text);
bool TryStrToFloat(std::string_view text, double& value);
double StrToFloatDef(std::string_view text, double fallback);
// Decimal digits with an optional sign; blanks before them are skipped, nothing
// may follow them. EConvertError "'x' is not a valid integer value".
int64_t StrToInt(std::string_view text);
bool TryStrToInt(std::string_view text, int64_t& value);
int64_t StrToIntDef(std::string_view text, int64_t fallback);

// Dates. Format specifiers as the original: d dd ddd dddd m mm mmm mmmm yy yyyy
// h hh n nn s ss z zzz am/pm a/p, "/" and ":" are the separators of Settings(),
// c (short date + long time when the time is not midnight), ddddd (short
// date), quoted literals; specifiers are case-insensitive ("DD/MM/YYYY"); m
// right after h or hh means minutes ("hh:mm"). Names come from Settings().
// A value outside 0001-01-01 .. 9999-12-31 raises EConvertError.
std::string FormatDateTime(std::string_view format, TDateTime value);
std::string DateToStr(TDateTime value);  // ShortDateFormat
std::string TimeToStr(TDateTime value);  // LongTimeFormat
// Date, then a blank and the time when the time of day is not midnight (its
// hours, minutes or seconds are not all zero once rounded to the millisecond).
std::string DateTimeToStr(TDateTime value);
// Reads a date in the order of ShortDateFormat: 1-2 digit day and month, 2 or 4
// digit year (two digits fall in Settings().TwoDigitYearCenturyWindow around
// the current year); StrToDateTime also reads an optional time after blanks
// (h:n, h:n:s or h:n:s plus the decimal separator and milliseconds). Blanks
// around the text are ignored. Raises EConvertError ("'x' is not a valid
// date", "'x' is not a valid date and time") for anything else.
TDateTime StrToDate(std::string_view text);
TDateTime StrToDateTime(std::string_view text);
bool TryStrToDate(std::string_view text, TDateTime& value);
bool TryStrToDateTime(std::string_view text, TDateTime& value);

}  // namespace rtl
