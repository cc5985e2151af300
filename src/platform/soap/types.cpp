/*
 * Gives member kinds their display names, tests class ancestry by following parent links, and
 * defines the built-in scalar type descriptions.
 */
#include "soap/types.h"

namespace soap {

const char* MemberKindName(MemberKind kind) {
  switch (kind) {
    case MemberKind::String:
      return "string";
    case MemberKind::WideString:
      return "WideString";
    case MemberKind::Integer:
      return "Integer";
    case MemberKind::SmallInt:
      return "SmallInt";
    case MemberKind::Byte:
      return "Byte";
    case MemberKind::Int64:
      return "Int64";
    case MemberKind::Double:
      return "Double";
    case MemberKind::Boolean:
      return "Boolean";
    case MemberKind::Enumeration:
      return "enumeration";
    case MemberKind::Object:
      return "data class";
    case MemberKind::Decimal:
      return "TXSDecimal";
    case MemberKind::DateTime:
      return "TXSDateTime";
    case MemberKind::Array:
      return "array";
    case MemberKind::Variant:
      return "Variant";
    case MemberKind::XmlDocument:
      return "IXMLDocument";
  }
  // Reached only for a value outside the listed enumerators.
  return "?";
}

bool TypeInfo::InheritsFrom(const TypeInfo& base) const {
  // Starts at this class itself, so a class inherits from itself. A null parent ends the walk.
  for (const TypeInfo* type = this; type; type = type->parent) {
    if (type == &base) return true;
  }
  return false;
}

namespace xs {
// Scalars have no unit; xs_name is what ItemXmlName returns. String and WideString share "string".
const TypeInfo String{TypeKind::Scalar, "string", "", "string"};
const TypeInfo WideString{TypeKind::Scalar, "WideString", "", "string"};
const TypeInfo Integer{TypeKind::Scalar, "Integer", "", "int"};
const TypeInfo SmallInt{TypeKind::Scalar, "SmallInt", "", "short"};
const TypeInfo Byte{TypeKind::Scalar, "Byte", "", "unsignedByte"};
const TypeInfo Int64{TypeKind::Scalar, "Int64", "", "long"};
const TypeInfo Double{TypeKind::Scalar, "Double", "", "double"};
const TypeInfo Boolean{TypeKind::Scalar, "Boolean", "", "boolean"};
const TypeInfo Variant{TypeKind::Scalar, "Variant", "", "anyType"};
const TypeInfo XmlDocument{TypeKind::Scalar, "IXMLDocument", "", "schema"};
}  // namespace xs

}  // namespace soap
