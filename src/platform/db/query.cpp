/*
 * Implements TQuery over a named connection. Editing the SQL list closes the query and rebuilds
 * its parameters. InternalOpen resolves the connection, prepares, binds and runs the statement,
 * then records each column's field type and stored variant kind in types_ and stored_. FetchNext
 * uses those kinds to convert each row as it is read. EndCursor releases the cursor once rows run
 * out or a read fails, while ExecSQL runs statements that return no rows and copies back output
 * parameters.
 */
#include "db/query.h"

#include <memory>

#include "db/database.h"
#include "rtl/exceptions.h"

namespace db {

namespace {

// Integer columns become ftInteger only when the engine reports Integer; Number columns become
// ftFloat, and any kind not listed falls back to ftString.
TFieldType FieldTypeOf(ColumnKind kind) {
  switch (kind) {
    case ColumnKind::String:
      return TFieldType::ftString;
    case ColumnKind::Number:
      return TFieldType::ftFloat;
    case ColumnKind::Integer:
      return TFieldType::ftInteger;
    case ColumnKind::DateTime:
      return TFieldType::ftDateTime;
    case ColumnKind::Memo:
      return TFieldType::ftMemo;
    case ColumnKind::Blob:
      return TFieldType::ftBlob;
    case ColumnKind::Boolean:
      return TFieldType::ftBoolean;
  }
  return TFieldType::ftString;
}

// The kind of a value stored in a field of this type as fetched; Null when
// every fetched value is converted (large objects are read as bytes).
rtl::VarType StoredKind(TFieldType type) {
  switch (type) {
    case TFieldType::ftFloat:
      return rtl::VarType::Double;
    case TFieldType::ftInteger:
      return rtl::VarType::Integer;
    case TFieldType::ftDateTime:
      return rtl::VarType::DateTime;
    case TFieldType::ftBoolean:
      return rtl::VarType::Boolean;
    case TFieldType::ftString:
      return rtl::VarType::String;
    default:
      return rtl::VarType::Null;
  }
}

}  // namespace

TQuery::TQuery(TSession* session) : session_(session) {
  // The list calls this on every change, so each edit to the text closes the query and parses the
  // parameters again.
  sql_.OnChange = [this] { SQLChanged(); };
}

TQuery::~TQuery() {
  Close();
  // InternalClose clears attached_, so running it after Close detaches from the database at most
  // once.
  InternalClose();
}

void TQuery::SetDatabaseName(std::string name) {
  if (name == database_name_) return;
  CheckInactive();
  database_name_ = std::move(name);
}

TDatabase* TQuery::Database() const {
  const TSession& session = session_ ? *session_ : db::Session();
  return session.FindDatabase(database_name_);
}

TDatabase& TQuery::Connection() {
  TDatabase* database = Database();
  if (!database) {
    throw rtl::EDatabaseError(database_name_.empty()
                                  ? std::string("Database name missing")
                                  : "Database '" + database_name_ + "' not found");
  }
  database->Engine();  // logs in when the connection holds no handle
  return *database;
}

void TQuery::SQLChanged() {
  Close();
  TParams params;
  // The new collection follows the order of names in the new text, and values carry over by name
  // ignoring case. For example, an old ":Id" holding 5 and new text with ":ID" gives a parameter
  // named "ID" holding 5, because SetName restores the new spelling that Assign overwrote.
  for (const std::string& name : ParseParamNames(sql_.Text())) {
    TParam& param = params.CreateParam(TFieldType::ftUnknown, name, TParamType::ptInput);
    if (const TParam* old = params_.FindParam(name)) {
      param.Assign(*old);
      param.SetName(name);
    }
  }
  // Parameters whose names no longer appear in the text are dropped here.
  params_ = params;
}

bool TQuery::CanModify() const { return CachedUpdates() || UpdateObject() != nullptr; }

void TQuery::InternalOpen() {
  TDatabase& database = Connection();
  const std::string text = sql_.Text();
  std::unique_ptr<EngineStatement> statement;
  try {
    statement = database.Prepare(text);
    // Statements that return no rows are refused here; ExecSQL runs them instead.
    if (!statement->IsQuery()) throw rtl::EDatabaseError("Error creating cursor handle");
    TDatabase::BindParams(*statement, params_);
    statement->Execute();
  } catch (const std::exception& e) {
    // The statement pointer is null when Prepare itself threw.
    database.LogFailure(text, statement.get(), params_, e.what());
    throw;
  }

  const int columns = statement->ColumnCount();
  std::vector<FieldDef> defs;
  types_.clear();
  stored_.clear();
  any_blob_ = false;
  for (int c = 0; c < columns; ++c) {
    const ColumnInfo& info = statement->Column(c);
    defs.push_back(FieldDef{info.name, FieldTypeOf(info.kind), info.size});
    // types_ and stored_ hold one entry per column, in column order, which FetchNext indexes by
    // column.
    types_.push_back(defs.back().type);
    stored_.push_back(StoredKind(defs.back().type));
    any_blob_ = any_blob_ || IsBlobType(defs.back().type);
  }
  SetFieldDefs(defs);
  database.Log(text, *statement, params_, -1);
  database.AttachDataSet(this);
  attached_ = &database;
  cursor_ = std::move(statement);
  // The database tracks the cursor only when a first row was read; an empty result has already
  // been released by EndCursor.
  if (FetchNext()) database.AddCursor(this);
}

bool TQuery::FetchNext() const {
  if (!cursor_) return false;
  // A row that cannot be read ends the cursor: the error passes on, the rows
  // before it stay and the row itself is dropped.
  try {
    if (!cursor_->Next()) {
      EndCursor();
      return false;
    }
    AppendConstructedRow([this](rtl::Variant* row) {
      cursor_->ReadRow(row);
      const auto columns = types_.size();
      for (size_t i = 0; i < columns; ++i) {
        rtl::Variant& value = row[i];
        const rtl::VarType kind = value.Type();
        // For a large object stored_ is Null, so any value that is not Null falls through to the
        // byte read.
        if (kind == stored_[i] || kind == rtl::VarType::Null) continue;
        if (any_blob_ && IsBlobType(types_[i])) {
          if (!value.IsClear()) value = rtl::Variant(cursor_->Bytes(static_cast<int>(i)));
        } else {
          // For example, a Double read from an ftInteger column is converted to the field's type.
          value = ConvertToFieldType(value, types_[i]);
        }
      }
    });
  } catch (...) {
    EndCursor();
    throw;
  }
  return true;
}

void TQuery::EndCursor() const {
  cursor_.reset();
  if (attached_) attached_->RemoveCursor(this);
}

void TQuery::InternalClose() {
  // The cursor is released before detaching, so the database no longer sees a live statement of
  // this query.
  cursor_.reset();
  if (attached_) attached_->DetachDataSet(this);
  attached_ = nullptr;
}

void TQuery::ExecSQL() {
  CheckInactive();
  TDatabase& database = Connection();
  const std::string text = sql_.Text();
  std::unique_ptr<EngineStatement> statement;
  try {
    statement = database.Prepare(text);
    TDatabase::BindParams(*statement, params_);
    statement->Execute();
  } catch (const std::exception& e) {
    database.LogFailure(text, statement.get(), params_, e.what());
    throw;
  }
  // This is set only after a successful run; a failed run keeps the previous count, which starts
  // at -1.
  rows_affected_ = statement->RowsAffected();
  // What OUT and IN OUT arguments of a PL/SQL block returned.
  for (int i = 0; i < params_.Count(); ++i) {
    TParam& param = params_[i];
    if (param.ParamType() != TParamType::ptOutput &&
        param.ParamType() != TParamType::ptInputOutput &&
        param.ParamType() != TParamType::ptResult) {
      continue;
    }
    const rtl::Variant value = statement->ParamValue(param.Name());
    // An Empty result leaves the parameter as it was, while a returned Null is assigned.
    if (!value.IsEmpty()) param.SetValue(value);
  }
  database.Log(text, *statement, params_, rows_affected_);
}

void TQuery::InternalApply(TUpdateKind, const std::vector<rtl::Variant>&,
                           const std::vector<rtl::Variant>&) {
  // This always throws, so applying edits without an update object fails and names the query, or
  // "the query" when it has no name.
  throw rtl::EDatabaseError("No update object to write the changes of " +
                            (Name().empty() ? std::string("the query") : Name()));
}

}  // namespace db
