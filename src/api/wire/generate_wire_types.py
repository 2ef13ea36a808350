#!/usr/bin/env python3
"""Generates the C++ declarations of the wire records and enums from wire_types.json.

  generate_wire_types.py SCHEMA --header OUT.h --sources N OUT_DIR
  generate_wire_types.py SCHEMA --tests N OUT_DIR

The header declares every record and string enum on the generic coder (api/coder.h), and a
coder for each record whose definitions the N sources hold, so that users do not instantiate
the record coding again; the sources also define the projections of one record onto another. --tests
writes the round-trip suite over N sources: for every record a full document (every optional
member present) and a minimal one (required keys only), with the presence kind of each key, and
for every enum its cases and wire strings.
"""

import argparse
import json
import re
import sys

CXX_KEYWORDS = set("""
alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t
char32_t class compl concept const consteval constexpr constinit const_cast continue co_await
co_return co_yield decltype default delete do double dynamic_cast else enum explicit export extern
false float for friend goto if inline int long mutable namespace new noexcept not not_eq nullptr
operator or or_eq private protected public register reinterpret_cast requires return short signed
sizeof static static_assert static_cast struct switch template this thread_local throw true try
typedef typeid typename union unsigned using virtual void volatile wchar_t while xor xor_eq
""".split())

SCALARS = {"string", "int", "double", "bool", "json"}
PRESENCES = {"required", "optional", "defaultFalse"}
KEY_EXCEPTIONS = {("WhatsAppQrResponse", "accountId"), ("WhatsAppStatusResponse", "accountId")}


def fail(message):
    sys.exit("generate_wire_types: " + message)


def snake_case(name):
    return re.sub(r"[A-Z]", lambda m: "_" + m.group(0).lower(), name)


def cxx_identifier(name):
    """A name that is a C++ keyword takes the suffix Value (default -> defaultValue)."""
    return name + "Value" if name in CXX_KEYWORDS else name


class Type:
    """A parsed field type: kind is scalar, list, map, record or enum."""

    def __init__(self, text, schema):
        self.text = text
        if text in SCALARS:
            self.kind, self.name = "scalar", text
        elif text.startswith("list<") and text.endswith(">"):
            self.kind, self.element = "list", Type(text[5:-1], schema)
        elif text.startswith("map<") and text.endswith(">"):
            self.kind, self.element = "map", Type(text[4:-1], schema)
        elif text in schema.records:
            self.kind, self.name = "record", text
        elif text in schema.enums:
            self.kind, self.name = "enum", text
        else:
            fail("unknown type " + text)

    def records(self):
        if self.kind == "record":
            return [self.name]
        if self.kind in ("list", "map"):
            return self.element.records()
        return []

    def enums(self):
        if self.kind == "enum":
            return [self.name]
        if self.kind in ("list", "map"):
            return self.element.enums()
        return []


class Schema:
    def __init__(self, data):
        self.enums = {}
        for e in data["enums"]:
            name = e["name"]
            if name in self.enums:
                fail("enum declared twice: " + name)
            cases = [tuple(c) for c in e["cases"]]
            names = [c[0] for c in cases]
            wires = [c[1] for c in cases]
            if "unknown" in names:
                fail(name + ": unknown is implicit")
            if len(set(names)) != len(names) or len(set(wires)) != len(wires):
                fail(name + ": cases and wire strings must be distinct")
            self.enums[name] = {"name": name, "cases": cases}
        self.records = {}
        self.order = []
        for r in data["records"]:
            if r["name"] in self.records:
                fail("record declared twice: " + r["name"])
            self.records[r["name"]] = r
            self.order.append(r["name"])
        for owner in (n.split(".")[0] for n in self.enums if "." in n):
            if owner not in self.records:
                fail("nested enum without its record: " + owner)
        for r in data["records"]:
            self.check_record(r)
        for name, e in self.enums.items():
            users = {rn for rn, r in self.records.items() for f in r["fields"] if name in f["type"].enums()}
            if not users:
                fail("enum used by no record: " + name)
            if "." in name and users != {name.split(".")[0]}:
                fail("nested enum used outside its record: " + name)

    def check_record(self, r):
        fields = []
        for item in r["fields"]:
            if len(item) != 4:
                fail(r["name"] + ": a field is [name, key, type, presence]")
            name, key, type_text, presence = item
            if presence not in PRESENCES:
                fail("%s.%s: presence %s" % (r["name"], name, presence))
            if (r["name"], name) not in KEY_EXCEPTIONS and key != snake_case(name):
                fail("%s.%s: key %s is not the snake-case name" % (r["name"], name, key))
            if presence == "defaultFalse" and type_text != "bool":
                fail("%s.%s: only Booleans default to false" % (r["name"], name))
            if name in CXX_KEYWORDS:
                fail("%s.%s: field name is a C++ keyword" % (r["name"], name))
            fields.append({"name": name, "key": key, "type": Type(type_text, self), "presence": presence})
        names = [f["name"] for f in fields]
        if names != sorted(names):
            fail(r["name"] + ": fields are not in alphabetical order")
        if len(set(names)) != len(names) or len({f["key"] for f in fields}) != len(fields):
            fail(r["name"] + ": field names and keys must be distinct")
        r["fields"] = fields
        identifiable = any(f["name"] == "id" and f["type"].text == "string" and f["presence"] == "required"
                           for f in fields)
        if identifiable != bool(r.get("identifiable")):
            fail(r["name"] + ": identifiable exactly when it has a required string id")
        if "projectionOf" in r:
            source = self.records.get(r["projectionOf"])
            if source is None:
                fail(r["name"] + ": projection of an unknown record")

    def nested_enums(self, record):
        return [e for n, e in self.enums.items() if n.split(".")[0] == record and "." in n]

    def top_enums(self):
        return [e for n, e in self.enums.items() if "." not in n]

    def sorted_records(self):
        """Schema order, each record after the records its fields use."""
        done, visiting, result = set(), set(), []

        def visit(name):
            if name in done:
                return
            if name in visiting:
                fail("records nest in a cycle through " + name)
            visiting.add(name)
            r = self.records[name]
            for f in r["fields"]:
                for dep in f["type"].records():
                    visit(dep)
            if "projectionOf" in r:
                visit(r["projectionOf"])
            visiting.discard(name)
            done.add(name)
            result.append(name)

        for name in self.order:
            visit(name)
        return result


