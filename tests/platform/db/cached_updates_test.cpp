/*
 * Drives a cached-updates query over a two-row table and checks when edits reach the database.
 * Edits made through the query stay in its cache until ApplyUpdates runs the update object's
 * statements; CommitUpdates then empties the cache, while CancelUpdates drops the changes instead.
 * Table reads the table directly and UpdateStatements reads the database's statement log, so each
 * test can compare what the dataset shows with what was written.
 */
#include <gtest/gtest.h>

#include "db/dataset.h"
#include "db/query.h"
#include "fixture.h"
#include "rtl/exceptions.h"

namespace {

using Lines = std::vector<std::string>;

// A payment-order-like table edited through a cached-updates query.
class CachedUpdatesTest : public dbtest::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    Script(
        "create table ordem (id integer primary key, numero varchar2(20), valor number);"
        "insert into ordem values (1, 'Não', 10);"
        "insert into ordem values (2, 'Sanitário', 20);");
    // The modify statement finds the row by its key as read, through OLD_ID, and writes all three
    // columns from the edited record.
    update_.ModifySQL().Add("update ordem set");
    update_.ModifySQL().Add("  id = :ID, numero = :NUMERO, valor = :VALOR");
    update_.ModifySQL().Add("where id = :OLD_ID");
    update_.InsertSQL().Add("insert into ordem (id, numero, valor)");
    update_.InsertSQL().Add("values (:ID, :NUMERO, :VALOR)");
    update_.DeleteSQL().Add("delete from ordem where id = :OLD_ID");
    query_ = NewQuery({"select id, numero, valor from ordem order by id"});
    // Cached updates plus an update object make the query editable; a query with neither refuses
    // Edit, as the last test shows.
    query_->SetCachedUpdates(true);
    query_->SetUpdateObject(&update_);
    query_->Open();
  }
  void TearDown() override {
    query_.reset();
    DbTest::TearDown();
  }
  void Change(int id, double valor) {
    ASSERT_TRUE(query_->Locate("ID", rtl::Variant(id)));
    query_->Edit();
    query_->FieldByName("VALOR").SetAsFloat(valor);
    query_->Post();
  }
  void Add(int id, const std::string& numero) {
    query_->Append();
    query_->FieldByName("ID").SetAsInteger(id);
    query_->FieldByName("NUMERO").SetAsString(numero);
    query_->FieldByName("VALOR").SetAsFloat(1);
    query_->Post();
  }
  // Statements the update object ran: first word and first parameter.
  Lines UpdateStatements() const {
    // Keeps log entries that have parameters and a non-negative row count, which leaves out the
    // parameterless selects; each becomes the first six characters of the text plus the first line
    // of its parameters, e.g. "insert ID=3" for the insert of record 3.
    Lines statements;
    for (const auto& entry : database_->StatementLog()) {
      const std::string& text = entry.text;
      if (entry.params.Count() > 0 && entry.rows_affected >= 0) {
        statements.push_back(text.substr(0, 6) + " " +
                             entry.params.Text().substr(0, entry.params.Text().find('\r')));
      }
    }
    return statements;
  }
  Lines Table() { return RowsOf("select id, numero, valor from ordem order by id"); }

  db::TUpdateSQL update_;
  std::unique_ptr<db::TQuery> query_;
};

TEST_F(CachedUpdatesTest, ChangesStayInTheDatasetUntilApplied) {
  Change(1, 15);
  Add(3, "Guia");
  ASSERT_TRUE(query_->Locate("ID", rtl::Variant(2)));
  query_->Delete();
  EXPECT_TRUE(query_->UpdatesPending());
  // The database still holds both rows as read, although the dataset holds one change, one insert
  // and one delete.
  EXPECT_EQ(Table(), (Lines{"1|Não|10", "2|Sanitário|20"}));
  query_->First();
  EXPECT_EQ(query_->UpdateStatus(), db::TUpdateStatus::usModified);
  EXPECT_EQ(query_->FieldByName("VALOR").OldValue(), rtl::Variant(10.0));
  EXPECT_EQ(query_->FieldByName("VALOR").NewValue(), rtl::Variant(15.0));
  query_->Last();
  EXPECT_EQ(query_->UpdateStatus(), db::TUpdateStatus::usInserted);
  // The deleted record 2 is hidden, leaving records 1 and 3.
  EXPECT_EQ(query_->RecordCount(), 2);
}

TEST_F(CachedUpdatesTest, ApplyRunsTheStatementsInCacheOrderAndCommitEmptiesTheCache) {
  Add(3, "Guia");
  ASSERT_TRUE(query_->Locate("ID", rtl::Variant(2)));
  query_->Delete();
  Change(1, 15);
  query_->ApplyUpdates();
  // Statements run in the order the changes were cached, not grouped by kind.
  EXPECT_EQ(UpdateStatements(), (Lines{"insert ID=3", "delete OLD_ID=2", "update ID=1"}));
  EXPECT_EQ(Table(), (Lines{"1|Não|15", "3|Guia|1"}));
  EXPECT_TRUE(query_->UpdatesPending()) << "pending until CommitUpdates";
  // A second apply before CommitUpdates finds everything already applied and adds no log entry.
  query_->ApplyUpdates();
  EXPECT_EQ(UpdateStatements().size(), 3u) << "applied changes are not written twice";
  query_->CommitUpdates();
  EXPECT_FALSE(query_->UpdatesPending());
  query_->First();
  EXPECT_EQ(query_->UpdateStatus(), db::TUpdateStatus::usUnmodified);
}

