#include "engine/translator.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <map>
#include <set>

#include "engine/detached.h"
#include "engine/nesting.h"
#include "engine/rewrite_passes.h"
#include "rtl/text.h"

namespace db::engine {

namespace {

bool Contains(std::string_view hay, std::string_view needle) {
  return hay.find(needle) != std::string_view::npos;
}

[[noreturn]] void InvalidIdentifier(const Name& name) {
  std::string text;
  for (size_t i = 0; i < name.size(); ++i) {
    if (i) text += '.';
    text += '"' + name.parts[i] + '"';
  }
  RaiseOracleError(904, text + ": invalid identifier");
}

// As many values as the columns, the select items or the operand that take
// them (ORA-00947 for fewer, ORA-00913 for more).
void CheckValueCount(size_t values, size_t wanted) {
  if (values < wanted) RaiseOracleError(947, "not enough values");
  if (values > wanted) RaiseOracleError(913, "too many values");
}

struct Typed {
  std::string sql;
  SType type = SType::Unknown;
  int size = 0;  // characters of a text result, 0 when unknown
};

int NumberLiteral(const Expr& e) { return e.kind == EK::Number ? std::atoi(e.text.c_str()) : 0; }

bool IsTextType(SType t) { return t == SType::Text || t == SType::Clob; }
bool IsNumberType(SType t) { return t == SType::Number || t == SType::Integer; }

struct FunctionSpec {
  const char* oracle;
  const char* sqlite;
  int min_args, max_args;
  // Result: a fixed type, or (Unknown) the type of the first argument.
  SType result;
};

// Oracle functions done by a function of the engine or of SQLite with the
// same arguments.
const std::map<std::string, FunctionSpec>& Functions() {
  static const std::map<std::string, FunctionSpec> table = [] {
    const FunctionSpec specs[] = {
        {"NVL", "coalesce", 2, 2, SType::Unknown},
        {"COALESCE", "coalesce", 2, 99, SType::Unknown},
        {"NULLIF", "nullif", 2, 2, SType::Unknown},
        {"TO_DATE", "ora_to_date", 1, 2, SType::Date},
        {"TO_NUMBER", "ora_to_number", 1, 2, SType::Number},
        {"SUBSTR", "ora_substr", 2, 3, SType::Text},
        {"UPPER", "ora_upper", 1, 1, SType::Text},
        {"LOWER", "ora_lower", 1, 1, SType::Text},
        {"INITCAP", "ora_initcap", 1, 1, SType::Text},
        {"RPAD", "ora_rpad", 2, 3, SType::Text},
        {"LPAD", "ora_lpad", 2, 3, SType::Text},
        {"LENGTH", "ora_length", 1, 1, SType::Number},
        {"INSTR", "ora_instr", 2, 4, SType::Number},
        {"REPLACE", "ora_replace", 2, 3, SType::Text},
        {"TRIM", "ora_trim", 1, 1, SType::Text},
        {"LTRIM", "ora_ltrim", 1, 2, SType::Text},
        {"RTRIM", "ora_rtrim", 1, 2, SType::Text},
        {"CHR", "ora_chr", 1, 1, SType::Text},
        {"ABS", "ora_abs", 1, 1, SType::Number},
        {"SIGN", "sign", 1, 1, SType::Number},
        {"MOD", "ora_mod", 2, 2, SType::Number},
        {"FLOOR", "ora_floor", 1, 1, SType::Number},
        {"CEIL", "ora_ceil", 1, 1, SType::Number},
        {"POWER", "ora_power", 2, 2, SType::Number},
        {"SQRT", "ora_sqrt", 1, 1, SType::Number},
        {"GREATEST", "ora_greatest", 1, 99, SType::Unknown},
        {"LEAST", "ora_least", 1, 99, SType::Unknown},
        {"ADD_MONTHS", "ora_add_months", 2, 2, SType::Date},
        {"LAST_DAY", "ora_last_day", 1, 1, SType::Date},
        {"MONTHS_BETWEEN", "ora_months_between", 2, 2, SType::Number},
        {"COUNT", "count", 1, 1, SType::Integer},
        {"SUM", "ora_sum", 1, 1, SType::Number},
        {"AVG", "ora_avg", 1, 1, SType::Number},
        {"MIN", "min", 1, 1, SType::Unknown},
        {"MAX", "max", 1, 1, SType::Unknown},
        {"ROW_NUMBER", "row_number", 0, 0, SType::Integer},
        {"RANK", "rank", 0, 0, SType::Integer},
        {"DENSE_RANK", "dense_rank", 0, 0, SType::Integer},
        {"LAG", "lag", 1, 3, SType::Unknown},
        {"LEAD", "lead", 1, 3, SType::Unknown},
    };
    std::map<std::string, FunctionSpec> m;
    for (const auto& s : specs) m.emplace(s.oracle, s);
    return m;
  }();
  return table;
}

// An aggregate or an analytic function: one that takes OVER and computes
// its value from the rows of the query.
bool TakesRows(const FunctionSpec& spec) {
  const std::string_view f = spec.oracle;
  return IsAggregate(f) || spec.max_args == 0 || f == "LAG" || f == "LEAD";
}

bool LooksLikeDateFormat(std::string_view fmt) {
  const std::string f = rtl::UpperCase(fmt);
  for (const char* token :
       {"DD", "MM", "YY", "RR", "HH", "MI", "SS", "MON", "DAY", "DY", "AM", "PM"})
    if (Contains(f, token)) return true;
  return false;
}

class Translator {
 public:
  Translator(TranslatorEnv& env, const std::vector<std::string>& records)
      : env_(env), records_(records) {}

  // The generator names each distinct parameter ?N. The text SQLite gets
  // has a plain ? for each use instead, the parameters listed in the order
  // of the text (a value used twice is bound twice): SQLite then keeps no
  // table of numbered names, whose lookups grow with the number of binds.
  // The statement's text with the common tables it holds.
  std::string WithCommonTables(std::string sql) const {
    if (common_tables_.empty()) return sql;
    std::string with = "WITH ";
    for (size_t i = 0; i < common_tables_.size(); ++i) with += (i ? ", " : "") + common_tables_[i];
    if (sql.rfind("WITH ", 0) == 0) return with + ", " + sql.substr(5);
    return with + " " + sql;
  }

  Translation Finish(const std::string& statement) {
    const std::string sql = WithCommonTables(statement);
    std::string text;
    text.reserve(sql.size());
    std::vector<ParamRef> params;
    std::vector<std::string> names;
    for (size_t i = 0; i < sql.size();) {
      const char c = sql[i];
      if (c == '\'' || c == '"') {
        // A literal or quoted name: a doubled quote closes and opens again.
        const size_t end = sql.find(c, i + 1);
        const size_t stop = end == std::string::npos ? sql.size() : end + 1;
        text.append(sql, i, stop - i);
        i = stop;
      } else if (c == '?' && i + 1 < sql.size() &&
                 std::isdigit(static_cast<unsigned char>(sql[i + 1]))) {
        size_t n = 0;
        for (++i; i < sql.size() && std::isdigit(static_cast<unsigned char>(sql[i])); ++i)
          n = n * 10 + static_cast<size_t>(sql[i] - '0');
        params.push_back(out_.params[n - 1]);
        if (params.back().kind == ParamRef::Bind) names.push_back(written_[n - 1]);
        text += '?';
      } else {
        text += c;
        ++i;
      }
    }
    out_.sql = std::move(text);
    out_.params = std::move(params);
    out_.bind_names = std::move(names);
    return std::move(out_);
  }

  // ---- queries ----
  // Each query block is a level of nesting; the expressions of a block
  // recurse no deeper than the parser let their tree grow.
  std::string EmitSelect(Select& s, const Scope* parent, std::vector<OutputColumn>* outputs) {
    Nesting nesting("expressions");
    std::string sql;
    if (s.compound.empty()) {
      sql = EmitCore(s, parent, outputs, true);
      return sql;
    }
    sql = EmitCore(s, parent, outputs, false);
    for (const auto& [op, branch] : s.compound) {
      sql += op == "MINUS" ? " EXCEPT " : " " + op + " ";
      std::vector<OutputColumn> columns;
      sql += EmitBranch(*branch, parent, &columns);
      CheckBranchColumns(*outputs, columns);
    }
    if (!s.order_by.empty()) {
      // ORDER BY of a compound names result columns.
      Scope scope;
      scope.parent = parent;
      Source all;
      all.is_derived = true;
      all.derived = *outputs;
      scope.sources.push_back(all);
      sql += " ORDER BY " + EmitOrder(s.order_by, scope, true);
    }
    return sql;
  }

 private:
  TranslatorEnv& env_;
  const std::vector<std::string>& records_;
  Translation out_;
  std::map<std::string, int> bind_index_;
  std::vector<std::string> written_;  // of each distinct parameter, a bind's name as written
  int derived_count_ = 0;
  struct Boundary {
    const Scope* outer;  // the innermost scope outside the query
    bool correlated;
  };
  std::vector<Boundary> boundaries_;        // of the queries inside others being translated
  std::vector<std::string> common_tables_;  // NAME AS (query), for WITH
  std::set<std::string> nextvals_;          // SCHEMA.SEQUENCE
  int sequence_refs_ = 0;
  // Tells this translation's rows from another's (the sequences' row values).
  const int64_t key_ = NextKey();
  static int64_t NextKey() {
    static std::atomic<int64_t> last{0};
    return ++last;
  }

