#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace soap {

// The attribute texts the contracts hand the registries:
// [Namespace="uri"], [ArrayItemName="item"], [ReturnName="name"] and
// comma-separated combinations. Values are read up to their closing quote.
// A text that does not have this shape yields no attribute at all.
std::vector<std::pair<std::string, std::string>> ParseAttributes(std::string_view text);
// The value of one attribute, or "" when the text does not name it.
std::string AttributeValue(std::string_view text, std::string_view name);

}  // namespace soap
