// The translator's rewrite passes: ROWNUM limits, (+) outer joins, default
// headings and the check of grouped blocks.
#include "engine/rewrite_passes.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "engine/errors.h"
#include "rtl/text.h"

namespace db::engine {

namespace {

// Oracle's default heading of an unnamed expression: its text in upper case
// without blanks (literals kept as written).
std::string DefaultHeading(std::string_view source) {
  std::string out;
  char quote = 0;
  for (char c : source) {
    if (quote) {
      out += c;
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
      out += c;
    } else if (!std::isspace(static_cast<unsigned char>(c))) {
      out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
  }
  if (out.size() > 30) out.resize(30);
  return out;
}

bool HasOrOrIn(const Expr& e) {
  if ((e.kind == EK::Binary && e.text == "OR") || e.kind == EK::InList) return true;
  for (const auto& a : e.args)
    if (HasOrOrIn(*a)) return true;
  return false;
}

bool IsRownum(const Expr& e) {
  return e.kind == EK::Column && e.name.size() == 1 && !e.name.quoted[0] &&
         e.name.parts[0] == "ROWNUM";
}

// ROWNUM = n, ROWNUM <= n, ROWNUM < n (either side, n a number with or
// without signs): the row limit, or -1.
long long RownumLimit(const Expr& e) {
  if (e.kind != EK::Binary || e.args.size() != 2) return -1;
  const Expr* a = e.args[0].get();
  const Expr* b = e.args[1].get();
  std::string op = e.text;
  if (!IsRownum(*a)) {
    std::swap(a, b);
    if (op == "<")
      op = ">";
    else if (op == ">")
      op = "<";
    else if (op == "<=")
      op = ">=";
    else if (op == ">=")
      op = "<=";
  }
  if (!IsRownum(*a)) return -1;
  // A number with its signs: - 1 is a bound as -1 is.
  double sign = 1;
  while (b->kind == EK::Unary && (b->text == "-" || b->text == "+")) {
    if (b->text == "-") sign = -sign;
    b = b->args[0].get();
  }
  if (b->kind != EK::Number) return -1;
  // Rows are numbered 1, 2, ...: a bound of any size, with decimals or
  // below 1 keeps the rows whose number satisfies it.
  const double n = sign * std::strtod(b->text.c_str(), nullptr);
  auto rows = [](double count) {
    return count <= 0 ? 0LL : count >= 9e18 ? LLONG_MAX : static_cast<long long>(count);
  };
  if (op == "=") return n == 1 ? 1 : 0;
  if (op == "<=") return rows(std::floor(n));
  if (op == "<") return rows(std::ceil(n) - 1);
  return -1;
}

size_t SourceOfColumn(const Name& n, const Scope& scope) {
  if (n.size() >= 2) {
    const std::string& q = n.parts[n.size() - 2];
    for (const auto& s : scope.sources)
      if (SameName(s.name, q)) return s.index;
    return SIZE_MAX;
  }
  size_t found = SIZE_MAX;
  for (const auto& s : scope.sources)
    if (s.HasColumn(n.parts[0], nullptr, nullptr)) {
      if (found != SIZE_MAX) return SIZE_MAX;
      found = s.index;
    }
  return found;
}

// Tables whose columns appear in an expression, as source indexes;
// `outer` collects those marked (+).
void TablesOf(const Expr& e, const Scope& scope, std::set<size_t>& plain, std::set<size_t>& outer) {
  if (e.kind == EK::Column) {
    const size_t idx = SourceOfColumn(e.name, scope);
    if (idx != SIZE_MAX) (e.outer_join ? outer : plain).insert(idx);
    return;
  }
  for (const auto& a : e.args) TablesOf(*a, scope, plain, outer);
}

// The conjuncts of a condition, taken out of it (without recursion, so
// that a long AND chain costs no stack).
std::vector<ExprP> TakeConjuncts(ExprP e) {
  std::vector<ExprP> out, stack;
  if (e) stack.push_back(std::move(e));
  while (!stack.empty()) {
    ExprP x = std::move(stack.back());
    stack.pop_back();
    if (x->kind == EK::Binary && x->text == "AND") {
      for (size_t i = x->args.size(); i-- > 0;) stack.push_back(std::move(x->args[i]));
    } else if (x->kind == EK::Paren && x->args.size() == 1 && x->args[0]->kind == EK::Binary &&
               x->args[0]->text == "AND") {
      stack.push_back(std::move(x->args[0]));
    } else {
      out.push_back(std::move(x));
    }
  }
  return out;
}

// The conjunction of conditions (null when there is none).
ExprP AndOf(std::vector<ExprP> list) {
  if (list.empty()) return nullptr;
  if (list.size() == 1) return std::move(list[0]);
  auto e = std::make_unique<Expr>();
  e->kind = EK::Binary;
  e->text = "AND";
  e->chain = true;
  e->pos = list[0]->pos;
  e->args = std::move(list);
  return e;
}

bool Aggregates(const Select& s) {
  if (!s.group_by.empty() || s.having || s.distinct) return true;
  for (const auto& item : s.items)
    if (HasAggregate(*item.expr)) return true;
  return false;
}

// A column of this block: the source it comes from and its name in upper
// case; an empty name for anything else (a column of an enclosing block,
// a bind, SYSDATE, a loop record's field).
std::pair<size_t, std::string> BlockColumn(const Expr& e, const Scope& scope) {
  if (e.kind != EK::Column) return {SIZE_MAX, {}};
  const Name& n = e.name;
  if (n.size() >= 2) {
    for (const auto& src : scope.sources)
      if (SameName(src.name, n.parts[n.size() - 2])) return {src.index, rtl::UpperCase(n.last())};
    return {SIZE_MAX, {}};
  }
  for (const auto& src : scope.sources)
    if (src.HasColumn(n.parts[0], nullptr, nullptr)) return {src.index, rtl::UpperCase(n.parts[0])};
  return {SIZE_MAX, {}};
}

const Expr& Unwrapped(const Expr& e) {
  const Expr* x = &e;
  while (x->kind == EK::Paren && x->args.size() == 1) x = x->args[0].get();
  return *x;
}

// Whether two expressions of this block are the same: the same tree, with
// columns compared by what they name.
bool SameExpr(const Expr& x, const Expr& y, const Scope& scope) {
  const Expr& a = Unwrapped(x);
  const Expr& b = Unwrapped(y);
  if (a.kind != b.kind) return false;
  if (a.kind == EK::Column) {
    const auto ca = BlockColumn(a, scope), cb = BlockColumn(b, scope);
    if (!ca.second.empty() || !cb.second.empty()) return ca == cb;
    return a.name.parts == b.name.parts && a.name.quoted == b.name.quoted;
  }
  if (a.sub || b.sub || a.over || b.over) return false;
  if (a.text != b.text || a.ops != b.ops || a.negated != b.negated || a.distinct != b.distinct ||
      a.star_arg != b.star_arg || a.name.parts != b.name.parts ||
      a.case_operand != b.case_operand || a.case_else != b.case_else ||
      a.args.size() != b.args.size())
    return false;
  for (size_t i = 0; i < a.args.size(); ++i)
    if (!SameExpr(*a.args[i], *b.args[i], scope)) return false;
  return true;
}

// A hash of an expression that agrees with SameExpr, given the hashes of
// its arguments.
size_t ExprHash(const Expr& x, const Scope& scope, const std::vector<size_t>& children) {
  const Expr& e = Unwrapped(x);
  size_t h = static_cast<size_t>(e.kind) * 0x9e3779b97f4a7c15ULL;
  auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
  if (e.kind == EK::Column) {
    const auto c = BlockColumn(e, scope);
    if (!c.second.empty()) {
      mix(c.first);
      mix(std::hash<std::string>()(c.second));
    } else {
      for (const auto& part : e.name.parts) mix(std::hash<std::string>()(part));
    }
    return h;
  }
  mix(std::hash<std::string>()(e.text));
  for (const auto& part : e.name.parts) mix(std::hash<std::string>()(part));
  for (size_t c : children) mix(c);
  return h;
}

struct WalkResult {
  size_t hash = 0;
  bool loose = false;  // holds a column of the block outside the grouped expressions
};

WalkResult Walk(const Expr& x, const Scope& scope,
                const std::multimap<size_t, const Expr*>* grouped) {
  const Expr& e = Unwrapped(x);
  std::vector<size_t> hashes;
  bool loose = false;
  // The values an aggregate takes are its own; a subquery's columns are
  // checked in its own block.
  const bool aggregate =
      e.kind == EK::Func && !e.over && e.name.size() == 1 && IsAggregate(e.name.parts[0]);
  for (const auto& a : e.args) {
    const WalkResult r = Walk(*a, scope, grouped);
    hashes.push_back(r.hash);
    loose = loose || r.loose;
  }
  for (const auto& p : e.partition) loose = Walk(*p, scope, grouped).loose || loose;
  for (const auto& o : e.over_order) loose = Walk(*o.expr, scope, grouped).loose || loose;
  WalkResult r;
  r.hash = ExprHash(e, scope, hashes);
  if (aggregate) return r;
  if (e.kind == EK::Column && !BlockColumn(e, scope).second.empty()) loose = true;
  if (loose && grouped) {
    const auto [lo, hi] = grouped->equal_range(r.hash);
    for (auto it = lo; it != hi; ++it)
      if (SameExpr(e, *it->second, scope)) return r;
  }
  r.loose = loose;
  return r;
}

}  // namespace

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

bool IsAggregate(std::string_view name) {
  return name == "COUNT" || name == "SUM" || name == "AVG" || name == "MIN" || name == "MAX";
}

bool HasAggregate(const Expr& e) {
  if (e.kind == EK::Func && !e.over && e.name.size() == 1 && IsAggregate(e.name.parts[0]))
    return true;
  for (const auto& a : e.args)
    if (HasAggregate(*a)) return true;
  return false;
}

// ROWNUM = n, <= n, < n among the WHERE conjuncts become the block's row
// limit. Oracle numbers the rows as WHERE accepts them, before grouping:
// a block that groups or aggregates counts the rows of a derived table
// that holds the limit.
void RownumPass(Select& s) {
  if (!s.where) return;
  std::vector<ExprP> conjuncts = TakeConjuncts(std::move(s.where));
  std::vector<ExprP> rest;
  long long limit = -1;
  for (auto& c : conjuncts) {
    const long long l = RownumLimit(*c);
    if (l >= 0)
      limit = limit < 0 ? l : std::min(limit, l);
    else
      rest.push_back(std::move(c));
  }
  s.where = AndOf(std::move(rest));
  if (limit < 0) return;
  if (!Aggregates(s)) {
    s.row_limit = limit;
    return;
  }
  if (s.from.size() != 1 || s.from[0].join != 0)
    RaiseOracleError(3001, "unimplemented feature: ROWNUM with grouping over several tables");
  auto inner = std::make_unique<Select>();
  SelectItem all;
  all.expr = std::make_unique<Expr>();
  all.expr->kind = EK::Star;
  inner->items.push_back(std::move(all));
  TableRef ref = std::move(s.from[0]);
  TableRef outer;
  outer.alias = ref.alias.empty() ? (ref.sub ? "" : ref.table.last()) : ref.alias;
  outer.alias_quoted = ref.alias.empty() ? (!ref.sub && ref.table.quoted.back()) : ref.alias_quoted;
  inner->from.push_back(std::move(ref));
  inner->where = std::move(s.where);
  inner->row_limit = limit;
  outer.sub = std::move(inner);
  s.from.clear();
  s.from.push_back(std::move(outer));
}

// The (+) conditions become LEFT JOINs: each outer-joined table moves
// after every table its conditions name, with those conditions as ON.
void OuterJoinPass(Select& s, Scope& scope) {
  if (!s.where) return;
  std::vector<ExprP> conjuncts = TakeConjuncts(std::move(s.where));
  std::map<size_t, std::vector<ExprP>> on_conditions;
  std::map<size_t, std::set<size_t>> depends;
  std::vector<ExprP> rest;
  for (auto& c : conjuncts) {
    std::set<size_t> plain, outer;
    TablesOf(*c, scope, plain, outer);
    if (outer.empty()) {
      rest.push_back(std::move(c));
      continue;
    }
    if (HasOrOrIn(*c))
      RaiseOracleError(1719, "outer join operator (+) not allowed in operand of OR or IN");
    if (outer.size() > 1)
      RaiseOracleError(1468, "a predicate may reference only one outer-joined table");
    const size_t t = *outer.begin();
    plain.erase(t);
    on_conditions[t].push_back(std::move(c));
    depends[t].insert(plain.begin(), plain.end());
  }
  if (on_conditions.empty()) {
    s.where = AndOf(std::move(rest));
    return;
  }
  if (std::any_of(s.from.begin(), s.from.end(), [](const TableRef& r) { return r.join != 0; }))
    RaiseOracleError(25156, "old style outer join (+) cannot be used with ANSI joins");
  // Inner tables in their order, then the outer-joined ones once every
  // table they depend on is placed.
  std::vector<size_t> order;
  std::set<size_t> placed;
  for (size_t i = 0; i < s.from.size(); ++i)
    if (!on_conditions.count(i)) {
      order.push_back(i);
      placed.insert(i);
    }
  while (order.size() < s.from.size()) {
    bool progress = false;
    for (size_t i = 0; i < s.from.size(); ++i) {
      if (placed.count(i)) continue;
      const auto& d = depends[i];
      if (std::all_of(d.begin(), d.end(), [&](size_t x) { return placed.count(x) > 0; })) {
        order.push_back(i);
        placed.insert(i);
        progress = true;
      }
    }
    if (!progress) RaiseOracleError(1416, "two tables cannot be outer-joined to each other");
  }
  // A table first in the order has nothing to be joined to: its (+)
  // conditions filter it as plain ones.
  if (on_conditions.count(order[0])) {
    for (auto& c : on_conditions[order[0]]) rest.push_back(std::move(c));
    on_conditions.erase(order[0]);
  }
  s.where = AndOf(std::move(rest));
  std::vector<TableRef> from;
  std::vector<Source> sources;
  for (size_t i : order) {
    TableRef ref = std::move(s.from[i]);
    if (on_conditions.count(i)) {
      ref.join = 2;
      ref.on = AndOf(std::move(on_conditions[i]));
    }
    from.push_back(std::move(ref));
    sources.push_back(std::move(scope.sources[i]));
    sources.back().index = sources.size() - 1;
  }
  s.from = std::move(from);
  scope.sources = std::move(sources);
}

// In a block that groups or aggregates, what the select list, HAVING and
// ORDER BY show must be built of the grouped expressions, aggregates,
// constants and binds (ORA-00979; ORA-00937 without GROUP BY). The walk
// goes bottom-up, each node once, comparing a node with the grouped
// expressions only when their hashes agree.
void GroupingCheck(const Select& s, const Scope& scope, bool with_order) {
  bool grouping = !s.group_by.empty() || s.having;
  for (const auto& item : s.items) grouping = grouping || HasAggregate(*item.expr);
  if (!grouping) return;
  std::multimap<size_t, const Expr*> grouped;
  for (const auto& g : s.group_by) grouped.emplace(Walk(*g, scope, nullptr).hash, g.get());
  auto refuse = [&] {
    if (s.group_by.empty()) RaiseOracleError(937, "not a single-group group function");
    RaiseOracleError(979, "not a GROUP BY expression");
  };
  for (const auto& item : s.items) {
    if (item.expr->kind == EK::Star) {
      // Each column the star stands for must be grouped.
      for (const auto& src : scope.sources) {
        if (item.expr->name.size() && !SameName(src.name, item.expr->name.last())) continue;
        auto is_grouped = [&](std::string_view column) {
          return std::any_of(s.group_by.begin(), s.group_by.end(), [&](const ExprP& g) {
            const auto c = BlockColumn(Unwrapped(*g), scope);
            return c.first == src.index && c.second == rtl::UpperCase(column);
          });
        };
        if (src.is_derived) {
          for (const auto& c : src.derived)
            if (!is_grouped(c.name)) refuse();
        } else {
          for (const auto& c : src.table->columns)
            if (!is_grouped(c.name)) refuse();
        }
      }
      continue;
    }
    if (Walk(*item.expr, scope, &grouped).loose) refuse();
  }
  if (s.having && Walk(*s.having, scope, &grouped).loose) refuse();
  if (!with_order) return;
  for (const auto& o : s.order_by) {
    const Expr& e = Unwrapped(*o.expr);
    // A position or an alias of the select list names an item checked above.
    if (e.kind == EK::Number) continue;
    if (e.kind == EK::Column && e.name.size() == 1 &&
        std::any_of(s.items.begin(), s.items.end(),
                    [&](const SelectItem& item) { return SameName(item.alias, e.name.parts[0]); }))
      continue;
    if (Walk(*o.expr, scope, &grouped).loose) refuse();
  }
}

// Items without an alias get Oracle's default heading: a column its
// name, any other expression its text.
void HeadingPass(Select& s) {
  for (auto& item : s.items) {
    const Expr& e = *item.expr;
    if (e.kind == EK::Star || !item.alias.empty()) continue;
    if (e.kind == EK::Column && !IsRownum(e) && e.name.last() != "NEXTVAL")
      item.alias = e.name.last();
    else
      item.alias = DefaultHeading(e.source);
  }
}

}  // namespace db::engine
