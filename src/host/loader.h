#pragma once

#include <string>
#include <utility>

#include "rtl/exceptions.h"

namespace host {

// The kinds of entry point the host calls, each with its own signature, known
// by the export's name: a print entry point of the certificate window
// ("ex_..."), of the standalone window ("ex_..._avulso_..."), a window entry
// point ("Ex_F_...", called with an owner and a modal flag) and the life-cycle
// calls DBSync and LibExit.
enum class EntryPointKind { None, CertificatePrint, StandalonePrint, Window, LifeCycle };

EntryPointKind KindOf(const std::string& export_name);
// "a print entry point of the certificate window", "a window entry point"...,
// "not an entry point of the plug-in" for None.
std::string KindName(EntryPointKind kind);

// The file the host loads for a library: a name with a '/' is the file's
// path; another is the first file of that name (a folder of that name is
// passed over) in the folders the loader searches (LD_LIBRARY_PATH, the
// host's run path, the system's folders; not the loader's cache). Raises
// rtl::Exception when no folder holds one, saying to give the path.
std::string LibraryFile(const std::string& name);

// An exception the plug-in raised, as the host keeps it: its message and the
// name of its class, read while the library was loaded, in an object of the
// host's own that outlives the library.
class EPluginError : public rtl::Exception {
 public:
  EPluginError(std::string message, std::string class_name)
      : rtl::Exception(std::move(message)), class_name_(std::move(class_name)) {}
  const char* ClassName() const override { return class_name_.c_str(); }

 private:
  std::string class_name_;
};

// The plug-in as the host holds it: checked, loaded with dlopen, entry points
// resolved by their exact names, unloaded with dlclose.
class Plugin {
 public:
  // Checks the library's file (LibraryFile of the name) before it is loaded
  // (a whole ELF shared object of this machine that exports DBSync and
  // LibExit), then loads that same file; raises rtl::Exception with what is
  // wrong, or with dlerror()'s text.
  explicit Plugin(const std::string& name);
  ~Plugin();
  Plugin(const Plugin&) = delete;
  Plugin& operator=(const Plugin&) = delete;

  // The address of an exported symbol, or nullptr.
  void* Find(const std::string& name) const;
  template <typename F>
  F* Function(const std::string& name) const {
    return reinterpret_cast<F*>(Find(name));
  }
  // Whether the address lies in the library or in an object loaded with it or
  // after it (one that may go when the library is unloaded).
  bool LoadedWith(const void* address) const;

 private:
  void* handle_ = nullptr;
};

// The plug-in through its life cycle as the host runs it: load, DBSync with
// the host's open database handle, print calls through entry points resolved
// by exact name, LibExit, unload.
class Library {
 public:
  // A print entry point: receives the address of the host's variable that
  // holds the window.
  template <typename Window>
  using PrintEntry = void(Window** window_variable);

  // Loads the library (see Plugin); raises rtl::Exception when it cannot be
  // loaded or lacks DBSync or LibExit.
  explicit Library(const std::string& name);
  // Calls LibExit unless it ran already (the library must release what it
  // built at load before it is unloaded; a failure of it is written to
  // standard error), then unloads.
  ~Library();
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  // The library's file (LibraryFile of the name it was given).
  const std::string& Path() const { return path_; }
  // DBSync(nullptr, handle, nullptr); the library's exceptions pass through.
  void DBSync(void* handle);
  // The entry point of that exact name, nullptr when the library has none.
  template <typename Window>
  PrintEntry<Window>* PrintEntryPoint(const std::string& name) const {
    return plugin_.Function<PrintEntry<Window>>(name);
  }
  // Any entry point of that exact name, nullptr when the library has none.
  template <typename F>
  F* Function(const std::string& name) const {
    return plugin_.Function<F>(name);
  }
  // LibExit; a second call does nothing.
  void LibExit();

  // Runs `body`, which calls into the library, and returns what it returns.
  // What it throws is read while the library is still loaded: an exception of
  // a class of the library's (or of an object loaded with it), or one that is
  // no std::exception, leaves as an EPluginError with its message and class,
  // so that no code of the library is called once it is unloaded; the host's
  // own exceptions leave as they are. Before either leaves, LibExit runs
  // unless it ran already; its own failure is dropped, as the first error is
  // the one reported.
  template <typename Body>
  decltype(auto) Guarded(Body&& body) {
    try {
      return body();
    } catch (...) {
      RaiseOutsideLibrary();
    }
  }

 private:
  // Inside a handler: the current exception as Guarded lets it leave.
  [[noreturn]] void RaiseOutsideLibrary();

  using DBSyncFunction = void(void*, void*, void*);
  using LibExitFunction = void();

  std::string path_;
  Plugin plugin_;
  DBSyncFunction* db_sync_ = nullptr;
  LibExitFunction* lib_exit_ = nullptr;
  bool exited_ = false;
};

// build/lib/libnorva.so beside the running executable's build/bin/, unless the
// environment names another file in NORVA_PLUGIN.
std::string DefaultPluginPath();

}  // namespace host
