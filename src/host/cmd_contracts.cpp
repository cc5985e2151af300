#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "host/command_options.h"
#include "host/commands.h"
#include "host/loader.h"
#include "rtl/exceptions.h"
#include "soap/listing.h"
#include "soap/registry.h"

namespace host {

namespace {

struct ContractsOptions {
  std::optional<std::string> unit;  // only this unit's registrations, when given
  std::string unit_text;
  std::string library;
  bool members = false;
};

// The element table of a data class, one line per element in declaration
// order: its type description's name, its flags and, for an array element, the
// item name the registry holds for it. Declarations only, never values.
void PrintElements(const soap::RegistrationLine& line,
                   const soap::TRemotableTypeRegistry& registry) {
  for (const soap::PropInfo& prop : line.info->props) {
    std::string details =
        "type=" + std::string(prop.type->name) + " flags=" + std::to_string(prop.flags);
    if (prop.kind == soap::MemberKind::Array) {
      const std::string item = registry.ArrayItemName(*line.info, prop.name);
      if (!item.empty()) details += " item=\"" + item + "\"";
    }
    std::cout << soap::RegistrationLine{line.unit,      "element",
                                        line.ns,        line.name + "." + std::string(prop.name),
                                        line.type_name, details,
                                        nullptr}
                     .ToString()
              << '\n';
  }
}

// The values of an enumeration in ordinal order; "-" for a placeholder.
void PrintValues(const soap::RegistrationLine& line) {
  for (size_t ordinal = 0; ordinal < line.info->values.size(); ++ordinal) {
    std::cout << soap::RegistrationLine{line.unit,      "value",
                                        line.ns,        line.name + "." + std::to_string(ordinal),
                                        line.type_name, std::string(line.info->values[ordinal]),
                                        nullptr}
                     .ToString()
              << '\n';
  }
}

// Loads the plug-in, whose load sequence registers the contracts, and prints
// what the registries hold. The registries belong to the platform library the
// host shares with the plug-in, so they are read here directly.
int ListContracts(const ContractsOptions& options) {
  const std::string path = PluginPath(options.library);
  try {
    Plugin plugin(path);
    size_t shown = 0;
    for (const soap::RegistrationLine& line :
         soap::ListRegistrations(soap::InvRegistry(), soap::RemClassRegistry())) {
      if (options.unit && line.unit != *options.unit) continue;
      std::cout << line.ToString() << '\n';
      ++shown;
      if (!options.members || !line.info) continue;
      if (line.kind == "class" && !line.info->parent) PrintElements(line, soap::RemClassRegistry());
      if (line.kind == "enumeration") PrintValues(line);
    }
    if (options.unit && shown == 0) {
      std::cerr << "No registration of the unit " << (options.unit->empty() ? "''" : *options.unit)
                << '\n';
      return 1;
    }
  } catch (const rtl::Exception& e) {
    std::cerr << e.Message() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

void AddContractCommands(CommandLine& line) {
  auto options = std::make_shared<ContractsOptions>();
  Command& command =
      line.Add("contracts",
               "Load the plug-in and list the SOAP registrations, one line each: unit, kind, "
               "namespace, XML or interface name, class name, further names");
  command.Option("--unit", options->unit_text, "Only the registrations of this contract unit")
      .Flag("--members", options->members,
            "After each data class its elements (type, flags, item name), after each "
            "enumeration its values");
  AddLibraryOption(command, options->library);
  command.Action([options, &command] {
    if (command.Given("--unit")) options->unit = options->unit_text;
    return ListContracts(*options);
  });
}

}  // namespace host
