/*
 * Turns one SQL or PL/SQL statement of an accepted subset into the tree types of the engine, by
 * recursive descent over the token list from Tokenize. Parser keeps the statement text, its tokens
 * and a cursor; every parse method reads through Peek and moves on through Next or Accept, so the
 * methods must be called in the order the grammar is written. Constructs outside the subset stop
 * parsing through Unimplemented, and syntax errors through RaiseOracleError with Oracle's error
 * numbers. Nesting guards are held while parentheses, expressions, operator chains and FOR loops
 * are parsed, so that deeply nested input is counted against a limit. Parse and ParseQuery each
 * build a fresh Parser for one call.
 */
#include "engine/parser.h"

#include <cctype>
#include <set>

#include "engine/errors.h"
#include "engine/lexer.h"
#include "engine/nesting.h"
#include "engine/session.h"

namespace db::engine {

// Rebuilds the dotted form, putting quotes back around quoted parts: parts {a, b} with b quoted
// gives a."b".
std::string Name::Joined() const {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += '.';
    if (quoted[i])
      out += '"' + parts[i] + '"';
    else
      out += parts[i];
  }
  return out;
}

namespace {

// A plain identifier in this set is never taken as a table name, alias, name part or column. The
// lookup compares exact text, so it only matches upper-case token text.
const std::set<std::string>& Reserved() {
  static const std::set<std::string> words = {
      "FROM",      "WHERE", "GROUP", "HAVING",  "ORDER",  "UNION",   "INTERSECT", "MINUS",
      "CONNECT",   "START", "AND",   "OR",      "NOT",    "ON",      "JOIN",      "LEFT",
      "RIGHT",     "INNER", "FULL",  "CROSS",   "OUTER",  "INTO",    "VALUES",    "SET",
      "LOOP",      "FOR",   "IS",    "IN",      "LIKE",   "BETWEEN", "THEN",      "WHEN",
      "ELSE",      "END",   "ASC",   "DESC",    "NULLS",  "BY",      "WITH",      "SELECT",
      "DISTINCT",  "AS",    "USING", "NATURAL", "ESCAPE", "UNIQUE",  "ALL",       "EXISTS",
      "PRIOR",     "CASE",  "NULL",  "FETCH",   "OFFSET", "MODEL",   "PIVOT",     "UNPIVOT",
      "RETURNING", "LIMIT"};
  return words;
}

// Checked before tokenizing, so text over kMaxStatementBytes is refused without being scanned.
std::string_view CheckedLength(std::string_view text) {
  if (text.size() > kMaxStatementBytes)
    Unimplemented("statement beyond the engine's limits (longer than " +
                  std::to_string(kMaxStatementBytes) + " bytes)");
  return text;
}

class Parser {
 public:
  // text_ is declared before toks_, so CheckedLength runs before Tokenize. Tokens keep pos and end
  // offsets into text_, which only views the caller's string; that string must outlive the Parser.
  explicit Parser(std::string_view text) : text_(CheckedLength(text)), toks_(Tokenize(text)) {}

  Statement ParseStatement() {
    Statement st;
    // Empty input gives a default Statement and no error.
    if (AtEnd()) return st;
    const Token& t = Peek();
    if (t.Is("SELECT") || t.IsOp("(")) {
      st.kind = Statement::Query;
      st.select = ParseQueryExpr();
    } else if (t.Is("WITH")) {
      Unimplemented("WITH clause");
    } else if (t.Is("INSERT")) {
      st.kind = Statement::Insert;
      st.insert = ParseInsert();
    } else if (t.Is("UPDATE")) {
      st.kind = Statement::Update;
      st.update = ParseUpdate();
    } else if (t.Is("DELETE")) {
      st.kind = Statement::Delete;
      st.del = ParseDelete();
    } else if (t.Is("BEGIN")) {
      st.kind = Statement::Block;
      st.block = ParseBlock();
      // ParseBlock has already taken the closing ';' and checked for the end of input, so the
      // common checks below are skipped.
      return st;
    } else if (t.Is("DECLARE")) {
      Unimplemented("DECLARE section of a PL/SQL block");
    } else if (t.Is("SET")) {
      Next();
      if (!Peek().Is("ROLE")) Unimplemented("SET " + Peek().text);
      Next();
      st.kind = Statement::SetRole;
      st.role = ExpectIdent("role name");
      if (!Accept("IDENTIFIED")) Unimplemented("SET ROLE without IDENTIFIED BY");
      Expect("BY");
      const Token& pw = Next();
      if (pw.kind != Tok::Ident && pw.kind != Tok::QuotedIdent && pw.kind != Tok::String &&
          pw.kind != Tok::Number)
        RaiseOracleError(988, "missing or invalid password(s)");
      // The password as written: the raw text keeps its case.
      st.password =
          pw.kind == Tok::Ident ? std::string(text_.substr(pw.pos, pw.end - pw.pos)) : pw.text;
    } else if (t.Is("COMMIT") || t.Is("ROLLBACK")) {
      st.kind = t.Is("COMMIT") ? Statement::Commit : Statement::Rollback;
      Next();
      Accept("WORK");
    } else {
      if (t.kind == Tok::Ident) Unimplemented(t.text + " statement");
      RaiseOracleError(900, "invalid SQL statement");
    }
    // One trailing ';' is allowed; any other token left over gives ORA-00933.
    if (Peek().IsOp(";")) Next();
    if (!AtEnd()) RaiseOracleError(933, "SQL command not properly ended");
    return st;
  }

