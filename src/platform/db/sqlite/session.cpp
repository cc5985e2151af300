/*
 * Runs SQL and PL/SQL-style blocks on SQLite and reports every failure as an ORA- message.
 * Session::Open opens the main file, attaches one database per catalog schema, creates the
 * sequence and session tables and registers functions. Prepare compiles text through
 * SessionImpl::Compile, which parses, translates into Units that each keep a pool of prepared
 * statements, and caches the result by its text. StatementImpl wraps one Compiled, binds named
 * variables into slots, steps the main Unit and converts column values back to Variants by column
 * kind. Blocks run through ExecuteBlock and RunOps inside a savepoint, and a mutex guards the
 * process-wide clock.
 */
#include <sys/time.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <set>

#include "db/sqlite/oracle_text.h"
#include "db/sqlite/parser.h"
#include "db/sqlite/session_impl.h"
#include "rtl/exceptions.h"
#include "rtl/text.h"

namespace db::engine {

namespace {

std::string Upper(std::string_view s) { return rtl::UpperCase(s); }

// Function-local statics are built on first use, so the mutex and the clock exist before any
// caller touches them.
std::mutex& ClockMutex() {
  static std::mutex m;
  return m;
}
EngineClock& ProcessClock() {
  static EngineClock clock;
  return clock;
}

// Builds a TDateTime as whole days from EncodeDate plus the fraction of the day in local time;
// 12:00:00.5 adds (43200 + 0.5) / 86400, about 0.5000058.
rtl::TDateTime SystemNow() {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  std::tm tm{};
  const time_t secs = tv.tv_sec;
  localtime_r(&secs, &tm);
  return rtl::EncodeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday) +
         (tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec + tv.tv_usec / 1e6) / 86400.0;
}

// Line and column of a byte offset, for PL/SQL messages.
std::string LineColumn(std::string_view text, size_t pos) {
  int line = 1, col = 1;
  for (size_t i = 0; i < pos && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

}  // namespace

// ---------------------------------------------------------------- errors

void RaiseOracleError(int code, std::string_view message) {
  // The code is zero-padded to five digits, so 942 becomes "ORA-00942: ". The function always
  // throws.
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "ORA-%05d: ", code);
  throw rtl::EDBEngineError(prefix + std::string(message));
}

void RaiseApplicationError(int code, std::string_view message) {
  // The sign is dropped, so -20001 and 20001 both raise ORA-20001. Values outside 20000..20999,
  // such as -19999, raise ORA-21000 instead, naming the value as given.
  const int c = code < 0 ? -code : code;
  if (c < 20000 || c > 20999)
    RaiseOracleError(21000, "error number argument to raise_application_error of " +
                                std::to_string(code) + " is out of range");
  RaiseOracleError(c, message);
}

// Maps SQLite message text to ORA- codes by prefix or substring, testing in the order written so
// the first match wins. Text already starting with "ORA-" passes through unchanged, and anything
// unmatched becomes ORA-00600 carrying the original text.
std::string OracleMessage(std::string_view m) {
  if (m.rfind("ORA-", 0) == 0) return std::string(m);
  auto after = [&](std::string_view prefix) { return std::string(m.substr(prefix.size())); };
  if (m.rfind("no such table", 0) == 0) return "ORA-00942: table or view does not exist";
  if (m.rfind("no such column: ", 0) == 0) {
    std::string col = after("no such column: ");
    std::string quoted;
    size_t start = 0;
    // Each dot-separated part is uppercased and double-quoted. "no such column: t.abc" yields
    // "ORA-00904: \"T\".\"ABC\": invalid identifier".
    for (;;) {
      const size_t dot = col.find('.', start);
      if (!quoted.empty()) quoted += '.';
      quoted +=
          '"' +
          Upper(col.substr(start, dot == std::string::npos ? std::string::npos : dot - start)) +
          '"';
      if (dot == std::string::npos) break;
      start = dot + 1;
    }
    return "ORA-00904: " + quoted + ": invalid identifier";
  }
  // 26 is the length of "UNIQUE constraint failed: ". "UNIQUE constraint failed: T.ID" gives
  // "ORA-00001: unique constraint (T.ID) violated", and a message no longer than the prefix gives
  // empty parentheses.
  if (m.rfind("UNIQUE constraint failed", 0) == 0 || m.rfind("PRIMARY KEY", 0) == 0)
    return "ORA-00001: unique constraint (" +
           (m.size() > 26 ? after("UNIQUE constraint failed: ") : "") + ") violated";
  if (m.rfind("NOT NULL constraint failed: ", 0) == 0)
    return "ORA-01400: cannot insert NULL into (" + after("NOT NULL constraint failed: ") + ")";
  if (m.rfind("FOREIGN KEY constraint failed", 0) == 0)
    return "ORA-02291: integrity constraint violated - parent key not found";
  if (m.rfind("CHECK constraint failed", 0) == 0) return "ORA-02290: check constraint violated";
  // Any message containing "locked" maps to ORA-00054.
  if (m.find("database is locked") != std::string_view::npos ||
      m.find("locked") != std::string_view::npos)
    return "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired";
  if (m.find("misuse of aggregate") != std::string_view::npos)
    return "ORA-00934: group function is not allowed here";
  if (m.find("wrong number of arguments") != std::string_view::npos)
    return "ORA-00909: invalid number of arguments";
  if (m.find("syntax error") != std::string_view::npos)
    return "ORA-00900: invalid SQL statement (" + std::string(m) + ")";
  return "ORA-00600: internal error code, arguments: [sqlite], [" + std::string(m) + "]";
}

// ---------------------------------------------------------------- clock

void SetEngineClock(EngineClock clock) {
  // Replaces the clock for the whole process. An empty clock makes EngineNow fall back to system
  // time.
  std::lock_guard<std::mutex> lock(ClockMutex());
  ProcessClock() = std::move(clock);
}

rtl::TDateTime EngineNow() {
  // The clock is copied under the lock and called after it is released. A clock callback can
  // therefore call SetEngineClock or EngineNow without deadlocking on this non-recursive mutex.
  EngineClock clock;
  {
    std::lock_guard<std::mutex> lock(ClockMutex());
    clock = ProcessClock();
  }
  return clock ? clock() : SystemNow();
}

// ---------------------------------------------------------------- catalog

Catalog::Catalog() : schemas_(StandardSchemas()) {}

void Catalog::AddSchema(std::string name) {
  // Names are stored uppercase and a duplicate is ignored, so schemas keep the order of their
  // first addition.
  name = Upper(name);
  if (!HasSchema(name)) schemas_.push_back(std::move(name));
}

bool Catalog::HasSchema(std::string_view name) const {
  const std::string u = Upper(name);
  for (const auto& s : schemas_)
    if (s == u) return true;
  return false;
}

// The key and the stored name are both uppercased, and registering the same name again replaces
// the earlier routine.
void Catalog::RegisterRoutine(Routine routine) {
  std::string key = Upper(routine.name);
  routine.name = key;
  routines_[key] = std::move(routine);
}

const Routine* Catalog::FindRoutine(std::string_view qualified_name) const {
  auto it = routines_.find(Upper(qualified_name));
  return it == routines_.end() ? nullptr : &it->second;
}

void Catalog::RegisterSessionTable(std::string qualified_name, std::string columns) {
  // Only the first dot splits the name. "hr.tmp" becomes schema HR and name TMP, while an
  // unqualified "tmp" goes to schema NORVA as TMP.
  const std::string q = Upper(qualified_name);
  const size_t dot = q.find('.');
  SessionTable t;
  t.schema = dot == std::string::npos ? "NORVA" : q.substr(0, dot);
  t.name = dot == std::string::npos ? q : q.substr(dot + 1);
  t.columns = std::move(columns);
  // A table with the same schema and name is overwritten in place, so each pair appears once.
  for (auto& existing : session_tables_)
    if (existing.schema == t.schema && existing.name == t.name) {
      existing = t;
      return;
    }
  session_tables_.push_back(std::move(t));
}

const Catalog::SessionTable* Catalog::FindSessionTable(std::string_view schema,
                                                       std::string_view name) const {
  const std::string s = Upper(schema), n = Upper(name);
  for (const auto& t : session_tables_)
    if (t.schema == s && t.name == n) return &t;
  return nullptr;
}

void Catalog::RegisterRole(std::string role, PasswordSource password) {
  // Role names are uppercased, and registering a role again replaces its password source.
  roles_[Upper(role)] = std::move(password);
}

const PasswordSource* Catalog::FindRole(std::string_view role) const {
  auto it = roles_.find(Upper(role));
  return it == roles_.end() ? nullptr : &it->second;
}

// One catalog for the process, used when OpenOptions names none and by OpenEngineSession for its
// login check.
Catalog& DefaultCatalog() {
  static Catalog catalog;
  return catalog;
}

// ---------------------------------------------------------------- values

SqlValue FromVariant(const rtl::Variant& v) {
  // Empty and Null variants, and empty strings, become SQL NULL. Booleans become 0 or 1.
  SqlValue out;
  switch (v.Type()) {
    case rtl::VarType::Empty:
    case rtl::VarType::Null:
      break;
    case rtl::VarType::String: {
      std::string s = v.AsString();
      if (!s.empty()) {
        out.type = SqlValue::Text;
        out.s = std::move(s);
      }
      break;
    }
    case rtl::VarType::Boolean:
      out.type = SqlValue::Int;
      out.i = v.AsBoolean() ? 1 : 0;
      break;
    case rtl::VarType::Single:
    case rtl::VarType::Double:
    case rtl::VarType::Currency:
    case rtl::VarType::DateTime: {
      const double d = v.Type() == rtl::VarType::Currency   ? v.AsCurrency().ToDouble()
                       : v.Type() == rtl::VarType::DateTime ? v.AsDateTime()
                                                            : v.AsFloat();
      // Whole values below 9e15 in magnitude become Int: 3.0 gives 3, while 2.5 stays Real. The
      // bound lies under 2^53, so every such value converts exactly. A DateTime with no time part
      // therefore binds as an integer day number.
      if (d == std::trunc(d) && std::fabs(d) < 9e15) {
        out.type = SqlValue::Int;
        out.i = static_cast<int64_t>(d);
      } else {
        out.type = SqlValue::Real;
        // Only non-date reals pass through RoundSignificant; date fractions are kept as they are.
        out.r = v.Type() == rtl::VarType::DateTime ? d : RoundSignificant(d);
      }
      break;
    }
    default:
      // All remaining variant types are read through AsInteger.
      out.type = SqlValue::Int;
      out.i = v.AsInteger();
      break;
  }
  return out;
}

SqlValue FromSqlite(sqlite3_value* v) {
  SqlValue out;
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
      out.type = SqlValue::Int;
      out.i = sqlite3_value_int64(v);
      break;
    case SQLITE_FLOAT:
      out.type = SqlValue::Real;
      out.r = sqlite3_value_double(v);
      break;
    case SQLITE_TEXT:
      out.s.assign(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                   static_cast<size_t>(sqlite3_value_bytes(v)));
      // Empty text reads as NULL, which matches FromVariant's treatment of empty strings.
      out.type = out.s.empty() ? SqlValue::Null : SqlValue::Text;
      break;
    case SQLITE_BLOB:
      out.type = SqlValue::Blob;
      out.s.assign(static_cast<const char*>(sqlite3_value_blob(v)),
                   static_cast<size_t>(sqlite3_value_bytes(v)));
      break;
    default:
      break;
  }
  return out;
}

