// norva-host init-db and sql: create the embedded database, and run one
// statement on it through the engine's translator.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "database/database.h"
#include "database/sql_text.h"
#include "host/commands.h"
#include "rtl/exceptions.h"

namespace host {

namespace {

// Leaves the command with exit status 1 after the message on stderr.
[[noreturn]] void Fail(const std::string& message) {
  std::cerr << message << std::endl;
  throw CLI::RuntimeError(1);
}

void RunInitDb(const std::string& file, bool sample) {
  try {
    database::CreateDatabase(file, sample);
  } catch (const std::exception& e) {
    Fail(e.what());
  }
}

void RunSql(const std::string& file, const std::vector<std::string>& params,
            const std::string& statement) {
  std::vector<database::SqlParameter> binds;
  for (const std::string& text : params) {
    std::string error;
    database::SqlParameter param;
    if (!database::ParseSqlParameter(text, param, error)) Fail(error);
    binds.push_back(std::move(param));
  }
  std::string output;
  try {
    auto session = database::OpenDatabase(file);
    auto query = session->Prepare(statement);
    for (const database::SqlParameter& param : binds) query->Bind(param.name, param.value);
    query->Execute();
    if (query->IsQuery()) output = database::FormatResult(*query);
  } catch (const std::exception& e) {
    Fail(e.what());
  }
  std::cout << output << std::flush;
}

}  // namespace

void AddDatabaseCommands(CLI::App& app) {
  auto* init = app.add_subcommand("init-db", "Create a database file with the schema");
  auto init_file = std::make_shared<std::string>();
  auto sample = std::make_shared<bool>(false);
  init->add_option("FILE", *init_file, "The database file to create")->required();
  init->add_flag("--sample", *sample, "Load the demo's sample data");
  init->callback([=] { RunInitDb(*init_file, *sample); });

  auto* sql = app.add_subcommand("sql", "Run one statement on a database file");
  auto db_file = std::make_shared<std::string>();
  auto params = std::make_shared<std::vector<std::string>>();
  auto statement = std::make_shared<std::string>();
  sql->add_option("--db", *db_file, "The database file")->required();
  sql->add_option("--param", *params,
                  "NAME=VALUE binds text; NAME:int=, NAME:float=, NAME:date= bind typed values")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  sql->add_option("STATEMENT", *statement, "The statement, as the library would send it")
      ->required();
  sql->callback([=] { RunSql(*db_file, *params, *statement); });
}

}  // namespace host
