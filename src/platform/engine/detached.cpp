// The running apart of expressions too deep for SQLite's parser: the
// estimate of its stack, what may run apart, and the detached statement.
#include "engine/detached.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>
#include <vector>

#include "engine/rewrite_passes.h"

namespace db::engine {

namespace {

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Whether the word `w` stands at `i` of the text, not inside a longer name.
bool WordAt(std::string_view sql, size_t i, std::string_view w) {
  return sql.compare(i, w.size(), w) == 0 && (i == 0 || !IsNameChar(sql[i - 1])) &&
         (i + w.size() >= sql.size() || !IsNameChar(sql[i + w.size()]));
}

// Just after the quoted text that starts at `i` ('...' or "..."; a
// doubled quote stands for one); the text's end when it is not closed.
size_t AfterQuoted(std::string_view sql, size_t i) {
  const char quote = sql[i];
  for (size_t at = i + 1;;) {
    const size_t end = sql.find(quote, at);
    if (end == std::string_view::npos) return sql.size();
    if (end + 1 < sql.size() && sql[end + 1] == quote) {
      at = end + 2;
      continue;
    }
    return end + 1;
  }
}

// Just after the parenthesis that closes the one at `i`; the text's end
// when it is not closed.
size_t AfterParenthesized(std::string_view sql, size_t i) {
  int depth = 0;
  while (i < sql.size()) {
    const char c = sql[i];
    if (c == '\'' || c == '"') {
      i = AfterQuoted(sql, i);
      continue;
    }
    ++i;
    if (c == '(') ++depth;
    if (c == ')' && --depth == 0) break;
  }
  return i;
}

}  // namespace

int ParserDepth(std::string_view sql) {
  std::vector<int> open;
  int depth = 0, deepest = 0;
  for (size_t i = 0; i < sql.size(); ++i) {
    const char c = sql[i];
    if (c == '\'' || c == '"') {
      i = AfterQuoted(sql, i) - 1;
      continue;
    }
    int cost = 0;
    if (c == '(') {
      cost = i > 0 && IsNameChar(sql[i - 1]) ? 6 : 3;
    } else if (c == 'C' && WordAt(sql, i, "CASE")) {
      cost = 6;
    } else if (c == 'S' && WordAt(sql, i, "SELECT")) {
      // Held until the parenthesis around the query closes.
      if (!open.empty()) open.back() += 6;
      depth += 6;
      deepest = std::max(deepest, depth);
      continue;
    } else if ((c == ')' || (c == 'E' && WordAt(sql, i, "END"))) && !open.empty()) {
      depth -= open.back();
      open.pop_back();
      continue;
    }
    if (cost) {
      open.push_back(cost);
      depth += cost;
      deepest = std::max(deepest, depth);
    }
  }
  return deepest;
}

bool CanRunApart(const Expr& e) {
  // An aggregate or an analytic function is a value of the query, taken in
  // whatever it holds.
  if (e.kind == EK::Func &&
      (e.over || (e.name.size() == 1 && !e.name.quoted[0] && IsAggregate(e.name.parts[0]))))
    return true;
  if (e.over || e.sub || e.kind == EK::Star || e.kind == EK::Subquery || e.kind == EK::Exists ||
      e.kind == EK::InSelect)
    return false;
  for (const auto& a : e.args)
    if (!CanRunApart(*a)) return false;
  return true;
}

void RunApart(std::string& sql, TranslatorEnv& env, bool columns) {
  // Each value once, numbered in the order it is first read. The scan
  // stops at the first value past the limit: a long text costs one pass
  // (and another at each level around it), never a search of all the
  // values found so far.
  std::vector<std::string_view> values;
  std::unordered_map<std::string_view, size_t> numbers;
  std::string select = "SELECT ";
  auto value = [&](size_t at, size_t stop) {
    const std::string_view ref = std::string_view(sql).substr(at, stop - at);
    const auto [it, added] = numbers.emplace(ref, values.size() + 1);
    if (added) values.push_back(ref);
    select += "?" + std::to_string(it->second);
    return values.size() <= kDetachedValues;
  };
  for (size_t i = 0; i < sql.size();) {
    const char c = sql[i];
    if (c == '\'' || (c == '"' && !columns)) {
      // A text, or a name the statement apart reads itself.
      const size_t stop = AfterQuoted(sql, i);
      select.append(sql, i, stop - i);
      i = stop;
    } else if (c == '"') {
      // A column, qualified or not: "T"."C" or "C".
      size_t stop = AfterQuoted(sql, i);
      if (stop + 1 < sql.size() && sql[stop] == '.' && sql[stop + 1] == '"')
        stop = AfterQuoted(sql, stop + 1);
      if (!value(i, stop)) return;
      i = stop;
    } else if (c == '?') {
      size_t stop = i + 1;
      while (stop < sql.size() && std::isdigit(static_cast<unsigned char>(sql[stop]))) ++stop;
      if (!value(i, stop)) return;
      i = stop;
    } else if (columns && IsNameChar(c) && (i == 0 || !IsNameChar(sql[i - 1]))) {
      // A word: the row's rowid, an aggregate or an analytic function
      // (with its OVER clause) are values, any other word is copied.
      size_t stop = i;
      while (stop < sql.size() && IsNameChar(sql[stop])) ++stop;
      const std::string_view word = std::string_view(sql).substr(i, stop - i);
      const bool takes_rows = stop < sql.size() && sql[stop] == '(' && TakesRows(word);
      if (takes_rows) {
        stop = AfterParenthesized(sql, stop);
        if (std::string_view(sql).substr(stop, 7) == " OVER (")
          stop = AfterParenthesized(sql, stop + 6);
      }
      if (takes_rows || word == "rowid") {
        if (!value(i, stop)) return;
      } else {
        select.append(word);
      }
      i = stop;
    } else {
      select += c;
      ++i;
    }
  }
  std::string call = "ora_detached(" + std::to_string(env.DetachExpression(select));
  for (const std::string_view v : values) call.append(", ").append(v);
  sql = call + ")";
}

}  // namespace db::engine
