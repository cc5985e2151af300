#pragma once

// The interface between the database client and the database engine beneath
// it: EngineSession (statements, transactions) and EngineStatement (binds,
// execution, rows), with the column kinds the client presents. The client
// (sessions, connections, queries) speaks only to this; the embedded engine
// implements it (OpenEngineSession). Whoever opens a session owns it, and a
// statement must not outlive its session. Errors are rtl::EDBEngineError with
// the server's "ORA-nnnnn: ..." text. A session and its statements are used
// by one thread at a time.

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/variant.h"

namespace db {

// The type of a result column as the client should present it.
enum class ColumnKind {
  String,    // VARCHAR2, CHAR
  Number,    // NUMBER: presented as a float field
  Integer,   // an integer expression (COUNT, ROWNUM)
  DateTime,  // DATE
  Memo,      // CLOB / LONG
  Blob,      // BLOB / LONG RAW
  Boolean,
};

struct ColumnInfo {
  std::string name;  // as the server names it (unquoted names upper case)
  ColumnKind kind = ColumnKind::String;
  int size = 0;  // declared character size of text columns, 0 when unknown
};

// One prepared statement. Bind names are as written after ':' (case kept);
// binding looks them up ignoring case.
class EngineStatement {
 public:
  virtual ~EngineStatement() = default;

  virtual const std::vector<std::string>& ParamNames() const = 0;
  virtual void Bind(std::string_view name, const rtl::Variant& value) = 0;
  // A BLOB or CLOB value given as bytes.
  virtual void BindBytes(std::string_view name, const std::string& bytes) = 0;
  virtual void ClearBindings() = 0;

  // Runs the statement. A query is then positioned before its first row.
  virtual void Execute() = 0;
  virtual bool IsQuery() const = 0;
  // Steps to the next row; false at the end.
  virtual bool Next() = 0;
  virtual int ColumnCount() const = 0;
  virtual const ColumnInfo& Column(int index) const = 0;
  virtual rtl::Variant Value(int index) const = 0;
  // The whole current row at once, for a client that keeps every column:
  // constructs Value(i) of every column in `values`, raw storage for
  // ColumnCount() values, which the client then owns (and destroys). When a
  // value cannot be read, the values not read are constructed as nulls before
  // the error is raised: every value is live either way.
  virtual void ReadRow(rtl::Variant* values) const {
    ConstructRow(values, [this](int i) { return Value(i); });
  }
  // Raw bytes of a BLOB/CLOB column of the current row.
  virtual std::string Bytes(int index) const = 0;
  // Rows inserted, updated or deleted by the last Execute().
  virtual int64_t RowsAffected() const = 0;
  // The value of a bind after Execute(): what an OUT or IN OUT argument of a
  // procedure called in a PL/SQL block returned (Empty when unknown).
  virtual rtl::Variant ParamValue(std::string_view name) const {
    (void)name;
    return rtl::Variant();
  }

 protected:
  // Constructs read(i) in values[i] for every column, as ReadRow says.
  template <class Read>
  void ConstructRow(rtl::Variant* values, const Read& read) const {
    const int count = ColumnCount();
    int i = 0;
    try {
      for (; i < count; ++i) ::new (static_cast<void*>(values + i)) rtl::Variant(read(i));
    } catch (...) {
      for (; i < count; ++i)
        ::new (static_cast<void*>(values + i)) rtl::Variant(rtl::Variant::Null());
      throw;
    }
  }
};

// What a client needs to log in by itself.
struct EngineLogin {
  std::string database;  // for the embedded engine: the database file
  std::string user;
  std::string password;
};

// One engine session: a connection with its transaction and session state.
class EngineSession {
 public:
  virtual ~EngineSession() = default;

  // Errors are rtl::EDBEngineError with the server's "ORA-nnnnn: ..." text.
  virtual std::unique_ptr<EngineStatement> Prepare(std::string_view text) = 0;

  virtual void StartTransaction() = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;
  virtual bool InTransaction() const = 0;
};

// Opens a new session of the embedded engine.
std::unique_ptr<EngineSession> OpenEngineSession(const EngineLogin& login);

}  // namespace db
