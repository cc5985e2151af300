// Interim number and date formatting; the full pattern languages replace it.
#include "rtl/format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "rtl/exceptions.h"
#include "rtl/format_settings.h"

namespace rtl {

std::string IntToStr(int64_t value) { return std::to_string(value); }

std::string FloatToStr(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  std::string text = buffer;
  for (char& c : text) {
    if (c == '.') c = Settings().DecimalSeparator;
  }
  return text;
}

bool TryStrToFloat(std::string_view text, double& value) {
  std::string s(text);
  for (char& c : s) {
    if (c == Settings().DecimalSeparator) c = '.';
    else if (c == '.') return false;
  }
  if (s.empty()) return false;
  char* end = nullptr;
  value = std::strtod(s.c_str(), &end);
  return end && *end == '\0';
}

double StrToFloat(std::string_view text) {
  double value = 0;
  if (!TryStrToFloat(text, value)) {
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
  }
  return value;
}

double StrToFloatDef(std::string_view text, double fallback) {
  double value = 0;
  return TryStrToFloat(text, value) ? value : fallback;
}

bool TryStrToInt(std::string_view text, int64_t& value) {
  const std::string s(text);
  if (s.empty()) return false;
  char* end = nullptr;
  value = std::strtoll(s.c_str(), &end, 10);
  return end && *end == '\0';
}

int64_t StrToInt(std::string_view text) {
  int64_t value = 0;
  if (!TryStrToInt(text, value)) {
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
  }
  return value;
}

int64_t StrToIntDef(std::string_view text, int64_t fallback) {
  int64_t value = 0;
  return TryStrToInt(text, value) ? value : fallback;
}

std::string FormatFloat(std::string_view, double value) { return FloatToStr(value); }
std::string FormatDateTime(std::string_view, TDateTime value) { return FloatToStr(value); }
std::string DateToStr(TDateTime value) { return FloatToStr(value); }
std::string TimeToStr(TDateTime value) { return FloatToStr(value); }
std::string DateTimeToStr(TDateTime value) { return FloatToStr(value); }
TDateTime StrToDate(std::string_view text) { return StrToFloat(text); }
TDateTime StrToDateTime(std::string_view text) { return StrToFloat(text); }
bool TryStrToDate(std::string_view text, TDateTime& value) { return TryStrToFloat(text, value); }
bool TryStrToDateTime(std::string_view text, TDateTime& value) { return TryStrToFloat(text, value); }

}  // namespace rtl
