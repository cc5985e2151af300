// A cursor whose engine fails in the middle of a fetch: the error reaches the
// caller, the dataset keeps the rows read before it, and nothing leaks (the
// sanitizer build checks the texts of a half-read row are released).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "db/database.h"
#include "db/engine.h"
#include "db/query.h"
#include "fixture.h"
#include "rtl/exceptions.h"

namespace {

// Where the engine fails: stepping to row `row` (1-based), or reading its
// column `column`.
struct Failure {
  int row = 0;      // 0: never
  int column = -1;  // -1: the step fails
};

// The real engine statement, failing as `failure` says.
class FailingStatement : public db::EngineStatement {
 public:
  FailingStatement(std::unique_ptr<db::EngineStatement> inner, const Failure& failure)
      : inner_(std::move(inner)), failure_(failure) {}

  const std::vector<std::string>& ParamNames() const override { return inner_->ParamNames(); }
  void Bind(std::string_view name, const rtl::Variant& value) override {
    inner_->Bind(name, value);
  }
  void BindBytes(std::string_view name, const std::string& bytes) override {
    inner_->BindBytes(name, bytes);
  }
  void ClearBindings() override { inner_->ClearBindings(); }
  void Execute() override {
    inner_->Execute();
    row_ = 0;
  }
  bool IsQuery() const override { return inner_->IsQuery(); }
  bool Next() override {
    if (++row_ == failure_.row && failure_.column < 0)
      throw rtl::EDBEngineError("ORA-01722: invalid number");
    return inner_->Next();
  }
  int ColumnCount() const override { return inner_->ColumnCount(); }
  const db::ColumnInfo& Column(int index) const override { return inner_->Column(index); }
  // ReadRow keeps the interface's own form: one Value() per column.
  rtl::Variant Value(int index) const override {
    if (row_ == failure_.row && index == failure_.column)
      throw rtl::EDBEngineError("ORA-01722: invalid number");
    return inner_->Value(index);
  }
  std::string Bytes(int index) const override { return inner_->Bytes(index); }
  int64_t RowsAffected() const override { return inner_->RowsAffected(); }

 private:
  std::unique_ptr<db::EngineStatement> inner_;
  const Failure& failure_;
  int row_ = 0;
};

class FailingSession : public db::EngineSession {
 public:
  FailingSession(std::unique_ptr<db::EngineSession> inner, const Failure& failure)
      : inner_(std::move(inner)), failure_(failure) {}
  std::unique_ptr<db::EngineStatement> Prepare(std::string_view text) override {
    return std::make_unique<FailingStatement>(inner_->Prepare(text), failure_);
  }
  void StartTransaction() override { inner_->StartTransaction(); }
  void Commit() override { inner_->Commit(); }
  void Rollback() override { inner_->Rollback(); }
  bool InTransaction() const override { return inner_->InTransaction(); }

 private:
  std::unique_ptr<db::EngineSession> inner_;
  const Failure& failure_;
};

class FetchFailureTest : public dbtest::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    Script(
        "create table item (id integer, nome varchar2(30), peso number);"
        "insert into item values (1, 'Não', 2.5);"
        "insert into item values (2, 'Sanitário', 3);"
        "insert into item values (3, 'Guia de trânsito', 4);"
        "insert into item values (4, 'Certificado', 5);");
    db::SetEngineOpener([this](const db::EngineLogin& login) -> std::unique_ptr<db::EngineSession> {
      return std::make_unique<FailingSession>(db::OpenEngineSession(login), failure_);
    });
  }
  std::unique_ptr<db::TQuery> Items() {
    return NewQuery({"select id, nome, peso from item order by id"});
  }
  static std::vector<std::string> Names(db::TQuery& query) {
    std::vector<std::string> names;
    for (query.First(); !query.Eof(); query.Next())
      names.push_back(query.FieldByName("NOME").AsString());
    return names;
  }
  Failure failure_;
};

TEST_F(FetchFailureTest, AFailingFirstRowFailsTheOpenAndLeavesTheQueryClosed) {
  for (const Failure failure : {Failure{1, -1}, Failure{1, 1}, Failure{1, 2}}) {
    SCOPED_TRACE(failure.column);
    failure_ = failure;
    auto query = Items();
    EXPECT_THROW(query->Open(), rtl::EDBEngineError);
    EXPECT_FALSE(query->Active());
    EXPECT_EQ(query->RecordCount(), 0);
    failure_ = Failure{};
    query->Open();
    EXPECT_EQ(query->RecordCount(), 4);
  }
}

// The rows before the failing one stay and read as fetched; the failing row
// is not half kept; the cursor ends, so the session runs the next statement.
TEST_F(FetchFailureTest, AFailureLaterInTheWalkReachesTheCallerAndKeepsTheRowsBeforeIt) {
  const struct {
    const char* what;
    Failure failure;
  } cases[] = {
      {"step", {3, -1}},
      {"first column", {3, 0}},
      {"after a text column", {3, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    failure_ = c.failure;
    auto query = Items();
    query->Open();
    query->Next();
    EXPECT_EQ(query->FieldByName("NOME").AsString(), "Sanitário");
    try {
      query->Next();
      ADD_FAILURE() << "no error";
    } catch (const rtl::EDBEngineError& e) {
      EXPECT_EQ(e.Message(), "ORA-01722: invalid number");
    }
    EXPECT_TRUE(query->Active());
    EXPECT_EQ(query->State(), db::TDataSetState::dsBrowse);
    EXPECT_EQ(query->RecNo(), 2);
    EXPECT_EQ(query->FieldByName("ID").AsInteger(), 2);
    query->Next();
    EXPECT_TRUE(query->Eof());
    EXPECT_EQ(query->RecordCount(), 2);
    EXPECT_EQ(Names(*query), (std::vector<std::string>{"Não", "Sanitário"}));
    failure_ = Failure{};
    EXPECT_EQ(RowsOf("select count(*) from item"), std::vector<std::string>{"4"});
  }
}

// Reading every row at once (RecordCount, Last, editing, another statement on
// the session) meets the failure too: it passes on, and reading again is the
// end of the rows.
TEST_F(FetchFailureTest, ReadingTheRestAtOnceMeetsTheFailureOnce) {
  failure_ = Failure{4, 1};
  auto query = Items();
  query->Open();
  EXPECT_THROW(query->RecordCount(), rtl::EDBEngineError);
  EXPECT_EQ(query->RecordCount(), 3);
  EXPECT_EQ(query->RecNo(), 1);
  query->Last();
  EXPECT_EQ(query->FieldByName("NOME").AsString(), "Guia de trânsito");

  auto second = Items();
  failure_ = Failure{2, 1};
  second->Open();
  EXPECT_THROW(RowsOf("select id from item"), rtl::EDBEngineError)
      << "the pending cursor is read before the next statement runs";
  EXPECT_EQ(RowsOf("select id from item where id = 4"), std::vector<std::string>{"4"});
  EXPECT_EQ(Names(*second), std::vector<std::string>{"Não"});
}

}  // namespace