  // The kinds a compound's branches must agree on; a value of unknown kind
  // (NULL, a bind) agrees with any.
  static int KindFamily(SType t) {
    switch (t) {
      case SType::Number:
      case SType::Integer:
        return 1;
      case SType::Text:
      case SType::Clob:
        return 2;
      case SType::Date:
        return 3;
      case SType::Blob:
        return 4;
      case SType::Unknown:
        break;
    }
    return 0;
  }

  // Every branch of a compound select gives as many columns as the first,
  // each of the same kind.
  static void CheckBranchColumns(const std::vector<OutputColumn>& first,
                                 const std::vector<OutputColumn>& branch) {
    if (first.size() != branch.size())
      RaiseOracleError(1789, "query block has incorrect number of result columns");
    for (size_t i = 0; i < first.size(); ++i) {
      const int a = KindFamily(first[i].type), b = KindFamily(branch[i].type);
      if (a && b && a != b)
        RaiseOracleError(1790, "expression must have same datatype as corresponding expression");
    }
  }

  // A branch of a compound select: its own ORDER BY needs a wrapper.
  std::string EmitBranch(Select& s, const Scope* parent, std::vector<OutputColumn>* outputs) {
    if (!s.compound.empty() || !s.order_by.empty()) {
      std::string inner = EmitSelect(s, parent, outputs);
      return "SELECT * FROM (" + inner + ")";
    }
    return EmitCore(s, parent, outputs, false);
  }

  std::string Param(const ParamRef& ref, const std::string& as_written) {
    const std::string key =
        (ref.kind == ParamRef::Bind ? "B:" : "F:" + ref.record + ".") + ref.name;
    auto it = bind_index_.find(key);
    if (it == bind_index_.end()) {
      out_.params.push_back(ref);
      written_.push_back(as_written);
      it = bind_index_.emplace(key, static_cast<int>(out_.params.size())).first;
    }
    return "?" + std::to_string(it->second);
  }

  // A query that reads nothing from outside as a common table of the
  // statement: its name.
  std::string CommonTable(const std::string& query) {
    const std::string name = "ora_w" + std::to_string(common_tables_.size() + 1);
    common_tables_.push_back(name + " AS (" + query + ")");
    return name;
  }

  // A query inside another, translated with `correlated` telling whether
  // it reads a column of a block around it (of `parent` or further out).
  std::string EmitInner(Select& s, const Scope* parent, std::vector<OutputColumn>* outputs,
                        bool& correlated) {
    boundaries_.push_back({parent, false});
    struct Pop {
      std::vector<Boundary>& b;
      ~Pop() { b.pop_back(); }
    } pop{boundaries_};
    std::string sql = EmitSelect(s, parent, outputs);
    correlated = boundaries_.back().correlated;
    return sql;
  }

  // A column was found in `scope` (null: a name found nowhere): the queries
  // inside that scope's block that are being translated read it from
  // outside.
  void Reached(const Scope* scope) {
    for (Boundary& b : boundaries_)
      for (const Scope* sc = b.outer; sc && !b.correlated; sc = sc->parent)
        b.correlated = sc == scope;
    if (!scope)
      for (Boundary& b : boundaries_) b.correlated = true;
  }

  Source ResolveTable(const TableRef& ref, const Scope* parent) {
    Source src;
    if (ref.sub) {
      src.is_derived = true;
      bool correlated = false;
      const std::string inner = EmitInner(*ref.sub, parent, &src.derived, correlated);
      src.name = ref.alias.empty() ? "ora_d" + std::to_string(++derived_count_) : ref.alias;
      // A derived table too deep for SQLite's parser in place is a common
      // table of the statement (as is the query of an IN), unless it reads
      // columns of the blocks around it.
      if (!correlated && ParserDepth(inner) > kDetachedDepth) {
        src.sql = CommonTable(inner) + " AS " + QuoteIdent(src.name);
      } else {
        src.sql = "(" + inner + ") AS " + QuoteIdent(src.name);
      }
      return src;
    }
    const Name& n = ref.table;
    std::string schema, table;
    bool table_quoted = false;
    if (n.size() == 1) {
      table = n.parts[0];
      table_quoted = n.quoted[0];
    } else {
      schema = n.parts[0];
      table = n.parts[1];
      table_quoted = n.quoted[1];
    }
    if (!table_quoted && table == "DUAL" && (schema.empty() || schema == "SYS")) {
      src.is_dual = true;
      src.name = ref.alias.empty() ? "DUAL" : ref.alias;
      src.sql = "(SELECT 'X' AS \"DUMMY\") AS " + QuoteIdent(src.name);
      static const TableInfo dual{{{"DUMMY", "VARCHAR2(1)"}}};
      src.table = &dual;
      return src;
    }
    const Catalog& cat = env_.GetCatalog();
    if (!schema.empty() && !cat.HasSchema(schema) && !SameName(schema, "MAIN") &&
        !SameName(schema, "TEMP"))
      RaiseOracleError(942, "table or view does not exist");
    src.name = ref.alias.empty() ? table : ref.alias;
    const std::string owner = schema.empty() ? cat.DefaultSchema() : schema;
    src.display = (owner.empty() ? "" : "\"" + rtl::UpperCase(owner) + "\".") + "\"" + table + "\"";
    if (const Catalog::SessionTable* st =
            schema.empty() ? nullptr : cat.FindSessionTable(schema, table)) {
      const std::string temp_name = st->schema + "$" + st->name;
      src.table = env_.Table("temp", temp_name);
      src.sql = "temp." + QuoteIdent(temp_name) + " AS " + QuoteIdent(src.name);
    } else {
      src.table = env_.Table(schema, table);
      src.sql = (schema.empty() ? "" : QuoteIdent(schema) + ".") + QuoteIdent(table);
      if (!ref.alias.empty()) src.sql += " AS " + QuoteIdent(ref.alias);
    }
    if (!src.table) RaiseOracleError(942, "table or view does not exist");
    return src;
  }

  // One query block: its sources are bound, the rewrite passes reshape and
  // check the tree (ROWNUM, outer joins, headings, grouping), then the
  // generator prints it.
  std::string EmitCore(Select& s, const Scope* parent, std::vector<OutputColumn>* outputs,
                       bool allow_order) {
    RownumPass(s);
    Scope scope = BindSources(s, parent);
    OuterJoinPass(s, scope);
    HeadingPass(s);
    GroupingCheck(s, scope, allow_order);
    return Generate(s, scope, outputs, allow_order);
  }

  Scope BindSources(const Select& s, const Scope* parent) {
    Scope scope;
    scope.parent = parent;
    for (size_t i = 0; i < s.from.size(); ++i) {
      Source src = ResolveTable(s.from[i], parent);
      src.index = i;
      scope.sources.push_back(std::move(src));
    }
    return scope;
  }