# ---------------------------------------------------------------------------------------------
# C++ declarations.

def enum_cxx_name(enum_name):
    """The enum's C++ name as seen from the namespace (Owner::Name for nested ones)."""
    parts = enum_name.split(".")
    if len(parts) == 1:
        return parts[0]
    owner, name = parts
    return owner + "::" + nested_enum_name(owner, name)


def nested_enum_name(owner, name):
    # A member type may not share its class's name (Scope.Scope): it takes the suffix Value.
    return name + "Value" if name == owner else name


def cxx_type(t, scope_record=None):
    if t.kind == "scalar":
        return {"string": "std::string", "int": "std::int64_t", "double": "double", "bool": "bool",
                "json": "api::JSONValue"}[t.name]
    if t.kind == "list":
        return "std::vector<%s>" % cxx_type(t.element, scope_record)
    if t.kind == "map":
        return "std::map<std::string, %s>" % cxx_type(t.element, scope_record)
    if t.kind == "record":
        return t.name
    owner, _, name = t.name.rpartition(".")
    if owner and owner == scope_record:
        return nested_enum_name(owner, name)
    return enum_cxx_name(t.name)


def member_type(f, record):
    t = cxx_type(f["type"], record)
    if f["presence"] == "optional":
        return "std::optional<%s>" % t
    if f["presence"] == "defaultFalse":
        return "api::DefaultFalse"
    return t


def member_initialiser(f):
    if f["presence"] != "required" or f["type"].kind != "scalar":
        return ""
    return {"int": " = 0", "double": " = 0", "bool": " = false"}.get(f["type"].name, "")


def emit_enum(out, e, indent, name):
    pad = " " * indent
    cases = e["cases"]
    out.append("%sstruct %sTraits {" % (pad, name))
    out.append('%s  static constexpr std::string_view vornTypeName = "%s";' % (pad, e["name"]))
    out.append("%s  enum class Case { unknown, %s };" % (pad, ", ".join(cxx_identifier(c) for c, _ in cases)))
    entries = ['api::wire(Case::%s, "%s")' % (cxx_identifier(c), w) for c, w in cases]
    out.append("%s  static constexpr std::array wireStrings{" % pad)
    for index, entry in enumerate(entries):
        out.append("%s      %s%s" % (pad, entry, "," if index + 1 < len(entries) else "};"))
    out.append("%s};" % pad)
    out.append("%susing %s = api::StringEnum<%sTraits>;" % (pad, name, name))


def emit_record(out, schema, r):
    name = r["name"]
    out.append("struct %s {" % name)
    for e in schema.nested_enums(name):
        emit_enum(out, e, 2, nested_enum_name(name, e["name"].split(".")[1]))
    for f in r["fields"]:
        out.append("  %s %s%s;" % (member_type(f, name), f["name"], member_initialiser(f)))
    out.append("")
    out.append('  static constexpr std::string_view vornTypeName = "%s";' % name)
    # A template, so that only code that codes the record instantiates its field table.
    out.append("  template <class Self = %s>" % name)
    out.append("  static constexpr auto vornFields() {")
    entries = ['api::field("%s", &Self::%s)' % (f["key"], f["name"]) for f in r["fields"]]
    out.append("    return std::tuple{" + ",\n                      ".join(entries) + "};")
    out.append("  }")
    out.append("  friend bool operator==(const %s&, const %s&) = default;" % (name, name))
    out.append("};")
    out.append("")


