/*
 * Reads attribute texts of the shape [Name="value", Other="value"] with one walker that hands each
 * pair to a callback in order and reports at the end whether the whole text had the shape. The
 * public functions collect what they need in the callback and discard it when the walk fails, so a
 * malformed text yields nothing even when pairs were read before the walk stopped. The views
 * returned point into the caller's text.
 */
#include "soap/attributes.h"

namespace soap {

namespace {

// Walks the attributes of `text` in order, handing each name and value to
// `visit`; false when the text does not have the shape (what was visited so
// far then counts for nothing).
template <typename Visit>
bool WalkAttributes(std::string_view text, Visit&& visit) {
  size_t pos = 0;
  auto skip_blanks = [&] {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
  };
  skip_blanks();
  if (pos >= text.size() || text[pos] != '[') return false;
  ++pos;
  while (true) {
    skip_blanks();
    const size_t name_start = pos;
    while (pos < text.size() && text[pos] != '=' && text[pos] != ' ' && text[pos] != ']' &&
           text[pos] != ',')
      ++pos;
    const std::string_view name = text.substr(name_start, pos - name_start);
    skip_blanks();
    // A name runs up to '=', a blank, ']' or ','; an empty name or a missing '=' ends the walk as
    // malformed.
    if (name.empty() || pos >= text.size() || text[pos] != '=') return false;
    ++pos;
    skip_blanks();
    if (pos >= text.size() || text[pos] != '"') return false;
    const size_t value_start = ++pos;
    // The value runs to the next quote, with no escape, so a value cannot hold a quote.
    const size_t close = text.find('"', value_start);
    if (close == std::string_view::npos) return false;
    visit(name, text.substr(value_start, close - value_start));
    pos = close + 1;
    skip_blanks();
    if (pos < text.size() && text[pos] == ',') {
      ++pos;
      continue;
    }
    // After a value only ',' or ']' may follow; nothing after ']' is read.
    return pos < text.size() && text[pos] == ']';
  }
}

}  // namespace

std::vector<std::pair<std::string, std::string>> ParseAttributes(std::string_view text) {
  std::vector<std::pair<std::string, std::string>> result;
  const bool shaped = WalkAttributes(text, [&](std::string_view name, std::string_view value) {
    result.emplace_back(std::string(name), std::string(value));
  });
  if (!shaped) result.clear();
  return result;
}

std::string_view AttributeView(std::string_view text, std::string_view name) {
  if (text.empty()) return {};
  std::string_view found;
  bool seen = false;
  const bool shaped = WalkAttributes(text, [&](std::string_view key, std::string_view value) {
    // When a name appears twice, the first occurrence wins.
    if (!seen && key == name) {
      found = value;
      seen = true;
    }
  });
  return shaped ? found : std::string_view();
}

std::pair<std::string_view, std::string_view> AttributeViews(std::string_view text,
                                                             std::string_view first,
                                                             std::string_view second) {
  if (text.empty()) return {};
  std::string_view found[2];
  bool seen[2] = {false, false};
  const bool shaped = WalkAttributes(text, [&](std::string_view key, std::string_view value) {
    // first is tested before second, so two equal names fill only slot 0; [Namespace="uri",
    // ArrayItemName="item"] asked for those names gives {"uri", "item"}.
    const int i = key == first ? 0 : key == second ? 1 : -1;
    if (i >= 0 && !seen[i]) {
      found[i] = value;
      seen[i] = true;
    }
  });
  if (!shaped) return {};
  return {found[0], found[1]};
}

std::string AttributeValue(std::string_view text, std::string_view name) {
  return std::string(AttributeView(text, name));
}

}  // namespace soap
