#pragma once

// Copies of texts kept for as long as their pool lives. Each text is copied
// once into large blocks, so that keeping many short texts costs no allocation
// of its own; the views handed back stay valid until Clear or the pool's end.
// Also the key type the registries index their entries by. Single-threaded.

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace soap {

class TextPool {
 public:
  // A view of a copy of `text` owned by the pool; the empty view for "".
  std::string_view Keep(std::string_view text);
  void Clear();

 private:
  static constexpr size_t kBlockSize = 32 * 1024;
  std::vector<std::unique_ptr<char[]>> blocks_;
  char* next_ = nullptr;
  size_t left_ = 0;
};

// An owner (a type description or nothing) and up to two names: the key of a
// registry index. The views must outlive the index entry (texts of a pool or
// of a type description).
struct NameKey {
  const void* owner = nullptr;
  std::string_view first;
  std::string_view second;
  bool operator==(const NameKey&) const = default;
};

struct NameKeyHash {
  size_t operator()(const NameKey& key) const noexcept;
};

}  // namespace soap
