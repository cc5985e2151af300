#include "host/loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "rtl/exceptions.h"

namespace host {

Plugin::Plugin(const std::string& path) {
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