  // Used for a FOR loop's cursor text: ORDER BY is allowed, but no ';' may follow.
  SelectP ParseWholeQuery() {
    SelectP q = ParseQueryExpr();
    if (!AtEnd()) RaiseOracleError(933, "SQL command not properly ended");
    return q;
  }

 private:
  std::string_view text_;
  std::vector<Token> toks_;
  // Index of the current token. Next never moves it past the last token, so the cursor stays in
  // range.
  size_t i_ = 0;

  const Token& Peek(size_t ahead = 0) const {
    // Lookahead past the end gives the last token, which AtEnd treats as the end marker. This
    // requires toks_ to hold at least one token.
    return toks_[std::min(i_ + ahead, toks_.size() - 1)];
  }
  const Token& Next() {
    const Token& t = toks_[i_];
    if (i_ + 1 < toks_.size()) ++i_;
    return t;
  }
  bool AtEnd() const { return Peek().kind == Tok::End; }
  bool Accept(std::string_view kw) {
    if (Peek().Is(kw)) {
      Next();
      return true;
    }
    return false;
  }
  bool AcceptOp(std::string_view op) {
    if (Peek().IsOp(op)) {
      Next();
      return true;
    }
    return false;
  }
  void Expect(std::string_view kw) {
    // Accept only matches keywords, so Expect cannot be used for operators; ExpectOp covers those.
    if (!Accept(kw)) Missing(kw);
  }
  void ExpectOp(std::string_view op) {
    if (!AcceptOp(op)) {
      if (op == ")") RaiseOracleError(907, "missing right parenthesis");
      if (op == "(") RaiseOracleError(906, "missing left parenthesis");
      if (op == ",") RaiseOracleError(917, "missing comma");
      if (op == "=") RaiseOracleError(927, "missing equal sign");
      if (op == ";")
        RaiseOracleError(6550, "PLS-00103: Encountered the symbol \"" + Peek().text + "\"");
      // Operators without a dedicated message fall back to ORA-00900.
      RaiseOracleError(900, "invalid SQL statement");
    }
  }
  [[noreturn]] void Missing(std::string_view kw) {
    if (kw == "FROM") RaiseOracleError(923, "FROM keyword not found where expected");
    if (kw == "INTO") RaiseOracleError(925, "missing INTO keyword");
    if (kw == "SET") RaiseOracleError(971, "missing SET keyword");
    if (kw == "BY") RaiseOracleError(924, "missing BY keyword");
    if (kw == "THEN") RaiseOracleError(905, "missing keyword");
    if (kw == "END" || kw == "LOOP" || kw == "IN")
      RaiseOracleError(6550, "PLS-00103: Encountered the symbol \"" + Peek().text +
                                 "\" when expecting " + std::string(kw));
    // Keywords without a dedicated message, such as FIRST after NULLS or WHEN in CASE, end here as
    // ORA-00905.
    RaiseOracleError(905, "missing keyword");
  }
  std::string ExpectIdent(std::string_view what) {
    const Token& t = Peek();
    // A quoted identifier may spell a reserved word; a plain one may not. Any other token gives
    // ORA-00903, whatever `what` names.
    if (t.kind == Tok::Ident && !Reserved().count(t.text)) return Next().text;
    if (t.kind == Tok::QuotedIdent) return Next().text;
    (void)what;
    RaiseOracleError(903, "invalid table name");
  }

  bool IsNamePart(const Token& t) const {
    // A name part is a quoted identifier, or a plain identifier that is not reserved. Callers use
    // this to decide whether an optional alias or label is present.
    return t.kind == Tok::QuotedIdent || (t.kind == Tok::Ident && !Reserved().count(t.text));
  }

  Name ParseName() {
    Name n;
    n.pos = Peek().pos;
    // Unlike IsNamePart, reserved identifiers are accepted here, because the caller has already
    // decided that a name comes next.
    for (;;) {
      const Token& t = Peek();
      if (t.kind == Tok::QuotedIdent || t.kind == Tok::Ident) {
        n.parts.push_back(t.text);
        n.quoted.push_back(t.kind == Tok::QuotedIdent);
        Next();
      } else {
        RaiseOracleError(903, "invalid table name");
      }
      // The dot is consumed only when another identifier follows, so in "t.*" the ".*" is left for
      // ParsePrimary.
      if (Peek().IsOp(".") && (Peek(1).kind == Tok::Ident || Peek(1).kind == Tok::QuotedIdent)) {
        Next();
        continue;
      }
      break;
    }
    return n;
  }

