/*
 * Implements sessions, connections and the statement log. A TSession and its TDatabase objects
 * hold raw pointers to each other: a session's destructor nulls its connections' back pointers,
 * and a connection's destructor removes it from its session's list. A connection's engine session
 * lives in a shared HandleData, recorded in a process-wide map of weak pointers so that SetHandle
 * can check a raw handle was made here and belongs to the same session. Each prepare and
 * transaction step first reads the datasets still holding an open cursor to their end. Log and
 * LogFailure keep a bounded deque of entries, with secrets masked.
 */
#include "db/database.h"

#include <algorithm>
#include <map>

#include "db/dataset.h"
#include "rtl/exceptions.h"
#include "rtl/text.h"

namespace db {

namespace {

// Limit on StatementLog: Log and LogFailure drop the oldest entries once the deque grows past this
// count.
constexpr size_t kLogLimit = 1000;

EngineOpener& Opener() {
  // A function-local static, so the opener exists on first use and SetEngineOpener can replace it.
  static EngineOpener opener = OpenEngineSession;
  return opener;
}

}  // namespace

// An engine session with the session registry it belongs to. Connections
// that adopt it share ownership, so releasing one never closes it for the
// others.
struct TDatabase::HandleData {
  HandleData(TSession* owner, std::unique_ptr<EngineSession> session)
      : session(owner), engine(std::move(session)) {}
  // The last owner's release removes the registry entry, so the map holds only handles that still
  // exist.
  ~HandleData() { Handles().erase(this); }
  TSession* session;
  std::unique_ptr<EngineSession> engine;
  std::vector<TDataSet*> cursors;
};

// Handles known to the process, so that a pointer from elsewhere is refused
// instead of being followed.
std::map<const void*, std::weak_ptr<TDatabase::HandleData>>& TDatabase::Handles() {
  static std::map<const void*, std::weak_ptr<HandleData>> handles;
  return handles;
}

// ---------------------------------------------------------------- sessions

namespace {
std::vector<TSession*>& SessionList() {
  static std::vector<TSession*> sessions;
  return sessions;
}
}  // namespace

TSession::TSession(std::string name) : name_(std::move(name)) { SessionList().push_back(this); }

TSession::~TSession() {
  // A connection that outlives its session gets a null back pointer. SetDatabaseName and the
  // destructor test for null before using it.
  for (TDatabase* database : std::vector<TDatabase*>(databases_)) database->session_ = nullptr;
  auto& list = SessionList();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

TDatabase* TSession::FindDatabase(std::string_view name) const {
  for (TDatabase* database : databases_) {
    // Unnamed connections are never found, so any number of them can share a session.
    if (!database->DatabaseName().empty() && rtl::SameText(database->DatabaseName(), name))
      return database;
  }
  return nullptr;
}

TSession& Session() {
  static TSession session("Default");
  return session;
}

void SetEngineOpener(EngineOpener opener) {
  // An empty opener puts OpenEngineSession back rather than leaving Open() with nothing to call.
  Opener() = opener ? std::move(opener) : EngineOpener(OpenEngineSession);
}

// ---------------------------------------------------------------- TDatabase

TDatabase::TDatabase(TSession& session) : session_(&session) {
  session_->databases_.push_back(this);
}

TDatabase::~TDatabase() {
  // Datasets are closed and detached before the handle goes, because detaching also takes them off
  // the handle's cursor list.
  CloseDataSets();
  for (TDataSet* dataset : std::vector<TDataSet*>(datasets_)) DetachDataSet(dataset);
  Release();
  if (session_) {
    auto& list = session_->databases_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
}

void TDatabase::SetDatabaseName(std::string name) {
  // The same name returns before the connected check, so setting it again works while connected.
  if (name == name_) return;
  if (Connected()) throw rtl::EDatabaseError("Cannot perform this operation on an open database");
  if (session_ && !name.empty()) {
    TDatabase* other = session_->FindDatabase(name);
    // The lookup ignores case: if "Main" is registered by another connection, "MAIN" raises.
    if (other && other != this) throw rtl::EDatabaseError("Duplicate database name '" + name + "'");
  }
  name_ = std::move(name);
}

void TDatabase::SetParams(const rtl::TStringList& params) {
  if (handle_) throw rtl::EDatabaseError("Cannot perform this operation on an open database");
  params_.Assign(params);
}

void TDatabase::SetConnected(bool value) { value ? Open() : Close(); }

void TDatabase::Open() {
  if (Connected()) return;
  EngineLogin login;
  // The first key that is not blank after trimming is used. With PATH=" db1 " and no DATABASE
  // NAME, the login goes to "db1".
  for (const char* name : {"DATABASE NAME", "PATH", "SERVER NAME"}) {
    login.database = rtl::Trim(params_.Values(name));
    if (!login.database.empty()) break;
  }
  login.user = params_.Values("USER NAME");
  login.password = params_.Values("PASSWORD");
  const std::string label = name_.empty() ? std::string("database") : "'" + name_ + "'";
  if (login.database.empty()) {
    throw rtl::EDatabaseError("Cannot log in to " + label +
                              ": no database given (parameter DATABASE NAME)");
  }
  std::unique_ptr<EngineSession> engine = Opener()(login);
  if (!engine) throw rtl::EDatabaseError("Cannot log in to " + label);
  handle_ = std::make_shared<HandleData>(session_, std::move(engine));
  // Registers the new handle so that its Handle() value can later be adopted through SetHandle.
  Handles()[handle_.get()] = handle_;
  engine_ = handle_->engine.get();
  adopted_ = false;
  TStatementLogEntry entry;
  entry.text = "CONNECT";
  // The login is logged as CONNECT with each parameter line, passwords masked.
  for (int i = 0; i < params_.Count(); ++i) entry.params.Add(MaskSecrets(params_[i]));
  log_.push_back(std::move(entry));
  if (AfterConnect) {
    try {
      AfterConnect(*this);
    } catch (...) {
      // A session without its role and settings must not stay in use.
      Close();
      throw;
    }
  }
}

void TDatabase::Release() {
  // Drops only this connection's share. The engine session closes when no other connection holds
  // the same HandleData.
  handle_.reset();
  engine_ = nullptr;
  adopted_ = false;
}

void TDatabase::Close() {
  CloseDataSets();
  Release();
}

void* TDatabase::Handle() const { return handle_.get(); }

void TDatabase::SetHandle(void* handle) {
  // Adopting the handle already held does nothing. Null always falls through to Close.
  if (handle == handle_.get() && handle) return;
  Close();
  if (!handle) return;
  auto& handles = Handles();
  const auto it = handles.find(handle);
  // An address never registered, or one whose handle is already gone, locks to null and raises the
  // same error as a foreign handle, with the connection already closed.
  std::shared_ptr<HandleData> data = it == handles.end() ? nullptr : it->second.lock();
  if (!data || data->session != session_)
    throw rtl::EDatabaseError("Database handle owned by a different session");
  handle_ = std::move(data);
  engine_ = handle_->engine.get();
  adopted_ = true;
}

bool TDatabase::InTransaction() const { return engine_ && engine_->InTransaction(); }

void TDatabase::StartTransaction() {
  if (!engine_) throw rtl::EDatabaseError("Cannot perform this operation on a closed database");
  // Open cursors are read to their end before the transaction begins.
  DrainCursors();
  engine_->StartTransaction();
}

void TDatabase::Commit() {
  if (!engine_) throw rtl::EDatabaseError("Cannot perform this operation on a closed database");
  DrainCursors();
  if (engine_->InTransaction()) engine_->Commit();
  // Each dataset settles the applied flags of its cached rows; true means they are kept.
  for (TDataSet* dataset : std::vector<TDataSet*>(datasets_)) dataset->TransactionEnded(true);
}

void TDatabase::Rollback() {
  if (!engine_) throw rtl::EDatabaseError("Cannot perform this operation on a closed database");
  DrainCursors();
  const bool active = engine_->InTransaction();
  if (active) engine_->Rollback();
  // Changes written in a transaction that a PL/SQL block already committed
  // stay written.
  for (TDataSet* dataset : std::vector<TDataSet*>(datasets_)) dataset->TransactionEnded(!active);
}

void TDatabase::CloseDataSets() {
  for (TDataSet* dataset : std::vector<TDataSet*>(datasets_)) dataset->Close();
}

EngineSession& TDatabase::Engine() {
  // Logs in lazily. Open raises when it cannot, so the dereference always has a session.
  if (!engine_) Open();
  return *engine_;
}

std::unique_ptr<EngineStatement> TDatabase::Prepare(std::string_view text) {
  // Blank text raises before logging in, so an empty statement never opens a connection.
  if (rtl::Trim(text).empty()) throw rtl::EDatabaseError("No SQL statement available");
  EngineSession& engine = Engine();
  DrainCursors();
  return engine.Prepare(text);
}

void TDatabase::BindParams(EngineStatement& statement, const TParams& params) {
  for (const std::string& name : statement.ParamNames()) {
    const TParam* param = params.FindParam(name);
    // Missing and null params both bind as null. Blob types bind raw bytes taken from their string
    // form.
    if (!param || param->IsNull()) {
      statement.Bind(name, rtl::Variant::Null());
    } else if (IsBlobType(param->DataType())) {
      statement.BindBytes(name, param->Value().AsString());
    } else {
      statement.Bind(name, param->Value());
    }
  }
}

namespace {

void AddBind(TStatementLogEntry& entry, const std::string& name, const TParam* param) {
  std::string value = param ? param->AsString() : std::string();
  // A bind named PASSWORD, in any case, shows the mask instead of its value.
  if (rtl::SameText(name, "PASSWORD")) value = "********";
  entry.params.Add(name + "=" + value);
}

}  // namespace

void TDatabase::Log(std::string_view text, const EngineStatement& statement, const TParams& params,
                    int64_t rows_affected) {
  TStatementLogEntry entry;
  // Text is masked before it is stored; bind values come from params in the statement's own name
  // order.
  entry.text = MaskSecrets(text);
  for (const std::string& name : statement.ParamNames())
    AddBind(entry, name, params.FindParam(name));
  entry.rows_affected = rows_affected;
  log_.push_back(std::move(entry));
  while (log_.size() > kLogLimit) log_.pop_front();
}

void TDatabase::LogFailure(std::string_view text, const EngineStatement* statement,
                           const TParams& params, const std::string& error) {
  // Failures are dropped unless SetLogFailedStatements(true) was called.
  if (!log_failures_) return;
  TStatementLogEntry entry;
  entry.text = MaskSecrets(text);
  if (statement) {
    for (const std::string& name : statement->ParamNames())
      AddBind(entry, name, params.FindParam(name));
  } else {
    // With no statement, the text failed to prepare, so every entry of params is listed in its own
    // order.
    for (int i = 0; i < params.Count(); ++i) AddBind(entry, params[i].Name(), &params[i]);
  }
  entry.error = MaskSecrets(error);
  log_.push_back(std::move(entry));
  while (log_.size() > kLogLimit) log_.pop_front();
}

void TDatabase::AttachDataSet(TDataSet* dataset) {
  // Attaching twice keeps one entry.
  if (std::find(datasets_.begin(), datasets_.end(), dataset) == datasets_.end())
    datasets_.push_back(dataset);
}

void TDatabase::DetachDataSet(TDataSet* dataset) {
  datasets_.erase(std::remove(datasets_.begin(), datasets_.end(), dataset), datasets_.end());
  // Also leaves the cursor list, so DrainCursors never reads a detached dataset.
  RemoveCursor(dataset);
}

void TDatabase::AddCursor(TDataSet* dataset) {
  // Without a handle there is no engine cursor to track.
  if (handle_) handle_->cursors.push_back(dataset);
}

void TDatabase::RemoveCursor(const TDataSet* dataset) {
  if (!handle_) return;
  auto& cursors = handle_->cursors;
  cursors.erase(std::remove(cursors.begin(), cursors.end(), dataset), cursors.end());
}

void TDatabase::DrainCursors() {
  if (!handle_ || handle_->cursors.empty()) return;
  // Keep the handle alive while the cursors read; each leaves the list when
  // it reaches its end.
  const std::shared_ptr<HandleData> handle = handle_;
  // Takes cursors from the back. The RemoveCursor after each FetchAll makes the loop end even if a
  // dataset does not remove itself.
  while (!handle->cursors.empty()) {
    TDataSet* dataset = handle->cursors.back();
    dataset->FetchAll();
    RemoveCursor(dataset);
  }
}

std::string MaskSecrets(std::string_view text) {
  std::string result(text);
  // SET ROLE <role> IDENTIFIED BY <password>
  size_t from = 0;
  for (;;) {
    // Upper-cased again on each pass, because a replacement changes the text's length and
    // positions.
    const std::string upper = rtl::UpperCase(result);
    const size_t at = upper.find("IDENTIFIED BY", from);
    if (at == std::string::npos) break;
    // 13 is the length of "IDENTIFIED BY"; the search resumes after it.
    size_t start = at + 13;
    from = start;
    // Only an IDENTIFIED BY with SET ROLE somewhere before it is masked; others are skipped.
    if (upper.rfind("SET ROLE", at) == std::string::npos) continue;
    while (start < result.size() && (result[start] == ' ' || result[start] == '\t')) ++start;
    size_t end = start;
    // A quoted password is masked together with its quotes, and an unclosed quote masks to the
    // end. An unquoted one runs up to whitespace, ";" or ",". For example, SET ROLE r IDENTIFIED
    // BY "a b"; becomes SET ROLE r IDENTIFIED BY ********;.
    if (end < result.size() && result[end] == '"') {
      end = result.find('"', end + 1);
      end = end == std::string::npos ? result.size() : end + 1;
    } else {
      while (end < result.size() &&
             std::string_view(" \t\r\n;,").find(result[end]) == std::string_view::npos)
        ++end;
    }
    if (end > start) result.replace(start, end - start, "********");
    // Resumes after the 8-character mask, so the mask itself is not scanned again.
    from = start + 8;
  }
  // PASSWORD=<value> lines
  std::string masked;
  size_t line_start = 0;
  // Splits on CR or LF and keeps each separator, so a CRLF yields an empty line between the two
  // characters and the text is rebuilt unchanged apart from masks.
  while (line_start <= result.size()) {
    size_t line_end = result.find_first_of("\r\n", line_start);
    if (line_end == std::string::npos) line_end = result.size();
    std::string_view line = std::string_view(result).substr(line_start, line_end - line_start);
    const size_t eq = line.find('=');
    // The key matches after trimming and ignoring case: "  password = x" becomes "  password
    // =********".
    if (eq != std::string_view::npos && rtl::SameText(rtl::Trim(line.substr(0, eq)), "PASSWORD")) {
      masked.append(line.substr(0, eq + 1)).append("********");
    } else {
      masked.append(line);
    }
    if (line_end == result.size()) break;
    masked.push_back(result[line_end]);
    line_start = line_end + 1;
  }
  return masked;
}

}  // namespace db