rtl::Variant ToVariant(const SqlValue& v) {
  switch (v.type) {
    case SqlValue::Null:
      return rtl::Variant::Null();
    case SqlValue::Int:
      return rtl::Variant::FromInt64(v.i);
    case SqlValue::Real:
      return rtl::Variant(v.r);
    case SqlValue::Text:
    case SqlValue::Blob:
      // Blob bytes come back as a string variant holding the raw bytes.
      return rtl::Variant(v.s);
  }
  return rtl::Variant::Null();
}

void BindValue(sqlite3_stmt* stmt, int index, const SqlValue& v) {
  switch (v.type) {
    case SqlValue::Null:
      sqlite3_bind_null(stmt, index);
      break;
    case SqlValue::Int:
      sqlite3_bind_int64(stmt, index, v.i);
      break;
    case SqlValue::Real:
      sqlite3_bind_double(stmt, index, v.r);
      break;
    case SqlValue::Text:
      // SQLITE_TRANSIENT makes SQLite copy the bytes, so the SqlValue, often a temporary, may be
      // destroyed right after binding.
      sqlite3_bind_text(stmt, index, v.s.data(), static_cast<int>(v.s.size()), SQLITE_TRANSIENT);
      break;
    case SqlValue::Blob:
      sqlite3_bind_blob(stmt, index, v.s.data(), static_cast<int>(v.s.size()), SQLITE_TRANSIENT);
      break;
  }
}

// ---------------------------------------------------------------- compiled

