// The catalog: schemas, routines, session tables, roles.
#include "engine/catalog.h"

#include "rtl/text.h"

namespace db::engine {

namespace {}  // namespace

// The name is upper-cased, so AddSchema("app") and AddSchema("APP") keep one entry; schemas keep
// the order in which they were added.
void Catalog::AddSchema(std::string name) {
  name = rtl::UpperCase(name);
  if (!HasSchema(name)) schemas_.push_back(std::move(name));
}

// The default schema is also added as a schema.
void Catalog::SetDefaultSchema(std::string name) {
  name = rtl::UpperCase(name);
  AddSchema(name);
  default_schema_ = std::move(name);
}

// A linear, case-insensitive comparison against each schema.
bool Catalog::HasSchema(std::string_view name) const {
  const std::string u = rtl::UpperCase(name);
  for (const auto& s : schemas_)
    if (s == u) return true;
  return false;
}

// The stored routine's name is upper-cased too, and a routine with the same key is replaced.
void Catalog::RegisterRoutine(Routine routine) {
  std::string key = rtl::UpperCase(routine.name);
  routine.name = key;
  routines_[key] = std::move(routine);
}

// A lookup that ignores case.
const Routine* Catalog::FindRoutine(std::string_view qualified_name) const {
  auto it = routines_.find(rtl::UpperCase(qualified_name));
  return it == routines_.end() ? nullptr : &it->second;
}

// The name is split at its first dot: "app.settings" gives schema APP and table SETTINGS. A name
// with no dot needs a default schema, or ORA-01918 is raised.
void Catalog::RegisterSessionTable(std::string qualified_name, std::string columns) {
  const std::string q = rtl::UpperCase(qualified_name);
  const size_t dot = q.find('.');
  SessionTable t;
  if (dot == std::string::npos && default_schema_.empty())
    RaiseOracleError(1918, "user for session table " + q + " does not exist");
  t.schema = dot == std::string::npos ? default_schema_ : q.substr(0, dot);
  t.name = dot == std::string::npos ? q : q.substr(dot + 1);
  t.columns = std::move(columns);
  for (auto& existing : session_tables_)
    if (existing.schema == t.schema && existing.name == t.name) {
      existing = t;
      return;
    }
  session_tables_.push_back(std::move(t));
}

const Catalog::SessionTable* Catalog::FindSessionTable(std::string_view schema,
                                                       std::string_view name) const {
  const std::string s = rtl::UpperCase(schema), n = rtl::UpperCase(name);
  for (const auto& t : session_tables_)
    if (t.schema == s && t.name == n) return &t;
  return nullptr;
}

// Registering the same role name again, in any case, replaces its password source.
void Catalog::RegisterRole(std::string role, PasswordSource password) {
  roles_[rtl::UpperCase(role)] = std::move(password);
}

const PasswordSource* Catalog::FindRole(std::string_view role) const {
  auto it = roles_.find(rtl::UpperCase(role));
  return it == roles_.end() ? nullptr : &it->second;
}

Catalog& DefaultCatalog() {
  // A function-local static, created on first use; C++ makes its initialization thread-safe.
  static Catalog catalog;
  return catalog;
}

}  // namespace db::engine
