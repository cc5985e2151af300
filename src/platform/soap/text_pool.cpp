/*
 * Keeps copies of texts in shared blocks that live as long as the pool, and hashes registry keys
 * by owner pointer and both names.
 */
#include "soap/text_pool.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>

namespace soap {

std::string_view TextPool::Keep(std::string_view text) {
  if (text.empty()) return {};
  // A text that does not fit opens a new block of at least 32 KiB. The rest of the old block stays
  // unused, and a longer text, such as 40000 bytes, gets a block of exactly its size.
  if (text.size() > left_) {
    const size_t size = std::max(kBlockSize, text.size());
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
    next_ = blocks_.back().get();
    left_ = size;
  }
  char* copy = next_;
  std::memcpy(copy, text.data(), text.size());
  next_ += text.size();
  left_ -= text.size();
  return {copy, text.size()};
}

void TextPool::Clear() {
  blocks_.clear();
  next_ = nullptr;
  left_ = 0;
}

size_t NameKeyHash::operator()(const NameKey& key) const noexcept {
  const std::hash<std::string_view> hash;
  size_t h = std::hash<const void*>()(key.owner);
  // The shift terms make the result depend on which name is first, so keys {o, "a", "b"} and {o,
  // "b", "a"} usually hash differently.
  h ^= hash(key.first) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  h ^= hash(key.second) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}

}  // namespace soap
