// Sessions sharing database files: waiting for another session's lock, and
// the errors a file's own trouble gives (missing, damaged, locked, read-only,
// full) and those of a failing trigger.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/session.h"
#include "engine_fixture.h"
#include "rtl/exceptions.h"

namespace {

using db::engine::Session;
using Clock = std::chrono::steady_clock;

std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const rtl::EDBEngineError& e) {
    return e.Message();
  }
  return "";
}

// A database of files in a directory of its own: NORVA (the first schema
// file) holds the rows a save reads, NORVA_FIN the ones it writes.
class DatabaseFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db::engine::SetFileSync(false);  // not about durability
    char dir[] = "/tmp/norva-files-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
    file_ = Create("base.db");
  }
  void TearDown() override {
    db::engine::SetLockTimeout(5000);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // A new database in the test's directory, with two tables and two rows.
  std::string Create(const std::string& name) {
    const std::string file = dir_ + "/" + name;
    auto s = Open(file, true);
    s->ExecuteScript(R"(
      CREATE TABLE NORVA.CLAUSULA_IN (CHAVE NUMBER(10), NUMERO NUMBER);
      CREATE TABLE NORVA_FIN.BANCO (CODIGO_BANCO NUMBER(5), NOME VARCHAR2(60));
      INSERT INTO NORVA.CLAUSULA_IN VALUES (1, 10), (2, 20);
    )");
    return file;
  }
  std::unique_ptr<Session> Open(const std::string& file, bool create = false) {
    db::engine::OpenOptions o;
    o.file = file;
    o.create = create;
    o.catalog = &engine_test::TestCatalog();
    return Session::Open(o);
  }
  std::unique_ptr<Session> Open() { return Open(file_); }
  static void Exec(Session& s, const std::string& sql) { s.Execute(sql); }
  static std::string One(Session& s, const std::string& sql) {
    return s.QueryValue(sql).AsString();
  }
  std::string Banks() {
    auto s = Open();
    return One(*s, "SELECT COUNT(*) FROM NORVA_FIN.BANCO");
  }

  std::string dir_, file_;
};

// Another session, on a thread of its own, writing to NORVA_FIN and holding
// its transaction open until it is released (or for `hold`).
class Writer {
 public:
  Writer(std::function<std::unique_ptr<Session>()> open, std::chrono::milliseconds hold)
      : thread_([this, open = std::move(open), hold, released = release_.get_future()] {
          bool locked = false;
          try {
            auto s = open();
            s->StartTransaction();
            s->Execute("INSERT INTO NORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (9, 'Não')");
            locked = true;
            locked_.set_value();
            released.wait_for(hold);
            s->Commit();
          } catch (...) {
            if (!locked) locked_.set_exception(std::current_exception());
          }
        }) {
    try {
      locked_.get_future().get();
    } catch (const std::exception& e) {
      ADD_FAILURE() << "the other session could not write: " << e.what();
    }
  }
  ~Writer() {
    Release();
    thread_.join();
  }
  void Release() {
    if (!released_) release_.set_value();
    released_ = true;
  }

 private:
  std::promise<void> locked_, release_;
  bool released_ = false;
  std::thread thread_;
};

// A save: a transaction that looks rows up in the first schema file and in
// the one it then writes, NORVA_FIN, where the other session writes too.
void Save(Session& s) {
  s.StartTransaction();
  s.QueryValue(
      "SELECT COUNT(*) FROM NORVA.CLAUSULA_IN C, NORVA_FIN.BANCO B WHERE B.CODIGO_BANCO = "
      "C.CHAVE");
  s.Execute("INSERT INTO NORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'Sanitário')");
  s.Commit();
}

// The same lookup and write as one PL/SQL block run outside a transaction.
void SaveInBlock(Session& s) {
  s.Execute(
      "BEGIN FOR R IN (SELECT C.CHAVE FROM NORVA.CLAUSULA_IN C WHERE C.CHAVE = 1 AND "
      "(SELECT COUNT(*) FROM NORVA_FIN.BANCO) >= 0) LOOP "
      "INSERT INTO NORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (R.CHAVE, 'Sanitário'); "
      "END LOOP; END;");
}

