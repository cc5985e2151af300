#pragma once

// The library's connection (core::kNomeConexao) of the default session over
// a private in-memory database with the product's schema, for the tests that
// link the library's rooms directly.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/database_helpers.h"
#include "database/database.h"
#include "database/fixtures.h"
#include "db/database.h"
#include "db/query.h"
#include "engine/session.h"
#include "rtl/format_settings.h"

namespace core_test {

// The statements a connection ran, each as its first line with its binds as
// "name=value" after " # ".
inline std::vector<std::string> StatementTexts(const db::TDatabase& database) {
  std::vector<std::string> texts;
  for (const db::TStatementLogEntry& entry : database.StatementLog()) {
    std::string text = entry.text.substr(0, entry.text.find("\r\n"));
    for (int i = 0; i < entry.params.Count(); ++i) text += (i ? ", " : " # ") + entry.params[i];
    texts.push_back(text);
  }
  return texts;
}

class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rtl::InitFormatSettings();
    database::RegisterDefaultCatalog();
    db::SetEngineOpener([](const db::EngineLogin&) { return database::CreateMemoryDatabase(); });
    connection_ = std::make_unique<db::TDatabase>();
    connection_->SetDatabaseName(core::kNomeConexao);
    connection_->SetParams(rtl::TStringList{"DATABASE NAME=:memory:"});
    connection_->Open();
  }
  void TearDown() override {
    connection_.reset();
    db::SetEngineOpener(nullptr);
    rtl::InitFormatSettings();
  }

  db::engine::Session& Engine() { return *db::engine::AsEngineSession(&connection_->Engine()); }

  // The statements run on the connection since the last call, lines joined
  // by " | ", each with its binds as "name=value" after " # ".
  std::vector<std::string> Statements() {
    std::vector<std::string> result;
    for (const db::TStatementLogEntry& entry : connection_->StatementLog()) {
      std::string text;
      for (char c : entry.text) {
        if (c == '\r') continue;
        text += c == '\n' ? std::string(" | ") : std::string(1, c);
      }
      if (text.size() >= 3 && text.compare(text.size() - 3, 3, " | ") == 0)
        text.resize(text.size() - 3);
      for (int i = 0; i < entry.params.Count(); ++i) text += (i ? ", " : " # ") + entry.params[i];
      result.push_back(text);
    }
    connection_->ClearStatementLog();
    return result;
  }

  // The rows of a statement, fields joined by '|'.
  std::vector<std::string> Rows(const std::string& text) {
    db::TQuery query;
    query.SetDatabaseName(core::kNomeConexao);
    query.SQL().Add(text);
    query.Open();
    std::vector<std::string> rows;
    for (; !query.Eof(); query.Next()) {
      std::string row;
      for (int i = 0; i < query.FieldCount(); ++i)
        row += (i ? "|" : "") + query.Fields(i).AsString();
      rows.push_back(row);
    }
    connection_->ClearStatementLog();
    return rows;
  }

  std::unique_ptr<db::TDatabase> connection_;
};

}  // namespace core_test
