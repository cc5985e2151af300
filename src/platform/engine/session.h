#pragma once

// A session of the embedded engine, which runs Oracle statements on SQLite.
// A session (and every statement prepared on it) is used by one thread at a
// time; sessions on several threads share one read-only catalog.
//
// Quick tour for the code that builds a database (schema files, package
// routines, sample data):
//
//   db::engine::Catalog& cat = db::engine::DefaultCatalog();
//   cat.AddSchema("APP");
//   cat.AddSchema("APP_FIN");
//   cat.SetDefaultSchema("APP");  // unqualified session tables go there
//   cat.RegisterRoutine({.name = "APP.PKG_APP.GET_MODE",
//                        .body = [](db::engine::RoutineContext& ctx, db::engine::Args&) {
//                          return ctx.State().package["PKG_APP.MODE"];
//                        }});
//   cat.RegisterSessionTable("APP.APP_SESSION",
//                            "NAME VARCHAR2(100), C_VALUE VARCHAR2(4000), N_VALUE NUMBER");
//   cat.RegisterRole("APP_USER", [] { return ReadTheInstallationsRolePassword(); });
//
//   auto session = db::engine::Session::Open({.file = "demo.db", .create = true});
//   session->ExecuteScript(schema_sql);   // native SQLite DDL/DML, schemas attached
//   db::engine::CreateSequence(*session, "APP_FIN.SQ_ORDER", 1, 1);
//   session->Execute("INSERT INTO APP.CUSTOMER (CODE) VALUES (:1)", {{"1", 1}});
//
// Database files. A database is one main file plus one file per schema,
// attached under the schema's name: FILE holds the engine's own bookkeeping,
// FILE.APP, FILE.APP_FIN, ... hold the schema's tables (the suffix is the
// schema name as registered). The file ":memory:" gives a private in-memory
// database (every schema in memory too), for tests. Tables are created by
// native SQLite DDL run with Session::ExecuteScript, written with the schema
// as qualifier: CREATE TABLE APP.CUSTOMER (CODE NUMBER(5) ...).
//
// Column types in the DDL decide how values are stored and how columns are
// presented to the client:
//   NUMBER, NUMBER(p,s), INTEGER, NUMERIC, FLOAT  -> numbers (Number)
//   DATE                                          -> date-time number (DateTime)
//   VARCHAR2, CHAR, VARCHAR, TEXT                 -> text (String)
//   CLOB, LONG                                    -> text (Memo)
//   BLOB, LONG RAW                                -> bytes (Blob)
// NUMBER values are kept as SQLite INTEGER when integral (64-bit exact) and
// as REAL otherwise, rounded to 15 significant decimal digits whenever the
// engine writes them into a NUMBER column and in the results of + - * / and
// SUM (integers stay exact); so 0.1 + 0.2 is 0.3, compares equal to 0.3 and
// its text form is ".3" (the shortest decimal text of at most 15 significant
// digits, without the leading zero, as Oracle's TO_CHAR gives it). DATE values are days since
// 1899-12-30 with the time of day as fraction (rtl::TDateTime), so date arithmetic and comparisons
// work as in Oracle. A text written into a NUMBER or DATE column by INSERT or UPDATE is converted
// with the session's NLS settings (ORA-01722 / ORA-01858 when it does not convert), as Oracle does.
//
// Names. Unquoted identifiers are case-insensitive and reported in upper
// case; schema names are the registered ones; routine names are matched
// ignoring case.
//
// The Oracle statements the engine accepts (translated once per distinct
// text; anything else fails with ORA-03001 "unimplemented feature: <what>"):
//   SELECT [DISTINCT] ... FROM (tables, derived tables with or without alias,
//     comma lists with (+) outer joins, [LEFT] JOIN ... ON) WHERE / GROUP BY
//     (expressions) / HAVING / ORDER BY [ASC|DESC] [NULLS FIRST|LAST], UNION
//     [ALL] / INTERSECT / MINUS, *, T.*, DUAL, WHERE ROWNUM = n (<= n, < n);
//   INSERT INTO t [(cols)] VALUES (...) | SELECT ...; UPDATE t [alias] SET
//     c = e, ...; DELETE [FROM] t [alias] WHERE ...; COMMIT; ROLLBACK;
//   BEGIN <procedure>[(args)]; <DML>; COMMIT; ROLLBACK; NULL;
//     FOR r IN (<select>) LOOP <statements using r.col> END LOOP; END;
//   SET ROLE <role> IDENTIFIED BY <password>;
//   expressions: literals ('' is NULL), :NAME / :1 binds, + - * / (exact
//     decimal division), ||, comparisons, AND/OR/NOT, IS [NOT] NULL,
//     [NOT] IN (list | subquery), [NOT] BETWEEN, [NOT] LIKE [ESCAPE]
//     (case-sensitive), EXISTS, CASE, scalar subqueries, SYSDATE, USER,
//     <schema>.<sequence>.NEXTVAL / CURRVAL, routines (SCHEMA.NAME(...),
//     SCHEMA.PACKAGE.NAME[(...)]);
//   functions: DECODE NVL NVL2 COALESCE NULLIF TO_CHAR TO_DATE TO_NUMBER
//     TRUNC ROUND SUBSTR UPPER LOWER INITCAP RPAD LPAD LENGTH INSTR REPLACE
//     TRIM LTRIM RTRIM CHR ABS SIGN MOD FLOOR CEIL POWER SQRT GREATEST LEAST
//     ADD_MONTHS LAST_DAY MONTHS_BETWEEN; aggregates COUNT SUM AVG MIN MAX
//     (with DISTINCT), also as analytic functions with OVER (PARTITION BY
//     ... ORDER BY ...) over aggregates; ROW_NUMBER RANK DENSE_RANK LAG LEAD.
// oracle_text.h has the text forms (NumberText, FormatDate...) for tools that
// print values as Oracle does.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "db/engine.h"
#include "engine/catalog.h"
#include "engine/errors.h"
#include "engine/session_state.h"
#include "rtl/datetime.h"
#include "rtl/variant.h"