  // Optional alias after a table or a select item.
  void ParseAlias(std::string& alias, bool& quoted, bool allow_as) {
    // AS is allowed only when allow_as is set, that is, for select items. After a table reference,
    // AS is reserved, so no alias is taken and AS stays unconsumed.
    if (allow_as && Accept("AS")) {
      const Token& t = Next();
      if (t.kind != Tok::Ident && t.kind != Tok::QuotedIdent)
        RaiseOracleError(923, "FROM keyword not found where expected");
      alias = t.text;
      quoted = t.kind == Tok::QuotedIdent;
      return;
    }
    // Without AS, only a non-reserved word becomes an alias, so a following FROM, WHERE or comma
    // ends the item.
    if (IsNamePart(Peek())) {
      const Token& t = Next();
      alias = t.text;
      quoted = t.kind == Tok::QuotedIdent;
    }
  }

  // ---- queries ----
  // A query costs no nesting of its own: the expression, the derived table,
  // the parentheses or the FOR loop that holds it counts its level.
  SelectP ParseQueryExpr() {
    // Set operators are kept flat on the first term: "SELECT a FROM t UNION ALL SELECT b FROM u
    // MINUS ..." gives head with compound [("UNION ALL", second), ("MINUS", third)], each applied
    // left to right.
    SelectP head = ParseQueryTerm();
    for (;;) {
      std::string op;
      if (Accept("UNION")) {
        op = Accept("ALL") ? "UNION ALL" : "UNION";
      } else if (Accept("INTERSECT")) {
        op = "INTERSECT";
      } else if (Accept("MINUS")) {
        op = "MINUS";
      } else {
        break;
      }
      head->compound.emplace_back(op, ParseQueryTerm());
    }
    // ORDER BY after a compound is attached to the head, which therefore holds the ordering of the
    // whole compound.
    if (Peek().Is("ORDER")) {
      Next();
      Expect("BY");
      head->order_by = ParseOrderList();
    }
    if (Peek().Is("FOR") && Peek(1).Is("UPDATE")) Unimplemented("FOR UPDATE clause");
    return head;
  }

  SelectP ParseQueryTerm() {
    if (Peek().IsOp("(")) {
      Next();
      // The guard lives until the inner query and its ')' are parsed, so each pair of parentheses
      // around a query is one level.
      Nesting nesting(kExpressions);
      SelectP inner = ParseQueryExpr();
      ExpectOp(")");
      // Only the outermost query of the parentheses is marked; "((q))" sets the flag twice on the
      // same node.
      inner->parenthesized = true;
      return inner;
    }
    if (!Accept("SELECT")) RaiseOracleError(928, "missing SELECT keyword");
    auto sel = std::make_unique<Select>();
    // DISTINCT and UNIQUE mean the same here; ALL is the default and is only skipped.
    if (Accept("DISTINCT") || Accept("UNIQUE"))
      sel->distinct = true;
    else
      Accept("ALL");
    do {
      SelectItem item;
      const size_t start = Peek().pos;
      // Only a bare '*' is handled here, with no alias. A qualified "t.*" goes through ParseItem
      // and ParsePrimary.
      if (Peek().IsOp("*")) {
        Next();
        item.expr = std::make_unique<Expr>();
        item.expr->kind = EK::Star;
        item.expr->pos = start;
      } else {
        // ParseItem records the item's source text, which HeadingPass uses when there is no alias.
        item.expr = ParseItem();
        ParseAlias(item.alias, item.alias_quoted, true);
      }
      sel->items.push_back(std::move(item));
    } while (AcceptOp(","));
    if (Peek().Is("INTO")) Unimplemented("SELECT INTO");
    Expect("FROM");
    ParseFromList(*sel);
    if (Accept("WHERE")) sel->where = ParseExpr();
    if (Peek().Is("CONNECT") || Peek().Is("START"))
      Unimplemented("hierarchical query (CONNECT BY)");
    if (Peek().Is("GROUP")) {
      Next();
      Expect("BY");
      // Each GROUP BY term is a full expression; the list ends at the first token that is not a
      // comma.
      do sel->group_by.push_back(ParseExpr());
      while (AcceptOp(","));
    }
    if (Accept("HAVING")) sel->having = ParseExpr();
    return sel;
  }

