#pragma once

// The SOAP run time's two registries: invokable interfaces with their
// operations, and remotable types (classes, arrays, enumerations, simple
// types) under their namespace and XML name. Contracts fill them once at load;
// nothing here invokes an operation or writes a message.
//
// Each registry keeps its own copies of the texts it is handed (the entries
// hold views of them), so a caller's texts need not outlive the call; the type
// descriptions are held by pointer and must outlive the registry. A
// registration costs one hash lookup; the indexes by namespace and XML name
// are built on the first lookup by name. Single-threaded.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "soap/registry_log.h"
#include "soap/text_pool.h"
#include "soap/types.h"

namespace soap {

enum class TIntfInvokeOption : uint8_t { ioDefault, ioDocument };
enum class TObjMultiOptions : uint8_t { ocDefault, ocMultiRef, ocNoMultiRef };

class TInvokableClassRegistry {
 public:
  // The texts of the entries are views of the registry's own copies.
  struct MethodEntry {
    std::string_view internal_name;
    std::string_view external_name;
    std::string_view return_attribute;  // the attribute text as registered
    std::string_view return_name;       // its ReturnName
    uint32_t xml_options = 0;
  };
  struct ParamEntry {
    std::string_view method_name;
    std::string_view internal_name;
    std::string_view external_name;
    std::string_view attribute;  // the attribute text as registered
    std::string_view ns;         // its Namespace
    std::string_view item_name;  // its ArrayItemName
    uint32_t xml_options = 0;
  };
  struct InterfaceEntry {
    const TypeInfo* info = nullptr;
    std::string_view ns;
    std::string_view encoding;
    std::string_view doc;
    std::string_view ext_name;
    std::string_view soap_action;  // the template with "%operationName%"
    bool document = false;         // ioDocument registered
    std::vector<MethodEntry> methods;
    std::vector<ParamEntry> params;
  };

  // Without a log the calls are not recorded.
  explicit TInvokableClassRegistry(RegistryLog* log = nullptr) : log_(log) {}
  TInvokableClassRegistry(const TInvokableClassRegistry&) = delete;
  TInvokableClassRegistry& operator=(const TInvokableClassRegistry&) = delete;

  // The registration operations. Every call is logged; the information of an
  // interface that was never registered with RegisterInterface is dropped
  // without a word.
  void RegisterInterface(const TypeInfo& Info, std::string_view Namespace = {},
                         std::string_view WSDLEncoding = {}, std::string_view Doc = {},
                         std::string_view ExtName = {});
  void RegisterDefaultSOAPAction(const TypeInfo& Info, std::string_view DefSOAPAction);
  void RegisterInvokeOptions(const TypeInfo& Info, TIntfInvokeOption InvokeOption);
  void RegisterMethodInfo(const TypeInfo& Info, std::string_view InternalName,
                          std::string_view ExternalName, std::string_view ReturnName,
                          uint32_t XMLOptions = 0);
  void RegisterParamInfo(const TypeInfo& Info, std::string_view MethodName,
                         std::string_view InternalParamName, std::string_view ExternalParamName,
                         std::string_view Namespace = {}, uint32_t XMLOptions = 0);

  // What the registry holds, in registration order.
  const std::vector<InterfaceEntry>& Interfaces() const { return interfaces_; }
  const InterfaceEntry* Find(const TypeInfo& info) const;
  const InterfaceEntry* FindByName(std::string_view name) const;
  const InterfaceEntry* FindByGUID(std::string_view guid) const;
  // The operation's SOAP action: the template with the operation's name in
  // place of "%operationName%" ("" for an unknown interface or an empty template).
  std::string SOAPAction(const TypeInfo& info, std::string_view operation) const;
  bool IsDocumentStyle(const TypeInfo& info) const;
  const MethodEntry* FindMethod(const TypeInfo& info, std::string_view operation) const;
  const ParamEntry* FindParam(const TypeInfo& info, std::string_view operation,
                              std::string_view param) const;

 private:
  InterfaceEntry* Entry(const TypeInfo& info);

