/*
 * Exercises the read-only cursor of db::TQuery against a three-row item table that each test's
 * SetUp creates. It covers Bof/Eof and RecNo during navigation, how column types map to field
 * kinds and display text, and case-insensitive field lookup. It also covers Locate and bookmarks,
 * named parameter binding, and the rule that other statements on the session read open cursors to
 * their end first. Items orders by id, so positions 1 to 3 match ids 1 to 3. Errors from the
 * engine or from misuse are checked to reach the caller as rtl exceptions.
 */
#include <gtest/gtest.h>

#include <functional>

#include "db/query.h"
#include "fixture.h"
#include "rtl/exceptions.h"

namespace {

class CursorTest : public dbtest::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // Row 2 has a null OBS and a date with a fractional part, and row 3 has a null PESO and DATA.
    // Later tests rely on these rows for null handling, for locating a null and for time-of-day
    // text.
    Script(
        "create table item (id integer, nome varchar2(30), peso number, data date, obs clob);"
        "insert into item values (1, 'Não', 2.5, 45000, 'a');"
        "insert into item values (2, 'Sanitário', 3, 45001.5, null);"
        "insert into item values (3, 'Guia', null, null, 'c');");
  }
  // The statement is built from three SQL lines, so an empty where still adds a line of its own.
  // The query comes back already open, so callers start on row 1.
  std::unique_ptr<db::TQuery> Items(const std::string& where = "") {
    auto query = NewQuery({"select id, nome, peso, data, obs from item", where, "order by id"});
    query->Open();
    return query;
  }
};

