#pragma once

// The embedded engine's catalog: package routines written in C++, schemas,
// sequences, session-private tables and roles, plus the session class that
// runs the product's Oracle statements on SQLite.
//
// Quick tour for the code that builds the database (schema files, package
// routines, sample data):
//
//   db::engine::Catalog& cat = db::engine::DefaultCatalog();
//   cat.RegisterRoutine({.name = "NORVA.PKG_NORVA.GET_EMPRESA",
//                        .body = [](db::engine::RoutineContext& ctx, db::engine::Args&) {
//                          return ctx.State().company;
//                        }});
//   cat.RegisterRoutine({.name = "NORVA.PKG_NORVA.SET_EMPRESA",
//                        .is_function = false,
//                        .params = {db::engine::ArgMode::In},
//                        .body = [](db::engine::RoutineContext& ctx, db::engine::Args& a) {
//                          ctx.State().company = a[0];
//                          return rtl::Variant();
//                        }});
//   cat.RegisterSessionTable("NORVA.NORVA_SESSION",
//                            "NAME VARCHAR2(100), C_VALUE VARCHAR2(4000), N_VALUE NUMBER");
//   cat.RegisterRole("NORVA_USER", [] { return ReadInstallationSetting("role password"); });
//
//   auto session = db::engine::Session::Open({.file = "demo.db", .create = true});
//   session->ExecuteScript(schema_sql);   // native SQLite DDL/DML, schemas attached
//   db::engine::CreateSequence(*session, "NORVA_FIN.SQ_ORDEM_PAGAMENTO", 1, 1);
//   session->Execute("INSERT INTO NORVA_FIS.EMPRESA (CODIGO_EMPRESA) VALUES (:1)", {{"1", 1}});
//
// Database files. A database is one main file plus one file per schema,
// attached under the schema's name: FILE holds the engine's own bookkeeping,
// FILE.NORVA, FILE.NORVA_FIN, ... hold the schema's tables (the suffix is the
// schema name as registered). The file ":memory:" gives a private in-memory
// database (every schema in memory too), for tests. Tables are created by
// native SQLite DDL run with Session::ExecuteScript, written with the schema
// as qualifier: CREATE TABLE NORVA_FIS.EMPRESA (CODIGO_EMPRESA NUMBER(5) ...).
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

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "db/engine.h"
#include "rtl/datetime.h"
#include "rtl/variant.h"

namespace db::engine {

// The schemas every catalog starts with (attached databases of these names).
inline const std::vector<std::string>& StandardSchemas() {
  static const std::vector<std::string> schemas = {
      "NORVA", "NORVA_FIN", "NORVA_FIS", "NORVA_VEN", "NORVA_MAT", "NORVA_PCP", "NORVA_FRO"};
  return schemas;
}

// National-language settings of a session (what the product's
// NORVA.SET_NLS_PARAMETERS sets). The engine reads them for TO_CHAR /
// TO_NUMBER / TO_DATE without a format and for texts written into NUMBER and
// DATE columns.
struct NlsSettings {
  // NLS_NUMERIC_CHARACTERS: decimal separator, then group separator.
  std::string numeric_characters = ".,";
  // NLS_DATE_FORMAT, in Oracle's format language ('DD/MM/YYYY HH24:MI:SS').
  std::string date_format = "DD/MM/YYYY";
  std::string language = "AMERICAN";
  std::string territory = "AMERICA";
};

// The engine clock: SYSDATE. Sessions read the process-wide clock unless a
// session has its own (SessionState::clock).
using EngineClock = std::function<rtl::TDateTime()>;
// Replaces the process-wide engine clock; an empty function restores the
// system clock (local time).
void SetEngineClock(EngineClock clock);
rtl::TDateTime EngineNow();

// Per-session state that package routines read and write. It lives as long as
// the session and starts empty for every new session.
struct SessionState {
  // Current company (NORVA.PKG_NORVA.SET_EMPRESA / GET_EMPRESA); Null until set.
  rtl::Variant company = rtl::Variant::Null();
  // Rights flags of the product package (GET_NO_INSERT / _UPDATE / _DELETE):
  // 1 = the operation is refused for this session, 0 = allowed.
  int no_insert = 0;
  int no_update = 0;
  int no_delete = 0;
  NlsSettings nls;
  // Roles enabled by SET ROLE (upper case).
  std::set<std::string> roles;
  // Session clock; empty = the process-wide engine clock.
  EngineClock clock;
  // The user the session logged in as (upper case; USER in SQL).
  std::string user;
  // Free package state, keyed as the package likes ("PKG_ERRO.ULTIMA", ...).
  std::map<std::string, rtl::Variant> package;
};

// Argument modes of a routine parameter.
enum class ArgMode { In, Out, InOut };

// Arguments of one call, in declaration order. IN values arrive as the caller
// gave them (binds keep their variant kind; SQL values arrive as Null, Int64,
// Double or String; the empty text arrives as Null). A procedure writes OUT
// and IN OUT values back into its slots; the engine hands them to the binds
// that were given for those arguments in the PL/SQL block.
using Args = std::vector<rtl::Variant>;

class RoutineContext;

// The body of a routine: returns the function result (procedures return
// an Empty variant). Raise errors with RaiseOracleError /
// RaiseApplicationError; any other rtl::Exception becomes ORA-06510 with its
// message.
using RoutineBody = std::function<rtl::Variant(RoutineContext&, Args&)>;

struct Routine {
  // Qualified name: SCHEMA.NAME (a stand-alone function or procedure) or
  // SCHEMA.PACKAGE.NAME (a package member). Matched ignoring case.
  std::string name;
  // A function can be used in SQL expressions (also without parentheses when
  // it takes no arguments: NORVA.PKG_NORVA.GET_EMPRESA); a procedure only as
  // a statement of a PL/SQL block.
  bool is_function = true;
  // Declared parameters. A call with fewer arguments than declared passes
  // Empty for the rest (parameters with defaults); more is ORA-06553.
  std::vector<ArgMode> params;
  RoutineBody body;
  // Kind of the function result as the client should see it.
  ColumnKind result_kind = ColumnKind::Number;
};

// The context a routine runs in: the calling session.
class RoutineContext {
 public:
  using Binds = std::vector<std::pair<std::string, rtl::Variant>>;
  virtual ~RoutineContext() = default;

