// The SQL functions through which the engine gives Oracle's meaning to the
// translated statements: text forms of numbers and dates, exact division,
// the empty text as NULL, code-point string functions, sequences, routines.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/oracle_text.h"
#include "engine/session_impl.h"
#include "rtl/datetime.h"
#include "rtl/exceptions.h"
#include "rtl/text.h"

namespace db::engine {

namespace {

using Fn = void (*)(sqlite3_context*, int, sqlite3_value**);

SessionImpl& S(sqlite3_context* ctx) { return *static_cast<SessionImpl*>(sqlite3_user_data(ctx)); }

bool Null(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }

struct Num {
  bool integral = false;
  int64_t i = 0;
  double r = 0;
  double d() const { return integral ? static_cast<double>(i) : r; }
};

Num GetNum(sqlite3_context* ctx, sqlite3_value* v) {
  Num n;
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
      n.integral = true;
      n.i = sqlite3_value_int64(v);
      return n;
    case SQLITE_FLOAT:
      n.r = sqlite3_value_double(v);
      return n;
    case SQLITE_TEXT: {
      const char* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
      auto p = ParseNumber(t ? t : "", S(ctx).state.nls);
      if (!p) RaiseOracleError(1722, "invalid number");
      n.integral = p->integral;
      n.i = p->integer;
      n.r = p->real;
      return n;
    }
    default:
      RaiseOracleError(932, "inconsistent datatypes: expected NUMBER got BINARY");
  }
}

double GetDouble(sqlite3_context* ctx, sqlite3_value* v) { return GetNum(ctx, v).d(); }

std::string NumText(sqlite3_context* ctx, const Num& n) {
  if (n.integral) return IntegerText(n.i);
  const auto& nc = S(ctx).state.nls.numeric_characters;
  return NumberText(n.r, nc.empty() ? '.' : nc[0]);
}

std::string GetText(sqlite3_context* ctx, sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
      return NumText(ctx, GetNum(ctx, v));
    case SQLITE_NULL:
      return {};
    default: {
      const void* p = sqlite3_value_blob(v);
      const int n = sqlite3_value_bytes(v);
      return p ? std::string(static_cast<const char*>(p), static_cast<size_t>(n)) : std::string();
    }
  }
}

