#include "rtl/format_settings.h"

namespace rtl {

FormatSettings& Settings() {
  static FormatSettings settings;
  return settings;
}

void InitFormatSettings(const RegionalSettings& regional) {
  FormatSettings& s = Settings();
  s.DecimalSeparator = regional.DecimalSeparator;
  s.ThousandSeparator = regional.ThousandSeparator;
  s.DateSeparator = regional.DateSeparator;
  s.TimeSeparator = regional.TimeSeparator;
  s.ShortDateFormat = regional.ShortDateFormat;
  s.LongTimeFormat = regional.LongTimeFormat;
}

}  // namespace rtl
