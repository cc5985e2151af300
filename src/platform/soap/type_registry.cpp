#include "soap/attributes.h"
#include "soap/registry.h"

namespace soap {

void TRemotableTypeRegistry::Log(RegistryCall call) {
  if (log_) log_->Add(std::move(call));
}

std::string TRemotableTypeRegistry::Key(std::string_view uri, std::string_view name) {
  std::string key;
  key.reserve(uri.size() + 1 + name.size());
  key.append(uri);
  key += '\n';
  key.append(name);
  return key;
}

std::string TRemotableTypeRegistry::PropKey(const TypeInfo& info, std::string_view element) {
  std::string key = std::to_string(reinterpret_cast<uintptr_t>(&info));
  key += '\n';
  key.append(element);
  return key;
}

void TRemotableTypeRegistry::RegisterXSClass(const TypeInfo& AClass, std::string_view URI,
                                             std::string_view Name, std::string_view ExtName,
                                             bool IsScalar, TObjMultiOptions MultiRefOpt) {
  Log({RegistryOp::RegisterXSClass,
       &AClass,
       {std::string(URI), std::string(Name), std::string(ExtName)},
       (IsScalar ? 1u : 0u) | (static_cast<uint32_t>(MultiRefOpt) << 8)});
  ClassEntry entry{&AClass,
                   next_order_++,
                   std::string(URI),
                   std::string(Name.empty() ? AClass.name : Name),
                   std::string(ExtName),
                   IsScalar,
                   MultiRefOpt};
  auto found = class_by_info_.find(&AClass);
  if (found != class_by_info_.end()) {
    // Registered again: the entry moves to its new name.
    ClassEntry& old = classes_[found->second];
    auto& same_name = class_by_name_[Key(old.uri, old.XmlName())];
    std::erase(same_name, found->second);
    old = std::move(entry);
    class_by_name_[Key(old.uri, old.XmlName())].push_back(found->second);
    return;
  }
  const size_t index = classes_.size();
  classes_.push_back(std::move(entry));
  class_by_info_.emplace(&AClass, index);
  class_by_name_[Key(classes_[index].uri, classes_[index].XmlName())].push_back(index);
}

void TRemotableTypeRegistry::RegisterXSInfo(const TypeInfo& Info, std::string_view URI,
                                            std::string_view Name, std::string_view ExtName) {
  Log({RegistryOp::RegisterXSInfo,
       &Info,
       {std::string(URI), std::string(Name), std::string(ExtName)}});
  InfoEntry entry{&Info, next_order_++, std::string(URI),
                  std::string(Name.empty() ? Info.name : Name), std::string(ExtName)};
  auto found = info_by_info_.find(&Info);
  if (found != info_by_info_.end()) {
    InfoEntry& old = infos_[found->second];
    info_by_name_.erase(Key(old.uri, old.XmlName()));
    old = std::move(entry);
    info_by_name_.try_emplace(Key(old.uri, old.XmlName()), found->second);
    return;
  }
  const size_t index = infos_.size();
  infos_.push_back(std::move(entry));
  info_by_info_.emplace(&Info, index);
  info_by_name_.try_emplace(Key(infos_[index].uri, infos_[index].XmlName()), index);
}

void TRemotableTypeRegistry::RegisterExternalPropName(const TypeInfo& Info,
                                                      std::string_view InternalName,
                                                      std::string_view ExternalName) {
  Log({RegistryOp::RegisterExternalPropName,
       &Info,
       {std::string(InternalName), std::string(ExternalName)}});
  if (!class_by_info_.contains(&Info)) return;
  PropNameEntry entry{&Info, next_order_++, std::string(InternalName), std::string(ExternalName),
                      AttributeValue(ExternalName, "ArrayItemName")};
  auto [found, added] =
      prop_name_by_key_.try_emplace(PropKey(Info, InternalName), prop_names_.size());
  if (!added) {
    prop_names_[found->second] = std::move(entry);
    return;
  }
  prop_names_.push_back(std::move(entry));
}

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
  auto found = class_by_name_.find(Key(uri, xml_name));
  if (found == class_by_name_.end() || found->second.empty()) return nullptr;
  return classes_[found->second.front()].cls;
}

std::vector<const TypeInfo*> TRemotableTypeRegistry::FindClasses(std::string_view uri,
                                                                 std::string_view xml_name) const {
  std::vector<const TypeInfo*> result;
  auto found = class_by_name_.find(Key(uri, xml_name));
  if (found == class_by_name_.end()) return result;
  for (size_t index : found->second) result.push_back(classes_[index].cls);
  return result;
}

const TypeInfo* TRemotableTypeRegistry::URIToInfo(std::string_view uri,
                                                  std::string_view xml_name) const {
  auto found = info_by_name_.find(Key(uri, xml_name));
  return found == info_by_name_.end() ? nullptr : infos_[found->second].info;
}

std::string TRemotableTypeRegistry::ArrayItemName(const TypeInfo& cls,
                                                  std::string_view element) const {
  for (const TypeInfo* type = &cls; type; type = type->parent) {
    auto found = prop_name_by_key_.find(PropKey(*type, element));
    if (found != prop_name_by_key_.end()) return prop_names_[found->second].item_name;
  }
  return {};
}

}  // namespace soap