  void ParseFromList(Select& sel) {
    sel.from.push_back(ParseTableRef());
    for (;;) {
      if (AcceptOp(",")) {
        sel.from.push_back(ParseTableRef());
        continue;
      }
      // Join codes in TableRef: 0 for a comma-separated table, 1 for [INNER] JOIN, 2 for LEFT
      // [OUTER] JOIN. OuterJoinPass also sets 2 when it rewrites (+) conditions.
      int join = 0;
      // INNER is taken only when JOIN follows; otherwise it is left and the FROM list ends.
      if (Peek().Is("JOIN") || (Peek().Is("INNER") && Peek(1).Is("JOIN"))) {
        Accept("INNER");
        join = 1;
      } else if (Peek().Is("LEFT")) {
        Next();
        Accept("OUTER");
        join = 2;
      } else if (Peek().Is("RIGHT") || Peek().Is("FULL") || Peek().Is("CROSS") ||
                 Peek().Is("NATURAL")) {
        Unimplemented(Peek().text + " JOIN");
      } else {
        break;
      }
      // Every ANSI join must have ON; USING is refused just before this is checked.
      Expect("JOIN");
      TableRef ref = ParseTableRef();
      ref.join = join;
      if (Peek().Is("USING")) Unimplemented("JOIN USING");
      Expect("ON");
      ref.on = ParseExpr();
      sel.from.push_back(std::move(ref));
    }
  }

  TableRef ParseTableRef() {
    TableRef ref;
    if (Peek().IsOp("(")) {
      Next();
      // A derived table's parentheses count one level of nesting, as in ParseQueryTerm.
      Nesting nesting(kExpressions);
      ref.sub = ParseQueryExpr();
      ExpectOp(")");
    } else {
      ref.table = ParseName();
      // At most schema.table: "a.b.c" gives ORA-00903.
      if (ref.table.size() > 2) RaiseOracleError(903, "invalid table name");
      if (Peek().Is("PARTITION") || Peek().Is("SAMPLE") || Peek().IsOp("@"))
        Unimplemented(Peek().text);
    }
    // allow_as is false: Oracle takes no AS before a table alias.
    ParseAlias(ref.alias, ref.alias_quoted, false);
    return ref;
  }

  std::vector<OrderItem> ParseOrderList() {
    std::vector<OrderItem> list;
    do {
      OrderItem o;
      o.expr = ParseExpr();
      if (Accept("DESC"))
        o.desc = true;
      else
        Accept("ASC");
      // nulls is 0 when unspecified, 1 for NULLS FIRST, 2 for NULLS LAST; anything else after
      // NULLS gives ORA-00905 through Missing.
      if (Accept("NULLS")) {
        if (Accept("FIRST"))
          o.nulls = 1;
        else if (Accept("LAST"))
          o.nulls = 2;
        else
          Missing("FIRST");
      }
      list.push_back(std::move(o));
    } while (AcceptOp(","));
    return list;
  }

  // ---- DML ----
  std::unique_ptr<Insert> ParseInsert() {
    Next();  // INSERT
    Expect("INTO");
    auto ins = std::make_unique<Insert>();
    ins->table = ParseName();
    // An optional alias follows the table; it is stored unquoted, even when the token was quoted.
    if (IsNamePart(Peek())) ins->alias = Next().text;
    // "(" followed by SELECT starts a query, as in "INSERT INTO t (SELECT ...)", not a column
    // list.
    if (Peek().IsOp("(") && !(Peek(1).Is("SELECT"))) {
      Next();
      do ins->columns.push_back(ParseName());
      while (AcceptOp(","));
      ExpectOp(")");
    }
    if (Accept("VALUES")) {
      ExpectOp("(");
      do ins->values.push_back(ParseExpr());
      while (AcceptOp(","));
      ExpectOp(")");
    } else if (Peek().Is("SELECT") || Peek().IsOp("(")) {
      ins->query = ParseQueryExpr();
    } else {
      RaiseOracleError(926, "missing VALUES keyword");
    }
    if (Peek().Is("RETURNING")) Unimplemented("RETURNING clause");
    return ins;
  }

  std::unique_ptr<Update> ParseUpdate() {
    Next();  // UPDATE
    auto up = std::make_unique<Update>();
    up->table = ParseName();
    if (IsNamePart(Peek())) up->alias = Next().text;
    Expect("SET");
    do {
      // "SET (a, b) = ..." is refused; each assignment is a single column name, '=' and an
      // expression.
      if (Peek().IsOp("(")) Unimplemented("UPDATE SET of a column list");
      Name col = ParseName();
      ExpectOp("=");
      up->sets.emplace_back(std::move(col), ParseExpr());
    } while (AcceptOp(","));
    if (Accept("WHERE")) up->where = ParseExpr();
    if (Peek().Is("RETURNING")) Unimplemented("RETURNING clause");
    return up;
  }

  std::unique_ptr<Delete> ParseDelete() {
    Next();  // DELETE
    // FROM is optional after DELETE, as Oracle allows.
    Accept("FROM");
    auto del = std::make_unique<Delete>();
    del->table = ParseName();
    if (IsNamePart(Peek())) del->alias = Next().text;
    if (Accept("WHERE")) del->where = ParseExpr();
    if (Peek().Is("RETURNING")) Unimplemented("RETURNING clause");
    return del;
  }

