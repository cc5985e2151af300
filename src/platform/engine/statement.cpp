// Statements and sessions: the compiled-statement cache, the statement a
// client runs, opening a session.

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <set>

#include "engine/oracle_text.h"
#include "engine/parser.h"
#include "engine/session_impl.h"
#include "rtl/exceptions.h"
#include "rtl/text.h"

namespace db::engine {

namespace {}  // namespace

// ---------------------------------------------------------------- compiled

Compiled::~Compiled() {
  // Every pooled handle of every unit is finalized, the main unit's included. A StatementImpl
  // keeps this Compiled alive through its shared_ptr and returns its handle to the pool before
  // letting go of it.
  for (auto& u : units)
    for (sqlite3_stmt* s : u->pool) sqlite3_finalize(s);
  // The detached expressions made while this text was translated are dropped from the session's
  // table along with it.
  if (owner) owner->ForgetDetached(detached);
}

// ---------------------------------------------------------------- statement

namespace {

class StatementImpl : public EngineStatement {
 public:
  StatementImpl(std::shared_ptr<SessionImpl> session, std::shared_ptr<Compiled> compiled)
      : session_(std::move(session)), c_(std::move(compiled)) {
    // There is one value and one bound flag per slot, numbered as bind_slots numbers them. Every
    // slot starts unbound, so Execute raises ORA-01008 until each name has been bound.
    binds_.resize(c_->bind_upper.size());
    bound_.assign(c_->bind_upper.size(), false);
    AcquireStatement();
  }
  ~StatementImpl() override {
    // The handle goes back to the main unit's pool, reset and cleared, for the next statement of
    // the same text to reuse.
    if (stmt_) session_->Release(*c_->main, stmt_);
  }

  const std::vector<std::string>& ParamNames() const override { return c_->bind_names; }

  void Bind(std::string_view name, const rtl::Variant& value) override {
    const int slot = SlotOf(name);
    binds_[static_cast<size_t>(slot)] = value;
    bound_[static_cast<size_t>(slot)] = true;
  }
  // The slot stays marked as bytes until ClearBindings, so Execute binds its value as a blob.
  void BindBytes(std::string_view name, const std::string& bytes) override {
    Bind(name, rtl::Variant(bytes));
    bytes_.insert(SlotOf(name));
  }
  void ClearBindings() override {
    for (auto& b : binds_) b = rtl::Variant();
    bound_.assign(bound_.size(), false);
    bytes_.clear();
  }
  // An unknown name gives Null here, where Bind raises ORA-01036.
  rtl::Variant ParamValue(std::string_view name) const override {
    const auto it = c_->bind_slots.find(rtl::UpperCase(name));
    return it == c_->bind_slots.end() ? rtl::Variant() : binds_[static_cast<size_t>(it->second)];
  }

  void Execute() override {
    for (char b : bound_)
      if (!b) RaiseOracleError(1008, "not all variables bound");
    // MatchDateBinds may replace c_ and stmt_, so it runs before the handle is reset or bound.
    MatchDateBinds();
    // A statement is reset whenever it reaches its end: only a query left
    // in the middle of its rows needs it here.
    const bool in_progress = !at_end_;
    // These are cleared before any branch, so a run that raises or has no rows leaves no row of
    // the previous run pending.
    rows_ = 0;
    pending_ = false;
    at_end_ = true;
    // COMMIT, ROLLBACK, SET ROLE and PL/SQL blocks have no main unit and run through the session.
    if (!c_->main) {  // nothing for SQLite to run
      switch (c_->kind) {
        case Statement::Commit:
          session_->Commit();
          break;
        case Statement::Rollback:
          session_->Rollback();
          break;
        case Statement::SetRole:
          session_->SetRole(*c_);
          break;
        case Statement::Block:
          session_->ExecuteBlock(*c_, binds_, rows_);
          break;
        default:
          break;
      }
      return;
    }
    if (in_progress) sqlite3_reset(stmt_);
    // BeforeWrite opens a transaction only while a PL/SQL block runs outside one. A plain
    // statement outside a transaction runs in SQLite's autocommit.
    if (writes_) session_->BeforeWrite();
    const Unit& u = *c_->main;
    // SQLite parameter i + 1 takes the value of the bind slot its source names. The main unit is
    // compiled without loop records, so its sources are binds.
    for (size_t i = 0; i < u.sources.size(); ++i) {
      const int slot = u.sources[i].slot;
      const rtl::Variant& bind = binds_[static_cast<size_t>(slot)];
      if (!bytes_.empty() && bytes_.count(slot)) {
        SqlValue v = FromVariant(bind);
        v.type = SqlValue::Blob;
        BindValue(stmt_, static_cast<int>(i + 1), v);
      } else {
        BindVariant(stmt_, static_cast<int>(i + 1), bind);
      }
    }
    // A query's first row is stepped here and held in pending_, so the first Next returns it
    // without stepping. A statement of any other kind that yields a row is reset at once.
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
      if (c_->kind != Statement::Query) {
        sqlite3_reset(stmt_);
      } else {
        pending_ = true;
        at_end_ = false;
        if (!kinds_fixed_) FixUnknownKinds();
      }
      return;
    }
    if (rc != SQLITE_DONE) session_->RaiseSqlite(stmt_);
    // For a write, sqlite3_changes64 gives the rows changed by this step.
    if (c_->kind != Statement::Query) rows_ = sqlite3_changes64(session_->db);
    sqlite3_reset(stmt_);
    // A query that ends with no row sets kinds_fixed_ with no value to read. Its unknown columns
    // keep the kind KindOf gave them while this c_ stays in use.
    if (!kinds_fixed_) FixUnknownKinds();
  }