void ResultText(sqlite3_context* ctx, const std::string& s) {
  if (s.empty())
    sqlite3_result_null(ctx);
  else
    sqlite3_result_text(ctx, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

void ResultNum(sqlite3_context* ctx, double d) {
  if (std::isnan(d) || std::isinf(d)) RaiseOracleError(1426, "numeric overflow");
  if (d == std::trunc(d) && std::fabs(d) < 9e15)
    sqlite3_result_int64(ctx, static_cast<int64_t>(d));
  else
    sqlite3_result_double(ctx, RoundSignificant(d));
}

void ResultNum(sqlite3_context* ctx, const Num& n) {
  if (n.integral)
    sqlite3_result_int64(ctx, n.i);
  else
    ResultNum(ctx, n.r);
}

double GetDate(sqlite3_context* ctx, sqlite3_value* v) {
  if (sqlite3_value_type(v) == SQLITE_TEXT) {
    const char* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
    SessionImpl& s = S(ctx);
    return ParseDate(t ? t : "", s.state.nls.date_format, s.state.nls, s.Now());
  }
  return GetDouble(ctx, v);
}

std::string OptText(sqlite3_context* ctx, int argc, sqlite3_value** argv, int index) {
  return argc > index && !Null(argv[index]) ? GetText(ctx, argv[index]) : std::string();
}

// A text result, like a VARCHAR2 in SQL, holds at most kMaxTextLength
// characters: a longer one is refused before it is built.
void RequireTextLength(size_t chars) {
  if (chars > static_cast<size_t>(kMaxTextLength))
    RaiseOracleError(1489, "result of string concatenation is too long");
}

// ---- conversions ----

void Concat(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  std::string out;
  size_t chars = 0;
  auto append = [&](std::string_view piece) {
    RequireTextLength(chars += rtl::Length(piece));
    out.append(piece);
  };
  for (int i = 0; i < argc; ++i) {
    const int t = sqlite3_value_type(argv[i]);
    if (t == SQLITE_NULL) continue;
    if (t == SQLITE_TEXT)
      append(std::string_view(reinterpret_cast<const char*>(sqlite3_value_text(argv[i])),
                              static_cast<size_t>(sqlite3_value_bytes(argv[i]))));
    else
      append(GetText(ctx, argv[i]));
  }
  ResultText(ctx, out);
}

// The value ResultNum would give, as a Num.
Num Normal(double d) {
  if (std::isnan(d) || std::isinf(d)) RaiseOracleError(1426, "numeric overflow");
  Num n;
  if (d == std::trunc(d) && std::fabs(d) < 9e15) {
    n.integral = true;
    n.i = static_cast<int64_t>(d);
  } else {
    n.r = RoundSignificant(d);
  }
  return n;
}

// + - * / of NUMBER values: integers stay exact, other results keep 15
// significant digits, as the decimal values Oracle would hold.
template <char Op>
Num Apply(const Num& a, const Num& b) {
  if (Op == '/') {
    if (b.d() == 0) RaiseOracleError(1476, "divisor is equal to zero");
    if (a.integral && b.integral && b.i != -1 && a.i % b.i == 0) {
      Num q;
      q.integral = true;
      q.i = a.i / b.i;
      return q;
    }
    return Normal(
        static_cast<double>(static_cast<long double>(a.d()) / static_cast<long double>(b.d())));
  }
  if (a.integral && b.integral) {
    long long r;
    const bool overflow = Op == '+'   ? __builtin_add_overflow(a.i, b.i, &r)
                          : Op == '-' ? __builtin_sub_overflow(a.i, b.i, &r)
                                      : __builtin_mul_overflow(a.i, b.i, &r);
    if (!overflow) {
      Num n;
      n.integral = true;
      n.i = r;
      return n;
    }
  }
  const double x = a.d(), y = b.d();
  return Normal(Op == '+' ? x + y : Op == '-' ? x - y : x * y);
}

// A chain a op b op c ... taken left to right (the translator passes a
// long chain as one call, so that it needs no nesting).
template <char Op>
void Arith(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  for (int i = 0; i < argc; ++i)
    if (Null(argv[i])) return sqlite3_result_null(ctx);
  Num acc = GetNum(ctx, argv[0]);
  for (int i = 1; i < argc; ++i) acc = Apply<Op>(acc, GetNum(ctx, argv[i]));
  ResultNum(ctx, acc);
}

// ora_arith(ops, t1, ..., tn): t1 op1 t2 op2 ... tn left to right, where
// ops holds the n - 1 operators (+ - * /).
void MixedArith(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  const std::string ops = GetText(ctx, argv[0]);
  if (argc < 2 || ops.size() != static_cast<size_t>(argc - 2))
    RaiseOracleError(909, "invalid number of arguments");
  for (int i = 1; i < argc; ++i)
    if (Null(argv[i])) return sqlite3_result_null(ctx);
  Num acc = GetNum(ctx, argv[1]);
  for (int i = 2; i < argc; ++i) {
    const Num b = GetNum(ctx, argv[i]);
    switch (ops[static_cast<size_t>(i - 2)]) {
      case '+':
        acc = Apply<'+'>(acc, b);
        break;
      case '-':
        acc = Apply<'-'>(acc, b);
        break;
      case '*':
        acc = Apply<'*'>(acc, b);
        break;
      default:
        acc = Apply<'/'>(acc, b);
        break;
    }
  }
  ResultNum(ctx, acc);
}

// ora_compare(a, b): -1, 0 or 1; NULL when either is NULL. A number against
// a text compares as numbers (the text converted, ORA-01722 when it is
// none); two texts compare by their bytes, as SQLite's own operators do.
void Compare(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (Null(argv[0]) || Null(argv[1])) return sqlite3_result_null(ctx);
  auto is_number = [](sqlite3_value* v) {
    const int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
  };
  if (is_number(argv[0]) || is_number(argv[1])) {
    const Num a = GetNum(ctx, argv[0]), b = GetNum(ctx, argv[1]);
    if (a.integral && b.integral) return sqlite3_result_int(ctx, (a.i > b.i) - (a.i < b.i));
    return sqlite3_result_int(ctx, (a.d() > b.d()) - (a.d() < b.d()));
  }
  const std::string x = GetText(ctx, argv[0]), y = GetText(ctx, argv[1]);
  const int c = x.compare(y);
  sqlite3_result_int(ctx, (c > 0) - (c < 0));
}

// SUM of NUMBER values: exact for integers, compensated and kept to 15
// significant digits otherwise; also as an analytic function.
// SQLite hands the state zero-filled: all zero is the empty sum.
struct SumState {
  long long count;
  bool mixed;  // a non-integral value was added
  // The sum of the whole numbers is wraps * 2^64 + isum: a partial sum past
  // the 64-bit range wraps around and is counted, so that the sum is exact
  // again once the rows that follow bring it back.
  long long isum, wraps;
  double sum, compensation;
};

__int128 WholeSum(const SumState& st) {
  return static_cast<__int128>(st.wraps) * (static_cast<__int128>(1) << 64) + st.isum;
}

void SumAdd(SumState& st, const Num& n, int sign) {
  if (!st.mixed && n.integral) {
    long long r;
    if (sign > 0 ? __builtin_add_overflow(st.isum, n.i, &r)
                 : __builtin_sub_overflow(st.isum, n.i, &r))
      st.wraps += (sign > 0) == (n.i > 0) ? 1 : -1;
    st.isum = r;
    return;
  }
  if (!st.mixed) {
    st.mixed = true;
    st.sum = static_cast<double>(WholeSum(st));
  }
  const double v = sign * n.d();
  const double t = st.sum + v;
  st.compensation += std::fabs(st.sum) >= std::fabs(v) ? (st.sum - t) + v : (v - t) + st.sum;
  st.sum = t;
}

void SumStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (Null(argv[0])) return;
  auto* st = static_cast<SumState*>(sqlite3_aggregate_context(ctx, sizeof(SumState)));
  if (!st) return sqlite3_result_error_nomem(ctx);
  ++st->count;
  SumAdd(*st, GetNum(ctx, argv[0]), 1);
}

void SumInverse(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (Null(argv[0])) return;
  auto* st = static_cast<SumState*>(sqlite3_aggregate_context(ctx, sizeof(SumState)));
  if (!st) return sqlite3_result_error_nomem(ctx);
  --st->count;
  SumAdd(*st, GetNum(ctx, argv[0]), -1);
}

// A whole-number result: exact while it fits in 64 bits, else a number of
// 15 significant digits.
void ResultWhole(sqlite3_context* ctx, __int128 v) {
  if (v >= std::numeric_limits<int64_t>::min() && v <= std::numeric_limits<int64_t>::max())
    return sqlite3_result_int64(ctx, static_cast<int64_t>(v));
  ResultNum(ctx, static_cast<double>(v));
}

void SumResult(sqlite3_context* ctx) {
  auto* st = static_cast<SumState*>(sqlite3_aggregate_context(ctx, 0));
  if (!st || st->count == 0) return sqlite3_result_null(ctx);
  if (!st->mixed) return ResultWhole(ctx, WholeSum(*st));
  ResultNum(ctx, st->sum + st->compensation);
}

// AVG: the same sum divided by the count, as the division of two numbers;
// the average of whole numbers is exact when it is a whole number.
void AvgResult(sqlite3_context* ctx) {
  auto* st = static_cast<SumState*>(sqlite3_aggregate_context(ctx, 0));
  if (!st || st->count == 0) return sqlite3_result_null(ctx);
  if (!st->mixed) {
    const __int128 sum = WholeSum(*st);
    if (sum % st->count == 0) return ResultWhole(ctx, sum / st->count);
    return ResultNum(ctx, Normal(static_cast<double>(static_cast<long double>(sum) /
                                                     static_cast<long double>(st->count))));
  }
  Num count;
  count.integral = true;
  count.i = st->count;
  ResultNum(ctx, Apply<'/'>(Normal(st->sum + st->compensation), count));
}

// A value written into a NUMBER column: ora_num_in(v) as it is, or
// ora_num_in(v, precision, scale, column) rounded to the scale and refused
// (ORA-01438) with more integer digits than precision - scale.
// The value of a scalar subquery, ora_single(value, distinct, column): its
// one row's value, NULL without a row; a second row is ORA-01427 (when
// `distinct` is 1, as for SELECT DISTINCT, only a second row of another
// value). `column` is a column of the subquery's own rows, not read.
struct SingleState {
  bool seen;
  sqlite3_value* value;
};

void SingleStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
  auto* st = static_cast<SingleState*>(sqlite3_aggregate_context(ctx, sizeof(SingleState)));
  if (!st) return sqlite3_result_error_nomem(ctx);
  if (!st->seen) {
    st->seen = true;
    st->value = sqlite3_value_dup(argv[0]);
    if (!st->value && sqlite3_value_type(argv[0]) != SQLITE_NULL)
      return sqlite3_result_error_nomem(ctx);
    return;
  }
  const bool distinct = sqlite3_value_int(argv[1]) != 0;
  bool same = false;
  if (distinct) {
    const int a = st->value ? sqlite3_value_type(st->value) : SQLITE_NULL;
    const int b = sqlite3_value_type(argv[0]);
    if (a == SQLITE_NULL || b == SQLITE_NULL) {
      same = a == b;
    } else if ((a == SQLITE_TEXT || a == SQLITE_BLOB) && a == b) {
      same = sqlite3_value_bytes(st->value) == sqlite3_value_bytes(argv[0]) &&
             std::memcmp(sqlite3_value_blob(st->value), sqlite3_value_blob(argv[0]),
                         static_cast<size_t>(sqlite3_value_bytes(argv[0]))) == 0;
    } else if (a != SQLITE_TEXT && a != SQLITE_BLOB && b != SQLITE_TEXT && b != SQLITE_BLOB) {
      same = sqlite3_value_double(st->value) == sqlite3_value_double(argv[0]);
    }
  }
  if (!same) RaiseOracleError(1427, "single-row subquery returns more than one row");
}