Compiled::~Compiled() {
  // Finalizes the pooled statements of every unit. StatementImpl returns its statement to the pool
  // in its destructor body, before its shared_ptr to this object is dropped, so that statement is
  // finalized here too.
  for (auto& u : units)
    for (sqlite3_stmt* s : u->pool) sqlite3_finalize(s);
}

// ---------------------------------------------------------------- statement

namespace {

// One client statement over a shared Compiled. It holds a shared_ptr to the session, so the
// connection outlives it.
class StatementImpl : public EngineStatement {
 public:
  StatementImpl(std::shared_ptr<SessionImpl> session, std::shared_ptr<Compiled> compiled)
      : session_(std::move(session)), c_(std::move(compiled)) {
    // There is one entry per distinct bind name, and every entry starts unbound.
    binds_.resize(c_->bind_upper.size());
    bound_.assign(c_->bind_upper.size(), false);
    // Takes one prepared statement from the main unit's pool for the object's lifetime. Kinds
    // without a main unit, such as blocks or COMMIT, keep stmt_ null.
    if (c_->main) stmt_ = session_->Acquire(*c_->main);
    if (c_->kind == Statement::Query) {
      for (const auto& col : c_->main->tr.columns)
        columns_.push_back({col.name, KindOf(col.type), col.size});
    }
  }
  ~StatementImpl() override {
    if (stmt_) session_->Release(*c_->main, stmt_);
  }

  const std::vector<std::string>& ParamNames() const override { return c_->bind_names; }

  void Bind(std::string_view name, const rtl::Variant& value) override {
    // SlotOf matches names without regard to ASCII case and raises ORA-01036 for unknown names.
    // Binding again overwrites the earlier value.
    const int slot = SlotOf(name);
    binds_[static_cast<size_t>(slot)] = value;
    bound_[static_cast<size_t>(slot)] = true;
  }
  void BindBytes(std::string_view name, const std::string& bytes) override {
    const int slot = SlotOf(name);
    binds_[static_cast<size_t>(slot)] = rtl::Variant(bytes);
    bytes_.insert(slot);
    bound_[static_cast<size_t>(slot)] = true;
  }
  // Every slot becomes unbound again, so Execute raises ORA-01008 until all are rebound.
  void ClearBindings() override {
    for (auto& b : binds_) b = rtl::Variant();
    bound_.assign(bound_.size(), false);
    bytes_.clear();
  }
  rtl::Variant ParamValue(std::string_view name) const override {
    // Unlike Bind, an unknown name here returns an empty Variant rather than raising.
    for (size_t i = 0; i < c_->bind_upper.size(); ++i)
      if (c_->bind_upper[i] == Upper(name)) return binds_[i];
    return rtl::Variant();
  }

  void Execute() override {
    // Every slot must be bound before anything runs.
    for (bool b : bound_)
      if (!b) RaiseOracleError(1008, "not all variables bound");
    // Resets the row count and cursor flags so that a failed or non-query run leaves Next
    // returning false.
    rows_ = 0;
    pending_ = false;
    at_end_ = true;
    switch (c_->kind) {
      case Statement::Empty:
        return;
      case Statement::Commit:
        session_->Commit();
        return;
      case Statement::Rollback:
        session_->Rollback();
        return;
      case Statement::SetRole:
        session_->SetRole(*c_);
        return;
      case Statement::Block:
        session_->ExecuteBlock(*c_, binds_, rows_);
        return;
      default:
        break;
    }
    sqlite3_reset(stmt_);
    const Unit& u = *c_->main;
    // Placeholders are bound by position from their sources, and several positions may share one
    // slot. Slots set with BindBytes bind as blobs.
    for (size_t i = 0; i < u.sources.size(); ++i) {
      const int slot = u.sources[i].slot;
      SqlValue v = FromVariant(binds_[static_cast<size_t>(slot)]);
      if (bytes_.count(slot)) v.type = SqlValue::Blob;
      BindValue(stmt_, static_cast<int>(i + 1), v);
    }
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
      // A row from a non-query is discarded. A query keeps the row pending so the first Next
      // returns it without stepping again.
      if (c_->kind != Statement::Query) {
        sqlite3_reset(stmt_);
      } else {
        pending_ = true;
        at_end_ = false;
        FixUnknownKinds();
      }
      return;
    }
    if (rc != SQLITE_DONE) {
      // The message is read before sqlite3_reset, which can change the connection's error state.
      const std::string msg = sqlite3_errmsg(session_->db);
      sqlite3_reset(stmt_);
      throw rtl::EDBEngineError(OracleMessage(msg));
    }
    // The change count is taken only for non-queries; queries report zero.
    if (c_->kind != Statement::Query) rows_ = sqlite3_changes64(session_->db);
    sqlite3_reset(stmt_);
    FixUnknownKinds();
  }

  bool IsQuery() const override { return c_->kind == Statement::Query; }

  bool Next() override {
    // Returns the row Execute already stepped onto. Once the end or an error is reached, at_end_
    // makes later calls return false without stepping.
    if (pending_) {
      pending_ = false;
      return true;
    }
    if (at_end_) return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    at_end_ = true;
    if (rc != SQLITE_DONE) {
      const std::string msg = sqlite3_errmsg(session_->db);
      sqlite3_reset(stmt_);
      throw rtl::EDBEngineError(OracleMessage(msg));
    }
    sqlite3_reset(stmt_);
    return false;
  }

  int ColumnCount() const override { return static_cast<int>(columns_.size()); }
  const ColumnInfo& Column(int index) const override {
    // at() throws std::out_of_range for a bad index, whereas Value and Bytes raise ORA-01007.
    return columns_.at(static_cast<size_t>(index));
  }

  rtl::Variant Value(int index) const override {
    if (index < 0 || index >= static_cast<int>(columns_.size()))
      RaiseOracleError(1007, "variable not in select list");
    return ColumnValue(index);
  }

  void ReadRow(rtl::Variant* values) const override {
    ConstructRow(values, [this](int i) { return ColumnValue(i); });
  }

  std::string Bytes(int index) const override {
    if (index < 0 || index >= static_cast<int>(columns_.size()))
      RaiseOracleError(1007, "variable not in select list");
    // SQLite returns a null pointer for NULL and zero-length blobs, and both yield an empty
    // string.
    const void* p = sqlite3_column_blob(stmt_, index);
    const int n = sqlite3_column_bytes(stmt_, index);
    return p ? std::string(static_cast<const char*>(p), static_cast<size_t>(n)) : std::string();
  }

