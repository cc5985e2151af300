/*
 * Converts between calendar fields and TDateTime day counts. Encoding checks the fields, then
 * DaysFromCivil counts days from 1970-01-01 and kEpochFromUnix shifts that count to the 1899-12-30
 * base; CivilFromDays reverses it. DecodeDate, DecodeTime, DayOfWeek and DateTimeToMSecs all go
 * through Split, which rounds to the millisecond and refuses out-of-range values. Now() calls an
 * injected process-wide clock when one is set, and otherwise reads the system clock as local time.
 */
#include "rtl/datetime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "rtl/exceptions.h"

namespace rtl {

namespace {

// Days from 0001-01-01 to 1899-12-30 in the proleptic Gregorian calendar.
constexpr int64_t kDateDelta = 693594;

// The year is shifted to start in March so the leap day falls last, and era is the 400-year cycle,
// floored for negative years. For 1970-01-01: year 1969, era 4, yoe 369, doy 306, doe 135080, and
// 584388 + 135080 - 719468 = 0.
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
  year -= month <= 2;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yoe = year - era * 400;
  const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;  // days since 1970-01-01
}

// This inverts DaysFromCivil with the same March-based year: z = 0 gives back 1970-01-01, and the
// month is moved back into January–February when mp is 10 or more.
void CivilFromDays(int64_t z, int64_t& year, int64_t& month, int64_t& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = doy - (153 * mp + 2) / 5 + 1;
  month = mp + (mp < 10 ? 3 : -9);
  year = yoe + era * 400 + (month <= 2);
}

// 1899-12-30 counted from 1970-01-01.
const int64_t kEpochFromUnix = DaysFromCivil(1899, 12, 30);

// The first and the day after the last day a date-time can hold:
// 0001-01-01 and 9999-12-31.
constexpr double kMinDateTime = -693593.0;
// This bound is exclusive: the day after 9999-12-31.
constexpr double kMaxDateTime = 2958466.0;

constexpr int64_t kMsecsPerDayCount = 86400000;

[[noreturn]] void RefuseDecode() { throw EConvertError("Invalid argument to date decode"); }

// The whole day and the milliseconds into it, rounded to the millisecond, as
// the original decodes: the fraction of a negative value still counts forward
// in the day, so a time that rounds up to midnight moves to the next calendar
// day whatever the sign (-1.9999999999 is 1899-12-30 00:00, day 0). A time of
// 0001-01-01 lies below its day's value; a time that rounds up past
// 9999-12-31 has no day.
void Split(TDateTime value, int64_t& day, int64_t& msec) {
  // The negated comparison also refuses NaN, because every comparison with it is false.
  if (!(value > kMinDateTime - 1 && value < kMaxDateTime)) RefuseDecode();
  const double whole = std::trunc(value);
  // The fraction is taken as an absolute value, so it counts forward in the day even for negative
  // values. For -1.75: whole is -1, the fraction 0.75 gives 64800000 ms, and DateTimeToMSecs gives
  // -86400000 + 64800000 = -21600000.
  int64_t total = static_cast<int64_t>(std::llround(std::fabs(value - whole) * kMsecsPerDay));
  day = static_cast<int64_t>(whole);
  // A time that rounds up to a whole day carries into the next day. For 0.9999999999, llround
  // gives 86400000, which becomes day 1 at msec 0.
  if (total >= kMsecsPerDayCount) {
    total -= kMsecsPerDayCount;
    day += 1;
    if (day >= static_cast<int64_t>(kMaxDateTime)) RefuseDecode();
  }
  msec = total;
}

// The clock is a function-local static, so it is constructed on first use.
LocalClock& Clock() {
  static LocalClock clock;
  return clock;
}

TDateTime SystemNow() {
  const auto now = std::chrono::system_clock::now();
  const auto msecs =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  std::time_t seconds = static_cast<std::time_t>(msecs / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  // tm_year counts from 1900 and tm_mon from 0; the milliseconds come from the chrono count, since
  // the tm fields stop at seconds.
  return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
         EncodeTime(local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(msecs % 1000));
}

}  // namespace

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime& result) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month)) {
    return false;
  }
  // 1899-12-30 encodes as 0 and 1900-01-01 as 2.
  result = static_cast<double>(DaysFromCivil(year, month, day) - kEpochFromUnix);
  return true;
}

bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& result) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
      millisecond < 0 || millisecond > 999) {
    return false;
  }
  // 12:00:00.000 is 43200000 / 86400000 = 0.5.
  result = (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + millisecond) / kMsecsPerDay;
  return true;
}

TDateTime EncodeDate(int year, int month, int day) {
  TDateTime result = 0;
  if (!TryEncodeDate(year, month, day, result))
    throw EConvertError("Invalid argument to date encode");
  return result;
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
  TDateTime result = 0;
  if (!TryEncodeTime(hour, minute, second, millisecond, result)) {
    throw EConvertError("Invalid argument to time encode");
  }
  return result;
}

void DecodeDate(TDateTime value, uint16_t& year, uint16_t& month, uint16_t& day) {
  int64_t days = 0, msec = 0;
  Split(value, days, msec);
  int64_t y = 0, m = 0, d = 0;
  // Split's day counts from 1899-12-30, so kEpochFromUnix is added back before CivilFromDays.
  CivilFromDays(days + kEpochFromUnix, y, m, d);
  year = static_cast<uint16_t>(y);
  month = static_cast<uint16_t>(m);
  day = static_cast<uint16_t>(d);
}

void DecodeTime(TDateTime value, uint16_t& hour, uint16_t& minute, uint16_t& second,
                uint16_t& millisecond) {
  int64_t days = 0, msec = 0;
  Split(value, days, msec);
  millisecond = static_cast<uint16_t>(msec % 1000);
  msec /= 1000;
  second = static_cast<uint16_t>(msec % 60);
  msec /= 60;
  minute = static_cast<uint16_t>(msec % 60);
  hour = static_cast<uint16_t>(msec / 60);
}

// C++ remainders keep the sign of the dividend, and +7 lifts them back into range: day 0 gives (0
// + 13) % 7 + 1 = 7, and day 1 gives 1 (Sunday).
int DayOfWeek(TDateTime value) {
  int64_t days = 0, msec = 0;
  Split(value, days, msec);
  // 1899-12-30 was a Saturday (7).
  return static_cast<int>(((days % 7) + 7 + 6) % 7) + 1;
}

TDateTime ComposeDateTime(TDateTime date, TDateTime time) {
  // For dates before the epoch the time is subtracted: date -1 with time 0.75 gives -1.75, which
  // Split reads back as day -1, 18:00.
  return date < 0 ? date - time : date + time;
}

int64_t DateTimeToMSecs(TDateTime value) {
  int64_t day = 0, msec = 0;
  Split(value, day, msec);
  return day * kMsecsPerDayCount + msec;
}

TDateTime MSecsToDateTime(int64_t msecs) {
  // Division truncates toward zero, so a negative remainder borrows a day: -21600000 becomes day
  // -1, msec 64800000.
  int64_t day = msecs / kMsecsPerDayCount, msec = msecs % kMsecsPerDayCount;
  if (msec < 0) {
    msec += kMsecsPerDayCount;
    day -= 1;
  }
  if (day < static_cast<int64_t>(kMinDateTime) || day >= static_cast<int64_t>(kMaxDateTime))
    throw EConvertError("Invalid argument to date encode");
  // As TryEncodeTime divides: the same time of day to the last bit.
  return ComposeDateTime(static_cast<double>(day), static_cast<double>(msec) / kMsecsPerDay);
}

// An empty function makes the Clock() test in Now() false, which falls back to SystemNow.
void SetLocalClock(LocalClock clock) { Clock() = std::move(clock); }

bool TryParseClockText(const char* text, TDateTime& result) {
  if (!text) return false;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, used = 0;
  // %n stores the characters consumed without counting toward the result of 6, and the check that
  // text[used] is '\0' refuses trailing text.
  if (std::sscanf(text, "%4d-%2d-%2d %2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second,
                  &used) != 6 ||
      text[used] != '\0')
    return false;
  TDateTime date = 0, time = 0;
  if (!TryEncodeDate(year, month, day, date) || !TryEncodeTime(hour, minute, second, 0, time))
    return false;
  result = ComposeDateTime(date, time);
  return true;
}

TDateTime Now() {
  // The stored clock is tested first so that an injected clock replaces the system time.
  if (Clock()) return Clock()();
  return SystemNow();
}

TDateTime Date() { return std::trunc(Now()); }

TDateTime Time() {
  const TDateTime now = Now();
  return now - std::trunc(now);
}

}  // namespace rtl
