// Conversion between client variants and the values SQLite holds.
#include <cmath>

#include "engine/oracle_text.h"
#include "engine/session_impl.h"

namespace db::engine {

namespace {

// A number that SQLite holds as an integer (in range, the conversion to an
// integer truncates exactly).
bool IsWhole(double d) {
  // 9e15 stays below 2^53, so every whole value in range is exact as a double and the cast to
  // int64_t is defined; 3.0 gives true, while 3.5 casts to 3 and 3.0 != 3.5 gives false.
  return std::fabs(d) < 9e15 && static_cast<double>(static_cast<int64_t>(d)) == d;
}

}  // namespace

// Empty, Null and the empty string all leave out as constructed, so none of them reaches SQLite as
// Text.
SqlValue FromVariant(const rtl::Variant& v) {
  SqlValue out;
  switch (v.Type()) {
    case rtl::VarType::Empty:
    case rtl::VarType::Null:
      break;
    case rtl::VarType::String: {
      std::string s = v.AsString();
      // An empty string is kept out of Text, just as FromSqlite turns empty text into Null.
      if (!s.empty()) {
        out.type = SqlValue::Text;
        out.s = std::move(s);
      }
      break;
    }
    case rtl::VarType::Boolean:
      out.type = SqlValue::Int;
      out.i = v.AsBoolean() ? 1 : 0;
      break;
    case rtl::VarType::Single:
    case rtl::VarType::Double:
    case rtl::VarType::Currency:
    case rtl::VarType::DateTime: {
      // Whole numbers become Int, so a date of 45000.0 binds as the integer 45000 and 2.0 as 2;
      // other reals go through RoundSignificant, but a date keeps its fraction (the time of day)
      // as it is.
      const double d = v.Type() == rtl::VarType::Currency   ? v.AsCurrency().ToDouble()
                       : v.Type() == rtl::VarType::DateTime ? v.AsDateTime()
                                                            : v.AsFloat();
      if (IsWhole(d)) {
        out.type = SqlValue::Int;
        out.i = static_cast<int64_t>(d);
      } else {
        out.type = SqlValue::Real;
        out.r = v.Type() == rtl::VarType::DateTime ? d : RoundSignificant(d);
      }
      break;
    }
    // Every other variant type is read through AsInteger.
    default:
      out.type = SqlValue::Int;
      out.i = v.AsInteger();
      break;
  }
  return out;
}

SqlValue FromSqlite(sqlite3_value* v) {
  SqlValue out;
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
      out.type = SqlValue::Int;
      out.i = sqlite3_value_int64(v);
      break;
    case SQLITE_FLOAT:
      out.type = SqlValue::Real;
      out.r = sqlite3_value_double(v);
      break;
    case SQLITE_TEXT:
      // The text is copied with its byte count, so bytes past an embedded NUL are kept; empty text
      // is stored as Null.
      out.s.assign(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                   static_cast<size_t>(sqlite3_value_bytes(v)));
      out.type = out.s.empty() ? SqlValue::Null : SqlValue::Text;
      break;
    case SQLITE_BLOB:
      out.type = SqlValue::Blob;
      out.s.assign(static_cast<const char*>(sqlite3_value_blob(v)),
                   static_cast<size_t>(sqlite3_value_bytes(v)));
      break;
    default:
      break;
  }
  return out;
}

// A Blob comes back as a string variant, the same as Text, so the client sees no difference
// between them; the return after the switch covers a type outside the enum.
rtl::Variant ToVariant(const SqlValue& v) {
  switch (v.type) {
    case SqlValue::Null:
      return rtl::Variant::Null();
    case SqlValue::Int:
      return rtl::Variant::FromInt64(v.i);
    case SqlValue::Real:
      return rtl::Variant(v.r);
    case SqlValue::Text:
    case SqlValue::Blob:
      return rtl::Variant(v.s);
  }
  return rtl::Variant::Null();
}

void BindValue(sqlite3_stmt* stmt, int index, const SqlValue& v) {
  switch (v.type) {
    case SqlValue::Null:
      sqlite3_bind_null(stmt, index);
      break;
    case SqlValue::Int:
      sqlite3_bind_int64(stmt, index, v.i);
      break;
    case SqlValue::Real:
      sqlite3_bind_double(stmt, index, v.r);
      break;
    case SqlValue::Text:
      // SQLITE_TRANSIENT makes SQLite copy the bytes, so v may be destroyed once the call returns.
      sqlite3_bind_text(stmt, index, v.s.data(), static_cast<int>(v.s.size()), SQLITE_TRANSIENT);
      break;
    case SqlValue::Blob:
      sqlite3_bind_blob(stmt, index, v.s.data(), static_cast<int>(v.s.size()), SQLITE_TRANSIENT);
      break;
  }
}

// A whole Double such as 42.0 binds as the integer 42, and an Integer binds as it is; every other
// case, a fractional Double included, goes through FromVariant and BindValue.
void BindVariant(sqlite3_stmt* stmt, int index, const rtl::Variant& v) {
  // A key, most often: bound as FromVariant would make it, without the value.
  if (v.Type() == rtl::VarType::Double) {
    const double d = v.AsFloat();
    if (IsWhole(d)) return void(sqlite3_bind_int64(stmt, index, static_cast<int64_t>(d)));
  } else if (v.Type() == rtl::VarType::Integer) {
    return void(sqlite3_bind_int64(stmt, index, v.AsInteger()));
  }
  BindValue(stmt, index, FromVariant(v));
}

}  // namespace db::engine
