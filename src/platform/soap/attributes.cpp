#include "soap/attributes.h"

namespace soap {

std::vector<std::pair<std::string, std::string>> ParseAttributes(std::string_view text) {
  std::vector<std::pair<std::string, std::string>> result;
  size_t pos = 0;
  auto skip_blanks = [&] {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
  };
  skip_blanks();
  if (pos >= text.size() || text[pos] != '[') return {};
  ++pos;
  while (true) {
    skip_blanks();
    const size_t name_start = pos;
    while (pos < text.size() && text[pos] != '=' && text[pos] != ' ' && text[pos] != ']' &&
           text[pos] != ',')
      ++pos;
    std::string name(text.substr(name_start, pos - name_start));
    skip_blanks();
    if (name.empty() || pos >= text.size() || text[pos] != '=') return {};
    ++pos;
    skip_blanks();
    if (pos >= text.size() || text[pos] != '"') return {};
    const size_t value_start = ++pos;
    const size_t close = text.find('"', value_start);
    if (close == std::string_view::npos) return {};
    result.emplace_back(std::move(name),
                        std::string(text.substr(value_start, close - value_start)));
    pos = close + 1;
    skip_blanks();
    if (pos < text.size() && text[pos] == ',') {
      ++pos;
      continue;
    }
    if (pos < text.size() && text[pos] == ']') return result;
    return {};
  }
}

std::string AttributeValue(std::string_view text, std::string_view name) {
  for (auto& [key, value] : ParseAttributes(text)) {
    if (key == name) return value;
  }
  return {};
}

}  // namespace soap
