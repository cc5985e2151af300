/*
 * Checks how TDatabase gets its session: by logging in itself on first use or by adopting a handle
 * the host already opened, and how it lets go of an adopted handle without closing the host's
 * session. HandleTest opens a second TDatabase named Host_Base in SetUp and counts AfterConnect
 * calls on both objects to tell logins from adoptions. Further tests cover finding a connection by
 * name, login failures, transactions shared through one handle, and hiding passwords in the
 * statement log.
 */
#include <gtest/gtest.h>

#include "db/database.h"
#include "db/query.h"
#include "fixture.h"
#include "rtl/exceptions.h"

namespace {

using dbtest::DbTest;

// Returns the message of an EDatabaseError thrown by action, or an empty string when nothing is
// thrown; other exception types pass through.
std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const rtl::EDatabaseError& e) {
    return e.Message();
  }
  return "";
}

// The host logs in by itself; the library's "Data_Base" adopts its handle.
class HandleTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    host_ = std::make_unique<db::TDatabase>();
    host_->SetDatabaseName("Host_Base");
    host_->SetParams(LoginParams());
    host_->AfterConnect = [this](db::TDatabase&) { ++host_logins_; };
    database_->AfterConnect = [this](db::TDatabase&) { ++library_logins_; };
    Script("create table t (id integer, nome varchar2(20))");
    // The host logs in here, so every test starts with host_logins_ at 1 and library_logins_ at 0.
    host_->Open();
  }
  void TearDown() override {
    // The library database is destroyed first, so any adopted handle is released while the host
    // session is still open.
    database_.reset();
    host_.reset();
    DbTest::TearDown();
  }
  std::unique_ptr<db::TDatabase> host_;
  int host_logins_ = 0;
  int library_logins_ = 0;
};

TEST_F(HandleTest, AdoptionRunsInTheHostSessionWithoutLoggingIn) {
  EXPECT_EQ(host_logins_, 1);
  // Adopting connects without firing AfterConnect and exposes the very same handle.
  database_->SetHandle(host_->Handle());
  EXPECT_TRUE(database_->Connected());
  EXPECT_TRUE(database_->HandleAdopted());
  EXPECT_EQ(database_->Handle(), host_->Handle());
  EXPECT_EQ(library_logins_, 0);

  // Uncommitted work of the host is visible: the same session.
  host_->StartTransaction();
  // The insert runs through Host_Base inside the host's transaction; the library side sees both
  // the open transaction and the uncommitted row.
  auto insert = NewQuery({"insert into t values (1, 'Não')"}, "Host_Base");
  insert->ExecSQL();
  EXPECT_TRUE(database_->InTransaction());
  EXPECT_EQ(RowsOf("select nome from t"), std::vector<std::string>{"Não"});
  EXPECT_EQ(library_logins_, 0);
}

TEST_F(HandleTest, ReleasingTheHandleNeverClosesTheHostSession) {
  struct Release {
    const char* how;
    std::function<void(std::unique_ptr<db::TDatabase>&)> release;
  };
  const Release releases[] = {
      {"null handle", [](auto& database) { database->SetHandle(nullptr); }},
      {"Close", [](auto& database) { database->Close(); }},
      {"destruction", [](auto& database) { database.reset(); }},
  };
  // Each case adopts again, opens a library query, then releases one way; the library database is
  // recreated only after the destruction case, which is listed last.
  for (const Release& r : releases) {
    if (!database_) {
      database_ = std::make_unique<db::TDatabase>();
      database_->SetDatabaseName("Data_Base");
    }
    database_->SetHandle(host_->Handle());
    auto query = NewQuery({"select count(*) n from t"});
    query->Open();
    r.release(database_);
    EXPECT_FALSE(query->Active()) << r.how << ": the library's datasets close";
    EXPECT_TRUE(host_->Connected()) << r.how;
    // An insert on the host shows its session still works after the release.
    auto host_query = NewQuery({"insert into t values (2, 'Sanitário')"}, "Host_Base");
    EXPECT_NO_THROW(host_query->ExecSQL()) << r.how;
  }
}

