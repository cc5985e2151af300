#pragma once

// Type descriptions of the SOAP run time: what a contract tells the registries
// about its interfaces, data classes, arrays, enumerations and simple types.
// Contracts define them as constant data (no dynamic initialisation), so the
// registries can hold plain pointers to them.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace soap {

class TRemotable;

// XML options of an element, parameter or result, as bits.
enum XmlOption : uint32_t {
  kOptional = 1,     // may be absent (minimum occurrence 0)
  kUnbounded = 2,    // may repeat
  kNillable = 4,     // may be present and marked nil
  kUnqualified = 8,  // written without namespace qualification
  kAttribute = 16,   // an XML attribute, not an element
  kText = 32,        // the text content of the parent element
  kAny = 64,         // arbitrary XML content
  kReference = 128,  // refers to a global element declaration
};

enum class TypeKind : uint8_t {
  Scalar,       // a built-in simple type (text, numbers, Boolean, variant)
  Alias,        // a named simple type of a contract (a text type in its own right)
  Enumeration,  // named values stored as their ordinal
  Array,        // a sequence of items of one type
  Class,        // a data class derived from TRemotable (TXSDecimal, TXSDateTime too)
  Interface,    // an invokable interface
};

// What a data-class field holds.
enum class MemberKind : uint8_t {
  String,      // text, copied on assignment
  WideString,  // text, copied on assignment
  Integer,     // 32-bit signed
  SmallInt,    // 16-bit signed
  Byte,        // 8-bit unsigned
  Int64,       // 64-bit signed
  Double,      // 64-bit floating point
  Boolean,
  Enumeration,  // the ordinal, one byte
  Object,       // an owned nested record, possibly null
  Decimal,      // an owned TXSDecimal, possibly null
  DateTime,     // an owned TXSDateTime, possibly null
  Array,        // a sequence; the items of a record array are owned
  Variant,      // a tagged value, copied on assignment
  XmlDocument,  // a counted reference to an XML document
};

const char* MemberKindName(MemberKind kind);
// Nested records, decimal and date-time objects: released by their owner.
inline bool IsOwnedObject(MemberKind kind) {
  return kind == MemberKind::Object || kind == MemberKind::Decimal || kind == MemberKind::DateTime;
}

struct TypeInfo;

// One element of a data class, in declaration order: the element table the run
// time reads and writes a record through. The accessors take the record
// type-erased; each is null where it does not apply.
struct PropInfo {
  std::string_view name;
  MemberKind kind;
  const TypeInfo* type;  // the member's type (a built-in scalar for simple members)
  uint32_t flags;        // XmlOption bits
  // Array elements: the item name the contract registers, empty for none.
  std::string_view item_name;

  // Optional elements only: the stored test, and the setter called with the
  // member's empty value (empty text, 0, false, first value, null, empty array).
  bool (*stored)(const TRemotable&) = nullptr;
  void (*set_empty)(TRemotable&) = nullptr;
  // Object members: read, and store (the replaced object is handed back).
  // A store of an object of the wrong class raises ERemotableError.
  TRemotable* (*get_object)(const TRemotable&) = nullptr;
  std::unique_ptr<TRemotable> (*put_object)(TRemotable&, std::unique_ptr<TRemotable>) = nullptr;
  // Array members: number of items; record arrays also read an item and take
  // over a whole sequence of items (the replaced items are handed back).
  size_t (*length)(const TRemotable&) = nullptr;
  TRemotable* (*item)(const TRemotable&, size_t) = nullptr;
  std::vector<std::unique_ptr<TRemotable>> (*put_items)(
      TRemotable&, std::vector<std::unique_ptr<TRemotable>>) = nullptr;

  bool IsOptional() const { return (flags & kOptional) != 0; }
  bool IsRecordArray() const;
};

enum class ParamMode : uint8_t { Const, Var, Out };

struct ParamDesc {
  std::string_view name;
  const TypeInfo* type;
  ParamMode mode;
};

struct MethodDesc {
  std::string_view name;
  std::span<const ParamDesc> params;
  const TypeInfo* result;  // null for a procedure
};

struct TypeInfo {
  TypeKind kind;
  std::string_view name;  // the type's own (class) name
  std::string_view unit;  // the unit that declares it; empty for built-ins
  // Scalars: the XML Schema name ("string", "int", ...).
  std::string_view xs_name = {};
  // Classes: the parent class (null for a class derived straight from
  // TRemotable), the element table (an element class shares its parent's) and
  // the constructor.
  const TypeInfo* parent = nullptr;
  std::span<const PropInfo> props = {};
  std::unique_ptr<TRemotable> (*create)() = nullptr;
  // Arrays: the item type. Aliases: the simple type they stand for.
  const TypeInfo* item = nullptr;
  // Enumerations: the value names in ordinal order; an empty name marks a
  // value whose name is not known (a placeholder that keeps the positions).
  std::span<const std::string_view> values = {};
  // Interfaces: the identifier ("{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}") and
  // the operations in declaration order.
  std::string_view guid = {};
  std::span<const MethodDesc> methods = {};

  // The XML name an item of this type bears by default: the XML Schema name of
  // a scalar, else the type's name.
  std::string_view ItemXmlName() const { return kind == TypeKind::Scalar ? xs_name : name; }
  // True when `base` is this class or one of its ancestors.
  bool InheritsFrom(const TypeInfo& base) const;
};

inline bool PropInfo::IsRecordArray() const {
  return kind == MemberKind::Array && type && type->item && type->item->kind == TypeKind::Class;
}

// The built-in simple types.
namespace xs {
extern const TypeInfo String;       // string -> xs:string
extern const TypeInfo WideString;   // WideString -> xs:string
extern const TypeInfo Integer;      // xs:int
extern const TypeInfo SmallInt;     // xs:short
extern const TypeInfo Byte;         // xs:unsignedByte
extern const TypeInfo Int64;        // xs:long
extern const TypeInfo Double;       // xs:double
extern const TypeInfo Boolean;      // xs:boolean
extern const TypeInfo Variant;      // xs:anyType
extern const TypeInfo XmlDocument;  // IXMLDocument, a reference to the schema element
// The classes of xs_builtins.h, as TXSDecimal::TypeInfoOfClass() and
// TXSDateTime::TypeInfoOfClass() give them.
extern const TypeInfo Decimal;   // TXSDecimal -> xs:decimal
extern const TypeInfo DateTime;  // TXSDateTime -> xs:dateTime
}  // namespace xs

}  // namespace soap