void SingleResult(sqlite3_context* ctx) {
  auto* st = static_cast<SingleState*>(sqlite3_aggregate_context(ctx, 0));
  if (!st || !st->value) return sqlite3_result_null(ctx);
  sqlite3_result_value(ctx, st->value);
  sqlite3_value_free(st->value);
  st->value = nullptr;
}

void NumIn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (Null(argv[0])) return sqlite3_result_null(ctx);
  if (sqlite3_value_type(argv[0]) == SQLITE_TEXT && sqlite3_value_bytes(argv[0]) == 0)
    return sqlite3_result_null(ctx);
  Num n = GetNum(ctx, argv[0]);
  if (argc < 4) return ResultNum(ctx, n);
  const int precision = sqlite3_value_int(argv[1]);
  const int scale = sqlite3_value_int(argv[2]);
  if (!n.integral || scale < 0) {
    const double rounded = RoundDecimal(n.d(), scale);
    n = Normal(rounded);
  }
  if (precision > 0 && precision - scale < 19) {
    double limit = 1;
    for (int i = 0; i < precision - scale; ++i) limit *= 10;
    if (std::fabs(n.d()) >= limit)
      RaiseOracleError(1438, "value larger than specified precision allowed for this column");
  }
  ResultNum(ctx, n);
}

void DateIn(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (Null(argv[0])) return sqlite3_result_null(ctx);
  if (sqlite3_value_type(argv[0]) == SQLITE_TEXT && sqlite3_value_bytes(argv[0]) == 0)
    return sqlite3_result_null(ctx);
  sqlite3_result_double(ctx, GetDate(ctx, argv[0]));
}

// A value written into a text column: ora_text_in(v), or
// ora_text_in(v, length, column) refused (ORA-12899) past `length`
// characters.
void TextIn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  const int t = sqlite3_value_type(argv[0]);
  if (t == SQLITE_NULL) return sqlite3_result_null(ctx);
  if (t == SQLITE_TEXT && sqlite3_value_bytes(argv[0]) == 0) return sqlite3_result_null(ctx);
  if (argc >= 3) {
    const std::string text = GetText(ctx, argv[0]);
    const size_t actual = rtl::Length(text);
    const int maximum = sqlite3_value_int(argv[1]);
    if (actual > static_cast<size_t>(maximum)) {
      const char* column = reinterpret_cast<const char*>(sqlite3_value_text(argv[2]));
      RaiseOracleError(12899, std::string("value too large for column ") + (column ? column : "") +
                                  " (actual: " + std::to_string(actual) +
                                  ", maximum: " + std::to_string(maximum) + ")");
    }
  }
  if (t == SQLITE_TEXT) return sqlite3_result_value(ctx, argv[0]);
  ResultText(ctx, GetText(ctx, argv[0]));
}

void ToCharNum(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (Null(argv[0])) return sqlite3_result_null(ctx);
  if (argc < 2 || Null(argv[1])) {
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT) return sqlite3_result_value(ctx, argv[0]);
    return ResultText(ctx, GetText(ctx, argv[0]));
  }
  ResultText(ctx, FormatNumber(GetDouble(ctx, argv[0]), GetText(ctx, argv[1]), S(ctx).state.nls));
}

void ToCharDate(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (Null(argv[0])) return sqlite3_result_null(ctx);
  SessionImpl& s = S(ctx);
  const std::string fmt =
      argc > 1 && !Null(argv[1]) ? GetText(ctx, argv[1]) : s.state.nls.date_format;
  ResultText(ctx, FormatDate(GetDate(ctx, argv[0]), fmt, s.state.nls));
}

