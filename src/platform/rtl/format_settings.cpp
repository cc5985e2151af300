/*
 * Keeps the one process-wide FormatSettings object and rebuilds it from regional settings, copying
 * each field into a fresh default object before replacing the shared one.
 */
#include "rtl/format_settings.h"

namespace rtl {

FormatSettings& Settings() {
  static FormatSettings settings;
  return settings;
}

void InitFormatSettings(const RegionalSettings& regional) {
  FormatSettings s;
  s.DecimalSeparator = regional.DecimalSeparator;
  s.ThousandSeparator = regional.ThousandSeparator;
  s.DateSeparator = regional.DateSeparator;
  s.TimeSeparator = regional.TimeSeparator;
  s.ShortDateFormat = regional.ShortDateFormat;
  s.LongTimeFormat = regional.LongTimeFormat;
  s.ShortMonthNames = regional.ShortMonthNames;
  s.LongMonthNames = regional.LongMonthNames;
  s.ShortDayNames = regional.ShortDayNames;
  s.LongDayNames = regional.LongDayNames;
  // Replaced in one assignment, so TwoDigitYearCenturyWindow, which regional settings lack,
  // returns to its default of 50.
  Settings() = std::move(s);
}

}  // namespace rtl
