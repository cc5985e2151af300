#!/usr/bin/env python3
"""Generates the C++ classes and registration routines of the SOAP contracts.

Reads the namespace settings, the transcript of XML types (each type written
once, keyed by namespace and XML name) and one manifest per contract, checks
them, and writes one header and one source per contract. Refuses, with a
message naming the file and line, anything that breaks the rules of the
contract frame. The formats are described in src/contracts/README.md.

    contractgen.py --settings FILE --transcript FILE... --out DIR
                   [--namespaces-header FILE] [--include-prefix PATH] MANIFEST...
"""

import argparse
import os
import re
import sys

SCALARS = {
    # name: (C++ type, member kind, TypeInfo of the run time)
    "string": ("std::string", "String", "&::soap::xs::String"),
    "WideString": ("std::string", "WideString", "&::soap::xs::WideString"),
    "Integer": ("int32_t", "Integer", "&::soap::xs::Integer"),
    "SmallInt": ("int16_t", "SmallInt", "&::soap::xs::SmallInt"),
    "Byte": ("uint8_t", "Byte", "&::soap::xs::Byte"),
    "Int64": ("int64_t", "Int64", "&::soap::xs::Int64"),
    "Double": ("double", "Double", "&::soap::xs::Double"),
    "Boolean": ("bool", "Boolean", "&::soap::xs::Boolean"),
    "Variant": ("::rtl::Variant", "Variant", "&::soap::xs::Variant"),
    "TXSDecimal": ("::soap::TXSDecimal", "Decimal", "&::soap::xs::Decimal"),
    "TXSDateTime": ("::soap::TXSDateTime", "DateTime", "&::soap::xs::DateTime"),
    "IXMLDocument": ("::soap::IXMLDocument", "XmlDocument", "&::soap::xs::XmlDocument"),
}
# XML Schema names of the scalars: the item name of their array items.
XS_NAMES = {"string": "string", "WideString": "string", "Integer": "int", "SmallInt": "short",
            "Byte": "unsignedByte", "Int64": "long", "Double": "double", "Boolean": "boolean",
            "Variant": "anyType", "TXSDecimal": "decimal", "TXSDateTime": "dateTime"}
FLAG_WORDS = {"optional": 1, "unbounded": 2, "nillable": 4, "unqualified": 8, "attribute": 16,
              "text": 32, "any": 64, "reference": 128}
# Every combination the contracts use.
ALLOWED_FLAGS = {0, 1, 4, 5, 9, 15, 128}

CPP_KEYWORDS = set("""alignas alignof and and_eq asm auto bitand bitor bool break case catch char
char8_t char16_t char32_t class compl concept const consteval constexpr constinit const_cast
continue co_await co_return co_yield decltype default delete do double dynamic_cast else enum
explicit export extern false float for friend goto if inline int long mutable namespace new
noexcept not not_eq nullptr operator or or_eq private protected public register
reinterpret_cast requires return short signed sizeof static static_assert static_cast struct
switch template this thread_local throw true try typedef typeid typename union unsigned using
virtual void volatile wchar_t while xor xor_eq final override""".split())
# Members every data class inherits; elements must not hide them.
RESERVED_MEMBERS = {"ClassTypeInfo", "TypeInfoOfClass", "TRemotable"}


class Refusal(Exception):
    pass


def refuse(where, message):
    raise Refusal(f"{where}: {message}")


# ---------------------------------------------------------------- reading

TOKEN = re.compile(r'"(?:[^"\\]|\\.)*"|\S+')


def tokens(line):
    return TOKEN.findall(line)


def unquote(token, where):
    if len(token) < 2 or token[0] != '"' or token[-1] != '"':
        refuse(where, f"expected a quoted text, found {token}")
    return re.sub(r"\\(.)", r"\1", token[1:-1])


def source_lines(path):
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = strip_comment(raw)
            if line.strip():
                yield f"{path}:{number}", line.strip()


def strip_comment(raw):
    """Cuts a '#' comment; a '#' inside a quoted text is not one."""
    out, quoted = [], False
    for c in raw.rstrip("\n"):
        if c == '"':
            quoted = not quoted
        if c == "#" and not quoted:
            break
        out.append(c)
    return "".join(out).rstrip()


class Settings:
    def __init__(self, path):
        self.values = {}
        for where, line in source_lines(path):
            m = re.fullmatch(r'(@[A-Za-z_][A-Za-z0-9_]*)\s*=\s*(".*")', line)
            if not m:
                refuse(where, "expected @name = \"value\"")
            if m.group(1) in self.values:
                refuse(where, f"setting {m.group(1)} given twice")
            self.values[m.group(1)] = unquote(m.group(2), where)
        if "@datacontract" not in self.values:
            refuse(path, "the setting @datacontract (the data-contract base URI) is missing")

    def resolve(self, token, where):
        """A namespace token: @setting, a URI or URN with ':', or a CLR name."""
        if token.startswith("@"):
            if token not in self.values:
                refuse(where, f"unknown namespace setting {token}")
            return self.values[token]
        if ":" in token:
            return token
        if re.fullmatch(r"[A-Za-z_][A-Za-z0-9_]*(\.[A-Za-z_][A-Za-z0-9_]*)*", token):
            return self.values["@datacontract"] + token
        refuse(where, f"not a namespace: {token}")

    @staticmethod
    def is_data_contract(token):
        return not token.startswith("@") and ":" not in token


class TypeRef:
    """An element's or item's type: a scalar, or a type by namespace and XML name."""

    def __init__(self, scalar=None, uri=None, name=None):
        self.scalar, self.uri, self.name = scalar, uri, name
        self.cls = None  # the class of a type with twins that this reference holds

    def key(self):
        return ("scalar", self.scalar) if self.scalar else (self.uri, self.name)

    def __eq__(self, other):
        return self.key() == other.key()

    def __str__(self):
        return self.scalar or "{%s}%s" % (self.uri, self.name)


def parse_type_ref(token, current_uri, settings, where):
    if token in SCALARS:
        return TypeRef(scalar=token)
    m = re.fullmatch(r"\{([^}]+)\}(.+)", token)
    if m:
        return TypeRef(uri=settings.resolve(m.group(1), where), name=m.group(2))
    if current_uri is None:
        refuse(where, f"type {token} without a namespace")
    return TypeRef(uri=current_uri, name=token)


class Element:
    def __init__(self, name, type_ref, flags, item, where):
        self.name, self.type, self.flags, self.item, self.where = name, type_ref, flags, item, where

    def signature(self):
        return (self.name, self.type.key(), self.flags, self.item)


