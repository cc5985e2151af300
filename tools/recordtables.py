#!/usr/bin/env python3
"""Writes transcript blocks (src/contracts/transcript/*.types) from the record
tables of a Markdown document.

A record is a heading line naming the type (``Type `X` (N elements; ...`` or
``*`X`: ...`` / ``*`X` (`Namespace`): ...``) followed by a table whose columns
are number, element, type and flags (or a yes/no Nillable column). Element
counts come from the record's own heading or from a summary table of the
section (``| `X` | N | ...`` or ``| `X` | `Namespace` | N | ...``); a record
whose count is stated nowhere is refused, as is a table whose rows do not add
up to it. Arrays come from tables whose first column heading contains "array".

A cell that says "enumeration" names an enumeration, any other a record or
array. Type names are resolved to namespaces in this order: a namespace written in the
cell; a `--at RECORD.ELEMENT=NAMESPACE` override; the section's own table of
borrowed types (``| `A`, `B` | `Namespace` | ...``); the record's namespace; the
only namespace of the transcript that defines the name. Anything else is an
error with the candidates, to be settled by an override.

With `--classes MANIFEST` the records are named by the class names of one
contract (a heading ``` `Veiculo4`: ...``` and a table of element, type and
occurrence); the manifest's class, element and xsinfo lines say what each
class name stands for, and `--counts DOC --counts-from HEADING` reads the
stated element counts from a list of ``- `X` (namespace `NS`; data class `C`,
element class `E`; N elements)`` lines. A record whose elements are not in
ordinal order is written with `order=own`.

The output is meant to be reviewed and checked in; the generator then checks it
again (counts, order, flags, item names).

    recordtables.py --markdown DOC.md --from 'HEADING' [--to 'HEADING']
                    --namespace NS [--transcript F.types ...] [--at R.E=NS ...]
                    [--section NUMBER=NS[,NS...] ...]

`--section` names the namespaces of a section that a cell refers to by its
number in parentheses; the candidates are narrowed to them.
"""

import argparse
import re
import sys

SCALARS = {
    "xs:string": "string",
    "xs:int": "Integer",
    "xs:long": "Int64",
    "xs:short": "SmallInt",
    "xs:unsignedByte": "Byte",
    "xs:double": "Double",
    "xs:boolean": "Boolean",
    "xs:decimal": "TXSDecimal",
    "xs:dateTime": "TXSDateTime",
}

HEAD_TYPE = re.compile(r"^Type `(\w+)` \((\d+) elements?")
HEAD_STAR = re.compile(r"^\*`(\w+)`(?: \(`([\w.]+)`\))?[:,]")
ROW = re.compile(r"^\| *(\d+) *\| *`(\w+)` *\| *(.+?) *\| *(.+?) *\|\s*$")
SUMMARY = re.compile(r"^\| *`(\w+)` *\| *(?:`([\w.]+)` *\| *)?(\d+) *\|")


def read_lines(path):
    with open(path, encoding="utf-8") as f:
        return f.readlines()


def write(by_ns, errors):
    """Writes the blocks by namespace and reports the errors; the exit code."""
    out = []
    for ns, blocks in by_ns.items():
        out.append(f"namespace {ns}\n")
        out.append("\n\n".join(blocks) + "\n")
    sys.stdout.write("\n".join(out))
    for e in errors:
        print("error: " + e, file=sys.stderr)
    return 1 if errors else 0


def known_types(paths):
    """Names defined by the transcripts: name -> {namespace token: kind}."""
    known = {}
    for path in paths:
        ns = None
        for line in read_lines(path):
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            if words[0] == "namespace":
                ns = words[1]
            elif words[0] in ("complex", "enum", "array", "simple") and len(words) > 1:
                known.setdefault(words[1], {})[ns] = words[0]
    return known


def section(lines, start, stop):
    out, inside = [], False
    for line in lines:
        if line.startswith("#") and start in line:
            inside = True
            continue
        if inside and stop and line.startswith("#") and stop in line:
            break
        if inside and line.startswith("# ") and not stop and out:
            break
        if inside:
            out.append(line.rstrip("\n"))
    return out