namespace db::engine {

// The longest statement text the engine takes (Prepare): the memory a
// statement needs grows with its text (its tokens, its tree and SQLite's
// program), so a longer one is ORA-03001, refused before any of it is built.
inline constexpr size_t kMaxStatementBytes = 1 << 20;

struct OpenOptions {
  // The main database file; ":memory:" for a private in-memory database.
  std::string file;
  // Create missing files (and the engine's bookkeeping tables); without it a
  // missing file is ORA-12154 naming the file. Every file is read when the
  // session opens: one that is not a database, is damaged or stays locked
  // past the lock timeout fails the open with an error naming it.
  bool create = false;
  // The catalog to use; null = DefaultCatalog().
  const Catalog* catalog = nullptr;
  std::string user;
};

class SessionImpl;

// One engine session: one SQLite connection with the schemas attached, its
// session state, the translation and statement caches.
class Session : public EngineSession, public RoutineContext {
 public:
  static std::unique_ptr<Session> Open(const OpenOptions& options);
  ~Session() override;

  // EngineSession
  std::unique_ptr<EngineStatement> Prepare(std::string_view text) override;
  void StartTransaction() override;
  void Commit() override;
  void Rollback() override;
  bool InTransaction() const override;

  // RoutineContext
  SessionState& State() override;
  rtl::TDateTime Now() override;

  using RoutineContext::Execute;

  // Runs a native SQLite script (several statements, no translation, no
  // binds): the schema files and fixtures. Errors as ORA-00900-style
  // EDBEngineError carrying SQLite's message.
  void ExecuteScript(std::string_view native_sql);

  // The translation of an Oracle statement, as the engine would run it (for
  // diagnostics and tests).
  std::string Translate(std::string_view text);
  // How many statement texts this session has parsed and translated (a text
  // met again comes from the cache), for diagnostics and tests.
  int64_t TranslationCount() const;

  const Catalog& GetCatalog() const;
  // The raw connection (sqlite3*), for benchmarks and tools.
  void* NativeHandle() const;

  SessionImpl& Impl() { return *impl_; }

 private:
  explicit Session(std::shared_ptr<SessionImpl> impl);
  std::shared_ptr<SessionImpl> impl_;
};

// Whether database files of sessions opened from now on are synced to disk at
// each commit (on by default). Tests whose subject is not durability turn it
// off (PRAGMA synchronous = OFF): a crash of the machine may then lose the
// last commits, and SQLite then commits each file of a transaction on its
// own, so that a writer killed in the middle of a commit may leave it done in
// some files only.
void SetFileSync(bool on);

// How long a session opened from now on waits for another session's lock on
// a database file before its statement fails with ORA-00054 (5000 ms by
// default). A transaction started with StartTransaction takes the write lock
// of every file of the database at once, waiting for it if need be; a PL/SQL
// block run outside a transaction does so at its first write.
void SetLockTimeout(int milliseconds);

// The engine session behind a client's EngineSession (null when it is not one).
Session* AsEngineSession(EngineSession* session);

// Sequences live in each schema's ENGINE_SEQUENCES table
// (NAME TEXT PRIMARY KEY, NEXT_VALUE INTEGER, INCREMENT_BY INTEGER), which the
// engine creates in every schema of a new database; a schema file may also
// insert rows there directly. <schema>.<name>.NEXTVAL returns NEXT_VALUE and
// advances it by INCREMENT_BY (a non-zero integer, else ORA-04002); an unknown
// sequence is ORA-02289. Values are exact 64-bit integers, each given once:
// the last is the one whose successor would pass 9223372036854775807 (or,
// counting down, -9223372036854775808); after it NEXT_VALUE holds that
// successor as a floating-point number, and NEXTVAL fails with ORA-08004. A
// NEXT_VALUE that is no whole number (text, NULL, a fraction) is a damaged
// row (ORA-01578 naming the sequence). A NEXTVAL taken in a transaction that
// rolls back is given again.
void CreateSequence(Session& session, std::string_view qualified_name, int64_t start = 1,
                    int64_t increment = 1);

}  // namespace db::engine
