// Sequences: each schema's sequence table, NEXTVAL and CURRVAL.
#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/session_impl.h"
#include "rtl/exceptions.h"
#include "rtl/text.h"

namespace db::engine {

bool SessionImpl::SequenceExists(std::string_view schema, std::string_view name) {
  const std::string key = rtl::UpperCase(schema) + "." + rtl::UpperCase(name);
  auto it = sequences_.find(key);
  if (it != sequences_.end() && it->second) return true;
  const std::string sql =
      "SELECT 1 FROM " + QuoteIdent(rtl::UpperCase(schema)) + ".ENGINE_SEQUENCES WHERE NAME = ?1";
  sqlite3_stmt* stmt = nullptr;
  // A schema without a sequence table has no sequences; a file that cannot
  // be read says why.
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    if (sqlite3_errcode(db) == SQLITE_ERROR) return false;
    RaiseSqlite();
  }
  const std::string n = rtl::UpperCase(name);
  sqlite3_bind_text(stmt, 1, n.c_str(), -1, SQLITE_TRANSIENT);
  const int rc = sqlite3_step(stmt);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    sqlite3_reset(stmt);
    sqlite3_finalize(stmt);
    RaiseSqlite();
  }
  sqlite3_finalize(stmt);
  const bool found = rc == SQLITE_ROW;
  if (found) sequences_[key] = true;
  return found;
}

// NEXTVAL gives NEXT_VALUE and stores NEXT_VALUE + INCREMENT_BY, in one
// statement, while both stay exact 64-bit integers. The last value of the
// range, whose successor would pass 9223372036854775807 (or
// -9223372036854775808), is given by TakeLastValue. No value is ever given
// twice.
int64_t SessionImpl::NextVal(const std::string& schema, const std::string& name) {
  sqlite3_stmt*& stmt = seq_stmts_[schema];
  if (!stmt) {
    const std::string sql =
        "UPDATE " + QuoteIdent(schema) +
        ".ENGINE_SEQUENCES SET NEXT_VALUE = NEXT_VALUE + INCREMENT_BY WHERE NAME = ?1 "
        "AND typeof(NEXT_VALUE) = 'integer' AND typeof(INCREMENT_BY) = 'integer' "
        "AND CASE WHEN INCREMENT_BY > 0 THEN NEXT_VALUE <= 9223372036854775807 - INCREMENT_BY "
        "WHEN INCREMENT_BY < 0 THEN NEXT_VALUE >= -9223372036854775807 - 1 - INCREMENT_BY "
        "ELSE 0 END "
        "RETURNING NEXT_VALUE - INCREMENT_BY";
    if (sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) !=
        SQLITE_OK) {
      sqlite3_finalize(stmt);
      stmt = nullptr;
      if (sqlite3_errcode(db) == SQLITE_ERROR) RaiseOracleError(2289, "sequence does not exist");
      RaiseSqlite();
    }
  }
  for (;;) {
    sqlite3_reset(stmt);
    sqlite3_bind_text(stmt, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    BeforeWrite();
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
      const int64_t v = sqlite3_column_int64(stmt, 0);
      while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      }
      sqlite3_reset(stmt);
      currval_[schema + "." + name] = v;
      return v;
    }
    if (rc != SQLITE_DONE) RaiseSqlite(stmt);
    sqlite3_reset(stmt);
    if (const auto last = TakeLastValue(schema, name)) {
      currval_[schema + "." + name] = *last;
      return *last;
    }
    // Another session advanced the sequence in between: take the next value
    // it left.
  }
}

