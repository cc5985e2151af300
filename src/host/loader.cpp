#include "host/loader.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <typeinfo>
#include <vector>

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

namespace {

// The folders the loader searches for a library named without a '/' when the
// host loads it: LD_LIBRARY_PATH, the host's run path and the system's
// folders, in the loader's order.
std::vector<std::string> LibrarySearchPath() {
  std::vector<std::string> folders;
  void* host = dlopen(nullptr, RTLD_LAZY);
  if (!host) return folders;
  Dl_serinfo size{};
  if (dlinfo(host, RTLD_DI_SERINFOSIZE, &size) == 0) {
    std::vector<std::max_align_t> buffer(size.dls_size / sizeof(std::max_align_t) + 1);
    auto* info = reinterpret_cast<Dl_serinfo*>(buffer.data());
    if (dlinfo(host, RTLD_DI_SERINFOSIZE, info) == 0 && dlinfo(host, RTLD_DI_SERINFO, info) == 0)
      for (unsigned i = 0; i < info->dls_cnt; ++i)
        folders.emplace_back(info->dls_serpath[i].dls_name);
  }
  dlclose(host);
  return folders;
}

// The readable name of a type ("int", "std::bad_alloc", "ns::EFailure").
std::string TypeName(const std::type_info& type) {
  int status = 0;
  const std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  return status == 0 && name ? name.get() : type.name();
}

// Inside a handler: the current exception's message and class, read as a
// host's EPluginError.
EPluginError CurrentAsPluginError() {
  const std::type_info* type = abi::__cxa_current_exception_type();
  const std::string name = type ? TypeName(*type) : "an exception of unknown type";
  try {
    throw;
  } catch (const rtl::Exception& e) {
    return EPluginError(e.Message(), e.ClassName());
  } catch (const std::exception& e) {
    return EPluginError("The plug-in raised " + name + ": " + e.what(), name);
  } catch (...) {
    return EPluginError("The plug-in raised " + name, name);
  }
}

}  // namespace

std::string LibraryFile(const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  const std::vector<std::string> folders = LibrarySearchPath();
  std::string searched;
  for (const std::string& folder : folders) {
    // A folder of that name is no library: the search goes on past it.
    const std::filesystem::path file = std::filesystem::path(folder) / name;
    std::error_code error;
    if (std::filesystem::exists(file, error) && !std::filesystem::is_directory(file, error))
      return file.string();
    searched += (searched.empty() ? "" : ":") + folder;
  }
  throw rtl::Exception("Cannot find " + name + " in the library search path (" + searched +
                       "); the loader's cache is not searched: give the library's path");
}

Plugin::Plugin(const std::string& name) {
  // A damaged file would make the loader fault; another library is no plug-in.
  // The file checked is the file loaded: a name without a '/' is looked up as
  // the loader looks it up, and the path found is what the loader gets. A file
  // that is not there is left to the loader, which says so.
  const std::string path = LibraryFile(name);
  std::error_code error;
  if (std::filesystem::exists(path, error)) {
    const std::vector<std::string> exports = ExportedFunctions(path);
    // The loader would refuse a library of another machine with no more
    // than "No such file or directory".
    RequireThisMachine(path);
    for (const char* call : {"DBSync", "LibExit"})
      if (!std::binary_search(exports.begin(), exports.end(), call))
        throw rtl::Exception(path + " is not the plug-in: it does not export DBSync and LibExit");
  }
  // The plug-in reads the installation's settings file while it loads, where
  // nothing can report a file it cannot read: the host reads it first.
  rtl::CheckSettingsFile(database::kSettingsFileVariable);
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* message = dlerror();
    throw rtl::Exception("Cannot load " + path + ": " + (message ? message : "unknown error"));
  }
}

Plugin::~Plugin() {
  if (handle_) dlclose(handle_);
}

void* Plugin::Find(const std::string& name) const { return dlsym(handle_, name.c_str()); }

bool Plugin::LoadedWith(const void* address) const {
  // The loader keeps its objects in one list in the order they were loaded:
  // the library, then the objects that came with it.
  link_map* own = nullptr;
  link_map* holder = nullptr;
  Dl_info info{};
  if (dlinfo(handle_, RTLD_DI_LINKMAP, &own) != 0 || !own) return true;
  if (dladdr1(address, &info, reinterpret_cast<void**>(&holder), RTLD_DL_LINKMAP) == 0 || !holder)
    return true;
  for (const link_map* object = own; object; object = object->l_next)
    if (object == holder) return true;
  return false;
}

Library::Library(const std::string& name) : path_(LibraryFile(name)), plugin_(path_) {
  db_sync_ = plugin_.Function<DBSyncFunction>("DBSync");
  lib_exit_ = plugin_.Function<LibExitFunction>("LibExit");
  if (!db_sync_ || !lib_exit_) throw rtl::Exception(path_ + " does not export DBSync and LibExit");
}

Library::~Library() {
  if (!exited_) {
    try {
      LibExit();
    } catch (...) {
      std::cerr << "LibExit failed: " << CurrentAsPluginError().Message() << '\n';
    }
  }
}

void Library::DBSync(void* handle) { db_sync_(nullptr, handle, nullptr); }

void Library::LibExit() {
  if (exited_) return;
  exited_ = true;
  lib_exit_();
}

void Library::RaiseOutsideLibrary() {
  const std::type_info* type = abi::__cxa_current_exception_type();
  bool own = !type || plugin_.LoadedWith(type);
  if (!own) {
    try {
      throw;
    } catch (const std::exception&) {
    } catch (...) {
      own = true;  // no std::exception: no handler of the host's takes it
    }
  }
  std::optional<EPluginError> error;
  if (own) error = CurrentAsPluginError();
  try {
    LibExit();
  } catch (...) {
  }
  if (error) throw *error;
  throw;
}

std::string DefaultPluginPath() {
  if (const char* path = std::getenv("NORVA_PLUGIN"); path && *path) return path;
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "libnorva.so";
  return (self.parent_path().parent_path() / "lib" / "libnorva.so").string();
}

}  // namespace host
