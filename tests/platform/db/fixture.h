#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "db/database.h"
#include "db/engine.h"
#include "db/query.h"
#include "engine/session.h"
#include "rtl/format_settings.h"

namespace dbtest {

// A connection "Data_Base" over a fresh file of the embedded engine,
// logged in on demand.
class DbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rtl::InitFormatSettings();
    db::engine::SetFileSync(false);  // these tests are not about durability
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    file_ = (std::filesystem::temp_directory_path() /
             (std::string("norva-db-") + info->test_suite_name() + "-" + info->name() + ".sqlite"))
                .string();
    RemoveFiles();
    Script("");  // creates the files; the connections log in to them
    database_ = std::make_unique<db::TDatabase>();
    database_->SetDatabaseName("Data_Base");
    database_->SetParams(LoginParams());
  }
  void TearDown() override {
    database_.reset();
    db::SetEngineOpener(nullptr);
    RemoveFiles();
  }

  // Runs native SQLite statements (tables, fixture rows) on the database
  // through a session of its own.
  void Script(const std::string& native_sql) {
    db::engine::OpenOptions options;
    options.file = file_;
    options.create = true;
    auto session = db::engine::Session::Open(options);
    session->ExecuteScript(native_sql);
  }
  // The main file and the files of the attached schemas.
  void RemoveFiles() {
    const std::filesystem::path main(file_);
    for (const auto& entry : std::filesystem::directory_iterator(main.parent_path())) {
      if (entry.path().filename().string().starts_with(main.filename().string())) {
        std::filesystem::remove(entry.path());
      }
    }
  }

  rtl::TStringList LoginParams() const {
    return rtl::TStringList{"DATABASE NAME=" + file_, "USER NAME=norva"};
  }

  std::unique_ptr<db::TQuery> NewQuery(const std::vector<std::string>& lines,
                                       const std::string& database = "Data_Base") {
    auto query = std::make_unique<db::TQuery>();
    query->SetDatabaseName(database);
    for (const std::string& line : lines) query->SQL().Add(line);
    return query;
  }
  void Exec(const std::string& text) { NewQuery({text})->ExecSQL(); }
  // The rows of a statement, each as its columns' texts joined by '|'.
  std::vector<std::string> RowsOf(const std::string& text) {
    auto query = NewQuery({text});
    query->Open();
    std::vector<std::string> rows;
    while (!query->Eof()) {
      std::string row;
      for (int i = 0; i < query->FieldCount(); ++i)
        row += (i ? "|" : "") + query->Fields(i).AsString();
      rows.push_back(row);
      query->Next();
    }
    return rows;
  }

  std::string file_;
  std::unique_ptr<db::TDatabase> database_;
};

}  // namespace dbtest
