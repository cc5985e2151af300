/*
 * Checks TStringList as an ordered list of strings: editing by index with bounds checks and one
 * OnChange notification per change, CRLF text in and out, and lookups and edits of name=value
 * lines. Each test builds its own lists and reads the results back through Items(), Text(),
 * Values() and the index lookups, so no state passes between tests.
 */
#include "rtl/string_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rtl/exceptions.h"

namespace rtl {
namespace {

TEST(StringListTest, EditingKeepsOrderAndRefusesBadIndexes) {
  TStringList list;
  int changes = 0;
  // The lambda counts notifications: Add, Add, Insert, Insert, Delete and Put fire one each, which
  // is where the 6 checked below comes from.
  list.OnChange = [&changes] { ++changes; };
  EXPECT_EQ(list.Add("Não"), 0);
  EXPECT_EQ(list.Add("b"), 1);
  list.Insert(0, "first");
  // An index equal to Count (3 here) appends; a larger one, like the Insert at 5 further down, is
  // refused.
  list.Insert(3, "last");
  EXPECT_EQ(list.Items(), (std::vector<std::string>{"first", "Não", "b", "last"}));
  list.Delete(2);
  list.Put(0, "primeiro");
  EXPECT_EQ(list.Items(), (std::vector<std::string>{"primeiro", "Não", "last"}));
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list[1], "Não");
  EXPECT_EQ(list.IndexOf("last"), 2);
  EXPECT_EQ(list.IndexOf("nothing"), -1);
  EXPECT_EQ(changes, 6);
  try {
    (void)list[3];
    FAIL() << "no error";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "List index out of bounds (3)");
  }
  EXPECT_THROW(list.Delete(-1), Exception);
  EXPECT_THROW(list.Insert(5, "x"), Exception);
  EXPECT_THROW(list.Put(3, "x"), Exception);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  // The four refused calls fired nothing, so only this first Clear moves the count from 6 to 7.
  EXPECT_EQ(changes, 7);
  list.Clear();  // nothing to clear: no change
  EXPECT_EQ(changes, 7);
}

TEST(StringListTest, TextEndsEveryItemWithCrLf) {
  EXPECT_EQ(TStringList().Text(), "");
  EXPECT_EQ((TStringList{"a", "Não"}).Text(), "a\r\nNão\r\n");
  EXPECT_EQ((TStringList{""}).Text(), "\r\n");
  // an item may hold a line break; Text writes it as it is
  EXPECT_EQ((TStringList{"x\ny", "z"}).Text(), "x\ny\r\nz\r\n");
}

TEST(StringListTest, SetTextSplitsAtEveryKindOfBreak) {
  struct Case {
    const char* text;
    std::vector<std::string> items;
  };
  const Case cases[] = {
      {"a\r\nb", {"a", "b"}},
      {"a\rb\nc", {"a", "b", "c"}},
      {"a\r\n", {"a"}},  // a final break adds no empty item
      {"\r\n", {""}},
      {"a\n\nb\n", {"a", "", "b"}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"", {}},
      {"SELECT 1\r\n/* Clausula WHERE */\r\n", {"SELECT 1", "/* Clausula WHERE */"}},
  };
  for (const Case& c : cases) {
    TStringList list{"old"};
    list.SetText(c.text);
    EXPECT_EQ(list.Items(), c.items) << c.text;
  }
  TStringList list;
  list.SetText("Não\r\nSanitário\r\n");
  TStringList copy;
  // Text ends with a CRLF and SetText drops a final break, so the round trip gives back exactly
  // the two items.
  copy.SetText(list.Text());
  EXPECT_EQ(copy, list);
}

TEST(StringListTest, ValuesReadNameValueLines) {
  const TStringList list{
      "LANGUAGE=2", "USER NAME=joão", "language=3", "EMPTY=", "no equals", "a=b=c", "Ação=1"};
  struct Case {
    const char* name;
    const char* value;
  };
  const Case cases[] = {
      {"LANGUAGE", "2"},     {"language", "2"},  // case-insensitive, first match
      {"User Name", "joão"}, {"EMPTY", ""},     {"no equals", ""},
      {"a", "b=c"},          {"AÇÃO", "1"},     {"missing", ""},
  };
  // Names match regardless of case, accented letters included, and the first matching line wins;
  // the value is everything after the first '=', and a line with no '=' has no name, so it is
  // never found.
  for (const Case& c : cases) EXPECT_EQ(list.Values(c.name), c.value) << c.name;
  EXPECT_EQ(list.IndexOfName("language"), 0);
  EXPECT_EQ(list.IndexOfName("no equals"), -1);
  EXPECT_EQ(list.Names(1), "USER NAME");
  EXPECT_EQ(list.Names(4), "");
  EXPECT_EQ(list.ValueFromIndex(5), "b=c");
}

TEST(StringListTest, SetValueReplacesAddsOrDeletes) {
  TStringList list{"LANGUAGE=2", "SERVER=x"};
  // Replacing keeps the line's position but rewrites it with the name as passed, turning
  // LANGUAGE=2 into language=3; an unknown name is appended.
  list.SetValue("language", "3");
  list.SetValue("PATH", "/tmp");
  EXPECT_EQ(list.Items(), (std::vector<std::string>{"language=3", "SERVER=x", "PATH=/tmp"}));
  list.SetValue("SERVER", "");  // an empty value removes the line
  list.SetValue("MISSING", "");
  EXPECT_EQ(list.Items(), (std::vector<std::string>{"language=3", "PATH=/tmp"}));
}

TEST(StringListTest, AssignAndAddStrings) {
  TStringList list{"a", "b"};
  // Only the two items present before the call are added, so the list stops at four.
  list.AddStrings(list);  // adding a list to itself doubles it
  EXPECT_EQ(list.Items(), (std::vector<std::string>{"a", "b", "a", "b"}));
  TStringList other;
  other.Assign(list);
  EXPECT_EQ(other, list);
}

}  // namespace
}  // namespace rtl
