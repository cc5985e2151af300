#pragma once

// Golden files: the expected output of a test, kept in the source tree.
// NORVA_UPDATE_GOLDEN=1 in the environment rewrites each file with the output
// first, so that an intended change of output is one run and a diff to read.
// Header-only; the standard library only.

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace golden {

// The text of the golden file at `path` (empty when it does not exist), after
// writing `output` to it when NORVA_UPDATE_GOLDEN is set. Compare `output`
// with it where the test stands, so that a failure names the test's line.
inline std::string Text(const std::string& path, const std::string& output) {
  if (std::getenv("NORVA_UPDATE_GOLDEN")) std::ofstream(path, std::ios::binary) << output;
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace golden