class TypeDef:
    def __init__(self, kind, uri, ns_token, name, where):
        self.kind, self.uri, self.ns_token, self.name, self.where = kind, uri, ns_token, name, where
        self.elements = []     # complex
        self.own_order = False
        self.item = None       # array item / alias base
        self.values = []       # enum: names, None for a placeholder
        self.stated = None     # complex: the element count the transcript states

    def key(self):
        return (self.uri, self.name)

    def signature(self):
        return (self.kind, self.own_order, [e.signature() for e in self.elements],
                self.item.key() if self.item else None, self.values)

    def __str__(self):
        return "{%s}%s" % (self.uri, self.name)


def read_transcripts(paths, settings):
    """The types of the transcripts by (namespace URI, XML name), and the
    wrapper suffixes by namespace URI."""
    definitions = []
    suffixes = {}
    for path in paths:
        current_uri = current_token = None
        open_type = None
        for where, line in source_lines(path):
            words = tokens(line)
            head = words[0]
            if open_type is not None and head != "end":
                if open_type.kind == "complex":
                    open_type.elements.append(parse_element(words, current_uri, settings, where))
                else:
                    for word in words:
                        m = re.fullmatch(r"\?(?:\*(\d+))?", word)
                        if m:
                            open_type.values.extend([None] * int(m.group(1) or 1))
                        else:
                            open_type.values.append(word)
                continue
            if head == "end":
                if open_type is None:
                    refuse(where, "'end' without a type")
                if open_type.kind == "enum" and not open_type.values:
                    refuse(where, f"enumeration {open_type.name} without values")
                if open_type.kind == "complex" and len(open_type.elements) != open_type.stated:
                    refuse(open_type.where, f"{open_type.name} states {open_type.stated} elements "
                                            f"but lists {len(open_type.elements)}")
                open_type = None
                continue
            if head == "suffix":
                if len(words) != 3:
                    refuse(where, 'expected: suffix NAMESPACE "TEXT"')
                uri = settings.resolve(words[1], where)
                if uri in suffixes:
                    refuse(where, f"the suffix of {uri} is given twice (first at {suffixes[uri][1]})")
                suffixes[uri] = (unquote(words[2], where), where)
                continue
            if head == "namespace":
                if len(words) != 2:
                    refuse(where, "expected: namespace NAME")
                current_token = words[1]
                current_uri = settings.resolve(current_token, where)
                continue
            if current_uri is None:
                refuse(where, "a type before the first namespace line")
            if head == "complex" and len(words) >= 2:
                t = TypeDef("complex", current_uri, current_token, words[1], where)
                for option in words[2:]:
                    m = re.fullmatch(r"elements=(\d+)", option)
                    if option == "order=own" and not t.own_order:
                        t.own_order = True
                    elif m and t.stated is None:
                        t.stated = int(m.group(1))
                    else:
                        refuse(where, f"unknown or repeated option {option}")
                if t.stated is None:
                    refuse(where, f"complex type {t.name} does not state its element count (elements=N)")
                open_type = t
            elif head == "enum" and len(words) == 2:
                t = TypeDef("enum", current_uri, current_token, words[1], where)
                open_type = t
            elif head == "array" and len(words) == 4 and words[2] == "of":
                t = TypeDef("array", current_uri, current_token, words[1], where)
                t.item = parse_type_ref(words[3], current_uri, settings, where)
            elif head == "simple" and len(words) == 3:
                t = TypeDef("simple", current_uri, current_token, words[1], where)
                if words[2] not in ("string", "WideString"):
                    refuse(where, f"a simple type stands for a text type, not {words[2]}")
                t.item = TypeRef(scalar=words[2])
            else:
                refuse(where, f"cannot read: {line}")
            definitions.append(t)
        if open_type is not None:
            refuse(path, f"type {open_type.name} has no 'end'")
    # Each type is written once.
    types = {}
    for t in definitions:
        first = types.get(t.key())
        if first is not None:
            if first.signature() != t.signature():
                refuse(t.where, f"two different definitions of {t} (first at {first.where})")
            refuse(t.where, f"{t} is defined twice (first at {first.where})")
        types[t.key()] = t
    return types, {uri: text for uri, (text, _) in suffixes.items()}


def parse_element(words, current_uri, settings, where):
    if len(words) < 3:
        refuse(where, "expected: ELEMENT TYPE FLAGS... [item=NAME]")
    name, type_token = words[0], words[1]
    if not re.fullmatch(r"[A-Za-z_]\w*", name):
        refuse(where, f"not an element name: {name}")
    flags, item, required = 0, None, False
    for word in words[2:]:
        if word.startswith("item="):
            item = word[5:]
        elif word == "required":
            required = True
        elif word in FLAG_WORDS:
            flags |= FLAG_WORDS[word]
        else:
            refuse(where, f"unknown flag {word}")
    if required == bool(flags & 1):
        refuse(where, f"element {name} must say either optional or required")
    return Element(name, parse_type_ref(type_token, current_uri, settings, where), flags, item, where)


class Operation:
    def __init__(self, name, params, result, where):
        self.name, self.params, self.result, self.where = name, params, result, where
        self.method_info = None  # (external, return name, flags)
        self.param_infos = {}    # name -> (external, attribute, flags, where)


class Interface:
    def __init__(self, name, where):
        self.name, self.where = name, where
        self.guid = self.namespace = None
        self.encoding = self.soap_action = None
        self.document = False
        self.default_info = None  # where 'defaultinfo' was given
        self.no_info = set()      # (operation, parameter) left without information
        self.operations = []


class Registration:
    def __init__(self, what, type_def, class_name, where):
        self.what, self.type, self.class_name, self.where = what, type_def, class_name, where
        self.item_names = {}      # element -> item name, overriding the default
        self.no_item = set()      # elements whose item name is not registered
        self.twin = False         # a second class or array type of a type carried before
        self.holds = {}           # element -> (class name of its type, where), for types with twins


class Contract:
    def __init__(self, path):
        self.path = path
        self.unit = None
        self.interfaces = []
        self.registrations = []   # in registration order; 'declare' entries are not registered
        self.steps = []           # where each 'types' block (one registration step) begins
        self.parts = 1            # translation units of the generated source


SIGNATURE = re.compile(r"(function|procedure)\s+([A-Za-z_]\w*)\s*(?:\((.*)\))?\s*(?::\s*([^\s;]+))?\s*;?")


