#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/engine.h"
#include "engine/ast.h"
#include "engine/catalog.h"

// Rewrites the syntax tree of an Oracle statement into SQLite text.
namespace db::engine {

// Static type of an expression, as far as the translator can tell.
enum class SType { Unknown, Number, Integer, Text, Date, Clob, Blob };

SType TypeFromDeclared(std::string_view declared);
ColumnKind KindOf(SType type);
int SizeFromDeclared(std::string_view declared);

// The length or precision and scale of a declared type: VARCHAR2(n) and
// CHAR(n) give n; NUMBER(p,s) p and s, NUMBER(p) p and 0, INTEGER 38 and 0;
// NUMBER and FLOAT give no limit (precision 0).
struct DeclaredType {
  int precision = 0;
  int scale = 0;
  bool has_scale = false;
};
DeclaredType ParseDeclared(std::string_view declared);

struct TableColumn {
  std::string name;      // as declared
  std::string declared;  // declared type
};

struct TableInfo {
  std::vector<TableColumn> columns;
  const TableColumn* Find(std::string_view name) const;  // ignoring ASCII case
};

// What the translator asks about the database. The session answers, with
// caches of its own.
class TranslatorEnv {
 public:
  virtual ~TranslatorEnv() = default;
  virtual const Catalog& GetCatalog() const = 0;
  // Columns of a table or view; schema empty = unqualified. Null when the
  // table does not exist.
  virtual const TableInfo* Table(std::string_view schema, std::string_view name) = 0;
  virtual bool SequenceExists(std::string_view schema, std::string_view name) = 0;
  // A small number standing for the routine in the SQL text (ora_call).
  virtual int RoutineId(const Routine* routine) = 0;
  // Whether the bind of this name (upper case) holds a date in the run the
  // statement is translated for: such a bind is typed as a date (:D + 1,
  // TO_CHAR(:D), 'x' || :D); any other bind is of unknown kind.
  virtual bool BindIsDate(std::string_view name) const = 0;
  // An expression nested too deep for SQLite's parser in one statement is
  // run apart: `select` is the statement that computes it ("SELECT expr",
  // its values as ?1, ?2 ...). Returns the number that stands for it in
  // the SQL text (ora_detached(N, values...)), valid while the statement
  // being compiled is.
  virtual int DetachExpression(const std::string& select) = 0;
};

// A parameter of the translated text: one for each ? in the order of the text
// (a bind used twice has two).
struct ParamRef {
  enum Kind { Bind, Field } kind = Bind;
  std::string name;    // Bind: the name in upper case (numeric names as written)
  std::string record;  // Field: the loop record (upper case); name = field (upper case)
};

struct OutputColumn {
  std::string name;
  SType type = SType::Unknown;
  int size = 0;
};

struct Translation {
  std::string sql;
  std::vector<ParamRef> params;
  std::vector<std::string> bind_names;  // the name as written of each Bind parameter
  std::vector<OutputColumn> columns;    // of a query
};

// Translates a query, INSERT, UPDATE or DELETE. `records` are the FOR-loop
// records in scope (REC.FIELD becomes a Field parameter). Rewrite passes
// reshape the syntax tree in place (ROWNUM limits, (+) outer joins, default
// headings) before the generator prints it: a tree is translated once.
Translation TranslateQuery(Select& select, TranslatorEnv& env,
                           const std::vector<std::string>& records = {});
Translation TranslateStatement(const Statement& statement, TranslatorEnv& env,
                               const std::vector<std::string>& records = {});

// Whether a function of the SQLite text the translator writes, by its name
// there (count, ora_sum, row_number ...), is an aggregate or an analytic
// function: its value comes from the rows of the query.
bool TakesRows(std::string_view sqlite_name);

// Quotes an identifier for SQLite.
std::string QuoteIdent(std::string_view name);

}  // namespace db::engine
