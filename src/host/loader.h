#pragma once

#include <string>

namespace host {

// The plug-in as the host holds it: loaded with dlopen, entry points resolved
// by their exact names, unloaded with dlclose.
class Plugin {
 public:
  // Loads the library at path; raises rtl::Exception with dlerror()'s text.
  explicit Plugin(const std::string& path);
  ~Plugin();
  Plugin(const Plugin&) = delete;
  Plugin& operator=(const Plugin&) = delete;

  // The address of an exported symbol, or nullptr.
  void* Find(const std::string& name) const;
  template <typename F>
  F* Function(const std::string& name) const {
    return reinterpret_cast<F*>(Find(name));
  }

 private:
  void* handle_ = nullptr;
};

// build/lib/libnorva.so beside the running executable's build/bin/, unless the
// environment names another file in NORVA_PLUGIN.
std::string DefaultPluginPath();

}  // namespace host
