// A stand-in plug-in whose life-cycle calls fail with exceptions the host
// cannot know: DBSync raises what NORVA_TEST_DBSYNC_RAISES names ("class", an
// exception class of this library's own; "int", an exception that is no
// std::exception), and LibExit always raises this library's own class. The
// objects and their classes live in this library, which the host unloads.
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "exports/exports.h"

namespace plugin_de_teste {

class EFalhaDoTeste : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace plugin_de_teste

using plugin_de_teste::EFalhaDoTeste;

NORVA_EXPORT void DBSync(void*, void*, void*) {
  const char* raises = std::getenv("NORVA_TEST_DBSYNC_RAISES");
  if (raises && std::string(raises) == "int") throw 46;
  throw EFalhaDoTeste("DBSync falhou no plug-in de teste");
}

NORVA_EXPORT void LibExit() { throw EFalhaDoTeste("LibExit falhou no plug-in de teste"); }