HEADER_PRELUDE = """\
// Generated by src/api/wire/generate_wire_types.py from src/api/wire/wire_types.json.
// Do not edit: change the schema and rebuild.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "api/coder.h"

namespace vorn::api {
"""


def emit_header(schema):
    out = [HEADER_PRELUDE]
    out.append("// String enums.")
    out.append("")
    for e in schema.top_enums():
        emit_enum(out, e, 0, e["name"])
        out.append("")
    out.append("// Records, each after the records it holds.")
    out.append("")
    records = schema.sorted_records()
    for name in records:
        emit_record(out, schema, schema.records[name])
    for name in records:
        r = schema.records[name]
        if "projectionOf" in r:
            out.append("// The %s of a %s: the fields they share, copied." % (name, r["projectionOf"]))
            out.append("%s make%s(const %s& source);" % (name, name, r["projectionOf"]))
            out.append("// The %s holding a %s's fields; its other fields stay empty." % (r["projectionOf"], name))
            out.append("%s make%s(const %s& source);" % (r["projectionOf"], r["projectionOf"], name))
            out.append("")
    out.append("// The coders of the records, compiled once in the generated sources rather than in every")
    out.append("// user. Decoding yields a whole record or leaves the target untouched.")
    for name in records:
        out.append("template <>")
        out.append("struct Coder<%s> {" % name)
        out.append("  static void decode(simdjson::dom::element value, const PathNode& at, %s& out);" % name)
        out.append("  static void encode(JsonWriter& writer, const %s& value);" % name)
        out.append("  static std::string typeName() { return std::string(%s::vornTypeName); }" % name)
        out.append("};")
    out.append("")
    out.append("}  // namespace vorn::api")
    out.append("")
    return "\n".join(out)


def emit_sources(schema, count):
    records = schema.sorted_records()
    chunks = [records[i::count] for i in range(count)]
    sources = []
    for index, chunk in enumerate(chunks):
        out = ["// Generated by src/api/wire/generate_wire_types.py. Do not edit.",
               '#include "api/wire/types.h"', "", "namespace vorn::api {", "namespace {", "",
               "// The same fields under another type: the coder's generic record coding applies to it.",
               "template <class T>", "struct Generic : T {};", "", "}  // namespace"]
        for name in chunk:
            out.append("")
            out.append("void Coder<%s>::decode(simdjson::dom::element value, const PathNode& at, %s& out) {" % (name, name))
            out.append("  Generic<%s> decoded{};" % name)
            out.append("  Coder<Generic<%s>>::decode(value, at, decoded);" % name)
            out.append("  out = std::move(static_cast<%s&>(decoded));" % name)
            out.append("}")
            out.append("")
            out.append("void Coder<%s>::encode(JsonWriter& writer, const %s& value) {" % (name, name))
            out.append("  detail::encodeRecord(writer, value, std::make_index_sequence<detail::RecordTable<%s>::count>{});" % name)
            out.append("}")
        if index == 0:
            for name in records:
                r = schema.records[name]
                if "projectionOf" not in r:
                    continue
                source = schema.records[r["projectionOf"]]
                by_name = {f["name"]: f for f in source["fields"]}
                for f in r["fields"]:
                    g = by_name.get(f["name"])
                    if g is None or (g["key"], g["type"].text, g["presence"]) != (f["key"], f["type"].text, f["presence"]):
                        fail("%s.%s is not a field of %s" % (name, f["name"], source["name"]))
                out.append("")
                out.append("%s make%s(const %s& source) {" % (name, name, source["name"]))
                out.append("  %s result;" % name)
                for f in r["fields"]:
                    out.append("  result.%s = source.%s;" % (f["name"], f["name"]))
                out.append("  return result;")
                out.append("}")
                out.append("")
                out.append("%s make%s(const %s& source) {" % (source["name"], source["name"], name))
                out.append("  %s result;" % source["name"])
                for f in r["fields"]:
                    out.append("  result.%s = source.%s;" % (f["name"], f["name"]))
                out.append("  return result;")
                out.append("}")
        out.append("")
        out.append("}  // namespace vorn::api")
        out.append("")
        sources.append("\n".join(out))
    return sources


# ---------------------------------------------------------------------------------------------
# Test fixtures.

