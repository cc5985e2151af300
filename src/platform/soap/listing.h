#pragma once

#include <string>
#include <vector>

#include "soap/registry.h"

namespace soap {

// One registration the registries hold, as a line a reader can hold against
// the contract: the unit that declares the type or interface, the kind
// (interface, method, param, class, array, enumeration, simple, itemname),
// the namespace, the XML or interface name (operation and parameter after a
// '.'), the class or type name, and the further names and options.
struct RegistrationLine {
  std::string unit;
  std::string kind;
  std::string ns;
  std::string name;
  std::string type_name;
  std::string details;
  // The type description of a class, array, enumeration or simple-type line;
  // null for the other lines.
  const TypeInfo* info = nullptr;

  // The fields separated by tabs, "-" for an empty one.
  std::string ToString() const;
};

// Interfaces first, each with its methods and parameters, then the types and
// item names in registration order.
std::vector<RegistrationLine> ListRegistrations(const TInvokableClassRegistry& invokable,
                                                const TRemotableTypeRegistry& types);

}  // namespace soap