def read_manifest(path, types, settings):
    c = Contract(path)
    lines = list(source_lines(path))
    i = 0
    interface = None
    in_types = False
    types_uri = None
    last_class = None
    while i < len(lines):
        where, line = lines[i]
        i += 1
        words = tokens(line)
        head = words[0]
        if head == "contract" and len(words) == 2 and c.unit is None:
            c.unit = words[1]
            if not re.fullmatch(r"[A-Za-z_]\w*", c.unit):
                refuse(where, f"not a unit name: {c.unit}")
        elif c.unit is None:
            refuse(where, "a manifest begins with: contract UNIT")
        elif head == "parts" and len(words) == 2 and not interface and not in_types:
            if not re.fullmatch(r"[1-9]\d?", words[1]):
                refuse(where, f"parts takes a number from 1 to 99, not {words[1]}")
            c.parts = int(words[1])
        elif head == "interface" and len(words) == 2 and not interface and not in_types:
            interface = Interface(words[1], where)
            c.interfaces.append(interface)
        elif head == "types" and len(words) == 1 and not interface and not in_types:
            in_types = True
            c.steps.append(len(c.registrations))
        elif head == "end" and (interface or in_types):
            if interface:
                for key in ("guid", "namespace", "encoding", "soap_action"):
                    if getattr(interface, key) is None:
                        refuse(where, f"interface {interface.name} lacks its {key.replace('_', '')}")
            interface, in_types, last_class = None, False, None
        elif interface:
            if head in ("function", "procedure"):
                text = line
                # A long signature continues on the next lines, its result too.
                while (text.count("(") > text.count(")") or text.endswith(":")) and i < len(lines):
                    text += " " + lines[i][1]
                    i += 1
                interface.operations.append(parse_operation(text, where))
            elif head == "guid" and len(words) == 2:
                if not re.fullmatch(r"\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\}", words[1]):
                    refuse(where, f"not a GUID in upper case with braces: {words[1]}")
                interface.guid = words[1]
            elif head == "namespace" and len(words) == 2:
                interface.namespace = settings.resolve(words[1], where)
            elif head == "encoding" and len(words) == 2:
                interface.encoding = unquote(words[1], where)
            elif head == "soapaction" and len(words) >= 2:
                interface.soap_action = "".join(
                    unquote(w, where) if w.startswith('"') else settings.resolve(w, where) for w in words[1:])
            elif head == "document" and len(words) == 1:
                interface.document = True
            elif head == "defaultinfo" and len(words) == 1:
                interface.default_info = where
            elif head == "noparaminfo" and len(words) == 3:
                interface.no_info.add((words[1], words[2]))
            elif head in ("methodinfo", "paraminfo"):
                attach_info(interface, words, settings, where)
            else:
                refuse(where, f"cannot read: {line}")
        elif in_types:
            if head == "namespace" and len(words) == 2:
                types_uri = settings.resolve(words[1], where)
            elif head in ("class", "element", "xsinfo", "declare") and len(words) in (2, 4, 5):
                twin = len(words) == 5
                if twin and (words[4] != "twin" or head not in ("class", "xsinfo")):
                    refuse(where, f"cannot read: {line}")
                ref = parse_type_ref(words[1], types_uri, settings, where)
                t = types.get(ref.key())
                if t is None:
                    refuse(where, f"unknown type {ref}")
                class_name = t.name
                if len(words) >= 4:
                    if words[2] != "as":
                        refuse(where, f"expected 'as', found {words[2]}")
                    class_name = words[3]
                if head in ("class", "element") and t.kind != "complex":
                    refuse(where, f"{t} is not a complex type; register it with xsinfo")
                if head == "xsinfo" and t.kind == "complex":
                    refuse(where, f"{t} is a complex type; register it with class")
                r = Registration(head, t, class_name, where)
                r.twin = twin
                c.registrations.append(r)
                last_class = r if head in ("class", "declare") and t.kind == "complex" else None
            elif head == "holds" and last_class is not None and len(words) == 3:
                if words[1] not in [e.name for e in last_class.type.elements]:
                    refuse(where, f"{last_class.type} has no element {words[1]}")
                last_class.holds[words[1]] = (words[2], where)
            elif head in ("item", "noitem") and last_class is not None:
                names = [e.name for e in last_class.type.elements]
                if len(words) < 2 or words[1] not in names:
                    refuse(where, f"{last_class.type} has no element {words[1] if len(words) > 1 else ''}")
                if head == "item" and len(words) == 3:
                    last_class.item_names[words[1]] = unquote(words[2], where)
                elif head == "noitem" and len(words) == 2:
                    last_class.no_item.add(words[1])
                else:
                    refuse(where, f"cannot read: {line}")
            else:
                refuse(where, f"cannot read: {line}")
        else:
            refuse(where, f"cannot read: {line}")
    if interface or in_types:
        refuse(path, "a block has no 'end'")
    if c.unit is None:
        refuse(path, "empty manifest")
    return c


def parse_operation(text, where):
    m = SIGNATURE.fullmatch(text.strip())
    if not m:
        refuse(where, f"cannot read the operation: {text}")
    kind, name, params_text, result = m.groups()
    if (kind == "function") != (result is not None):
        refuse(where, f"{name}: a function has a result, a procedure none")
    params = []
    if params_text and params_text.strip():
        for group in params_text.split(";"):
            gm = re.fullmatch(r"\s*(?:(const|var|out)\s+)?([\w\s,]+?)\s*:\s*(\S+)\s*", group)
            if not gm:
                refuse(where, f"{name}: cannot read the parameters {group.strip()}")
            mode = gm.group(1) or "const"
            for pname in gm.group(2).split(","):
                pname = pname.strip()
                if not re.fullmatch(r"[A-Za-z_]\w*", pname):
                    refuse(where, f"{name}: not a parameter name: {pname}")
                params.append((pname, mode, gm.group(3)))
    names = [p[0] for p in params]
    if len(set(names)) != len(names):
        refuse(where, f"{name}: a parameter name repeats")
    return Operation(name, params, result, where)


def attach_info(interface, words, settings, where):
    ops = {o.name: o for o in interface.operations}
    if len(words) < 2 or words[1] not in ops:
        refuse(where, f"{words[0]} for an operation that is not declared before it")
    op = ops[words[1]]
    if words[0] == "methodinfo":
        options = dict(w.split("=", 1) for w in words[2:] if "=" in w)
        if set(options) - {"return", "flags", "external"} or "return" not in options or "flags" not in options:
            refuse(where, "expected: methodinfo OPERATION return=\"NAME\" flags=N [external=\"NAME\"]")
        if op.method_info:
            refuse(where, f"method information of {op.name} given twice")
        op.method_info = (unquote(options.get("external", '""'), where),
                          unquote(options["return"], where), int(options["flags"]))
        return
    if len(words) < 3:
        refuse(where, "expected: paraminfo OPERATION PARAMETER flags=N [ns=NAMESPACE] [item=\"NAME\"]")
    pname = words[2]
    options = dict(w.split("=", 1) for w in words[3:] if "=" in w)
    if set(options) - {"flags", "ns", "item", "external"} or "flags" not in options:
        refuse(where, f"paraminfo {op.name} {pname}: unknown or missing options")
    if pname in op.param_infos:
        refuse(where, f"parameter information of {op.name}.{pname} given twice")
    parts = []
    if "ns" in options:
        parts.append('Namespace="%s"' % settings.resolve(options["ns"], where))
    if "item" in options:
        parts.append('ArrayItemName="%s"' % unquote(options["item"], where))
    attribute = "[" + ", ".join(parts) + "]" if parts else ""
    op.param_infos[pname] = (unquote(options.get("external", '""'), where), attribute,
                             int(options["flags"]), where)