TEST_F(DatabaseFilesTest, AWriteWaitsForAnotherSessionsLockUpToTheTimeout) {
  struct Case {
    const char* what;
    void (*save)(Session&);
  };
  const Case cases[] = {{"transaction", Save}, {"block", SaveInBlock}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      // Held for a moment: the save queues behind it and succeeds.
      db::engine::SetLockTimeout(5000);
      auto s = Open();
      Writer writer([this] { return Open(); }, std::chrono::milliseconds(200));
      EXPECT_EQ(ErrorOf([&] { c.save(*s); }), "");
      EXPECT_FALSE(s->InTransaction());
    }
    EXPECT_EQ(Banks(), "2");
    {
      // Held past the timeout: the save fails after it and writes nothing.
      db::engine::SetLockTimeout(150);
      auto s = Open();
      Writer writer([this] { return Open(); }, std::chrono::hours(1));
      const auto start = Clock::now();
      EXPECT_EQ(ErrorOf([&] { c.save(*s); }),
                "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired: " +
                    file_ + " is locked by another session");
      EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(150));
      EXPECT_FALSE(s->InTransaction());
      writer.Release();
    }
    EXPECT_EQ(Banks(), "3");
    auto s = Open();
    Exec(*s, "DELETE FROM NORVA_FIN.BANCO");
  }
}

// Reads take no write lock: a block that only reads runs while another
// session holds its write, and so does a query.
TEST_F(DatabaseFilesTest, ReadsDoNotWaitForAnotherSessionsWrite) {
  db::engine::SetLockTimeout(100);
  auto s = Open();
  Writer writer([this] { return Open(); }, std::chrono::hours(1));
  EXPECT_EQ(ErrorOf([&] {
              Exec(*s,
                   "BEGIN FOR R IN (SELECT CHAVE FROM NORVA.CLAUSULA_IN) LOOP "
                   "NORVA.PKG_NORVA.SET_EMPRESA(R.CHAVE); END LOOP; END;");
            }),
            "");
  EXPECT_FALSE(s->InTransaction());
  EXPECT_EQ(One(*s, "SELECT COUNT(*) FROM NORVA_FIN.BANCO"), "0");
}

// A block run outside a transaction is one statement: a failure after its
// first write undoes it; a COMMIT inside keeps what came before.
TEST_F(DatabaseFilesTest, ABlockOutsideATransactionIsAllOrNothing) {
  auto s = Open();
  EXPECT_NE(ErrorOf([&] {
              Exec(*s,
                   "BEGIN INSERT INTO NORVA_FIN.BANCO (CODIGO_BANCO) VALUES (1); "
                   "NORVA.PKG_TESTE.FALHA; END;");
            }),
            "");
  EXPECT_FALSE(s->InTransaction());
  EXPECT_EQ(Banks(), "0");
  EXPECT_NE(ErrorOf([&] {
              Exec(*s,
                   "BEGIN INSERT INTO NORVA_FIN.BANCO (CODIGO_BANCO) VALUES (1); COMMIT; "
                   "INSERT INTO NORVA_FIN.BANCO (CODIGO_BANCO) VALUES (2); "
                   "NORVA.PKG_TESTE.FALHA; END;");
            }),
            "");
  EXPECT_FALSE(s->InTransaction());
  EXPECT_EQ(One(*s, "SELECT SUM(CODIGO_BANCO) FROM NORVA_FIN.BANCO"), "1");
  Exec(*s,
       "BEGIN INSERT INTO NORVA_FIN.BANCO (CODIGO_BANCO) VALUES (2); COMMIT; "
       "INSERT INTO NORVA_FIN.BANCO (CODIGO_BANCO) VALUES (3); END;");
  EXPECT_FALSE(s->InTransaction());
  EXPECT_EQ(One(*s, "SELECT SUM(CODIGO_BANCO) FROM NORVA_FIN.BANCO"), "6");
}

