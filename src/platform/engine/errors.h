#pragma once

// The engine's errors: rtl::EDBEngineError carrying Oracle's "ORA-nnnnn: ..."
// text, and the mapping of SQLite's failures onto those codes. Stateless;
// safe from any thread.

#include <string>
#include <string_view>

namespace db::engine {

// Raises rtl::EDBEngineError with "ORA-nnnnn: message" (code 1..99999).
[[noreturn]] void RaiseOracleError(int code, std::string_view message);
// ORA-03001 "unimplemented feature: construct".
[[noreturn]] void Unimplemented(std::string_view construct);
// Oracle's RAISE_APPLICATION_ERROR: code -20999..-20000 (or 20000..20999),
// message "ORA-20nnn: message".
[[noreturn]] void RaiseApplicationError(int code, std::string_view message);

// The Oracle-style error text for an SQLite failure message. Messages that
// would carry a statement's text (which may hold secrets) are reduced to
// their code.
std::string OracleMessage(std::string_view sqlite_message);

// A failure SQLite reported on a session's connection, with what the session
// knows of it.
struct SqliteFailure {
  int code = 0;          // SQLite's extended result code
  std::string message;   // SQLite's message
  std::string file;      // the database file it concerns, as the session was given it
  int system_error = 0;  // errno of the failed file operation, 0 when none
  std::string trigger;   // SCHEMA.NAME of the trigger whose RAISE failed, empty when unknown
};

// The Oracle-style text for a failure. A file's own trouble names the file
// and the cause: missing or unopenable (ORA-12154), not a database or damaged
// (ORA-01578), locked by another session past the lock timeout (ORA-00054),
// read-only (ORA-16000), full (ORA-01653), failing reads or writes (ORA-01115,
// ORA-01114). A trigger's RAISE with a message of its own is ORA-04088 naming
// the trigger; a message that is already Oracle's text stays as it is.
// Everything else is OracleMessage(message).
std::string OracleMessage(const SqliteFailure& failure);

}  // namespace db::engine