# ---------------------------------------------------------------- checking

def check_transcript(types):
    for t in types.values():
        if t.kind == "array":
            resolve(types, t.item, t.where, f"item of {t}")
    for t in types.values():
        if t.kind != "complex":
            continue
        names = [e.name for e in t.elements]
        if len(set(names)) != len(names):
            refuse(t.where, f"an element name repeats in {t}")
        if Settings.is_data_contract(t.ns_token) and not t.own_order:
            for a, b in zip(t.elements, t.elements[1:]):
                if not a.name < b.name:
                    refuse(b.where, f"elements of {t} out of order: {b.name} after {a.name} "
                                    "(data-contract elements stand in the ordinal order of their names)")
        for e in t.elements:
            target = resolve(types, e.type, e.where, f"element {e.name}")
            is_array = target is not None and target.kind == "array"
            if e.flags & 2 and not is_array:
                refuse(e.where, f"{t}.{e.name} is unbounded but not an array")
            if bool(e.flags & 128) != (e.type.scalar == "IXMLDocument"):
                refuse(e.where, f"{t}.{e.name}: the reference flag goes with IXMLDocument, and only with it")
            if e.flags not in ALLOWED_FLAGS:
                refuse(e.where, f"impossible flags {e.flags} for {t}.{e.name}")
            if e.item is not None:
                if not is_array:
                    refuse(e.where, f"{t}.{e.name} has an item name but is not an array")
                expected = item_xml_name(types, target)
                if e.item != expected:
                    refuse(e.where, f"item name {e.item} of {t}.{e.name} is not the XML name "
                                    f"{expected} of its item type")


# The generic answer wrappers of the freight platform: the XML name is the
# family's prefix, then the XML name of the payload (the element named here),
# for a paging wrapper of its array's item type, then the suffix of that
# type's namespace (none for an XML Schema type).
WRAPPERS = {"RetornoOf": ("Objeto", False), "PaginacaoOf": ("Itens", True)}


def check_wrapper_names(types, suffixes):
    for t in types.values():
        if t.kind != "complex":
            continue
        for prefix, (element, of_items) in WRAPPERS.items():
            if not t.name.startswith(prefix):
                continue
            payload = next((e for e in t.elements if e.name == element), None)
            if payload is None:
                refuse(t.where, f"wrapper {t.name} has no element {element}")
            ref = payload.type
            if of_items:
                array = types[ref.key()] if not ref.scalar else None
                if array is None or array.kind != "array":
                    refuse(payload.where, f"{element} of wrapper {t.name} is not an array")
                ref = array.item
            if ref.scalar:
                expected = prefix + XS_NAMES[ref.scalar]
            else:
                if ref.uri not in suffixes:
                    refuse(payload.where, f"no wrapper suffix is given for the namespace {ref.uri}")
                expected = prefix + ref.name + suffixes[ref.uri]
            if t.name != expected:
                refuse(t.where, f"wrapper name {t.name} does not match its payload: expected {expected}")


def resolve(types, ref, where, what):
    if ref.scalar:
        return None
    t = types.get(ref.key())
    if t is None:
        refuse(where, f"unknown type {ref} ({what})")
    return t


def item_xml_name(types, array):
    ref = array.item
    return XS_NAMES.get(ref.scalar, ref.scalar) if ref.scalar else types[ref.key()].name


def check_contract(c, types, guids):
    by_class = {}
    carried = {}
    data_class_seen = set()
    for r in c.registrations:
        if r.class_name in by_class:
            refuse(r.where, f"class name {r.class_name} is used twice in {c.unit}")
        if not re.fullmatch(r"[A-Za-z_]\w*", r.class_name) or r.class_name in CPP_KEYWORDS:
            refuse(r.where, f"not a usable class name: {r.class_name}")
        by_class[r.class_name] = r
        key = r.type.key()
        if r.what == "element":
            if key not in data_class_seen:
                refuse(r.where, f"element class {r.class_name} before the data class of {r.type}")
            if key in carried and carried[key].get("element"):
                refuse(r.where, f"{r.type} has two element classes in {c.unit}")
            carried[key]["element"] = r
        elif r.twin:
            if key not in carried:
                refuse(r.where, f"{r.class_name} is a twin of {r.type}, which {c.unit} does not carry before it")
            carried[key].setdefault("twins", []).append(r)
        else:
            if key in carried:
                refuse(r.where, f"{r.type} is carried twice by {c.unit}")
            carried[key] = {"data": r}
            if r.type.kind == "complex":
                data_class_seen.add(key)
    for name in by_class:
        if name in {i.name for i in c.interfaces} or name in ("info", "Initialization", "Finalization", "Types", "Interfaces"):
            refuse(by_class[name].where, f"the name {name} is taken in {c.unit}")
    # Every type the contract reaches is its own.
    def need(ref, where):
        if ref.scalar is None and ref.key() not in carried:
            refuse(where, f"{c.unit} does not carry {ref}, which it reaches")
    for r in c.registrations:
        t = r.type
        if r.what == "element":
            continue
        if t.kind == "complex":
            for e in t.elements:
                need(e.type, f"{r.where} ({t}.{e.name})")
        elif t.kind == "array":
            need(t.item, f"{r.where} (items of {t})")
    for itf in c.interfaces:
        if itf.guid in guids:
            refuse(itf.where, f"GUID {itf.guid} of {itf.name} is also that of {guids[itf.guid]}")
        guids[itf.guid] = f"{c.unit}.{itf.name}"
        for op in itf.operations:
            for _, _, tname in op.params:
                contract_type(c, by_class, tname, op.where)
            if op.result:
                contract_type(c, by_class, op.result, op.where, result=True)
            result_name = op.method_info[1] if op.method_info else None
            for pname, info in op.param_infos.items():
                if pname not in [p[0] for p in op.params] and pname != result_name:
                    refuse(info[3], f"{op.name} has no parameter or result element {pname}")
    # An element holds its type's first class unless the manifest names another one.
    for r in c.registrations:
        for element, (cls, where) in r.holds.items():
            e = next(e for e in r.type.elements if e.name == element)
            held = by_class.get(cls)
            if held is None or held.what == "element" or held.type.key() != e.type.key():
                refuse(where, f"{cls} is not a class of the type of {r.type}.{element} in {c.unit}")
    c.by_class = by_class
    c.carried = carried
    for itf in c.interfaces:
        if itf.default_info:
            apply_default_info(c, itf, types)


