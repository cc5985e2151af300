#pragma once

// Internals of an engine session, shared by the session, its statements, the
// PL/SQL block runner, the sequences and the SQL functions of the engine. A
// SessionImpl owns its SQLite connection and every statement prepared on it;
// Session and the statements it hands out share ownership of it. Used by one
// thread at a time, like its session.

#include <sqlite3.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/session.h"
#include "engine/translator.h"

namespace db::engine {

// A value as SQLite holds it.
struct SqlValue {
  enum Type { Null, Int, Real, Text, Blob } type = Null;
  int64_t i = 0;
  double r = 0;
  std::string s;
};

SqlValue FromVariant(const rtl::Variant& v);
SqlValue FromSqlite(sqlite3_value* v);
rtl::Variant ToVariant(const SqlValue& v);
void BindValue(sqlite3_stmt* stmt, int index, const SqlValue& v);
// BindValue(stmt, index, FromVariant(v)).
void BindVariant(sqlite3_stmt* stmt, int index, const rtl::Variant& v);

// Where a parameter of a translated statement takes its value from.
struct ParamSource {
  int slot = -1;   // a bind of the statement
  int frame = -1;  // or a field of an enclosing FOR-loop record
  int column = -1;
};

// One SQLite statement of a compiled text, with its pool of prepared handles.
struct Unit {
  Translation tr;
  std::vector<ParamSource> sources;
  std::vector<sqlite3_stmt*> pool;
};

// A compiled PL/SQL statement.
struct PlOp {
  PlStmt::Kind kind = PlStmt::Null;
  Unit* unit = nullptr;  // Sql; ForLoop: the cursor
  const Routine* routine = nullptr;
  std::string routine_name;
  struct Arg {
    int slot = -1;         // a bind
    rtl::Variant literal;  // a literal
    Unit* unit = nullptr;  // an expression, evaluated by its own SELECT
  };
  std::vector<Arg> args;
  std::vector<PlOp> body;
};

struct Compiled {
  Statement::Kind kind = Statement::Empty;
  std::string text;                     // the statement as sent (none for SET ROLE)
  std::vector<std::string> date_binds;  // translated with these binds as dates (sorted)
  sqlite3* db = nullptr;
  Unit* main = nullptr;
  std::vector<std::unique_ptr<Unit>> units;
  std::vector<PlOp> block;
  std::vector<std::string> bind_names;  // as first written
  std::vector<std::string> bind_upper;
  std::unordered_map<std::string, int> bind_slots;  // upper-case name -> slot
  std::string role, password;
  // The expressions its text runs apart, held by the session under these
  // numbers as long as this compiled statement lives.
  class SessionImpl* owner = nullptr;
  std::vector<int> detached;
  ~Compiled();
};

class SessionImpl : public TranslatorEnv,
                    public RoutineContext,
                    public std::enable_shared_from_this<SessionImpl> {
 public:
  SessionImpl(sqlite3* db, const Catalog* catalog);
  ~SessionImpl() override;

  sqlite3* db;
  const Catalog* catalog;
  SessionState state;
  // The main database file as the session was given it; a schema's file is
  // FILE.SCHEMA (":memory:" for all of them in memory).
  std::string file;
  std::string FileOf(const std::string& schema) const;

  // TranslatorEnv
  const Catalog& GetCatalog() const override { return *catalog; }
  const TableInfo* Table(std::string_view schema, std::string_view name) override;
  bool SequenceExists(std::string_view schema, std::string_view name) override;
  int RoutineId(const Routine* routine) override;
  bool BindIsDate(std::string_view name) const override;
  int DetachExpression(const std::string& select) override;
  const Routine* RoutineById(int id) const;

  // Runs a detached expression with its values: the result, or the
  // failure's Oracle text as an SQL function's error.
  void EvaluateDetached(sqlite3_context* ctx, int argc, sqlite3_value** argv);
  void ForgetDetached(const std::vector<int>& ids);

  // RoutineContext
  SessionState& State() override { return state; }
  rtl::TDateTime Now() override;
  std::unique_ptr<EngineStatement> Prepare(std::string_view text) override;

  // The statement translated for binds of which `date_binds` (upper case,
  // sorted) hold dates; from the cache when met before.
  std::shared_ptr<Compiled> Compile(std::string_view text,
                                    const std::vector<std::string>& date_binds = {});
  int64_t translations = 0;  // texts parsed and translated
  void ClearCaches();

  sqlite3_stmt* Acquire(Unit& unit);
  void Release(Unit& unit, sqlite3_stmt* stmt);

  // Runs a plain SQLite command (BEGIN, COMMIT, SAVEPOINT ...).
  void Exec(const char* sql);
  // Raises the connection's last failure as Oracle's error, naming the file
  // it concerns (the read-only or full one, else the main file). `reset` is
  // reset once the failure is read.
  [[noreturn]] void RaiseSqlite(sqlite3_stmt* reset = nullptr);
  // Raises the connection's last failure as a failure of `failed_file`.
  [[noreturn]] void RaiseFileFailure(const std::string& failed_file);

  // Transactions take the write lock of every file of the database when they
  // start (immediate), so that a write queues behind another session's for
  // the lock timeout instead of failing at once.
  void StartTransaction();
  void Commit();
  void Rollback();
  bool InTransaction() const { return sqlite3_get_autocommit(db) == 0; }
  // Called before every statement that writes: a PL/SQL block running
  // outside a transaction opens its immediate transaction at its first write.
  void BeforeWrite();

  int64_t NextVal(const std::string& schema, const std::string& name);
  std::optional<int64_t> TakeLastValue(const std::string& schema, const std::string& name);
  int64_t CurrVal(const std::string& schema, const std::string& name);
  // NEXTVAL or CURRVAL in a statement that advances the sequence: one new
  // value a row. `statement` tells the statement apart, `ref` the reference
  // in it: a reference met again starts the next row.
  int64_t SequenceInRow(const std::string& schema, const std::string& name, int64_t statement,
                        int ref);

  void ExecuteBlock(const Compiled& c, std::vector<rtl::Variant>& binds, int64_t& rows);
  void SetRole(const Compiled& c);

 private:
  // PL/SQL blocks running (nested through routines that run blocks).
  int blocks_running_ = 0;
  // Advances whenever a transaction starts or ends: a block's savepoint
  // stands while it has not moved.
  uint64_t transaction_serial_ = 0;
  void BeginImmediate();
  std::string FailureFile(int code);
  std::string TriggerRaising(const std::string& message);
  std::unordered_map<std::string, std::shared_ptr<Compiled>> cache_;
  const std::vector<std::string>* date_binds_ = nullptr;  // of the text being translated
  std::map<std::string, std::unique_ptr<TableInfo>> tables_;
  std::map<std::string, bool> sequences_;
  std::vector<const Routine*> routines_;
  std::map<const Routine*, int> routine_ids_;
  std::map<std::string, int64_t> currval_;
  struct SequenceRow {
    int64_t statement = 0;
    std::vector<int> refs;  // met in the current row
    int64_t value = 0;
  };
  std::map<std::string, SequenceRow> sequence_rows_;
  std::map<std::string, sqlite3_stmt*> seq_stmts_;
  // Detached expressions by number; those made while a text compiles
  // become its compiled statement's.
  std::unordered_map<int, std::unique_ptr<Unit>> detached_;
  int last_detached_ = 0;
  std::vector<int> detached_pending_;

  void CompileBlock(Compiled& c, const std::vector<PlStmtP>& list, std::vector<PlOp>& out,
                    std::vector<std::string>& records, std::vector<const Unit*>& loops,
                    std::string_view text);
  Unit* AddUnit(Compiled& c, Translation tr, const std::vector<std::string>& records,
                const std::vector<const Unit*>& loops);
  int Slot(Compiled& c, const std::string& as_written);
  void RunOps(const std::vector<PlOp>& ops, std::vector<rtl::Variant>& binds,
              std::vector<std::vector<SqlValue>>& frames, int64_t& rows);
  void BindUnit(Unit& unit, sqlite3_stmt* stmt, const std::vector<rtl::Variant>& binds,
                const std::vector<std::vector<SqlValue>>& frames);
};

// Registers the engine's SQL functions on a connection.
void RegisterFunctions(sqlite3* db, SessionImpl* session);
// Registers ora_detached(N, values...), which runs a detached expression.
void RegisterDetached(sqlite3* db, SessionImpl* session);

}  // namespace db::engine
