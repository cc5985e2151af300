/*
 * Checks how doubles and integers convert to and from text under the format settings. Shortest
 * output comes from FloatToStr and FloatToStrGeneral, pattern output from FormatFloat, and input
 * from TryStrToFloat, StrToFloat, StrToFloatDef, TryStrToInt, StrToIntDef and StrToInt. With the
 * default settings the expected texts use ',' as the decimal separator and '.' for thousands, and
 * InitFormatSettings(EnUs()) swaps them. FormatFloat rounds half away from zero on a value's
 * decimal text rather than on its binary value, and it never shows a negative zero. One test
 * compares the general output with the C library over thousands of seeded random values.
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "rtl/exceptions.h"
#include "rtl/format.h"
#include "rtl_fixture.h"

namespace rtl::testing {
namespace {

class NumberFormatTest : public RtlTest {};

struct FloatCase {
  double value;
  const char* text;
};

TEST_F(NumberFormatTest, FloatToStrGivesShortestFormWithFifteenDigits) {
  const FloatCase cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {1.0, "1"},
      {-1.0, "-1"},
      {1.5, "1,5"},
      {-1234.5, "-1234,5"},
      {1234567.891, "1234567,891"},  // never grouped
      {0.1 + 0.2, "0,3"},            // binary noise beyond 15 digits is dropped
      {0.008 + 0.0755, "0,0835"},
      {1.0 / 3.0, "0,333333333333333"},
      {2.0 / 3.0, "0,666666666666667"},
      {-2.0 / 3.0, "-0,666666666666667"},
      {12345.678901234567, "12345,6789012346"},
      {123456789012345.0, "123456789012345"},
      {999999999999999.0, "999999999999999"},
      {1e15, "1E15"},  // sixteen integer digits: exponent form
      {1234567890123456.0, "1,23456789012346E15"},
      {1.5e20, "1,5E20"},
      {-2.5e100, "-2,5E100"},
      {0.0001, "0,0001"},
      {0.00012, "0,00012"},
      {0.00001, "1E-5"},
      {1.23e-7, "1,23E-7"},
  };
  for (const FloatCase& c : cases) EXPECT_EQ(FloatToStr(c.value), c.text) << c.value;
}

// Non-finite values get fixed words, and the decimal separator follows the settings even in
// exponent form.
TEST_F(NumberFormatTest, FloatToStrNonFiniteAndOtherSeparator) {
  EXPECT_EQ(FloatToStr(std::numeric_limits<double>::quiet_NaN()), "NAN");
  EXPECT_EQ(FloatToStr(std::numeric_limits<double>::infinity()), "INF");
  EXPECT_EQ(FloatToStr(-std::numeric_limits<double>::infinity()), "-INF");
  InitFormatSettings(EnUs());
  EXPECT_EQ(FloatToStr(-1234.5), "-1234.5");
  EXPECT_EQ(FloatToStr(1.5e20), "1.5E20");
}

// The precision counts significant digits. The float 0.1 widened to double is
// 0.100000001490116..., so 7 digits hide the noise and 15 show it; 12345678 needs eight integer
// digits, more than 7, so it goes to exponent form.
TEST_F(NumberFormatTest, FloatToStrGeneralUsesTheGivenPrecision) {
  EXPECT_EQ(FloatToStrGeneral(static_cast<double>(0.1f), 7), "0,1");
  EXPECT_EQ(FloatToStrGeneral(static_cast<double>(0.1f), 15), "0,100000001490116");
  EXPECT_EQ(FloatToStrGeneral(12345678.0, 7), "1,234568E7");
}

struct PatternCase {
  const char* pattern;
  double value;
  const char* text;
};

// Formats each pattern and value, streaming both with any failure.
void ExpectPatterns(const PatternCase* begin, const PatternCase* end) {
  for (const PatternCase* c = begin; c != end; ++c) {
    EXPECT_EQ(FormatFloat(c->pattern, c->value), c->text)
        << "pattern \"" << c->pattern << "\" value " << c->value;
  }
}

// A ',' among the digit placeholders groups the integer part in threes with the thousands
// separator, however many '#' stand between the commas. '0' forces a digit, '#' shows one only
// when needed, and leading text such as Total: is copied. 999.995 rounds to 1000,00, which then
// needs a group separator.
TEST_F(NumberFormatTest, FormatFloatPatternsOfTheLayouts) {
  const PatternCase cases[] = {
      // weights
      {",0.000", 1234567.891, "1.234.567,891"},
      {",0.000", -1234567.891, "-1.234.567,891"},
      {",0.000", 0.0, "0,000"},
      {",0.000", 999.0, "999,000"},
      {",0.000", 1000.0, "1.000,000"},
      {",0.000", 100000.0, "100.000,000"},
      {",0.000", 0.5, "0,500"},
      // quantities
      {",0.00", 1234.5, "1.234,50"},
      {",0.00", -1234.5, "-1.234,50"},
      {",0.00", 12.0, "12,00"},
      {",0.00", 999.995, "1.000,00"},  // the carry reaches a new group
      // copies
      {"00", 5.0, "05"},
      {"00", 0.0, "00"},
      {"00", 123.0, "123"},
      {"00", -5.0, "-05"},
      {"00", 1.49, "01"},
      // the grid footer
      {"Total:,0", 1234.0, "Total:1.234"},
      {"Total:,0", 0.0, "Total:0"},
      {"Total:,0", 1234567.0, "Total:1.234.567"},
      // money
      {"##,###,##0.00", 1234567.891, "1.234.567,89"},
      {"##,###,##0.00", 0.0, "0,00"},
      {"##,###,##0.00", 0.5, "0,50"},
      {"##,###,##0.00", -45.678, "-45,68"},
      {"##,###,##0.00", 12345678901.5, "12.345.678.901,50"},  // more digits than places
  };
  ExpectPatterns(std::begin(cases), std::end(cases));
}

TEST_F(NumberFormatTest, FormatFloatRoundsHalfAwayFromZeroOnTheDecimalText) {
  // Each value's binary neighbour lies just below the written half (1.0005 is
  // 1.000499999...), yet it rounds as written.
  const PatternCase cases[] = {
      {"0.000", 1.0005, "1,001"},
      {"0.000", 2.0015, "2,002"},
      {"0.000", 1234.5675, "1234,568"},
      {"0.000", -1.0005, "-1,001"},
      {"0.000", 1.0004999, "1,000"},
      // a running total whose binary sum lies below the half it should be
      // (0.08349999999999999): it rounds as the weights were written
      {"0.000", 0.008 + 0.0755, "0,084"},
      {",0.000", -(0.022 + 0.0625), "-0,085"},
      {",0.000", 0.0005, "0,001"},
      {"0.00", 2.675, "2,68"},
      {"0.00", 1.005, "1,01"},
      {"0.00", 1.015, "1,02"},
      {"0.00", -2.675, "-2,68"},
      {"0.00", 9.995, "10,00"},
      {"0", 0.5, "1"},
      {"0", 1.5, "2"},
      {"0", 2.5, "3"},  // not half to even
      {"00", -2.5, "-03"},
      {"0.0", 0.05, "0,1"},
      {"0.0", 0.25, "0,3"},
  };
  ExpectPatterns(std::begin(cases), std::end(cases));
}

// The sign is decided after rounding. At two places -0.004 becomes zero and loses its minus, while
// -0.005 rounds away to -0,01. A value that rounds to zero takes the third section if there is
// one, otherwise the first, never the negative one.
TEST_F(NumberFormatTest, FormatFloatNeverShowsANegativeZero) {
  const PatternCase cases[] = {
      {",0.00", -0.004, "0,00"},
      {",0.00", -0.005, "-0,01"},
      {"0", -0.4, "0"},
      {"0.00;(0.00);'zero'", -0.001, "zero"},
      {"0.00;(0.00)", -0.001, "0,00"},
  };
  ExpectPatterns(std::begin(cases), std::end(cases));
}

// Sections split on an unquoted ';' into positive, negative and zero, and an empty section falls
// back to the first, with a minus sign where needed. Text quoted with ' or " is copied as written,
// placeholders and ';' included. '#' with nothing to show gives nothing, and a point left with no
// decimals is dropped. The integer digits appear even without an integer placeholder (.00), and an
// empty pattern formats like FloatToStr.
TEST_F(NumberFormatTest, FormatFloatPlacesSectionsAndLiterals) {
  const PatternCase cases[] = {
      {"#.##", 0.5, ",5"},
      {"#", 0.0, ""},
      {"0.##", 1.0, "1"},  // no decimals left: no separator either
      {"0.##", 1.5, "1,5"},
      {"0.0#", 1.234, "1,23"},
      {"0.0#", 1.0, "1,0"},
      {".00", 12.5, "12,50"},
      {"0.00;(0.00)", -5.0, "(5,00)"},
      {"0.00;(0.00)", 5.0, "5,00"},
      {"0.00;(0.00);'zero'", 0.0, "zero"},
      {"0.00;;zero", -5.0, "-5,00"},  // an empty section falls back to the first
      {"0.00;(0.00);", 0.0, "0,00"},
      {"'#'0", 5.0, "#5"},
      {"\"kg;\" 0.0", 2.25, "kg; 2,3"},  // a quoted ';' separates nothing
      {"0 kg", 12.0, "12 kg"},
      {"R$ ,0.00", 1500.0, "R$ 1.500,00"},
      {"Peso: ,0.000 kg", 1234.5, "Peso: 1.234,500 kg"},
      {"", 1.5, "1,5"},
  };
  ExpectPatterns(std::begin(cases), std::end(cases));
}

// E+ always writes the exponent's sign, E- writes only a minus, and the zeros after it set the
// fewest exponent digits. The integer placeholders set how many digits stand before the point, so
// 00.0E+0 writes 1234 as 12,3E+2. Rounding the mantissa can carry into the exponent: 9.999 gives
// 1,00E+01.
TEST_F(NumberFormatTest, FormatFloatExponents) {
  const PatternCase cases[] = {
      {"0.00E+00", 1234.0, "1,23E+03"},   {"0.00E+00", 0.000123, "1,23E-04"},
      {"0.00E+00", -1234.0, "-1,23E+03"}, {"0.00E+00", 0.0, "0,00E+00"},
      {"0.0E-0", 1234.0, "1,2E3"},        {"0.0E-0", 0.00125, "1,3E-3"},
      {"00.0E+0", 1234.0, "12,3E+2"},     {"0.00E+00", 9.999, "1,00E+01"},
      {"0E+0 'x'", 5.0, "5E+0 x"},
  };
  ExpectPatterns(std::begin(cases), std::end(cases));
}

// 1e20 comes out exactly as FloatToStr writes it. 123456789012345678, about 1.2e17, is still
// grouped, rounded to fifteen digits and padded with zeros.
TEST_F(NumberFormatTest, FormatFloatOutsideItsRangeFallsBackToFloatToStr) {
  EXPECT_EQ(FormatFloat(",0.00", 1e20), "1E20");
  EXPECT_EQ(FormatFloat(",0.00", std::numeric_limits<double>::quiet_NaN()), "NAN");
  EXPECT_EQ(FormatFloat(",0", 123456789012345678.0), "123.456.789.012.346.000");
}

TEST_F(NumberFormatTest, FormatFloatFollowsTheSettings) {
  InitFormatSettings(EnUs());
  EXPECT_EQ(FormatFloat(",0.000", 1234567.891), "1,234,567.891");
  EXPECT_EQ(FormatFloat("Total:,0", 1234.0), "Total:1,234");
  // Half-away rounding does not depend on the separator: 1.0005 still gives 1.001.
  EXPECT_EQ(FormatFloat("0.000", 1.0005), "1.001");
}

struct NumberParseCase {
  const char* text;
  bool valid;
  double value;
};

// Blanks, tabs and line ends around the number are skipped. A sign, digits on one or both sides of
// the decimal separator and an exponent with digits are accepted. The thousands separator, a
// second separator, NaN and infinity words, and values that overflow a double all fail.
TEST_F(NumberFormatTest, StrToFloatReadsTheSettingsDecimalSeparator) {
  const NumberParseCase cases[] = {
      {"1,5", true, 1.5},
      {" 1,5 ", true, 1.5},
      {"\t7\r\n", true, 7},
      {"-2,25", true, -2.25},
      {"+3", true, 3},
      {"0", true, 0},
      {"1E3", true, 1000},
      {"1,5e-2", true, 0.015},
      {",5", true, 0.5},
      {"5,", true, 5},
      {"1234567,891", true, 1234567.891},
      {"", false, 0},
      {"   ", false, 0},
      {"1.5", false, 0},  // the point is not the decimal separator here
      {"1.234,5", false, 0},
      {"abc", false, 0},
      {"1,5x", false, 0},
      {"1 5", false, 0},
      {"-", false, 0},
      {",", false, 0},
      {"1E", false, 0},
      {"1,2,3", false, 0},
      {"nan", false, 0},
      {"inf", false, 0},
      {"1e999", false, 0},
  };
  for (const NumberParseCase& c : cases) {
    // Starts from -99 so a success that left the output unset shows up in the value check.
    double value = -99;
    EXPECT_EQ(TryStrToFloat(c.text, value), c.valid) << '"' << c.text << '"';
    if (c.valid) {
      EXPECT_DOUBLE_EQ(value, c.value) << '"' << c.text << '"';
    }
    // StrToFloatDef gives back its default, here -1, for every text that TryStrToFloat refuses.
    EXPECT_DOUBLE_EQ(StrToFloatDef(c.text, -1), c.valid ? c.value : -1) << '"' << c.text << '"';
  }
  // Under EnUs the point is the decimal separator and the comma no longer reads as one.
  InitFormatSettings(EnUs());
  EXPECT_DOUBLE_EQ(StrToFloat("1.5"), 1.5);
  double value = 0;
  EXPECT_FALSE(TryStrToFloat("1,5", value));
}

// The digits are the value correctly rounded to the precision, whichever way
// they are found: checked against the C library over seeded values of every
// magnitude, short decimals and binary noise alike.
TEST_F(NumberFormatTest, FloatToStrGeneralRoundsLikeTheCLibrary) {
  // The fixed seed makes every run check the same values.
  std::mt19937_64 random(20240318);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  // Mantissas from 1 to 10 scaled by 10^-12 to 10^18 cover tiny, ordinary and beyond-fifteen-digit
  // magnitudes.
  std::uniform_int_distribution<int> exponent(-12, 18);
  for (int i = 0; i < 5000; ++i) {
    double value = mantissa(random) * std::pow(10.0, exponent(random));
    // Even iterations are cut to three decimals like a typed weight, and every third value is
    // negated.
    if (i % 2 == 0) value = std::round(value * 1000.0) / 1000.0;  // a typed weight
    if (i % 3 == 0) value = -value;
    for (int precision : {4, 7, 15}) {
      char expected[64];
      // The C library prints with %g at the same precision and strtod reads it back. Comparing the
      // parsed doubles rather than the texts sidesteps the different decimal separator and
      // exponent style.
      std::snprintf(expected, sizeof expected, "%.*g", precision, value);
      EXPECT_EQ(StrToFloat(FloatToStrGeneral(value, precision)), std::strtod(expected, nullptr))
          << value << " at " << precision;
    }
  }
}

TEST_F(NumberFormatTest, StrToFloatRaisesConversionError) {
  try {
    StrToFloat("1.5");
    FAIL() << "no error";
  } catch (const EConvertError& e) {
    // The message quotes the input and names a floating point value as the kind expected.
    EXPECT_EQ(e.Message(), "'1.5' is not a valid floating point value");
  }
}

// Formatting the parsed text again must repeat the text, so the fifteen digits FloatToStr shows
// are enough to pin the value they came from.
TEST_F(NumberFormatTest, FloatToStrReadsBack) {
  for (double v : {0.0, -1234.5, 1.0 / 3.0, 1.5e20, 1.23e-7, 999999999999999.0}) {
    EXPECT_EQ(FloatToStr(StrToFloat(FloatToStr(v))), FloatToStr(v));
  }
}

struct IntCase {
  const char* text;
  bool valid;
  int64_t value;
};

// Accepted input is optional leading blanks, one sign and decimal digits. Leading zeros are
// allowed; separators and hex prefixes are not. The whole int64 range reads, from INT64_MIN to
// INT64_MAX, and one past INT64_MAX is refused.
TEST_F(NumberFormatTest, StrToIntReadsDecimalIntegers) {
  const IntCase cases[] = {
      {"12", true, 12},
      {" 12", true, 12},
      {"-7", true, -7},
      {"+7", true, 7},
      {"007", true, 7},
      {"9223372036854775807", true, INT64_MAX},
      {"-9223372036854775808", true, INT64_MIN},
      {"12 ", false, 0},  // as the original: nothing may follow the digits
      {"", false, 0},
      {"-", false, 0},
      {"- 1", false, 0},
      {"+-1", false, 0},
      {"1,5", false, 0},
      {"1.000", false, 0},
      {"0x10", false, 0},
      {"9223372036854775808", false, 0},
      {"abc", false, 0},
  };
  for (const IntCase& c : cases) {
    int64_t value = -99;
    EXPECT_EQ(TryStrToInt(c.text, value), c.valid) << '"' << c.text << '"';
    // StrToIntDef gives the parsed value, or its default -1 for each refused text.
    EXPECT_EQ(StrToIntDef(c.text, -1), c.valid ? c.value : -1) << '"' << c.text << '"';
  }
  try {
    StrToInt("1,5");
    FAIL() << "no error";
  } catch (const EConvertError& e) {
    // The message quotes the input and names an integer value as the kind expected.
    EXPECT_EQ(e.Message(), "'1,5' is not a valid integer value");
  }
}

}  // namespace
}  // namespace rtl::testing