def apply_default_info(c, itf, types):
    """The frame's rule for the information of every operation: the result
    element "<operation>Result", optional and nillable; text, record and array
    parameters and the result nillable, records, arrays and the result with the
    namespace of their type, arrays with their item type's XML name;
    enumeration and byte-sequence parameters with no flags and their
    namespace; other simple parameters without information. Information
    written out for an operation or parameter stays as written."""
    def ref_of(name):
        r = c.by_class[name]
        return r.type
    for op in itf.operations:
        if op.method_info is None:
            op.method_info = ("", f"{op.name}Result", 5)
        entries = [(p, t) for p, _, t in op.params]
        if op.result:
            entries.append((op.method_info[1], op.result))
        for pname, tname in entries:
            if pname in op.param_infos or (op.name, pname) in itf.no_info:
                continue
            if tname in SCALARS:
                if tname in ("string", "WideString") or pname == op.method_info[1]:
                    op.param_infos[pname] = ("", "", 4, itf.default_info)
                continue
            t = ref_of(tname)
            parts = ['Namespace="%s"' % t.uri]
            flags = 4
            if t.kind == "enum":
                flags = 0
            elif t.kind == "array":
                if t.item.scalar == "Byte":
                    flags = 0
                else:
                    parts.append('ArrayItemName="%s"' % item_xml_name(types, t))
            elif t.kind == "simple":
                parts = []
            op.param_infos[pname] = ("", "[" + ", ".join(parts) + "]" if parts else "", flags,
                                     itf.default_info)


def contract_type(c, by_class, name, where, result=False):
    """An element class is a type only as the result of an operation that names it."""
    if name in SCALARS:
        return
    r = by_class.get(name)
    if r is None or r.what == "declare" or (r.what == "element" and not result):
        refuse(where, f"{name} is not a type of {c.unit}")


# ---------------------------------------------------------------- writing

def ident(name):
    return name + "_" if name in CPP_KEYWORDS else name