TEST_F(CursorTest, NextPastTheLastRowSetsEofAndKeepsTheLastRow) {
  auto query = Items();
  EXPECT_TRUE(query->Bof());
  EXPECT_FALSE(query->Eof());
  EXPECT_EQ(query->RecordCount(), 3);
  std::vector<std::string> seen;
  while (!query->Eof()) {
    seen.push_back(query->FieldByName("nome").AsString());
    query->Next();
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Não", "Sanitário", "Guia"}));
  EXPECT_TRUE(query->Eof());
  EXPECT_FALSE(query->Bof());
  // After the loop the cursor stays on the last row with Eof set, so fields still read row 3 and
  // RecNo is 3, not 4.
  EXPECT_EQ(query->FieldByName("ID").AsInteger(), 3);
  EXPECT_EQ(query->RecNo(), 3);
  // A further Next at Eof neither throws nor moves off row 3.
  query->Next();
  EXPECT_EQ(query->FieldByName("ID").AsInteger(), 3);
}

TEST_F(CursorTest, EmptyResultIsAtEofAndEveryFieldReadsAsNull) {
  auto query = Items("where id > 10");
  EXPECT_TRUE(query->Eof());
  EXPECT_TRUE(query->Bof());
  EXPECT_TRUE(query->IsEmpty());
  EXPECT_EQ(query->RecordCount(), 0);
  EXPECT_EQ(query->RecNo(), 0);
  // With no current row, every field must read as null: empty text, zero numbers, a null Variant
  // and empty display text.
  for (int i = 0; i < query->FieldCount(); ++i) {
    const db::TField& field = query->Fields(i);
    EXPECT_TRUE(field.IsNull()) << field.FieldName();
    EXPECT_TRUE(field.Value().IsNull()) << field.FieldName();
    EXPECT_EQ(field.AsString(), "") << field.FieldName();
    EXPECT_EQ(field.AsFloat(), 0.0) << field.FieldName();
    EXPECT_EQ(field.AsInteger(), 0) << field.FieldName();
    EXPECT_EQ(field.DisplayText(), "") << field.FieldName();
  }
  // Navigating an empty result must not throw, and Eof stays set afterwards.
  query->Next();
  query->Prior();
  query->Last();
  EXPECT_TRUE(query->Eof());
}

TEST_F(CursorTest, NavigationMovesAsTheOriginal) {
  auto query = Items();
  struct Step {
    const char* action;
    int id;
    bool bof, eof;
  };
  // Steps run in order from row 1, right after Open, and each lists the id and flags expected
  // after its action. Last sets Eof while staying on id 3. A Prior from id 1 sets Bof without
  // moving, First sets Bof, and SetRecNo(3) clears both flags.
  const Step steps[] = {
      {"Next", 2, false, false},   {"Last", 3, false, true},  {"Prior", 2, false, false},
      {"Prior", 1, false, false},  {"Prior", 1, true, false}, {"First", 1, true, false},
      {"RecNo3", 3, false, false},
  };
  // The action text selects one navigation call, since at most one of the comparisons matches.
  for (const Step& s : steps) {
    const std::string action = s.action;
    if (action == "Next") query->Next();
    if (action == "Prior") query->Prior();
    if (action == "First") query->First();
    if (action == "Last") query->Last();
    if (action == "RecNo3") query->SetRecNo(3);
    EXPECT_EQ(query->FieldByName("ID").AsInteger(), s.id) << action;
    EXPECT_EQ(query->Bof(), s.bof) << action;
    EXPECT_EQ(query->Eof(), s.eof) << action;
  }
}

// NUMBER columns come back as float fields, integer expressions as integers.
TEST_F(CursorTest, FieldsHaveTheOriginalKindsAndTextForms) {
  auto query = Items();
  struct Expect {
    const char* name;
    db::TFieldType type;
    const char* first_row_text;
  };
  // ID is declared integer yet is expected as ftFloat. PESO's text 2,5 uses a comma as the decimal
  // separator, and the DATA serial 45000 is expected to read as a date without a time.
  const Expect expects[] = {
      {"ID", db::TFieldType::ftFloat, "1"},     {"NOME", db::TFieldType::ftString, "Não"},
      {"PESO", db::TFieldType::ftFloat, "2,5"}, {"DATA", db::TFieldType::ftDateTime, "15/03/2023"},
      {"OBS", db::TFieldType::ftMemo, "a"},
  };
  ASSERT_EQ(query->FieldCount(), 5);
  for (const Expect& e : expects) {
    EXPECT_EQ(query->FieldByName(e.name).DataType(), e.type) << e.name;
    EXPECT_EQ(query->FieldByName(e.name).AsString(), e.first_row_text) << e.name;
  }
  query->Next();
  // Row 2's PESO of 3 prints without decimals, yet its Variant stays a Double.
  EXPECT_EQ(query->FieldByName("peso").AsString(), "3") << "integral values without decimals";
  EXPECT_EQ(query->FieldByName("peso").Value().Type(), rtl::VarType::Double);
  // The serial 45001.5 carries half a day, so its text gains 12:00:00.
  EXPECT_EQ(query->FieldByName("data").AsString(), "16/03/2023 12:00:00");
  // count(*) is an integer expression, so unlike the NUMBER columns it comes back as ftInteger
  // holding a Variant integer.
  auto count = NewQuery({"select count(*) n from item"});
  count->Open();
  EXPECT_EQ(count->FieldByName("N").DataType(), db::TFieldType::ftInteger);
  EXPECT_EQ(count->FieldByName("N").Value(), rtl::Variant(3));
  // DisplayText applies the mask, so 3 under ##,###,##0.00 gives 3,00.
  query->FieldByName("peso").SetDisplayFormat("##,###,##0.00");
  EXPECT_EQ(query->FieldByName("peso").DisplayText(), "3,00");
  // Row 3's PESO is null, so it reads as null with empty text.
  query->Next();
  EXPECT_TRUE(query->FieldByName("PESO").IsNull());
  EXPECT_EQ(query->FieldByName("PESO").AsString(), "");
}

TEST_F(CursorTest, FieldLookupIgnoresCaseAndNamesTheMissingField) {
  auto query = Items();
  // Lookups in any case return the same field object, which the test checks by comparing
  // addresses.
  EXPECT_EQ(&query->FieldByName("Nome"), &query->FieldByName("NOME"));
  EXPECT_EQ(&query->FieldByName("nome"), query->FindField("NoMe"));
  // FindField reports a miss as nullptr, while FieldByName throws EDatabaseError quoting the name
  // as the caller spelled it.
  EXPECT_EQ(query->FindField("xyz"), nullptr);
  try {
    query->FieldByName("Valor");
    FAIL();
  } catch (const rtl::EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "Field 'Valor' not found");
  }
}

