/*
 * Adapts a raw SQLite connection to the engine session and statement interfaces. OpenBareSqlite
 * opens a Session, whose Prepare compiles text into a Statement; the caller binds parameters by
 * name, calls Execute, then reads rows with Next and Value. Execute already steps to the first row
 * and parks it in pending_, so Next hands that row out before stepping again, and column kinds
 * come from that row. SQLite failures surface as rtl::EDBEngineError carrying SQLite's own
 * message.
 */
#include "bare_sqlite.h"

#include <sqlite3.h>

#include <vector>

#include "rtl/exceptions.h"
#include "rtl/text.h"

namespace dbtest {

namespace {

// Builds the error from the connection's latest SQLite message behind a fixed prefix, so callers
// always catch one exception type.
[[noreturn]] void Raise(sqlite3* handle) {
  throw rtl::EDBEngineError(std::string("ORA-00900: ") + sqlite3_errmsg(handle));
}

// Declared types are compared in upper case, and only NUMBER matches as a prefix, so NUMBER(10,2)
// is Number. With no declared type, as for count(*), the first row's storage class decides; with
// no row the column is String.
db::ColumnKind KindOf(const char* declared, int sample_type) {
  const std::string type = declared ? rtl::UpperCase(declared) : std::string();
  if (type.empty()) {
    if (sample_type == SQLITE_INTEGER) return db::ColumnKind::Integer;
    if (sample_type == SQLITE_FLOAT) return db::ColumnKind::Number;
    return db::ColumnKind::String;
  }
  if (type.starts_with("NUMBER")) return db::ColumnKind::Number;
  if (type == "INTEGER") return db::ColumnKind::Integer;
  if (type == "DATE") return db::ColumnKind::DateTime;
  if (type == "CLOB") return db::ColumnKind::Memo;
  if (type == "BLOB") return db::ColumnKind::Blob;
  if (type == "BOOLEAN") return db::ColumnKind::Boolean;
  return db::ColumnKind::String;
}

class Statement : public db::EngineStatement {
 public:
  // Names drop their leading prefix character, so :OLD_ID is stored as OLD_ID; an unnamed
  // parameter takes its 1-based position as its name, like "2".
  Statement(sqlite3* handle, sqlite3_stmt* statement) : handle_(handle), statement_(statement) {
    for (int i = 1; i <= sqlite3_bind_parameter_count(statement_); ++i) {
      const char* name = sqlite3_bind_parameter_name(statement_, i);
      names_.push_back(name ? std::string(name + 1) : std::to_string(i));
    }
  }
  ~Statement() override { sqlite3_finalize(statement_); }

  const std::vector<std::string>& ParamNames() const override { return names_; }

