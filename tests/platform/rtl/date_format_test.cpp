/*
 * Checks how date and time values convert to and from text under the format settings. On the
 * output side it covers FormatDateTime with each specifier, DateTimeToStr, DateToStr and
 * TimeToStr; on the input side it covers TryStrToDate, StrToDate, TryStrToDateTime and
 * StrToDateTime. The expected texts assume the settings in force when each test starts:
 * day/month/year order, '/' and ':' separators, and the default day and month names such as
 * terça-feira and março. A test that calls InitFormatSettings with changed RegionalSettings sees
 * them in the calls that follow, and InitFormatSettings() with no argument brings the defaults
 * back. The last test writes values out and reads them back, so output and input must agree.
 */
#include <string>

#include "rtl/exceptions.h"
#include "rtl/format.h"
#include "rtl_fixture.h"

namespace rtl::testing {
namespace {

// Shared sample for the format tests; its 45 ms appear only in the zzz and z cases and vanish from
// every output that stops at seconds.
class DateFormatTest : public RtlTest {
 protected:
  // Tuesday 2024-03-05 14:07:09.045
  const TDateTime sample_ = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 45);
};

// One FormatDateTime format and the exact text it must produce for sample_.
struct FormatCase {
  const char* format;
  const char* text;
};

TEST_F(DateFormatTest, FormatDateTimeSpecifiers) {
  // Letter case of a specifier makes no difference, three y give the full year like four, ddddd is
  // the whole short date, and c is the short date followed by the long time; the 12-hour markers
  // keep the case they were written in (pm, PM, p).
  const FormatCase cases[] = {
      {"dd/mm/yyyy", "05/03/2024"},
      {"DD/MM/YYYY", "05/03/2024"},
      {"d/m/yy", "5/3/24"},
      {"DD", "05"},
      {"YY", "24"},
      {"YYYY", "2024"},
      {"yyy", "2024"},
      {"mm", "03"},
      {"hh:nn:ss", "14:07:09"},
      {"h:n:s", "14:7:9"},
      {"HH:NN", "14:07"},
      {"hh:mm", "14:07"},  // m right after the hours is the minute
      {"hh:mm:ss", "14:07:09"},
      {"h:m", "14:7"},
      {"mm/yyyy hh", "03/2024 14"},
      {"zzz", "045"},
      {"z", "45"},
      {"ss,zzz", "09,045"},
      {"hh:nn am/pm", "02:07 pm"},
      {"h AM/PM", "2 PM"},
      {"h a/p", "2 p"},
      {"ddd dddd", "ter terça-feira"},
      {"mmm mmmm", "mar março"},
      {"ddddd", "05/03/2024"},
      {"'dia' dd", "dia 05"},
      {"\"hh:mm\" hh", "hh:mm 14"},
      {"dd 'de' mmmm 'de' yyyy", "05 de março de 2024"},
      {"c", "05/03/2024 14:07:09"},
      {"yyyymmdd", "20240305"},
      {"dd-mm-yyyy", "05-03-2024"},          // other characters are literal
      {"'São Paulo', dd", "São Paulo, 05"},  // letters are quoted to stay literal
  };
  // The format is streamed with each failure, so the failing specifier can be picked out among the
  // cases.
  for (const FormatCase& c : cases)
    EXPECT_EQ(FormatDateTime(c.format, sample_), c.text) << c.format;
}

// Hour 0 is written 12 am and hour 12 is 12 pm; 23:05 becomes 11 with the p marker, while hh
// without a marker stays on the 24-hour clock.
TEST_F(DateFormatTest, TwelveHourClockAroundMidnightAndNoon) {
  const TDateTime day = EncodeDate(2024, 3, 5);
  EXPECT_EQ(FormatDateTime("h:nn am/pm", day), "12:00 am");
  // day + 0.5 is noon of the same day, 45356.5 for 2024-03-05.
  EXPECT_EQ(FormatDateTime("h:nn am/pm", day + 0.5), "12:00 pm");
  EXPECT_EQ(FormatDateTime("hh:nn a/p", day + EncodeTime(23, 5, 0, 0)), "11:05 p");
  EXPECT_EQ(FormatDateTime("hh", day + EncodeTime(23, 5, 0, 0)), "23");
}

// '/' and ':' in a format stand for DateSeparator and TimeSeparator rather than for themselves,
// and a separator may even be a letter such as 'h'.
TEST_F(DateFormatTest, SeparatorsComeFromTheSettings) {
  RegionalSettings r;
  r.DateSeparator = '.';
  r.TimeSeparator = 'h';
  InitFormatSettings(r);
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn", sample_), "05.03.2024 14h07");
  EXPECT_EQ(DateToStr(sample_), "05.03.2024");
  // TimeToStr uses the long time format, so all three fields are joined by the 'h' separator:
  // 14h07h09.
  EXPECT_EQ(TimeToStr(sample_), "14h07h09");
  EXPECT_EQ(FormatDateTime("dd'/'mm", sample_), "05/03");  // a quoted separator stays
}

// Index 2 of the month arrays is month 3, March; index 2 of the day arrays is Tuesday, which
// DayOfWeek numbers 3 counting Sunday as 1, so both arrays are read at the number minus one.
TEST_F(DateFormatTest, NamesComeFromTheRegionalSettings) {
  RegionalSettings r;
  r.LongMonthNames[2] = "March";
  r.ShortMonthNames[2] = "Mar";
  r.LongDayNames[2] = "Tuesday";
  r.ShortDayNames[2] = "Tue";
  InitFormatSettings(r);
  EXPECT_EQ(FormatDateTime("dddd, mmmm d", sample_), "Tuesday, March 5");
  EXPECT_EQ(FormatDateTime("ddd mmm", sample_), "Tue Mar");
  // With no argument the defaults return; 2024-03-09 is a Saturday, so the default long day name
  // is expected.
  InitFormatSettings();
  EXPECT_EQ(FormatDateTime("dddd mmmm", EncodeDate(2024, 3, 9)), "sábado março");
}

// A raw serial value and the DateTimeToStr text it must produce.
struct ValueCase {
  TDateTime value;
  const char* text;
};

// The time is written only when the value, rounded to the millisecond, has a nonzero time part. A
// negative value takes its date from the integer part and counts the fraction forward from that
// day's midnight: -1.25 is 29/12/1899 06:00, and -0.5 is 30/12/1899 12:00.
TEST_F(DateFormatTest, DateTimeToStrAddsTheTimeOnlyWhenNotMidnight) {
  const ValueCase cases[] = {
      {EncodeDate(2024, 3, 5), "05/03/2024"},
      {EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 45), "05/03/2024 14:07:09"},
      {EncodeDate(2024, 3, 5) + EncodeTime(0, 0, 1, 0), "05/03/2024 00:00:01"},
      {EncodeDate(2024, 2, 29), "29/02/2024"},
      {0, "30/12/1899"},
      {1, "31/12/1899"},
      {-1, "29/12/1899"},
      {0.5, "30/12/1899 12:00:00"},
      {-0.5, "30/12/1899 12:00:00"},
      {-1.25, "29/12/1899 06:00:00"},
      // 23:59:59.9996 shows as midnight of the next day
      {EncodeDate(2024, 2, 28) + (kMsecsPerDay - 0.4) / kMsecsPerDay, "29/02/2024"},
  };
  for (const ValueCase& c : cases) EXPECT_EQ(DateTimeToStr(c.value), c.text) << c.value;
  // DateToStr leaves out the time even at 18:00 (0.75), and TimeToStr of a whole day gives
  // 00:00:00.
  EXPECT_EQ(DateToStr(EncodeDate(2024, 3, 5) + 0.75), "05/03/2024");
  EXPECT_EQ(TimeToStr(EncodeTime(8, 5, 3, 0)), "08:05:03");
  EXPECT_EQ(TimeToStr(EncodeDate(2024, 3, 5)), "00:00:00");
}

