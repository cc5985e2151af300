#pragma once

// Registration tables: the calls a contract makes on the two SOAP registries
// at load, written as constant records and made by one loop, in table order.
// A record names the operation, the type description, the text arguments in
// the operation's order and its number argument, as the registry log records
// them (registry_log.h). The records and the texts they point to are constant
// data; the registries copy the texts and keep the type descriptions by
// pointer. Single-threaded, like the registries.

#include <cstdint>
#include <span>
#include <string_view>

#include "soap/registry_log.h"
#include "soap/types.h"

namespace soap {

struct Registration {
  RegistryOp op;
  const TypeInfo* info;
  // The operation's text arguments in order, the unused ones empty:
  //   RegisterInterface         namespace, WSDL encoding, documentation, external name
  //   RegisterDefaultSOAPAction the action template
  //   RegisterMethodInfo        operation, external name, return attribute
  //   RegisterParamInfo         operation, parameter, external name, attribute
  //   RegisterXSClass, RegisterXSInfo   namespace, name, external name
  //   RegisterExternalPropName  element, attribute
  std::string_view texts[4] = {};
  // The XML options, the invoke option's ordinal, or for RegisterXSClass
  // IsScalar in bit 0 and MultiRefOpt's ordinal from bit 8.
  uint32_t number = 0;
};

// Makes every call of the table on the process-wide registries, in order.
void Register(std::span<const Registration> table);

}  // namespace soap
