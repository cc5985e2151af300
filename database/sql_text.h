#pragma once

// The text forms of `norva-host sql`: typed parameters given on the command
// line, and result rows written as tab-separated lines (numbers as the
// engine writes them: db::engine::NumberText).
#include <string>
#include <string_view>

#include "db/engine.h"
#include "rtl/variant.h"

namespace database {

struct SqlParameter {
  std::string name;
  rtl::Variant value;
};

// Reads NAME=VALUE (text), NAME:int=VALUE, NAME:float=VALUE (a '.' decimal
// point) or NAME:date=YYYY-MM-DD[ HH:MM[:SS]]. On failure returns false with
// the reason in `error`.
bool ParseSqlParameter(std::string_view text, SqlParameter& parameter, std::string& error);

// A date-time as YYYY-MM-DD HH:MM:SS (to the nearest second).
std::string DateTimeText(rtl::TDateTime value);

// One value of a column of the kind given: NULL as \N; text with backslash,
// tab, line feed and carriage return escaped as \\ \t \n \r.
std::string FieldText(const rtl::Variant& value, db::ColumnKind kind);

// The result of an executed query: a header line of the column names, then
// one line per row, fields separated by tabs; every line ends with "\n".
std::string FormatResult(db::EngineStatement& query);

}  // namespace database
