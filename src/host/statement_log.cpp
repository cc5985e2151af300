/*
 * Turns a connection's statement log into the --sql-log text, one block per entry, with a note
 * written first once the log has reached its limit.
 */
#include "host/statement_log.h"

#include "rtl/text.h"

namespace host {

namespace {

// Entries a connection's statement log keeps.
constexpr size_t kStatementLogLimit = 1000;

}  // namespace

std::string StatementLogText(const db::TDatabase& connection) {
  std::string text;
  // The note needs a log that has reached the limit: a log of 999 entries gets none, and one of
  // 1000 gets it.
  if (connection.StatementLog().size() >= kStatementLogLimit)
    text += "-- the connection keeps its last " + std::to_string(kStatementLogLimit) +
            " statements; earlier ones are not shown\n\n";
  for (const db::TStatementLogEntry& entry : connection.StatementLog()) {
    for (const std::string& line : rtl::SplitLines(entry.text)) text += line + "\n";
    for (int i = 0; i < entry.params.Count(); ++i) text += "-- " + entry.params[i] + "\n";
    if (!entry.error.empty()) {
      std::string error = entry.error;
      // Line breaks become spaces so the failure stays on one "--" line; "a\nb" is written as "--
      // failed: a b".
      for (char& c : error)
        if (c == '\n' || c == '\r') c = ' ';
      text += "-- failed: " + error + "\n";
    }
    text += "\n";
  }
  return text;
}

}  // namespace host
