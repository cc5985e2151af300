#pragma once

// TQuery: a statement, written as a list of lines, with named parameters, run
// on a connection found by name in a session registry (database.h): queries
// open a cursor read row by row, other statements run with ExecSQL. Edit,
// insert and delete need cached updates or an update object (dataset.h). The
// query owns its statement text, parameters and cursor; the connection is
// not owned and is looked up again at every Open and ExecSQL. Single-threaded.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/dataset.h"
#include "db/engine.h"
#include "db/params.h"
#include "rtl/string_list.h"

namespace db {

class TSession;

// A statement on a named connection (in place of the original's TQuery).
// The statement is a list of lines; changing it closes the query and parses
// the parameters again, keeping the values of those whose names survive.
// Open reads the first row; the others are read as the cursor reaches them,
// and all at once before anything else runs on the engine session (or when
// RecordCount, Last, Locate or editing need them).
class TQuery : public TDataSet {
 public:
  explicit TQuery(TSession* session = nullptr);
  ~TQuery() override;

  const std::string& DatabaseName() const { return database_name_; }
  void SetDatabaseName(std::string name);
  // The connection found by DatabaseName in the query's session (null when
  // there is none); resolved again at every Open and ExecSQL.
  TDatabase* Database() const override;

  rtl::TStringList& SQL() { return sql_; }
  const rtl::TStringList& SQL() const { return sql_; }

  TParams& Params() { return params_; }
  const TParams& Params() const { return params_; }
  int ParamCount() const { return params_.Count(); }
  TParam& ParamByName(std::string_view name) { return params_.ParamByName(name); }
  TParam* FindParam(std::string_view name) { return params_.FindParam(name); }

  // Runs a statement that returns no rows (DML, PL/SQL blocks, SET ROLE).
  void ExecSQL();
  int64_t RowsAffected() const { return rows_affected_; }

  // Edit, insert and delete need cached updates or an update object.
  bool CanModify() const override;

 protected:
  void InternalOpen() override;
  void InternalClose() override;
  bool FetchNext() const override;
  void InternalApply(TUpdateKind kind, const std::vector<rtl::Variant>& new_values,
                     const std::vector<rtl::Variant>& old_values) override;

 private:
  TDatabase& Connection();
  void SQLChanged();
  void EndCursor() const;  // releases the cursor once its rows are read or fail

  TSession* session_;
  std::string database_name_;
  rtl::TStringList sql_;
  TParams params_;
  int64_t rows_affected_ = -1;
  TDatabase* attached_ = nullptr;
  // The open cursor while rows remain to be read, with the kinds of its
  // columns; the const readers that read its last row release it.
  mutable std::unique_ptr<EngineStatement> cursor_;
  std::vector<TFieldType> types_;
  // Per column: the kind a fetched value has when it needs no conversion
  // (Null for a large object, whose bytes are read apart).
  std::vector<rtl::VarType> stored_;
  bool any_blob_ = false;
};

}  // namespace db
