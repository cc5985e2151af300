#include "host/loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "database/database.h"
#include "host/elf_symbols.h"
#include "rtl/exceptions.h"
#include "rtl/settings.h"

namespace host {

EntryPointKind KindOf(const std::string& name) {
  if (name == "DBSync" || name == "LibExit") return EntryPointKind::LifeCycle;
  if (name.rfind("Ex_F_", 0) == 0) return EntryPointKind::Window;
  if (name.rfind("ex_", 0) != 0) return EntryPointKind::None;
  return name.find("_avulso_") != std::string::npos ? EntryPointKind::StandalonePrint
                                                    : EntryPointKind::CertificatePrint;
}

std::string KindName(EntryPointKind kind) {
  switch (kind) {
    case EntryPointKind::CertificatePrint:
      return "a print entry point of the certificate window";
    case EntryPointKind::StandalonePrint:
      return "a print entry point of the standalone window";
    case EntryPointKind::Window:
      return "a window entry point";
    case EntryPointKind::LifeCycle:
      return "a life-cycle call";
    case EntryPointKind::None:
      break;
  }
  return "not an entry point of the plug-in";
}

Plugin::Plugin(const std::string& path) {
  // A damaged file would make the loader fault; another library is no plug-in.
  // A file that is not there is left to the loader, which says so.
  std::error_code error;
  if (std::filesystem::is_regular_file(path, error)) {
    const std::vector<std::string> exports = ExportedFunctions(path);
    for (const char* name : {"DBSync", "LibExit"})
      if (!std::binary_search(exports.begin(), exports.end(), name))
        throw rtl::Exception(path + " is not the plug-in: it does not export DBSync and LibExit");
  }
  // The plug-in reads the installation's settings file while it loads, where
  // nothing can report a file it cannot read: the host reads it first.
  rtl::CheckSettingsFile(database::kSettingsFileVariable);
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* error = dlerror();
    throw rtl::Exception("Cannot load " + path + ": " + (error ? error : "unknown error"));
  }
}

Plugin::~Plugin() {
  if (handle_) dlclose(handle_);
}

void* Plugin::Find(const std::string& name) const { return dlsym(handle_, name.c_str()); }

Library::Library(const std::string& path) : path_(path), plugin_(path) {
  db_sync_ = plugin_.Function<DBSyncFunction>("DBSync");
  lib_exit_ = plugin_.Function<LibExitFunction>("LibExit");
  if (!db_sync_ || !lib_exit_) throw rtl::Exception(path + " does not export DBSync and LibExit");
}

Library::~Library() {
  if (!exited_) {
    try {
      LibExit();
    } catch (const std::exception& e) {
      std::cerr << "LibExit failed: " << e.what() << '\n';
    }
  }
}

void Library::DBSync(void* handle) { db_sync_(nullptr, handle, nullptr); }

void Library::LibExit() {
  if (exited_) return;
  exited_ = true;
  lib_exit_();
}

std::string DefaultPluginPath() {
  if (const char* path = std::getenv("NORVA_PLUGIN"); path && *path) return path;
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "libnorva.so";
  return (self.parent_path().parent_path() / "lib" / "libnorva.so").string();
}

}  // namespace host
