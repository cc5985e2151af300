#pragma once

// The one bound on how deep the engine recurses over a statement: the
// parser, the translator and the PL/SQL block compiler each hold a Nesting
// for every level they descend, all counting on one counter of the thread,
// so that levels nested through any of them (a query in a FOR loop in a
// block) add up. The parser's count bounds the depth of the syntax tree, and
// with it every walk of the tree. Past kMaxNesting levels the statement
// fails with ORA-03001 before the stack could run out, in every build (at
// the limit, under AddressSanitizer, the deepest statements take about 3 MB
// of stack). Each thread has its own count.

#include <string>
#include <string_view>

#include "engine/errors.h"

namespace db::engine {

// The deepest nesting a statement may have: each level of an expression
// (parentheses, a call, CASE, a subquery; NOT or a sign before an operand
// not in parentheses; a change of operator in a chain), of a derived table
// and of a FOR loop costs one.
inline constexpr int kMaxNesting = 128;

// Holds one level or more of nesting for its lifetime; `what` names what is
// nested ("expressions", "PL/SQL statements"). The refusal names what most
// of the levels are (the refused one counting for its own kind): a FOR loop
// past the limit is refused as PL/SQL statements, not as the query of its
// cursor. Nestings end in the reverse order of their start, as locals do.
class Nesting {
 public:
  explicit Nesting(std::string_view what, int levels = 1) : what_(what), outer_(innermost_) {
    innermost_ = this;
    try {
      for (int i = 0; i < levels; ++i) Deeper();
    } catch (...) {
      Release();
      throw;
    }
  }
  Nesting(const Nesting&) = delete;
  Nesting& operator=(const Nesting&) = delete;
  ~Nesting() { Release(); }
  // One level more, held until this Nesting ends.
  void Deeper() {
    if (depth_ >= kMaxNesting)
      Unimplemented(std::string(MostNested()) + " nested deeper than " +
                    std::to_string(kMaxNesting) + " levels");
    ++depth_;
    ++held_;
  }

 private:
  void Release() {
    depth_ -= held_;
    innermost_ = outer_;
  }
  // The levels held of one kind.
  static int Held(std::string_view what) {
    int levels = 0;
    for (const Nesting* n = innermost_; n; n = n->outer_)
      if (n->what_ == what) levels += n->held_;
    return levels;
  }
  std::string_view MostNested() const {
    std::string_view most = what_;
    int most_levels = Held(what_) + 1;
    for (const Nesting* n = innermost_; n; n = n->outer_)
      if (const int levels = Held(n->what_); levels > most_levels) {
        most = n->what_;
        most_levels = levels;
      }
    return most;
  }

  static inline thread_local int depth_ = 0;
  static inline thread_local const Nesting* innermost_ = nullptr;
  std::string_view what_;
  const Nesting* outer_;
  int held_ = 0;
};

}  // namespace db::engine
