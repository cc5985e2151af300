/*
 * Exercises the XML Schema decimal and dateTime wrappers. Each test builds values from lexical
 * text, then checks the canonical text written back, the fields read out, the refusal of malformed
 * input and comparison by value. Decimals go past double precision, so every result must come from
 * the digits themselves. DateTimes are also checked against the library date-time, which holds
 * only milliseconds.
 */
#include "soap/xs_builtins.h"

#include <gtest/gtest.h>

#include "rtl/datetime.h"

namespace {

using soap::TXSDateTime;
using soap::TXSDecimal;

// Canonical form drops the plus sign, leading integer zeros, trailing fraction zeros and a bare
// point. For example "+12.50" becomes "12.5", "007." becomes "7", and "-0.000" collapses to "0"
// with no sign.
TEST(XSDecimal, ReadsAndWritesTheCanonicalFormExactly) {
  struct Case {
    const char* text;
    const char* canonical;
  } cases[] = {
      {"0", "0"},
      {"-0.000", "0"},
      {"+12.50", "12.5"},
      {"007.", "7"},
      {".05", "0.05"},
      {"-1234567890123456789012345.000000000000000000001",
       "-1234567890123456789012345.000000000000000000001"},  // beyond any double
      {"0.1", "0.1"},
  };
  for (const Case& c : cases) {
    TXSDecimal value(c.text);
    EXPECT_EQ(value.NativeToXS(), c.canonical) << c.text;
  }
  EXPECT_EQ(TXSDecimal(int64_t{-42}).NativeToXS(), "-42");
  // INT64_MIN is the one int64_t whose magnitude does not fit in int64_t, so this checks the
  // integer constructor still writes every digit with the sign.
  EXPECT_EQ(TXSDecimal(INT64_MIN).NativeToXS(), "-9223372036854775808");
}

TEST(XSDecimal, RefusesTextsThatAreNotDecimals) {
  // Covers empty text, a lone sign or point, a comma, an exponent, a blank at either end, a second
  // point and NaN.
  for (const char* text : {"", "-", ".", "1,5", "1e3", " 1", "1.2.3", "NaN", "1.5 "}) {
    TXSDecimal value("9");
    // TryParse reports failure by returning false, while XSToNative throws EXSConvertError for the
    // same text.
    EXPECT_FALSE(TXSDecimal::TryParse(text, value)) << text;
    EXPECT_EQ(value.NativeToXS(), "9") << "a refused text leaves the value alone";
    EXPECT_THROW(value.XSToNative(text), soap::EXSConvertError) << text;
  }
}

TEST(XSDecimal, ComparesByValue) {
  EXPECT_EQ(TXSDecimal("1.50"), TXSDecimal("1.5"));
  EXPECT_LT(TXSDecimal("-2"), TXSDecimal("-1.99"));
  // The two values differ only near the twentieth fraction digit, well below double resolution, so
  // the order must come from exact digit comparison.
  EXPECT_LT(TXSDecimal("0.10000000000000000001"), TXSDecimal("0.1000000000000000001"));
  EXPECT_GT(TXSDecimal("10"), TXSDecimal("9.999"));
  EXPECT_LT(TXSDecimal("-10"), TXSDecimal("-9.999"));
  EXPECT_EQ(TXSDecimal("-0"), TXSDecimal("0"));
}

TEST(XSDateTime, ReadsAndWritesTheLexicalForm) {
  struct Case {
    const char* text;
    const char* written;
  } cases[] = {
      {"2024-02-29T13:45:00", "2024-02-29T13:45:00"},
      {"2024-02-29T13:45:00.500", "2024-02-29T13:45:00.5"},
      {"0001-01-01T00:00:00.000000001Z", "0001-01-01T00:00:00.000000001Z"},
      {"2023-12-31T23:59:59+00:00", "2023-12-31T23:59:59Z"},
      {"2023-06-01T08:00:00-03:00", "2023-06-01T08:00:00-03:00"},
      {"2023-06-01T08:00:00+14:00", "2023-06-01T08:00:00+14:00"},
  };
  // Writing drops trailing fraction zeros (".500" becomes ".5") and writes a zero offset as "Z".
  // Nine fraction digits survive intact.
  for (const Case& c : cases) EXPECT_EQ(TXSDateTime(c.text).NativeToXS(), c.written) << c.text;
  // The offset -03:30 becomes -(3*60+30) = -210 minutes, and ".25" keeps its fraction digits as
  // text.
  TXSDateTime value("2023-06-01T08:07:06.25-03:30");
  EXPECT_EQ(value.Year() * 10000 + value.Month() * 100 + value.Day(), 20230601);
  EXPECT_EQ(value.Hour() * 10000 + value.Minute() * 100 + value.Second(), 80706);
  EXPECT_EQ(value.FractionDigits(), "25");
  EXPECT_TRUE(value.HasTimeZone());
  EXPECT_EQ(value.ZoneOffsetMinutes(), -210);
}

TEST(XSDateTime, RefusesImpossibleDatesAndBadForms) {
  // Refused: a 29 February outside a leap year, month 13 or 0, hour 24, minute 60, a missing time
  // part, a blank instead of T, a bare point, an offset past 14:00, an offset without a colon,
  // year zero, and text after Z.
  for (const char* text :
       {"2023-02-29T00:00:00", "2023-13-01T00:00:00", "2023-00-10T00:00:00", "2023-01-01T24:00:00",
        "2023-01-01T10:60:00", "2023-01-01", "2023-01-01 10:00:00", "2023-01-01T10:00:00.",
        "2023-01-01T10:00:00+15:00", "2023-01-01T10:00:00+0300", "0000-01-01T00:00:00",
        "2023-01-01T10:00:00Zx"}) {
    TXSDateTime value;
    EXPECT_FALSE(TXSDateTime::TryParse(text, value)) << text;
    EXPECT_THROW(value.XSToNative(text), soap::EXSConvertError) << text;
  }
}

TEST(XSDateTime, ConvertsToAndFromTheLibraryDateTimeToTheMillisecond) {
  // ".1239" becomes 123 ms, not 124, so conversion truncates to the millisecond.
  TXSDateTime value("2024-03-10T06:30:15.1239");
  const rtl::TDateTime expected = rtl::EncodeDate(2024, 3, 10) + rtl::EncodeTime(6, 30, 15, 123);
  EXPECT_DOUBLE_EQ(value.AsDateTime(), expected);
  TXSDateTime converted("2000-01-01T00:00:00Z");
  converted.SetAsDateTime(expected);
  EXPECT_EQ(converted.NativeToXS(), "2024-03-10T06:30:15.123");
  converted.SetAsDateTime(rtl::EncodeDate(1899, 12, 30));
  // A value set from the library type is written with no zone suffix, even though the value it
  // replaced had Z.
  EXPECT_EQ(converted.NativeToXS(), "1899-12-30T00:00:00");
  EXPECT_EQ(TXSDateTime("2024-03-10T06:30:15.50"), TXSDateTime("2024-03-10T06:30:15.5"));
  // Same clock time with and without a zone compare unequal, while differing fraction zeros
  // compare equal.
  EXPECT_FALSE(TXSDateTime("2024-03-10T06:30:15Z") == TXSDateTime("2024-03-10T06:30:15"));
}

}  // namespace
