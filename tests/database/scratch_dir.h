/*
 * Creates a fresh temp directory named from the process id and a process-wide counter, clears any
 * leftover of that name first, and removes it with all its contents on destruction.
 */
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace database_test {

// A folder removed at the end of the test.
class ScratchDir {
 public:
  ScratchDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("norva-db-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
  }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace database_test
