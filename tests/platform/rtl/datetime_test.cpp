/*
 * Checks the calendar arithmetic of TDateTime, a double whose integer part counts days from
 * 1899-12-30 and whose fraction is the time of day. EncodeDate, EncodeTime and ComposeDateTime
 * build values, and DecodeDate and DecodeTime split them, rounding to the millisecond.
 * DateTimeToMSecs and MSecsToDateTime map values to a signed millisecond count that grows with
 * time. DayOfWeek and the replaceable clock behind Now, Date and Time are checked too. Impossible
 * parts, and values outside 0001-01-01 to 9999-12-31, raise EConvertError or make the Try forms
 * return false.
 */
#include "rtl/datetime.h"

#include <cmath>
#include <cstdint>

#include "rtl/exceptions.h"
#include "rtl_fixture.h"

namespace rtl::testing {
namespace {

class DateTimeTest : public RtlTest {};

// A calendar date and the serial day number it encodes to.
struct DateCase {
  int year, month, day;
  double serial;
};

// Each case is encoded and then decoded, so both directions must agree. 1900-03-01 is 61:
// 1900-01-01 is 2, plus 31 days of January and 28 of February, since 1900 is not a leap year.
TEST_F(DateTimeTest, DatesCountDaysFromTheEpoch) {
  const DateCase cases[] = {
      {1899, 12, 30, 0},  {1899, 12, 31, 1},       {1899, 12, 29, -1},   {1900, 1, 1, 2},
      {1900, 3, 1, 61},   {2000, 1, 1, 36526},     {2024, 2, 29, 45351}, {2024, 3, 5, 45356},
      {1, 1, 1, -693593}, {9999, 12, 31, 2958465},
  };
  for (const DateCase& c : cases) {
    EXPECT_EQ(EncodeDate(c.year, c.month, c.day), c.serial)
        << c.year << '-' << c.month << '-' << c.day;
    uint16_t y = 0, m = 0, d = 0;
    DecodeDate(c.serial, y, m, d);
    EXPECT_EQ(y, c.year);
    EXPECT_EQ(m, c.month);
    EXPECT_EQ(d, c.day);
  }
}

// Days are checked against the month's length under Gregorian leap years, and years run from 1 to
// 9999. Times need hours below 24, minutes and seconds below 60, and milliseconds below 1000; the
// throwing forms raise EConvertError where the Try forms return false.
TEST_F(DateTimeTest, ImpossibleDatesAndTimesAreRefused) {
  struct Case {
    int year, month, day;
    bool valid;
  };
  const Case dates[] = {
      {2024, 2, 29, true},  {2023, 2, 29, false}, {2000, 2, 29, true}, {1900, 2, 29, false},
      {2024, 4, 31, false}, {2024, 13, 1, false}, {2024, 0, 1, false}, {2024, 1, 0, false},
      {0, 1, 1, false},     {10000, 1, 1, false},
  };
  for (const Case& c : dates) {
    TDateTime value = -7;
    EXPECT_EQ(TryEncodeDate(c.year, c.month, c.day, value), c.valid)
        << c.year << '-' << c.month << '-' << c.day;
  }
  EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
  TDateTime value = 0;
  EXPECT_TRUE(TryEncodeTime(23, 59, 59, 999, value));
  EXPECT_FALSE(TryEncodeTime(24, 0, 0, 0, value));
  EXPECT_FALSE(TryEncodeTime(0, 60, 0, 0, value));
  EXPECT_FALSE(TryEncodeTime(0, 0, 60, 0, value));
  EXPECT_FALSE(TryEncodeTime(0, 0, 0, 1000, value));
  EXPECT_THROW(EncodeTime(0, -1, 0, 0), EConvertError);
}

struct TimeCase {
  double value;
  int year, month, day, hour, minute, second, msec;
};

// Decodes one value into both date and time and compares all seven fields, streaming the value
// with each mismatch.
void ExpectDecoded(const TimeCase& c) {
  uint16_t y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
  DecodeDate(c.value, y, mo, d);
  DecodeTime(c.value, h, mi, s, ms);
  EXPECT_EQ(y, c.year) << c.value;
  EXPECT_EQ(mo, c.month) << c.value;
  EXPECT_EQ(d, c.day) << c.value;
  EXPECT_EQ(h, c.hour) << c.value;
  EXPECT_EQ(mi, c.minute) << c.value;
  EXPECT_EQ(s, c.second) << c.value;
  EXPECT_EQ(ms, c.msec) << c.value;
}

// msec is one millisecond as a fraction of a day; 0.4 of it rounds down and 0.6 rounds up. A
// millisecond gained this way carries through seconds, minutes, hours and the date, even into the
// next year.
TEST_F(DateTimeTest, DecodeRoundsToTheMillisecondAndCarriesIntoTheDay) {
  const double day = EncodeDate(2024, 12, 31);
  const double msec = 1.0 / kMsecsPerDay;
  const TimeCase cases[] = {
      {day + EncodeTime(18, 30, 15, 250), 2024, 12, 31, 18, 30, 15, 250},
      {day + EncodeTime(10, 0, 0, 999) + 0.4 * msec, 2024, 12, 31, 10, 0, 0, 999},
      {day + EncodeTime(10, 0, 0, 999) + 0.6 * msec, 2024, 12, 31, 10, 0, 1, 0},
      {day + EncodeTime(10, 59, 59, 999) + 0.6 * msec, 2024, 12, 31, 11, 0, 0, 0},
      {day + EncodeTime(23, 59, 59, 999) + 0.4 * msec, 2024, 12, 31, 23, 59, 59, 999},
      // 23:59:59.9995 is midnight of the next day, also across the year
      {day + EncodeTime(23, 59, 59, 999) + 0.6 * msec, 2025, 1, 1, 0, 0, 0, 0},
  };
  for (const TimeCase& c : cases) ExpectDecoded(c);
}

// The time of a negative value is its fraction taken as positive, so -1.75 is 1899-12-29 18:00.
// ComposeDateTime therefore subtracts the time from a negative date (-1 and 06:00 give -1.25) and
// adds it otherwise.
TEST_F(DateTimeTest, NegativeValuesCountTheTimeForwardInTheDay) {
  const TimeCase cases[] = {
      {-0.5, 1899, 12, 30, 12, 0, 0, 0},
      {-1.25, 1899, 12, 29, 6, 0, 0, 0},
      {-1.75, 1899, 12, 29, 18, 0, 0, 0},
      {-2.0, 1899, 12, 28, 0, 0, 0, 0},
      // 1899-12-29 23:59:59.99999 rounds to the next calendar day
      {-1.9999999999, 1899, 12, 30, 0, 0, 0, 0},
      {-693593.0, 1, 1, 1, 0, 0, 0, 0},
      // the first day's times lie below its value
      {-693593.5, 1, 1, 1, 12, 0, 0, 0},
  };
  for (const TimeCase& c : cases) ExpectDecoded(c);
  EXPECT_EQ(ComposeDateTime(EncodeDate(1899, 12, 29), EncodeTime(6, 0, 0, 0)), -1.25);
  EXPECT_EQ(ComposeDateTime(EncodeDate(1899, 12, 30), EncodeTime(6, 0, 0, 0)), 0.25);
  EXPECT_EQ(ComposeDateTime(EncodeDate(2024, 3, 5), EncodeTime(12, 0, 0, 0)), 45356.5);
}

// -693594 is the day before 0001-01-01 and 2958466 the day after 9999-12-31; NaN and huge values
// are refused as well, and the millisecond conversions refuse anything even one millisecond past
// either end.
TEST_F(DateTimeTest, ValuesOutsideTheCalendarAreRefused) {
  uint16_t a = 0, b = 0, c = 0, d = 0;
  EXPECT_THROW(DecodeDate(-693594.0, a, b, c), EConvertError);
  EXPECT_THROW(DecodeDate(2958466.0, a, b, c), EConvertError);
  EXPECT_THROW(DecodeTime(1e300, a, b, c, d), EConvertError);
  EXPECT_THROW(DecodeDate(std::nan(""), a, b, c), EConvertError);
  // 9999-12-31 23:59:59.9999 rounds up to a day past the calendar.
  EXPECT_THROW(DecodeDate(2958465.999999999, a, b, c), EConvertError);
  EXPECT_THROW(DateTimeToMSecs(-693594.0), EConvertError);
  EXPECT_THROW(MSecsToDateTime(-693593 * 86400000LL - 1), EConvertError);
  EXPECT_THROW(MSecsToDateTime(2958466 * 86400000LL), EConvertError);
}

// A value's milliseconds since 1899-12-30 00:00 grow with the time on both
// sides of it, although before it a later time of the same day is a smaller
// value; the count's value is the date and time encoded, to the last bit.
TEST_F(DateTimeTest, MillisecondCountsFollowTheTime) {
  struct Case {
    int year, month, day, hour, minute, second, msec;
    int64_t count;
  };
  // Milliseconds in one day.
  constexpr int64_t kDay = 86400000;
  const Case cases[] = {
      // in the order of the times
      {1, 1, 1, 0, 0, 0, 0, -693593 * kDay},
      {1, 1, 1, 0, 0, 1, 0, -693593 * kDay + 1000},
      {1899, 12, 28, 23, 59, 59, 999, -kDay - 1},
      {1899, 12, 29, 0, 0, 0, 0, -kDay},
      {1899, 12, 29, 12, 0, 0, 0, -kDay / 2},
      {1899, 12, 29, 18, 0, 0, 0, -kDay / 4},
      {1899, 12, 30, 0, 0, 0, 0, 0},
      {1899, 12, 30, 6, 0, 0, 0, kDay / 4},
      {2024, 2, 29, 23, 59, 59, 0, 45351 * kDay + 86399000},
      {9999, 12, 31, 23, 59, 59, 999, 2958466 * kDay - 1},
  };
  // The first count must only exceed INT64_MIN; after that each count must be strictly greater
  // than the one before, so the cases have to stay in time order.
  int64_t previous = INT64_MIN;
  for (const Case& c : cases) {
    const TDateTime value = ComposeDateTime(EncodeDate(c.year, c.month, c.day),
                                            EncodeTime(c.hour, c.minute, c.second, c.msec));
    SCOPED_TRACE(value);
    // For 1899-12-29 18:00, the value -1.75, the count is -86400000 + 64800000 = -21600000, which
    // is -kDay / 4.
    EXPECT_EQ(DateTimeToMSecs(value), c.count);
    // MSecsToDateTime must give back exactly the value ComposeDateTime built.
    EXPECT_EQ(MSecsToDateTime(c.count), value);
    EXPECT_GT(c.count, previous);
    previous = c.count;
  }
  // Rounded to the millisecond, as DecodeTime rounds.
  EXPECT_EQ(DateTimeToMSecs(-1.9999999999), 0);
  EXPECT_EQ(DateTimeToMSecs(1.5 + 0.4 / kMsecsPerDay), kDay * 3 / 2);
}

// Days are numbered from 1 on Sunday to 7 on Saturday. The time is ignored, and -1.5 falls on day
// -1, a Friday.
TEST_F(DateTimeTest, DayOfWeekStartsOnSunday) {
  EXPECT_EQ(DayOfWeek(0), 7);                             // 1899-12-30 was a Saturday
  EXPECT_EQ(DayOfWeek(-1), 6);                            // Friday
  EXPECT_EQ(DayOfWeek(1), 1);                             // Sunday
  EXPECT_EQ(DayOfWeek(EncodeDate(2024, 3, 5) + 0.9), 3);  // Tuesday
  EXPECT_EQ(DayOfWeek(EncodeDate(2024, 2, 29)), 5);       // Thursday
  EXPECT_EQ(DayOfWeek(-1.5), 6);
}

// Now must return the fixed 2026-12-15 10:30 already in force when the test starts, Date its whole
// day and Time its fraction; SetLocalClock with an empty clock goes back to the system clock.
TEST_F(DateTimeTest, TheClockCanBeInjected) {
  const TDateTime fixed = EncodeDate(2026, 12, 15) + EncodeTime(10, 30, 0, 0);
  EXPECT_EQ(Now(), fixed);
  EXPECT_EQ(Date(), EncodeDate(2026, 12, 15));
  EXPECT_DOUBLE_EQ(Time(), EncodeTime(10, 30, 0, 0));
  SetLocalClock({});
  EXPECT_GT(Now(), EncodeDate(2020, 1, 1));  // the system clock again
}

// Only SetLocalClock stops the clock: a variable of the environment that once
// did leaves it running.
TEST_F(DateTimeTest, TheEnvironmentDoesNotStopTheClock) {
  SetLocalClock({});
  ::setenv("RTL_FIXED_CLOCK", "2001-02-03 04:05:06", 1);
  // The variable is set only around this one call and removed at once.
  const TDateTime now = Now();
  ::unsetenv("RTL_FIXED_CLOCK");
  EXPECT_GT(now, EncodeDate(2020, 1, 1));
}

}  // namespace
}  // namespace rtl::testing