class Writer:
    def __init__(self, c, types, prefix):
        self.c, self.types, self.prefix = c, types, prefix
        self.ns = f"::contracts::{c.unit}"

    # Names of a type inside this contract.
    def class_of(self, ref):
        if ref.cls:
            return ref.cls
        return self.c.carried[ref.key()]["data"].class_name

    def elem_ref(self, reg, e):
        """The element's type, with the class the manifest makes it hold."""
        if e.name not in reg.holds:
            return e.type
        ref = TypeRef(uri=e.type.uri, name=e.type.name)
        ref.cls = reg.holds[e.name][0]
        return ref

    def cpp_type(self, ref):
        if ref.scalar:
            return SCALARS[ref.scalar][0]
        return f"{self.ns}::{self.class_of(ref)}"

    def member_kind(self, ref):
        if ref.scalar:
            return SCALARS[ref.scalar][1]
        t = self.types[ref.key()]
        if t.kind == "simple":
            return SCALARS[t.item.scalar][1]
        return {"complex": "Object", "enum": "Enumeration", "array": "Array"}[t.kind]

    def type_info(self, ref):
        if ref.scalar:
            return SCALARS[ref.scalar][2]
        return f"&{self.ns}::info::{self.class_of(ref)}"

    def field_type(self, ref):
        kind = self.member_kind(ref)
        if kind in ("Object", "Decimal", "DateTime"):
            return f"std::unique_ptr<{self.cpp_type(ref)}>"
        if kind == "XmlDocument":
            return "std::shared_ptr<::soap::IXMLDocument>"
        return self.cpp_type(ref)

    def is_record_array(self, ref):
        if ref.scalar:
            return False
        t = self.types[ref.key()]
        return t.kind == "array" and not t.item.scalar and self.types[t.item.key()].kind == "complex"

    def item_name(self, reg, e):
        t = None if e.type.scalar else self.types[e.type.key()]
        if t is None or t.kind != "array" or e.name in reg.no_item:
            return ""
        return reg.item_names.get(e.name, item_xml_name(self.types, t))

    # ---- header
    def header(self):
        c = self.c
        out = [f"// Generated by tools/contractgen.py from the contract transcript and the",
               f"// manifest of {c.unit}. Do not edit.",
               "#pragma once", "",
               "#include <cstddef>", "#include <cstdint>", "#include <memory>", "#include <span>", "#include <string>",
               "#include <vector>", "",
               '#include "rtl/variant.h"', '#include "soap/remotable.h"', '#include "soap/types.h"',
               '#include "soap/xs_builtins.h"', "",
               f"namespace contracts::{c.unit} {{", ""]
        classes = [r for r in c.registrations if r.type.kind == "complex"]
        for r in classes:
            out.append(f"class {r.class_name};")
        out.append("")
        for r in c.registrations:
            t = r.type
            if t.kind == "enum":
                values = []
                for n, v in enumerate(t.values):
                    values.append(ident(v) if v is not None else f"Placeholder{n}")
                out.append(f"// {t}")
                out.append(f"enum class {r.class_name} : uint8_t {{ {', '.join(values)} }};")
        for r in c.registrations:
            t = r.type
            if t.kind == "simple":
                out.append(f"// {t}")
                out.append(f"using {r.class_name} = std::string;")
        for r in c.registrations:
            t = r.type
            if t.kind == "array":
                item = (f"std::unique_ptr<{self.cpp_type(t.item)}>" if self.is_record_array(TypeRef(uri=t.uri, name=t.name))
                        else self.cpp_type(t.item))
                out.append(f"// {t}")
                out.append(f"using {r.class_name} = std::vector<{item}>;")
        out.append("")
        out.append("// Descriptions of the contract's types, as the registries hold them.")
        out.append("namespace info {")
        for r in c.registrations:
            out.append(f"extern const ::soap::TypeInfo {r.class_name};")
        for itf in c.interfaces:
            out.append(f"extern const ::soap::TypeInfo {itf.name};")
        out.append("}  // namespace info")
        out.append("")
        for r in classes:
            if r.what == "element":
                continue
            out.extend(self.class_decl(r))
        for r in classes:
            if r.what != "element":
                continue
            parent = self.c.carried[r.type.key()]["data"].class_name
            out += [f"// Element class of {r.type}.",
                    f"class {r.class_name} : public {self.ns}::{parent} {{",
                    " public:",
                    "  const ::soap::TypeInfo& ClassTypeInfo() const override;",
                    "  static const ::soap::TypeInfo& TypeInfoOfClass();",
                    "};", ""]
        for itf in c.interfaces:
            out += [f"class {itf.name} : public ::soap::IInvokable {{", " public:",
                    "  static const ::soap::TypeInfo& TypeInfoOfInterface();"]
            for op in itf.operations:
                out.append(f"  virtual {self.result_type(op)} {ident(op.name)}({self.param_list(op)}) = 0;")
            out += ["};", ""]
        out += ["// Registers the contract's interfaces and types, on the first call only.",
                "void Initialization();",
                "// Counts the first call back; unregisters nothing.",
                "void Finalization();",
                "// Every type the contract declares, in registration order, and its interfaces.",
                "std::span<const ::soap::TypeInfo* const> Types();",
                "std::span<const ::soap::TypeInfo* const> Interfaces();",
                "// The number of entries of Types() in each registration step, in order.",
                "std::span<const size_t> TypeSteps();", "",
                f"}}  // namespace contracts::{c.unit}", ""]
        return "\n".join(out)

    def accessor_names(self, cls_name, e):
        getter = ident(e.name)
        # A getter may not bear the name of its class or of the class's element class.
        taken = {cls_name} | {r.class_name for r in self.c.registrations
                              if r.what == "element" and self.c.carried[r.type.key()]["data"].class_name == cls_name}
        if getter in taken or getter in RESERVED_MEMBERS:
            getter += "_"
        return getter, f"Set{e.name}", f"{e.name}_Specified", f"F{e.name}", f"F{e.name}_Specified"

    def class_decl(self, r):
        t = r.type
        owns = self.owns(t)
        out = [f"// {t}", f"class {r.class_name} : public ::soap::TRemotable {{", " public:",
               f"  {r.class_name}() = default;"]
        if owns:
            out.append(f"  ~{r.class_name}() override;")
        out += ["  const ::soap::TypeInfo& ClassTypeInfo() const override;",
                "  static const ::soap::TypeInfo& TypeInfoOfClass();", ""]
        fields = []
        for e in t.elements:
            getter, setter, stored, field, flag = self.accessor_names(r.class_name, e)
            ftype = self.field_type(self.elem_ref(r, e))
            kind = self.member_kind(e.type)
            optional = bool(e.flags & 1)
            if kind in ("Object", "Decimal", "DateTime"):
                out.append(f"  {self.cpp_type(self.elem_ref(r, e))}* {getter}() const {{ return {field}.get(); }}")
                out.append(f"  // Takes the object over and hands back the one it replaces.")
                out.append(f"  {ftype} {setter}({ftype} value);")
            elif self.is_record_array(e.type):
                out.append(f"  const {ftype}& {getter}() const {{ return {field}; }}")
                out.append(f"  // Takes the items over and hands back the ones they replace.")
                out.append(f"  {ftype} {setter}({ftype} value);")
            elif kind in ("String", "WideString", "Variant", "Array", "XmlDocument"):
                out.append(f"  const {ftype}& {getter}() const {{ return {field}; }}")
                out.append(f"  void {setter}({ftype} value);")
            else:
                out.append(f"  {ftype} {getter}() const {{ return {field}; }}")
                out.append(f"  void {setter}({ftype} value);")
            if optional:
                out.append(f"  bool {stored}() const {{ return {flag}; }}")
            fields.append(f"  {ftype} {field}{{}};")
            if optional:
                fields.append(f"  bool {flag} = false;")
        out += ["", " private:"] + fields + ["};", ""]
        return out

    def owns(self, t):
        return any(self.member_kind(e.type) in ("Object", "Decimal", "DateTime", "XmlDocument")
                   or self.is_record_array(e.type) for e in t.elements)

    def result_type(self, op):
        if not op.result:
            return "void"
        ref = self.contract_ref(op.result)
        kind = self.member_kind(ref)
        if kind == "Object":
            return f"std::unique_ptr<{self.cpp_type(ref)}>"
        return self.cpp_type(ref)

    def contract_ref(self, name):
        if name in SCALARS:
            return TypeRef(scalar=name)
        r = self.c.by_class[name]
        ref = TypeRef(uri=r.type.uri, name=r.type.name)
        ref.cls = name
        return ref

    def param_list(self, op):
        parts = []
        for pname, mode, tname in op.params:
            ref = self.contract_ref(tname)
            kind = self.member_kind(ref)
            base = self.cpp_type(ref)
            if mode == "const":
                if kind in ("Object", "Decimal", "DateTime"):
                    parts.append(f"const {base}* {ident(pname)}")
                elif kind in ("String", "WideString", "Variant", "Array"):
                    parts.append(f"const {base}& {ident(pname)}")
                else:
                    parts.append(f"{base} {ident(pname)}")
            else:
                if kind in ("Object", "Decimal", "DateTime"):
                    base = f"std::unique_ptr<{base}>"
                parts.append(f"{base}& {ident(pname)}")
        return ", ".join(parts)

    # ---- source
    def source(self, header_include):
        c = self.c
        out = [f"// Generated by tools/contractgen.py from the contract transcript and the",
               f"// manifest of {c.unit}. Do not edit.",
               f'#include "{header_include}"', "", "#include <utility>", "",
               '#include "soap/element_access.h"', '#include "soap/registration.h"', "",
               f"namespace contracts::{c.unit} {{", "",
               "using ::soap::MemberKind;", "using ::soap::TRemotable;", "using ::soap::TypeKind;", ""]
        classes = [r for r in c.registrations if r.type.kind == "complex"]
        out += self.props_declarations()
        out += self.part_body(0)
        out.append("namespace {")
        for r in c.registrations:
            t = r.type
            if t.kind == "enum":
                names = ", ".join(f'"{v}"' if v is not None else '""' for v in t.values)
                out.append(f"constexpr std::string_view {r.class_name}_values[] = {{{names}}};")
        for itf in c.interfaces:
            for op in itf.operations:
                if op.params:
                    ps = ", ".join(
                        f'{{"{p}", {self.type_info(self.contract_ref(tn))}, ::soap::ParamMode::{mode.capitalize()}}}'
                        for p, mode, tn in op.params)
                    out.append(f"constinit const ::soap::ParamDesc {itf.name}_{op.name}_params[] = {{{ps}}};")
            ms = []
            for op in itf.operations:
                params = f"{itf.name}_{op.name}_params" if op.params else "{}"
                result = self.type_info(self.contract_ref(op.result)) if op.result else "nullptr"
                ms.append(f'    {{"{op.name}", {params}, {result}}}')
            if ms:
                out.append(f"constinit const ::soap::MethodDesc {itf.name}_methods[] = {{\n" + ",\n".join(ms) + "};")
        out += ["}  // namespace", "", "namespace info {"]
        for r in c.registrations:
            out.append(self.type_info_def(r))
        for itf in c.interfaces:
            methods = f"{itf.name}_methods" if itf.operations else "{}"
            out.append(f'constinit const ::soap::TypeInfo {itf.name}{{.kind = TypeKind::Interface, .name = "{itf.name}", '
                       f'.unit = "{c.unit}", .guid = "{itf.guid}", .methods = {methods}}};')
        out += ["}  // namespace info", ""]
        for r in classes:
            if r.what != "element":
                continue
            out.append(f"const ::soap::TypeInfo& {r.class_name}::ClassTypeInfo() const {{ return info::{r.class_name}; }}")
            out.append(f"const ::soap::TypeInfo& {r.class_name}::TypeInfoOfClass() {{ return info::{r.class_name}; }}")
        for itf in c.interfaces:
            out.append(f"const ::soap::TypeInfo& {itf.name}::TypeInfoOfInterface() {{ return info::{itf.name}; }}")
        out.append("")
        out += self.registration()
        out += [f"}}  // namespace contracts::{c.unit}", ""]
        return "\n".join(out)

    def data_classes(self):
        return [r for r in self.c.registrations if r.type.kind == "complex" and r.what != "element"]

    def part_of(self, index):
        """The data classes whose bodies and element tables part `index` holds."""
        # With several parts the first holds the descriptions and the
        # registration, the others consecutive runs of classes of about the
        # same number of elements each.
        classes = self.data_classes()
        buckets = self.c.parts - 1
        if buckets == 0:
            return classes
        if index == 0:
            return []
        total = sum(len(r.type.elements) + 1 for r in classes)
        part, done, chosen = 1, 0, []
        for r in classes:
            if part == index:
                chosen.append(r)
            done += len(r.type.elements) + 1
            while part < buckets and done * buckets >= total * part:
                part += 1
        return chosen

    def props_declarations(self):
        out = ["// The element tables, defined with their classes' bodies.", "namespace detail {"]
        for r in self.data_classes():
            if r.type.elements:
                out.append(f"extern const ::soap::PropInfo {r.class_name}_props[{len(r.type.elements)}];")
        out += ["}  // namespace detail", ""]
        return out

    def part_body(self, index):
        """Bodies of the data classes of one part, their element tables and type lookups."""
        out = []
        for r in self.part_of(index):
            out.extend(self.class_body(r))
            if r.type.elements:
                out.append(f"constinit const ::soap::PropInfo detail::{r.class_name}_props[{len(r.type.elements)}] = {{")
                for e in r.type.elements:
                    out.append(self.prop_info(r, e) + ",")
                out.append("};")
            out.append(f"const ::soap::TypeInfo& {r.class_name}::ClassTypeInfo() const {{ return info::{r.class_name}; }}")
            out.append(f"const ::soap::TypeInfo& {r.class_name}::TypeInfoOfClass() {{ return info::{r.class_name}; }}")
            out.append("")
        return out

    def part_source(self, index, header_include):
        c = self.c
        out = [f"// Generated by tools/contractgen.py from the contract transcript and the",
               f"// manifest of {c.unit}, part {index + 1} of {c.parts}. Do not edit.",
               f'#include "{header_include}"', "", "#include <utility>", "",
               '#include "soap/element_access.h"', "",
               f"namespace contracts::{c.unit} {{", "",
               "using ::soap::MemberKind;", "using ::soap::TRemotable;", ""]
        out += self.props_declarations()
        out += self.part_body(index)
        out += [f"}}  // namespace contracts::{c.unit}", ""]
        return "\n".join(out)

    def class_body(self, r):
        t = r.type
        cls = r.class_name
        out = []
        for e in t.elements:
            getter, setter, stored, field, flag = self.accessor_names(cls, e)
            ftype = self.field_type(self.elem_ref(r, e))
            kind = self.member_kind(e.type)
            mark = f" {flag} = true;" if e.flags & 1 else ""
            if kind in ("Object", "Decimal", "DateTime") or self.is_record_array(e.type):
                out.append(f"{ftype} {cls}::{setter}({ftype} value) {{ std::swap({field}, value);{mark} return value; }}")
            elif kind in ("String", "WideString", "Variant", "Array", "XmlDocument"):
                out.append(f"void {cls}::{setter}({ftype} value) {{ {field} = std::move(value);{mark} }}")
            else:
                out.append(f"void {cls}::{setter}({ftype} value) {{ {field} = value;{mark} }}")
        if self.owns(t):
            steps = []
            for e in t.elements:
                if self.is_record_array(e.type):
                    steps.append(f"  ::soap::ReleaseItems(F{e.name});")
            for e in t.elements:
                if self.member_kind(e.type) in ("Object", "Decimal", "DateTime"):
                    steps.append(f"  ::soap::ReleaseObject(F{e.name});")
            for e in t.elements:
                if self.member_kind(e.type) == "XmlDocument":
                    steps.append(f"  F{e.name}.reset();")
            out.append(f"// Record arrays first, then single objects, each in declaration order.")
            out.append(f"{cls}::~{cls}() {{\n" + "\n".join(steps) + "\n}")
        out.append("")
        return out

    def prop_info(self, r, e):
        cls = r.class_name
        getter, setter, stored, field, flag = self.accessor_names(cls, e)
        kind = self.member_kind(e.type)
        fields = [f'"{e.name}"', f"MemberKind::{kind}", self.type_info(self.elem_ref(r, e)), str(e.flags),
                  f'"{self.item_name(r, e)}"']
        member = lambda name: f"&{cls}::{name}"
        if e.flags & 1:
            fields.append(f"::soap::ElementStored<{member(stored)}>")
            fields.append(f"::soap::ElementSetEmpty<{member(setter)}>")
        else:
            fields += ["nullptr", "nullptr"]
        if kind in ("Object", "Decimal", "DateTime"):
            fields.append(f"::soap::ElementObject<{member(getter)}>")
            fields.append(f"::soap::ElementPutObject<{member(setter)}>")
        else:
            fields += ["nullptr", "nullptr"]
        if kind == "Array":
            fields.append(f"::soap::ElementLength<{member(getter)}>")
            if self.is_record_array(e.type):
                fields.append(f"::soap::ElementItem<{member(getter)}>")
                fields.append(f"::soap::ElementPutItems<{member(setter)}>")
            else:
                fields += ["nullptr", "nullptr"]
        else:
            fields += ["nullptr", "nullptr", "nullptr"]
        return "    {" + ", ".join(fields) + "}"

    # Every table is written constinit: constant data in the library's image,
    # with no code to run at load, and an entry that would need such code
    # fails to compile.
    def type_info_def(self, r):
        t, c = r.type, self.c
        head = f'.name = "{r.class_name}", .unit = "{c.unit}"'
        if t.kind == "complex":
            if r.what == "element":
                data = c.carried[t.key()]["data"]
                props = f"detail::{data.class_name}_props" if t.elements else "{}"
                return (f"constinit const ::soap::TypeInfo {r.class_name}{{.kind = TypeKind::Class, {head}, "
                        f".parent = &info::{data.class_name}, .props = {props}, "
                        f".create = ::soap::CreateRemotable<{self.ns}::{r.class_name}>}};")
            props = f"detail::{r.class_name}_props" if t.elements else "{}"
            return (f"constinit const ::soap::TypeInfo {r.class_name}{{.kind = TypeKind::Class, {head}, .props = {props}, "
                    f".create = ::soap::CreateRemotable<{self.ns}::{r.class_name}>}};")
        if t.kind == "array":
            return f"constinit const ::soap::TypeInfo {r.class_name}{{.kind = TypeKind::Array, {head}, .item = {self.type_info(t.item)}}};"
        if t.kind == "simple":
            return f"constinit const ::soap::TypeInfo {r.class_name}{{.kind = TypeKind::Alias, {head}, .item = {self.type_info(t.item)}}};"
        return f"constinit const ::soap::TypeInfo {r.class_name}{{.kind = TypeKind::Enumeration, {head}, .values = {r.class_name}_values}};"

    def registration(self):
        c = self.c
        # The 'types' blocks of the manifest are the contract's registration
        # steps; their calls follow the interfaces' in one table.
        bounds = c.steps + [len(c.registrations)]
        steps = [[r for r in c.registrations[a:b] if r.what != "declare"] for a, b in zip(bounds, bounds[1:])]
        calls = []
        for itf in c.interfaces:
            calls += self.register_interface(itf)
        for step in steps:
            calls += self.register_types(step)
        out = ["namespace {", "// Starts at 0; the first initialization takes it to -1.",
               "int32_t initialization_count = 0;",
               list_array("types", [f"&info::{r.class_name}" for r in c.registrations]),
               list_array("interfaces", [f"&info::{i.name}" for i in c.interfaces])]
        if steps:
            out.append("constexpr size_t type_steps[] = {%s};" % ", ".join(str(b - a) for a, b in zip(bounds, bounds[1:])))
        if calls:
            out += ["using Op = ::soap::RegistryOp;",
                    "// The calls on the registries, in order.",
                    "constexpr ::soap::Registration registrations[] = {"]
            out += [f"    {call}," for call in calls]
            out.append("};")
        out += ["}  // namespace", "",
                "std::span<const ::soap::TypeInfo* const> Types() { return %s; }"
                % ("types" if c.registrations else "{}"),
                "std::span<const ::soap::TypeInfo* const> Interfaces() { return %s; }"
                % ("interfaces" if c.interfaces else "{}"),
                "std::span<const size_t> TypeSteps() { return %s; }" % ("type_steps" if steps else "{}"), "",
                "void Initialization() {",
                "  if (initialization_count-- != 0) return;"]
        if calls:
            out.append("  ::soap::Register(registrations);")
        out += ["}", "", "void Finalization() { ++initialization_count; }", ""]
        return out

    @staticmethod
    def call(op, info, texts=(), number=None):
        args = [f"Op::{op}", f"&info::{info}"]
        if texts or number is not None:
            args.append("{" + ", ".join(cstr(t) for t in texts) + "}")
        if number is not None:
            args.append(str(number))
        return "{" + ", ".join(args) + "}"

    def register_interface(self, itf):
        out = [self.call("RegisterInterface", itf.name, (itf.namespace, itf.encoding, "", "")),
               self.call("RegisterDefaultSOAPAction", itf.name, (itf.soap_action,))]
        if itf.document:
            out.append(self.call("RegisterInvokeOptions", itf.name, (), 1))
        for op in itf.operations:
            if op.method_info:
                ext, ret, flags = op.method_info
                out.append(self.call("RegisterMethodInfo", itf.name, (op.name, ext, '[ReturnName="%s"]' % ret), flags))
            order = [p[0] for p in op.params] + ([op.method_info[1]] if op.method_info else [])
            for pname in order:
                if pname in op.param_infos:
                    ext, attr, flags, _ = op.param_infos[pname]
                    out.append(self.call("RegisterParamInfo", itf.name, (op.name, pname, ext, attr), flags))
        return out

    def register_types(self, registered):
        out = []
        for r in registered:
            t = r.type
            ext = t.name if r.class_name != t.name else ""
            if r.what == "xsinfo":
                out.append(self.call("RegisterXSInfo", r.class_name, (t.uri, r.class_name, ext)))
                continue
            # IsScalar false, MultiRefOpt ocDefault.
            out.append(self.call("RegisterXSClass", r.class_name, (t.uri, r.class_name, ext), 0))
            if r.what == "class":
                for e in t.elements:
                    item = self.item_name(r, e)
                    if item:
                        out.append(self.call("RegisterExternalPropName", r.class_name,
                                             (e.name, '[ArrayItemName="%s"]' % item)))
        return out