  RegistryLog* log_;
  TextPool texts_;
  std::vector<InterfaceEntry> interfaces_;
  std::unordered_map<const TypeInfo*, size_t> by_info_;
  // The interface last registered or informed: contracts inform one interface
  // after another, so most calls find theirs here.
  size_t last_ = 0;
  // Methods by interface and name, parameters by interface, method and name:
  // their positions in the interface's entry.
  std::unordered_map<NameKey, size_t, NameKeyHash> method_index_;
  std::unordered_map<NameKey, size_t, NameKeyHash> param_index_;
};

class TRemotableTypeRegistry {
 public:
  // The texts of the entries are views of the registry's own copies.
  struct ClassEntry {
    const TypeInfo* cls = nullptr;
    size_t order = 0;  // position among this registry's registrations
    std::string_view uri;
    std::string_view name;
    std::string_view ext_name;
    bool is_scalar = false;
    TObjMultiOptions multi_ref = TObjMultiOptions::ocDefault;
    // The XML name: the external name when given, else the name.
    std::string_view XmlName() const { return ext_name.empty() ? name : ext_name; }
  };
  struct InfoEntry {
    const TypeInfo* info = nullptr;
    size_t order = 0;
    std::string_view uri;
    std::string_view name;
    std::string_view ext_name;
    std::string_view XmlName() const { return ext_name.empty() ? name : ext_name; }
  };
  struct PropNameEntry {
    const TypeInfo* info = nullptr;
    size_t order = 0;
    std::string_view internal_name;
    std::string_view external_name;  // the attribute text as registered
    std::string_view item_name;      // its ArrayItemName
  };

  explicit TRemotableTypeRegistry(RegistryLog* log = nullptr) : log_(log) {}
  TRemotableTypeRegistry(const TRemotableTypeRegistry&) = delete;
  TRemotableTypeRegistry& operator=(const TRemotableTypeRegistry&) = delete;

  // Registers a class under a namespace and XML name; an empty Name stands for
  // the class's own name. Registering a class again replaces its entry.
  void RegisterXSClass(const TypeInfo& AClass, std::string_view URI = {},
                       std::string_view Name = {}, std::string_view ExtName = {},
                       bool IsScalar = false,
                       TObjMultiOptions MultiRefOpt = TObjMultiOptions::ocDefault);
  // Registers an array, enumeration or simple type; as RegisterXSClass.
  void RegisterXSInfo(const TypeInfo& Info, std::string_view URI = {}, std::string_view Name = {},
                      std::string_view ExtName = {});
  // Names an element's array items. Kept only for a class the registry
  // already holds; dropped without a word otherwise.
  void RegisterExternalPropName(const TypeInfo& Info, std::string_view InternalName,
                                std::string_view ExternalName);

  const std::vector<ClassEntry>& Classes() const { return classes_; }
  const std::vector<InfoEntry>& Infos() const { return infos_; }
  const std::vector<PropNameEntry>& PropNames() const { return prop_names_; }

  // Lookups by class or type: its namespace and XML name (false when unknown).
  bool ClassToURI(const TypeInfo& cls, std::string& uri, std::string& xml_name) const;
  bool InfoToURI(const TypeInfo& info, std::string& uri, std::string& xml_name) const;
  // Lookups by namespace and XML name. Where several classes were registered
  // under one pair, the first registered is the one found; FindClasses lists
  // them all in registration order.
  const TypeInfo* URIToClass(std::string_view uri, std::string_view xml_name) const;
  std::vector<const TypeInfo*> FindClasses(std::string_view uri, std::string_view xml_name) const;
  const TypeInfo* URIToInfo(std::string_view uri, std::string_view xml_name) const;
  // The item name registered for an array element of a class: its own entry,
  // else that of the nearest ancestor; "" when none.
  std::string ArrayItemName(const TypeInfo& cls, std::string_view element) const;

 private:
  // Brings the indexes by namespace and XML name up to date.
  void IndexNames() const;

  RegistryLog* log_;
  TextPool texts_;
  size_t next_order_ = 0;
  std::vector<ClassEntry> classes_;
  std::vector<InfoEntry> infos_;
  std::vector<PropNameEntry> prop_names_;
  std::unordered_map<const TypeInfo*, size_t> class_by_info_;
  std::unordered_map<const TypeInfo*, size_t> info_by_info_;
  // The class last registered: its item names follow it at once.
  const TypeInfo* last_class_ = nullptr;
  // Item names by class and element.
  std::unordered_map<NameKey, size_t, NameKeyHash> prop_name_by_key_;
  // By namespace and XML name, built by IndexNames: every class in
  // registration order, the first registered type.
  mutable std::unordered_map<NameKey, std::vector<size_t>, NameKeyHash> class_by_name_;
  mutable std::unordered_map<NameKey, size_t, NameKeyHash> info_by_name_;
  mutable bool names_indexed_ = false;
};

// The process-wide registries and the log of their calls. They exist from
// InitRegistries (the run time's load step, first in the library's module
// table) to DoneRegistries (its unload step, last); an access in between
// creates them on demand.
TInvokableClassRegistry& InvRegistry();
TRemotableTypeRegistry& RemClassRegistry();
RegistryLog& RegistryCallLog();
bool RegistriesExist();
void InitRegistries();
void DoneRegistries();

}  // namespace soap
