#pragma once

#include <memory>
#include <string>

#include "db/engine.h"

// A plain SQLite session behind the engine interface (no statement
// translation): enough to exercise the client with real rows and real
// transactions. Declared types pick the column kinds: NUMBER -> Number,
// INTEGER -> Integer, DATE -> DateTime (stored as day numbers), CLOB -> Memo,
// BLOB -> Blob, anything else -> String.
namespace dbtest {

std::unique_ptr<db::EngineSession> OpenBareSqlite(const std::string& file);

}  // namespace dbtest