def parse(lines, default_ns, first=None):
    counts, nss, borrowed = {}, {}, {}
    records, arrays = [], []
    current = None
    if first:
        # A record whose table opens the section without a heading of its own.
        name, count = first.split("=")
        current = {"name": name, "count": int(count), "ns": None, "rows": []}
        records.append(current)
    array_table = None
    for line in lines:
        m = SUMMARY.match(line)
        if m and not ROW.match(line) and array_table is None:
            counts.setdefault(m.group(1), int(m.group(3)))
            if m.group(2):
                nss.setdefault(m.group(1), m.group(2))
        if line.startswith("|"):
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            if array_table is None and cells and "array" in cells[0].lower() and \
                    not cells[0].startswith("`") and not cells[0].startswith("array "):
                array_table = cells
                continue
            if array_table is not None:
                if set(cells[0]) <= set("-: "):
                    continue
                name = re.match(r"`(\w+)`", cells[0])
                if name:
                    ns = None
                    rest = cells[1:]
                    if "Namespace" in array_table[1]:
                        ns = rest[0].strip("`")
                        rest = rest[1:]
                    item = re.match(r"`(\w+)`", rest[0]).group(1)
                    arrays.append((name.group(1), item, ns))
                continue
            # A table of types borrowed from elsewhere: names, then a namespace.
            spaces = [c for c in cells[1:3] if re.fullmatch(r"`[\w.]+`", c) and "." in c]
            if spaces and not ROW.match(line):
                for n in re.findall(r"`(\w+)`", cells[0]):
                    borrowed.setdefault(n, spaces[0].strip("`"))
        else:
            array_table = None
        m = HEAD_TYPE.match(line)
        if m:
            current = {"name": m.group(1), "count": int(m.group(2)), "ns": None, "rows": []}
            records.append(current)
            continue
        m = HEAD_STAR.match(line)
        if m:
            current = {"name": m.group(1), "count": None, "ns": m.group(2), "rows": []}
            records.append(current)
            continue
        m = ROW.match(line)
        if m and current is not None:
            current["rows"].append((int(m.group(1)), m.group(2), m.group(3), m.group(4)))
    for r in records:
        if r["count"] is None:
            r["count"] = counts.get(r["name"])
        r["ns"] = r["ns"] or nss.get(r["name"]) or default_ns
    return records, arrays, borrowed


def element_type(cell):
    """(type token or None, explicit namespace, item name) of a Type cell."""
    item = re.search(r'items? (?:xs:\w+ named )?["`](\w+)["`]', cell)
    item = item.group(1) if item else None
    for xs, scalar in SCALARS.items():
        if re.match(re.escape(xs) + r"\b", cell):
            return scalar, None, item
    m = re.search(r"`(\w+)`(?: of `([\w.]+)`| \(`([\w.]+)`\))?", cell)
    if not m:
        return None, None, item
    return m.group(1), m.group(2) or m.group(3), item


def flag_words(cell):
    cell = cell.strip().lower()
    if cell in ("yes", "no"):
        return "optional nillable" if cell == "yes" else "optional"
    words = [w.strip() for w in cell.split(",")]
    return " ".join(words)


# Records named by their class in one contract ("`Veiculo4`: XML type ...")
# whose element types are that contract's class names: the contract's manifest
# says which namespace and XML name each class stands for.
CLASS_HEAD = re.compile(r"^(?:\*\*)?`(\w+)`(?:\*\*)?: ")
CLASS_ROW = re.compile(r"^\| *`(\w+)` *\| *(.+?) *\| *(.+?) *\|\s*$")
OCCURRENCE = {
    "optional, nillable": "optional nillable",
    "optional": "optional",
    "nillable": "required nillable",
    "required": "required",
}
ARRAY_OF_XS = {"xs:string": "ArrayOfstring", "xs:int": "ArrayOfint", "xs:anyType": "ArrayOfanyType"}


