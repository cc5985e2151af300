/*
 * Converts between the command-line text of the SQL tool and engine values. Parameters written as
 * NAME[:type]=VALUE become typed variants, and a failure leaves a readable reason. Query results
 * become one header line of column names, then one tab-separated line per row. NULL is written as
 * \N, text has its control characters escaped, dates are written to the second and blobs as \x
 * plus hex.
 */
#include "database/sql_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/oracle_text.h"
#include "rtl/datetime.h"

namespace database {

namespace {

bool ParseInt(std::string_view text, int64_t& value) {
  // from_chars rejects a leading '+' and out-of-range values, and the remaining checks require the
  // whole text to be consumed: "12a" and "" are refused.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool ParseFloat(std::string_view text, double& value) {
  // from_chars accepts "inf" and "nan", so isfinite is needed to refuse them.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && !text.empty() &&
         std::isfinite(value);
}

// Reads `count` digits at `at` of the text.
bool Digits(std::string_view text, size_t at, size_t count, int& value) {
  // Fails when the field runs past the end; only ASCII digits count, e.g. "2024" at 0 with 4 gives
  // 2024.
  if (at + count > text.size()) return false;
  value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

// YYYY-MM-DD, optionally followed by a blank or 'T' and HH:MM or HH:MM:SS.
bool ParseDate(std::string_view text, rtl::TDateTime& value) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // Only the three exact lengths are accepted: 10 for the date alone, 16 with HH:MM (as in
  // "2024-03-05 14:30") and 19 with seconds.
  if (text.size() != 10 && text.size() != 16 && text.size() != 19) return false;
  if (!Digits(text, 0, 4, year) || text[4] != '-' || !Digits(text, 5, 2, month) || text[7] != '-' ||
      !Digits(text, 8, 2, day)) {
    return false;
  }
  if (text.size() > 10) {
    if ((text[10] != ' ' && text[10] != 'T') || !Digits(text, 11, 2, hour) || text[13] != ':' ||
        !Digits(text, 14, 2, minute)) {
      return false;
    }
    if (text.size() == 19 && (text[16] != ':' || !Digits(text, 17, 2, second))) return false;
  }
  rtl::TDateTime date = 0, time = 0;
  // Range checks such as month 13 or hour 25 are left to TryEncodeDate and TryEncodeTime.
  if (!rtl::TryEncodeDate(year, month, day, date)) return false;
  if (!rtl::TryEncodeTime(hour, minute, second, 0, time)) return false;
  // The day number plus the time as a fraction of a day: 12:00 adds 0.5.
  value = date + time;
  return true;
}

void AppendEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '\\':
        // The backslash is doubled so that a literal backslash cannot be mistaken for the start of
        // an escape.
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
}

}  // namespace

bool ParseSqlParameter(std::string_view text, SqlParameter& parameter, std::string& error) {
  // Splits at the first '=', so the value itself may contain '='. The type is then taken after the
  // first ':' of the name: "D:date=2024-03-05" gives name D and type date.
  const size_t equals = text.find('=');
  if (equals == std::string_view::npos || equals == 0) {
    error = "Invalid parameter '" + std::string(text) + "': expected NAME=VALUE";
    return false;
  }
  std::string_view name = text.substr(0, equals);
  const std::string_view value = text.substr(equals + 1);
  std::string_view type;
  if (size_t colon = name.find(':'); colon != std::string_view::npos) {
    type = name.substr(colon + 1);
    name = name.substr(0, colon);
  }
  if (name.empty()) {
    error = "Invalid parameter '" + std::string(text) + "': the name is empty";
    return false;
  }
  parameter.name = std::string(name);
  // Fills `error` with the parameter name and raw value, and returns false so that each branch can
  // return its result.
  auto invalid = [&](const char* what) {
    error = "Invalid value for parameter " + parameter.name + ": '" + std::string(value) +
            "' is not " + what;
    return false;
  };
  if (type.empty()) {
    // With no type the value stays text, exactly as given.
    parameter.value = rtl::Variant(value);
  } else if (type == "int") {
    int64_t number = 0;
    if (!ParseInt(value, number)) return invalid("an integer");
    parameter.value = rtl::Variant::FromInt64(number);
  } else if (type == "float") {
    double number = 0;
    if (!ParseFloat(value, number)) return invalid("a number");
    parameter.value = rtl::Variant(number);
  } else if (type == "date") {
    rtl::TDateTime date = 0;
    if (!ParseDate(value, date)) return invalid("a date YYYY-MM-DD[ HH:MM[:SS]]");
    parameter.value = rtl::Variant::FromDateTime(date);
  } else {
    error = "Invalid parameter '" + std::string(text) + "': unknown type '" + std::string(type) +
            "' (int, float or date)";
    return false;
  }
  return true;
}

std::string DateTimeText(rtl::TDateTime value) {
  // The day as the run-time counts it (the fraction is the time of day,
  // forward also before the epoch), to the nearest second.
  double day = std::trunc(value);
  // Rounds the fraction to whole seconds: 45356.5 gives 43200 seconds, which is 12:00:00.
  int64_t seconds = std::llround(std::fabs(value - day) * 86400.0);
  // Rounding can reach a full day; 45356.99999999 then becomes the next day at 00:00:00.
  if (seconds >= 86400) {
    seconds -= 86400;
    day += 1;
  }
  uint16_t year = 0, month = 0, dom = 0;
  rtl::DecodeDate(day, year, month, dom);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04u-%02u-%02u %02d:%02d:%02d", unsigned{year},
                unsigned{month}, unsigned{dom}, static_cast<int>(seconds / 3600),
                static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  return buffer;
}

std::string FieldText(const rtl::Variant& value, db::ColumnKind kind) {
  // The engine's Null and unassigned values both print as \N.
  if (value.IsClear()) return "\\N";
  std::string out;
  switch (value.Type()) {
    case rtl::VarType::DateTime:
      return DateTimeText(value.AsDateTime());
    case rtl::VarType::Boolean:
      return value.AsBoolean() ? "1" : "0";
    case rtl::VarType::String:
      AppendEscaped(out, value.AsString());
      return out;
    default:
      break;
  }
  // A number in a date-time column is read as a date-time serial instead of being printed as a
  // number.
  if (kind == db::ColumnKind::DateTime) return DateTimeText(value.AsFloat());
  // Integral numbers print without a decimal part; the others use the engine's number text.
  if (value.IsIntegral()) return std::to_string(value.AsInteger());
  return db::engine::NumberText(value.AsFloat());
}

std::string FormatResult(db::EngineStatement& query) {
  std::string out;
  const int columns = query.ColumnCount();
  for (int i = 0; i < columns; ++i) {
    if (i > 0) out += '\t';
    AppendEscaped(out, query.Column(i).name);
  }
  out += '\n';
  while (query.Next()) {
    for (int i = 0; i < columns; ++i) {
      if (i > 0) out += '\t';
      const db::ColumnKind kind = query.Column(i).kind;
      // A blob column is written as \x followed by two lowercase hex digits per byte (a byte 0xA5
      // gives "a5"), or as \N when its value is clear. It never goes through FieldText.
      if (kind == db::ColumnKind::Blob) {
        const std::string bytes = query.Bytes(i);
        if (query.Value(i).IsClear()) {
          out += "\\N";
        } else {
          static const char* hex = "0123456789abcdef";
          out += "\\x";
          for (unsigned char b : bytes) {
            out += hex[b >> 4];
            out += hex[b & 15];
          }
        }
        continue;
      }
      out += FieldText(query.Value(i), kind);
    }
    out += '\n';
  }
  return out;
}

}  // namespace database
