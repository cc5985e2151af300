#pragma once

// Dates and times as the original keeps them (TDateTime: days since
// 1899-12-30, the time of day as fraction): encoding, decoding, calendar
// helpers and the local clock, which tests may replace. Plain functions of
// their arguments, safe from any thread, except the clock: SetLocalClock
// replaces a process-wide function and must not run while another thread
// reads Now().

#include <cstdint>
#include <functional>

namespace rtl {

// Days since 1899-12-30; the fraction is the time of day. Negative values are
// days before the epoch, with the fraction still counting forward in the day:
// there a later time of the same day is a smaller value (DateTimeToMSecs
// counts in the order of the times).
using TDateTime = double;

constexpr double kMsecsPerDay = 86400000.0;

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// Raise EConvertError for an impossible date or time.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);
bool TryEncodeDate(int year, int month, int day, TDateTime& result);
bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& result);

// The date plus the time of day, also for dates before 1899-12-30 (whose
// fraction counts forward in the day although the value is negative).
TDateTime ComposeDateTime(TDateTime date, TDateTime time);

// Raise EConvertError for a value outside 0001-01-01 .. 9999-12-31.
void DecodeDate(TDateTime value, uint16_t& year, uint16_t& month, uint16_t& day);
void DecodeTime(TDateTime value, uint16_t& hour, uint16_t& minute, uint16_t& second,
                uint16_t& millisecond);
// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(TDateTime value);

// A value as one count that grows with the time also before 1899-12-30: the
// milliseconds since 1899-12-30 00:00 (negative before it), the time of day
// rounded to the millisecond as DecodeTime rounds it (1899-12-29 18:00, the
// value -1.75, is -21600000). Raises EConvertError as DecodeDate.
int64_t DateTimeToMSecs(TDateTime value);
// The value of such a count, composed as ComposeDateTime(EncodeDate(...),
// EncodeTime(...)) composes the same date and time, to the last bit. Raises
// EConvertError outside 0001-01-01 .. 9999-12-31.
TDateTime MSecsToDateTime(int64_t msecs);

// The local clock: the system clock, unless one is injected (the host's
// fixed clock, a test's); an empty function restores the system clock. Only
// this call replaces it: the environment never does.
using LocalClock = std::function<TDateTime()>;
void SetLocalClock(LocalClock clock);
TDateTime Now();
// Reads "YYYY-MM-DD HH:MM:SS"; false for any other text or an invalid time.
bool TryParseClockText(const char* text, TDateTime& result);
TDateTime Date();  // Now() without its time of day
TDateTime Time();  // the time of day of Now()

}  // namespace rtl