  bool IsQuery() const override { return c_->kind == Statement::Query; }

  bool Next() override {
    // The row Execute already stepped is handed out once before the handle is stepped again.
    if (pending_) {
      pending_ = false;
      return true;
    }
    if (at_end_) return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    // at_end_ is set before a failure is raised. RaiseSqlite resets the handle, so a later Execute
    // finds nothing left in progress.
    at_end_ = true;
    if (rc != SQLITE_DONE) session_->RaiseSqlite(stmt_);
    sqlite3_reset(stmt_);
    return false;
  }

  int ColumnCount() const override { return static_cast<int>(columns_.size()); }
  const ColumnInfo& Column(int index) const override {
    return columns_.at(static_cast<size_t>(index));
  }

  // The cast to size_t turns a negative index into a huge one, which fails the same check.
  rtl::Variant Value(int index) const override {
    if (static_cast<size_t>(index) >= columns_.size())  // a negative index too
      RaiseOracleError(1007, "variable not in select list");
    return ColumnValue(index);
  }

  void ReadRow(rtl::Variant* values) const override {
    ConstructRow(values, [this](int i) { return ColumnValue(i); });
  }

  std::string Bytes(int index) const override {
    if (index < 0 || index >= static_cast<int>(columns_.size()))
      RaiseOracleError(1007, "variable not in select list");
    // A NULL column yields a null pointer, read as an empty string.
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
  std::vector<char> bound_;  // not vector<bool>: set at every Bind, read at every run
  std::set<int> bytes_;
  std::vector<ColumnInfo> columns_;
  bool pending_ = false;
  bool at_end_ = true;
  bool kinds_fixed_ = false;
  bool writes_ = false;  // the statement is not read-only
  int64_t rows_ = 0;

  // The value of a column of the current row as the client presents its kind.
  // The column's own value object is read directly: one call into SQLite per
  // column (a session's connection serves one thread at a time).
  rtl::Variant ColumnValue(int index) const {
    // The value is taken as SQLite stores it in this row, and it is then shaped by the column's
    // kind.
    sqlite3_value* value = sqlite3_column_value(stmt_, index);
    const int type = sqlite3_value_type(value);
    if (type == SQLITE_NULL) return rtl::Variant::Null();
    const bool number = type == SQLITE_INTEGER || type == SQLITE_FLOAT;
    switch (columns_[static_cast<size_t>(index)].kind) {
      case ColumnKind::Number:
        // A whole number of more than 15 digits (a sequence's value, most
        // often) stays the integer it is: a number's 15 significant digits
        // would not hold it.
        if (type == SQLITE_INTEGER) {
          constexpr int64_t digits15 = 999'999'999'999'999;
          const int64_t v = sqlite3_value_int64(value);
          // A 16-digit value such as 1234567890123456 lies above 999999999999999 and stays a
          // 64-bit integer. 123456 becomes a double.
          if (v < -digits15 || v > digits15) return rtl::Variant::FromInt64(v);
        }
        if (number) return rtl::Variant(sqlite3_value_double(value));
        break;
      case ColumnKind::Integer:
      case ColumnKind::Boolean:
        if (number) {
          const int64_t v = sqlite3_value_int64(value);
          // A value within int range, such as 42, becomes an int. 3000000000 is out of int range
          // and becomes a 64-bit integer.
          if (v >= INT32_MIN && v <= INT32_MAX) return rtl::Variant(static_cast<int>(v));
          return rtl::Variant::FromInt64(v);
        }
        break;
      case ColumnKind::DateTime:
        // A number in a DATE column is a day count with the time as its fraction, so it is read as
        // a TDateTime.
        if (number) return rtl::Variant::FromDateTime(sqlite3_value_double(value));
        break;
      default:
        // A text column holding a number presents it as text. A REAL is written with the session's
        // decimal separator, the first character of NLS_NUMERIC_CHARACTERS, so ",." gives 1,5 for
        // 1.5.
        if (type == SQLITE_INTEGER) return rtl::Variant(IntegerText(sqlite3_value_int64(value)));
        if (type == SQLITE_FLOAT)
          return rtl::Variant(
              NumberText(sqlite3_value_double(value), session_->state.nls.numeric_characters[0]));
        break;
    }
    // A value that does not fit its column's kind falls through to here: a blob comes back as its
    // bytes, and anything else as its text.
    if (type == SQLITE_BLOB) return rtl::Variant(Bytes(index));
    const char* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    const int n = sqlite3_value_bytes(value);
    return rtl::Variant(std::string_view(text ? text : "", static_cast<size_t>(n)));
  }

  void AcquireStatement() {
    // A statement without a main unit holds no handle and counts as not writing.
    if (c_->main) stmt_ = session_->Acquire(*c_->main);
    writes_ = stmt_ && !sqlite3_stmt_readonly(stmt_);
    columns_.clear();
    kinds_fixed_ = false;
    if (c_->kind == Statement::Query) {
      // The column kinds come from the translator's types. FixUnknownKinds later fills in the
      // unknown ones.
      for (const auto& col : c_->main->tr.columns)
        columns_.push_back({col.name, KindOf(col.type), col.size});
    }
  }

  // The text is translated for the kinds of its binds: a bind that holds a
  // date is a date. A run whose date binds are not those of the translation
  // takes the translation for them (the session caches each), keeping the
  // values bound by name.
  void MatchDateBinds() {
    // Take a text translated with no date binds, where the client binds :D to a DateTime. dates
    // becomes {"D"}, which differs from {}, so the text is compiled again for {"D"} (a separate
    // cache entry), and each value moves to the new slot of its upper-case name.
    bool any_date = !c_->date_binds.empty();
    for (const rtl::Variant& v : binds_) any_date |= v.Type() == rtl::VarType::DateTime;
    if (!any_date) return;
    std::vector<std::string> dates;
    for (size_t i = 0; i < binds_.size(); ++i)
      if (binds_[i].Type() == rtl::VarType::DateTime) dates.push_back(c_->bind_upper[i]);
    if (dates.empty() && c_->date_binds.empty()) return;
    std::sort(dates.begin(), dates.end());
    if (dates == c_->date_binds) return;
    std::shared_ptr<Compiled> next = session_->Compile(c_->text, dates);
    std::vector<rtl::Variant> binds(next->bind_upper.size());
    std::vector<char> bound(next->bind_upper.size(), false);
    std::set<int> bytes;
    for (size_t i = 0; i < binds_.size(); ++i) {
      // The slots are matched by upper-case name, since the new translation may number its binds
      // differently.
      const auto it = next->bind_slots.find(c_->bind_upper[i]);
      if (it == next->bind_slots.end()) continue;
      const auto slot = static_cast<size_t>(it->second);
      binds[slot] = std::move(binds_[i]);
      bound[slot] = bound_[i];
      // bytes_ holds old slot numbers, so each mark moves to the new slot number.
      if (bytes_.count(static_cast<int>(i))) bytes.insert(it->second);
    }
    // The old handle goes back to the old Compiled's pool before c_ is replaced. Once nothing else
    // holds it, that Compiled is destroyed and finalizes its pool.
    if (stmt_) session_->Release(*c_->main, stmt_);
    stmt_ = nullptr;
    c_ = std::move(next);
    binds_ = std::move(binds);
    bound_ = std::move(bound);
    bytes_ = std::move(bytes);
    AcquireStatement();
  }

  int SlotOf(std::string_view name) const {
    // A few binds named as the statement writes them are found without a key.
    const auto& names = c_->bind_names;
    // Only a name spelled exactly as it was first written matches here. Any other spelling, and
    // every lookup when there are more than 8 names, goes through the upper-case key.
    if (names.size() <= 8)
      for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return SlotByKey(name);
  }
  // Out of line: Bind's own frame stays that of the loop above.
  [[gnu::noinline]] int SlotByKey(std::string_view name) const {
    const auto it = c_->bind_slots.find(rtl::UpperCase(name));
    if (it == c_->bind_slots.end()) RaiseOracleError(1036, "illegal variable name/number");
    return it->second;
  }

  // Expressions whose type the translator could not tell (a bind alone)
  // take the kind of the first row's value.
  void FixUnknownKinds() {
    // The kinds are fixed once per Compiled. AcquireStatement clears the flag when MatchDateBinds
    // swaps the translation.
    if (kinds_fixed_ || c_->kind != Statement::Query) return;
    kinds_fixed_ = true;
    const auto& cols = c_->main->tr.columns;
    for (size_t i = 0; i < cols.size(); ++i) {
      if (cols[i].type != SType::Unknown) continue;
      if (!pending_) continue;
      const int t = sqlite3_column_type(stmt_, static_cast<int>(i));
      // Only number and blob values change the kind. Text and NULL leave the kind KindOf gave.
      if (t == SQLITE_INTEGER || t == SQLITE_FLOAT) columns_[i].kind = ColumnKind::Number;
      if (t == SQLITE_BLOB) columns_[i].kind = ColumnKind::Blob;
    }
  }
};

}  // namespace

// ---------------------------------------------------------------- session internals

SessionImpl::SessionImpl(sqlite3* handle, const Catalog* cat) : db(handle), catalog(cat) {}

SessionImpl::~SessionImpl() {
  // The cache goes first, so each Compiled's destructor calls ForgetDetached while detached_ still
  // exists. The handles of detached units and sequence statements are finalized next, and the
  // connection is closed last.
  cache_.clear();
  for (auto& [id, unit] : detached_)
    for (sqlite3_stmt* s : unit->pool) sqlite3_finalize(s);
  for (auto& [k, s] : seq_stmts_) sqlite3_finalize(s);
  sqlite3_close_v2(db);
}

// A session's own clock takes precedence over the process-wide one.
rtl::TDateTime SessionImpl::Now() { return state.clock ? state.clock() : EngineNow(); }

// Routine ids and detached expressions are kept. Only what a change of schema can make stale is
// dropped.
void SessionImpl::ClearCaches() {
  cache_.clear();
  tables_.clear();
  sequences_.clear();
}

const TableInfo* SessionImpl::Table(std::string_view schema, std::string_view name) {
  // The key is upper case, so "hr"/"emp" and "HR"/"EMP" share one entry. An empty schema gives
  // ".EMP".
  const std::string key = rtl::UpperCase(schema) + "." + rtl::UpperCase(name);
  auto it = tables_.find(key);
  if (it != tables_.end()) return it->second.get();
  std::string sql = schema.empty()
                        ? "PRAGMA table_info(" + QuoteIdent(name) + ")"
                        : "PRAGMA " + QuoteIdent(schema) + ".table_info(" + QuoteIdent(name) + ")";
  sqlite3_stmt* stmt = nullptr;
  auto info = std::make_unique<TableInfo>();
  // A schema that is not attached has no tables; a file that cannot be read
  // says why.
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    // On prepare, a plain SQLITE_ERROR is taken to be an unknown schema and answered with nullptr.
    // Any other code, such as an unreadable file, is raised.
    if (sqlite3_errcode(db) == SQLITE_ERROR) return nullptr;
    RaiseSqlite();
  }
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const char* n = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
    const char* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
    info->columns.push_back({n ? n : "", t ? t : ""});
  }
  if (rc != SQLITE_DONE) {
    sqlite3_reset(stmt);
    sqlite3_finalize(stmt);
    RaiseSqlite();
  }
  sqlite3_finalize(stmt);
  if (info->columns.empty()) return nullptr;  // not cached: it may be created later
  return (tables_[key] = std::move(info)).get();
}