void WriteFile(const std::string& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Holds every file of a database locked, as a session does while it commits.
struct Locker {
  explicit Locker(std::unique_ptr<Session> session) : s(std::move(session)) {
    s->ExecuteScript("BEGIN EXCLUSIVE");
  }
  ~Locker() { s->ExecuteScript("ROLLBACK"); }
  std::unique_ptr<Session> s;
};

// Each case acts on a database of its own, F (created unless missing), and
// gives the error of its last step; <F> in the expected text stands for F.
TEST_F(DatabaseFilesTest, AFilesTroubleNamesTheFileAndTheCause) {
  db::engine::SetLockTimeout(100);
  struct Case {
    const char* what;
    bool create;
    std::function<std::string(const std::string& f)> act;
    std::string expected;
  };
  const std::string insert = "INSERT INTO NORVA_FIN.BANCO (CODIGO_BANCO) VALUES (1)";
  const Case cases[] = {
      {"missing main file", false, [&](const std::string& f) { return ErrorOf([&] { Open(f); }); },
       "ORA-12154: TNS:could not resolve the connect identifier specified: cannot open <F>: no "
       "such file"},
      {"missing schema file", true,
       [&](const std::string& f) {
         std::filesystem::remove(f + ".NORVA_FIN");
         return ErrorOf([&] { Open(f); });
       },
       "ORA-12154: TNS:could not resolve the connect identifier specified: cannot open "
       "<F>.NORVA_FIN: no such file"},
      {"main file not a database", false,
       [&](const std::string& f) {
         WriteFile(f, "Certificado Sanitário, não uma base");
         return ErrorOf([&] { Open(f, true); });
       },
       "ORA-01578: ORACLE data block corrupted: cannot open <F>: file is not a database"},
      {"schema file not a database", true,
       [&](const std::string& f) {
         WriteFile(f + ".NORVA_FIN", std::string(8192, 'x'));
         return ErrorOf([&] { Open(f); });
       },
       "ORA-01578: ORACLE data block corrupted: cannot open <F>.NORVA_FIN: file is not a "
       "database"},
      {"locked when the session opens", true,
       [&](const std::string& f) {
         Locker locker(Open(f));
         return ErrorOf([&] { Open(f); });
       },
       "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired: <F> is "
       "locked by another session"},
      {"locked when a table is first looked up", true,
       [&](const std::string& f) {
         auto s = Open(f);
         Locker locker(Open(f));
         return ErrorOf([&] { One(*s, "SELECT COUNT(*) FROM NORVA_FIN.BANCO"); });
       },
       "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired: <F> is "
       "locked by another session"},
      // SQLite opens a write-protected file read-only, as this attachment does.
      {"read-only schema file", true,
       [&](const std::string& f) {
         auto s = Open(f);
         s->ExecuteScript("DETACH NORVA_FIN; ATTACH 'file:" + f +
                          ".NORVA_FIN?mode=ro' AS NORVA_FIN");
         return ErrorOf([&] { Exec(*s, insert); });
       },
       "ORA-16000: database open for read-only access: <F>.NORVA_FIN is read-only"},
      // A file that may not grow stands for a full disk.
      {"full schema file", true,
       [&](const std::string& f) {
         auto s = Open(f);
         s->ExecuteScript("PRAGMA NORVA_FIN.max_page_count = 1");
         return ErrorOf([&] {
           Exec(*s, "INSERT INTO NORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, RPAD('Não', 60))");
           Exec(*s,
                "INSERT INTO NORVA_FIN.BANCO SELECT CODIGO_BANCO, NOME FROM NORVA_FIN.BANCO, "
                "NORVA.CLAUSULA_IN A, NORVA.CLAUSULA_IN B, NORVA.CLAUSULA_IN C, "
                "NORVA.CLAUSULA_IN D, NORVA.CLAUSULA_IN E, NORVA.CLAUSULA_IN G");
         });
       },
       "ORA-01653: unable to extend table: <F>.NORVA_FIN cannot grow: the disk is full"},
      {"trigger raising its own message", true,
       [&](const std::string& f) {
         auto s = Open(f);
         s->ExecuteScript(
             "CREATE TRIGGER NORVA_FIN.BANCO_EXIGE_NOME BEFORE INSERT ON BANCO WHEN NEW.NOME IS "
             "NULL BEGIN SELECT RAISE(ABORT, 'Banco d''água sem nome não é aceito'); END;");
         return ErrorOf([&] { Exec(*s, insert); });
       },
       "ORA-04088: error during execution of trigger 'NORVA_FIN.BANCO_EXIGE_NOME': Banco d'água "
       "sem nome não é aceito"},
      {"trigger raising Oracle's text", true,
       [&](const std::string& f) {
         auto s = Open(f);
         s->ExecuteScript(
             "CREATE TRIGGER NORVA_FIN.BANCO_EXIGE_NOME BEFORE INSERT ON BANCO BEGIN SELECT "
             "RAISE(ABORT, 'ORA-01400: cannot insert NULL into (\"NORVA_FIN\".\"BANCO\")'); END;");
         return ErrorOf([&] { Exec(*s, insert); });
       },
       "ORA-01400: cannot insert NULL into (\"NORVA_FIN\".\"BANCO\")"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = "caso" + std::to_string(++n) + ".db";
    const std::string f = c.create ? Create(name) : dir_ + "/" + name;
    std::string expected = c.expected;
    for (size_t at; (at = expected.find("<F>")) != std::string::npos;) expected.replace(at, 3, f);
    EXPECT_EQ(c.act(f), expected);
  }
}

}  // namespace

namespace {

// The files of a folder, by name, those of the fixture's database aside.
std::vector<std::string> FilesBeside(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (!entry.path().filename().string().starts_with("base.db"))
      names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A database name is the name of its main file, whatever it looks like: a
// name that SQLite would read as a URI (with its options) or with a quote
// creates, and then opens, the files of that very name.
TEST_F(DatabaseFilesTest, ADatabaseIsItsFilesByTheirPlainNames) {
  // The names are relative to the test's folder.
  struct InFolder {
    std::filesystem::path previous = std::filesystem::current_path();
    explicit InFolder(const std::string& dir) { std::filesystem::current_path(dir); }
    ~InFolder() { std::filesystem::current_path(previous); }
  } in_folder(dir_);
  for (const std::string name : {"file:G", "file:G?mode=memory&cache=shared",
                                 "file:G?nolock=1&immutable=1", "file:%47 d'água.db", "it's.db"}) {
    SCOPED_TRACE(name);
    {
      auto s = Open(name, true);
      s->ExecuteScript("CREATE TABLE NORVA_FIN.BANCO (CODIGO_BANCO NUMBER(5))");
      Exec(*s, "INSERT INTO NORVA_FIN.BANCO VALUES (7)");
    }
    std::vector<std::string> files{name};
    for (const std::string& schema : engine_test::TestCatalog().Schemas())
      files.push_back(name + "." + schema);
    std::sort(files.begin(), files.end());
    EXPECT_EQ(FilesBeside(dir_), files);
    EXPECT_EQ(One(*Open(name), "SELECT CODIGO_BANCO FROM NORVA_FIN.BANCO"), "7");
    for (const std::string& file : files) std::filesystem::remove(dir_ + "/" + file);
  }
  // Options in the name of a database that exists name another file.
  Open("F", true);
  EXPECT_EQ(ErrorOf([&] { Open("file:F?nolock=1"); }),
            "ORA-12154: TNS:could not resolve the connect identifier specified: cannot open "
            "file:F?nolock=1: no such file");
}

}  // namespace