TEST_F(CachedUpdatesTest, InsertBindsOnlyNewValuesAndDeleteOnlyOldOnes) {
  update_.InsertSQL().Clear();
  update_.InsertSQL().Add(
      "insert into ordem (id, numero, valor) values (:ID, :NUMERO, nvl(:OLD_VALOR, -1))");
  update_.DeleteSQL().Clear();
  update_.DeleteSQL().Add("delete from ordem where id = :OLD_ID and numero = :NUMERO");
  Add(3, "Guia");
  ASSERT_TRUE(query_->Locate("ID", rtl::Variant(1)));
  query_->Edit();
  query_->FieldByName("NUMERO").SetAsString("mudado");
  query_->Post();
  query_->Delete();  // the delete sees the number as read, not the edited one
  query_->ApplyUpdates();
  // Record 3 gets -1 because an insert has no old values, and record 1 is gone because its delete
  // matched the number as read, not the edited "mudado".
  EXPECT_EQ(Table(), (Lines{"2|Sanitário|20", "3|Guia|-1"}));
}

TEST_F(CachedUpdatesTest, AFailingStatementWritesNothingAndKeepsEverythingPending) {
  Change(1, 15);
  Add(2, "duplicada");  // the key exists: this insert fails
  // The update of record 1 ran before the failing insert, yet the table keeps 10: the whole apply
  // is undone and no transaction stays open.
  EXPECT_THROW(query_->ApplyUpdates(), rtl::EDBEngineError);
  EXPECT_EQ(Table(), (Lines{"1|Não|10", "2|Sanitário|20"}));
  EXPECT_TRUE(query_->UpdatesPending());
  EXPECT_FALSE(database_->InTransaction());
  query_->Last();
  query_->Edit();
  // Giving the inserted record a free key lets the retried apply write both the update and the
  // insert.
  query_->FieldByName("ID").SetAsInteger(4);
  query_->ApplyUpdates();  // posts first
  EXPECT_EQ(Table(), (Lines{"1|Não|15", "2|Sanitário|20", "4|duplicada|1"}));
}

TEST_F(CachedUpdatesTest, AnUpdateThatTouchesNoRowFails) {
  Change(1, 15);
  // Removing the row behind the cache makes the cached update affect zero rows.
  Exec("delete from ordem where id = 1");
  try {
    query_->ApplyUpdates();
    FAIL();
  } catch (const rtl::EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "Update failed");
  }
  EXPECT_TRUE(query_->UpdatesPending());
}

TEST_F(CachedUpdatesTest, CommitUpdatesWithoutApplyWritesThePendingChanges) {
  Change(2, 25);
  // CommitUpdates first writes changes that were never applied, then empties the cache.
  query_->CommitUpdates();
  EXPECT_EQ(Table(), (Lines{"1|Não|10", "2|Sanitário|25"}));
  EXPECT_FALSE(query_->UpdatesPending());
}

TEST_F(CachedUpdatesTest, CancelUpdatesBringsTheRecordsBackAsRead) {
  Change(1, 15);
  Add(3, "Guia");
  ASSERT_TRUE(query_->Locate("ID", rtl::Variant(2)));
  query_->Delete();
  query_->CancelUpdates();
  EXPECT_FALSE(query_->UpdatesPending());
  Lines rows;
  for (query_->First(); !query_->Eof(); query_->Next()) {
    rows.push_back(query_->FieldByName("ID").AsString() + "|" +
                   query_->FieldByName("VALOR").AsString());
  }
  EXPECT_EQ(rows, (Lines{"1|10", "2|20"}));
  // Nothing was written, so the log holds no update statement.
  EXPECT_TRUE(UpdateStatements().empty());
}

// The record editor's save: a transaction around post and apply; when a
// later step fails it rolls back and the changes must be written again.
TEST_F(CachedUpdatesTest, ChangesAppliedInARolledBackTransactionAreAppliedAgain) {
  Change(1, 15);
  database_->StartTransaction();
  query_->ApplyUpdates();
  database_->Rollback();  // e.g. the commit hook failed
  EXPECT_EQ(Table(), (Lines{"1|Não|10", "2|Sanitário|20"}));
  database_->StartTransaction();
  // Unlike a repeated apply after a kept one, this apply writes the change again because the
  // rollback undid it.
  query_->ApplyUpdates();
  database_->Commit();
  query_->CommitUpdates();
  EXPECT_EQ(Table(), (Lines{"1|Não|15", "2|Sanitário|20"}));
}

TEST_F(CachedUpdatesTest, ReadOnlyQueriesRefuseEditing) {
  // A plain query has neither cached updates nor an update object, so it is read-only.
  auto plain = NewQuery({"select id from ordem"});
  plain->Open();
  try {
    plain->Edit();
    FAIL();
  } catch (const rtl::EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "Cannot modify a read-only dataset");
  }
}

}  // namespace