void ToDate(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (Null(argv[0])) return sqlite3_result_null(ctx);
  const int t = sqlite3_value_type(argv[0]);
  if (t == SQLITE_INTEGER || t == SQLITE_FLOAT) return sqlite3_result_value(ctx, argv[0]);
  SessionImpl& s = S(ctx);
  const std::string text = GetText(ctx, argv[0]);
  if (text.empty()) return sqlite3_result_null(ctx);
  const std::string fmt =
      argc > 1 && !Null(argv[1]) ? GetText(ctx, argv[1]) : s.state.nls.date_format;
  sqlite3_result_double(ctx, ParseDate(text, fmt, s.state.nls, s.Now()));
}

void ConvertToNumber(sqlite3_context* ctx, int argc, sqlite3_value** argv, int type);

void ToNumber(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  const int type = sqlite3_value_type(argv[0]);
  // A whole number (a bound key, most often) is its own value.
  if (type == SQLITE_INTEGER) return sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
  ConvertToNumber(ctx, argc, argv, type);
}

// Out of line: ToNumber's own frame stays that of its whole-number case.
[[gnu::noinline]] void ConvertToNumber(sqlite3_context* ctx, int argc, sqlite3_value** argv,
                                       int type) {
  if (type == SQLITE_NULL) return sqlite3_result_null(ctx);
  if (type != SQLITE_TEXT || argc < 2 || Null(argv[1])) return ResultNum(ctx, GetNum(ctx, argv[0]));
  // With a format: its group separators may appear in the text.
  const std::string fmt = GetText(ctx, argv[1]);
  NlsSettings nls = S(ctx).state.nls;
  std::string text = GetText(ctx, argv[0]), clean;
  const bool period = fmt.find('.') != std::string::npos;
  const char group =
      period ? ',' : (nls.numeric_characters.size() > 1 ? nls.numeric_characters[1] : ',');
  if (period) nls.numeric_characters = ".,";
  for (char c : text)
    if (c != group && c != '$') clean += c;
  auto p = ParseNumber(clean, nls);
  if (!p) RaiseOracleError(1722, "invalid number");
  if (p->integral)
    sqlite3_result_int64(ctx, p->integer);
  else
    ResultNum(ctx, p->real);
}

// ---- text ----

void Substr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (Null(argv[0]) || Null(argv[1]) || (argc > 2 && Null(argv[2])))
    return sqlite3_result_null(ctx);
  const std::u32string s = rtl::ToCodePoints(GetText(ctx, argv[0]));
  long long pos = static_cast<long long>(std::trunc(GetDouble(ctx, argv[1])));
  const long long len = static_cast<long long>(s.size());
  if (pos == 0) pos = 1;
  if (pos < 0) pos = len + pos + 1;
  if (pos < 1 || pos > len) return sqlite3_result_null(ctx);
  long long count = len - pos + 1;
  if (argc > 2) {
    const long long n = static_cast<long long>(std::trunc(GetDouble(ctx, argv[2])));
    if (n < 1) return sqlite3_result_null(ctx);
    count = std::min(count, n);
  }
  ResultText(
      ctx, rtl::FromCodePoints(s.substr(static_cast<size_t>(pos - 1), static_cast<size_t>(count))));
}

// UPPER, LOWER and INITCAP map each character to one character, as Oracle's
// do ('ß' stays 'ß'): a result is as long as its argument.
void UpperFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (Null(argv[0])) return sqlite3_result_null(ctx);
  ResultText(ctx, rtl::SimpleUpperCase(GetText(ctx, argv[0])));
}

void LowerFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (Null(argv[0])) return sqlite3_result_null(ctx);
  ResultText(ctx, rtl::SimpleLowerCase(GetText(ctx, argv[0])));
}

void InitCap(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (Null(argv[0])) return sqlite3_result_null(ctx);
  const std::u32string s = rtl::ToCodePoints(rtl::SimpleLowerCase(GetText(ctx, argv[0])));
  std::string out;
  bool word_start = true;
  for (char32_t c : s) {
    const std::string ch = rtl::FromCodePoint(c);
    const bool alnum = c >= 0x80 || std::isalnum(static_cast<int>(c));
    out += word_start && alnum ? rtl::SimpleUpperCase(ch) : ch;
    word_start = !alnum;
  }
  ResultText(ctx, out);
}

void Pad(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool right) {
  if (Null(argv[0]) || Null(argv[1]) || (argc > 2 && Null(argv[2])))
    return sqlite3_result_null(ctx);
  // A VARCHAR2 in SQL holds at most kMaxTextLength characters: so does the
  // padded text, whatever length is asked.
  const double asked = std::trunc(GetDouble(ctx, argv[1]));
  if (!(asked >= 1)) return sqlite3_result_null(ctx);
  const long long n = static_cast<long long>(std::min<double>(asked, kMaxTextLength));
  std::u32string s = rtl::ToCodePoints(GetText(ctx, argv[0]));
  const std::u32string pad =
      argc > 2 ? rtl::ToCodePoints(GetText(ctx, argv[2])) : std::u32string(U" ");
  if (pad.empty()) return sqlite3_result_null(ctx);
  if (static_cast<long long>(s.size()) >= n) {
    s.resize(static_cast<size_t>(n));
    return ResultText(ctx, rtl::FromCodePoints(s));
  }
  std::u32string fill;
  while (static_cast<long long>(s.size() + fill.size()) < n) fill += pad[fill.size() % pad.size()];
  ResultText(ctx, rtl::FromCodePoints(right ? s + fill : fill + s));
}
void RPad(sqlite3_context* ctx, int argc, sqlite3_value** argv) { Pad(ctx, argc, argv, true); }
void LPad(sqlite3_context* ctx, int argc, sqlite3_value** argv) { Pad(ctx, argc, argv, false); }

void Length(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (Null(argv[0])) return sqlite3_result_null(ctx);
  sqlite3_result_int64(ctx, static_cast<int64_t>(rtl::Length(GetText(ctx, argv[0]))));
}

