/*
 * Builds and opens the product's embedded database from SQL files compiled into the library.
 * RegisterCatalog fills an engine catalog with the schemas, package routines, the session tables
 * parsed out of the session file and the NORVA_USER role. RegisterDefaultCatalog does this once
 * for the process-wide catalog, and CreateDatabase, OpenDatabase and CreateMemoryDatabase each
 * call it before opening a session. A new database then runs the schema files in array order,
 * followed by the sample script when asked.
 */
#include "database/database.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "database/embedded.h"
#include "database/packages.h"
#include "rtl/exceptions.h"
#include "rtl/settings.h"
#include "rtl/text.h"

namespace database {

namespace {

// The schema files, in the order they run (a schema's tables before the
// files that name them).
constexpr const char* kSchemaFiles[] = {
    "sql/norva.sql",     "sql/norva_fis.sql", "sql/norva_fin.sql", "sql/norva_ven.sql",
    "sql/norva_mat.sql", "sql/norva_pcp.sql", "sql/norva_fro.sql", "sql/sequences.sql",
};
// The schemas of the database, each an attached file; NORVA is the default
// one (session tables named without a schema go there).
constexpr const char* kSchemas[] = {"NORVA",     "NORVA_FIN", "NORVA_FIS", "NORVA_VEN",
                                    "NORVA_MAT", "NORVA_PCP", "NORVA_FRO"};
constexpr const char* kDefaultSchema = "NORVA";
constexpr const char* kSessionFile = "sql/session.sql";
constexpr const char* kSampleFile = "sample/sample.sql";

// The text without its "--" comments (the files hold no quoted "--").
std::string WithoutComments(std::string_view text) {
  std::string result;
  for (const std::string& line : rtl::SplitLines(text)) {
    size_t dash = line.find("--");
    result += line.substr(0, dash);
    result += "\n";
  }
  return result;
}

// Runs of blanks become one space, with leading and trailing blanks dropped: " a\n  b " gives "a
// b".
std::string CollapseBlanks(std::string_view text) {
  std::string result;
  bool blank = false;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      blank = true;
      continue;
    }
    if (blank && !result.empty()) result += ' ';
    blank = false;
    result += c;
  }
  return result;
}

// Registers every "CREATE TABLE name ( columns );" of the session file as a
// session-private table.
void RegisterSessionTables(db::engine::Catalog& catalog) {
  // Comments are stripped first so a commented-out CREATE TABLE is not registered.
  const std::string text = WithoutComments(SqlFile(kSessionFile));
  const std::string keyword = "CREATE TABLE ";
  size_t at = 0;
  while ((at = text.find(keyword, at)) != std::string::npos) {
    size_t open = text.find('(', at);
    if (open == std::string::npos) break;
    // The columns end at the parenthesis that closes the first one.
    int depth = 0;
    size_t close = open;
    for (; close < text.size(); ++close) {
      if (text[close] == '(') ++depth;
      if (text[close] == ')' && --depth == 0) break;
    }
    if (close >= text.size()) throw rtl::Exception(std::string(kSessionFile) + ": unclosed table");
    // The table name is the trimmed text between the keyword and the opening parenthesis.
    std::string name = rtl::Trim(text.substr(at + keyword.size(), open - at - keyword.size()));
    catalog.RegisterSessionTable(name, CollapseBlanks(text.substr(open + 1, close - open - 1)));
    // The search resumes from the closing parenthesis, so keywords inside the column list are not
    // matched again.
    at = close;
  }
}

std::unique_ptr<db::engine::Session> Open(const std::string& file, bool create) {
  db::engine::OpenOptions options;
  options.file = file;
  options.create = create;
  return db::engine::Session::Open(options);
}

std::optional<std::string> RolePassword() {
  return rtl::ReadSetting(kRolePasswordVariable, kSettingsFileVariable);
}

}  // namespace

// Linear search over the embedded files; an unknown name throws rather than returning empty text.
std::string_view SqlFile(std::string_view name) {
  for (const internal::EmbeddedFile& file : internal::EmbeddedFiles()) {
    if (file.name == name) return file.text;
  }
  throw rtl::Exception("No embedded SQL file " + std::string(name));
}

std::vector<std::string> SchemaFileNames() {
  return std::vector<std::string>(std::begin(kSchemaFiles), std::end(kSchemaFiles));
}

void RegisterCatalog(db::engine::Catalog& catalog) {
  for (const char* schema : kSchemas) catalog.AddSchema(schema);
  catalog.SetDefaultSchema(kDefaultSchema);
  RegisterPackages(catalog);
  RegisterSessionTables(catalog);
  // RolePassword is handed over as a function, not as a value read now.
  catalog.RegisterRole("NORVA_USER", RolePassword);
}

void RegisterDefaultCatalog() {
  static std::once_flag once;
  // call_once makes repeated or concurrent calls register the catalog only once.
  std::call_once(once, [] { RegisterCatalog(db::engine::DefaultCatalog()); });
}

void CreateSchema(db::engine::Session& session) {
  for (const char* name : kSchemaFiles) session.ExecuteScript(SqlFile(name));
}

void LoadSampleData(db::engine::Session& session) { session.ExecuteScript(SqlFile(kSampleFile)); }

void CreateDatabase(const std::string& path, bool sample) {
  if (path.empty()) throw rtl::EDatabaseError("Database file name is empty");
  RegisterDefaultCatalog();
  const db::engine::Catalog& catalog = db::engine::DefaultCatalog();
  std::vector<std::string> files = {path};
  // Every schema has a file beside the main one, for example demo.db and demo.db.NORVA_FIN; none
  // may exist yet.
  for (const std::string& schema : catalog.Schemas()) files.push_back(path + "." + schema);
  for (const std::string& file : files) {
    if (std::filesystem::exists(file)) {
      throw rtl::EDatabaseError("Database file " + file + " already exists");
    }
  }
  // The file must be one this process can create: report the path and the
  // cause, before the engine is asked.
  {
    // The "x" mode fails if the file exists; the probe file is removed at once so the engine
    // creates it itself.
    std::FILE* probe = std::fopen(path.c_str(), "wbx");
    if (!probe) {
      throw rtl::EDatabaseError("Cannot create database file " + path + ": " +
                                std::strerror(errno));
    }
    std::fclose(probe);
    std::filesystem::remove(path);
  }
  auto session = Open(path, true);
  // Schema and sample data load in one transaction, so a failure leaves nothing committed.
  session->StartTransaction();
  try {
    CreateSchema(*session);
    if (sample) LoadSampleData(*session);
    session->Commit();
  } catch (...) {
    session->Rollback();
    // The session is released before the files are removed, and removal errors are ignored so the
    // original exception is the one rethrown.
    session.reset();
    for (const std::string& file : files) {
      std::error_code ignored;
      std::filesystem::remove(file, ignored);
    }
    throw;
  }
}

std::unique_ptr<db::engine::Session> OpenDatabase(const std::string& path) {
  RegisterDefaultCatalog();
  return Open(path, false);
}

std::unique_ptr<db::engine::Session> CreateMemoryDatabase(bool sample) {
  RegisterDefaultCatalog();
  // An in-memory database runs without a transaction or cleanup; a failure just throws and drops
  // the session.
  auto session = Open(":memory:", true);
  CreateSchema(*session);
  if (sample) LoadSampleData(*session);
  return session;
}

}  // namespace database