def list_array(name, items):
    if not items:
        return ""
    return f"constinit const ::soap::TypeInfo* const {name}[] = {{" + ", ".join(items) + "};"


def cstr(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def write_if_changed(path, text):
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def namespaces_header(settings):
    out = ["// Generated by tools/contractgen.py from the namespace settings. Do not edit.",
           "#pragma once", "", "#include <string_view>", "", "namespace contracts::namespaces {", ""]
    for key, value in settings.values.items():
        out.append(f"inline constexpr std::string_view {key[1:]} = {cstr(value)};")
    out += ["", "}  // namespace contracts::namespaces", ""]
    return "\n".join(out)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--settings", required=True)
    parser.add_argument("--transcript", nargs="+", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--include-prefix", default="")
    parser.add_argument("--namespaces-header")
    parser.add_argument("manifests", nargs="*")
    args = parser.parse_args(argv)
    try:
        settings = Settings(args.settings)
        types, suffixes = read_transcripts(args.transcript, settings)
        check_transcript(types)
        check_wrapper_names(types, suffixes)
        contracts, guids, units = [], {}, set()
        for path in args.manifests:
            c = read_manifest(path, types, settings)
            if c.unit in units:
                refuse(path, f"contract {c.unit} given twice")
            units.add(c.unit)
            check_contract(c, types, guids)
            contracts.append(c)
    except Refusal as refusal:
        print(f"contractgen: {refusal}", file=sys.stderr)
        return 1
    for c in contracts:
        w = Writer(c, types, args.include_prefix)
        include = os.path.join(args.include_prefix, f"{c.unit}.h") if args.include_prefix else f"{c.unit}.h"
        write_if_changed(os.path.join(args.out, f"{c.unit}.h"), w.header())
        write_if_changed(os.path.join(args.out, f"{c.unit}.cpp"), w.source(include))
        for index in range(1, c.parts):
            write_if_changed(os.path.join(args.out, f"{c.unit}_part{index + 1}.cpp"), w.part_source(index, include))
    if args.namespaces_header:
        write_if_changed(args.namespaces_header, namespaces_header(settings))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