  // ---- PL/SQL ----
  std::vector<PlStmtP> ParseBlock() {
    Next();  // BEGIN
    // ParsePlStatements stops in front of END without taking it, so END is expected here.
    std::vector<PlStmtP> body = ParsePlStatements(false);
    Expect("END");
    // An optional label after END is skipped without being checked against anything.
    if (IsNamePart(Peek())) Next();  // END label
    if (!AcceptOp(";"))
      RaiseOracleError(6550,
                       "PLS-00103: Encountered the symbol \"end-of-file\" when expecting \";\"");
    if (!AtEnd())
      RaiseOracleError(6550, "PLS-00103: Encountered the symbol \"" + Peek().text + "\"");
    return body;
  }

  // Statements up to END (END LOOP inside a loop).
  std::vector<PlStmtP> ParsePlStatements(bool in_loop) {
    std::vector<PlStmtP> list;
    for (;;) {
      const Token& t = Peek();
      if (t.kind == Tok::End)
        RaiseOracleError(6550, "PLS-00103: Encountered the symbol \"end-of-file\"");
      if (t.Is("END")) {
        // Inside a loop, END must begin END LOOP; the END of the block itself would be an error
        // there.
        if (in_loop && !Peek(1).Is("LOOP"))
          RaiseOracleError(6550, "PLS-00103: Encountered the symbol \"END\" when expecting LOOP");
        return list;
      }
      auto st = std::make_unique<PlStmt>();
      st->pos = t.pos;
      if (t.Is("COMMIT") || t.Is("ROLLBACK")) {
        st->kind = t.Is("COMMIT") ? PlStmt::Commit : PlStmt::Rollback;
        Next();
        Accept("WORK");
        ExpectOp(";");
      } else if (t.Is("NULL")) {
        Next();
        st->kind = PlStmt::Null;
        ExpectOp(";");
      } else if (t.Is("FOR")) {
        // Each FOR loop is one level of "PL/SQL statements" nesting, held while its body is
        // parsed.
        Nesting nesting("PL/SQL statements");
        Next();
        st->kind = PlStmt::ForLoop;
        st->record = ExpectIdent("record");
        Expect("IN");
        if (!Peek().IsOp("(")) Unimplemented("FOR loop over a named cursor or a range");
        Next();
        const size_t start = Peek().pos;
        // The query tree is thrown away. It is parsed only to check its syntax and find where it
        // ends; query_text keeps the raw text from its first token up to the ')' for a later
        // ParseQuery.
        ParseQueryExpr();
        st->query_text = std::string(text_.substr(start, Peek().pos - start));
        ExpectOp(")");
        Expect("LOOP");
        st->body = ParsePlStatements(true);
        Expect("END");
        Expect("LOOP");
        ExpectOp(";");
      } else if (t.Is("INSERT") || t.Is("UPDATE") || t.Is("DELETE") || t.Is("SELECT")) {
        if (t.Is("SELECT")) Unimplemented("SELECT INTO in a PL/SQL block");
        st->kind = PlStmt::Sql;
        const size_t start = t.pos;
        if (t.Is("INSERT"))
          ParseInsert();
        else if (t.Is("UPDATE"))
          ParseUpdate();
        else
          ParseDelete();
        // As with the FOR loop, only the statement's text up to ';' is kept, taken from the
        // offsets of the tokens, so the original spelling and spacing survive.
        st->sql_text = std::string(text_.substr(start, Peek().pos - start));
        ExpectOp(";");
      } else if (t.Is("IF") || t.Is("WHILE") || t.Is("LOOP") || t.Is("DECLARE") || t.Is("BEGIN") ||
                 t.Is("RAISE") || t.Is("EXCEPTION") || t.Is("RETURN") || t.Is("EXECUTE")) {
        Unimplemented(t.text + " in a PL/SQL block");
      } else if (IsNamePart(t)) {
        st->kind = PlStmt::Call;
        // A procedure call: a name with an optional argument list; "p;" and "p();" both give no
        // arguments.
        st->name = ParseName();
        if (Peek().IsOp(":=")) Unimplemented("assignment in a PL/SQL block");
        if (AcceptOp("(")) {
          if (!Peek().IsOp(")")) {
            do {
              // A named argument is seen only when the argument's first token is directly followed
              // by "=>".
              if (Peek(1).IsOp("=>")) Unimplemented("named arguments");
              // ParseItem keeps each argument's source text, since an argument can be run as a
              // query of its own and shown as a column.
              st->args.push_back(ParseItem());
            } while (AcceptOp(","));
          }
          ExpectOp(")");
        }
        ExpectOp(";");
      } else {
        RaiseOracleError(6550, "PLS-00103: Encountered the symbol \"" + t.text + "\"");
      }
      list.push_back(std::move(st));
    }
  }