void Instr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  for (int i = 0; i < argc; ++i)
    if (Null(argv[i])) return sqlite3_result_null(ctx);
  const std::u32string s = rtl::ToCodePoints(GetText(ctx, argv[0]));
  const std::u32string sub = rtl::ToCodePoints(GetText(ctx, argv[1]));
  long long pos = argc > 2 ? static_cast<long long>(GetDouble(ctx, argv[2])) : 1;
  long long occ = argc > 3 ? static_cast<long long>(GetDouble(ctx, argv[3])) : 1;
  if (pos == 0 || occ < 1) return sqlite3_result_int64(ctx, 0);
  const long long len = static_cast<long long>(s.size());
  if (pos > 0) {
    size_t from = static_cast<size_t>(pos - 1);
    while (from <= s.size()) {
      const size_t at = s.find(sub, from);
      if (at == std::u32string::npos) break;
      if (--occ == 0) return sqlite3_result_int64(ctx, static_cast<int64_t>(at + 1));
      from = at + 1;
    }
  } else {
    long long from = len + pos;
    while (from >= 0) {
      const size_t at = s.rfind(sub, static_cast<size_t>(from));
      if (at == std::u32string::npos) break;
      if (--occ == 0) return sqlite3_result_int64(ctx, static_cast<int64_t>(at + 1));
      from = static_cast<long long>(at) - 1;
    }
  }
  sqlite3_result_int64(ctx, 0);
}

void Replace(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (Null(argv[0])) return sqlite3_result_null(ctx);
  const std::string s = GetText(ctx, argv[0]);
  if (Null(argv[1])) return ResultText(ctx, s);
  const std::string from = GetText(ctx, argv[1]);
  const std::string to = OptText(ctx, argc, argv, 2);
  if (!from.empty()) {
    size_t hits = 0;
    for (size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += from.size()) ++hits;
    RequireTextLength(rtl::Length(s) - hits * rtl::Length(from) + hits * rtl::Length(to));
  }
  ResultText(ctx, rtl::ReplaceAll(s, from, to));
}

void TrimSide(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool left, bool right) {
  if (Null(argv[0]) || (argc > 1 && Null(argv[1]))) return sqlite3_result_null(ctx);
  std::u32string s = rtl::ToCodePoints(GetText(ctx, argv[0]));
  const std::u32string set =
      argc > 1 ? rtl::ToCodePoints(GetText(ctx, argv[1])) : std::u32string(U" ");
  size_t b = 0, e = s.size();
  if (left)
    while (b < e && set.find(s[b]) != std::u32string::npos) ++b;
  if (right)
    while (e > b && set.find(s[e - 1]) != std::u32string::npos) --e;
  ResultText(ctx, rtl::FromCodePoints(s.substr(b, e - b)));
}
void Trim(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  TrimSide(ctx, argc, argv, true, true);
}
void LTrim(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  TrimSide(ctx, argc, argv, true, false);
}
void RTrim(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  TrimSide(ctx, argc, argv, false, true);
}

void Chr(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (Null(argv[0])) return sqlite3_result_null(ctx);
  ResultText(ctx, rtl::FromCodePoint(static_cast<char32_t>(GetDouble(ctx, argv[0]))));
}

// ---- numbers ----

void Mod(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (Null(argv[0]) || Null(argv[1])) return sqlite3_result_null(ctx);
  const Num a = GetNum(ctx, argv[0]), b = GetNum(ctx, argv[1]);
  if (b.d() == 0) return ResultNum(ctx, a);
  if (a.integral && b.integral) return sqlite3_result_int64(ctx, b.i == -1 ? 0 : a.i % b.i);
  ResultNum(ctx, a.d() - b.d() * std::trunc(a.d() / b.d()));
}

// ABS of a whole number stays exact; the one 64-bit integer without a
// positive counterpart is an overflow.
void Abs(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (Null(argv[0])) return sqlite3_result_null(ctx);
  const Num n = GetNum(ctx, argv[0]);
  if (!n.integral) return ResultNum(ctx, std::fabs(n.r));
  if (n.i == std::numeric_limits<int64_t>::min()) RaiseOracleError(1426, "numeric overflow");
  sqlite3_result_int64(ctx, n.i < 0 ? -n.i : n.i);
}

// An argument outside the domain of a function, as Oracle names it.
[[noreturn]] void RaiseArgumentOutOfRange(sqlite3_context* ctx, const Num& argument) {
  RaiseOracleError(1428, "argument '" + NumText(ctx, argument) + "' is out of range");
}

// POWER(a, b): a result past the range of a number is an overflow; a
// negative base takes whole exponents only.
void Power(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (Null(argv[0]) || Null(argv[1])) return sqlite3_result_null(ctx);
  const Num base = GetNum(ctx, argv[0]);
  const double r = std::pow(base.d(), GetDouble(ctx, argv[1]));
  if (std::isnan(r)) RaiseArgumentOutOfRange(ctx, base);
  ResultNum(ctx, r);
}

void Sqrt(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (Null(argv[0])) return sqlite3_result_null(ctx);
  const Num n = GetNum(ctx, argv[0]);
  if (n.d() < 0) RaiseArgumentOutOfRange(ctx, n);
  ResultNum(ctx, std::sqrt(n.d()));
}

// FLOOR and CEIL: a whole number is its own value, exact.
void Floor(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (Null(argv[0])) return sqlite3_result_null(ctx);
  const Num n = GetNum(ctx, argv[0]);
  n.integral ? ResultNum(ctx, n) : ResultNum(ctx, std::floor(n.r));
}

void Ceil(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (Null(argv[0])) return sqlite3_result_null(ctx);
  const Num n = GetNum(ctx, argv[0]);
  n.integral ? ResultNum(ctx, n) : ResultNum(ctx, std::ceil(n.r));
}