TEST_F(HandleTest, HandleOfAnotherSessionIsRefusedAndLeavesTheConnectionClosed) {
  db::TSession other("Other");
  db::TDatabase foreign(other);
  foreign.SetDatabaseName("Data_Base");  // a name of its own session
  foreign.SetParams(LoginParams());
  foreign.Open();
  int local = 0;

  struct Case {
    const char* what;
    void* handle;
  };
  // The first handle is real but belongs to another TSession; the second points at an int.
  const Case cases[] = {{"other session", foreign.Handle()}, {"unknown pointer", &local}};
  for (const Case& c : cases) {
    // Each case first adopts the host handle, so the refusal is also seen to drop an earlier
    // adoption.
    database_->SetHandle(host_->Handle());
    EXPECT_EQ(ErrorOf([&] { database_->SetHandle(c.handle); }),
              "Database handle owned by a different session")
        << c.what;
    EXPECT_FALSE(database_->Connected()) << c.what;
    EXPECT_EQ(database_->Handle(), nullptr) << c.what;
  }
  EXPECT_TRUE(host_->Connected());
  EXPECT_TRUE(foreign.Connected());
}

TEST_F(HandleTest, ParamsCannotBeReplacedWhileAHandleIsHeld) {
  database_->SetHandle(host_->Handle());
  EXPECT_EQ(ErrorOf([&] { database_->SetParams(rtl::TStringList{"LANGUAGE=3"}); }),
            "Cannot perform this operation on an open database");
  // Releasing the handle closes the library connection, after which the parameters may change.
  database_->SetHandle(nullptr);
  database_->SetParams(rtl::TStringList{"LANGUAGE=3"});
  EXPECT_EQ(database_->Params().Values("LANGUAGE"), "3");
}

TEST_F(HandleTest, SelfLoginOnOpenFiresAfterConnectOnce) {
  auto query = NewQuery({"select count(*) n from t"});
  query->Open();
  EXPECT_EQ(library_logins_, 1);
  EXPECT_TRUE(database_->Connected());
  EXPECT_FALSE(database_->HandleAdopted());
  EXPECT_NE(database_->Handle(), host_->Handle());
  query->Close();
  // Reopening finds the database still connected, so no second login happens.
  query->Open();
  EXPECT_EQ(library_logins_, 1);
}

TEST_F(DbTest, QueriesFindTheirConnectionIgnoringCase) {
  // Lower-case data_base still resolves to the fixture's Data_Base; an unknown name fails when the
  // query opens.
  auto query = NewQuery({"select 1 x from dual"}, "data_base");
  query->Open();
  EXPECT_EQ(query->Database(), database_.get());
  EXPECT_EQ(ErrorOf([&] { NewQuery({"select 1 x from dual"}, "Outra")->Open(); }),
            "Database 'Outra' not found");
}

TEST_F(DbTest, SelfLoginWithoutADatabaseFailsClearly) {
  database_->SetParams(rtl::TStringList{"USER NAME=norva", "PASSWORD=x"});
  EXPECT_EQ(ErrorOf([&] { NewQuery({"select 1 x from dual"})->Open(); }),
            "Cannot log in to 'Data_Base': no database given (parameter DATABASE NAME)");
  EXPECT_FALSE(database_->Connected());
}

TEST_F(DbTest, AfterConnectFailureReachesTheOpeningQuery) {
  int calls = 0;
  database_->AfterConnect = [&](db::TDatabase& database) {
    ++calls;
    auto query = std::make_unique<db::TQuery>();
    query->SetDatabaseName(database.DatabaseName());
    query->SQL().Add("SET ROLE NORVA_USER IDENTIFIED BY segredo");  // not understood here
    query->ExecSQL();
  };
  // The engine's error escapes from the hook through the query's Open, and the new connection is
  // not kept.
  EXPECT_THROW(NewQuery({"select 1 x from dual"})->Open(), rtl::EDBEngineError);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(database_->Connected()) << "a session without its role is not kept";
  database_->AfterConnect = nullptr;
  EXPECT_NO_THROW(NewQuery({"select 1 x from dual"})->Open());
}