  // The plain generator: prints a block the passes have shaped.
  std::string Generate(const Select& s, const Scope& scope, std::vector<OutputColumn>* outputs,
                       bool allow_order) {
    const long long limit = s.row_limit;
    std::string from;
    const bool has_star = std::any_of(s.items.begin(), s.items.end(), [](const SelectItem& it) {
      return it.expr->kind == EK::Star;
    });
    const bool only_dual = scope.sources.size() == 1 && scope.sources[0].is_dual && !has_star;
    if (!only_dual) {
      for (size_t k = 0; k < s.from.size(); ++k) {
        const Source& src = scope.sources[k];
        const TableRef& ref = s.from[k];
        if (k == 0)
          from += src.sql;
        else if (ref.join == 0)
          from += ", " + src.sql;
        else
          from += (ref.join == 2 ? " LEFT JOIN " : " JOIN ") + src.sql + " ON " +
                  Emit(*ref.on, scope).sql;
      }
    }

    // Select list, stars expanded in the order of the FROM list as written.
    std::string items;
    auto add_item = [&](const std::string& sql, const std::string& name, SType type, int size) {
      if (!items.empty()) items += ", ";
      items += sql + " AS " + QuoteIdent(name);
      outputs->push_back({name, type, size});
    };
    auto expand = [&](const Source& src) {
      if (src.is_derived) {
        for (const auto& c : src.derived)
          add_item(QuoteIdent(src.name) + "." + QuoteIdent(c.name), c.name, c.type, c.size);
      } else {
        for (const auto& c : src.table->columns)
          add_item(QuoteIdent(src.name) + "." + QuoteIdent(c.name), rtl::UpperCase(c.name),
                   TypeFromDeclared(c.declared), SizeFromDeclared(c.declared));
      }
    };
    // A scalar subquery that could give several rows takes its value
    // through an aggregate that refuses a second row (ORA-01427); a block
    // of DUAL alone gives one row at most.
    const bool check_single = s.single_row && s.compound.empty() && s.items.size() == 1 &&
                              s.items[0].expr->kind != EK::Star && !s.items[0].expr->over &&
                              s.group_by.empty() && !s.having && !HasAggregate(*s.items[0].expr) &&
                              (s.row_limit < 0 || s.row_limit > 1) && !only_dual;
    for (const auto& item : s.items) {
      const Expr& e = *item.expr;
      if (e.kind == EK::Star) {
        if (e.name.size() == 0) {
          for (const auto& src : scope.sources) expand(src);
        } else {
          const std::string& q = e.name.last();
          auto it = std::find_if(scope.sources.begin(), scope.sources.end(),
                                 [&](const Source& src) { return SameName(src.name, q); });
          if (it == scope.sources.end()) InvalidIdentifier(e.name);
          expand(*it);
        }
        continue;
      }
      Typed t = Emit(e, scope);
      if (check_single) {
        // SQLite gives an aggregate to the query whose columns its
        // arguments read: a column of the block's first source keeps it
        // in the block when the value reads only the rows around it.
        const Source& first = scope.sources[0];
        const std::string& column =
            first.is_derived ? first.derived[0].name : first.table->columns[0].name;
        t.sql = "ora_single(" + t.sql + (s.distinct ? ", 1, " : ", 0, ") + QuoteIdent(first.name) +
                "." + QuoteIdent(column) + ")";
      }
      add_item(t.sql, item.alias, t.type, IsTextType(t.type) ? t.size : 0);
    }

    std::string sql = s.distinct ? "SELECT DISTINCT " : "SELECT ";
    sql += items;
    if (!from.empty()) sql += " FROM " + from;
    if (s.where) sql += " WHERE " + Emit(*s.where, scope).sql;
    if (!s.group_by.empty()) {
      std::string g;
      for (const auto& e : s.group_by) {
        if (!g.empty()) g += ", ";
        // SQLite takes a whole number there for the position of a select
        // item; Oracle groups by the number, which a cast keeps.
        const Expr* number = e.get();
        while ((number->kind == EK::Paren && number->args.size() == 1) ||
               (number->kind == EK::Unary && number->text != "NOT"))
          number = number->args[0].get();
        const std::string term = Emit(*e, scope).sql;
        g += number->kind == EK::Number ? "CAST(" + term + " AS NUMERIC)" : term;
      }
      sql += " GROUP BY " + g;
    }
    if (s.having) sql += " HAVING " + Emit(*s.having, scope).sql;
    if (!s.order_by.empty() && allow_order) {
      if (limit >= 0) Unimplemented("ROWNUM with ORDER BY in the same query block");
      sql += " ORDER BY " + EmitOrder(s.order_by, scope, false);
    }
    if (limit >= 0) sql += " LIMIT " + std::to_string(limit);
    return sql;
  }

  std::string EmitOrder(const std::vector<OrderItem>& list, const Scope& scope, bool by_output) {
    std::string sql;
    for (const auto& o : list) {
      if (!sql.empty()) sql += ", ";
      if (by_output && o.expr->kind == EK::Column && o.expr->name.size() == 1)
        sql += QuoteIdent(o.expr->name.parts[0]);
      else
        sql += Emit(*o.expr, scope).sql;
      // Oracle sorts NULL as the highest value.
      if (o.desc) sql += " DESC";
      if (o.nulls == 1 || (o.nulls == 0 && o.desc)) sql += " NULLS FIRST";
      if (o.nulls == 2 || (o.nulls == 0 && !o.desc)) sql += " NULLS LAST";
    }
    return sql;
  }

 public:
  // ---- expressions ----
  // An expression whose text nests deeper than SQLite's parser takes in one
  // statement (its stack is short: about thirty nested calls) is run apart,
  // as a statement of its own that takes the columns, binds and fields it
  // reads as values: ora_detached(N, "T"."C", ?1 ...), an aggregate's or an
  // analytic function's value too. It is then evaluated where it stood and
  // only when it is, as before; an expression over a subquery stays in place.
  Typed Emit(const Expr& e, const Scope& scope) {
    Typed t = EmitNode(e, scope);
    if (ParserDepth(t.sql) > kDetachedDepth && CanRunApart(e)) Detach(t);
    return t;
  }

 private:
  // Replaces the text of `t` by a call of its detached statement.
  void Detach(Typed& t, bool columns = true) { RunApart(t.sql, env_, columns); }

 public:
  Typed EmitNode(const Expr& e, const Scope& scope) {
    switch (e.kind) {
      case EK::Null:
        return {"NULL", SType::Unknown};
      case EK::Number:
        return {e.text, SType::Number};
      case EK::String: {
        std::string s = "'";
        for (char c : e.text) {
          if (c == '\'') s += '\'';
          s += c;
        }
        return {s + "'", SType::Text, static_cast<int>(rtl::Length(e.text))};
      }
      case EK::Bind: {
        ParamRef ref;
        ref.kind = ParamRef::Bind;
        ref.name = rtl::UpperCase(e.text);
        // A bind that holds a date is a date: the statement is translated
        // for the kinds of its binds.
        return {Param(ref, e.text), env_.BindIsDate(ref.name) ? SType::Date : SType::Unknown};
      }
      case EK::Column:
        return EmitColumn(e, scope);
      case EK::Star:
        Unimplemented("* in an expression");
      case EK::Unary: {
        Typed a = Emit(*e.args[0], scope);
        if (e.text == "NOT") return {"(NOT " + a.sql + ")", SType::Integer};
        return {"(" + e.text + a.sql + ")", a.type == SType::Unknown ? SType::Number : a.type};
      }
      case EK::Binary:
        return EmitBinary(e, scope);
      case EK::Func:
        return EmitFunc(e, scope);
      case EK::Case: {
        const CaseClauses c = CaseOf(e, scope);
        return {Render(c), c.type, c.size};
      }
      case EK::Subquery: {
        e.sub->single_row = true;
        std::vector<OutputColumn> cols;
        bool correlated = false;
        std::string sql = "(" + EmitInner(*e.sub, &scope, &cols, correlated) + ")";
        CheckValueCount(cols.size(), 1);
        Typed t{std::move(sql), cols.empty() ? SType::Unknown : cols[0].type};
        if (!correlated && ParserDepth(t.sql) > kDetachedDepth) Detach(t, false);
        return t;
      }
      case EK::Exists: {
        std::vector<OutputColumn> cols;
        bool correlated = false;
        Typed t{std::string(e.negated ? "NOT " : "") + "EXISTS (" +
                    EmitInner(*e.sub, &scope, &cols, correlated) + ")",
                SType::Integer};
        if (!correlated && ParserDepth(t.sql) > kDetachedDepth) Detach(t, false);
        return t;
      }
      case EK::InSelect: {
        std::vector<OutputColumn> cols;
        std::string left = Emit(*e.args[0], scope).sql;
        bool correlated = false;
        const std::string query = EmitInner(*e.sub, &scope, &cols, correlated);
        CheckValueCount(cols.size(), 1);
        if (!correlated && ParserDepth(query) > kDetachedDepth)
          return {"(" + left + (e.negated ? " NOT IN " : " IN ") + CommonTable(query) + ")",
                  SType::Integer};
        return {"(" + left + (e.negated ? " NOT IN (" : " IN (") + query + "))", SType::Integer};
      }
      case EK::InList: {
        Typed left = Emit(*e.args[0], scope);
        std::vector<Typed> list;
        for (size_t i = 1; i < e.args.size(); ++i) list.push_back(Emit(*e.args[i], scope));
        Unify(left, list);
        std::string items;
        for (const Typed& t : list) items += (items.empty() ? "" : ", ") + t.sql;
        return {"(" + left.sql + (e.negated ? " NOT IN (" : " IN (") + items + "))",
                SType::Integer};
      }
      case EK::Between: {
        Typed a = Emit(*e.args[0], scope);
        std::vector<Typed> bounds{Emit(*e.args[1], scope), Emit(*e.args[2], scope)};
        Unify(a, bounds);
        return {"(" + a.sql + (e.negated ? " NOT BETWEEN " : " BETWEEN ") + bounds[0].sql +
                    " AND " + bounds[1].sql + ")",
                SType::Integer};
      }
      case EK::IsNull:
        return {"(" + Emit(*e.args[0], scope).sql + (e.negated ? " IS NOT NULL)" : " IS NULL)"),
                SType::Integer};
      case EK::Like: {
        std::string sql = "(" + TextOperand(*e.args[0], scope) +
                          (e.negated ? " NOT LIKE " : " LIKE ") + TextOperand(*e.args[1], scope);
        if (e.args.size() > 2) sql += " ESCAPE " + Emit(*e.args[2], scope).sql;
        return {sql + ")", SType::Integer};
      }
      case EK::Paren: {
        if (e.args.size() != 1) Unimplemented("row value expression");
        // ((x)) needs one pair only, and a value whose text is closed
        // (a call, a CASE, a column, a literal, a parenthesized operation)
        // none: SQLite's parser, whose stack is short, meets no nesting
        // the statement does not need.
        if (e.args[0]->kind == EK::Paren) return Emit(*e.args[0], scope);
        Typed a = Emit(*e.args[0], scope);
        if (e.args[0]->kind != EK::Exists) return a;
        return {"(" + a.sql + ")", a.type, a.size};
      }
    }
    RaiseOracleError(936, "missing expression");
  }