  int64_t RowsAffected() const override { return rows_; }

 private:
  std::shared_ptr<SessionImpl> session_;
  std::shared_ptr<Compiled> c_;
  sqlite3_stmt* stmt_ = nullptr;
  std::vector<rtl::Variant> binds_;
  std::vector<bool> bound_;
  // Slots bound through BindBytes, which Execute binds as blobs.
  std::set<int> bytes_;
  std::vector<ColumnInfo> columns_;
  // True while the row stepped onto by Execute has not yet been handed out by Next.
  bool pending_ = false;
  bool at_end_ = true;
  // Set on the first query Execute, so unknown column kinds are settled only once per statement
  // object.
  bool kinds_fixed_ = false;
  int64_t rows_ = 0;

  // The value of a column of the current row as the client presents its kind.
  // The column's own value object is read directly: one call into SQLite per
  // column (a session's connection serves one thread at a time).
  rtl::Variant ColumnValue(int index) const {
    sqlite3_value* value = sqlite3_column_value(stmt_, index);
    const int type = sqlite3_value_type(value);
    if (type == SQLITE_NULL) return rtl::Variant::Null();
    const bool number = type == SQLITE_INTEGER || type == SQLITE_FLOAT;
    // Number columns give doubles, and Integer or Boolean columns give an int when the value fits
    // 32 bits, otherwise an int64. DateTime columns give a TDateTime.
    switch (columns_[static_cast<size_t>(index)].kind) {
      case ColumnKind::Number:
        if (number) return rtl::Variant(sqlite3_value_double(value));
        break;
      case ColumnKind::Integer:
      case ColumnKind::Boolean:
        if (number) {
          const int64_t v = sqlite3_value_int64(value);
          if (v >= INT32_MIN && v <= INT32_MAX) return rtl::Variant(static_cast<int>(v));
          return rtl::Variant::FromInt64(v);
        }
        break;
      case ColumnKind::DateTime:
        if (number) return rtl::Variant::FromDateTime(sqlite3_value_double(value));
        break;
      default:
        // Other kinds render numbers as text: 42 becomes IntegerText(42), and reals use the
        // session's first numeric character as the decimal separator. Non-numeric storage in a
        // numeric column falls through to the text path below.
        if (type == SQLITE_INTEGER) return rtl::Variant(IntegerText(sqlite3_value_int64(value)));
        if (type == SQLITE_FLOAT)
          return rtl::Variant(
              NumberText(sqlite3_value_double(value), session_->state.nls.numeric_characters[0]));
        break;
    }
    if (type == SQLITE_BLOB) return rtl::Variant(Bytes(index));
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
    const int n = sqlite3_column_bytes(stmt_, index);
    return rtl::Variant(std::string_view(text ? text : "", static_cast<size_t>(n)));
  }

  int SlotOf(std::string_view name) const {
    for (size_t i = 0; i < c_->bind_upper.size(); ++i) {
      const std::string& u = c_->bind_upper[i];
      if (u.size() != name.size()) continue;
      size_t k = 0;
      // Uppercases only ASCII a-z while comparing, so "id" matches slot ID without allocating.
      // Other characters must match exactly.
      while (k < u.size() &&
             u[k] == (name[k] >= 'a' && name[k] <= 'z' ? name[k] - 'a' + 'A' : name[k]))
        ++k;
      if (k == u.size()) return static_cast<int>(i);
    }
    // RaiseOracleError always throws, so control never falls off the end.
    RaiseOracleError(1036, "illegal variable name/number");
  }

  // Expressions whose type the translator could not tell (a bind alone)
  // take the kind of the first row's value.
  void FixUnknownKinds() {
    if (kinds_fixed_ || c_->kind != Statement::Query) return;
    kinds_fixed_ = true;
    const auto& cols = c_->main->tr.columns;
    for (size_t i = 0; i < cols.size(); ++i) {
      if (cols[i].type != SType::Unknown) continue;
      // With no first row there is nothing to inspect, and because kinds_fixed_ is already set,
      // such columns keep their default kind for later executions.
      if (!pending_) continue;
      const int t = sqlite3_column_type(stmt_, static_cast<int>(i));
      // Integers and reals become Number and blobs become Blob; text and NULL leave the kind as it
      // was.
      if (t == SQLITE_INTEGER || t == SQLITE_FLOAT) columns_[i].kind = ColumnKind::Number;
      if (t == SQLITE_BLOB) columns_[i].kind = ColumnKind::Blob;
    }
  }
};

}  // namespace

// ---------------------------------------------------------------- session internals

SessionImpl::SessionImpl(sqlite3* handle, const Catalog* cat) : db(handle), catalog(cat) {}

SessionImpl::~SessionImpl() {
  // Clearing the cache first lets Compiled objects that no live statement holds finalize their
  // pooled statements before the connection closes. Live StatementImpls hold this object, so none
  // remain when this runs.
  cache_.clear();
  for (auto& [k, s] : seq_stmts_) sqlite3_finalize(s);
  sqlite3_close_v2(db);
}

// A per-session clock overrides the process clock.
rtl::TDateTime SessionImpl::Now() { return state.clock ? state.clock() : EngineNow(); }

void SessionImpl::ClearCaches() {
  // Drops compiled texts, table info and known sequences, while prepared sequence statements and
  // CURRVAL values are kept.
  cache_.clear();
  tables_.clear();
  sequences_.clear();
}

const TableInfo* SessionImpl::Table(std::string_view schema, std::string_view name) {
  const std::string key = Upper(schema) + "." + Upper(name);
  auto it = tables_.find(key);
  if (it != tables_.end()) return it->second.get();
  std::string sql = schema.empty()
                        ? "PRAGMA table_info(" + QuoteIdent(name) + ")"
                        : "PRAGMA " + QuoteIdent(schema) + ".table_info(" + QuoteIdent(name) + ")";
  sqlite3_stmt* stmt = nullptr;
  auto info = std::make_unique<TableInfo>();
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      const char* n = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
      const char* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
      // table_info rows hold the column name at index 1 and the declared type at index 2.
      info->columns.push_back({n ? n : "", t ? t : ""});
    }
  }
  sqlite3_finalize(stmt);
  if (info->columns.empty()) return nullptr;  // not cached: it may be created later
  return (tables_[key] = std::move(info)).get();
}

