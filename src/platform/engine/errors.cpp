// Oracle-style errors and the mapping of SQLite failures onto Oracle codes.
#include "engine/errors.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

#include "rtl/exceptions.h"
#include "rtl/text.h"

namespace db::engine {

namespace {

// Why a file operation failed, in plain words.
std::string SystemCause(int system_error, const char* otherwise) {
  // Zero means no errno was recorded, so the caller's fallback text is used. The common causes get
  // fixed phrases, and any other errno takes the system's own message in lower case.
  switch (system_error) {
    case 0:
      return otherwise;
    case ENOENT:
      return "no such file";
    case EACCES:
    case EPERM:
      return "permission denied";
    case EISDIR:
      return "it is a directory";
    case ENOSPC:
      return "the disk is full";
    case EROFS:
      return "the file system is read-only";
    default:
      return rtl::LowerCase(std::generic_category().message(system_error));
  }
}

}  // namespace

// The code is zero-padded to five digits: 942 gives "ORA-00942: " followed by the message. The
// 16-byte buffer holds that prefix for any code of up to five digits.
void RaiseOracleError(int code, std::string_view message) {
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "ORA-%05d: ", code);
  throw rtl::EDBEngineError(prefix + std::string(message));
}

// Always ORA-03001, with the construct's name appended to the fixed text.
void Unimplemented(std::string_view construct) {
  RaiseOracleError(3001, "unimplemented feature: " + std::string(construct));
}

void RaiseApplicationError(int code, std::string_view message) {
  const int c = code < 0 ? -code : code;
  if (c < 20000 || c > 20999)
    RaiseOracleError(21000, "error number argument to raise_application_error of " +
                                std::to_string(code) + " is out of range");
  RaiseOracleError(c, message);
}

// The tests run in order and the first match wins. A text that already starts with "ORA-" passes
// through unchanged. Prefix tests (rfind at 0) and substring tests (find) then pick a code.
// Anything unmatched becomes ORA-00900 for a syntax error, or ORA-00600 otherwise.
std::string OracleMessage(std::string_view m) {
  if (m.rfind("ORA-", 0) == 0) return std::string(m);
  auto after = [&](std::string_view prefix) { return std::string(m.substr(prefix.size())); };
  if (m.rfind("no such table", 0) == 0) return "ORA-00942: table or view does not exist";
  if (m.rfind("no such column: ", 0) == 0) {
    std::string col = after("no such column: ");
    std::string quoted;
    size_t start = 0;
    // Each dotted part of the column name is upper-cased and quoted separately: "t.c" becomes
    // "T"."C". A name without a dot yields one quoted part.
    for (;;) {
      const size_t dot = col.find('.', start);
      if (!quoted.empty()) quoted += '.';
      quoted += '"' +
                rtl::UpperCase(
                    col.substr(start, dot == std::string::npos ? std::string::npos : dot - start)) +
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
  // Any message containing "locked" maps to ORA-00054, whether or not it names the database.
  if (m.find("database is locked") != std::string_view::npos ||
      m.find("locked") != std::string_view::npos)
    return "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired";
  if (m.find("misuse of aggregate") != std::string_view::npos)
    return "ORA-00934: group function is not allowed here";
  // An analytic function where Oracle takes none: in WHERE, GROUP BY or
  // another's OVER clause.
  if (m.find("misuse of window function") != std::string_view::npos)
    return "ORA-30483: window functions are not allowed here";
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
        "too many arguments on function", "too many columns", "string or blob too big",
        "too many FROM clause terms", "tables in a join",
        // Of a compound SELECT, a GROUP BY or an ORDER BY.
        "too many terms in"})
    if (m.find(limit) != std::string_view::npos)
      return "ORA-03001: unimplemented feature: statement beyond the engine's limits (" +
             std::string(m) + ")";
  // Other texts may quote the statement ("near \"...\""), which may hold
  // secrets: only what comes before a quotation is kept.
  const std::string plain(m.substr(0, std::min(m.find('"'), m.find('\''))));
  // Before this line, plain is cut at the first double or single quote, whichever comes first;
  // with neither, both finds give npos and the whole message is kept. A syntax error carries none
  // of SQLite's text, only ORA-00900.
  if (m.find("syntax error") != std::string_view::npos) return "ORA-00900: invalid SQL statement";
  // Example: `unrecognized token: "#"` keeps only "unrecognized token:" after trimming, giving
  // ORA-00600 with arguments [sqlite], [unrecognized token:].
  return "ORA-00600: internal error code, arguments: [sqlite], [" + rtl::Trim(plain) + "]";
}

// Only the primary code, the low eight bits of the extended code, chooses the case. File-level
// failures get a code that names the file and its cause. A constraint failure from a trigger gets
// ORA-04088. Everything else, including other constraint failures, falls through to the message
// mapping.
std::string OracleMessage(const SqliteFailure& f) {
  const std::string& file = f.file;
  switch (f.code & 0xff) {
    case SQLITE_CANTOPEN:
      return "ORA-12154: TNS:could not resolve the connect identifier specified: cannot open " +
             file + ": " + SystemCause(f.system_error, "the file cannot be opened");
    case SQLITE_NOTADB:
      return "ORA-01578: ORACLE data block corrupted: cannot open " + file +
             ": file is not a database";
    case SQLITE_CORRUPT:
      return "ORA-01578: ORACLE data block corrupted: " + file + " is damaged";
    case SQLITE_BUSY:
      return "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired: " +
             file + " is locked by another session";
    case SQLITE_READONLY:
      return "ORA-16000: database open for read-only access: " + file + " is read-only";
    case SQLITE_FULL:
      return "ORA-01653: unable to extend table: " + file + " cannot grow: the disk is full";
    case SQLITE_IOERR:
      // The extended code separates reads, plain or short, from every other I/O failure, which is
      // reported as a write error.
      if (f.code == SQLITE_IOERR_READ || f.code == SQLITE_IOERR_SHORT_READ)
        return "ORA-01115: IO error reading block from file " + file + ": " +
               SystemCause(f.system_error, "read failed");
      return "ORA-01114: IO error writing block to file " + file + ": " +
             SystemCause(f.system_error, "write failed");
    case SQLITE_CONSTRAINT:
      // A trigger's message that already starts with "ORA-" is not wrapped, so it keeps its own
      // code through the message mapping's pass-through. The trigger's name is added in quotes
      // only when it is known.
      if (f.code == SQLITE_CONSTRAINT_TRIGGER && f.message.rfind("ORA-", 0) != 0)
        return "ORA-04088: error during execution of trigger" +
               (f.trigger.empty() ? std::string() : " '" + f.trigger + "'") + ": " + f.message;
      break;
    default:
      break;
  }
  return OracleMessage(f.message);
}

}  // namespace db::engine
