#pragma once

#include <string>

#include "db/database.h"

// What the host writes before it hands its database session to the plug-in.
// Single-threaded.
namespace host {

// The hand-over rows of NORVA.NORVA_SESSION: "*BDE*" and the parameter name
// (LANGUAGE, SERVER NAME, USER NAME, DEFAULT COMPANY), its value, the order.
// No password row: the library works inside this session.
void WriteHandOverRows(db::TDatabase& database, int language, const std::string& server,
                       int company);
// Opens the host's connection "Host" on the database file (the default
// catalog registered first) and writes the hand-over rows.
void OpenHostDatabase(db::TDatabase& database, const std::string& file, int language, int company);

}  // namespace host
