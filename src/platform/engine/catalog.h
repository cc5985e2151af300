#pragma once

// The engine's catalog: the schemas a database attaches (and the default one
// for unqualified session tables), package routines written in C++,
// session-private tables, roles and the login check. A catalog is filled
// before the first session opens and only read while sessions run, so
// sessions on several threads may share it.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "db/engine.h"
#include "engine/errors.h"
#include "engine/session_state.h"
#include "rtl/datetime.h"
#include "rtl/variant.h"

namespace db::engine {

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
  // it takes no arguments: SCHEMA.PKG.GET_VALUE); a procedure only as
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

// Reads the installation's current password of a role; nullopt when the
// installation has none set (SET ROLE then fails). Never logged or stored by
// the engine.
using PasswordSource = std::function<std::optional<std::string>()>;

// What a database holds besides its tables: schemas, routines, session-private
// tables and roles. Register everything before the first session opens; the
// catalog is read, never changed, while sessions run.
class Catalog {
 public:
  Catalog() = default;  // no schema, nothing else

  // A schema: an attached database of that name (upper case), in the order
  // added.
  void AddSchema(std::string name);
  const std::vector<std::string>& Schemas() const { return schemas_; }
  bool HasSchema(std::string_view name) const;
  // The schema a session table registered without a qualifier belongs to
  // (added as a schema when it is not one yet); empty until set.
  void SetDefaultSchema(std::string name);
  const std::string& DefaultSchema() const { return default_schema_; }

  // Registers (or replaces) a routine.
  void RegisterRoutine(Routine routine);
  const Routine* FindRoutine(std::string_view qualified_name) const;

  // A table of which each session has its own private, initially empty copy
  // (SQLite temporary table), reachable by its qualified name; an
  // unqualified name goes to the default schema (ORA-01918 without one). The columns as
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
  std::string default_schema_;
  std::map<std::string, Routine> routines_;  // key: upper-case name
  std::vector<SessionTable> session_tables_;
  std::map<std::string, PasswordSource> roles_;
  LoginCheck login_check_;
};

// The process-wide catalog that db::OpenEngineSession uses.
Catalog& DefaultCatalog();

}  // namespace db::engine
