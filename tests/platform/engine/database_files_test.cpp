// Sessions sharing database files: waiting for another session's lock, and
// the errors a file's own trouble gives (missing, damaged, locked, read-only,
// full) and those of a failing trigger.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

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

// A file system layer over SQLite's own that ends the process with SIGKILL
// in place of the Nth change it is asked to make to a file (a write, a sync,
// a truncation or a deletion) once armed: a writer cut at each step of a
// commit in turn. Used in a child process only.
namespace killing_vfs {

sqlite3_vfs* real_vfs = nullptr;
int changes_left = 0;  // 0: not armed

void BeforeChange() {
  if (changes_left > 0 && --changes_left == 0) ::kill(::getpid(), SIGKILL);
}

struct File {
  sqlite3_file base;
  sqlite3_file* real;  // follows this struct in the same allocation
};
sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
  return Real(f)->pMethods->xRead(Real(f), data, amount, offset);
}
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
  BeforeChange();
  return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  BeforeChange();
  return Real(f)->pMethods->xTruncate(Real(f), size);
}
// A kill, unlike a power cut, leaves what was written: the sync is a step to
// be killed at, not a wait for the disk.
int Sync(sqlite3_file*, int) {
  BeforeChange();
  return SQLITE_OK;
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
  return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) {
  return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
  return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) {
  return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}

// Version 1: no shared memory and no memory mapping, which a rollback
// journal does not need.
const sqlite3_io_methods kMethods = {.iVersion = 1,
                                     .xClose = Close,
                                     .xRead = Read,
                                     .xWrite = Write,
                                     .xTruncate = Truncate,
                                     .xSync = Sync,
                                     .xFileSize = FileSize,
                                     .xLock = Lock,
                                     .xUnlock = Unlock,
                                     .xCheckReservedLock = CheckReservedLock,
                                     .xFileControl = FileControl,
                                     .xSectorSize = SectorSize,
                                     .xDeviceCharacteristics = DeviceCharacteristics,
                                     .xShmMap = nullptr,
                                     .xShmLock = nullptr,
                                     .xShmBarrier = nullptr,
                                     .xShmUnmap = nullptr,
                                     .xFetch = nullptr,
                                     .xUnfetch = nullptr};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* out_flags) {
  auto* wrapper = reinterpret_cast<File*>(file);
  wrapper->real = reinterpret_cast<sqlite3_file*>(wrapper + 1);
  const int rc = real_vfs->xOpen(real_vfs, name, wrapper->real, flags, out_flags);
  wrapper->base.pMethods = wrapper->real->pMethods ? &kMethods : nullptr;
  return rc;
}
int Delete(sqlite3_vfs*, const char* name, int) {
  BeforeChange();
  return real_vfs->xDelete(real_vfs, name, 0);
}

// Makes the layer the default one of this process.
void Install() {
  static sqlite3_vfs vfs;
  real_vfs = sqlite3_vfs_find(nullptr);
  vfs = *real_vfs;
  vfs.iVersion = 1;
  vfs.zName = "killing";
  vfs.szOsFile = static_cast<int>(sizeof(File)) + real_vfs->szOsFile;
  vfs.xOpen = Open;
  vfs.xDelete = Delete;
  vfs.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* out) {
    return real_vfs->xAccess(real_vfs, name, flags, out);
  };
  vfs.xFullPathname = [](sqlite3_vfs*, const char* name, int size, char* out) {
    return real_vfs->xFullPathname(real_vfs, name, size, out);
  };
  sqlite3_vfs_register(&vfs, 1);
}

}  // namespace killing_vfs

// The journals of a database's files (FILE-journal, FILE.NORVA-journal, ...)
// that hold a transaction to roll back: a journal whose header is still or
// again zero holds none (a super-journal, FILE-mj..., counts only through the
// journals that name it).
std::vector<std::string> HotJournalsOf(const std::string& file) {
  std::vector<std::string> files{file};
  for (const std::string& schema : engine_test::TestCatalog().Schemas())
    files.push_back(file + "." + schema);
  std::vector<std::string> journals;
  for (const std::string& name : files) {
    std::ifstream in(name + "-journal", std::ios::binary);
    char first = 0;
    if (in.get(first) && first != 0) journals.push_back(name + "-journal");
  }
  return journals;
}

// A writer killed at any step of a commit that writes two schema files
// leaves a database that the next session finds with the whole transaction or
// none of it, in both files. Once opened, nothing is left to roll back: a
// copy of its eight files alone is the same database.
TEST_F(DatabaseFilesTest, AWriterKilledInMidCommitLeavesAllOrNothingAcrossTheFiles) {
  const auto copy_database = [](const std::string& from, const std::string& to) {
    std::filesystem::copy_file(from, to);
    for (const std::string& schema : engine_test::TestCatalog().Schemas())
      std::filesystem::copy_file(from + "." + schema, to + "." + schema);
  };
  const auto count = [&](const std::string& file) {
    auto s = Open(file);
    return std::make_pair(One(*s, "SELECT COUNT(*) FROM NORVA.CLAUSULA_IN WHERE CHAVE > 100"),
                          One(*s, "SELECT COUNT(*) FROM NORVA_FIN.BANCO"));
  };
  constexpr int kRows = 3;
  const std::pair<std::string, std::string> none{"0", "0"},
      all{std::to_string(kRows), std::to_string(kRows)};
  int rolled_back = 0, committed = 0, left_hot_journals = 0;
  for (int step = 1;; ++step) {
    SCOPED_TRACE("killed before change " + std::to_string(step) + " of the commit");
    ASSERT_LT(step, 1000) << "the commit never ends";
    const std::string file = dir_ + "/kill" + std::to_string(step) + ".db";
    copy_database(file_, file);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int status = 3;
      try {
        // As every session outside the tests commits: without its syncs
        // SQLite commits each file on its own.
        db::engine::SetFileSync(true);
        killing_vfs::Install();
        auto s = Open(file);
        s->StartTransaction();
        for (int i = 1; i <= kRows; ++i) {
          const rtl::Variant n = rtl::Variant::FromInt64(i);
          s->Execute("INSERT INTO NORVA.CLAUSULA_IN VALUES (100 + :1, 1)", {{"1", n}});
          s->Execute("INSERT INTO NORVA_FIN.BANCO VALUES (:1, RPAD('Banco', 60))", {{"1", n}});
        }
        killing_vfs::changes_left = step;
        s->Commit();
        status = 0;
      } catch (...) {
      }
      ::_exit(status);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    ASSERT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;
    const bool hot = !HotJournalsOf(file).empty();
    const auto found = count(file);
    EXPECT_TRUE(found == none || found == all) << found.first << " and " << found.second;
    EXPECT_EQ(HotJournalsOf(file), std::vector<std::string>{});
    if (hot) {
      // What the open left: the eight files alone are the database.
      ++left_hot_journals;
      copy_database(file, file + "-copy");
      EXPECT_EQ(count(file + "-copy"), found);
    }
    if (!killed) break;
    ++(found == none ? rolled_back : committed);
  }
  // The kills fell before and after the point where the commit holds, and
  // some left a transaction for the next session to roll back.
  EXPECT_GT(rolled_back, 0);
  EXPECT_GT(committed, 0);
  EXPECT_GT(left_hot_journals, 0);
}

}  // namespace
