#pragma once

#include <string>

namespace rtl {

// The library's format settings: every number and date conversion reads them.
struct FormatSettings {
  char DecimalSeparator = ',';
  char ThousandSeparator = '.';
  char DateSeparator = '/';
  char TimeSeparator = ':';
  std::string ShortDateFormat = "dd/mm/yyyy";
  std::string LongTimeFormat = "hh:nn:ss";
};

// What the machine's regional settings say; the library's format settings are
// initialised from them (pt-BR unless a test or the host says otherwise).
struct RegionalSettings {
  char DecimalSeparator = ',';
  char ThousandSeparator = '.';
  char DateSeparator = '/';
  char TimeSeparator = ':';
  std::string ShortDateFormat = "dd/MM/yyyy";
  std::string LongTimeFormat = "hh:nn:ss";
};

// The process-wide settings (one copy, in the platform library).
FormatSettings& Settings();
// Resets the settings from regional settings.
void InitFormatSettings(const RegionalSettings& regional = RegionalSettings{});

}  // namespace rtl
