#pragma once

#include <string_view>
#include <vector>

// The SQL files of the database, compiled into the library.
namespace database::internal {

struct EmbeddedFile {
  std::string_view name;  // path under database/, e.g. "sql/norva.sql"
  std::string_view text;
};

const std::vector<EmbeddedFile>& EmbeddedFiles();

}  // namespace database::internal
