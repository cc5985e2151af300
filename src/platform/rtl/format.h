#pragma once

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
// The original's pattern language: '0' and '#' digit places, '.' the decimal
// point, ',' anywhere in a section turns on grouping, 'E+'/'E-' exponents,
// quoted text and other characters literal, ';' separates the positive,
// negative and zero sections. Rounds half away from zero.
std::string FormatFloat(std::string_view pattern, double value);
// Reads a number written with the decimal separator of Settings() (no grouping).
// StrToFloat raises EConvertError ("'x' is not a valid floating point value").
double StrToFloat(std::string_view text);
bool TryStrToFloat(std::string_view text, double& value);
double StrToFloatDef(std::string_view text, double fallback);
int64_t StrToInt(std::string_view text);  // EConvertError "'x' is not a valid integer value"
bool TryStrToInt(std::string_view text, int64_t& value);
int64_t StrToIntDef(std::string_view text, int64_t fallback);

// Dates. Format specifiers as the original: d dd ddd dddd m mm mmm mmmm yy yyyy
// h hh n nn s ss z zzz am/pm, "/" and ":" are the separators of Settings(),
// c (short date + long time when the time is not midnight), quoted literals;
// specifiers are case-insensitive ("DD/MM/YYYY").
std::string FormatDateTime(std::string_view format, TDateTime value);
std::string DateToStr(TDateTime value);      // ShortDateFormat
std::string TimeToStr(TDateTime value);      // LongTimeFormat
// Date, then a blank and the time when the time of day is not midnight.
std::string DateTimeToStr(TDateTime value);
// Reads a date in the order of ShortDateFormat: 1-2 digit day and month, 2 or 4
// digit year, optional time after a blank. Raises EConvertError
// ("'x' is not a valid date") for anything else.
TDateTime StrToDate(std::string_view text);
TDateTime StrToDateTime(std::string_view text);
bool TryStrToDate(std::string_view text, TDateTime& value);
bool TryStrToDateTime(std::string_view text, TDateTime& value);

}  // namespace rtl
