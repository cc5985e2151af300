// Sequences: each schema's sequence table, NEXTVAL and CURRVAL.
#include <algorithm>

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
// statement. Both stay exact 64-bit integers: when the stored value would pass
// 9223372036854775807 (or -9223372036854775808), no row is changed, so that
// no value is ever given twice, and NEXTVAL fails with ORA-08004.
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
  sqlite3_reset(stmt);
  sqlite3_bind_text(stmt, 1, name.c_str(), -1, SQLITE_TRANSIENT);
  BeforeWrite();
  int rc = sqlite3_step(stmt);
  if (rc != SQLITE_ROW) {
    if (rc == SQLITE_DONE) {
      sqlite3_reset(stmt);
      RaiseSequenceRefusal(schema, name);
    }
    RaiseSqlite(stmt);
  }
  const int64_t v = sqlite3_column_int64(stmt, 0);
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
  }
  sqlite3_reset(stmt);
  currval_[schema + "." + name] = v;
  return v;
}

// Why NEXTVAL gave no value: no such sequence, an increment that is not a
// non-zero integer, or the end of its range.
void SessionImpl::RaiseSequenceRefusal(const std::string& schema, const std::string& name) {
  const std::string sql = "SELECT typeof(INCREMENT_BY) = 'integer', INCREMENT_BY FROM " +
                          QuoteIdent(schema) + ".ENGINE_SEQUENCES WHERE NAME = ?1";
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
  sqlite3_finalize(stmt);
  if (!found) RaiseOracleError(2289, "sequence does not exist");
  if (!integral || increment == 0) RaiseOracleError(4002, "INCREMENT must be a non-zero integer");
  RaiseOracleError(8004, "sequence " + name + ".NEXTVAL " +
                             (increment > 0 ? "exceeds MAXVALUE" : "goes below MINVALUE") +
                             " and cannot be instantiated");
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