// Why NEXTVAL's advance changed no row: no such sequence (ORA-02289), an
// increment that is not a non-zero integer (ORA-04002), a next value past the
// range, where the sequence has given its last value (ORA-08004), or one that
// is no whole number, a damaged row. A whole next value whose successor would
// pass the range is the last value: it is given, and NEXT_VALUE keeps the
// value past the range as a floating-point number. Empty when another session
// changed the row in between.
std::optional<int64_t> SessionImpl::TakeLastValue(const std::string& schema,
                                                  const std::string& name) {
  const std::string table = QuoteIdent(schema) + ".ENGINE_SEQUENCES";
  const std::string sql =
      "SELECT typeof(INCREMENT_BY) = 'integer', INCREMENT_BY, "
      "typeof(NEXT_VALUE), NEXT_VALUE FROM " +
      table + " WHERE NAME = ?1";
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    RaiseSqlite();
  }
  sqlite3_bind_text(stmt, 1, name.c_str(), -1, SQLITE_TRANSIENT);
  const int rc = sqlite3_step(stmt);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    sqlite3_reset(stmt);
    sqlite3_finalize(stmt);
    RaiseSqlite();
  }
  const bool found = rc == SQLITE_ROW;
  const bool integral = found && sqlite3_column_int(stmt, 0) != 0;
  const int64_t increment = found ? sqlite3_column_int64(stmt, 1) : 0;
  const int next_type = found ? sqlite3_column_type(stmt, 3) : SQLITE_NULL;
  const int64_t next = next_type == SQLITE_INTEGER ? sqlite3_column_int64(stmt, 3) : 0;
  const double real_next = next_type == SQLITE_FLOAT ? sqlite3_column_double(stmt, 3) : 0;
  sqlite3_finalize(stmt);
  if (!found) RaiseOracleError(2289, "sequence does not exist");
  if (!integral || increment == 0) RaiseOracleError(4002, "INCREMENT must be a non-zero integer");
  if (std::fabs(real_next) >= 0x1p63)
    RaiseOracleError(8004, "sequence " + name + ".NEXTVAL " +
                               (real_next > 0 ? "exceeds MAXVALUE" : "goes below MINVALUE") +
                               " and cannot be instantiated");
  if (next_type != SQLITE_INTEGER)
    RaiseOracleError(1578, "ORACLE data block corrupted: sequence " + schema + "." + name +
                               " is damaged: its NEXT_VALUE is not a whole number");
  int64_t successor;
  if (!__builtin_add_overflow(next, increment, &successor)) return std::nullopt;
  const std::string update = "UPDATE " + table +
                             " SET NEXT_VALUE = ?2 WHERE NAME = ?1 AND typeof(NEXT_VALUE) = "
                             "'integer' AND NEXT_VALUE = ?3 AND typeof(INCREMENT_BY) = 'integer' "
                             "AND INCREMENT_BY = ?4";
  if (sqlite3_prepare_v2(db, update.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    RaiseSqlite();
  }
  sqlite3_bind_text(stmt, 1, name.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_double(
      stmt, 2,
      static_cast<double>(static_cast<long double>(next) + static_cast<long double>(increment)));
  sqlite3_bind_int64(stmt, 3, next);
  sqlite3_bind_int64(stmt, 4, increment);
  if (sqlite3_step(stmt) != SQLITE_DONE) {
    sqlite3_reset(stmt);
    sqlite3_finalize(stmt);
    RaiseSqlite();
  }
  const bool taken = sqlite3_changes64(db) != 0;
  sqlite3_finalize(stmt);
  if (!taken) return std::nullopt;
  return next;
}

int64_t SessionImpl::CurrVal(const std::string& schema, const std::string& name) {
  auto it = currval_.find(schema + "." + name);
  if (it == currval_.end())
    RaiseOracleError(8002, "sequence " + name + ".CURRVAL is not yet defined in this session");
  return it->second;
}

int64_t SessionImpl::SequenceInRow(const std::string& schema, const std::string& name,
                                   int64_t statement, int ref) {
  SequenceRow& row = sequence_rows_[schema + "." + name];
  if (row.statement != statement ||
      std::find(row.refs.begin(), row.refs.end(), ref) != row.refs.end() || row.refs.empty()) {
    row.value = NextVal(schema, name);
    row.statement = statement;
    row.refs.clear();
  }
  row.refs.push_back(ref);
  return row.value;
}

void CreateSequence(Session& session, std::string_view qualified_name, int64_t start,
                    int64_t increment) {
  const std::string q = rtl::UpperCase(qualified_name);
  const size_t dot = q.find('.');
  if (dot == std::string::npos) RaiseOracleError(2289, "sequence does not exist");
  const std::string schema = q.substr(0, dot), name = q.substr(dot + 1);
  if (!session.GetCatalog().HasSchema(schema))
    RaiseOracleError(1918, "user '" + schema + "' does not exist");
  char* sql = sqlite3_mprintf(
      "INSERT OR REPLACE INTO \"%w\".ENGINE_SEQUENCES (NAME, NEXT_VALUE, INCREMENT_BY) "
      "VALUES (%Q, %lld, %lld)",
      schema.c_str(), name.c_str(), static_cast<long long>(start),
      static_cast<long long>(increment));
  const std::string text = sql;
  sqlite3_free(sql);
  session.ExecuteScript(text);
}

}  // namespace db::engine
