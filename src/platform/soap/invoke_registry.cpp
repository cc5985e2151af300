#include "soap/attributes.h"
#include "soap/registry.h"

namespace soap {

void TInvokableClassRegistry::Log(RegistryCall call) {
  if (log_) log_->Add(std::move(call));
}

TInvokableClassRegistry::InterfaceEntry* TInvokableClassRegistry::Entry(const TypeInfo& info) {
  auto found = by_info_.find(&info);
  return found == by_info_.end() ? nullptr : &interfaces_[found->second];
}

const TInvokableClassRegistry::InterfaceEntry* TInvokableClassRegistry::Find(
    const TypeInfo& info) const {
  auto found = by_info_.find(&info);
  return found == by_info_.end() ? nullptr : &interfaces_[found->second];
}

const TInvokableClassRegistry::InterfaceEntry* TInvokableClassRegistry::FindByName(
    std::string_view name) const {
  for (const InterfaceEntry& entry : interfaces_) {
    if (entry.info->name == name) return &entry;
  }
  return nullptr;
}

const TInvokableClassRegistry::InterfaceEntry* TInvokableClassRegistry::FindByGUID(
    std::string_view guid) const {
  for (const InterfaceEntry& entry : interfaces_) {
    if (entry.info->guid == guid) return &entry;
  }
  return nullptr;
}

void TInvokableClassRegistry::RegisterInterface(const TypeInfo& Info, std::string_view Namespace,
                                                std::string_view WSDLEncoding, std::string_view Doc,
                                                std::string_view ExtName) {
  Log({RegistryOp::RegisterInterface,
       &Info,
       {std::string(Namespace), std::string(WSDLEncoding), std::string(Doc),
        std::string(ExtName)}});
  InterfaceEntry* entry = Entry(Info);
  if (!entry) {
    by_info_.emplace(&Info, interfaces_.size());
    entry = &interfaces_.emplace_back();
    entry->info = &Info;
  }
  entry->ns = Namespace;
  entry->encoding = WSDLEncoding;
  entry->doc = Doc;
  entry->ext_name = ExtName;
}

void TInvokableClassRegistry::RegisterDefaultSOAPAction(const TypeInfo& Info,
                                                        std::string_view DefSOAPAction) {
  Log({RegistryOp::RegisterDefaultSOAPAction, &Info, {std::string(DefSOAPAction)}});
  if (InterfaceEntry* entry = Entry(Info)) entry->soap_action = DefSOAPAction;
}

void TInvokableClassRegistry::RegisterInvokeOptions(const TypeInfo& Info,
                                                    TIntfInvokeOption InvokeOption) {
  Log({RegistryOp::RegisterInvokeOptions, &Info, {}, static_cast<uint32_t>(InvokeOption)});
  if (InterfaceEntry* entry = Entry(Info)) {
    if (InvokeOption == TIntfInvokeOption::ioDocument) entry->document = true;
  }
}

void TInvokableClassRegistry::RegisterMethodInfo(const TypeInfo& Info,
                                                 std::string_view InternalName,
                                                 std::string_view ExternalName,
                                                 std::string_view ReturnName, uint32_t XMLOptions) {
  Log({RegistryOp::RegisterMethodInfo,
       &Info,
       {std::string(InternalName), std::string(ExternalName), std::string(ReturnName)},
       XMLOptions});
  InterfaceEntry* entry = Entry(Info);
  if (!entry) return;
  MethodEntry method{std::string(InternalName), std::string(ExternalName), std::string(ReturnName),
                     AttributeValue(ReturnName, "ReturnName"), XMLOptions};
  for (MethodEntry& existing : entry->methods) {
    if (existing.internal_name == InternalName) {
      existing = std::move(method);
      return;
    }
  }
  entry->methods.push_back(std::move(method));
}

void TInvokableClassRegistry::RegisterParamInfo(const TypeInfo& Info, std::string_view MethodName,
                                                std::string_view InternalParamName,
                                                std::string_view ExternalParamName,
                                                std::string_view Namespace, uint32_t XMLOptions) {
  Log({RegistryOp::RegisterParamInfo,
       &Info,
       {std::string(MethodName), std::string(InternalParamName), std::string(ExternalParamName),
        std::string(Namespace)},
       XMLOptions});
  InterfaceEntry* entry = Entry(Info);
  if (!entry) return;
  ParamEntry param{std::string(MethodName),
                   std::string(InternalParamName),
                   std::string(ExternalParamName),
                   std::string(Namespace),
                   AttributeValue(Namespace, "Namespace"),
                   AttributeValue(Namespace, "ArrayItemName"),
                   XMLOptions};
  for (ParamEntry& existing : entry->params) {
    if (existing.method_name == MethodName && existing.internal_name == InternalParamName) {
      existing = std::move(param);
      return;
    }
  }
  entry->params.push_back(std::move(param));
}

std::string TInvokableClassRegistry::SOAPAction(const TypeInfo& info,
                                                std::string_view operation) const {
  const InterfaceEntry* entry = Find(info);
  if (!entry) return {};
  static constexpr std::string_view kPlaceholder = "%operationName%";
  std::string action = entry->soap_action;
  for (size_t pos = action.find(kPlaceholder); pos != std::string::npos;
       pos = action.find(kPlaceholder, pos + operation.size())) {
    action.replace(pos, kPlaceholder.size(), operation);
  }
  return action;
}

bool TInvokableClassRegistry::IsDocumentStyle(const TypeInfo& info) const {
  const InterfaceEntry* entry = Find(info);
  return entry && entry->document;
}

const TInvokableClassRegistry::MethodEntry* TInvokableClassRegistry::FindMethod(
    const TypeInfo& info, std::string_view operation) const {
  const InterfaceEntry* entry = Find(info);
  if (!entry) return nullptr;
  for (const MethodEntry& method : entry->methods) {
    if (method.internal_name == operation) return &method;
  }
  return nullptr;
}

const TInvokableClassRegistry::ParamEntry* TInvokableClassRegistry::FindParam(
    const TypeInfo& info, std::string_view operation, std::string_view param) const {
  const InterfaceEntry* entry = Find(info);
  if (!entry) return nullptr;
  for (const ParamEntry& p : entry->params) {
    if (p.method_name == operation && p.internal_name == param) return &p;
  }
  return nullptr;
}

}  // namespace soap