  // ---- expressions ----
  ExprP Make(EK kind, size_t pos) {
    auto e = std::make_unique<Expr>();
    e->kind = kind;
    e->pos = pos;
    return e;
  }
  ExprP MakeBinary(std::string op, ExprP a, ExprP b) {
    // A binary node takes the position of its left operand, so errors point at the start of the
    // whole expression.
    auto e = Make(EK::Binary, a->pos);
    e->text = std::move(op);
    e->args.push_back(std::move(a));
    e->args.push_back(std::move(b));
    return e;
  }

  // What the nesting of expressions is called when it goes too deep.
  static constexpr std::string_view kExpressions = "expressions";

  // A chain of one operator (a OR b OR c, a + b + c) is one node with all
  // its terms: long chains cost no depth. Where the operator changes
  // (a || b + c || d ...) the chain nests one level deeper: each such level
  // after the first of one loop is held in `levels`, as a level of nesting.
  // + and - (and * and /) mix in one chain, each term with its operator.
  static bool SameFamily(const std::string& a, const std::string& b) {
    auto family = [](const std::string& op) {
      return op == "+" || op == "-" ? 1 : op == "*" || op == "/" ? 2 : 0;
    };
    // Example: "+" and "-" share family 1, so "a + b - c" becomes one node. "||", AND and OR have
    // family 0 and only match themselves.
    return a == b || (family(a) != 0 && family(a) == family(b));
  }
  struct ChainLevels {
    Nesting nesting{kExpressions, 0};
    int nodes = 0;
  };
  ExprP Chain(std::string op, ExprP e, ExprP next, ChainLevels& levels) {
    // Only nodes built by Chain have chain set. Comparisons from ParseComparison and Paren nodes
    // are never extended, so "(a + b) + c" keeps the parenthesized term as one argument.
    if (e->kind == EK::Binary && e->chain && SameFamily(e->text, op)) {
      e->args.push_back(std::move(next));
      // ops collects every operator text in order: "a + b - c" gives args [a, b, c] and ops "+-";
      // an OR chain of three terms gives "OROR".
      e->ops += op;
      return e;
    }
    // The first node of a loop is free; each later new node calls Deeper. Example: "a || b + c ||
    // d" makes three nodes (||, then +, then ||) and calls Deeper twice.
    if (levels.nodes++ > 0) levels.nesting.Deeper();
    ExprP b = MakeBinary(op, std::move(e), std::move(next));
    b->chain = true;
    b->ops = op;
    return b;
  }