// A parse case; value is compared only when valid is true.
struct DateParseCase {
  const char* text;
  bool valid;
  TDateTime value;
};

// Each call starts from -7, which no valid case expects, so a success that left the output unset
// fails the value check.
void ExpectDates(const DateParseCase* begin, const DateParseCase* end) {
  for (const DateParseCase* c = begin; c != end; ++c) {
    TDateTime value = -7;
    EXPECT_EQ(TryStrToDate(c->text, value), c->valid) << '"' << c->text << '"';
    if (c->valid) {
      EXPECT_EQ(value, c->value) << '"' << c->text << '"';
    }
  }
}

// Reading is strict. Blanks are allowed around the text, the day and month take one or two digits,
// the year two or four, the separator must be '/', and nothing may follow the year. The range
// matches EncodeDate, from -693593 for 01/01/0001 to 2958465 for 31/12/9999; 1900 is refused as a
// leap year and 2000 accepted.
TEST_F(DateFormatTest, StrToDateReadsTheShortDateFormat) {
  const DateParseCase cases[] = {
      {"29/02/2024", true, EncodeDate(2024, 2, 29)},
      {"29/02/2023", false, 0},
      {"29/02/1900", false, 0},
      {"29/02/2000", true, EncodeDate(2000, 2, 29)},
      {"05/03/2024", true, EncodeDate(2024, 3, 5)},
      {"5/3/2024", true, EncodeDate(2024, 3, 5)},
      {" 05/03/2024 ", true, EncodeDate(2024, 3, 5)},
      {"30/12/1899", true, 0},
      {"29/12/1899", true, -1},
      {"31/12/1899", true, 1},
      {"01/01/0001", true, -693593},
      {"31/12/9999", true, 2958465},
      {"", false, 0},
      {"32/01/2024", false, 0},
      {"00/01/2024", false, 0},
      {"15/13/2024", false, 0},
      {"15/00/2024", false, 0},
      {"15/03", false, 0},
      {"15/03/", false, 0},
      {"15-03-2024", false, 0},
      {"015/03/2024", false, 0},
      {"15/003/2024", false, 0},
      {"15/03/202", false, 0},
      {"15/03/20245", false, 0},
      {"15/03/2024x", false, 0},
      {"15/03/2024 10:00", false, 0},  // a time is for StrToDateTime
      {"15 /03/2024", false, 0},
      {"a/b/c", false, 0},
      {"-1/03/2024", false, 0},
  };
  ExpectDates(std::begin(cases), std::end(cases));
}

