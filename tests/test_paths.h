#pragma once

// Where a test finds the tree's test data (goldens, corpora, scripts) and the
// build's products (norva-host): the source and build folders compiled into
// the test_paths library, so that a test binary runs from any folder with or
// without CTest. NORVA_SOURCE_DIR and NORVA_BINARY_DIR, when set, name other
// folders. A folder that does not exist stops the test binary with one line
// on stderr saying which. Every norva_test() links the library.

#include <string>
#include <string_view>

namespace test_paths {

// The path of `relative` in the source tree ("tests/printing/golden/x.txt").
std::string Source(std::string_view relative);
// The path of `relative` in the build tree ("bin/norva-host").
std::string Build(std::string_view relative);

}  // namespace test_paths
