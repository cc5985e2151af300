#pragma once

// The library's format settings (separators, date and time formats, month
// and day names; pt-BR unless a test or the host says otherwise), the
// regional settings they start from, and the pt-BR names. Settings() is one
// process-wide object in the platform library, unguarded: change it only
// while no other thread formats or reads numbers and dates.

#include <array>
#include <string>

namespace rtl {

// Month and day names of the regional settings (pt-BR by default). Day names
// start on Sunday.
using MonthNames = std::array<std::string, 12>;
using DayNames = std::array<std::string, 7>;

// The pt-BR names (functions, not globals, so that settings built while the
// program loads never copy an unbuilt table).
inline MonthNames ShortMonthNamesPtBr() {
  return {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"};
}
inline MonthNames LongMonthNamesPtBr() {
  return {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
          "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
}
inline DayNames ShortDayNamesPtBr() { return {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"}; }
inline DayNames LongDayNamesPtBr() {
  return {"domingo",      "segunda-feira", "terça-feira", "quarta-feira",
          "quinta-feira", "sexta-feira",   "sábado"};
}

// The library's format settings: every number and date conversion reads them.
struct FormatSettings {
  char DecimalSeparator = ',';
  char ThousandSeparator = '.';
  char DateSeparator = '/';
  char TimeSeparator = ':';
  std::string ShortDateFormat = "dd/mm/yyyy";
  std::string LongTimeFormat = "hh:nn:ss";
  MonthNames ShortMonthNames = ShortMonthNamesPtBr();
  MonthNames LongMonthNames = LongMonthNamesPtBr();
  DayNames ShortDayNames = ShortDayNamesPtBr();
  DayNames LongDayNames = LongDayNamesPtBr();
  // A two-digit year read from text falls in the hundred years that start
  // this many years before the current year (0: the current century).
  int TwoDigitYearCenturyWindow = 50;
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
  MonthNames ShortMonthNames = ShortMonthNamesPtBr();
  MonthNames LongMonthNames = LongMonthNamesPtBr();
  DayNames ShortDayNames = ShortDayNamesPtBr();
  DayNames LongDayNames = LongDayNamesPtBr();
};

// The process-wide settings (one copy, in the platform library).
FormatSettings& Settings();
// Resets the settings from regional settings.
void InitFormatSettings(const RegionalSettings& regional = RegionalSettings{});

}  // namespace rtl