// Ids are indexes into routines_, which only grows, so an id stays valid for the session's life.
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
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) RaiseSqlite();
}

std::string SessionImpl::FileOf(const std::string& schema) const {
  // For file "/data/app.db", schema "HR" lives in "/data/app.db.HR". An in-memory database gives
  // ":memory:" for every schema.
  return schema.empty() || file == ":memory:" ? file : file + "." + schema;
}

namespace {

SqliteFailure LastFailure(sqlite3* db) {
  SqliteFailure failure;
  failure.code = sqlite3_extended_errcode(db);
  failure.message = sqlite3_errmsg(db);
  failure.system_error = sqlite3_system_errno(db);
  return failure;
}

// One integer a pragma of a schema reports; -1 when it cannot be read.
int64_t PragmaValue(sqlite3* db, const std::string& schema, const char* pragma) {
  const std::string sql = "PRAGMA " + QuoteIdent(schema) + "." + pragma;
  sqlite3_stmt* stmt = nullptr;
  int64_t value = -1;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW)
    value = sqlite3_column_int64(stmt, 0);
  sqlite3_finalize(stmt);
  return value;
}

}  // namespace

// SQLite does not say which file a failure concerns. A write refused as
// read-only concerns a file opened read-only, a full database one that has
// reached its size limit; anything else names the database by its main file.
std::string SessionImpl::FailureFile(int code) {
  std::vector<std::string> names{"main"};
  names.insert(names.end(), catalog->Schemas().begin(), catalog->Schemas().end());
  for (const std::string& name : names) {
    bool concerned = false;
    // Masking with 0xff reduces an extended code to its primary code, so a read-only variant still
    // matches SQLITE_READONLY.
    if ((code & 0xff) == SQLITE_READONLY) {
      concerned = sqlite3_db_readonly(db, name.c_str()) == 1;
    } else if ((code & 0xff) == SQLITE_FULL) {
      const int64_t limit = PragmaValue(db, name, "max_page_count");
      // A database is full when max_page_count is set (above 0) and page_count has reached it. A
      // value that cannot be read is -1, and it concerns no database.
      concerned = limit > 0 && PragmaValue(db, name, "page_count") >= limit;
    }
    if (concerned) return FileOf(name == "main" ? std::string() : name);
  }
  return file;
}