 private:
  static Typed Convert(const char* fn, const Typed& t, SType type) {
    return {std::string(fn) + "(" + t.sql + ")", type};
  }

  // A bind or a loop record's field: its kind is known only when it runs.
  static bool IsParameter(const Typed& t) {
    if (t.type != SType::Unknown) return false;
    size_t i = 0, end = t.sql.size();
    while (i < end && t.sql[i] == '(' && t.sql[end - 1] == ')') ++i, --end;
    if (i >= end || t.sql[i] != '?') return false;
    for (size_t k = i + 1; k < end; ++k)
      if (!std::isdigit(static_cast<unsigned char>(t.sql[k]))) return false;
    return end > i + 1;
  }

  // Values compared with `left` (=, IN, BETWEEN) take Oracle's common type:
  // with a number on either side, texts and values of unknown kind convert
  // to numbers (ORA-01722 when they are none); with a date, texts and binds
  // convert to dates.
  static void Unify(Typed& left, std::vector<Typed>& others) {
    auto any = [&](auto pred) {
      return pred(left) || std::any_of(others.begin(), others.end(), pred);
    };
    auto convert_all = [&](auto pred, const char* fn, SType type) {
      if (pred(left)) left = Convert(fn, left, type);
      for (auto& o : others)
        if (pred(o)) o = Convert(fn, o, type);
    };
    if (any([](const Typed& t) { return IsNumberType(t.type); })) {
      convert_all([](const Typed& t) { return IsTextType(t.type) || t.type == SType::Unknown; },
                  "ora_to_number", SType::Number);
    } else if (any([](const Typed& t) { return t.type == SType::Date; })) {
      convert_all(
          [](const Typed& t) {
            return IsTextType(t.type) || (t.type == SType::Unknown && t.sql != "NULL");
          },
          "ora_to_date", SType::Date);
    }
  }
  std::string TextOperand(const Expr& e, const Scope& scope) {
    Typed t = Emit(e, scope);
    if (t.type == SType::Date) return "ora_to_char_date(" + t.sql + ")";
    if (IsNumberType(t.type)) return "ora_to_char_num(" + t.sql + ")";
    return t.sql;
  }

  Typed EmitColumn(const Expr& e, const Scope& scope) {
    const Name& n = e.name;
    if (n.size() == 1 && !n.quoted[0]) {
      const std::string& w = n.parts[0];
      bool is_column = false;
      for (const Scope* sc = &scope; sc && !is_column; sc = sc->parent)
        for (const auto& s : sc->sources)
          if (s.HasColumn(w, nullptr, nullptr)) is_column = true;
      if (!is_column) {
        if (w == "SYSDATE") return {"ora_sysdate()", SType::Date};
        if (w == "ROWNUM") Unimplemented("ROWNUM outside WHERE ROWNUM = n");
        if (w == "USER") return {"ora_user()", SType::Text};
        if (w == "ROWID") return {"rowid", SType::Text};
      }
    }
    if (IsSequenceValue(n)) {
      const std::string seq = SequenceOf(n);
      const std::string args =
          "'" + seq.substr(0, seq.find('.')) + "', '" + seq.substr(seq.find('.') + 1) + "'";
      // Every reference to a sequence the statement advances takes the
      // row's one new value (CURRVAL too); the others read CURRVAL.
      if (nextvals_.count(seq))
        return {"ora_seqrow(" + args + ", " + std::to_string(key_) + ", " +
                    std::to_string(++sequence_refs_) + ")",
                SType::Number};
      return {"ora_currval(" + args + ")", SType::Number};
    }
    // Qualified: a table's column, a loop record's field, or a routine
    // written without parentheses.
    if (n.size() >= 2) {
      const std::string& q = n.parts[n.size() - 2];
      bool is_source = false;
      SType type = SType::Unknown;
      int size = 0;
      for (const Scope* sc = &scope; sc && !is_source; sc = sc->parent)
        for (const auto& s : sc->sources)
          if (SameName(s.name, q)) {
            is_source = true;
            if (!s.HasColumn(n.last(), &type, &size)) InvalidIdentifier(n);
            Reached(sc);
            break;
          }
      if (is_source) {
        return {QuoteIdent(q) + "." + QuoteIdent(n.last()), type, size};
      }
      if (n.size() == 2)
        for (const auto& r : records_)
          if (SameName(r, q)) {
            ParamRef ref;
            ref.kind = ParamRef::Field;
            ref.record = r;
            ref.name = rtl::UpperCase(n.last());
            return {Param(ref, ""), SType::Unknown};
          }
      if (const Routine* routine = env_.GetCatalog().FindRoutine(JoinUpper(n)))
        return CallRoutine(*routine, n, {}, scope);
      InvalidIdentifier(n);
    }
    // Unqualified column: find it in the scopes.
    SType type = SType::Unknown;
    int size = 0;
    bool found = false;
    for (const Scope* sc = &scope; sc && !found; sc = sc->parent)
      for (const auto& s : sc->sources)
        if (s.HasColumn(n.parts[0], &type, &size)) {
          found = true;
          Reached(sc);
          break;
        }
    // Not found: it may be an alias of the select list (ORDER BY); SQLite
    // reports a plain unknown name. Whatever it names may be outside.
    if (!found) Reached(nullptr);
    return {QuoteIdent(n.parts[0]), type, size};
  }

  static bool IsSequenceValue(const Name& n) {
    return n.size() >= 2 && !n.quoted.back() && (n.last() == "NEXTVAL" || n.last() == "CURRVAL");
  }

  // SCHEMA.SEQUENCE of a SEQ.NEXTVAL or SCHEMA.SEQ.CURRVAL reference; an
  // unqualified sequence is looked for in the catalog's schemas.
  std::string SequenceOf(const Name& n) {
    if (n.size() > 3) InvalidIdentifier(n);
    std::string schema = n.size() == 3 ? n.parts[0] : "";
    const std::string& seq = n.parts[n.size() - 2];
    if (schema.empty()) {
      for (const auto& sc : env_.GetCatalog().Schemas())
        if (env_.SequenceExists(sc, seq)) {
          schema = sc;
          break;
        }
    }
    if (schema.empty() || !env_.SequenceExists(schema, seq))
      RaiseOracleError(2289, "sequence does not exist");
    return rtl::UpperCase(schema) + "." + seq;
  }

 public:
  // The sequences whose NEXTVAL the statement names: found before the
  // statement is printed, since a CURRVAL may come first.
  void FindNextvals(const Select& s) {
    for (const auto& item : s.items) FindNextvals(item.expr.get());
    for (const auto& ref : s.from) {
      if (ref.sub) FindNextvals(*ref.sub);
      FindNextvals(ref.on.get());
    }
    FindNextvals(s.where.get());
    for (const auto& e : s.group_by) FindNextvals(e.get());
    FindNextvals(s.having.get());
    for (const auto& [op, branch] : s.compound) FindNextvals(*branch);
    for (const auto& o : s.order_by) FindNextvals(o.expr.get());
  }
  void FindNextvals(const Expr* e) {
    if (!e) return;
    if (e->kind == EK::Column && IsSequenceValue(e->name) && e->name.last() == "NEXTVAL")
      nextvals_.insert(SequenceOf(e->name));
    for (const auto& a : e->args) FindNextvals(a.get());
    if (e->sub) FindNextvals(*e->sub);
    for (const auto& p : e->partition) FindNextvals(p.get());
    for (const auto& o : e->over_order) FindNextvals(o.expr.get());
  }
  void FindNextvals(const Statement& st) {
    if (st.select) FindNextvals(*st.select);
    if (st.insert) {
      for (const auto& v : st.insert->values) FindNextvals(v.get());
      if (st.insert->query) FindNextvals(*st.insert->query);
    }
    if (st.update) {
      for (const auto& [col, v] : st.update->sets) FindNextvals(v.get());
      FindNextvals(st.update->where.get());
    }
    if (st.del) FindNextvals(st.del->where.get());
  }

 private:
  static std::string JoinUpper(const Name& n) {
    std::string s;
    for (size_t i = 0; i < n.size(); ++i) {
      if (i) s += '.';
      s += rtl::UpperCase(n.parts[i]);
    }
    return s;
  }