// ROUND (half away from zero) or TRUNC of a whole number to a multiple of
// 10^places, exact; past 38 places every 64-bit integer gives 0.
void ScaleWhole(sqlite3_context* ctx, int64_t value, int places, bool round) {
  if (places > 38) return sqlite3_result_int64(ctx, 0);
  __int128 unit = 1;
  for (int i = 0; i < places; ++i) unit *= 10;
  __int128 q = value / unit;
  const __int128 r = value % unit;
  if (round && 2 * (r < 0 ? -r : r) >= unit) q += value < 0 ? -1 : 1;
  ResultWhole(ctx, q * unit);
}

void Scale(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool round) {
  if (Null(argv[0]) || (argc > 1 && Null(argv[1]))) return sqlite3_result_null(ctx);
  const Num n = GetNum(ctx, argv[0]);
  // Past 400 places either way a double is unchanged, or rounds to zero.
  const int digits =
      argc > 1 ? static_cast<int>(std::clamp(GetDouble(ctx, argv[1]), -400.0, 400.0)) : 0;
  if (n.integral && digits >= 0) return sqlite3_result_int64(ctx, n.i);
  if (n.integral) return ScaleWhole(ctx, n.i, -digits, round);
  const long double f = std::pow(10.0L, digits);
  // Work on the decimal value (15 significant digits), not on the binary one.
  const long double v = static_cast<long double>(RoundSignificant(n.d())) * f;
  const long double r =
      round ? std::round(v + (v >= 0 ? 1e-9L : -1e-9L)) : std::trunc(v + (v >= 0 ? 1e-9L : -1e-9L));
  ResultNum(ctx, static_cast<double>(r / f));
}
void TruncNum(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  Scale(ctx, argc, argv, false);
}
void RoundNum(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  Scale(ctx, argc, argv, true);
}

void Extreme(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool greatest) {
  for (int i = 0; i < argc; ++i)
    if (Null(argv[i])) return sqlite3_result_null(ctx);
  const bool numeric = sqlite3_value_type(argv[0]) != SQLITE_TEXT;
  int best = 0;
  for (int i = 1; i < argc; ++i) {
    int cmp;
    if (numeric) {
      // Whole numbers compare exactly, as in ora_compare.
      const Num a = GetNum(ctx, argv[i]), b = GetNum(ctx, argv[best]);
      cmp =
          a.integral && b.integral ? (a.i > b.i) - (a.i < b.i) : (a.d() > b.d()) - (a.d() < b.d());
    } else {
      cmp = GetText(ctx, argv[i]).compare(GetText(ctx, argv[best]));
    }
    if (greatest ? cmp > 0 : cmp < 0) best = i;
  }
  // A number (or a date) held is given as it is, as NVL gives it: a date
  // keeps its value to the last bit.
  if (!numeric) return ResultText(ctx, GetText(ctx, argv[best]));
  const int type = sqlite3_value_type(argv[best]);
  if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) return sqlite3_result_value(ctx, argv[best]);
  ResultNum(ctx, GetNum(ctx, argv[best]));
}
void Greatest(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  Extreme(ctx, argc, argv, true);
}
void Least(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  Extreme(ctx, argc, argv, false);
}

// ---- dates ----

// Every date the functions compute is counted in whole seconds on one line
// (DateSeconds) and made by ResultDate: to the nearest second, in the form
// TO_DATE gives the same date and time.
int64_t GetDateSeconds(sqlite3_context* ctx, sqlite3_value* v) {
  return DateSeconds(GetDate(ctx, v));
}

void ResultDate(sqlite3_context* ctx, double seconds) {
  sqlite3_result_double(ctx, DateOfSeconds(seconds));
}

// ora_date_arith(shape, t1, ..., tn): t1 op1 t2 op2 ... tn (+ and -) left
// to right where some term is a date; shape gives each term's kind, D (a
// date) or N, and the operators between them: ora_date_arith('D+N-D', a, b,
// c) is a + b - c. A date plus or minus days is a date, to the second, and
// refused (ORA-01841) past the dates a DATE holds; a date minus a date is
// the days between them; a number plus a date is a date. A date where a
// number is taken (after a date's plus or a number's minus) counts as its
// days since 1899-12-30.
void DateArith(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  const std::string shape = GetText(ctx, argv[0]);
  if (argc < 2 || shape.size() != static_cast<size_t>(2 * argc - 3))
    RaiseOracleError(909, "invalid number of arguments");
  for (int i = 1; i < argc; ++i)
    if (Null(argv[i])) return sqlite3_result_null(ctx);
  bool is_date = shape[0] == 'D';
  int64_t seconds = 0;  // the date so far
  Num days;             // the number so far
  if (is_date)
    seconds = GetDateSeconds(ctx, argv[1]);
  else
    days = GetNum(ctx, argv[1]);
  for (int i = 2; i < argc; ++i) {
    const char op = shape[static_cast<size_t>(2 * i - 3)];
    const bool term_date = shape[static_cast<size_t>(2 * i - 2)] == 'D';
    if (term_date && (is_date ? op == '-' : op == '+')) {
      const int64_t term = GetDateSeconds(ctx, argv[i]);
      if (is_date)
        days = Normal(static_cast<double>(seconds - term) / kSecondsPerDay);
      else
        seconds = DateSecondsInRange(static_cast<double>(term) + days.d() * kSecondsPerDay);
      is_date = !is_date;
      continue;
    }
    const Num n = term_date
                      ? Normal(static_cast<double>(GetDateSeconds(ctx, argv[i])) / kSecondsPerDay)
                      : GetNum(ctx, argv[i]);
    if (is_date)
      seconds = DateSecondsInRange(static_cast<double>(seconds) +
                                   (op == '+' ? n.d() : -n.d()) * kSecondsPerDay);
    else
      days = op == '+' ? Apply<'+'>(days, n) : Apply<'-'>(days, n);
  }
  if (is_date) return ResultDate(ctx, static_cast<double>(seconds));
  ResultNum(ctx, days);
}

