/*
 * Tests Variant, a tagged value whose kind (VarType) decides how it prints and converts. Each test
 * runs under RtlTest, so text conversions use the pt-BR settings with a decimal comma and
 * day-first dates until a test switches to EnUs(). Conversions go through AsBoolean, AsInteger,
 * AsFloat, AsDateTime and AsCurrency; Null, text that does not parse and values out of range raise
 * EVariantError, while Empty converts to zero or false.
 */
#include "rtl/variant.h"

#include <string>

#include "rtl/exceptions.h"
#include "rtl/format.h"
#include "rtl_fixture.h"

namespace rtl::testing {
namespace {

// Using RtlTest resets the format settings and clock around every test, so switching to EnUs()
// inside one test does not reach the next.
class VariantTest : public RtlTest {};

TEST_F(VariantTest, KindsAndTheirGroups) {
  struct Case {
    Variant value;
    VarType type;
    bool integral, numeric, clear;
  };
  const Case cases[] = {
      {Variant(), VarType::Empty, false, false, true},
      {Variant::Null(), VarType::Null, false, false, true},
      {Variant::FromSmallInt(-5), VarType::SmallInt, true, true, false},
      {Variant(5), VarType::Integer, true, true, false},
      {Variant::FromInteger(5), VarType::Integer, true, true, false},
      {Variant::FromByte(200), VarType::Byte, true, true, false},
      {Variant::FromShortInt(-3), VarType::ShortInt, true, true, false},
      {Variant::FromWord(60000), VarType::Word, true, true, false},
      {Variant::FromLongWord(4000000000u), VarType::LongWord, true, true, false},
      {Variant::FromInt64(1LL << 40), VarType::Int64, true, true, false},
      {Variant::FromSingle(2.5f), VarType::Single, false, true, false},
      {Variant(2.5), VarType::Double, false, true, false},
      {Variant(Currency::FromDouble(2.5)), VarType::Currency, false, true, false},
      {Variant::FromDateTime(45356.0), VarType::DateTime, false, false, false},
      {Variant(true), VarType::Boolean, false, false, false},
      {Variant("Não"), VarType::String, false, false, false},
      {Variant(std::string("x")), VarType::String, false, false, false},
  };
  // The groups: integer kinds are integral and numeric, Single, Double and Currency only numeric,
  // DateTime, Boolean and String neither, and only Empty and Null count as clear.
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.Type(), c.type) << VarTypeName(c.type);
    EXPECT_EQ(c.value.IsIntegral(), c.integral) << VarTypeName(c.type);
    EXPECT_EQ(c.value.IsNumeric(), c.numeric) << VarTypeName(c.type);
    EXPECT_EQ(c.value.IsClear(), c.clear) << VarTypeName(c.type);
  }
  EXPECT_TRUE(VarIsNull(Variant::Null()));
  EXPECT_TRUE(VarIsEmpty(Variant()));
  EXPECT_FALSE(VarIsNull(Variant()));
  // Equality compares the kind as well as the payload; a char pointer and a std::string both make
  // a String and compare equal.
  EXPECT_NE(Variant(5), Variant::FromSmallInt(5));  // equal payload, other kind
  EXPECT_EQ(Variant("a"), Variant(std::string("a")));
}

TEST_F(VariantTest, VarToStrFollowsTheFormatSettings) {
  const TDateTime day = EncodeDate(2024, 3, 5);
  struct Case {
    Variant value;
    const char* text;
  };
  const Case cases[] = {
      {Variant(), ""},
      {Variant::Null(), ""},
      {Variant(42), "42"},
      {Variant::FromSmallInt(-7), "-7"},
      {Variant::FromByte(255), "255"},
      {Variant::FromLongWord(4000000000u), "4000000000"},
      {Variant::FromInt64(-9000000000000LL), "-9000000000000"},
      {Variant(2.5), "2,5"},
      {Variant(3.0), "3"},                  // integral values without decimals
      {Variant(-1234567.5), "-1234567,5"},  // no grouping
      {Variant(1.0 / 3.0), "0,333333333333333"},
      {Variant::FromSingle(0.1f), "0,1"},
      {Variant::FromSingle(2.5f), "2,5"},
      {Variant(Currency::FromDouble(1234.5)), "1234,5"},
      {Variant(Currency::FromDouble(-0.0001)), "-0,0001"},
      {Variant(Currency{1234567890123456}), "123456789012,3456"},  // all sixteen digits
      {Variant(Currency{-9223372036854775807LL - 1}), "-922337203685477,5808"},
      {Variant::FromDateTime(day), "05/03/2024"},
      {Variant::FromDateTime(day + EncodeTime(14, 7, 9, 0)), "05/03/2024 14:07:09"},
      {Variant(true), "True"},
      {Variant(false), "False"},
      {Variant("Não"), "Não"},
  };
  // Floats print with no grouping and at most 15 significant digits, so a third gives fifteen 3s
  // and a whole value drops its decimals. Currency prints its raw integer divided by 10000:
  // 1234567890123456 becomes 123456789012,3456, and the smallest int64 still prints exactly. A
  // DateTime with no time part prints the date alone, otherwise the date and hh:mm:ss.
  for (const Case& c : cases) EXPECT_EQ(VarToStr(c.value), c.text) << VarTypeName(c.value.Type());
  // English settings switch both the decimal separator and the order of day and month.
  InitFormatSettings(EnUs());
  EXPECT_EQ(VarToStr(Variant(2.5)), "2.5");
  EXPECT_EQ(VarToStr(Variant(Currency::FromDouble(1234.5))), "1234.5");
  EXPECT_EQ(VarToStr(Variant::FromDateTime(day)), "03/05/2024");
}