  Typed CallRoutine(const Routine& r, const Name& n, const std::vector<const Expr*>& args,
                    const Scope& scope) {
    if (!r.is_function) InvalidIdentifier(n);
    if (args.size() > r.params.size())
      RaiseOracleError(6553,
                       "PLS-306: wrong number or types of arguments in call to '" + n.last() + "'");
    std::string sql = "ora_call(" + std::to_string(env_.RoutineId(&r));
    for (const Expr* a : args) sql += ", " + Emit(*a, scope).sql;
    sql += ")";
    SType type = SType::Unknown;
    switch (r.result_kind) {
      case ColumnKind::String:
        type = SType::Text;
        break;
      case ColumnKind::Number:
        type = SType::Number;
        break;
      case ColumnKind::Integer:
        type = SType::Integer;
        break;
      case ColumnKind::DateTime:
        type = SType::Date;
        break;
      case ColumnKind::Memo:
        type = SType::Clob;
        break;
      case ColumnKind::Blob:
        type = SType::Blob;
        break;
      case ColumnKind::Boolean:
        type = SType::Integer;
        break;
    }
    return {sql, type};
  }

  Typed EmitBinary(const Expr& e, const Scope& scope) {
    const std::string& op = e.text;
    if (op == "||") {
      // Flatten a chain of concatenations into one call.
      std::vector<const Expr*> parts;
      CollectConcat(e, parts);
      std::vector<std::string> terms;
      int size = 0;
      bool sized = true;
      for (const Expr* part : parts) {
        Typed t = Emit(*part, scope);
        terms.push_back(t.type == SType::Date ? "ora_to_char_date(" + t.sql + ")" : t.sql);
        if (t.size == 0) sized = false;
        size += t.size;
      }
      return {LeftChain("ora_concat", terms), SType::Text, sized ? size : 0};
    }
    if (op == "AND" || op == "OR") {
      std::vector<std::string> terms;
      for (const auto& a : e.args) terms.push_back(Emit(*a, scope).sql);
      return {Balanced(terms, 0, terms.size(), " " + op + " "), SType::Integer};
    }
    if (e.args.size() > 2) return EmitArithmeticChain(e, scope);
    Typed a = Emit(*e.args[0], scope);
    Typed b = Emit(*e.args[1], scope);
    if (op == "=" || op == "<>" || op == "<" || op == ">" || op == "<=" || op == ">=") {
      // A text against a bind compares as numbers when the bind holds one.
      if ((IsTextType(a.type) && IsParameter(b)) || (IsParameter(a) && IsTextType(b.type)))
        return {"(ora_compare(" + a.sql + ", " + b.sql + ") " + op + " 0)", SType::Integer};
      std::vector<Typed> other{b};
      Unify(a, other);
      return {"(" + a.sql + " " + op + " " + other[0].sql + ")", SType::Integer};
    }
    if (op == "/") return {"ora_div(" + a.sql + ", " + b.sql + ")", SType::Number};
    if (op == "*") return {"ora_mul(" + a.sql + ", " + b.sql + ")", SType::Number};
    if (op != "+" && op != "-") RaiseOracleError(920, "invalid relational operator");
    if (a.type == SType::Date || b.type == SType::Date) return DateArithmetic({a, b}, op);
    // NUMBER arithmetic keeps decimal values (15 significant digits).
    Typed r = AddOrSubtract({a, b}, op);
    r.sql = (op == "+" ? "ora_add(" : "ora_sub(") + a.sql + ", " + b.sql + ")";
    return r;
  }

  static void CollectConcat(const Expr& e, std::vector<const Expr*>& parts) {
    if (e.kind == EK::Binary && e.text == "||") {
      for (const auto& a : e.args) CollectConcat(*a, parts);
    } else {
      parts.push_back(&e);
    }
  }

  // Terms [lo, hi) joined by `op` as a balanced tree of parentheses, so that
  // SQLite's parser and expression depth grow with the logarithm of a chain.
  static std::string Balanced(const std::vector<std::string>& terms, size_t lo, size_t hi,
                              const std::string& op) {
    if (hi - lo == 1) return terms[lo];
    const size_t mid = lo + (hi - lo) / 2;
    return "(" + Balanced(terms, lo, mid, op) + op + Balanced(terms, mid, hi, op) + ")";
  }

  // Terms taken left to right by an n-ary engine function, at most
  // kChainArgs arguments a call: f(f(t1 .. t100), t101 .. t199) ...
  static constexpr size_t kChainArgs = 100;
  static std::string LeftChain(const std::string& fn, const std::vector<std::string>& terms) {
    std::string sql;
    size_t i = 0;
    while (i < terms.size()) {
      std::string call = fn + "(";
      size_t n = 0;
      if (!sql.empty()) {
        call += sql;
        ++n;
      }
      for (; i < terms.size() && n < kChainArgs; ++i, ++n) {
        if (n) call += ", ";
        call += terms[i];
      }
      sql = call + ")";
    }
    return sql;
  }

  // a + b + c ..., a - b - c ..., a * b * c ..., a / b / c ...: one n-ary
  // call; a chain that mixes + and - (or * and /) names each operator:
  // ora_arith('+-', a, b, c) is a + b - c.
  Typed EmitArithmeticChain(const Expr& e, const Scope& scope) {
    const std::string& ops = e.ops;
    std::vector<std::string> terms;
    std::vector<Typed> typed;
    for (const auto& a : e.args) {
      typed.push_back(Emit(*a, scope));
      terms.push_back(typed.back().sql);
    }
    const bool additive = ops[0] == '+' || ops[0] == '-';
    if (additive && std::any_of(typed.begin(), typed.end(),
                                [](const Typed& t) { return t.type == SType::Date; }))
      return DateArithmetic(typed, ops);
    const SType type = AddOrSubtract(typed, ops).type;
    if (ops.find_first_not_of(ops[0]) == std::string::npos) {
      const char op = ops[0];
      const char* fn = op == '+'   ? "ora_add"
                       : op == '-' ? "ora_sub"
                       : op == '*' ? "ora_mul"
                                   : "ora_div";
      return {LeftChain(fn, terms), type};
    }
    auto op_before = [&](size_t i) { return i ? std::string(1, ops[i - 1]) : std::string(); };
    return {DescribedChain("ora_arith", terms, op_before, [](size_t) { return std::string(); }),
            type};
  }

  // Terms taken left to right by an n-ary engine function whose first
  // argument is a text that describes the call's terms, `term(i)` for term i
  // and `carried(i)` for the value of the calls before term i: at most
  // kChainArgs terms a call, f('..', f('..', t1 .. t100), t101 .. t199) ...
  template <typename Term, typename Carried>
  static std::string DescribedChain(const std::string& fn, const std::vector<std::string>& terms,
                                    const Term& term, const Carried& carried) {
    std::string sql;
    size_t i = 0;
    while (i < terms.size()) {
      std::string description, args;
      size_t n = 0;
      if (!sql.empty()) {
        description = carried(i);
        args = ", " + sql;
        ++n;
      }
      for (; i < terms.size() && n < kChainArgs; ++i, ++n) {
        description += term(i);
        args += ", " + terms[i];
      }
      sql = fn + "('" + description + "'" + args + ")";
    }
    return sql;
  }

  // t1 op1 t2 op2 ... (+ and -) where a term is a date: the engine's date
  // arithmetic, told which terms are dates (ora_date_arith('D+N', d, 1) is
  // d + 1), so that it counts a date in seconds and refuses a date computed
  // past the dates a DATE holds (ORA-01841) where it is computed.
  static Typed DateArithmetic(const std::vector<Typed>& typed, const std::string& ops) {
    auto kind = [](SType t) { return t == SType::Date ? "D" : "N"; };
    std::vector<std::string> terms;
    for (const Typed& t : typed) terms.push_back(t.sql);
    auto term = [&](size_t i) {
      return (i ? std::string(1, ops[i - 1]) : std::string()) + kind(typed[i].type);
    };
    std::vector<SType> running;
    const SType type = AddOrSubtract(typed, ops, &running).type;
    auto carried = [&](size_t i) { return std::string(kind(running[i - 1])); };
    return {DescribedChain("ora_date_arith", terms, term, carried), type};
  }

  // The type of t1 op1 t2 op2 ... (ops between the terms): a date plus
  // numbers is a date, a date minus a date a number, * and / give numbers.
  // A value of unknown kind (a loop record's field) keeps the result unknown
  // unless a date decides it. With `running`, also the type of the chain up
  // to each term (running[i] for t1 .. t(i+1)).
  static Typed AddOrSubtract(const std::vector<Typed>& terms, const std::string& ops,
                             std::vector<SType>* running = nullptr) {
    Typed r;
    r.type = terms[0].type == SType::Date || terms[0].type == SType::Unknown ? terms[0].type
                                                                             : SType::Number;
    if (running) running->push_back(r.type);
    for (size_t i = 1; i < terms.size(); ++i) {
      const SType t = terms[i].type;
      const char op = ops[i - 1];
      if (op == '*' || op == '/')
        r.type = SType::Number;
      else if (t == SType::Date)
        r.type = op == '+' ? SType::Date : r.type == SType::Date ? SType::Number : SType::Unknown;
      else if (t == SType::Unknown && r.type != SType::Date)
        r.type = SType::Unknown;
      if (running) running->push_back(r.type);
    }
    return r;
  }