def manifest_classes(path):
    """Class or type name -> (namespace token, XML name, kind) of a manifest."""
    classes, ns = {}, None
    for line in read_lines(path):
        words = line.split("#", 1)[0].split()
        if len(words) >= 2 and words[0] == "namespace":
            ns = words[1]
        elif len(words) >= 2 and words[0] in ("class", "element", "xsinfo", "declare"):
            name = words[3] if len(words) >= 4 and words[2] == "as" else words[1]
            kind = "type" if words[0] == "xsinfo" else words[0]
            classes.setdefault(name, (ns, words[1], kind))
    return classes


def stated_counts(path, start):
    """Element counts by data class of a list of lines
    "- `X` (namespace `NS`; data class `C`, element class `E`; N elements)"."""
    counts = {}
    pattern = re.compile(r"^- `\w+` \(namespace `[\w.]+`; data class `(\w+)`, "
                         r"element class `\w+`; (\d+) elements?\)")
    for line in section(read_lines(path), start, None):
        m = pattern.match(line)
        if m:
            counts[m.group(1)] = int(m.group(2))
    return counts


def ordinal_order(names):
    return list(names) == sorted(names)


def class_records(lines, classes, alias):
    """Records of a class-named document: [(class, rows)]."""
    records, current, in_table = [], None, False
    for line in lines:
        m = CLASS_HEAD.match(line)
        if m and classes.get(m.group(1), (None, None, None))[2] == "class":
            current = (m.group(1), [])
            records.append(current)
            in_table = False
            single = re.search(r"One element, `(\w+)` \(([^,]+), ([^)]+)\)", line)
            if single:
                current[1].append(single.groups())
                current = None
            continue
        if line.startswith("| Element | Type | Occurrence"):
            in_table = current is not None
            continue
        if not line.startswith("|"):
            if in_table and current[1]:
                current = None  # one table per record
            in_table = False
            continue
        row = CLASS_ROW.match(line)
        if in_table and row and not set(line) <= set("|-: \n"):
            current[1].append(row.groups())
    return records


def class_type(cell, classes, where, errors):
    """(transcript type token relative to no namespace, item name) of a cell."""
    def ns_of(name):
        entry = classes.get(name)
        if entry is None:
            errors.append(f"{where}: unknown class {name}")
            return None, name
        return entry[0], entry[1]
    item = re.search(r'items? (?:element |name )?["`](\w+)["`]', cell)
    item = item.group(1) if item else None
    m = re.match(r"array `(\w+)`(?: \([^)]*\))? of (xs:\w+|`(\w+)`)", cell)
    if m:
        if m.group(2).startswith("xs:"):
            return ("@arrays", ARRAY_OF_XS[m.group(2)]), item
        if classes.get(m.group(1), (None, None, None))[2] == "type":
            return ns_of(m.group(1)), item
        ns, _ = ns_of(m.group(3))
        return (ns, m.group(1)), item
    if cell.startswith("xs:anyType"):
        return (None, "Variant"), item
    for xs, scalar in SCALARS.items():
        if re.match(re.escape(xs) + r"\b", cell):
            return (None, scalar), item
    m = re.match(r"`(\w+)`", cell)
    if not m:
        errors.append(f"{where}: cannot read type '{cell}'")
        return (None, "?"), item
    return ns_of(m.group(1)), item


def main_classes(args):
    lines = read_lines(args.markdown)
    classes = manifest_classes(args.classes)
    counts = stated_counts(args.counts, args.counts_from) if args.counts else {}
    errors, by_ns = [], {}
    for cls, rows in class_records(section(lines, args.start, args.stop), classes, None):
        ns, xml, _ = classes[cls]
        if args.only_stated and cls not in counts:
            continue
        stated = counts.get(cls)
        if stated is not None and stated != len(rows):
            errors.append(f"{cls}: states {stated} elements, table has {len(rows)}")
        options = f"elements={stated if stated is not None else len(rows)}"
        if not ordinal_order([r[0] for r in rows]):
            options += " order=own"
        block = [f"complex {xml} {options}"]
        width = max([len(r[0]) for r in rows] + [1])
        for element, cell, occurrence in rows:
            (tns, token), item = class_type(cell, classes, f"{cls}.{element}", errors)
            flags = OCCURRENCE.get(occurrence.strip())
            if flags is None:
                errors.append(f"{cls}.{element}: cannot read occurrence '{occurrence}'")
                flags = "?"
            ref = token if tns in (None, ns) else "{" + tns + "}" + token
            text = f"  {element.ljust(width)}  {ref}  {flags}"
            if item:
                text += f" item={item}"
            block.append(text)
        block.append("end")
        by_ns.setdefault(ns, []).append("\n".join(block))
    return write(by_ns, errors)


