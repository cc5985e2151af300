#pragma once

#include <memory>
#include <string>
#include <vector>

// Syntax tree of the Oracle subset the engine accepts.
namespace db::engine {

struct Select;
struct Expr;
using ExprP = std::unique_ptr<Expr>;
using SelectP = std::unique_ptr<Select>;

// A possibly qualified name: parts in order, each with its quoting.
struct Name {
  std::vector<std::string> parts;  // unquoted parts upper case, quoted as written
  std::vector<bool> quoted;
  size_t pos = 0;
  size_t size() const { return parts.size(); }
  const std::string& last() const { return parts.back(); }
  std::string Joined() const;  // A.B.C, quoted parts in quotes
};

enum class EK {
  Null,
  Number,
  String,
  Bind,
  Column,    // name (1-3 parts); outer_join for (+)
  Star,      // * or T.* (name holds the qualifier)
  Unary,     // op: "-", "+", "NOT"
  Binary,    // op: arithmetic, comparison, AND, OR, ||; a chain of one operator
             // (chain = true) holds all its terms in order: a - b - c
  Func,      // name(args) with aggregate/window parts
  Case,      // searched or simple CASE
  Subquery,  // (select) as a value
  Exists,
  InList,    // args[0] IN (args[1..])
  InSelect,  // args[0] IN (sub)
  Between,   // args[0] BETWEEN args[1] AND args[2]
  IsNull,    // args[0] IS [NOT] NULL
  Like,      // args[0] LIKE args[1] [ESCAPE args[2]]
  Paren,     // (args[0]) or a row (args...)
};

struct OrderItem {
  ExprP expr;
  bool desc = false;
  int nulls = 0;  // 0 default, 1 NULLS FIRST, 2 NULLS LAST
};

struct Expr {
  EK kind = EK::Null;
  std::string text;  // literal text, operator, bind name
  Name name;         // column / function / star qualifier
  size_t pos = 0;
  bool outer_join = false;  // column(+)
  bool negated = false;     // NOT IN, NOT LIKE, NOT BETWEEN, IS NOT NULL, NOT EXISTS
  bool distinct = false;    // COUNT(DISTINCT x)
  bool star_arg = false;    // COUNT(*)
  bool no_parens = false;   // a function named without parentheses
  bool chain = false;       // a Binary chain that may take more terms
  // An arithmetic chain of one precedence (a + b - c, a * b / c): the
  // operator before each term after the first; `text` is the first one.
  std::string ops;
  std::vector<ExprP> args;
  SelectP sub;
  // Window: OVER (PARTITION BY ... ORDER BY ...)
  bool over = false;
  std::vector<ExprP> partition;
  std::vector<OrderItem> over_order;
  // CASE: has_operand => args[0] is the operand; then WHEN/THEN pairs; else last.
  bool case_operand = false;
  bool case_else = false;
  // Source text of a select item (for the default column name).
  std::string source;
};

struct SelectItem {
  ExprP expr;
  std::string alias;
  bool alias_quoted = false;
};

struct TableRef {
  Name table;   // schema.table (empty when a subquery)
  SelectP sub;  // derived table
  std::string alias;
  bool alias_quoted = false;
  // ANSI joins as written: 0 = comma, 1 = [INNER] JOIN, 2 = LEFT [OUTER] JOIN
  int join = 0;
  ExprP on;
};

struct Select {
  bool distinct = false;
  std::vector<SelectItem> items;
  std::vector<TableRef> from;
  ExprP where;
  std::vector<ExprP> group_by;
  ExprP having;
  // Compound branches that follow this one: op is "UNION ALL", "UNION",
  // "INTERSECT" or "MINUS".
  std::vector<std::pair<std::string, SelectP>> compound;
  std::vector<OrderItem> order_by;  // of the whole (compound) select
  // At most this many rows (the translator's ROWNUM pass sets it); -1 = all.
  long long row_limit = -1;
  // Used as a value (a scalar subquery): more than one row is ORA-01427.
  bool single_row = false;
  bool parenthesized = false;
};

struct Insert {
  Name table;
  std::string alias;
  std::vector<Name> columns;
  std::vector<ExprP> values;  // VALUES (...)
  SelectP query;              // or INSERT ... SELECT
};

struct Update {
  Name table;
  std::string alias;
  std::vector<std::pair<Name, ExprP>> sets;
  ExprP where;
};

struct Delete {
  Name table;
  std::string alias;
  ExprP where;
};

struct PlStmt;
using PlStmtP = std::unique_ptr<PlStmt>;

// A statement of an anonymous PL/SQL block.
struct PlStmt {
  enum Kind { Call, Sql, Commit, Rollback, Null, ForLoop } kind = Null;
  size_t pos = 0;
  Name name;                  // Call: the procedure
  std::vector<ExprP> args;    // Call: arguments
  std::string sql_text;       // Sql: the statement's own text
  std::string record;         // ForLoop: the record name (upper case)
  std::string query_text;     // ForLoop: the cursor's SELECT text
  std::vector<PlStmtP> body;  // ForLoop
};

// What a statement text is.
struct Statement {
  enum Kind { Empty, Query, Insert, Update, Delete, Block, SetRole, Commit, Rollback } kind = Empty;
  SelectP select;
  std::unique_ptr<struct Insert> insert;
  std::unique_ptr<struct Update> update;
  std::unique_ptr<struct Delete> del;
  std::vector<PlStmtP> block;
  std::string role, password;
};

}  // namespace db::engine