  std::string EmitOver(const Expr& e, const Scope& scope) {
    if (!e.over) return "";
    std::string sql = " OVER (";
    if (!e.partition.empty()) {
      sql += "PARTITION BY ";
      for (size_t i = 0; i < e.partition.size(); ++i) {
        if (i) sql += ", ";
        sql += Emit(*e.partition[i], scope).sql;
      }
    }
    if (!e.over_order.empty()) {
      if (!e.partition.empty()) sql += " ";
      sql += "ORDER BY " + EmitOrder(e.over_order, scope, false);
    }
    return sql + ")";
  }

  Typed EmitFunc(const Expr& e, const Scope& scope) {
    const Name& n = e.name;
    std::vector<const Expr*> args;
    for (const auto& a : e.args) args.push_back(a.get());
    if (n.size() > 1 || n.quoted[0]) {
      const Routine* r = env_.GetCatalog().FindRoutine(JoinUpper(n));
      if (!r) InvalidIdentifier(n);
      if (e.over) Unimplemented("OVER on a routine");
      return CallRoutine(*r, n, args, scope);
    }
    const std::string& f = n.parts[0];
    auto check_args = [&](size_t lo, size_t hi) {
      if (args.size() < lo || args.size() > hi)
        RaiseOracleError(909, "invalid number of arguments");
    };
    const std::string over = EmitOver(e, scope);
    if (f == "DECODE") {
      check_args(3, 255);
      const CaseClauses c = DecodeOf(e, scope);
      return {Render(c), c.type, c.size};
    }
    if (f == "NVL2") {
      check_args(3, 3);
      const CaseClauses c = Nvl2Of(e, scope);
      return {Render(c), c.type, c.size};
    }
    if (f == "TO_CHAR") {
      check_args(1, 2);
      Typed a = Emit(*args[0], scope);
      std::string fmt = args.size() > 1 ? ", " + Emit(*args[1], scope).sql : "";
      bool as_date = a.type == SType::Date;
      if (a.type == SType::Unknown && args.size() > 1 && args[1]->kind == EK::String)
        as_date = LooksLikeDateFormat(args[1]->text);
      if (IsTextType(a.type) && args.size() == 1)
        return {"ora_text_in(" + a.sql + ")", SType::Text};
      return {(as_date ? "ora_to_char_date(" : "ora_to_char_num(") + a.sql + fmt + ")",
              SType::Text};
    }
    if (f == "TRUNC" || f == "ROUND") {
      check_args(1, 2);
      Typed a = Emit(*args[0], scope);
      std::string second = args.size() > 1 ? ", " + Emit(*args[1], scope).sql : "";
      bool as_date = a.type == SType::Date;
      if (a.type == SType::Unknown && args.size() > 1 && args[1]->kind == EK::String)
        as_date = true;
      const std::string fn = f == "TRUNC" ? "ora_trunc" : "ora_round";
      return {fn + (as_date ? "_date(" : "(") + a.sql + second + ")",
              as_date ? SType::Date : SType::Number};
    }
    if (f == "SYSDATE" || f == "USER")
      RaiseOracleError(923, "FROM keyword not found where expected");
    if ((f == "NVL" || f == "COALESCE") && !e.over && !e.distinct && !e.star_arg) {
      check_args(2, f == "NVL" ? 2 : 99);
      return EmitCoalesce(e, scope);
    }
    auto it = Functions().find(f);
    if (it == Functions().end()) {
      if (const Routine* r = env_.GetCatalog().FindRoutine(f))
        return CallRoutine(*r, n, args, scope);
      InvalidIdentifier(n);
    }
    const FunctionSpec& spec = it->second;
    if (e.star_arg) {
      if (f != "COUNT") RaiseOracleError(936, "missing expression");
      return {"count(*)" + over, SType::Integer};
    }
    check_args(static_cast<size_t>(spec.min_args), static_cast<size_t>(spec.max_args));
    if (e.over && !TakesRows(spec)) Unimplemented("OVER on " + f);
    if (!e.over && spec.max_args == 0)
      RaiseOracleError(30484, "missing OVER clause for this analytic function");
    std::string sql = std::string(spec.sqlite) + "(";
    if (e.distinct) sql += "DISTINCT ";
    SType first = SType::Unknown;
    int size = 0, first_size = -1;
    // The text functions take a date as its text in the session's format.
    const bool text_args = spec.result == SType::Text || f == "LENGTH" || f == "INSTR";
    for (size_t i = 0; i < args.size(); ++i) {
      if (i) sql += ", ";
      Typed t = Emit(*args[i], scope);
      if (text_args && t.type == SType::Date) t = Convert("ora_to_char_date", t, SType::Text);
      if (first == SType::Unknown) first = t.type;
      if (first_size < 0) first_size = t.size;
      size = std::max(size, t.size);
      sql += t.sql;
    }
    sql += ")" + over;
    // Text sizes: padding gives its width, a cut its length, the rest keep
    // the size of their (largest) text argument.
    if (f == "RPAD" || f == "LPAD")
      size = NumberLiteral(*args[1]);
    else if (f == "SUBSTR")
      size = args.size() > 2 && NumberLiteral(*args[2]) > 0 ? NumberLiteral(*args[2]) : first_size;
    else if (f == "MIN" || f == "MAX" || f == "UPPER" || f == "LOWER" || f == "INITCAP" ||
             f == "TRIM" || f == "LTRIM" || f == "RTRIM")
      size = first_size;
    else if (f != "NVL" && f != "COALESCE" && f != "NULLIF")
      size = 0;
    return {sql, spec.result == SType::Unknown ? first : spec.result, std::max(size, 0)};
  }

  static bool IsCoalesce(const Expr& e) {
    return e.kind == EK::Func && e.name.size() == 1 && !e.name.quoted[0] && !e.over &&
           !e.distinct && !e.star_arg &&
           ((e.name.parts[0] == "NVL" && e.args.size() == 2) ||
            (e.name.parts[0] == "COALESCE" && e.args.size() >= 2));
  }

  // NVL and COALESCE nested in one another, at any place, are one flat
  // list: NVL(NVL(a, b), c) and COALESCE(a, COALESCE(b, c), d) are (a, b, c)
  // and (a, b, c, d), the first value that is not NULL being the same.
  // Nested ones cost the engine no depth. The result has the type of the
  // first value.
  static void CoalescedValues(const Expr& e, std::vector<const Expr*>& values) {
    for (const auto& a : e.args) {
      const Expr* v = a.get();
      while (v->kind == EK::Paren && v->args.size() == 1 && IsCoalesce(*v->args[0]))
        v = v->args[0].get();
      if (IsCoalesce(*v))
        CoalescedValues(*v, values);
      else
        values.push_back(v);
    }
  }
  Typed EmitCoalesce(const Expr& e, const Scope& scope) {
    std::vector<const Expr*> values;
    CoalescedValues(e, values);
    std::vector<std::string> terms;
    SType type = SType::Unknown;
    int size = 0;
    for (const Expr* v : values) {
      Typed t = Emit(*v, scope);
      if (type == SType::Unknown) type = t.type;
      size = std::max(size, t.size);
      terms.push_back(std::move(t.sql));
    }
    // At most kChainArgs values a call: the last one takes the rest.
    std::string sql;
    for (size_t end = terms.size(); end > 0;) {
      const size_t begin = end > kChainArgs ? end - (kChainArgs - 1) : 0;
      std::string call = "coalesce(";
      for (size_t i = begin; i < end; ++i) call += (i > begin ? ", " : "") + terms[i];
      if (!sql.empty()) call += ", " + sql;
      sql = call + ")";
      end = begin;
    }
    return {sql, type, size};
  }

  // A CASE as its clauses. CASE, DECODE and NVL2 written in the ELSE (the
  // default) or in the last THEN (result) of another merge into its list of
  // WHEN clauses, so that SQLite's parser, whose stack is short, meets no
  // nesting there: CASE WHEN a THEN x ELSE CASE WHEN b THEN y END END is
  // CASE WHEN a THEN x WHEN b THEN y END, and CASE WHEN a THEN <case> ELSE z
  // END is CASE WHEN a IS NOT TRUE THEN z <the clauses of case> END. Each
  // condition is still evaluated once, in its order, and only the result
  // taken is evaluated.
  struct CaseClauses {
    std::string operand;        // of a simple CASE; empty for a searched one
    bool leaf_operand = false;  // a column, bind or literal: the CASE may be searched instead
    std::vector<std::pair<std::string, std::string>> whens;  // condition (value), result
    std::string otherwise;                                   // the ELSE result; empty: none
    bool parenthesized = false;
    SType type = SType::Unknown;
    int size = 0;
  };

  static std::string Render(const CaseClauses& c) {
    std::string sql = c.parenthesized ? "(CASE" : "CASE";
    if (!c.operand.empty()) sql += " " + c.operand;
    for (const auto& [when, then] : c.whens) sql += " WHEN " + when + " THEN " + then;
    if (!c.otherwise.empty()) sql += " ELSE " + c.otherwise;
    return sql + (c.parenthesized ? " END)" : " END");
  }

