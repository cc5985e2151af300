#pragma once

#include <string_view>

#include "engine/ast.h"

namespace db::engine {

// Parses one statement of the accepted subset. Errors are EDBEngineError
// with Oracle's codes; a construct outside the subset is ORA-03001
// "unimplemented feature" naming it.
Statement Parse(std::string_view text);

// Parses a query alone (the cursor of a FOR loop).
SelectP ParseQuery(std::string_view text);

}  // namespace db::engine
