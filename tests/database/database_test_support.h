#pragma once

// Helpers of the database tests: a scratch folder per test, and reading
// query results as text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "database/database.h"
#include "database/sql_text.h"
#include "engine/session.h"
#include "scratch_dir.h"

namespace database_test {

using Binds = db::engine::RoutineContext::Binds;

// Every row of a query, each field in the sql command's text form.
inline std::vector<std::vector<std::string>> Rows(db::engine::Session& session,
                                                  const std::string& text,
                                                  const Binds& binds = {}) {
  auto query = session.Prepare(text);
  for (const auto& [name, value] : binds) query->Bind(name, value);
  query->Execute();
  std::vector<std::vector<std::string>> rows;
  while (query->Next()) {
    std::vector<std::string> row;
    for (int i = 0; i < query->ColumnCount(); ++i) {
      row.push_back(database::FieldText(query->Value(i), query->Column(i).kind));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// The first field of the first row in text form ("\N" for null, "" when
// there is no row).
inline std::string Value(db::engine::Session& session, const std::string& text,
                         const Binds& binds = {}) {
  auto rows = Rows(session, text, binds);
  return rows.empty() ? std::string() : rows[0][0];
}

// The message of the error the call raises ("" when it raises none).
template <typename F>
std::string ErrorOf(F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

}  // namespace database_test