  // Whether the clauses can be written as a searched CASE: a simple CASE
  // over a column, a bind or a literal compares it in each WHEN instead.
  static bool Searchable(CaseClauses& c) {
    if (c.operand.empty()) return true;
    if (!c.leaf_operand) return false;
    for (auto& when : c.whens) when.first = "(" + c.operand + " = " + when.first + ")";
    c.operand.clear();
    return true;
  }

  // A result of a CASE-like expression: its text or, when it is itself a
  // CASE, its clauses (its text is then written only if it is not merged).
  struct CaseResult {
    Typed typed;
    std::optional<CaseClauses> clauses;
    const Expr* expr = nullptr;
    Translator* translator = nullptr;
    // Written as Emit would write it, running apart when too deep.
    const std::string& Text() {
      if (clauses && typed.sql.empty()) {
        typed.sql = Render(*clauses);
        if (ParserDepth(typed.sql) > kDetachedDepth && CanRunApart(*expr))
          translator->Detach(typed);
      }
      return typed.sql;
    }
  };

  // The clauses of a CASE, a DECODE or an NVL2 (in redundant parentheses or
  // not); none for any other expression, which is then not translated here.
  std::optional<CaseClauses> ClausesOf(const Expr& x, const Scope& scope) {
    const Expr* e = &x;
    while (e->kind == EK::Paren && e->args.size() == 1) e = e->args[0].get();
    if (e->kind == EK::Case) return CaseOf(*e, scope);
    if (e->kind != EK::Func || e->name.size() != 1 || e->name.quoted[0] || e->over) return {};
    const std::string& f = e->name.parts[0];
    if (f == "DECODE" && e->args.size() >= 3 && e->args.size() <= 255) return DecodeOf(*e, scope);
    if (f == "NVL2" && e->args.size() == 3) return Nvl2Of(*e, scope);
    return {};
  }

  CaseResult EmitResult(const Expr& e, const Scope& scope) {
    if (std::optional<CaseClauses> c = ClausesOf(e, scope)) {
      Typed t{std::string(), c->type, c->size};
      return {std::move(t), std::move(c), &e, this};
    }
    return {Emit(e, scope), std::nullopt};
  }

  // The clauses of a CASE-like expression, with the CASE of its default
  // or, failing that, of its last result merged in.
  static CaseClauses Merged(CaseClauses c, std::vector<CaseResult>& results,
                            std::optional<CaseResult>& otherwise) {
    auto merge = [&](CaseClauses& inner) {
      for (auto& w : inner.whens) c.whens.push_back(std::move(w));
      c.otherwise = std::move(inner.otherwise);
    };
    const size_t n = results.size();
    if (otherwise && otherwise->clauses && Searchable(*otherwise->clauses) && Searchable(c)) {
      for (size_t i = 0; i < n; ++i) c.whens[i].second = results[i].Text();
      merge(*otherwise->clauses);
    } else if (n > 0 && results.back().clauses && Searchable(*results.back().clauses) &&
               Searchable(c)) {
      for (size_t i = 0; i + 1 < n; ++i) c.whens[i].second = results[i].Text();
      auto& last = c.whens[n - 1];
      last.first = "(" + last.first + ") IS NOT TRUE";
      last.second = otherwise ? otherwise->Text() : "NULL";
      merge(*results.back().clauses);
    } else {
      for (size_t i = 0; i < n; ++i) c.whens[i].second = results[i].Text();
      if (otherwise) c.otherwise = otherwise->Text();
    }
    return c;
  }

  CaseClauses CaseOf(const Expr& e, const Scope& scope) {
    CaseClauses c;
    size_t i = 0;
    if (e.case_operand) {
      const Expr& operand = *e.args[i++];
      c.operand = Emit(operand, scope).sql;
      c.leaf_operand = IsLeaf(operand);
    }
    const size_t pairs_end = e.case_else ? e.args.size() - 1 : e.args.size();
    std::vector<CaseResult> results;
    for (; i + 1 < pairs_end; i += 2) {
      c.whens.emplace_back(Emit(*e.args[i], scope).sql, std::string());
      results.push_back(EmitResult(*e.args[i + 1], scope));
      if (c.type == SType::Unknown) c.type = results.back().typed.type;
    }
    std::optional<CaseResult> otherwise;
    if (e.case_else) {
      otherwise = EmitResult(*e.args.back(), scope);
      if (c.type == SType::Unknown) c.type = otherwise->typed.type;
    }
    return Merged(std::move(c), results, otherwise);
  }

  // NVL2(a, b, c): CASE WHEN a IS NOT NULL THEN b ELSE c END, of b's type.
  CaseClauses Nvl2Of(const Expr& e, const Scope& scope) {
    CaseClauses c;
    c.parenthesized = true;
    std::vector<CaseResult> results;
    results.push_back(EmitResult(*e.args[1], scope));
    c.whens.emplace_back(Emit(*e.args[0], scope).sql + " IS NOT NULL", std::string());
    std::optional<CaseResult> otherwise = EmitResult(*e.args[2], scope);
    c.type = results[0].typed.type;
    return Merged(std::move(c), results, otherwise);
  }

  // A value that costs nothing to evaluate again and raises nothing.
  static bool IsLeaf(const Expr& e) {
    return e.kind == EK::Column || e.kind == EK::Bind || e.kind == EK::Number ||
           e.kind == EK::String || e.kind == EK::Null;
  }

  // DECODE(x, s1, r1, ..., default): NULL matches NULL; the expression and
  // every search value take the type of the first search value, every
  // result the type of the first result.
  CaseClauses DecodeOf(const Expr& e, const Scope& scope) {
    const auto& a = e.args;
    const size_t n = a.size();
    const bool has_default = (n - 1) % 2 == 1;
    const size_t pairs_end = has_default ? n - 1 : n;
    bool plain_searches = true;
    for (size_t i = 1; i < pairs_end; i += 2)
      if (a[i]->kind != EK::Number && a[i]->kind != EK::String) plain_searches = false;
    Typed x = Emit(*a[0], scope);
    std::vector<Typed> searches;
    for (size_t i = 1; i < pairs_end; i += 2) searches.push_back(Emit(*a[i], scope));
    const SType target = searches[0].type;
    auto to_target = [&](Typed& t) {
      if (t.sql == "NULL") return;
      if (IsNumberType(target) && !IsNumberType(t.type) && t.type != SType::Date)
        t = Convert("ora_to_number", t, SType::Number);
      else if (IsTextType(target) && t.type == SType::Date)
        t = Convert("ora_to_char_date", t, SType::Text);
      else if (IsTextType(target) && IsNumberType(t.type))
        t = Convert("ora_to_char_num", t, SType::Text);
      else if (target == SType::Date && (IsTextType(t.type) || t.type == SType::Unknown))
        t = Convert("ora_to_date", t, SType::Date);
    };
    to_target(x);
    for (auto& t : searches) to_target(t);
    // Each result is translated once; the first one fixes the type.
    std::vector<CaseResult> results;
    for (size_t i = 2; i < pairs_end; i += 2) results.push_back(EmitResult(*a[i], scope));
    std::optional<CaseResult> otherwise;
    if (has_default) otherwise = EmitResult(*a[n - 1], scope);
    CaseClauses c;
    c.parenthesized = true;
    c.type = results[0].typed.type;
    auto result = [&](CaseResult& r) {
      const Typed& t = r.typed;
      c.size = std::max(c.size, t.size);
      const char* convert = nullptr;
      if (c.type == SType::Text && IsNumberType(t.type))
        convert = "ora_to_char_num";
      else if (c.type == SType::Text && t.type == SType::Date)
        convert = "ora_to_char_date";
      else if (IsNumberType(c.type) && IsTextType(t.type))
        convert = "ora_to_number";
      else if (c.type == SType::Date && IsTextType(t.type))
        convert = "ora_to_date";
      if (!convert) return;
      r.typed.sql = std::string(convert) + "(" + r.Text() + ")";
      r.clauses.reset();
    };
    for (auto& r : results) result(r);
    if (otherwise) result(*otherwise);
    if (!IsTextType(c.type)) c.size = 0;
    // Literal searches compare with CASE x WHEN. Any other search matches
    // NULL to NULL: x is written (and evaluated) once, NULL on either side
    // standing as a value that nothing else equals.
    const bool leaf = IsLeaf(*a[0]);
    static const std::string kNullMark = "X'00DEC0DE00'";
    if (plain_searches) {
      c.operand = x.sql;
      c.leaf_operand = leaf;
    } else if (!leaf) {
      c.operand = "coalesce(" + x.sql + ", " + kNullMark + ")";
    }
    for (const Typed& search : searches) {
      if (plain_searches)
        c.whens.emplace_back(search.sql, std::string());
      else if (!leaf)
        c.whens.emplace_back("coalesce(" + search.sql + ", " + kNullMark + ")", std::string());
      else
        c.whens.emplace_back(x.sql + " IS " + search.sql, std::string());
    }
    return Merged(std::move(c), results, otherwise);
  }

