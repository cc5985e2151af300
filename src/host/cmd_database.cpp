// norva-host init-db and sql: create the embedded database, and run one
// statement on it through the engine's translator.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "database/database.h"
#include "database/sql_text.h"
#include "host/commands.h"
#include "rtl/exceptions.h"
#include "rtl/input_file.h"
#include "rtl/text.h"

namespace host {

namespace {

// Leaves the command with exit status 1 after the message on stderr.
struct Failure {
  int status;
};
[[noreturn]] void Fail(const std::string& message) {
  std::cerr << message << std::endl;
  throw Failure{1};
}

void RunInitDb(const std::string& file, bool sample) {
  try {
    database::CreateDatabase(file, sample);
  } catch (const std::exception& e) {
    Fail(e.what());
  }
}

// Leaves the command with exit status 2 (a usage error) after the message.
[[noreturn]] void UsageError(const std::string& message) {
  std::cerr << message << std::endl;
  throw Failure{2};
}

// Runs a command's step, turning a Failure into its exit status.
template <class Step>
int Status(const Step& step) {
  try {
    step();
  } catch (const Failure& failure) {
    return failure.status;
  }
  return 0;
}

// The statement: the argument, or the text of the file given with --file
// ("-" for either reads standard input, as does a name of the file standard
// input is, /dev/stdin), since a long statement cannot be an argument. A file
// may be a device (/dev/null is the empty statement); a text is read up to
// one byte past the engine's limit, which then refuses it with its own
// message. A byte-order mark at the start of a text read is no part of the
// statement.
std::string StatementText(const std::string& argument, const std::string& file) {
  if (!argument.empty() && !file.empty())
    UsageError("Give the statement either as an argument or with --file, not both");
  if (argument.empty() && file.empty()) UsageError("No statement given (STATEMENT or --file)");
  const std::string& source = file.empty() ? argument : file;
  std::string text;
  if (file.empty() && argument != "-") {
    text = argument;
  } else {
    constexpr size_t kLimit = db::engine::kMaxStatementBytes;
    try {
      text = rtl::ReadInputUpTo(source, kLimit, "statement file", rtl::DeviceFiles::Read);
    } catch (const rtl::Exception& e) {
      Fail(e.Message());
    }
    // A text past the limit stays as read, for the engine to refuse.
    if (text.size() <= kLimit) text = std::string(rtl::WithoutByteOrderMark(text));
  }
  if (text.size() <= db::engine::kMaxStatementBytes && rtl::Trim(text).empty())
    UsageError("The statement is blank");
  return text;
}

void RunSql(const std::string& file, const std::vector<std::string>& params,
            const std::string& argument, const std::string& statement_file) {
  std::vector<database::SqlParameter> binds;
  std::set<std::string> names;
  for (const std::string& text : params) {
    std::string error;
    database::SqlParameter param;
    if (!database::ParseSqlParameter(text, param, error)) Fail(error);
    if (!names.insert(rtl::UpperCase(param.name)).second)
      UsageError("Parameter " + param.name + " given more than once");
    binds.push_back(std::move(param));
  }
  const std::string statement = StatementText(argument, statement_file);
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

constexpr const char* kInitHelp =
    "A database at rest is the file FILE and seven files beside it, FILE.NORVA,\n"
    "FILE.NORVA_FIN, FILE.NORVA_FIS, FILE.NORVA_FRO, FILE.NORVA_MAT, FILE.NORVA_PCP and\n"
    "FILE.NORVA_VEN (one per schema). After a crash in the middle of a commit, the journals\n"
    "of the files it wrote (FILE.NORVA-journal, FILE.NORVA_PCP-journal, ...) and the\n"
    "super-journal (FILE-mj...) belong to it too: the next open rolls them back. Before\n"
    "copying, moving or deleting a database, open it once with any command (sql --db FILE\n"
    "\"SELECT 1 FROM DUAL\"), which rolls the journals back, then copy, move or delete the\n"
    "eight files together; never delete a journal by hand. --sample loads the demo's\n"
    "company, clients, products, orders 1001 to 1006 and payment orders (see print --help).";

}  // namespace

void AddDatabaseCommands(CommandLine& line) {
  auto init_file = std::make_shared<std::string>();
  auto sample = std::make_shared<bool>(false);
  line.Add("init-db", "Create a database file with the schema")
      .Argument("FILE", *init_file, "The database file to create")
      .Flag("--sample", *sample, "Load the demo's sample data")
      .Footer(kInitHelp)
      .Action([=] { return Status([&] { RunInitDb(*init_file, *sample); }); });

  auto db_file = std::make_shared<std::string>();
  auto params = std::make_shared<std::vector<std::string>>();
  auto statement = std::make_shared<std::string>();
  auto statement_file = std::make_shared<std::string>();
  line.Add("sql", "Run one statement on a database file")
      .Option("--db", *db_file, "The database file")
      .Required()
      .Option("--param", *params,
              "NAME=VALUE binds text; NAME:int=, NAME:float=, NAME:date= bind typed values")
      .Argument("STATEMENT", *statement,
                "The statement, as the library would send it ('-': read standard input)", false)
      .Option("--file", *statement_file, "Read the statement from this file ('-': standard input)")
      .Action(
          [=] { return Status([&] { RunSql(*db_file, *params, *statement, *statement_file); }); });
}

}  // namespace host