TEST_F(DateFormatTest, TwoDigitYearsFallInTheCenturyWindow) {
  // The clock says 2026: two-digit years read as 1976 to 2075.
  const DateParseCase cases[] = {
      {"01/02/24", true, EncodeDate(2024, 2, 1)},  {"01/02/26", true, EncodeDate(2026, 2, 1)},
      {"01/02/00", true, EncodeDate(2000, 2, 1)},  {"01/02/75", true, EncodeDate(2075, 2, 1)},
      {"01/02/76", true, EncodeDate(1976, 2, 1)},  {"01/02/99", true, EncodeDate(1999, 2, 1)},
      {"29/02/24", true, EncodeDate(2024, 2, 29)}, {"29/02/23", false, 0},
  };
  ExpectDates(std::begin(cases), std::end(cases));
  // A window of 0 places two-digit years in the current century without sliding, so 99 reads as
  // 2099 where the window above gave 1999.
  Settings().TwoDigitYearCenturyWindow = 0;  // the current century
  const DateParseCase century[] = {
      {"01/02/99", true, EncodeDate(2099, 2, 1)},
      {"01/02/75", true, EncodeDate(2075, 2, 1)},
  };
  ExpectDates(std::begin(century), std::end(century));
}

// ShortDateFormat sets the order of day, month and year, and DateSeparator sets the separator;
// text in another order or with another separator raises EConvertError.
TEST_F(DateFormatTest, StrToDateFollowsTheOrderOfTheShortDateFormat) {
  RegionalSettings r = EnUs();  // MM/dd/yyyy
  InitFormatSettings(r);
  EXPECT_EQ(StrToDate("03/15/2024"), EncodeDate(2024, 3, 15));
  EXPECT_THROW(StrToDate("15/03/2024"), EConvertError);
  r.ShortDateFormat = "yyyy-mm-dd";
  r.DateSeparator = '-';
  InitFormatSettings(r);
  EXPECT_EQ(StrToDate("2024-03-15"), EncodeDate(2024, 3, 15));
  // A two-digit year and one-digit month and day are accepted under yyyy-mm-dd, so 24-3-5 reads as
  // 2024-03-05.
  EXPECT_EQ(StrToDate("24-3-5"), EncodeDate(2024, 3, 5));
  EXPECT_THROW(StrToDate("2024/03/15"), EConvertError);
  EXPECT_EQ(DateToStr(EncodeDate(2024, 3, 5)), "2024-03-05");
}