  ExprP ParseExpr() {
    // Each complete expression, including each argument, list element and CASE part, costs one
    // level, on top of any chain levels inside it.
    Nesting nesting(kExpressions);
    return ParseOr();
  }
  // An expression that shows as a column (a select item, a PL/SQL call's
  // argument, run as a query of its own): with its source text, the
  // default heading.
  ExprP ParseItem() {
    const size_t start = Peek().pos;
    ExprP e = ParseExpr();
    // The text runs from the first token's start to the end of the last token consumed. Example:
    // "a  +  b AS x" keeps "a  +  b", inner spacing included. At least one token has been consumed
    // here, so i_ - 1 is in range.
    e->source = std::string(text_.substr(start, toks_[i_ - 1].end - start));
    return e;
  }
  ExprP ParseOr() {
    ExprP e = ParseAnd();
    ChainLevels levels;
    while (Accept("OR")) e = Chain("OR", std::move(e), ParseAnd(), levels);
    return e;
  }
  ExprP ParseAnd() {
    ExprP e = ParseNot();
    ChainLevels levels;
    while (Accept("AND")) e = Chain("AND", std::move(e), ParseNot(), levels);
    return e;
  }
  ExprP ParseNot() {
    if (Peek().Is("NOT")) {
      // A parenthesized operand or an EXISTS counts its own level.
      Nesting nesting(kExpressions, Peek(1).IsOp("(") || Peek(1).Is("EXISTS") ? 0 : 1);
      const size_t pos = Next().pos;
      auto e = Make(EK::Unary, pos);
      e->text = "NOT";
      e->args.push_back(ParseNot());
      return e;
    }
    return ParseComparison();
  }
  ExprP ParseComparison() {
    ExprP left = ParseAdditive();
    // Each turn that continues wraps `left` once more: from the second
    // wrap on, each is a level of nesting.
    Nesting levels(kExpressions, 0);
    for (int turn = 0;; ++turn) {
      // Wraps on turns 0 and 1 are free; Deeper runs at the start of turn 2 and of each later
      // turn. Example: "a = b IS NULL" wraps twice and calls Deeper once, on the turn that then
      // returns.
      if (turn >= 2) levels.Deeper();
      const Token& t = Peek();
      if (t.kind == Tok::Op &&
          (t.text == "=" || t.text == "<>" || t.text == "!=" || t.text == "^=" || t.text == "<" ||
           t.text == ">" || t.text == "<=" || t.text == ">=")) {
        std::string op = Next().text;
        // The three spellings of not-equal are stored as "<>", so later code only meets one form.
        if (op == "!=" || op == "^=") op = "<>";
        if (Peek().Is("ANY") || Peek().Is("SOME") || Peek().Is("ALL"))
          Unimplemented(Peek().text + " comparison");
        left = MakeBinary(op, std::move(left), ParseAdditive());
        continue;
      }
      bool negated = false;
      // NOT is taken here only before IN, LIKE or BETWEEN; any other NOT is left unconsumed and
      // ends the comparison.
      if (t.Is("NOT") && (Peek(1).Is("IN") || Peek(1).Is("LIKE") || Peek(1).Is("BETWEEN"))) {
        Next();
        negated = true;
      }
      const Token& k = Peek();
      if (k.Is("IS")) {
        Next();
        auto e = Make(EK::IsNull, left->pos);
        e->negated = Accept("NOT");
        Expect("NULL");
        e->args.push_back(std::move(left));
        left = std::move(e);
        continue;
      }
      if (k.Is("IN")) {
        Next();
        ExpectOp("(");
        ExprP e;
        // Only "(SELECT" makes a subquery; the tested value is args[0], and the list elements
        // follow it.
        if (Peek().Is("SELECT")) {
          e = Make(EK::InSelect, left->pos);
          e->args.push_back(std::move(left));
          e->sub = ParseQueryExpr();
        } else {
          e = Make(EK::InList, left->pos);
          e->args.push_back(std::move(left));
          do e->args.push_back(ParseExpr());
          while (AcceptOp(","));
        }
        ExpectOp(")");
        e->negated = negated;
        left = std::move(e);
        continue;
      }
      if (k.Is("LIKE")) {
        Next();
        auto e = Make(EK::Like, left->pos);
        e->negated = negated;
        e->args.push_back(std::move(left));
        // args are [value, pattern] plus an escape expression when ESCAPE is given.
        e->args.push_back(ParseAdditive());
        if (Accept("ESCAPE")) e->args.push_back(ParseAdditive());
        left = std::move(e);
        continue;
      }
      if (k.Is("BETWEEN")) {
        Next();
        auto e = Make(EK::Between, left->pos);
        e->negated = negated;
        e->args.push_back(std::move(left));
        e->args.push_back(ParseAdditive());
        // The bounds are parsed at the additive level, so this AND belongs to BETWEEN and does not
        // start an AND chain.
        Expect("AND");
        e->args.push_back(ParseAdditive());
        left = std::move(e);
        continue;
      }
      if (negated) RaiseOracleError(920, "invalid relational operator");
      return left;
    }
  }
  ExprP ParseAdditive() {
    ExprP e = ParseMultiplicative();
    ChainLevels levels;
    for (;;) {
      const Token& t = Peek();
      // "+", "-" and "||" share one precedence and group left to right.
      if (t.IsOp("+") || t.IsOp("-") || t.IsOp("||")) {
        std::string op = Next().text;
        e = Chain(op, std::move(e), ParseMultiplicative(), levels);
      } else {
        return e;
      }
    }
  }
  ExprP ParseMultiplicative() {
    ExprP e = ParseUnary();
    ChainLevels levels;
    for (;;) {
      const Token& t = Peek();
      if (t.IsOp("*") || t.IsOp("/")) {
        std::string op = Next().text;
        e = Chain(op, std::move(e), ParseUnary(), levels);
      } else {
        return e;
      }
    }
  }
  ExprP ParseUnary() {
    if (Peek().IsOp("-") || Peek().IsOp("+")) {
      // A sign before '(' costs no level here, since the parentheses count their own.
      Nesting nesting(kExpressions, Peek(1).IsOp("(") ? 0 : 1);
      const Token& t = Next();
      auto e = Make(EK::Unary, t.pos);
      e->text = t.text;
      e->args.push_back(ParseUnary());
      return e;
    }
    if (Peek().Is("PRIOR")) Unimplemented("PRIOR");
    return ParsePrimary();
  }