// SQLite does not name the trigger whose RAISE failed: it is the one whose
// text raises that message.
std::string SessionImpl::TriggerRaising(const std::string& message) {
  std::string literal = "'";
  // The message is searched as a quoted SQL literal: it's becomes 'it''s', which is what a RAISE
  // in the trigger's text contains.
  for (char ch : message) literal += ch == '\'' ? std::string("''") : std::string(1, ch);
  literal += "'";
  // Only the catalog's schemas are searched, and the first trigger matched wins.
  for (const std::string& schema : catalog->Schemas()) {
    const std::string sql = "SELECT name FROM " + QuoteIdent(schema) +
                            ".sqlite_schema WHERE type = 'trigger' AND instr(sql, ?1) > 0";
    sqlite3_stmt* stmt = nullptr;
    std::string name;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(stmt, 1, literal.c_str(), static_cast<int>(literal.size()), SQLITE_STATIC);
      if (sqlite3_step(stmt) == SQLITE_ROW)
        name = schema + "." + reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    sqlite3_finalize(stmt);
    if (!name.empty()) return name;
  }
  return "";
}

void SessionImpl::RaiseSqlite(sqlite3_stmt* reset) {
  SqliteFailure failure = LastFailure(db);
  if (reset) sqlite3_reset(reset);
  failure.file = FailureFile(failure.code);
  if (failure.code == SQLITE_CONSTRAINT_TRIGGER) failure.trigger = TriggerRaising(failure.message);
  throw rtl::EDBEngineError(OracleMessage(failure));
}

