/*
 * Builds paths under a root folder, taken from an environment variable or else from a folder
 * compiled in. It stops the process with status 2 and one stderr line when that root is not a
 * directory.
 */
#include "test_paths.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace test_paths {

namespace {

std::string Under(const char* variable, const char* built_in, std::string_view relative) {
  const char* set = std::getenv(variable);
  // A variable set to an empty string counts as not set.
  const std::string root = set && *set ? set : built_in;
  std::error_code error;
  // The error_code overload does not throw, and any failure to check the root is treated as a
  // missing folder.
  if (!std::filesystem::is_directory(root, error)) {
    std::fprintf(
        stderr, "test data: folder %s not found (%s %s)\n", root.c_str(), variable,
        set && *set ? "names it" : "is not set; this is the folder the test was built from");
    std::exit(2);
  }
  std::string path = root;
  // An empty `relative` returns the root itself, with no trailing slash.
  if (!relative.empty()) path.append("/").append(relative);
  return path;
}

}  // namespace

std::string Source(std::string_view relative) {
  return Under("NORVA_SOURCE_DIR", NORVA_TEST_SOURCE_DIR, relative);
}

std::string Build(std::string_view relative) {
  return Under("NORVA_BINARY_DIR", NORVA_TEST_BINARY_DIR, relative);
}

}  // namespace test_paths