  // Binds every slot whose name matches ignoring case; an unknown name binds nothing and raises no
  // error. Booleans go in as integers and date-times as doubles, so DATE columns hold day numbers;
  // any other value is bound as a text copy.
  void Bind(std::string_view name, const rtl::Variant& value) override {
    for (size_t i = 0; i < names_.size(); ++i) {
      if (!rtl::SameText(names_[i], name)) continue;
      const int index = static_cast<int>(i) + 1;
      if (value.IsClear()) {
        sqlite3_bind_null(statement_, index);
      } else if (value.IsIntegral() || value.Type() == rtl::VarType::Boolean) {
        sqlite3_bind_int64(statement_, index, value.AsInteger());
      } else if (value.IsNumeric() || value.Type() == rtl::VarType::DateTime) {
        sqlite3_bind_double(statement_, index, value.AsFloat());
      } else {
        const std::string text = value.AsString();
        sqlite3_bind_text(statement_, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      }
    }
  }
  void BindBytes(std::string_view name, const std::string& bytes) override {
    for (size_t i = 0; i < names_.size(); ++i) {
      if (rtl::SameText(names_[i], name)) {
        sqlite3_bind_blob(statement_, static_cast<int>(i) + 1, bytes.data(), static_cast<int>(bytes.size()),
                          SQLITE_TRANSIENT);
      }
    }
  }
  void ClearBindings() override { sqlite3_clear_bindings(statement_); }

  void Execute() override {
    sqlite3_reset(statement_);
    const int rc = sqlite3_step(statement_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Raise(handle_);
    pending_ = rc == SQLITE_ROW;
    // Only writes take the connection's change count; queries report zero rows affected.
    rows_ = IsQuery() ? 0 : sqlite3_changes64(handle_);
    columns_.clear();
    for (int c = 0; c < sqlite3_column_count(statement_); ++c) {
      // Names are upper-cased, so a column selected as id is read as ID.
      columns_.push_back(db::ColumnInfo{rtl::UpperCase(sqlite3_column_name(statement_, c)),
                                        KindOf(sqlite3_column_decltype(statement_, c),
                                               pending_ ? sqlite3_column_type(statement_, c) : SQLITE_NULL),
                                        0});
    }
  }
  bool IsQuery() const override { return sqlite3_column_count(statement_) > 0; }
  // Reaching the end returns false; any step result other than a row or done throws.
  bool Next() override {
    if (pending_) {
      pending_ = false;
      return true;
    }
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) Raise(handle_);
    return false;
  }
  int ColumnCount() const override { return static_cast<int>(columns_.size()); }
  const db::ColumnInfo& Column(int index) const override { return columns_[static_cast<size_t>(index)]; }
  rtl::Variant Value(int index) const override {
    // The stored type of the current value picks the conversion, refined by column kind: an
    // integer in a DATE column becomes a date-time, in a NUMBER column a double, elsewhere a
    // 64-bit integer. Text and blobs both come back through Bytes as a string.
    switch (sqlite3_column_type(statement_, index)) {
      case SQLITE_NULL: return rtl::Variant::Null();
      case SQLITE_INTEGER:
        switch (columns_[static_cast<size_t>(index)].kind) {
          case db::ColumnKind::DateTime:
            return rtl::Variant::FromDateTime(static_cast<double>(sqlite3_column_int64(statement_, index)));
          case db::ColumnKind::Number: return rtl::Variant(static_cast<double>(sqlite3_column_int64(statement_, index)));
          default: return rtl::Variant::FromInt64(sqlite3_column_int64(statement_, index));
        }
      case SQLITE_FLOAT:
        if (columns_[static_cast<size_t>(index)].kind == db::ColumnKind::DateTime) {
          return rtl::Variant::FromDateTime(sqlite3_column_double(statement_, index));
        }
        return rtl::Variant(sqlite3_column_double(statement_, index));
      default: return rtl::Variant(Bytes(index));
    }
  }
  std::string Bytes(int index) const override {
    const void* data = sqlite3_column_blob(statement_, index);
    const int size = sqlite3_column_bytes(statement_, index);
    // A null pointer, as for NULL or a zero-length blob, gives an empty string.
    return data ? std::string(static_cast<const char*>(data), static_cast<size_t>(size)) : std::string();
  }
  int64_t RowsAffected() const override { return rows_; }

 private:
  sqlite3* handle_;
  sqlite3_stmt* statement_;
  std::vector<std::string> names_;
  std::vector<db::ColumnInfo> columns_;
  bool pending_ = false;
  int64_t rows_ = 0;
};

class Session : public db::EngineSession {
 public:
  explicit Session(const std::string& file) {
    // The file is created if missing; the no-mutex flag means a session must not be used from two
    // threads at once.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.c_str(), &handle_, flags, nullptr) != SQLITE_OK) Raise(handle_);
  }
  ~Session() override { sqlite3_close(handle_); }

  std::unique_ptr<db::EngineStatement> Prepare(std::string_view text) override {
    sqlite3_stmt* statement = nullptr;
    // Only the first statement in text is compiled; any text after it is ignored.
    if (sqlite3_prepare_v2(handle_, text.data(), static_cast<int>(text.size()), &statement, nullptr) != SQLITE_OK) {
      Raise(handle_);
    }
    // Text holding no statement, such as only blanks or a comment, prepares without error yet
    // yields no statement, so it is refused here.
    if (!statement) throw rtl::EDBEngineError("ORA-00900: invalid SQL statement");
    return std::make_unique<Statement>(handle_, statement);
  }
  void StartTransaction() override { Run("BEGIN"); }
  void Commit() override { Run("COMMIT"); }
  void Rollback() override { Run("ROLLBACK"); }
  // SQLite leaves autocommit mode while a transaction is open, so this also sees a transaction
  // begun by raw BEGIN text.
  bool InTransaction() const override { return sqlite3_get_autocommit(handle_) == 0; }

 private:
  void Run(const char* text) {
    if (sqlite3_exec(handle_, text, nullptr, nullptr, nullptr) != SQLITE_OK) Raise(handle_);
  }
  sqlite3* handle_ = nullptr;
};

}  // namespace

std::unique_ptr<db::EngineSession> OpenBareSqlite(const std::string& file) {
  return std::make_unique<Session>(file);
}

}  // namespace dbtest