 public:
  // ---- DML ----
  std::string EmitInsert(const Insert& ins) {
    TableRef ref;
    ref.table = ins.table;
    Source src = ResolveTable(ref, nullptr);
    std::vector<const TableColumn*> cols;
    if (ins.columns.empty()) {
      for (const auto& c : src.table->columns) cols.push_back(&c);
    } else {
      for (const auto& c : ins.columns) {
        const TableColumn* col = src.table->Find(c.last());
        if (!col) InvalidIdentifier(c);
        cols.push_back(col);
      }
    }
    std::string sql = "INSERT INTO " + TableOnly(src) + " (";
    for (size_t i = 0; i < cols.size(); ++i) {
      if (i) sql += ", ";
      sql += QuoteIdent(cols[i]->name);
    }
    sql += ") ";
    Scope scope;
    if (ins.query) {
      // The query's rows reach the columns through the same conversions
      // and checks as VALUES: named by position in a common table.
      std::vector<OutputColumn> outs;
      const std::string query = EmitSelect(*ins.query, nullptr, &outs);
      CheckValueCount(outs.size(), cols.size());
      std::string names, values;
      for (size_t i = 0; i < cols.size(); ++i) {
        const std::string name = "c" + std::to_string(i + 1);
        names += (i ? ", " : "") + name;
        values += (i ? ", " : "") + StoreSql({name, outs[i].type}, *cols[i], src.display);
      }
      return "WITH inserted_rows(" + names + ") AS (" + query + ") " + sql + "SELECT " + values +
             " FROM inserted_rows";
    }
    CheckValueCount(ins.values.size(), cols.size());
    sql += "VALUES (";
    for (size_t i = 0; i < cols.size(); ++i) {
      if (i) sql += ", ";
      sql += Store(*ins.values[i], *cols[i], scope, src.display);
    }
    return sql + ")";
  }

  // The scope of an UPDATE or DELETE: its one table.
  Scope TargetScope(const Name& table, const std::string& alias) {
    TableRef ref;
    ref.table = table;
    ref.alias = alias;
    Scope scope;
    scope.sources.push_back(ResolveTable(ref, nullptr));
    return scope;
  }

  std::string EmitUpdate(const Update& up) {
    Scope scope = TargetScope(up.table, up.alias);
    const Source& src = scope.sources[0];
    std::string sql = "UPDATE " + src.sql + " SET ";
    for (size_t i = 0; i < up.sets.size(); ++i) {
      const TableColumn* col = src.table->Find(up.sets[i].first.last());
      if (!col) InvalidIdentifier(up.sets[i].first);
      if (i) sql += ", ";
      sql += QuoteIdent(col->name) + " = " + Store(*up.sets[i].second, *col, scope, src.display);
    }
    if (up.where) sql += " WHERE " + Emit(*up.where, scope).sql;
    return sql;
  }

  std::string EmitDelete(const Delete& del) {
    Scope scope = TargetScope(del.table, del.alias);
    std::string sql = "DELETE FROM " + scope.sources[0].sql;
    if (del.where) sql += " WHERE " + Emit(*del.where, scope).sql;
    return sql;
  }

 private:
  static std::string TableOnly(const Source& src) {
    // INSERT takes no alias in SQLite's "AS" form for the target.
    const size_t as = src.sql.find(" AS ");
    return as == std::string::npos ? src.sql : src.sql.substr(0, as);
  }

  // A value written into a column converts to the column's type, and is
  // rounded to a NUMBER's scale or refused when too large for the column.
  std::string Store(const Expr& value, const TableColumn& col, const Scope& scope,
                    const std::string& table) {
    return StoreSql(Emit(value, scope), col, table);
  }

  static std::string StoreSql(const Typed& typed, const TableColumn& col,
                              const std::string& table) {
    const std::string column = "'" + table + ".\"" + rtl::UpperCase(col.name) + "\"'";
    const DeclaredType d = ParseDeclared(col.declared);
    const SType target = TypeFromDeclared(col.declared);
    // A date written into a text column takes its text in the session's
    // date format.
    const std::string value = typed.type == SType::Date && IsTextType(target)
                                  ? "ora_to_char_date(" + typed.sql + ")"
                                  : typed.sql;
    switch (target) {
      case SType::Number:
      case SType::Integer:
        if (d.precision > 0 || d.has_scale)
          return "ora_num_in(" + value + ", " + std::to_string(d.precision) + ", " +
                 std::to_string(d.scale) + ", " + column + ")";
        return "ora_num_in(" + value + ")";
      case SType::Date:
        return "ora_date_in(" + value + ")";
      case SType::Text:
        if (d.precision > 0)
          return "ora_text_in(" + value + ", " + std::to_string(d.precision) + ", " + column + ")";
        return "ora_text_in(" + value + ")";
      case SType::Clob:
        return "ora_text_in(" + value + ")";
      default:
        return value;
    }
  }
};

}  // namespace

bool TakesRows(std::string_view sqlite_name) {
  for (const auto& [name, spec] : Functions())
    if (spec.sqlite == sqlite_name && TakesRows(spec)) return true;
  return false;
}

std::string QuoteIdent(std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

SType TypeFromDeclared(std::string_view declared) {
  const std::string d = rtl::UpperCase(declared);
  if (d.empty()) return SType::Unknown;
  if (Contains(d, "CLOB") || (Contains(d, "LONG") && !Contains(d, "RAW"))) return SType::Clob;
  if (Contains(d, "BLOB") || Contains(d, "RAW")) return SType::Blob;
  if (Contains(d, "CHAR") || Contains(d, "TEXT")) return SType::Text;
  if (Contains(d, "DATE") || Contains(d, "TIMESTAMP")) return SType::Date;
  if (Contains(d, "NUM") || Contains(d, "INT") || Contains(d, "DEC") || Contains(d, "FLOAT") ||
      Contains(d, "REAL") || Contains(d, "DOUB"))
    return SType::Number;
  return SType::Unknown;
}

ColumnKind KindOf(SType type) {
  switch (type) {
    case SType::Number:
      return ColumnKind::Number;
    case SType::Integer:
      return ColumnKind::Integer;
    case SType::Date:
      return ColumnKind::DateTime;
    case SType::Clob:
      return ColumnKind::Memo;
    case SType::Blob:
      return ColumnKind::Blob;
    default:
      return ColumnKind::String;
  }
}

int SizeFromDeclared(std::string_view declared) {
  if (TypeFromDeclared(declared) != SType::Text) return 0;
  const size_t open = declared.find('(');
  if (open == std::string_view::npos) return 0;
  int n = 0;
  for (size_t i = open + 1;
       i < declared.size() && std::isdigit(static_cast<unsigned char>(declared[i])); ++i)
    n = n * 10 + (declared[i] - '0');
  return n;
}

DeclaredType ParseDeclared(std::string_view declared) {
  DeclaredType d;
  const std::string u = rtl::UpperCase(declared);
  const size_t open = u.find('(');
  if (open == std::string::npos) {
    // INTEGER and its kin are NUMBER(38) (whole numbers).
    if (TypeFromDeclared(u) == SType::Number && Contains(u, "INT")) {
      d.precision = 38;
      d.has_scale = true;
    }
    return d;
  }
  const char* p = u.c_str() + open + 1;
  char* end = nullptr;
  d.precision = static_cast<int>(std::strtol(p, &end, 10));
  if (*end == '*') ++end;  // NUMBER(*, s): the largest precision
  while (*end == ' ') ++end;
  if (*end == ',') {
    d.has_scale = true;
    d.scale = static_cast<int>(std::strtol(end + 1, nullptr, 10));
  } else if (TypeFromDeclared(u) == SType::Number) {
    d.has_scale = true;  // NUMBER(p) is NUMBER(p,0)
  }
  if (Contains(u, "FLOAT")) d = DeclaredType{};  // binary precision: no decimal limit
  return d;
}

const TableColumn* TableInfo::Find(std::string_view name) const {
  for (const auto& c : columns)
    if (SameName(c.name, name)) return &c;
  return nullptr;
}

Translation TranslateQuery(Select& select, TranslatorEnv& env,
                           const std::vector<std::string>& records) {
  Translator t(env, records);
  t.FindNextvals(select);
  std::vector<OutputColumn> cols;
  std::string sql = t.EmitSelect(select, nullptr, &cols);
  Translation tr = t.Finish(sql);
  tr.columns = std::move(cols);
  return tr;
}

Translation TranslateStatement(const Statement& st, TranslatorEnv& env,
                               const std::vector<std::string>& records) {
  switch (st.kind) {
    case Statement::Query:
      return TranslateQuery(*st.select, env, records);
    case Statement::Insert: {
      Translator t(env, records);
      t.FindNextvals(st);
      std::string sql = t.EmitInsert(*st.insert);
      return t.Finish(sql);
    }
    case Statement::Update: {
      Translator t(env, records);
      t.FindNextvals(st);
      std::string sql = t.EmitUpdate(*st.update);
      return t.Finish(sql);
    }
    case Statement::Delete: {
      Translator t(env, records);
      t.FindNextvals(st);
      std::string sql = t.EmitDelete(*st.del);
      return t.Finish(sql);
    }
    default:
      RaiseOracleError(900, "invalid SQL statement");
  }
}

}  // namespace db::engine