bool SessionImpl::SequenceExists(std::string_view schema, std::string_view name) {
  const std::string key = Upper(schema) + "." + Upper(name);
  auto it = sequences_.find(key);
  // Only positive answers are cached, so a sequence created later is still found. A failed
  // prepare, such as a schema without the table, gives false.
  if (it != sequences_.end() && it->second) return true;
  const std::string sql =
      "SELECT 1 FROM " + QuoteIdent(Upper(schema)) + ".NORVA_SEQUENCES WHERE NAME = ?1";
  sqlite3_stmt* stmt = nullptr;
  bool found = false;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
    const std::string n = Upper(name);
    sqlite3_bind_text(stmt, 1, n.c_str(), -1, SQLITE_TRANSIENT);
    found = sqlite3_step(stmt) == SQLITE_ROW;
  }
  sqlite3_finalize(stmt);
  if (found) sequences_[key] = true;
  return found;
}

int64_t SessionImpl::NextVal(const std::string& schema, const std::string& name) {
  // Keeps one persistent UPDATE ... RETURNING per schema. If preparing fails, the entry is reset
  // to null so the next call retries, and ORA-02289 is raised.
  sqlite3_stmt*& stmt = seq_stmts_[schema];
  if (!stmt) {
    const std::string sql =
        "UPDATE " + QuoteIdent(schema) +
        ".NORVA_SEQUENCES SET NEXT_VALUE = NEXT_VALUE + INCREMENT_BY WHERE NAME = ?1 "
        "RETURNING NEXT_VALUE - INCREMENT_BY";
    if (sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) !=
        SQLITE_OK) {
      stmt = nullptr;
      RaiseOracleError(2289, "sequence does not exist");
    }
  }
  sqlite3_reset(stmt);
  sqlite3_bind_text(stmt, 1, name.c_str(), -1, SQLITE_TRANSIENT);
  int rc = sqlite3_step(stmt);
  if (rc != SQLITE_ROW) {
    const std::string msg = sqlite3_errmsg(db);
    sqlite3_reset(stmt);
    // No row means no sequence of that name exists.
    if (rc == SQLITE_DONE) RaiseOracleError(2289, "sequence does not exist");
    throw rtl::EDBEngineError(OracleMessage(msg));
  }
  const int64_t v = sqlite3_column_int64(stmt, 0);
  // Steps the statement to completion before resetting it.
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
  }
  sqlite3_reset(stmt);
  // Remembers the value per session for CurrVal, keyed by schema and name as passed.
  currval_[schema + "." + name] = v;
  return v;
}

int64_t SessionImpl::CurrVal(const std::string& schema, const std::string& name) {
  auto it = currval_.find(schema + "." + name);
  // CURRVAL is undefined until this session has called NextVal for the sequence.
  if (it == currval_.end())
    RaiseOracleError(8002, "sequence " + name + ".CURRVAL is not yet defined in this session");
  return it->second;
}

// Gives each routine pointer a stable small id in order of first use. RoutineById maps ids back
// and returns nullptr when the id is out of range.
int SessionImpl::RoutineId(const Routine* routine) {
  auto it = routine_ids_.find(routine);
  if (it != routine_ids_.end()) return it->second;
  routines_.push_back(routine);
  const int id = static_cast<int>(routines_.size()) - 1;
  routine_ids_[routine] = id;
  return id;
}

const Routine* SessionImpl::RoutineById(int id) const {
  return id >= 0 && static_cast<size_t>(id) < routines_.size() ? routines_[static_cast<size_t>(id)]
                                                               : nullptr;
}

void SessionImpl::Exec(const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    // sqlite3_exec's own error text is preferred and then freed; otherwise the connection's
    // message is used.
    std::string msg = err ? err : sqlite3_errmsg(db);
    sqlite3_free(err);
    throw rtl::EDBEngineError(OracleMessage(msg));
  }
}

void SessionImpl::RaiseSqlite(int) { throw rtl::EDBEngineError(OracleMessage(sqlite3_errmsg(db))); }

// Each of these is a no-op when the transaction state already matches, so none of them raises for
// being called twice.
void SessionImpl::StartTransaction() {
  if (!InTransaction()) Exec("BEGIN");
}
void SessionImpl::Commit() {
  if (InTransaction()) Exec("COMMIT");
}
void SessionImpl::Rollback() {
  if (InTransaction()) Exec("ROLLBACK");
}

sqlite3_stmt* SessionImpl::Acquire(Unit& unit) {
  // Reuses the most recently released statement. Otherwise it prepares a new persistent one,
  // passing the SQL's exact byte length.
  if (!unit.pool.empty()) {
    sqlite3_stmt* s = unit.pool.back();
    unit.pool.pop_back();
    return s;
  }
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v3(db, unit.tr.sql.c_str(), static_cast<int>(unit.tr.sql.size()),
                         SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
    const std::string msg = sqlite3_errmsg(db);
    sqlite3_finalize(s);
    throw rtl::EDBEngineError(OracleMessage(msg));
  }
  return s;
}

void SessionImpl::Release(Unit& unit, sqlite3_stmt* stmt) {
  // The statement is reset and its bindings cleared before reuse, so no values carry over into the
  // next lease.
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  unit.pool.push_back(stmt);
}

int SessionImpl::Slot(Compiled& c, const std::string& as_written) {
  // Names are matched case-insensitively, so ":a" and ":A" share one slot. bind_names keeps the
  // first spelling seen.
  const std::string u = Upper(as_written);
  for (size_t i = 0; i < c.bind_upper.size(); ++i)
    if (c.bind_upper[i] == u) return static_cast<int>(i);
  c.bind_upper.push_back(u);
  c.bind_names.push_back(as_written);
  return static_cast<int>(c.bind_upper.size()) - 1;
}

Unit* SessionImpl::AddUnit(Compiled& c, Translation tr, const std::vector<std::string>& records,
                           const std::vector<const Unit*>& loops) {
  auto unit = std::make_unique<Unit>();
  size_t written = 0;
  // Makes one source per placeholder, in order. Bind references take the next name from
  // tr.bind_names, since written advances only on binds.
  for (const ParamRef& p : tr.params) {
    ParamSource src;
    if (p.kind == ParamRef::Bind) {
      src.slot = Slot(c, tr.bind_names[written++]);
    } else {
      // Record references search the enclosing loops from innermost outward. The innermost loop
      // whose record name matches must have the column, or PLS-00302 is raised; the comparison
      // expects p.name already uppercase.
      for (int f = static_cast<int>(records.size()) - 1; f >= 0 && src.frame < 0; --f) {
        if (records[static_cast<size_t>(f)] != p.record) continue;
        const auto& cols = loops[static_cast<size_t>(f)]->tr.columns;
        for (size_t k = 0; k < cols.size(); ++k)
          if (Upper(cols[k].name) == p.name) {
            src.frame = f;
            src.column = static_cast<int>(k);
            break;
          }
        if (src.frame < 0)
          RaiseOracleError(6550, "PLS-00302: component '" + p.name + "' must be declared");
      }
    }
    unit->sources.push_back(src);
  }
  unit->tr = std::move(tr);
  // Prepare once now, so that SQLite's own complaints surface at prepare time.
  unit->pool.push_back(Acquire(*unit));
  c.units.push_back(std::move(unit));
  return c.units.back().get();
}