  ExprP ParsePrimary() {
    const Token& t = Peek();
    switch (t.kind) {
      case Tok::Number: {
        auto e = Make(EK::Number, t.pos);
        e->text = Next().text;
        return e;
      }
      case Tok::String: {
        // The empty text is NULL.
        auto e = Make(t.text.empty() ? EK::Null : EK::String, t.pos);
        e->text = Next().text;
        return e;
      }
      case Tok::Bind: {
        auto e = Make(EK::Bind, t.pos);
        e->text = Next().text;
        return e;
      }
      case Tok::Op:
        if (t.IsOp("(")) {
          const size_t pos = Next().pos;
          if (Peek().Is("SELECT") || Peek().Is("WITH")) {
            auto e = Make(EK::Subquery, pos);
            e->sub = ParseQueryExpr();
            ExpectOp(")");
            return e;
          }
          auto e = Make(EK::Paren, pos);
          // Several expressions in one pair of parentheses form a single Paren node, as in the row
          // value "(a, b)".
          do e->args.push_back(ParseExpr());
          while (AcceptOp(","));
          ExpectOp(")");
          return e;
        }
        RaiseOracleError(936, "missing expression");
      case Tok::End:
        RaiseOracleError(936, "missing expression");
      case Tok::Ident:
      case Tok::QuotedIdent:
        break;
    }
    // NULL, CASE and EXISTS are reserved words, so they must be tested before the reserved check
    // below.
    if (t.Is("NULL")) {
      return Make(EK::Null, Next().pos);
    }
    if (t.Is("CASE")) return ParseCase();
    if (t.Is("EXISTS")) {
      const size_t pos = Next().pos;
      auto e = Make(EK::Exists, pos);
      ExpectOp("(");
      e->sub = ParseQueryExpr();
      ExpectOp(")");
      return e;
    }
    if (t.kind == Tok::Ident && Reserved().count(t.text))
      RaiseOracleError(936, "missing expression");
    if (t.kind == Tok::Ident &&
        (t.text == "DATE" || t.text == "TIMESTAMP" || t.text == "INTERVAL") &&
        Peek(1).kind == Tok::String)
      Unimplemented(t.text + " literal");
    Name name = ParseName();
    // The qualifier's dot was left by ParseName; both '.' and '*' are consumed here.
    if (Peek().IsOp(".") && Peek(1).IsOp("*")) {
      Next();
      Next();
      auto e = Make(EK::Star, name.pos);
      e->name = std::move(name);
      return e;
    }
    // The Oracle outer-join marker "(+)" right after a column sets outer_join, which OuterJoinPass
    // later rewrites.
    if (Peek().IsOp("(") && Peek(1).IsOp("+") && Peek(2).IsOp(")")) {
      Next();
      Next();
      Next();
      auto e = Make(EK::Column, name.pos);
      e->name = std::move(name);
      e->outer_join = true;
      return e;
    }
    if (Peek().IsOp("(")) return ParseCall(std::move(name));
    auto e = Make(EK::Column, name.pos);
    e->name = std::move(name);
    return e;
  }

  ExprP ParseCall(Name name) {
    auto e = Make(EK::Func, name.pos);
    e->name = std::move(name);
    ExpectOp("(");
    // "COUNT(*)" sets star_arg and keeps no arguments; "f()" gives an empty argument list.
    if (AcceptOp("*")) {
      e->star_arg = true;
    } else if (!Peek().IsOp(")")) {
      if (Accept("DISTINCT") || Accept("UNIQUE"))
        e->distinct = true;
      else
        Accept("ALL");
      do {
        if (Peek(1).IsOp("=>")) Unimplemented("named arguments");
        e->args.push_back(ParseExpr());
      } while (AcceptOp(","));
    }
    ExpectOp(")");
    if (Peek().Is("WITHIN") || Peek().Is("KEEP")) Unimplemented(Peek().text + " clause");
    // OVER(...) may hold PARTITION BY and ORDER BY; a window frame is refused.
    if (Accept("OVER")) {
      e->over = true;
      ExpectOp("(");
      if (Accept("PARTITION")) {
        Expect("BY");
        do e->partition.push_back(ParseExpr());
        while (AcceptOp(","));
      }
      if (Accept("ORDER")) {
        Expect("BY");
        e->over_order = ParseOrderList();
      }
      if (Peek().Is("ROWS") || Peek().Is("RANGE")) Unimplemented("window frame clause");
      ExpectOp(")");
    }
    return e;
  }

  ExprP ParseCase() {
    const size_t pos = Next().pos;
    auto e = Make(EK::Case, pos);
    // In a simple CASE, args[0] is the operand. Then come WHEN and THEN expressions in pairs, then
    // the ELSE result when case_else is set. Example: "CASE x WHEN 1 THEN 'a' ELSE 'b' END" gives
    // args [x, 1, 'a', 'b'] with both flags set.
    if (!Peek().Is("WHEN")) {
      e->case_operand = true;
      e->args.push_back(ParseExpr());
    }
    // At least one WHEN is required; without one, ORA-00905 is raised.
    if (!Peek().Is("WHEN")) Missing("WHEN");
    while (Accept("WHEN")) {
      e->args.push_back(ParseExpr());
      Expect("THEN");
      e->args.push_back(ParseExpr());
    }
    if (Accept("ELSE")) {
      e->case_else = true;
      e->args.push_back(ParseExpr());
    }
    Expect("END");
    return e;
  }
};

}  // namespace

// A fresh Parser for each call: no state is shared between statements.
Statement Parse(std::string_view text) { return Parser(text).ParseStatement(); }

SelectP ParseQuery(std::string_view text) { return Parser(text).ParseWholeQuery(); }

}  // namespace db::engine