// The calendar day of a count of DateSeconds and the seconds into that day.
void SplitDate(int64_t seconds, int& y, int& m, int& day, int64_t& time) {
  int64_t days = 0;
  SplitSeconds(seconds, days, time);
  uint16_t yy, mm, dd;
  rtl::DecodeDate(static_cast<double>(days), yy, mm, dd);
  y = yy;
  m = mm;
  day = dd;
}

void AddMonths(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (Null(argv[0]) || Null(argv[1])) return sqlite3_result_null(ctx);
  int y, m, d;
  int64_t t;
  SplitDate(GetDateSeconds(ctx, argv[0]), y, m, d, t);
  // A DATE spans fewer than 120,000 months: more is out of range, whatever
  // the date.
  const double months = std::trunc(GetDouble(ctx, argv[1]));
  if (!(std::fabs(months) < 120000)) RaiseYearOutOfRange();
  const long long add = static_cast<long long>(months);
  const bool last = d == rtl::DaysInMonth(y, m);
  long long total = y * 12LL + (m - 1) + add;
  const int ny = static_cast<int>(total / 12), nm = static_cast<int>(total % 12) + 1;
  const int nd = last ? rtl::DaysInMonth(ny, nm) : std::min(d, rtl::DaysInMonth(ny, nm));
  ResultDate(ctx, rtl::EncodeDate(ny, nm, nd) * kSecondsPerDay + static_cast<double>(t));
}

void LastDay(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (Null(argv[0])) return sqlite3_result_null(ctx);
  int y, m, d;
  int64_t t;
  SplitDate(GetDateSeconds(ctx, argv[0]), y, m, d, t);
  ResultDate(
      ctx, rtl::EncodeDate(y, m, rtl::DaysInMonth(y, m)) * kSecondsPerDay + static_cast<double>(t));
}

void MonthsBetween(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (Null(argv[0]) || Null(argv[1])) return sqlite3_result_null(ctx);
  int y1, m1, d1, y2, m2, d2;
  int64_t t1, t2;
  SplitDate(GetDateSeconds(ctx, argv[0]), y1, m1, d1, t1);
  SplitDate(GetDateSeconds(ctx, argv[1]), y2, m2, d2, t2);
  double months = (y1 - y2) * 12.0 + (m1 - m2);
  const bool both_last = d1 == rtl::DaysInMonth(y1, m1) && d2 == rtl::DaysInMonth(y2, m2);
  if (d1 != d2 && !both_last)
    months += (d1 - d2 + static_cast<double>(t1 - t2) / kSecondsPerDay) / 31.0;
  ResultNum(ctx, months);
}

void TruncDateFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (Null(argv[0])) return sqlite3_result_null(ctx);
  sqlite3_result_double(ctx, TruncDate(GetDate(ctx, argv[0]), OptText(ctx, argc, argv, 1)));
}

void RoundDateFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (Null(argv[0])) return sqlite3_result_null(ctx);
  const double d = GetDate(ctx, argv[0]);
  const std::string unit = OptText(ctx, argc, argv, 1);
  if (unit.empty() || unit == "DD") {
    // The nearest midnight, noon counting up.
    int64_t day = 0, time = 0;
    SplitSeconds(DateSeconds(d) + kSecondsPerDay / 2, day, time);
    return ResultDate(ctx, static_cast<double>(day * kSecondsPerDay));
  }
  sqlite3_result_double(ctx, TruncDate(d, unit));
}

void Sysdate(sqlite3_context* ctx, int, sqlite3_value**) {
  // DATE keeps whole seconds: the clock's milliseconds are dropped.
  ResultDate(ctx, std::floor(static_cast<double>(rtl::DateTimeToMSecs(S(ctx).Now())) / 1000));
}

void User(sqlite3_context* ctx, int, sqlite3_value**) { ResultText(ctx, S(ctx).state.user); }

void CurrVal(sqlite3_context* ctx, int, sqlite3_value** argv) {
  sqlite3_result_int64(ctx, S(ctx).CurrVal(GetText(ctx, argv[0]), GetText(ctx, argv[1])));
}

void SequenceInRow(sqlite3_context* ctx, int, sqlite3_value** argv) {
  sqlite3_result_int64(
      ctx, S(ctx).SequenceInRow(GetText(ctx, argv[0]), GetText(ctx, argv[1]),
                                sqlite3_value_int64(argv[2]), sqlite3_value_int(argv[3])));
}

void ResultVariant(sqlite3_context* ctx, const rtl::Variant& v) {
  switch (v.Type()) {
    case rtl::VarType::Empty:
    case rtl::VarType::Null:
      return sqlite3_result_null(ctx);
    case rtl::VarType::String:
      return ResultText(ctx, v.AsString());
    case rtl::VarType::Boolean:
      return sqlite3_result_int64(ctx, v.AsBoolean() ? 1 : 0);
    case rtl::VarType::DateTime:
      return sqlite3_result_double(ctx, v.AsDateTime());
    case rtl::VarType::Single:
    case rtl::VarType::Double:
      return ResultNum(ctx, v.AsFloat());
    case rtl::VarType::Currency:
      return ResultNum(ctx, v.AsCurrency().ToDouble());
    default:
      return sqlite3_result_int64(ctx, v.AsInteger());
  }
}

void Call(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  SessionImpl& s = S(ctx);
  const Routine* r = s.RoutineById(static_cast<int>(sqlite3_value_int64(argv[0])));
  if (!r) RaiseOracleError(6508, "PL/SQL: could not find program unit being called");
  Args args;
  for (int i = 1; i < argc; ++i) args.push_back(ToVariant(FromSqlite(argv[i])));
  args.resize(r->params.size());
  rtl::Variant result;
  try {
    result = r->body(s, args);
  } catch (const rtl::EDBEngineError&) {
    throw;
  } catch (const rtl::Exception& e) {
    RaiseOracleError(6510, "PL/SQL: unhandled user-defined exception: " + e.Message());
  }
  ResultVariant(ctx, result);
}

