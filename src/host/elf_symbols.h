#pragma once

#include <string>
#include <vector>

namespace host {

// The functions a shared library exports: the defined, global or weak,
// default-visibility function symbols of its dynamic symbol table, sorted,
// without the loader's own _init and _fini. Read from the file itself, so the
// library is not loaded. Raises rtl::Exception when the file cannot be read or
// is not a whole ELF shared object (a loaded segment or a table that runs past
// the end of the file, as in a file cut short, included): what would make the
// loader fault when it maps the file.
std::vector<std::string> ExportedFunctions(const std::string& path);

// Raises rtl::Exception "PATH: built for MACHINE, not for this machine
// (MACHINE)" when the ELF file's class (32 or 64-bit) or machine is not the
// running program's: the loader cannot load it. Raises as ExportedFunctions
// for a file that is no ELF file.
void RequireThisMachine(const std::string& path);

}  // namespace host