void SessionImpl::CompileBlock(Compiled& c, const std::vector<PlStmtP>& list,
                               std::vector<PlOp>& out, std::vector<std::string>& records,
                               std::vector<const Unit*>& loops, std::string_view text) {
  // Records and loops act as a scope stack. A FOR loop pushes its record and query unit for its
  // body and pops them afterwards, so nested SQL can see the loop's columns.
  for (const auto& st : list) {
    PlOp op;
    op.kind = st->kind;
    switch (st->kind) {
      case PlStmt::Sql: {
        Statement inner = Parse(st->sql_text);
        op.unit = AddUnit(c, TranslateStatement(inner, *this, records), records, loops);
        break;
      }
      case PlStmt::ForLoop: {
        SelectP q = ParseQuery(st->query_text);
        op.unit = AddUnit(c, TranslateQuery(*q, *this, records), records, loops);
        records.push_back(st->record);
        loops.push_back(op.unit);
        CompileBlock(c, st->body, op.body, records, loops, text);
        records.pop_back();
        loops.pop_back();
        break;
      }
      case PlStmt::Call: {
        std::string name;
        // Parts are uppercased and joined with dots, as the catalog stores routine names.
        for (size_t i = 0; i < st->name.size(); ++i)
          name += (i ? "." : "") + Upper(st->name.parts[i]);
        op.routine = catalog->FindRoutine(name);
        op.routine_name = name;
        if (!op.routine)
          RaiseOracleError(6550, LineColumn(text, st->pos) + ":\nPLS-00201: identifier '" + name +
                                     "' must be declared");
        if (op.routine->is_function)
          RaiseOracleError(6550, LineColumn(text, st->pos) + ":\nPLS-00221: '" + st->name.last() +
                                     "' is not a procedure or is undefined");
        // Passing fewer arguments than parameters is allowed, and RunOps pads the missing ones
        // later.
        if (st->args.size() > op.routine->params.size())
          RaiseOracleError(6550,
                           LineColumn(text, st->pos) +
                               ":\nPLS-00306: wrong number or types of arguments in call to '" +
                               st->name.last() + "'");
        for (size_t i = 0; i < st->args.size(); ++i) {
          const Expr& e = *st->args[i];
          PlOp::Arg arg;
          const ArgMode mode = op.routine->params[i];
          // A bind argument may serve any mode, while OUT and IN OUT parameters reject every other
          // expression.
          if (e.kind == EK::Bind) {
            arg.slot = Slot(c, e.text);
          } else if (mode != ArgMode::In) {
            RaiseOracleError(6550, LineColumn(text, e.pos) +
                                       ":\nPLS-00363: expression cannot be used as an "
                                       "assignment target");
          } else if (e.kind == EK::Null) {
            arg.literal = rtl::Variant::Null();
          } else if (e.kind == EK::String) {
            arg.literal = rtl::Variant(e.text);
          } else {
            // Any other expression becomes a one-item SELECT that is evaluated when the call runs.
            Select sel;
            SelectItem item;
            item.expr = std::make_unique<Expr>();
            *item.expr = std::move(*st->args[i]);
            sel.items.push_back(std::move(item));
            arg.unit = AddUnit(c, TranslateQuery(sel, *this, records), records, loops);
          }
          op.args.push_back(std::move(arg));
        }
        break;
      }
      default:
        break;
    }
    out.push_back(std::move(op));
  }
}

std::shared_ptr<Compiled> SessionImpl::Compile(std::string_view text) {
  const std::string key(text);
  // The cache is keyed by the exact text, so differences in case or spacing compile separately.
  auto it = cache_.find(key);
  if (it != cache_.end()) return it->second;
  Statement st = Parse(text);
  auto c = std::make_shared<Compiled>();
  c->db = db;
  c->kind = st.kind;
  bool cacheable = true;
  // COMMIT, ROLLBACK and empty statements get no units, since Execute handles them directly.
  switch (st.kind) {
    case Statement::SetRole:
      c->role = Upper(st.role);
      c->password = std::move(st.password);
      cacheable = false;  // the text holds a password
      break;
    case Statement::Query:
    case Statement::Insert:
    case Statement::Update:
    case Statement::Delete:
      c->main = AddUnit(*c, TranslateStatement(st, *this), {}, {});
      break;
    case Statement::Block: {
      std::vector<std::string> records;
      std::vector<const Unit*> loops;
      CompileBlock(*c, st.block, c->block, records, loops, text);
      break;
    }
    default:
      break;
  }
  if (cacheable) {
    // At 2000 entries the cache is emptied entirely rather than trimmed.
    if (cache_.size() >= 2000) cache_.clear();
    cache_.emplace(key, c);
  }
  return c;
}

std::unique_ptr<EngineStatement> SessionImpl::Prepare(std::string_view text) {
  // shared_from_this requires the SessionImpl to be owned by a shared_ptr, as Session::Open
  // arranges.
  return std::make_unique<StatementImpl>(shared_from_this(), Compile(text));
}

void SessionImpl::SetRole(const Compiled& c) {
  const PasswordSource* source = catalog->FindRole(c.role);
  if (!source) RaiseOracleError(1919, "role '" + c.role + "' does not exist");
  // A role with an empty password source, or a source returning nullopt, can never be set.
  const std::optional<std::string> expected = (*source) ? (*source)() : std::nullopt;
  bool same = expected.has_value() && expected->size() == c.password.size();
  if (same) {
    unsigned char diff = 0;
    // Every byte is examined before the result is decided, rather than stopping at the first
    // mismatch.
    for (size_t i = 0; i < c.password.size(); ++i)
      diff |= static_cast<unsigned char>((*expected)[i] ^ c.password[i]);
    same = diff == 0;
  }
  if (!same) RaiseOracleError(1979, "missing or invalid password for role '" + c.role + "'");
  // On success this role replaces the session's whole role set.
  state.roles = {c.role};
}