template <Fn F>
void Safe(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  try {
    F(ctx, argc, argv);
  } catch (const rtl::EDBEngineError& e) {
    sqlite3_result_error(ctx, e.Message().c_str(), -1);
  } catch (const rtl::Exception& e) {
    sqlite3_result_error(ctx, OracleMessage(e.Message()).c_str(), -1);
  } catch (const std::exception& e) {
    sqlite3_result_error(
        ctx, (std::string("ORA-00600: internal error code, arguments: [") + e.what() + "]").c_str(),
        -1);
  }
}

template <void (*F)(sqlite3_context*)>
void SafeFinal(sqlite3_context* ctx) {
  try {
    F(ctx);
  } catch (const rtl::Exception& e) {
    sqlite3_result_error(ctx, e.Message().c_str(), -1);
  }
}

struct Registration {
  const char* name;
  int args;  // -1 = any
  Fn fn;
  bool deterministic;
};

}  // namespace

void RegisterFunctions(sqlite3* db, SessionImpl* session) {
  const Registration table[] = {
      {"ora_concat", -1, Safe<Concat>, true},
      {"ora_div", -1, Safe<Arith<'/'>>, true},
      {"ora_add", -1, Safe<Arith<'+'>>, true},
      {"ora_sub", -1, Safe<Arith<'-'>>, true},
      {"ora_date_arith", -1, Safe<DateArith>, true},
      {"ora_mul", -1, Safe<Arith<'*'>>, true},
      {"ora_arith", -1, Safe<MixedArith>, true},
      {"ora_compare", 2, Safe<Compare>, true},
      {"ora_num_in", 1, Safe<NumIn>, true},
      {"ora_num_in", 4, Safe<NumIn>, true},
      {"ora_text_in", 3, Safe<TextIn>, true},
      {"ora_date_in", 1, Safe<DateIn>, true},
      {"ora_text_in", 1, Safe<TextIn>, true},
      {"ora_to_char_num", 1, Safe<ToCharNum>, true},
      {"ora_to_char_num", 2, Safe<ToCharNum>, true},
      {"ora_to_char_date", 1, Safe<ToCharDate>, true},
      {"ora_to_char_date", 2, Safe<ToCharDate>, true},
      {"ora_to_date", 1, Safe<ToDate>, true},
      {"ora_to_date", 2, Safe<ToDate>, true},
      {"ora_to_number", 1, Safe<ToNumber>, true},
      {"ora_to_number", 2, Safe<ToNumber>, true},
      {"ora_substr", 2, Safe<Substr>, true},
      {"ora_substr", 3, Safe<Substr>, true},
      {"ora_upper", 1, Safe<UpperFn>, true},
      {"ora_lower", 1, Safe<LowerFn>, true},
      {"ora_initcap", 1, Safe<InitCap>, true},
      {"ora_rpad", 2, Safe<RPad>, true},
      {"ora_rpad", 3, Safe<RPad>, true},
      {"ora_lpad", 2, Safe<LPad>, true},
      {"ora_lpad", 3, Safe<LPad>, true},
      {"ora_length", 1, Safe<Length>, true},
      {"ora_instr", -1, Safe<Instr>, true},
      {"ora_replace", 2, Safe<Replace>, true},
      {"ora_replace", 3, Safe<Replace>, true},
      {"ora_trim", 1, Safe<Trim>, true},
      {"ora_ltrim", 1, Safe<LTrim>, true},
      {"ora_ltrim", 2, Safe<LTrim>, true},
      {"ora_rtrim", 1, Safe<RTrim>, true},
      {"ora_rtrim", 2, Safe<RTrim>, true},
      {"ora_chr", 1, Safe<Chr>, true},
      {"ora_mod", 2, Safe<Mod>, true},
      {"ora_abs", 1, Safe<Abs>, true},
      {"ora_power", 2, Safe<Power>, true},
      {"ora_sqrt", 1, Safe<Sqrt>, true},
      {"ora_floor", 1, Safe<Floor>, true},
      {"ora_ceil", 1, Safe<Ceil>, true},
      {"ora_trunc", 1, Safe<TruncNum>, true},
      {"ora_trunc", 2, Safe<TruncNum>, true},
      {"ora_round", 1, Safe<RoundNum>, true},
      {"ora_round", 2, Safe<RoundNum>, true},
      {"ora_greatest", -1, Safe<Greatest>, true},
      {"ora_least", -1, Safe<Least>, true},
      {"ora_add_months", 2, Safe<AddMonths>, true},
      {"ora_last_day", 1, Safe<LastDay>, true},
      {"ora_months_between", 2, Safe<MonthsBetween>, true},
      {"ora_trunc_date", 1, Safe<TruncDateFn>, true},
      {"ora_trunc_date", 2, Safe<TruncDateFn>, true},
      {"ora_round_date", 1, Safe<RoundDateFn>, true},
      {"ora_round_date", 2, Safe<RoundDateFn>, true},
      {"ora_sysdate", 0, Safe<Sysdate>, false},
      {"ora_user", 0, Safe<User>, false},
      {"ora_currval", 2, Safe<CurrVal>, false},
      {"ora_seqrow", 4, Safe<SequenceInRow>, false},
      {"ora_call", -1, Safe<Call>, false},
  };
  for (const auto& r : table) {
    const int flags = SQLITE_UTF8 | (r.deterministic ? SQLITE_DETERMINISTIC : 0);
    sqlite3_create_function_v2(db, r.name, r.args, flags, session, r.fn, nullptr, nullptr, nullptr);
  }
  sqlite3_create_function_v2(db, "ora_single", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, session,
                             nullptr, Safe<SingleStep>, SafeFinal<SingleResult>, nullptr);
  sqlite3_create_window_function(db, "ora_sum", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, session,
                                 Safe<SumStep>, SafeFinal<SumResult>, SafeFinal<SumResult>,
                                 Safe<SumInverse>, nullptr);
  sqlite3_create_window_function(db, "ora_avg", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, session,
                                 Safe<SumStep>, SafeFinal<AvgResult>, SafeFinal<AvgResult>,
                                 Safe<SumInverse>, nullptr);
}

}  // namespace db::engine