def main(argv):
    ap = argparse.ArgumentParser()
    ap.add_argument("--markdown", required=True)
    ap.add_argument("--from", dest="start", required=True)
    ap.add_argument("--to", dest="stop")
    ap.add_argument("--namespace")
    ap.add_argument("--classes", help="a manifest: records named by its class names")
    ap.add_argument("--counts", help="a document listing the stated element counts")
    ap.add_argument("--counts-from", help="the heading of that list")
    ap.add_argument("--only-stated", action="store_true",
                    help="write only the records whose count the list states")
    ap.add_argument("--transcript", nargs="*", default=[])
    ap.add_argument("--at", action="append", default=[])
    ap.add_argument("--section", action="append", default=[])
    ap.add_argument("--record", help="NAME=COUNT: the section's first table, without heading")
    args = ap.parse_args(argv)
    if args.classes:
        return main_classes(args)

    lines = read_lines(args.markdown)
    records, arrays, borrowed = parse(section(lines, args.start, args.stop), args.namespace,
                                      args.record)
    known = known_types(args.transcript)
    for r in records:
        known.setdefault(r["name"], {})[r["ns"]] = "complex"
    for name, _, ns in arrays:
        known.setdefault(name, {})[ns or args.namespace] = "array"
    overrides = dict(a.split("=", 1) for a in args.at)
    parts = {k: v.split(",") for k, v in (a.split("=", 1) for a in args.section)}

    errors = []

    def resolve(record, element, token, explicit, part=None, enum=False):
        if token in SCALARS.values():
            return token
        candidates = {ns for ns, kind in known.get(token, {}).items() if (kind == "enum") == enum}
        ns = overrides.get(f"{record['name']}.{element}") or explicit
        if ns is None and token in borrowed and (not candidates or borrowed[token] in candidates):
            ns = borrowed[token]
        if ns is None and record["ns"] in candidates:
            ns = record["ns"]
        if ns is None:
            if part in parts:
                candidates = candidates & set(parts[part]) or (
                    set(parts[part]) if len(parts[part]) == 1 else candidates)
            if record["ns"] in candidates:
                ns = record["ns"]
            elif len(candidates) == 1:
                ns = next(iter(candidates))
            else:
                errors.append(f"{record['name']}.{element}: {token} in {sorted(candidates) or 'none'}")
                return "?" + token
        return token if ns == record["ns"] else "{" + ns + "}" + token

    by_ns = {}
    for r in records:
        if r["count"] is None:
            errors.append(f"{r['name']}: no element count stated")
            continue
        if len(r["rows"]) != r["count"]:
            errors.append(f"{r['name']}: states {r['count']} elements, table has {len(r['rows'])}")
        block = [f"complex {r['name']} elements={r['count']}"]
        width = max([len(row[1]) for row in r["rows"]] + [1])
        for number, element, cell, flags in r["rows"]:
            token, explicit, item = element_type(cell)
            part = re.search(r"\([A-Z][a-z]+ (\d+\.\d+)\)", cell)
            part = part.group(1) if part else None
            if token is None:
                errors.append(f"{r['name']}.{element}: cannot read type '{cell}'")
                continue
            text = f"  {element.ljust(width)}  {resolve(r, element, token, explicit, part, 'enumeration' in cell)}  {flag_words(flags)}"
            if item:
                text += f" item={item}"
            block.append(text)
        block.append("end")
        by_ns.setdefault(r["ns"], []).append("\n".join(block))
    for name, item, ns in arrays:
        ns = ns or args.namespace
        holder = {"name": name, "ns": ns}
        by_ns.setdefault(ns, []).append(f"array {name} of {resolve(holder, 'item', item, None)}")
    return write(by_ns, errors)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
