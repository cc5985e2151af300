#pragma once

// The attribute texts the contracts hand the registries:
// [Namespace="uri"], [ArrayItemName="item"], [ReturnName="name"] and
// comma-separated combinations. Values are read up to their closing quote.
// A text that does not have this shape yields no attribute at all. Plain
// functions, no state.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace soap {

std::vector<std::pair<std::string, std::string>> ParseAttributes(std::string_view text);
// The value of one attribute, or "" when the text does not name it.
std::string AttributeValue(std::string_view text, std::string_view name);
// The same value as a view into `text`, without a copy.
std::string_view AttributeView(std::string_view text, std::string_view name);
// The views of two attributes (two distinct names) in one reading of `text`.
std::pair<std::string_view, std::string_view> AttributeViews(std::string_view text,
                                                             std::string_view first,
                                                             std::string_view second);

}  // namespace soap
