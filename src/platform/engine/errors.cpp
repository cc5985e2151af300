// Oracle-style errors and the mapping of SQLite failures onto Oracle codes.
#include "engine/errors.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "rtl/exceptions.h"
#include "rtl/text.h"

namespace db::engine {

namespace {

std::string Upper(std::string_view s) { return rtl::UpperCase(s); }

}  // namespace

void RaiseOracleError(int code, std::string_view message) {
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "ORA-%05d: ", code);
  throw rtl::EDBEngineError(prefix + std::string(message));
}

void RaiseApplicationError(int code, std::string_view message) {
  const int c = code < 0 ? -code : code;
  if (c < 20000 || c > 20999)
    RaiseOracleError(21000, "error number argument to raise_application_error of " +
                                std::to_string(code) + " is out of range");
  RaiseOracleError(c, message);
}

std::string OracleMessage(std::string_view m) {
  if (m.rfind("ORA-", 0) == 0) return std::string(m);
  auto after = [&](std::string_view prefix) { return std::string(m.substr(prefix.size())); };
  if (m.rfind("no such table", 0) == 0) return "ORA-00942: table or view does not exist";
  if (m.rfind("no such column: ", 0) == 0) {
    std::string col = after("no such column: ");
    std::string quoted;
    size_t start = 0;
    for (;;) {
      const size_t dot = col.find('.', start);
      if (!quoted.empty()) quoted += '.';
      quoted +=
          '"' +
          Upper(col.substr(start, dot == std::string::npos ? std::string::npos : dot - start)) +
          '"';
      if (dot == std::string::npos) break;
      start = dot + 1;
    }
    return "ORA-00904: " + quoted + ": invalid identifier";
  }
  if (m.rfind("UNIQUE constraint failed", 0) == 0 || m.rfind("PRIMARY KEY", 0) == 0)
    return "ORA-00001: unique constraint (" +
           (m.size() > 26 ? after("UNIQUE constraint failed: ") : "") + ") violated";
  if (m.rfind("NOT NULL constraint failed: ", 0) == 0)
    return "ORA-01400: cannot insert NULL into (" + after("NOT NULL constraint failed: ") + ")";
  if (m.rfind("FOREIGN KEY constraint failed", 0) == 0)
    return "ORA-02291: integrity constraint violated - parent key not found";
  if (m.rfind("CHECK constraint failed", 0) == 0) return "ORA-02290: check constraint violated";
  if (m.find("database is locked") != std::string_view::npos ||
      m.find("locked") != std::string_view::npos)
    return "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired";
  if (m.find("misuse of aggregate") != std::string_view::npos)
    return "ORA-00934: group function is not allowed here";
  if (m.find("wrong number of arguments") != std::string_view::npos)
    return "ORA-00909: invalid number of arguments";
  if (m.rfind("ambiguous column name", 0) == 0) return "ORA-00918: column ambiguously defined";
  if (m.find("ORDER BY term out of range") != std::string_view::npos)
    return "ORA-01785: ORDER BY item must be the number of a SELECT-list expression";
  if (m.rfind("Invalid argument to date", 0) == 0)
    return "ORA-01841: (full) year must be between -4713 and +9999, and not be 0";
  // The engine's limits: SQLite's texts name them and hold nothing of the
  // statement.
  for (const char* limit :
       {"parser stack overflow", "Expression tree is too large", "too many SQL variables",
        "too many arguments on function", "too many terms in compound SELECT", "too many columns",
        "string or blob too big", "too many FROM clause terms"})
    if (m.find(limit) != std::string_view::npos)
      return "ORA-03001: unimplemented feature: statement beyond the engine's limits (" +
             std::string(m) + ")";
  // Other texts may quote the statement ("near \"...\""), which may hold
  // secrets: only what comes before a quotation is kept.
  const std::string plain(m.substr(0, std::min(m.find('"'), m.find('\''))));
  if (m.find("syntax error") != std::string_view::npos) return "ORA-00900: invalid SQL statement";
  return "ORA-00600: internal error code, arguments: [sqlite], [" + rtl::Trim(plain) + "]";
}

}  // namespace db::engine
