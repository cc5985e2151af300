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
// nested in the refusal ("expressions", "PL/SQL statements").
class Nesting {
 public:
  explicit Nesting(std::string_view what, int levels = 1) : what_(what) {
    for (int i = 0; i < levels; ++i) Deeper();
  }
  Nesting(const Nesting&) = delete;
  Nesting& operator=(const Nesting&) = delete;
  ~Nesting() { depth_ -= held_; }
  // One level more, held until this Nesting ends.
  void Deeper() {
    if (depth_ >= kMaxNesting)
      Unimplemented(std::string(what_) + " nested deeper than " + std::to_string(kMaxNesting) +
                    " levels");
    ++depth_;
    ++held_;
  }

 private:
  static inline thread_local int depth_ = 0;
  std::string_view what_;
  int held_ = 0;
};

}  // namespace db::engine