TEST_F(HandleTest, TransactionsBelongToTheSharedSession) {
  database_->SetHandle(host_->Handle());
  host_->StartTransaction();
  Exec("insert into t values (1, 'a')");
  EXPECT_TRUE(database_->InTransaction());
  // Rolling back through the library ends the host's transaction too, since both hold one session.
  database_->Rollback();
  EXPECT_FALSE(host_->InTransaction());
  EXPECT_TRUE(RowsOf("select * from t").empty());

  database_->StartTransaction();
  Exec("insert into t values (2, 'b')");
  // A transaction started by the library is likewise committed by the host.
  host_->Commit();
  EXPECT_FALSE(database_->InTransaction());
  EXPECT_EQ(RowsOf("select id from t"), std::vector<std::string>{"2"});
}

TEST_F(DbTest, CommitOrRollbackAfterAnInnerCommitDoNotFail) {
  Script("create table t (id integer)");
  database_->Open();
  for (const bool commit : {true, false}) {
    database_->StartTransaction();
    Exec("insert into t values (1)");
    Exec("BEGIN COMMIT; END;");  // a PL/SQL block that commits
    EXPECT_FALSE(database_->InTransaction());
    // After the inner commit both calls find no transaction and must not throw; the rollback round
    // keeps its row too, giving a count of 2.
    EXPECT_NO_THROW(commit ? database_->Commit() : database_->Rollback());
  }
  EXPECT_EQ(RowsOf("select count(*) from t"), std::vector<std::string>{"2"});
}

TEST(MaskSecrets, HidesRolePasswordsAndPasswordLines) {
  struct Case {
    const char* text;
    const char* masked;
  };
  // Text after IDENTIFIED BY, quoted or not, and the value of a PASSWORD line become eight
  // asterisks with the rest kept; in "password = abc" the space after = goes with the value. The
  // phrase inside a string literal and lines with no secret stay unchanged.
  const Case cases[] = {
      {"SET ROLE NORVA_USER IDENTIFIED BY segredo", "SET ROLE NORVA_USER IDENTIFIED BY ********"},
      {"set role norva_user identified by \"se gredo\";",
       "set role norva_user identified by ********;"},
      {"PASSWORD=abc\r\nUSER NAME=norva", "PASSWORD=********\r\nUSER NAME=norva"},
      {"password = abc", "password =********"},
      {"select 'IDENTIFIED BY' from dual", "select 'IDENTIFIED BY' from dual"},
      {"USER NAME=norva", "USER NAME=norva"},
  };
  for (const Case& c : cases) EXPECT_EQ(db::MaskSecrets(c.text), c.masked) << c.text;
}

TEST_F(DbTest, StatementLogRecordsTextParametersAndRowsWithoutSecrets) {
  // A password in the login parameters and a bound parameter named PASSWORD both reach the log,
  // where each must appear masked.
  database_->SetParams(
      rtl::TStringList{"DATABASE NAME=" + file_, "USER NAME=norva", "PASSWORD=segredo"});
  Script("create table t (id integer, nome varchar2(20))");
  auto insert = NewQuery(
      {"insert into t select :ID, :NOME from dual union all select :ID + 1, :NOME from dual"});
  insert->ParamByName("ID").SetAsInteger(1);
  insert->ParamByName("NOME").SetAsString("Não");
  insert->ExecSQL();
  auto role = NewQuery({"select 1 x from dual where 'SET ROLE R IDENTIFIED BY' <> :PASSWORD"});
  role->ParamByName("PASSWORD").SetAsString("segredo");
  role->Open();

  const auto& log = database_->StatementLog();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].text, "CONNECT");
  EXPECT_EQ(log[0].params.Values("PASSWORD"), "********");
  EXPECT_EQ(
      log[1].text,
      "insert into t select :ID, :NOME from dual union all select :ID + 1, :NOME from dual\r\n");
  EXPECT_EQ(log[1].params.Values("NOME"), "Não");
  EXPECT_EQ(log[1].rows_affected, 2);
  EXPECT_EQ(log[2].params.Values("PASSWORD"), "********");
  // No entry may carry the password in its text or its parameters.
  for (const auto& entry : log) {
    EXPECT_EQ(entry.text.find("segredo"), std::string::npos);
    EXPECT_EQ(entry.params.Text().find("segredo"), std::string::npos);
  }
}

}  // namespace
