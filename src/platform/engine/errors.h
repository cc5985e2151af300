#pragma once

// The engine's errors: rtl::EDBEngineError carrying Oracle's "ORA-nnnnn: ..."
// text, and the mapping of SQLite's own failure messages onto those codes.
// Stateless; safe from any thread.

#include <string>
#include <string_view>

namespace db::engine {

// Raises rtl::EDBEngineError with "ORA-nnnnn: message" (code 1..99999).
[[noreturn]] void RaiseOracleError(int code, std::string_view message);
// Oracle's RAISE_APPLICATION_ERROR: code -20999..-20000 (or 20000..20999),
// message "ORA-20nnn: message".
[[noreturn]] void RaiseApplicationError(int code, std::string_view message);

// The Oracle-style error text for an SQLite failure message. Messages that
// would carry a statement's text (which may hold secrets) are reduced to
// their code.
std::string OracleMessage(std::string_view sqlite_message);

}  // namespace db::engine
