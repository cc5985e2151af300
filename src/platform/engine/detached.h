#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/ast.h"
#include "engine/translator.h"

// The running apart of expressions too deep for SQLite's parser: the
// translator measures the SQLite text it wrote for an expression
// (ParserDepth); past kDetachedDepth, an expression that may run apart
// (CanRunApart) has its text replaced by a call of a statement of its own
// (RunApart), which the TranslatorEnv registers and the session runs as
// ora_detached(N, values...). Reads SQLite text as the translator writes it
// (names in double quotes, parameters ?N, SQL words in upper case, the
// engine's functions in lower case).
// Stateless; single-threaded only as the TranslatorEnv is.
namespace db::engine {

// The estimate of the parser stack past which an expression runs apart.
inline constexpr int kDetachedDepth = 48;

// The values a detached statement reads at most (the columns, binds,
// fields, aggregates and analytic functions of its expression): SQLite's
// calls take 127 arguments.
inline constexpr size_t kDetachedValues = 100;

// An estimate of the entries of SQLite's parser stack the text takes:
// a call, a CASE or a query costs six, other parentheses three.
int ParserDepth(std::string_view sql);

// Whether an expression computes its value from values of the row alone:
// no subquery or star outside an aggregate or an analytic function (whose
// value it takes in as it takes a column's).
bool CanRunApart(const Expr& e);

// Replaces `sql` by a call of its detached statement, registered with
// `env`: each bind or field it names, and with `columns` each column,
// aggregate and analytic function, becomes a value of the call (a query
// that reads no column from outside keeps its own). A text that reads
// more than kDetachedValues values is left as it is.
void RunApart(std::string& sql, TranslatorEnv& env, bool columns = true);

}  // namespace db::engine