TEST_F(CursorTest, LocateAndBookmarks) {
  auto query = Items();
  struct Case {
    const char* keys;
    std::vector<rtl::Variant> values;
    db::TLocateOptions options;
    int found_id;  // 0: not found
  };
  // Each case starts from Last, so a match must be found whatever the current row. Without
  // loCaseInsensitive, guia misses Guia, and loPartialKey matches the prefix SANI. ID;NOME takes
  // one value per key, the text 2,5 matches PESO 2.5, and a null value finds row 3. abc against a
  // numeric key is a miss, not an error.
  const Case cases[] = {
      {"ID", {rtl::Variant(2)}, 0, 2},
      {"NOME", {rtl::Variant("guia")}, 0, 0},
      {"NOME", {rtl::Variant("guia")}, db::loCaseInsensitive, 3},
      {"NOME", {rtl::Variant("SANI")}, db::loCaseInsensitive | db::loPartialKey, 2},
      {"ID;NOME", {rtl::Variant(1), rtl::Variant("Não")}, 0, 1},
      {"PESO", {rtl::Variant("2,5")}, 0, 1},
      {"PESO", {rtl::Variant::Null()}, 0, 3},
      {"ID", {rtl::Variant("abc")}, 0, 0},
  };
  for (const Case& c : cases) {
    query->Last();
    const bool found = query->Locate(c.keys, c.values, c.options);
    EXPECT_EQ(found, c.found_id != 0) << c.keys;
    // Only a successful Locate is checked for position; after a miss the row is not asserted.
    if (found) {
      EXPECT_EQ(query->FieldByName("ID").AsInteger(), c.found_id) << c.keys;
    }
  }
  query->First();
  query->Next();
  // The bookmark is taken on row 2 and must bring the cursor back there from the last row.
  const db::TBookmark mark = query->GetBookmark();
  query->Last();
  query->GotoBookmark(mark);
  EXPECT_EQ(query->FieldByName("ID").AsInteger(), 2);
  EXPECT_TRUE(query->BookmarkValid(mark));
  // 0 is not accepted as a valid bookmark for this query.
  EXPECT_FALSE(query->BookmarkValid(0));
}

TEST_F(CursorTest, ParametersBindByNameAndRepeatsShareOneValue) {
  // :ID and :id are one parameter because names match regardless of case. Setting it to 1
  // therefore binds both places, matching ids 1 and 2.
  auto query = NewQuery(
      {"select nome from item where id = :ID or id = :id + 1 or nome = :NOME", "order by id"});
  query->ParamByName("id").SetAsInteger(1);
  query->Open();
  // The unset :NOME binds null, which equals no name, so only ids 1 and 2 come back.
  EXPECT_EQ(query->RecordCount(), 2) << ":NOME unset binds null";
  query->Close();
  // After Close, the next Open binds the current values again, so Guia adds id 3.
  query->ParamByName("NOME").SetAsString("Guia");
  query->Open();
  EXPECT_EQ(query->RecordCount(), 3);
}

