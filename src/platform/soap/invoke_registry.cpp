/*
 * Implements the interface registry. RegisterInterface adds or refreshes an entry for a TypeInfo,
 * keyed by its address, and the other Register calls add to that entry, so they only take effect
 * after it; before it they are only logged. Texts are stored through texts_.Keep and entries hold
 * what it returns. Methods and parameters sit in per-interface lists reached through method_index_
 * and param_index_, keyed by interface address and names, and the const lookups and SOAPAction
 * read them back.
 */
#include "soap/attributes.h"
#include "soap/registry.h"

namespace soap {

TInvokableClassRegistry::InterfaceEntry* TInvokableClassRegistry::Entry(const TypeInfo& info) {
  // last_ caches the index of the interface used most recently, so a run of Register calls for one
  // interface skips the map lookup; the bounds check guards a last_ past the list.
  if (last_ < interfaces_.size() && interfaces_[last_].info == &info) return &interfaces_[last_];
  auto found = by_info_.find(&info);
  if (found == by_info_.end()) return nullptr;
  last_ = found->second;
  return &interfaces_[last_];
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
  // Each call is logged before it is applied, even when the interface is unknown and nothing else
  // happens.
  if (log_)
    log_->Add(RegistryOp::RegisterInterface, &Info, {Namespace, WSDLEncoding, Doc, ExtName});
  // An interface registered again keeps its index, so its methods, parameters, action and document
  // flag stay while its four texts are replaced.
  auto [found, added] = by_info_.try_emplace(&Info, interfaces_.size());
  if (added) interfaces_.emplace_back().info = &Info;
  last_ = found->second;
  InterfaceEntry& entry = interfaces_[last_];
  entry.ns = texts_.Keep(Namespace);
  entry.encoding = texts_.Keep(WSDLEncoding);
  entry.doc = texts_.Keep(Doc);
  entry.ext_name = texts_.Keep(ExtName);
}

void TInvokableClassRegistry::RegisterDefaultSOAPAction(const TypeInfo& Info,
                                                        std::string_view DefSOAPAction) {
  if (log_) log_->Add(RegistryOp::RegisterDefaultSOAPAction, &Info, {DefSOAPAction});
  if (InterfaceEntry* entry = Entry(Info)) entry->soap_action = texts_.Keep(DefSOAPAction);
}

void TInvokableClassRegistry::RegisterInvokeOptions(const TypeInfo& Info,
                                                    TIntfInvokeOption InvokeOption) {
  if (log_)
    log_->Add(RegistryOp::RegisterInvokeOptions, &Info, {}, static_cast<uint32_t>(InvokeOption));
  if (InterfaceEntry* entry = Entry(Info)) {
    // Only ioDocument changes anything, and no later option clears the flag.
    if (InvokeOption == TIntfInvokeOption::ioDocument) entry->document = true;
  }
}

void TInvokableClassRegistry::RegisterMethodInfo(const TypeInfo& Info,
                                                 std::string_view InternalName,
                                                 std::string_view ExternalName,
                                                 std::string_view ReturnName, uint32_t XMLOptions) {
  if (log_)
    log_->Add(RegistryOp::RegisterMethodInfo, &Info, {InternalName, ExternalName, ReturnName},
              XMLOptions);
  InterfaceEntry* entry = Entry(Info);
  if (!entry) return;
  // ReturnName carries an attribute text like [ReturnName="name"]; the value view is read out of
  // the kept text, so it points where the entry's attribute points rather than into the caller's
  // argument.
  const std::string_view attribute = texts_.Keep(ReturnName);
  MethodEntry method{texts_.Keep(InternalName), texts_.Keep(ExternalName), attribute,
                     AttributeView(attribute, "ReturnName"), XMLOptions};
  // Informing a method again replaces what it had.
  auto [found, added] =
      method_index_.try_emplace(NameKey{&Info, method.internal_name, {}}, entry->methods.size());
  if (added) {
    entry->methods.push_back(method);
  } else {
    entry->methods[found->second] = method;
  }
}

void TInvokableClassRegistry::RegisterParamInfo(const TypeInfo& Info, std::string_view MethodName,
                                                std::string_view InternalParamName,
                                                std::string_view ExternalParamName,
                                                std::string_view Namespace, uint32_t XMLOptions) {
  if (log_)
    log_->Add(RegistryOp::RegisterParamInfo, &Info,
              {MethodName, InternalParamName, ExternalParamName, Namespace}, XMLOptions);
  InterfaceEntry* entry = Entry(Info);
  if (!entry) return;
  const std::string_view attribute = texts_.Keep(Namespace);
  // [Namespace="uri", ArrayItemName="item"] gives uri "uri" and item_name "item"; a text without
  // that shape gives both empty.
  const auto [uri, item_name] = AttributeViews(attribute, "Namespace", "ArrayItemName");
  ParamEntry param{texts_.Keep(MethodName),
                   texts_.Keep(InternalParamName),
                   texts_.Keep(ExternalParamName),
                   attribute,
                   uri,
                   item_name,
                   XMLOptions};
  // A parameter is keyed by interface, method name and internal parameter name, so registering it
  // again replaces it in place.
  auto [found, added] = param_index_.try_emplace(
      NameKey{&Info, param.method_name, param.internal_name}, entry->params.size());
  if (added) {
    entry->params.push_back(param);
  } else {
    entry->params[found->second] = param;
  }
}

std::string TInvokableClassRegistry::SOAPAction(const TypeInfo& info,
                                                std::string_view operation) const {
  const InterfaceEntry* entry = Find(info);
  if (!entry) return {};
  static constexpr std::string_view kPlaceholder = "%operationName%";
  std::string action(entry->soap_action);
  // The search resumes after the inserted name, so an operation whose name contains the
  // placeholder is not expanded again: "Svc#%operationName%" with operation Get gives "Svc#Get".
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
  // The operation is matched against the internal name RegisterMethodInfo used as key; checking
  // Find first gives null for an unregistered interface.
  auto found = method_index_.find(NameKey{&info, operation, {}});
  return found == method_index_.end() ? nullptr : &entry->methods[found->second];
}

const TInvokableClassRegistry::ParamEntry* TInvokableClassRegistry::FindParam(
    const TypeInfo& info, std::string_view operation, std::string_view param) const {
  const InterfaceEntry* entry = Find(info);
  if (!entry) return nullptr;
  auto found = param_index_.find(NameKey{&info, operation, param});
  return found == param_index_.end() ? nullptr : &entry->params[found->second];
}

}  // namespace soap