class Fixtures:
    def __init__(self, schema):
        self.schema = schema
        self.counter = 0

    def scalar(self, t, key):
        self.counter += 1
        n = self.counter
        if t.name == "string":
            return "%s-%d" % (key, n)
        if t.name == "int":
            return 1000 + n
        if t.name == "double":
            return n + 0.25
        if t.name == "bool":
            return True
        return {"n": n, "list": [1.5, "x", True, None, {}]}

    def value(self, t, key, full):
        if t.kind == "scalar":
            return self.scalar(t, key)
        if t.kind == "enum":
            cases = self.schema.enums[t.name]["cases"]
            return cases[self.counter % len(cases)][1]
        if t.kind == "record":
            return self.document(self.schema.records[t.name], full)
        if t.kind == "list":
            return [self.value(t.element, key, full)] if full else []
        if t.kind == "map":
            return {"first": self.value(t.element, key, full)} if full else {}
        fail("fixture for " + t.text)

    def document(self, r, full):
        doc = {}
        for f in r["fields"]:
            if f["presence"] == "required" or full:
                doc[f["key"]] = self.value(f["type"], f["key"], full)
        return doc


def presence_code(f):
    if f["presence"] == "optional":
        return "Presence::optional"
    if f["presence"] == "defaultFalse":
        return "Presence::defaultFalse"
    if f["type"].kind == "enum" or f["type"].text == "json":
        return "Presence::requiredAcceptsAny"
    return "Presence::required"


def wrong_value(t):
    """A JSON value of another type than the field's, or None when the field accepts any."""
    if t.kind == "enum" or t.text == "json":
        return None
    if t.kind == "scalar":
        return {"string": 12, "int": 1.5, "double": "1", "bool": 1}[t.name]
    if t.kind in ("list", "record"):
        return "text"
    return ["not", "an", "object"]


def cxx_string(text):
    return "R\"json(" + text + ")json\""


def emit_tests(schema, count):
    """The round-trip suite: one test per record and per enum, spread over count sources."""
    fx = Fixtures(schema)
    records = schema.sorted_records()
    chunks = [records[i::count] for i in range(count)]
    sources = []
    for index, chunk in enumerate(chunks):
        out = ["// Generated by src/api/wire/generate_wire_types.py from wire_types.json. Do not edit.",
               '#include "api/wire/wire_round_trip.h"', "",
               "namespace vorn::api::testing {", "namespace {", ""]
        for name in chunk:
            r = schema.records[name]
            full = json.dumps(fx.document(r, True), separators=(",", ":"))
            minimal = json.dumps(fx.document(r, False), separators=(",", ":"))
            keys = []
            for f in r["fields"]:
                wrong = wrong_value(f["type"])
                wrong_text = cxx_string(json.dumps(wrong)) if wrong is not None else '""'
                keys.append('{"%s", %s, %s}' % (f["key"], presence_code(f), wrong_text))
            out.append("TEST(WireRecord, %s) {" % name)
            out.append("  checkRecord(recordOps<%s>(), RecordFixture{" % name)
            out.append("      %s," % cxx_string(full))
            out.append("      %s," % cxx_string(minimal))
            out.append("      {%s}});" % ",\n       ".join(keys))
            out.append("}")
            out.append("")
        if index == 0:
            for e in schema.enums.values():
                t = enum_cxx_name(e["name"])
                cases = ", ".join('{%s::Case::%s, "%s"}' % (t, cxx_identifier(c), w) for c, w in e["cases"])
                out.append("TEST(WireEnum, %s) {" % e["name"].replace(".", ""))
                out.append("  checkEnum<%s>({%s});" % (t, cases))
                out.append("}")
                out.append("")
            identifiable = [n for n in records if schema.records[n].get("identifiable")]
            out.append("static_assert(%d == kExpectedRecords);" % len(records))
            out.append("static_assert(%d == kExpectedEnums);" % len(schema.enums))
            out.append("static_assert(%d == kExpectedIdentifiable);" % len(identifiable))
            for name in records:
                ident = bool(schema.records[name].get("identifiable"))
                out.append("static_assert(%sIdentifiable<%s>);" % ("" if ident else "!", name))
            out.append("")
        out.append("}  // namespace")
        out.append("}  // namespace vorn::api::testing")
        out.append("")
        sources.append("\n".join(out))
    return sources


def write(path, text):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("schema")
    parser.add_argument("--header")
    parser.add_argument("--sources", nargs=2, metavar=("COUNT", "DIR"))
    parser.add_argument("--tests", nargs=2, metavar=("COUNT", "DIR"))
    args = parser.parse_args()
    with open(args.schema, encoding="utf-8") as f:
        schema = Schema(json.load(f))
    if args.header:
        write(args.header, emit_header(schema))
    if args.sources:
        count, directory = int(args.sources[0]), args.sources[1]
        for index, text in enumerate(emit_sources(schema, count)):
            write("%s/types_coders_%d.cpp" % (directory, index), text)
    if args.tests:
        count, directory = int(args.tests[0]), args.tests[1]
        for index, text in enumerate(emit_tests(schema, count)):
            write("%s/wire_records_test_%d.cpp" % (directory, index), text)


if __name__ == "__main__":
    main()
