/*
 * Checks the UTF-8 text helpers, which measure, cut and pad by code points rather than bytes. Copy
 * and Pos use 1-based character positions while Substr counts from 0. Case work comes in an
 * ASCII-only form (UpperCase, SameText, CompareText), a full Unicode form (AnsiUpperCase,
 * AnsiSameText) and a one-to-one form (SimpleUpperCase, SimpleLowerCase). The tests are
 * table-driven and share no state.
 */
#include "rtl/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rtl {
namespace {

TEST(TextTest, LengthCountsCodePoints) {
  struct Case {
    const char* text;
    size_t length;
  };
  const Case cases[] = {
      {"", 0},
      {"Não", 3},
      {"ção", 3},
      {"Sanitário", 9},
      {"Trânsito", 8},
      {"\xE2\x82\xAC", 1},      // euro sign
      {"\xF0\x9F\x90\x84", 1},  // outside the BMP
      {"\xFF"
       "a",
       2},  // an invalid byte counts as one character
  };
  // Length counts code points, not bytes: Não takes four bytes but gives 3, and each invalid byte
  // counts as one character.
  for (const Case& c : cases) EXPECT_EQ(Length(c.text), c.length) << c.text;
  EXPECT_EQ(ToCodePoints("Não"), U"Não");
  EXPECT_EQ(FromCodePoints(U"Sanitário"), "Sanitário");
}

TEST(TextTest, CopyAndFriendsCutByCharacters) {
  // Positions are 1-based characters: in Sanitário, characters 6 to 8 are á, r and i.
  EXPECT_EQ(Copy("Sanitário", 6, 3), "ári");
  EXPECT_EQ(Copy("Sanitário", 1, 100), "Sanitário");
  EXPECT_EQ(Copy("Não", 0, 2), "Nã");  // an index below 1 counts from 1
  EXPECT_EQ(Copy("Não", -5, 2), "Nã");
  EXPECT_EQ(Copy("Não", 3, 1), "o");
  // A start past the last character, or a count of zero or less, gives an empty result.
  EXPECT_EQ(Copy("Não", 4, 1), "");
  EXPECT_EQ(Copy("Não", 2, 0), "");
  EXPECT_EQ(Copy("Não", 2, -1), "");
  // Substr counts from 0, unlike Copy: position 5 is already á, the sixth character.
  EXPECT_EQ(Substr("Sanitário", 5), "ário");
  EXPECT_EQ(Substr("Sanitário", 5, 2), "ár");
  EXPECT_EQ(Substr("Não", 10), "");
  EXPECT_EQ(Left("Sanitário", 7), "Sanitár");
  EXPECT_EQ(Right("Sanitário", 4), "ário");
  EXPECT_EQ(Right("Não", 9), "Não");
  // Character 2, counted from 0, starts at byte 3 because ã takes two bytes.
  EXPECT_EQ(ByteOffset("Não", 2), 3u);
  // Pos gives the 1-based character position of the first match, and 0 when there is none or the
  // searched text is empty.
  EXPECT_EQ(Pos("á", "Sanitário"), 6u);
  EXPECT_EQ(Pos("rio", "Sanitário"), 7u);
  EXPECT_EQ(Pos("x", "Sanitário"), 0u);
  EXPECT_EQ(Pos("", "Sanitário"), 0u);
}

TEST(TextTest, TrimRemovesBlanksAndControlCharacters) {
  struct Case {
    std::string text, both, left, right;
  };
  const Case cases[] = {
      {"  Não  ", "Não", "Não  ", "  Não"},
      {"\t Não \r\n", "Não", "Não \r\n", "\t Não"},
      {std::string("\x01\x1f"
                   "a b\x00",
                   6),
       "a b", std::string("a b\x00", 4),
       "\x01\x1f"
       "a b"},
      {"   ", "", "", ""},
      {"", "", "", ""},
      // a no-break space (U+00A0) and accented letters are no blanks
      {"\xC2\xA0"
       "ção"
       "\xC2\xA0",
       "\xC2\xA0"
       "ção"
       "\xC2\xA0",
       "\xC2\xA0"
       "ção"
       "\xC2\xA0",
       "\xC2\xA0"
       "ção"
       "\xC2\xA0"},
  };
  for (const Case& c : cases) {
    // Blanks are the bytes up to the space, so tab, CR, LF, the control bytes and NUL are cut,
    // while the two-byte no-break space stays.
    EXPECT_EQ(Trim(c.text), c.both);
    EXPECT_EQ(TrimLeft(c.text), c.left);
    EXPECT_EQ(TrimRight(c.text), c.right);
  }
}

TEST(TextTest, CaseMappingAsciiAndUnicode) {
  struct Case {
    const char* text;
    const char* ascii_upper;
    const char* unicode_upper;
    const char* ascii_lower;
    const char* unicode_lower;
  };
  const Case cases[] = {
      {"ção", "çãO", "ÇÃO", "ção", "ção"},
      {"Frigorífico", "FRIGORíFICO", "FRIGORÍFICO", "frigorífico", "frigorífico"},
      {"SANITÁRIO", "SANITÁRIO", "SANITÁRIO", "sanitÁrio", "sanitário"},
      {"Não há", "NãO Há", "NÃO HÁ", "não há", "não há"},
      {"abc-123", "ABC-123", "ABC-123", "abc-123", "abc-123"},
  };
  for (const Case& c : cases) {
    // UpperCase and LowerCase change only ASCII letters and copy accented ones byte for byte,
    // which gives mixed results such as çãO; the Ansi forms map the accented letters too.
    EXPECT_EQ(UpperCase(c.text), c.ascii_upper) << c.text;
    EXPECT_EQ(AnsiUpperCase(c.text), c.unicode_upper) << c.text;
    EXPECT_EQ(LowerCase(c.text), c.ascii_lower) << c.text;
    EXPECT_EQ(AnsiLowerCase(c.text), c.unicode_lower) << c.text;
  }
  // Upper-casing ção keeps three characters.
  EXPECT_EQ(Length(AnsiUpperCase("ção")), 3u);
}

// The simple case mapping changes each character into one character, and
// leaves an invalid byte as it is.
TEST(TextTest, SimpleCaseMappingKeepsEveryCharacter) {
  const struct {
    const char* text;
    const char* upper;
    const char* lower;
  } cases[] = {
      {"Straße", "STRAßE", "straße"},
      {"İstanbul", "İSTANBUL", "istanbul"},
      {"ﬁm ção", "ﬁM ÇÃO", "ﬁm ção"},
      {"a\xFF\xC3"
       "b",
       "A\xFF\xC3"
       "B",
       "a\xFF\xC3"
       "b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SimpleUpperCase(c.text), c.upper);
    EXPECT_EQ(SimpleLowerCase(c.text), c.lower);
    // Equal lengths show one character in, one out: full mappings would turn ß into SS or İ into i
    // with a combining dot, changing the count.
    EXPECT_EQ(Length(SimpleUpperCase(c.text)), Length(c.text));
    EXPECT_EQ(Length(SimpleLowerCase(c.text)), Length(c.text));
  }
}

TEST(TextTest, CaseInsensitiveComparisons) {
  EXPECT_TRUE(SameText("Language", "LANGUAGE"));
  EXPECT_FALSE(SameText("não", "NÃO"));  // ASCII only
  EXPECT_TRUE(AnsiSameText("não", "NÃO"));
  EXPECT_FALSE(SameText("abc", "abcd"));
  // CompareText folds ASCII case and then gives -1, 0 or 1: B against a compares b with a and
  // gives 1, and a proper prefix sorts first.
  EXPECT_EQ(CompareText("abc", "ABD"), -1);
  EXPECT_EQ(CompareText("B", "a"), 1);
  EXPECT_EQ(CompareText("ab", "AB"), 0);
  EXPECT_EQ(CompareText("ab", "abc"), -1);
}

TEST(TextTest, RepeatAndPadByCharacters) {
  EXPECT_EQ(Repeat("ab", 3), "ababab");
  EXPECT_EQ(Repeat("*", 132), std::string(132, '*'));
  EXPECT_EQ(Repeat("x", 0), "");
  // A count of zero or less, or an empty piece, gives an empty string.
  EXPECT_EQ(Repeat("x", -1), "");
  EXPECT_EQ(Repeat("", 5), "");
  EXPECT_EQ(PadLeft("Não", 5), "  Não");
  EXPECT_EQ(PadRight("Não", 5, U'.'), "Não..");
  // Widths are in characters: Não is three, so one ç fills it to four.
  EXPECT_EQ(PadRight("Não", 4, U'ç'), "Nãoç");
  EXPECT_EQ(PadLeft("Sanitário", 3), "Sanitário");  // never cut
  // Trânsito is eight characters but nine bytes; four spaces bring it to twelve.
  EXPECT_EQ(Length(PadLeft("Trânsito", 12)), 12u);
}

TEST(TextTest, LineBreaksSplitAtCrLfAndBoth) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
    const char* normalised;
  };
  const Case cases[] = {
      {"a\rb\nc\r\nd", {"a", "b", "c", "d"}, "a|b|c|d"},
      {"a\r\n", {"a"}, "a|"},
      {"\r\n", {""}, "|"},
      {"a\n\nb", {"a", "", "b"}, "a||b"},
      {"a\r\r\nb", {"a", "", "b"}, "a||b"},
      {"a\n\rb", {"a", "", "b"}, "a||b"},  // LF CR is two breaks
      {"", {}, ""},
      {"Não", {"Não"}, "Não"},
  };
  for (const Case& c : cases) {
    // A CR LF pair is one break while LF followed by CR is two, and a final break adds no empty
    // line.
    EXPECT_EQ(SplitLines(c.text), c.lines) << c.text;
    // NormalizeLineBreaks writes the given separator for every break, the final one included, so a
    // lone CRLF becomes a single separator.
    EXPECT_EQ(NormalizeLineBreaks(c.text, "|"), c.normalised) << c.text;
  }
  // Without a separator argument every break becomes CRLF.
  EXPECT_EQ(NormalizeLineBreaks("a\rb\n"), "a\r\nb\r\n");
}

TEST(TextTest, ReplaceAllAndStartsWith) {
  EXPECT_EQ(ReplaceAll("*BDE*LANG*BDE*", "*BDE*", ""), "LANG");
  // Inserted text is not searched again: each of the three a's becomes aa, giving six, and an
  // empty pattern leaves the text unchanged.
  EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");
  EXPECT_EQ(ReplaceAll("Não", "", "x"), "Não");
  EXPECT_EQ(ReplaceAll("*bde*x", "*BDE*", ""), "*bde*x");  // exact case
  EXPECT_TRUE(StartsWith("*BDE*USER", "*BDE*"));
  EXPECT_FALSE(StartsWith("*BD", "*BDE*"));
}

}  // namespace
}  // namespace rtl
