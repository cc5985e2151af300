#pragma once

// The product's embedded database: schema, package routines, sample data.
//
// Before the first engine session of the process opens, register the
// database's catalog (routines, session-private tables, the role):
//
//   database::RegisterDefaultCatalog();
//   database::CreateDatabase("demo.db", /*sample=*/true);
//   auto session = database::OpenDatabase("demo.db");
//
// Tests build what they need on a private in-memory database:
//
//   auto session = database::CreateMemoryDatabase();   // schema only
//   database::fixtures::AddCompany(*session, {...});
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/session.h"

namespace database {

// The installation setting that holds the password of the role NORVA_USER:
// the environment variable of that name, else its line in the settings file
// named by NORVA_SETTINGS (read as the library reads its own settings).
// Nothing in the code holds the password.
inline constexpr const char* kRolePasswordVariable = "NORVA_ROLE_PASSWORD";
inline constexpr const char* kSettingsFileVariable = "NORVA_SETTINGS";

// Registers the package routines, the session-private tables and the role
// NORVA_USER in the catalog.
void RegisterCatalog(db::engine::Catalog& catalog);
// RegisterCatalog on the process-wide catalog, once; later calls do nothing.
void RegisterDefaultCatalog();

// Runs the schema files (tables, indexes, sequences) on a session of a new
// database.
void CreateSchema(db::engine::Session& session);
// Runs the demo's sample data on a session whose database has the schema.
void LoadSampleData(db::engine::Session& session);

// Creates the database file `path` (its schema files beside it) with the
// schema, and the sample data when `sample` is true. Fails with an Oracle-
// style rtl::EDBEngineError when the file already holds a database.
// Registers the default catalog first.
void CreateDatabase(const std::string& path, bool sample);
// Opens a session on an existing database file (default catalog).
std::unique_ptr<db::engine::Session> OpenDatabase(const std::string& path);
// A private in-memory database with the schema (and the sample data).
std::unique_ptr<db::engine::Session> CreateMemoryDatabase(bool sample = false);

// The embedded SQL files, by name: "sql/norva.sql", "sample/sample.sql"...
std::string_view SqlFile(std::string_view name);
// The schema files in the order CreateSchema runs them.
std::vector<std::string> SchemaFileNames();

}  // namespace database