  virtual SessionState& State() = 0;
  // SYSDATE of this session.
  virtual rtl::TDateTime Now() = 0;
  // Runs an Oracle statement (translated like any client statement) on the
  // calling session, inside the caller's transaction.
  virtual std::unique_ptr<EngineStatement> Prepare(std::string_view text) = 0;
  // Prepares, binds and runs a statement that returns no rows; returns the
  // rows affected.
  int64_t Execute(std::string_view text, const Binds& binds = {});
  // First column of the first row, Null when there is no row.
  rtl::Variant QueryValue(std::string_view text, const Binds& binds = {});
};

// Raises rtl::EDBEngineError with "ORA-nnnnn: message" (code 1..99999).
[[noreturn]] void RaiseOracleError(int code, std::string_view message);
// Oracle's RAISE_APPLICATION_ERROR: code -20999..-20000 (or 20000..20999),
// message "ORA-20nnn: message".
[[noreturn]] void RaiseApplicationError(int code, std::string_view message);

// Reads the installation's current password of a role; nullopt when the
// installation has none set (SET ROLE then fails). Never logged or stored by
// the engine.
using PasswordSource = std::function<std::optional<std::string>()>;

// What a database holds besides its tables: schemas, routines, session-private
// tables and roles. Register everything before the first session opens; the
// catalog is read, never changed, while sessions run.
class Catalog {
 public:
  Catalog();  // the standard schemas, nothing else

  void AddSchema(std::string name);
  const std::vector<std::string>& Schemas() const { return schemas_; }
  bool HasSchema(std::string_view name) const;

  // Registers (or replaces) a routine.
  void RegisterRoutine(Routine routine);
  const Routine* FindRoutine(std::string_view qualified_name) const;

  // A table of which each session has its own private, initially empty copy
  // (SQLite temporary table), reachable by its qualified name. The columns as
  // in CREATE TABLE: "NAME VARCHAR2(100), C_VALUE VARCHAR2(4000), N_VALUE NUMBER".
  void RegisterSessionTable(std::string qualified_name, std::string columns);
  struct SessionTable {
    std::string schema, name, columns;
  };
  const std::vector<SessionTable>& SessionTables() const { return session_tables_; }
  const SessionTable* FindSessionTable(std::string_view schema, std::string_view name) const;

  // A role that SET ROLE <role> IDENTIFIED BY <password> may enable; the
  // password is compared with what `password` returns at that moment.
  void RegisterRole(std::string role, PasswordSource password);
  const PasswordSource* FindRole(std::string_view role) const;

  // How db::OpenEngineSession checks a login (user, password): true lets it
  // in, false is ORA-01017. Without a check every login is let in (the
  // database file's own permissions guard it).
  using LoginCheck = std::function<bool(const std::string& user, const std::string& password)>;
  void SetLoginCheck(LoginCheck check) { login_check_ = std::move(check); }
  const LoginCheck& GetLoginCheck() const { return login_check_; }

 private:
  std::vector<std::string> schemas_;
  std::map<std::string, Routine> routines_;  // key: upper-case name
  std::vector<SessionTable> session_tables_;
  std::map<std::string, PasswordSource> roles_;
  LoginCheck login_check_;
};

// The process-wide catalog that db::OpenEngineSession uses.
Catalog& DefaultCatalog();

struct OpenOptions {
  // The main database file; ":memory:" for a private in-memory database.
  std::string file;
  // Create missing files (and the engine's bookkeeping tables); without it a
  // missing main file is ORA-12154-like error "could not resolve the database".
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

  const Catalog& GetCatalog() const;
  // The raw connection (sqlite3*), for benchmarks and tools.
  void* NativeHandle() const;

  SessionImpl& Impl() { return *impl_; }

 private:
  explicit Session(std::shared_ptr<SessionImpl> impl);
  std::shared_ptr<SessionImpl> impl_;
};

// The engine session behind a client's EngineSession (null when it is not one).
Session* AsEngineSession(EngineSession* session);

// Sequences live in each schema's NORVA_SEQUENCES table
// (NAME TEXT PRIMARY KEY, NEXT_VALUE INTEGER, INCREMENT_BY INTEGER), which the
// engine creates in every schema of a new database; a schema file may also
// insert rows there directly. <schema>.<name>.NEXTVAL returns NEXT_VALUE and
// advances it; an unknown sequence is ORA-02289.
void CreateSequence(Session& session, std::string_view qualified_name, int64_t start = 1,
                    int64_t increment = 1);

}  // namespace db::engine
