#pragma once

#include <string>

#include "db/database.h"

// The statements a connection ran, as --sql-log writes them: oldest first,
// each its text, then "-- NAME=value" per bind, then "-- failed: MESSAGE" for
// a statement that failed, then an empty line; a first line says so when the
// connection's log is full and earlier statements are gone. Secrets come
// masked from the connection.
namespace host {

// The plug-in's connection, which adopts the host's handle.
inline constexpr const char* kConexaoPlugin = "Data_Base";

std::string StatementLogText(const db::TDatabase& connection);

}  // namespace host
