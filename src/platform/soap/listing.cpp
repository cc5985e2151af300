/*
 * Turns the contents of the two SOAP registries into flat RegistrationLine records for reading
 * against a contract. ListRegistrations first walks the interfaces, giving each one line followed
 * by one line per method and one per parameter. It then collects the class, type and item-name
 * entries, each tagged with the order the type registry gave it, and sorts them back into one
 * registration sequence after the interface lines. ToString renders a line as tab-separated
 * columns.
 */
#include "soap/listing.h"

#include <algorithm>

namespace soap {

namespace {

// Wraps the text in double quotes as it is, so abc becomes "abc" and an empty text becomes "".
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  out.append(text);
  out += '"';
  return out;
}

// Alias types are listed as "simple"; "?" is only reached for a value outside the enumerators.
const char* KindOf(const TypeInfo& info) {
  switch (info.kind) {
    case TypeKind::Array:
      return "array";
    case TypeKind::Enumeration:
      return "enumeration";
    case TypeKind::Alias:
      return "simple";
    case TypeKind::Scalar:
      return "scalar";
    case TypeKind::Class:
      return "class";
    case TypeKind::Interface:
      return "interface";
  }
  return "?";
}

}  // namespace

// The columns are unit, kind, ns, name, type_name and details, in that order; info is not printed.
// Each field writes at least "-", so after the first field out is never empty and every line has
// six columns, e.g. unit "U" with an empty ns gives "U\tclass\t-\t...".
std::string RegistrationLine::ToString() const {
  std::string out;
  for (const std::string* field : {&unit, &kind, &ns, &name, &type_name, &details}) {
    if (!out.empty()) out += '\t';
    out += field->empty() ? "-" : *field;
  }
  return out;
}

std::vector<RegistrationLine> ListRegistrations(const TInvokableClassRegistry& invokable,
                                                const TRemotableTypeRegistry& types) {
  std::vector<RegistrationLine> lines;
  // Interfaces come in registration order, each followed directly by its own method and parameter
  // lines.
  for (const auto& entry : invokable.Interfaces()) {
    const std::string unit(entry.info->unit);
    const std::string name(entry.info->name);
    // For example: guid=... encoding="" soapaction="urn:x#%operationName%" style=rpc.
    std::string details = "guid=" + std::string(entry.info->guid) +
                          " encoding=" + Quoted(entry.encoding) +
                          " soapaction=" + Quoted(entry.soap_action) +
                          (entry.document ? " style=document" : " style=rpc");
    if (!entry.ext_name.empty()) details += " extname=" + Quoted(entry.ext_name);
    // The interface name fills both the name and the type_name column; interface lines carry no
    // type description.
    lines.push_back({unit, "interface", std::string(entry.ns), name, name, details, nullptr});
    for (const auto& method : entry.methods) {
      std::string method_details = "return=" + Quoted(method.return_attribute) +
                                   " flags=" + std::to_string(method.xml_options);
      if (!method.external_name.empty())
        method_details += " extname=" + Quoted(method.external_name);
      // A method line is named "Interface.Operation", e.g. "IFoo.Get".
      lines.push_back({unit, "method", std::string(entry.ns),
                       name + "." + std::string(method.internal_name), name, method_details,
                       nullptr});
    }
    for (const auto& param : entry.params) {
      std::string param_details =
          "attribute=" + Quoted(param.attribute) + " flags=" + std::to_string(param.xml_options);
      if (!param.external_name.empty()) param_details += " extname=" + Quoted(param.external_name);
      // A parameter line is named "Interface.Operation.Parameter", e.g. "IFoo.Get.Id".
      lines.push_back(
          {unit, "param", std::string(entry.ns),
           name + "." + std::string(param.method_name) + "." + std::string(param.internal_name),
           name, param_details, nullptr});
    }
  }
  // Classes, types and item names live in three separate lists, and only their order values tell
  // how their registrations interleaved, so each line is paired with its order until the sort.
  struct Ordered {
    size_t order;
    RegistrationLine line;
  };
  std::vector<Ordered> ordered;
  for (const auto& entry : types.Classes()) {
    std::string details = entry.ext_name.empty() ? "" : "extname=" + Quoted(entry.ext_name);
    // A class with a parent type gets "element of Parent" after any external name, separated by
    // one space.
    if (entry.cls->parent) {
      details += std::string(details.empty() ? "" : " ") + "element of " +
                 std::string(entry.cls->parent->name);
    }
    ordered.push_back(
        {entry.order,
         {std::string(entry.cls->unit), "class", std::string(entry.uri),
          std::string(entry.XmlName()), std::string(entry.cls->name), details, entry.cls}});
  }
  for (const auto& entry : types.Infos()) {
    ordered.push_back(
        {entry.order,
         {std::string(entry.info->unit), KindOf(*entry.info), std::string(entry.uri),
          std::string(entry.XmlName()), std::string(entry.info->name),
          entry.ext_name.empty() ? "" : "extname=" + Quoted(entry.ext_name), entry.info}});
  }
  // The namespace and XML name of the item's class are looked up, so the line is named
  // "XmlName.element".
  for (const auto& entry : types.PropNames()) {
    std::string uri, xml_name;
    types.ClassToURI(*entry.info, uri, xml_name);
    ordered.push_back({entry.order,
                       {std::string(entry.info->unit), "itemname", uri,
                        xml_name + "." + std::string(entry.internal_name),
                        std::string(entry.info->name), std::string(entry.external_name), nullptr}});
  }
  // Sorting by order alone restores the sequence in which classes, types and item names were
  // registered.
  std::sort(ordered.begin(), ordered.end(),
            [](const Ordered& a, const Ordered& b) { return a.order < b.order; });
  // Types and item names follow every interface line.
  for (auto& item : ordered) lines.push_back(std::move(item.line));
  return lines;
}

}  // namespace soap