void SessionImpl::BindUnit(Unit& unit, sqlite3_stmt* stmt, const std::vector<rtl::Variant>& binds,
                           const std::vector<std::vector<SqlValue>>& frames) {
  sqlite3_reset(stmt);
  for (size_t i = 0; i < unit.sources.size(); ++i) {
    const ParamSource& s = unit.sources[i];
    // A slot of 0 or more reads a client bind; otherwise the value comes from the loop frame and
    // column chosen by AddUnit.
    if (s.slot >= 0)
      BindValue(stmt, static_cast<int>(i + 1), FromVariant(binds[static_cast<size_t>(s.slot)]));
    else
      BindValue(stmt, static_cast<int>(i + 1),
                frames[static_cast<size_t>(s.frame)][static_cast<size_t>(s.column)]);
  }
}

namespace {

// Holds a pooled statement for one use.
struct Lease {
  // Returns the statement to its unit's pool when it leaves scope, exceptions included.
  SessionImpl& s;
  Unit& u;
  sqlite3_stmt* stmt;
  Lease(SessionImpl& session, Unit& unit) : s(session), u(unit), stmt(session.Acquire(unit)) {}
  ~Lease() { s.Release(u, stmt); }
};

}  // namespace

void SessionImpl::RunOps(const std::vector<PlOp>& ops, std::vector<rtl::Variant>& binds,
                         std::vector<std::vector<SqlValue>>& frames, int64_t& rows) {
  for (const PlOp& op : ops) {
    switch (op.kind) {
      case PlStmt::Null:
        break;
      case PlStmt::Commit:
        // A commit or rollback inside a block opens a new savepoint at once. This starts a new
        // transaction and gives ExecuteBlock's RELEASE or ROLLBACK TO a target.
        Exec("COMMIT");
        Exec("SAVEPOINT norva_block");
        break;
      case PlStmt::Rollback:
        Exec("ROLLBACK");
        Exec("SAVEPOINT norva_block");
        break;
      case PlStmt::Sql: {
        Lease lease(*this, *op.unit);
        BindUnit(*op.unit, lease.stmt, binds, frames);
        int rc;
        // Steps through every row, and the connection's change count is added to the running
        // total.
        while ((rc = sqlite3_step(lease.stmt)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) RaiseSqlite(rc);
        rows += sqlite3_changes64(db);
        break;
      }
      case PlStmt::ForLoop: {
        // The cursor's rows are read first, as Oracle's cursor sees the data
        // as it was when the loop opened.
        std::vector<std::vector<SqlValue>> rows_read;
        {
          Lease lease(*this, *op.unit);
          BindUnit(*op.unit, lease.stmt, binds, frames);
          int rc;
          // All rows are copied before the body runs and the lease is released first, so a nested
          // run of the same unit can take the statement from the pool.
          const int n = sqlite3_column_count(lease.stmt);
          while ((rc = sqlite3_step(lease.stmt)) == SQLITE_ROW) {
            std::vector<SqlValue> row;
            for (int k = 0; k < n; ++k)
              row.push_back(FromSqlite(sqlite3_column_value(lease.stmt, k)));
            rows_read.push_back(std::move(row));
          }
          if (rc != SQLITE_DONE) RaiseSqlite(rc);
        }
        for (auto& row : rows_read) {
          // Each row becomes the innermost frame while the body runs.
          frames.push_back(std::move(row));
          RunOps(op.body, binds, frames, rows);
          frames.pop_back();
        }
        break;
      }
      case PlStmt::Call: {
        Args args;
        for (const auto& a : op.args) {
          if (a.slot >= 0) {
            rtl::Variant v = binds[static_cast<size_t>(a.slot)];
            // An empty string from a bind is passed to the routine as NULL.
            if (v.IsString() && v.AsString().empty()) v = rtl::Variant::Null();
            args.push_back(v);
          } else if (a.unit) {
            Lease lease(*this, *a.unit);
            BindUnit(*a.unit, lease.stmt, binds, frames);
            const int rc = sqlite3_step(lease.stmt);
            // An expression argument must yield a row; otherwise the connection's error is raised.
            if (rc != SQLITE_ROW) RaiseSqlite(rc);
            args.push_back(ToVariant(FromSqlite(sqlite3_column_value(lease.stmt, 0))));
          } else {
            args.push_back(a.literal);
          }
        }
        // Missing trailing arguments are padded with default Variants up to the parameter count.
        args.resize(op.routine->params.size());
        try {
          op.routine->body(*this, args);
        } catch (const rtl::EDBEngineError&) {
          throw;
        } catch (const rtl::Exception& e) {
          RaiseOracleError(6510, "PL/SQL: unhandled user-defined exception: " + e.Message());
        }
        // Values written by the routine are copied back only for OUT and IN OUT parameters given
        // as binds.
        for (size_t i = 0; i < op.args.size(); ++i)
          if (op.args[i].slot >= 0 && op.routine->params[i] != ArgMode::In)
            binds[static_cast<size_t>(op.args[i].slot)] = args[i];
        break;
      }
    }
  }
}

void SessionImpl::ExecuteBlock(const Compiled& c, std::vector<rtl::Variant>& binds, int64_t& rows) {
  // The block is one statement: on failure its work is undone. A COMMIT
  // inside commits the session's transaction and the block goes on in a new one.
  Exec("SAVEPOINT norva_block");
  std::vector<std::vector<SqlValue>> frames;
  try {
    RunOps(c.block, binds, frames, rows);
  } catch (...) {
    // Rolls back to the savepoint only if a transaction is still open. Errors from this cleanup
    // are ignored so the original exception is rethrown.
    if (InTransaction()) {
      sqlite3_exec(db, "ROLLBACK TO norva_block; RELEASE norva_block", nullptr, nullptr, nullptr);
    }
    throw;
  }
  // A routine may have ended the transaction itself (a COMMIT of its own).
  char* err = nullptr;
  if (sqlite3_exec(db, "RELEASE norva_block", nullptr, nullptr, &err) != SQLITE_OK) {
    const std::string msg = err ? err : sqlite3_errmsg(db);
    sqlite3_free(err);
    // A "no such savepoint" failure is ignored, and any other failure is raised.
    if (msg.rfind("no such savepoint", 0) != 0) throw rtl::EDBEngineError(OracleMessage(msg));
  }
}

// ---------------------------------------------------------------- session

Session::Session(std::shared_ptr<SessionImpl> impl) : impl_(std::move(impl)) {}
Session::~Session() = default;

std::unique_ptr<Session> Session::Open(const OpenOptions& options) {
  const Catalog* catalog = options.catalog ? options.catalog : &DefaultCatalog();
  sqlite3* db = nullptr;
  // SQLITE_OPEN_NOMUTEX leaves the connection unserialized by SQLite, so a session must be used by
  // one thread at a time. CREATE is added only when requested.
  const int flags =
      SQLITE_OPEN_READWRITE | (options.create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(options.file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    // sqlite3_open_v2 can return a handle even when it fails, so the handle is closed before
    // raising.
    sqlite3_close_v2(db);
    RaiseOracleError(12154, "TNS:could not resolve the connect identifier specified");
  }
  // The impl owns the connection from here, so a later throw closes it through SessionImpl's
  // destructor.
  auto impl = std::make_shared<SessionImpl>(db, catalog);
  impl->state.user = Upper(options.user);
  sqlite3_extended_result_codes(db, 0);
  // With double-quoted strings off, double quotes always name identifiers.
  sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
  // Waits up to 5000 ms on a locked database before failing.
  sqlite3_busy_timeout(db, 5000);
  const bool memory = options.file == ":memory:";
  for (const auto& schema : catalog->Schemas()) {
    const std::string path = memory ? ":memory:" : options.file + "." + schema;
    char* sql = sqlite3_mprintf("ATTACH DATABASE %Q AS \"%w\"", path.c_str(), schema.c_str());
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    sqlite3_free(sql);
    if (rc != SQLITE_OK) {
      sqlite3_free(err);
      RaiseOracleError(12154, "TNS:could not resolve the connect identifier specified");
    }
  }
  impl->Exec("PRAGMA case_sensitive_like = ON");
  if (options.create || memory) {
    // Creates each schema's sequence table in one transaction, either when creating the file or
    // for an in-memory session.
    std::string ddl = "BEGIN;";
    for (const auto& schema : catalog->Schemas())
      ddl += "CREATE TABLE IF NOT EXISTS " + QuoteIdent(schema) +
             ".NORVA_SEQUENCES (NAME TEXT PRIMARY KEY, NEXT_VALUE INTEGER NOT NULL DEFAULT 1, "
             "INCREMENT_BY INTEGER NOT NULL DEFAULT 1);";
    ddl += "COMMIT;";
    impl->Exec(ddl.c_str());
  }
  for (const auto& t : catalog->SessionTables()) {
    // Temporary tables exist only for this connection, so they are recreated on every open under
    // "SCHEMA$NAME", such as "NORVA$TMP".
    const std::string ddl =
        "CREATE TEMP TABLE " + QuoteIdent(t.schema + "$" + t.name) + " (" + t.columns + ")";
    impl->Exec(ddl.c_str());
  }
  RegisterFunctions(db, impl.get());
  return std::unique_ptr<Session>(new Session(std::move(impl)));
}

std::unique_ptr<EngineStatement> Session::Prepare(std::string_view text) {
  return impl_->Prepare(text);
}
void Session::StartTransaction() { impl_->StartTransaction(); }
void Session::Commit() { impl_->Commit(); }
void Session::Rollback() { impl_->Rollback(); }
bool Session::InTransaction() const { return impl_->InTransaction(); }
SessionState& Session::State() { return impl_->state; }
rtl::TDateTime Session::Now() { return impl_->Now(); }
const Catalog& Session::GetCatalog() const { return *impl_->catalog; }
void* Session::NativeHandle() const { return impl_->db; }

void Session::ExecuteScript(std::string_view native_sql) {
  // Caches are cleared before and after, because native SQL can change tables and sequences behind
  // them. The SQL is run without translation.
  impl_->ClearCaches();
  const std::string sql(native_sql);
  impl_->Exec(sql.c_str());
  impl_->ClearCaches();
}

std::string Session::Translate(std::string_view text) {
  // Goes through the compile cache and joins each unit's SQL with ";\n". Kinds without units give
  // an empty string.
  auto c = impl_->Compile(text);
  std::string out;
  for (const auto& u : c->units) {
    if (!out.empty()) out += ";\n";
    out += u->tr.sql;
  }
  return out;
}

// Returns nullptr when the session is not of this type.
Session* AsEngineSession(EngineSession* session) { return dynamic_cast<Session*>(session); }

int64_t RoutineContext::Execute(std::string_view text, const Binds& binds) {
  auto st = Prepare(text);
  for (const auto& [name, value] : binds) st->Bind(name, value);
  st->Execute();
  return st->RowsAffected();
}

rtl::Variant RoutineContext::QueryValue(std::string_view text, const Binds& binds) {
  auto st = Prepare(text);
  for (const auto& [name, value] : binds) st->Bind(name, value);
  st->Execute();
  // Gives the first column of the first row, or NULL when the query returns no rows.
  if (!st->Next()) return rtl::Variant::Null();
  return st->Value(0);
}

void CreateSequence(Session& session, std::string_view qualified_name, int64_t start,
                    int64_t increment) {
  const std::string q = Upper(qualified_name);
  const size_t dot = q.find('.');
  // The name must be qualified with a schema, and that schema must be known to the catalog.
  if (dot == std::string::npos) RaiseOracleError(2289, "sequence does not exist");
  const std::string schema = q.substr(0, dot), name = q.substr(dot + 1);
  if (!session.GetCatalog().HasSchema(schema))
    RaiseOracleError(1918, "user '" + schema + "' does not exist");
  // INSERT OR REPLACE resets an existing sequence. "hr.seq" with start 100 and increment 10 yields
  // 100 and then 110 from NEXTVAL.
  char* sql = sqlite3_mprintf(
      "INSERT OR REPLACE INTO \"%w\".NORVA_SEQUENCES (NAME, NEXT_VALUE, INCREMENT_BY) "
      "VALUES (%Q, %lld, %lld)",
      schema.c_str(), name.c_str(), static_cast<long long>(start),
      static_cast<long long>(increment));
  const std::string text = sql;
  sqlite3_free(sql);
  session.ExecuteScript(text);
}

}  // namespace db::engine

namespace db {

std::unique_ptr<EngineSession> OpenEngineSession(const EngineLogin& login) {
  const auto& check = engine::DefaultCatalog().GetLoginCheck();
  // An installed login check on the default catalog must accept the credentials; without one, any
  // login proceeds.
  if (check && !check(login.user, login.password))
    engine::RaiseOracleError(1017, "invalid username/password; logon denied");
  engine::OpenOptions options;
  options.file = login.database;
  options.user = login.user;
  // The default catalog is used, and the file is opened without the create option.
  return engine::Session::Open(options);
}

}  // namespace db
