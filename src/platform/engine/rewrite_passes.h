#pragma once

#include <string_view>
#include <vector>

#include "engine/ast.h"
#include "engine/translator.h"

// The rewrite passes of the translator: each takes one query block of the
// syntax tree and reshapes or checks it in place before the generator prints
// it. The passes that name columns need the block's sources bound (a Scope);
// they read the tables only through it. Stateless; errors are
// EDBEngineError with Oracle's codes.
namespace db::engine {

// Whether two names are the same, ignoring ASCII case.
bool SameName(std::string_view a, std::string_view b);

// One FROM item as the expressions see it.
struct Source {
  std::string name;  // the qualifier that reaches it (alias or table name), upper/as quoted
  std::string sql;   // text in the FROM clause
  const TableInfo* table = nullptr;   // base table
  std::vector<OutputColumn> derived;  // derived table
  bool is_derived = false;
  bool is_dual = false;
  size_t index = 0;
  std::string display;  // a base table as errors name it: "SCHEMA"."TABLE"

  bool HasColumn(std::string_view column, SType* type, int* size) const {
    if (is_derived) {
      for (const auto& c : derived)
        if (SameName(c.name, column)) {
          if (type) *type = c.type;
          if (size) *size = c.size;
          return true;
        }
      return false;
    }
    if (!table) return false;
    if (const TableColumn* c = table->Find(column)) {
      if (type) *type = TypeFromDeclared(c->declared);
      if (size) *size = SizeFromDeclared(c->declared);
      return true;
    }
    return false;
  }
};

struct Scope {
  std::vector<Source> sources;
  const Scope* parent = nullptr;
};

bool IsAggregate(std::string_view name);  // COUNT, SUM, AVG, MIN, MAX
// An aggregate of this block (those of a subquery are the subquery's).
bool HasAggregate(const Expr& e);

// ROWNUM = n, <= n, < n among the WHERE conjuncts become the block's row
// limit (Select::row_limit), or a derived table that holds it when the block
// groups or aggregates. Runs before the sources are bound.
void RownumPass(Select& s);
// The (+) conditions become LEFT JOINs; the FROM list and the scope's
// sources take the joined order.
void OuterJoinPass(Select& s, Scope& scope);
// Items without an alias get Oracle's default heading.
void HeadingPass(Select& s);
// A block that groups or aggregates shows only grouped expressions,
// aggregates, constants and binds (ORA-00979, ORA-00937); `with_order`
// checks its ORDER BY too.
void GroupingCheck(const Select& s, const Scope& scope, bool with_order);

}  // namespace db::engine