TEST_F(VariantTest, ConversionToBoolean) {
  EXPECT_FALSE(Variant().AsBoolean());
  EXPECT_TRUE(Variant(true).AsBoolean());
  // Strings are trimmed, then read as True or False regardless of case, or else as a number with
  // the current decimal comma, any non-zero number being true; anything else raises.
  EXPECT_TRUE(Variant(" true ").AsBoolean());
  EXPECT_FALSE(Variant("FALSE").AsBoolean());
  EXPECT_FALSE(Variant("0").AsBoolean());
  EXPECT_TRUE(Variant("2,5").AsBoolean());
  EXPECT_TRUE(Variant(-1).AsBoolean());
  EXPECT_FALSE(Variant(0.0).AsBoolean());
  EXPECT_THROW(Variant::Null().AsBoolean(), EVariantError);
  EXPECT_THROW(Variant("talvez").AsBoolean(), EVariantError);
}

TEST_F(VariantTest, ConversionToInteger) {
  struct Case {
    Variant value;
    int64_t result;
  };
  const Case cases[] = {
      {Variant(), 0},
      {Variant(42), 42},
      {Variant::FromInt64(1LL << 40), 1LL << 40},
      {Variant(2.5), 2},  // floats round half to even, as the original
      {Variant(3.5), 4},
      {Variant(-2.5), -2},
      {Variant(2.6), 3},
      {Variant(Currency::FromDouble(7.5)), 8},
      {Variant(true), -1},
      {Variant(false), 0},
      {Variant(" 42 "), 42},
      {Variant("2,5"), 2},
      {Variant::FromDateTime(45356.75), 45357},
  };
  // Floats round half to even, so 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2; true becomes -1, and
  // a DateTime rounds its day fraction, 45356.75 giving 45357.
  for (const Case& c : cases) EXPECT_EQ(c.value.AsInteger(), c.result) << VarToStr(c.value);
  EXPECT_THROW(Variant::Null().AsInteger(), EVariantError);
  EXPECT_THROW(Variant("abc").AsInteger(), EVariantError);
  EXPECT_THROW(Variant("1E30").AsInteger(), EVariantError);  // out of range, not garbage
  // A double beyond the int64 range is refused the same way.
  EXPECT_THROW(Variant(1e30).AsInteger(), EVariantError);
}

TEST_F(VariantTest, ConversionToFloatDateAndCurrency) {
  EXPECT_EQ(Variant().AsFloat(), 0.0);
  EXPECT_EQ(Variant("2,5").AsFloat(), 2.5);
  EXPECT_EQ(Variant(7).AsFloat(), 7.0);
  // Currency{12345} is 1.2345: the raw integer holds ten-thousandths.
  EXPECT_EQ(Variant(Currency{12345}).AsFloat(), 1.2345);
  EXPECT_EQ(Variant(true).AsFloat(), -1.0);
  // Under the comma settings a point is not a decimal separator, so this text is no number.
  EXPECT_THROW(Variant("2.5").AsFloat(), EVariantError);  // decimal comma settings
  EXPECT_THROW(Variant::Null().AsFloat(), EVariantError);

  EXPECT_EQ(Variant("05/03/2024").AsDateTime(), EncodeDate(2024, 3, 5));
  // The time is a fraction of a day, so 12:00 adds 0.5.
  EXPECT_EQ(Variant("05/03/2024 12:00").AsDateTime(), EncodeDate(2024, 3, 5) + 0.5);
  EXPECT_EQ(Variant(45356).AsDateTime(), 45356.0);
  EXPECT_EQ(Variant().AsDateTime(), 0.0);
  // A day the month does not have in that year is refused.
  EXPECT_THROW(Variant("29/02/2023").AsDateTime(), EVariantError);
  EXPECT_THROW(Variant::Null().AsDateTime(), EVariantError);
  // Boolean converts to numbers (-1 for true) but not to DateTime.
  EXPECT_THROW(Variant(true).AsDateTime(), EVariantError);

  EXPECT_EQ(Variant(2.5).AsCurrency(), Currency{25000});
  // Currency keeps four decimals: 2.5 becomes 25000, and 1,23456 is 12345.6 ten-thousandths,
  // rounded up to 12346.
  EXPECT_EQ(Variant("1,23456").AsCurrency(), Currency{12346});
  EXPECT_EQ(Variant(Currency{-5}).AsCurrency(), Currency{-5});
  EXPECT_EQ(Currency::FromDouble(-0.00005), Currency{-1});  // half away from zero
}

TEST_F(VariantTest, ConversionErrorsNameBothKinds) {
  try {
    Variant::Null().AsInteger();
    FAIL() << "no error";
  } catch (const EVariantError& e) {
    // The message gives the source kind, then the target kind, each in parentheses.
    EXPECT_EQ(e.Message(), "Could not convert variant of type (Null) into type (Integer)");
  }
}

}  // namespace
}  // namespace rtl::testing