// A statement of 100,000 distinct parameters binds each by name and runs (the
// lookups by name take constant time); a date parameter is a date.
TEST_F(CursorTest, ManyParametersAndDateParameters) {
  const int count = 100000;
  std::string in = "select id from item where id in (";
  // Builds :p0, :p1, and so on, joined by commas, inside one in-list.
  for (int i = 0; i < count; ++i) in += (i ? ", :p" : ":p") + std::to_string(i);
  auto query = NewQuery({in + ") order by id"});
  ASSERT_EQ(query->ParamCount(), count);
  // Lookups use upper-case P against lower-case names. Odd indices bind 2 and even ones bind -i
  // (0, -2, -4 ...), so of ids 1 to 3 only id 2 is in the list.
  for (int i = 0; i < count; ++i)
    query->ParamByName("P" + std::to_string(i)).SetAsInteger(i % 2 ? 2 : -i);
  query->Open();
  EXPECT_EQ(query->RecordCount(), 1);
  EXPECT_EQ(query->FieldByName("ID").AsInteger(), 2);

  // :D appears three times but is one parameter. Bound as a date, :D + 1 yields a date field, and
  // the concatenation shows its date text.
  auto dated = NewQuery({"select id, :D + 1 amanha, 'Emissão ' || :D texto from item",
                         "where data < :D order by id"});
  dated->ParamByName("D").SetAsDateTime(45001);
  dated->Open();
  // Only row 1 qualifies: 45000 < 45001, row 2's 45001.5 is not less, and row 3's null date
  // compares as unknown.
  EXPECT_EQ(dated->RecordCount(), 1);
  EXPECT_EQ(dated->FieldByName("AMANHA").DataType(), db::TFieldType::ftDateTime);
  // 45001 + 1 gives the serial 45002.
  EXPECT_EQ(dated->FieldByName("AMANHA").AsDateTime(), 45002);
  EXPECT_EQ(dated->FieldByName("TEXTO").AsString(), "Emissão 16/03/2023");
}

// Rows are read as the cursor reaches them; anything else run on the session
// first reads the open cursors to their end, so a walk never sees the
// session change under it.
TEST_F(CursorTest, AWalkKeepsTheRowsAsTheyWereWhenOtherStatementsRun) {
  struct Interruption {
    const char* what;
    std::function<void()> run;
  };
  // Each interruption runs after the walk has reached only its first row. The first runs another
  // query, the second a rolled-back delete and the third a committed update of every name.
  const Interruption interruptions[] = {
      {"other query", [this] { RowsOf("select id from item"); }},
      {"delete rolled back",
       [this] {
         database_->StartTransaction();
         Exec("delete from item");
         database_->Rollback();
       }},
      {"update committed",
       [this] {
         database_->StartTransaction();
         Exec("update item set nome = 'x'");
         database_->Commit();
       }},
  };
  database_->Open();
  for (const Interruption& interruption : interruptions) {
    auto query =
        NewQuery({"select id, nome from item"});  // no sort: rows come straight from the table
    query->Open();
    // Only rows 1 and 2 have been reached here; the interruption makes the cursor read the rest
    // before its statement runs.
    query->Next();
    interruption.run();
    std::vector<std::string> names;
    for (; !query->Eof(); query->Next()) names.push_back(query->FieldByName("NOME").AsString());
    // The remaining rows keep the names read before the interruption, even after the committed
    // update set every name to x.
    EXPECT_EQ(names, (std::vector<std::string>{"Sanitário", "Guia"})) << interruption.what;
    // Returning to row 1 shows its name as first read, because rows already fetched are kept by
    // the cursor.
    query->First();
    EXPECT_EQ(query->FieldByName("NOME").AsString(), "Não") << interruption.what;
  }
  // A fresh query does see the committed update, so the earlier walks were reading kept rows, not
  // the table.
  EXPECT_EQ(RowsOf("select nome from item where id = 1"), std::vector<std::string>{"x"});
}

TEST_F(CursorTest, StatementErrorsPassUnchanged) {
  auto query = NewQuery({"select * from nada"});
  // An unknown table raises the engine's error type, and the query stays inactive.
  EXPECT_THROW(query->Open(), rtl::EDBEngineError);
  EXPECT_FALSE(query->Active());
  auto dml = NewQuery({"delete from item"});
  // Open refuses a statement that returns no rows with EDatabaseError and runs nothing, so the
  // table still has 3 rows.
  EXPECT_THROW(dml->Open(), rtl::EDatabaseError);
  EXPECT_EQ(RowsOf("select count(*) from item"), std::vector<std::string>{"3"})
      << "Open never runs DML";
  // ExecSQL runs the same delete, and RowsAffected counts all 3 rows.
  dml->ExecSQL();
  EXPECT_EQ(dml->RowsAffected(), 3);
  // An empty statement text is refused by ExecSQL with EDatabaseError.
  EXPECT_THROW(NewQuery({""})->ExecSQL(), rtl::EDatabaseError);
}

}  // namespace