void SessionImpl::RaiseFileFailure(const std::string& failed_file) {
  SqliteFailure failure = LastFailure(db);
  failure.file = failed_file;
  throw rtl::EDBEngineError(OracleMessage(failure));
}

void SessionImpl::BeginImmediate() {
  // The serial moves only after BEGIN succeeds.
  Exec("BEGIN IMMEDIATE");
  ++transaction_serial_;
}

void SessionImpl::StartTransaction() {
  if (!InTransaction()) BeginImmediate();
}
void SessionImpl::BeforeWrite() {
  if (blocks_running_ > 0 && !InTransaction()) BeginImmediate();
}
void SessionImpl::Commit() {
  if (!InTransaction()) return;
  Exec("COMMIT");
  ++transaction_serial_;
}
void SessionImpl::Rollback() {
  if (!InTransaction()) return;
  // The serial moves before ROLLBACK runs, so it has moved even if ROLLBACK raises. Commit moves
  // it only once COMMIT succeeds.
  ++transaction_serial_;
  Exec("ROLLBACK");
}

sqlite3_stmt* SessionImpl::Acquire(Unit& unit) {
  // Handles are reused last-in, first-out. A handle in the pool has been reset and cleared by
  // Release.
  if (!unit.pool.empty()) {
    sqlite3_stmt* s = unit.pool.back();
    unit.pool.pop_back();
    return s;
  }
  sqlite3_stmt* s = nullptr;
  // SQLITE_PREPARE_PERSISTENT tells SQLite the handle will be kept and reused.
  if (sqlite3_prepare_v3(db, unit.tr.sql.c_str(), static_cast<int>(unit.tr.sql.size()),
                         SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
    sqlite3_finalize(s);
    RaiseSqlite();
  }
  return s;
}

void SessionImpl::Release(Unit& unit, sqlite3_stmt* stmt) {
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  unit.pool.push_back(stmt);
}

int SessionImpl::Slot(Compiled& c, const std::string& as_written) {
  // The first spelling is kept as the name: ":id" then ":ID" share slot 0, and ParamNames reports
  // ":id".
  std::string u = rtl::UpperCase(as_written);
  const auto [it, added] = c.bind_slots.emplace(u, static_cast<int>(c.bind_upper.size()));
  if (added) {
    c.bind_upper.push_back(std::move(u));
    c.bind_names.push_back(as_written);
  }
  return it->second;
}

Unit* SessionImpl::AddUnit(Compiled& c, Translation tr, const std::vector<std::string>& records,
                           const std::vector<const Unit*>& loops) {
  auto unit = std::make_unique<Unit>();
  size_t written = 0;
  for (const ParamRef& p : tr.params) {
    ParamSource src;
    if (p.kind == ParamRef::Bind) {
      // tr.bind_names lists the bind parameters in order, so `written` counts only the bind
      // references.
      src.slot = Slot(c, tr.bind_names[written++]);
    } else {
      // Record frames are searched from the innermost loop outward. A record whose name matches
      // but has no such column raises PLS-00302.
      for (int f = static_cast<int>(records.size()) - 1; f >= 0 && src.frame < 0; --f) {
        if (records[static_cast<size_t>(f)] != p.record) continue;
        const auto& cols = loops[static_cast<size_t>(f)]->tr.columns;
        for (size_t k = 0; k < cols.size(); ++k)
          if (rtl::UpperCase(cols[k].name) == p.name) {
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

bool SessionImpl::BindIsDate(std::string_view name) const {
  // binary_search needs the sorted list Compile receives. std::less<> compares the stored strings
  // with the string_view without building one.
  return date_binds_ &&
         std::binary_search(date_binds_->begin(), date_binds_->end(), name, std::less<>());
}

std::shared_ptr<Compiled> SessionImpl::Compile(std::string_view text,
                                               const std::vector<std::string>& date_binds) {
  std::string key;
  // The dates {"A","B"} with text T give the key "A\x01B\x01\x02T". With no dates the key is T
  // itself.
  for (const std::string& name : date_binds) key += name + '\x01';
  if (!key.empty()) key += '\x02';
  key += text;
  auto it = cache_.find(key);
  if (it != cache_.end()) return it->second;
  Statement st = Parse(text);
  ++translations;
  auto c = std::make_shared<Compiled>();
  c->db = db;
  // The expressions the translation detaches belong to `c` (a routine's
  // statement, compiled while this one runs, keeps its own).
  c->owner = this;
  std::vector<int> pending_before;
  // A compile nested inside this one finds an empty pending list. Detached moves whatever was
  // collected into c.detached, and it restores the outer list on every exit, a throw included.
  pending_before.swap(detached_pending_);
  struct Detached {
    std::vector<int>& pending;
    std::vector<int>& before;
    Compiled& c;
    ~Detached() {
      c.detached = std::move(pending);
      pending = std::move(before);
    }
  } detached_to_c{detached_pending_, pending_before, *c};
  c->kind = st.kind;
  c->date_binds = date_binds;
  struct DatesInScope {
    const std::vector<std::string>*& current;
    const std::vector<std::string>* saved;
    ~DatesInScope() { current = saved; }
  } dates_in_scope{date_binds_, date_binds_};
  date_binds_ = &date_binds;
  bool cacheable = true;
  switch (st.kind) {
    case Statement::SetRole:
      c->role = rtl::UpperCase(st.role);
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
    c->text = text;
    // At 2000 entries the whole cache is dropped. Statements already handed out keep their
    // Compiled through their shared_ptr.
    if (cache_.size() >= 2000) cache_.clear();
    cache_.emplace(std::move(key), c);
  }
  return c;
}

std::unique_ptr<EngineStatement> SessionImpl::Prepare(std::string_view text) {
  return std::make_unique<StatementImpl>(shared_from_this(), Compile(text));
}

void SessionImpl::SetRole(const Compiled& c) {
  const PasswordSource* source = catalog->FindRole(c.role);
  if (!source) RaiseOracleError(1919, "role '" + c.role + "' does not exist");
  // A role with an empty source, or a source that gives no password, fails like a wrong password.
  const std::optional<std::string> expected = (*source) ? (*source)() : std::nullopt;
  bool same = expected.has_value() && expected->size() == c.password.size();
  if (same) {
    unsigned char diff = 0;
    // Every byte is compared, with the differences ORed together, so the loop runs the full length
    // whatever the first mismatch.
    for (size_t i = 0; i < c.password.size(); ++i)
      diff |= static_cast<unsigned char>((*expected)[i] ^ c.password[i]);
    same = diff == 0;
  }
  if (!same) RaiseOracleError(1979, "missing or invalid password for role '" + c.role + "'");
  // SET ROLE replaces the enabled roles with this one role.
  state.roles = {c.role};
}

// ---------------------------------------------------------------- session

Session::Session(std::shared_ptr<SessionImpl> impl) : impl_(std::move(impl)) {}
Session::~Session() = default;

namespace {

std::atomic<bool>& FileSyncFlag() {
  static std::atomic<bool> on{true};
  return on;
}
bool FileSync() { return FileSyncFlag().load(); }

}  // namespace

void SetFileSync(bool on) { FileSyncFlag().store(on); }

namespace {

std::atomic<int>& LockTimeoutMs() {
  static std::atomic<int> milliseconds{5000};
  return milliseconds;
}

}  // namespace

void SetLockTimeout(int milliseconds) {
  // A negative timeout is stored as 0. The timeout is read when a session opens, so a change
  // applies only to sessions opened after it.
  LockTimeoutMs().store(milliseconds < 0 ? 0 : milliseconds);
}

namespace {

// The name under which SQLite opens a database file as the file of that very
// name. SQLite reads a name that begins with "file:" as a URI, in an open and
// in an ATTACH alike (whatever the options), so such a name goes as
// "./file:...", which names the same file.
std::string PlainFileName(const std::string& file) {
  return file.starts_with("file:") ? "./" + file : file;
}

// Attaches the file of a schema by its plain name, bound, so that no
// character of the name can change the statement.
int AttachSchemaFile(sqlite3* db, const std::string& file, const std::string& schema) {
  const std::string sql = "ATTACH DATABASE ?1 AS " + QuoteIdent(schema);
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    const std::string name = PlainFileName(file);
    sqlite3_bind_text(stmt, 1, name.c_str(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  // The failure stays readable through sqlite3_errmsg after the finalize.
  sqlite3_finalize(stmt);
  return rc;
}

}  // namespace

std::unique_ptr<Session> Session::Open(const OpenOptions& options) {
  const Catalog* catalog = options.catalog ? options.catalog : &DefaultCatalog();
  sqlite3* db = nullptr;
  // NOMUTEX leaves the connection unserialized, since a session is used by one thread at a time.
  const int flags =
      SQLITE_OPEN_READWRITE | (options.create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
  const int opened = sqlite3_open_v2(PlainFileName(options.file).c_str(), &db, flags, nullptr);
  // A null handle means SQLite could not even allocate the connection. Any other failure to open
  // leaves a handle that must be closed.
  if (!db) RaiseOracleError(12154, "TNS:could not resolve the connect identifier specified");
  // The session owns the connection from here: a failure below closes it.
  auto impl = std::make_shared<SessionImpl>(db, catalog);
  impl->file = options.file;
  // The failure is raised only after impl exists, so its destructor closes the handle.
  if (opened != SQLITE_OK) impl->RaiseFileFailure(options.file);
  impl->state.user = rtl::UpperCase(options.user);
  // Only primary codes are returned. LastFailure still reads the extended code through
  // sqlite3_extended_errcode.
  sqlite3_extended_result_codes(db, 0);
  // With DQS off, a double-quoted word in DML or DDL is always an identifier and never a string
  // literal.
  sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
  sqlite3_busy_timeout(db, LockTimeoutMs().load());
  // Every file is read once now, so that a file that is not a database, is
  // damaged or is locked is reported by its name when the session opens.
  if (sqlite3_exec(db, "SELECT count(*) FROM main.sqlite_schema", nullptr, nullptr, nullptr) !=
      SQLITE_OK)
    impl->RaiseFileFailure(options.file);
  for (const auto& schema : catalog->Schemas()) {
    const std::string path = impl->FileOf(schema);
    // The schema's file, FILE.SCHEMA, is attached under the schema's name.
    if (AttachSchemaFile(db, path, schema) != SQLITE_OK) impl->RaiseFileFailure(path);
  }
  const bool memory = options.file == ":memory:";
  impl->Exec("PRAGMA case_sensitive_like = ON");
  // synchronous is turned off only for databases on disk, and only when file sync has been
  // switched off.
  if (!memory && !FileSync()) {
    std::string pragmas = "PRAGMA main.synchronous = OFF;";
    for (const auto& schema : catalog->Schemas())
      pragmas += "PRAGMA " + QuoteIdent(schema) + ".synchronous = OFF;";
    impl->Exec(pragmas.c_str());
  }
  if (options.create || memory) {
    // The ENGINE_SEQUENCES tables of all schemas are created in one transaction.
    std::string ddl = "BEGIN;";
    for (const auto& schema : catalog->Schemas())
      ddl += "CREATE TABLE IF NOT EXISTS " + QuoteIdent(schema) +
             ".ENGINE_SEQUENCES (NAME TEXT PRIMARY KEY, NEXT_VALUE INTEGER NOT NULL DEFAULT 1, "
             "INCREMENT_BY INTEGER NOT NULL DEFAULT 1);";
    ddl += "COMMIT;";
    impl->Exec(ddl.c_str());
  }
  for (const auto& t : catalog->SessionTables()) {
    const std::string ddl =
        "CREATE TEMP TABLE " + QuoteIdent(t.schema + "$" + t.name) + " (" + t.columns + ")";
    impl->Exec(ddl.c_str());
  }
  // The functions receive a raw pointer to impl, whose destructor closes the connection, so the
  // connection never outlives it.
  RegisterFunctions(db, impl.get());
  RegisterDetached(db, impl.get());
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
  // A script may change tables and sequences, so the caches are cleared both before and after it
  // runs.
  impl_->ClearCaches();
  const std::string sql(native_sql);
  impl_->Exec(sql.c_str());
  impl_->ClearCaches();
}

int64_t Session::TranslationCount() const { return impl_->translations; }

std::string Session::Translate(std::string_view text) {
  auto c = impl_->Compile(text);
  std::string out;
  // Each unit's SQL is joined with ";\n". A block shows one statement per compiled unit.
  for (const auto& u : c->units) {
    if (!out.empty()) out += ";\n";
    out += u->tr.sql;
  }
  return out;
}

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
  // A query with no row gives Null.
  if (!st->Next()) return rtl::Variant::Null();
  return st->Value(0);
}

}  // namespace db::engine

namespace db {

std::unique_ptr<EngineSession> OpenEngineSession(const EngineLogin& login) {
  const auto& check = engine::DefaultCatalog().GetLoginCheck();
  // With no login check set, every login is accepted.
  if (check && !check(login.user, login.password))
    engine::RaiseOracleError(1017, "invalid username/password; logon denied");
  engine::OpenOptions options;
  options.file = login.database;
  options.user = login.user;
  return engine::Session::Open(options);
}

}  // namespace db
