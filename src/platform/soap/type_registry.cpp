/*
 * Maps type descriptions to an XML namespace and name, and back again. Class and simple-type
 * entries sit in vectors, and maps from the TypeInfo pointer to a slot serve the forward lookups.
 * The reverse name indexes are built on demand by IndexNames and kept up to date as new types
 * arrive. A second registration of a type only marks them stale, so the next lookup by name
 * rebuilds them in registration order. Names are copied into texts_, and ArrayItemName searches
 * the external property names of a class and its ancestors.
 */
#include <algorithm>
#include <numeric>

#include "soap/attributes.h"
#include "soap/registry.h"

namespace soap {

void TRemotableTypeRegistry::RegisterXSClass(const TypeInfo& AClass, std::string_view URI,
                                             std::string_view Name, std::string_view ExtName,
                                             bool IsScalar, TObjMultiOptions MultiRefOpt) {
  // The log gets the options packed into one number: IsScalar in bit 0 and MultiRefOpt from bit 8
  // up, so IsScalar with option 2 gives 0x201.
  if (log_)
    log_->Add(RegistryOp::RegisterXSClass, &AClass, {URI, Name, ExtName},
              (IsScalar ? 1u : 0u) | (static_cast<uint32_t>(MultiRefOpt) << 8));
  // next_order_ is one counter shared by classes, infos and property names. An empty Name falls
  // back to the description's own name, which is not copied into the pool.
  ClassEntry entry{&AClass,
                   next_order_++,
                   texts_.Keep(URI),
                   Name.empty() ? AClass.name : texts_.Keep(Name),
                   texts_.Keep(ExtName),
                   IsScalar,
                   MultiRefOpt};
  // Lets RegisterExternalPropName accept the class just registered without a map lookup.
  last_class_ = &AClass;
  // A class registered again keeps its first slot, so indexes held elsewhere stay valid.
  auto [found, added] = class_by_info_.try_emplace(&AClass, classes_.size());
  if (!added) {
    // Registered again: the entry moves to its new name and place in the order.
    classes_[found->second] = entry;
    // The old name may still be in class_by_name_. Rather than removing it there, both name
    // indexes are rebuilt on the next lookup by name.
    names_indexed_ = false;
    return;
  }
  classes_.push_back(entry);
  // A new entry has the highest order so far, so appending keeps each name's list in the same
  // order IndexNames would build.
  if (names_indexed_)
    class_by_name_[NameKey{nullptr, entry.uri, entry.XmlName()}].push_back(found->second);
}

void TRemotableTypeRegistry::RegisterXSInfo(const TypeInfo& Info, std::string_view URI,
                                            std::string_view Name, std::string_view ExtName) {
  if (log_) log_->Add(RegistryOp::RegisterXSInfo, &Info, {URI, Name, ExtName});
  InfoEntry entry{&Info, next_order_++, texts_.Keep(URI),
                  Name.empty() ? Info.name : texts_.Keep(Name), texts_.Keep(ExtName)};
  auto [found, added] = info_by_info_.try_emplace(&Info, infos_.size());
  if (!added) {
    infos_[found->second] = entry;
    names_indexed_ = false;
    return;
  }
  infos_.push_back(entry);
  if (names_indexed_)
    info_by_name_.try_emplace(NameKey{nullptr, entry.uri, entry.XmlName()}, found->second);
}

void TRemotableTypeRegistry::RegisterExternalPropName(const TypeInfo& Info,
                                                      std::string_view InternalName,
                                                      std::string_view ExternalName) {
  if (log_) log_->Add(RegistryOp::RegisterExternalPropName, &Info, {InternalName, ExternalName});
  // Names for a class never passed to RegisterXSClass are dropped; the call is still logged above.
  if (&Info != last_class_ && !class_by_info_.contains(&Info)) return;
  // Kept first so that the entry's views point into the pool rather than into the caller's text.
  const std::string_view attribute = texts_.Keep(ExternalName);
  PropNameEntry entry{&Info, next_order_++, texts_.Keep(InternalName), attribute,
                      AttributeView(attribute, "ArrayItemName")};
  // Keyed by owner and internal name, so a repeated registration for the same class and name
  // overwrites its entry in place.
  auto [found, added] =
      prop_name_by_key_.try_emplace(NameKey{&Info, entry.internal_name, {}}, prop_names_.size());
  if (!added) {
    prop_names_[found->second] = entry;
    return;
  }
  prop_names_.push_back(entry);
}

// Const because the name indexes are caches. Any lookup by name may rebuild them.
void TRemotableTypeRegistry::IndexNames() const {
  if (names_indexed_) return;
  class_by_name_.clear();
  info_by_name_.clear();
  // In registration order: a class registered again counts from its last
  // registration.
  auto by_order = [](const auto& entries) {
    // For example, class A (order 0, slot 0), then B (order 1, slot 1), then A again (order 2,
    // slot 0) gives slots [1, 0]. Under a shared name B then comes first.
    std::vector<size_t> indexes(entries.size());
    std::iota(indexes.begin(), indexes.end(), size_t{0});
    std::sort(indexes.begin(), indexes.end(),
              [&](size_t a, size_t b) { return entries[a].order < entries[b].order; });
    return indexes;
  };
  class_by_name_.reserve(classes_.size());
  for (size_t index : by_order(classes_)) {
    const ClassEntry& entry = classes_[index];
    class_by_name_[NameKey{nullptr, entry.uri, entry.XmlName()}].push_back(index);
  }
  info_by_name_.reserve(infos_.size());
  for (size_t index : by_order(infos_)) {
    const InfoEntry& entry = infos_[index];
    info_by_name_.try_emplace(NameKey{nullptr, entry.uri, entry.XmlName()}, index);
  }
  names_indexed_ = true;
}

// Reads only the pointer map, so it never triggers an index rebuild.
bool TRemotableTypeRegistry::ClassToURI(const TypeInfo& cls, std::string& uri,
                                        std::string& xml_name) const {
  auto found = class_by_info_.find(&cls);
  if (found == class_by_info_.end()) return false;
  uri = classes_[found->second].uri;
  xml_name = classes_[found->second].XmlName();
  return true;
}

bool TRemotableTypeRegistry::InfoToURI(const TypeInfo& info, std::string& uri,
                                       std::string& xml_name) const {
  auto found = info_by_info_.find(&info);
  if (found == info_by_info_.end()) return false;
  uri = infos_[found->second].uri;
  xml_name = infos_[found->second].XmlName();
  return true;
}

const TypeInfo* TRemotableTypeRegistry::URIToClass(std::string_view uri,
                                                   std::string_view xml_name) const {
  IndexNames();
  auto found = class_by_name_.find(NameKey{nullptr, uri, xml_name});
  // Returns the class registered earliest under that name.
  if (found == class_by_name_.end() || found->second.empty()) return nullptr;
  return classes_[found->second.front()].cls;
}

std::vector<const TypeInfo*> TRemotableTypeRegistry::FindClasses(std::string_view uri,
                                                                 std::string_view xml_name) const {
  IndexNames();
  std::vector<const TypeInfo*> result;
  auto found = class_by_name_.find(NameKey{nullptr, uri, xml_name});
  if (found == class_by_name_.end()) return result;
  // Every class bearing the name, in registration order.
  for (size_t index : found->second) result.push_back(classes_[index].cls);
  return result;
}

const TypeInfo* TRemotableTypeRegistry::URIToInfo(std::string_view uri,
                                                  std::string_view xml_name) const {
  IndexNames();
  auto found = info_by_name_.find(NameKey{nullptr, uri, xml_name});
  return found == info_by_name_.end() ? nullptr : infos_[found->second].info;
}

std::string TRemotableTypeRegistry::ArrayItemName(const TypeInfo& cls,
                                                  std::string_view element) const {
  // Walks up from cls through its parents. A name registered on the nearest class wins, and an
  // empty string means no class in the chain has one.
  for (const TypeInfo* type = &cls; type; type = type->parent) {
    auto found = prop_name_by_key_.find(NameKey{type, element, {}});
    if (found != prop_name_by_key_.end()) return std::string(prop_names_[found->second].item_name);
  }
  return {};
}

}  // namespace soap
