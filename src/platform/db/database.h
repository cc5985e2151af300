#pragma once

// The database client's sessions and connections: TSession, a registry of
// named connections (the process has "Default"); TDatabase, a connection
// that logs in by itself through the engine opener (the embedded engine
// unless a test puts another in place) or adopts the engine session of
// another connection's handle, with its transactions and a log of the
// statements it ran (secrets masked). A connection registers itself in one
// session registry (neither owns the other); an engine session lives as long
// as any connection that logged in with it or adopted it. The datasets of a
// connection register themselves and are closed when it closes.
// Single-threaded: the registries are process-wide and unguarded.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/engine.h"
#include "db/params.h"
#include "rtl/string_list.h"

namespace db {

class TDatabase;
class TDataSet;

// A registry of connections. The process has the session "Default"; further
// sessions may be created (each connection and each handle belongs to one).
class TSession {
 public:
  explicit TSession(std::string name);
  ~TSession();
  TSession(const TSession&) = delete;
  TSession& operator=(const TSession&) = delete;

  const std::string& SessionName() const { return name_; }
  // The connection registered under `name`, compared ignoring case.
  TDatabase* FindDatabase(std::string_view name) const;
  const std::vector<TDatabase*>& Databases() const { return databases_; }

 private:
  friend class TDatabase;
  std::string name_;
  std::vector<TDatabase*> databases_;
};

// The process-wide session "Default".
TSession& Session();

// How a connection logs in by itself. By default the embedded engine's
// OpenEngineSession; tests and tools may put another opener in place (an
// empty function restores the default).
using EngineOpener = std::function<std::unique_ptr<EngineSession>(const EngineLogin&)>;
void SetEngineOpener(EngineOpener opener);

// One statement as the connection ran it. Secrets are masked.
struct TStatementLogEntry {
  std::string text;
  rtl::TStringList params;     // name=value, in binding order
  int64_t rows_affected = -1;  // -1 for queries and logins
  std::string error;           // why the statement failed; empty when it ran
};

// A database connection (in place of the original's TDatabase).
//
// Self-login reads from Params: the database file from "DATABASE NAME", else
// "PATH", else "SERVER NAME"; the user from "USER NAME"; the password from
// "PASSWORD".
class TDatabase {
 public:
  explicit TDatabase(TSession& session = db::Session());
  ~TDatabase();
  TDatabase(const TDatabase&) = delete;
  TDatabase& operator=(const TDatabase&) = delete;

  TSession& Session() const { return *session_; }
  const std::string& DatabaseName() const { return name_; }
  // Registers the connection under the name in its session; raises when
  // another connection of the session already uses it, or while connected.
  void SetDatabaseName(std::string name);

  const rtl::TStringList& Params() const { return params_; }
  // Raises EDatabaseError while the connection holds a handle.
  void SetParams(const rtl::TStringList& params);

  bool Connected() const { return engine_ != nullptr; }
  void SetConnected(bool value);
  // Logs in with Params when not connected, then fires AfterConnect. A
  // failure in AfterConnect closes the connection again and passes on.
  void Open();
  // Closes the open datasets and releases the handle; an adopted handle is
  // released without closing the session it came from.
  void Close();

  // The engine session as a handle another connection of the same session
  // registry may adopt; null when not connected.
  void* Handle() const;
  // Adopts a handle: releases the current one, then runs in the handle's
  // engine session. No login, no AfterConnect. A handle of another session
  // raises "Database handle owned by a different session" and leaves the
  // connection closed. Null releases the handle.
  void SetHandle(void* handle);
  // True while the handle in use was adopted rather than logged in here.
  bool HandleAdopted() const { return adopted_; }

  // Transactions belong to the engine session (shared after adoption).
  bool InTransaction() const;
  void StartTransaction();
  // Commit and Rollback do nothing when no transaction is active (a COMMIT
  // inside a PL/SQL block may have ended it already).
  void Commit();
  void Rollback();

  // Open datasets that use this connection.
  const std::vector<TDataSet*>& DataSets() const { return datasets_; }
  int DataSetCount() const { return static_cast<int>(datasets_.size()); }
  void CloseDataSets();

  std::function<void(TDatabase&)> AfterConnect;

  // The statement log: the last entries, oldest first.
  const std::deque<TStatementLogEntry>& StatementLog() const { return log_; }
  void ClearStatementLog() { log_.clear(); }
  // Whether statements that fail are logged too, with their error (not by
  // default).
  void SetLogFailedStatements(bool value) { log_failures_ = value; }

  // For datasets and update objects of this layer.
  EngineSession& Engine();  // logs in when needed
  std::unique_ptr<EngineStatement> Prepare(std::string_view text);
  // Binds every parameter of `statement` from `params` (null when missing).
  static void BindParams(EngineStatement& statement, const TParams& params);
  void Log(std::string_view text, const EngineStatement& statement, const TParams& params,
           int64_t rows_affected);
  // A statement that failed, with the error's message, when failures are
  // logged; `statement` is null when it could not be prepared (the binds are
  // then those of `params`).
  void LogFailure(std::string_view text, const EngineStatement* statement, const TParams& params,
                  const std::string& error);
  void AttachDataSet(TDataSet* dataset);
  void DetachDataSet(TDataSet* dataset);
  // Datasets still reading from an open engine cursor of this connection's
  // engine session. Every statement and transaction step of the session
  // first reads them to the end, so no cursor sees the session change under
  // it.
  void AddCursor(TDataSet* dataset);
  void RemoveCursor(const TDataSet* dataset);
  void DrainCursors();

 private:
  friend class TSession;
  struct HandleData;
  static std::map<const void*, std::weak_ptr<HandleData>>& Handles();
  void Release();

  TSession* session_;
  std::string name_;
  rtl::TStringList params_;
  std::shared_ptr<HandleData> handle_;
  EngineSession* engine_ = nullptr;
  bool adopted_ = false;
  std::vector<TDataSet*> datasets_;
  std::deque<TStatementLogEntry> log_;
  bool log_failures_ = false;
};

// Masks secrets in a logged text: the password of "SET ROLE ... IDENTIFIED
// BY" and the value of "PASSWORD=" lines.
std::string MaskSecrets(std::string_view text);

}  // namespace db