// The time after the date is optional. It needs at least one blank before it, then hours and
// minutes, optional seconds, and after a ',' one to three digits of a fraction of a second: ,5 is
// 500 ms and ,045 is 45 ms, while four digits fail.
TEST_F(DateFormatTest, StrToDateTimeReadsAnOptionalTime) {
  const TDateTime day = EncodeDate(2024, 3, 5);
  const DateParseCase cases[] = {
      {"05/03/2024", true, day},
      {"05/03/2024 14:07", true, day + EncodeTime(14, 7, 0, 0)},
      {"05/03/2024 14:07:09", true, day + EncodeTime(14, 7, 9, 0)},
      {"05/03/2024  8:5:3", true, day + EncodeTime(8, 5, 3, 0)},
      {"05/03/2024 14:07:09,5", true, day + EncodeTime(14, 7, 9, 500)},
      {"05/03/2024 14:07:09,045", true, day + EncodeTime(14, 7, 9, 45)},
      {"29/12/1899 06:00", true, -1.25},  // before the epoch the time counts forward
      {"05/03/2024 24:00", false, 0},
      {"05/03/2024 14:60", false, 0},
      {"05/03/2024 14", false, 0},
      {"05/03/2024 14:07:", false, 0},
      {"05/03/2024 14:07:09,1234", false, 0},
      {"05/03/202414:07", false, 0},
      {"05/03/2024 14:07 x", false, 0},
      {"14:07", false, 0},
  };
  for (const DateParseCase& c : cases) {
    TDateTime value = -7;
    EXPECT_EQ(TryStrToDateTime(c.text, value), c.valid) << '"' << c.text << '"';
    if (c.valid) {
      // EXPECT_DOUBLE_EQ tolerates a few units in the last place between the parsed value and day
      // plus EncodeTime.
      EXPECT_DOUBLE_EQ(value, c.value) << '"' << c.text << '"';
    }
  }
}

// Each message quotes the input and names the kind expected, "date" or "date and time"; FAIL is
// reached only when nothing is thrown.
TEST_F(DateFormatTest, InvalidTextsRaiseConversionErrors) {
  try {
    StrToDate("29/02/2023");
    FAIL() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'29/02/2023' is not a valid date");
  }
  try {
    StrToDateTime("05/03/2024 25:00");
    FAIL() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'05/03/2024 25:00' is not a valid date and time");
  }
}

// DateTimeToStr drops milliseconds, so every value holds whole seconds; both calendar ends and the
// pre-epoch -1.25 must survive the round trip.
TEST_F(DateFormatTest, TextFormsReadBack) {
  for (TDateTime v : {EncodeDate(2024, 2, 29), EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0),
                      -1.25, 0.0, EncodeDate(1, 1, 1), EncodeDate(9999, 12, 31)}) {
    EXPECT_DOUBLE_EQ(StrToDateTime(DateTimeToStr(v)), v) << DateTimeToStr(v);
  }
}

}  // namespace
}  // namespace rtl::testing
