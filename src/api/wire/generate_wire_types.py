#!/usr/bin/env python3
"""Generates the C++ declarations of the wire records and enums from wire_types.json.

  generate_wire_types.py SCHEMA --namespace NS --out DIR
  generate_wire_types.py SCHEMA --list NS
  generate_wire_types.py SCHEMA --tests N OUT_DIR

--out writes, for every domain of namespace NS (api or client), one header that declares its
records and string enums on the light half of the coder (api/record.h), the coder of each record
and its decode and encode, and the sources that define them (the coding is compiled once, there,
not in every user); the sources also define the projections of one record onto another. For
namespace api it also writes the umbrella api/wire/types.h. A file whose text did not change is
left untouched, so an edit of one domain rebuilds only that domain's users. --list prints the
files --out writes, relative to DIR. --tests writes the round-trip suite of the api records over
N sources: for every record a full document (every optional member present) and a minimal one
(required keys only), with the presence kind of each key, and for every enum its cases and wire
strings.
"""

import argparse
import json
import os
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
PRESENCES = {"required", "optional", "defaultFalse", "lenient", "writeOnly", "derived"}
KEY_EXCEPTIONS = {("WhatsAppQrResponse", "accountId"), ("WhatsAppStatusResponse", "accountId"),
                  ("ChatResponse", "turnID"), ("WAQr", "accountId"), ("WAStatus", "accountId")}
NAMESPACES = ("api", "client")


def fail(message):
    sys.exit("generate_wire_types: " + message)


def snake_case(name):
    return re.sub(r"[A-Z]", lambda m: "_" + m.group(0).lower(), name)


def cxx_identifier(name):
    """A name that is a C++ keyword takes the suffix Value (default -> defaultValue)."""
    return name + "Value" if name in CXX_KEYWORDS else name


class Type:
    """A parsed field type: kind is scalar, list, map, record or enum. A record or enum name is
    looked up in the namespace of the record that uses it, then in api."""

    def __init__(self, text, schema, namespace="api"):
        self.text = text
        if text in SCALARS:
            self.kind, self.name = "scalar", text
        elif text.startswith("list<") and text.endswith(">"):
            self.kind, self.element = "list", Type(text[5:-1], schema, namespace)
        elif text.startswith("map<") and text.endswith(">"):
            self.kind, self.element = "map", Type(text[4:-1], schema, namespace)
        else:
            for ns in (namespace, "api"):
                qualified = ns + "::" + text
                if qualified in schema.records:
                    self.kind, self.name = "record", qualified
                    return
                if qualified in schema.enums:
                    self.kind, self.name = "enum", qualified
                    return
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
    """Records and enums are keyed by their qualified names (api::LoopRow, client::ChatResponse,
    api::LoopAction.Kind for a nested enum)."""

    def __init__(self, data):
        self.domains = []
        family_domain = {}
        for d in data["domains"]:
            d = dict(d)
            d.setdefault("namespace", "api")
            d.setdefault("header", "%s/wire/%s.h" % (d["namespace"], d["name"]))
            d.setdefault("sources", 1)
            if d["namespace"] not in NAMESPACES:
                fail("domain %s: namespace %s" % (d["name"], d["namespace"]))
            if any(o["name"] == d["name"] for o in self.domains):
                fail("domain declared twice: " + d["name"])
            for family in d["families"]:
                if family in family_domain:
                    fail("family in two domains: " + family)
                family_domain[family] = d
            self.domains.append(d)

        def domain_of(item):
            d = family_domain.get(item.get("family"))
            if d is None:
                fail("%s: family %s is in no domain" % (item["name"], item.get("family")))
            return d

        self.enums = {}
        for e in data["enums"]:
            domain = domain_of(e)
            name = domain["namespace"] + "::" + e["name"]
            if name in self.enums:
                fail("enum declared twice: " + name)
            cases = [tuple(c) for c in e["cases"]]
            names = [c[0] for c in cases]
            wires = [c[1] for c in cases]
            if "unknown" in names:
                fail(name + ": unknown is implicit")
            if len(set(names)) != len(names) or len(set(wires)) != len(wires):
                fail(name + ": cases and wire strings must be distinct")
            self.enums[name] = {"name": e["name"], "qualified": name, "cases": cases, "domain": domain}
        self.records = {}
        self.order = []
        for r in data["records"]:
            domain = domain_of(r)
            r = dict(r)
            r["domain"] = domain
            r["namespace"] = domain["namespace"]
            r["qualified"] = domain["namespace"] + "::" + r["name"]
            if r["qualified"] in self.records:
                fail("record declared twice: " + r["qualified"])
            self.records[r["qualified"]] = r
            self.order.append(r["qualified"])
        for owner in (n.split(".")[0] for n in self.enums if "." in n):
            if owner not in self.records:
                fail("nested enum without its record: " + owner)
        for r in self.records.values():
            self.check_record(r)
        for name, e in self.enums.items():
            users = {rn for rn, r in self.records.items() for f in r["fields"] if name in f["type"].enums()}
            if not users:
                fail("enum used by no record: " + name)
            if "." in name and users != {name.split(".")[0]}:
                fail("nested enum used outside its record: " + name)
        self.check_domains()

    def check_record(self, r):
        fields = []
        for item in r["fields"]:
            if len(item) != 4:
                fail(r["name"] + ": a field is [name, key, type, presence]")
            name, key, type_text, presence = item
            if presence not in PRESENCES:
                fail("%s.%s: presence %s" % (r["name"], name, presence))
            if (key is None) != (presence == "derived"):
                fail("%s.%s: exactly the derived fields have no key" % (r["name"], name))
            if key is not None and (r["name"], name) not in KEY_EXCEPTIONS and key != snake_case(name):
                fail("%s.%s: key %s is not the snake-case name" % (r["name"], name, key))
            if presence == "defaultFalse" and type_text != "bool":
                fail("%s.%s: only Booleans default to false" % (r["name"], name))
            if presence in ("lenient", "writeOnly", "derived") and r["namespace"] != "client":
                fail("%s.%s: presence %s is for the client's envelopes" % (r["name"], name, presence))
            if name in CXX_KEYWORDS:
                fail("%s.%s: field name is a C++ keyword" % (r["name"], name))
            fields.append({"name": name, "key": key, "type": Type(type_text, self, r["namespace"]),
                           "presence": presence})
        names = [f["name"] for f in fields]
        if r["namespace"] == "api" and names != sorted(names):
            fail(r["name"] + ": fields are not in alphabetical order")
        keys = [f["key"] for f in fields if f["key"] is not None]
        if len(set(names)) != len(names) or len(set(keys)) != len(keys):
            fail(r["name"] + ": field names and keys must be distinct")
        if r.get("afterDecode") and r["namespace"] != "client":
            fail(r["name"] + ": afterDecode is for the client's envelopes")
        r["fields"] = fields
        identifiable = any(f["name"] == "id" and f["type"].text == "string" and f["presence"] == "required"
                           for f in fields)
        if identifiable != bool(r.get("identifiable")):
            fail(r["name"] + ": identifiable exactly when it has a required string id")
        if "projectionOf" in r:
            source = self.records.get(r["namespace"] + "::" + r["projectionOf"])
            if source is None:
                fail(r["name"] + ": projection of an unknown record")
            r["projectionOf"] = source["qualified"]

    def uses(self, r):
        """Qualified names of the records and enums whose declarations r's fields need."""
        names = set()
        for f in r["fields"]:
            names.update(f["type"].records())
            names.update(f["type"].enums())
        if "projectionOf" in r:
            names.add(r["projectionOf"])
        return names

    def domain_of(self, qualified):
        item = self.records.get(qualified) or self.enums.get(qualified)
        return item["domain"]

    def domain_includes(self, domain):
        """The other domains whose headers a domain's header includes."""
        used = set()
        for r in self.records.values():
            if r["domain"] is domain:
                used.update(self.domain_of(name)["name"] for name in self.uses(r))
        return [d for d in self.domains if d["name"] in used and d is not domain]

    def check_domains(self):
        done, visiting = set(), set()

        def visit(d):
            if d["name"] in done:
                return
            if d["name"] in visiting:
                fail("domains include each other through " + d["name"])
            visiting.add(d["name"])
            for other in self.domain_includes(d):
                if other["namespace"] == "client" and d["namespace"] == "api":
                    fail("api domain %s uses the client domain %s" % (d["name"], other["name"]))
                visit(other)
            visiting.discard(d["name"])
            done.add(d["name"])

        for d in self.domains:
            visit(d)

    def nested_enums(self, record):
        return [e for n, e in self.enums.items() if n.split(".")[0] == record and "." in n]

    def top_enums(self, domain=None):
        return [e for n, e in self.enums.items() if "." not in n and (domain is None or e["domain"] is domain)]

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
            for dep in sorted(self.uses(r)):
                if dep in self.records:
                    visit(dep)
            visiting.discard(name)
            done.add(name)
            result.append(name)

        for name in self.order:
            visit(name)
        return result


# ---------------------------------------------------------------------------------------------
# C++ declarations.

def split_qualified(qualified):
    namespace, _, name = qualified.partition("::")
    return namespace, name


def enum_cxx_name(qualified, scope_namespace):
    """The enum's C++ name as seen from scope_namespace (Owner::Name for nested ones)."""
    namespace, name = split_qualified(qualified)
    parts = name.split(".")
    text = parts[0] if len(parts) == 1 else parts[0] + "::" + nested_enum_name(parts[0], parts[1])
    return text if namespace == scope_namespace else namespace + "::" + text


def nested_enum_name(owner, name):
    # A member type may not share its class's name (Scope.Scope): it takes the suffix Value.
    return name + "Value" if name == owner else name


def record_cxx_name(qualified, scope_namespace):
    namespace, name = split_qualified(qualified)
    return name if namespace == scope_namespace else namespace + "::" + name


def cxx_type(t, scope_record):
    """The C++ type of t inside scope_record (a record dict)."""
    namespace = scope_record["namespace"]
    if t.kind == "scalar":
        return {"string": "std::string", "int": "std::int64_t", "double": "double", "bool": "bool",
                "json": "api::JSONValue"}[t.name]
    if t.kind == "list":
        return "std::vector<%s>" % cxx_type(t.element, scope_record)
    if t.kind == "map":
        return "std::map<std::string, %s>" % cxx_type(t.element, scope_record)
    if t.kind == "record":
        return record_cxx_name(t.name, namespace)
    owner, _, name = t.name.rpartition(".")
    if owner and owner == scope_record["qualified"]:
        return nested_enum_name(scope_record["name"], name)
    return enum_cxx_name(t.name, namespace)


def member_type(f, record):
    t = cxx_type(f["type"], record)
    if f["presence"] == "optional":
        return "std::optional<%s>" % t
    if f["presence"] == "defaultFalse":
        return "api::DefaultFalse"
    if f["presence"] == "lenient" and f["type"].kind != "list" and f["type"].text != "bool":
        return "std::optional<%s>" % t
    return t


def member_initialiser(f):
    if f["presence"] not in ("required", "lenient", "writeOnly") or f["type"].kind != "scalar":
        return ""
    if f["presence"] == "lenient" and f["type"].text != "bool":
        return ""
    return {"int": " = 0", "double": " = 0", "bool": " = false"}.get(f["type"].name, "")


def field_maker(f):
    return {"lenient": "api::lenient", "writeOnly": "api::writeOnly"}.get(f["presence"], "api::field")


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
    for e in schema.nested_enums(r["qualified"]):
        emit_enum(out, e, 2, nested_enum_name(name, e["name"].split(".")[1]))
    for f in r["fields"]:
        note = "  // filled after the decoding" if f["presence"] in ("writeOnly", "derived") else ""
        out.append("  %s %s%s;%s" % (member_type(f, r), f["name"], member_initialiser(f), note))
    out.append("")
    out.append('  static constexpr std::string_view vornTypeName = "%s";' % name)
    # A template, so that only code that codes the record instantiates its field table.
    out.append("  template <class Self = %s>" % name)
    out.append("  static constexpr auto vornFields() {")
    entries = ['%s("%s", &Self::%s)' % (field_maker(f), f["key"], f["name"])
               for f in r["fields"] if f["presence"] != "derived"]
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

#include "api/default_false.h"
#include "api/record.h"
#include "api/string_enum.h"
"""


def domain_records(schema, domain):
    return [n for n in schema.sorted_records() if schema.records[n]["domain"] is domain]


def emit_header(schema, domain):
    namespace = domain["namespace"]
    out = [HEADER_PRELUDE.rstrip("\n")]
    for other in schema.domain_includes(domain):
        out.append('#include "%s"' % other["header"])
    out.append("")
    out.append("namespace vorn::%s {" % namespace)
    out.append("")
    enums = schema.top_enums(domain)
    if enums:
        out.append("// String enums.")
        out.append("")
        for e in enums:
            emit_enum(out, e, 0, e["name"])
            out.append("")
    records = domain_records(schema, domain)
    out.append("// Records, each after the records it holds.")
    out.append("")
    for name in records:
        emit_record(out, schema, schema.records[name])
    for name in records:
        r = schema.records[name]
        if "projectionOf" in r:
            source = record_cxx_name(r["projectionOf"], namespace)
            out.append("// The %s of a %s: the fields they share, copied." % (r["name"], source))
            out.append("%s make%s(const %s& source);" % (r["name"], r["name"], source))
            out.append("// The %s holding a %s's fields; its other fields stay empty." % (source, r["name"]))
            out.append("%s make%s(const %s& source);" % (source, source.split("::")[-1], r["name"]))
            out.append("")
    hooks = [schema.records[n] for n in records if schema.records[n].get("afterDecode")]
    for r in hooks:
        out.append("// Hand-written: the steps of decoding a %s after its field reads." % r["name"])
        out.append("void afterDecode(%s& out, simdjson::dom::element source, const api::PathNode& at);" % r["name"])
        out.append("")
    out.append("}  // namespace vorn::%s" % namespace)
    out.append("")
    out.append("namespace vorn::api {")
    out.append("")
    out.append("// The coders of the records, compiled once in the generated sources rather than in every")
    out.append("// user. Decoding yields a whole record or leaves the target untouched.")
    for name in records:
        t = record_cxx_name(name, "api")
        out.append("template <>")
        out.append("struct Coder<%s> {" % t)
        out.append("  static void decode(simdjson::dom::element value, const PathNode& at, %s& out);" % t)
        out.append("  static void encode(JsonWriter& writer, const %s& value);" % t)
        out.append("  static std::string typeName() { return std::string(%s::vornTypeName); }" % t)
        out.append("};")
        out.append("template <>")
        out.append("%s decode<%s>(std::string_view json);" % (t, t))
        out.append("template <>")
        out.append("std::string encode<%s>(const %s& value);" % (t, t))
    out.append("")
    out.append("}  // namespace vorn::api")
    out.append("")
    return "\n".join(out)


def emit_umbrella(schema):
    out = ["// Generated by src/api/wire/generate_wire_types.py. Do not edit.",
           "// Every wire record and enum; a user that needs one domain includes api/wire/<domain>.h.",
           "#pragma once", ""]
    for d in schema.domains:
        if d["namespace"] == "api":
            out.append('#include "%s"' % d["header"])
    out.append("")
    return "\n".join(out)


def source_paths(domain):
    base = domain["header"][:-2]
    if domain["sources"] == 1:
        return [base + "_coders.cpp"]
    return ["%s_coders_%d.cpp" % (base, i) for i in range(domain["sources"])]


def emit_projection(out, schema, r):
    source = schema.records[r["projectionOf"]]
    by_name = {f["name"]: f for f in source["fields"]}
    for f in r["fields"]:
        g = by_name.get(f["name"])
        if g is None or (g["key"], g["type"].text, g["presence"]) != (f["key"], f["type"].text, f["presence"]):
            fail("%s.%s is not a field of %s" % (r["name"], f["name"], source["name"]))
    out.append("")
    out.append("%s make%s(const %s& source) {" % (r["name"], r["name"], source["name"]))
    out.append("  %s result;" % r["name"])
    for f in r["fields"]:
        out.append("  result.%s = source.%s;" % (f["name"], f["name"]))
    out.append("  return result;")
    out.append("}")
    out.append("")
    out.append("%s make%s(const %s& source) {" % (source["name"], source["name"], r["name"]))
    out.append("  %s result;" % source["name"])
    for f in r["fields"]:
        out.append("  result.%s = source.%s;" % (f["name"], f["name"]))
    out.append("  return result;")
    out.append("}")


def emit_sources(schema, domain):
    records = domain_records(schema, domain)
    count = domain["sources"]
    chunks = [records[i::count] for i in range(count)]
    sources = []
    for index, chunk in enumerate(chunks):
        out = ["// Generated by src/api/wire/generate_wire_types.py. Do not edit.",
               '#include "%s"' % domain["header"], "", '#include "api/coder.h"', "",
               "namespace vorn::api {", "namespace {", "",
               "// The same fields under another type: the coder's generic record coding applies to it.",
               "template <class T>", "struct Generic : T {};", "", "}  // namespace"]
        for name in chunk:
            r = schema.records[name]
            t = record_cxx_name(name, "api")
            out.append("")
            out.append("void Coder<%s>::decode(simdjson::dom::element value, const PathNode& at, %s& out) {" % (t, t))
            out.append("  Generic<%s> decoded{};" % t)
            out.append("  Coder<Generic<%s>>::decode(value, at, decoded);" % t)
            if r.get("afterDecode"):
                out.append("  %s::afterDecode(decoded, value, at);" % r["namespace"])
            out.append("  out = std::move(static_cast<%s&>(decoded));" % t)
            out.append("}")
            out.append("")
            out.append("void Coder<%s>::encode(JsonWriter& writer, const %s& value) {" % (t, t))
            out.append("  detail::encodeRecord(writer, value, std::make_index_sequence<detail::RecordTable<%s>::count>{});" % t)
            out.append("}")
            out.append("")
            out.append("template <>")
            out.append("%s decode<%s>(std::string_view json) {" % (t, t))
            out.append("  const ParsedDocument document(json);")
            out.append("  %s out{};" % t)
            out.append("  Coder<%s>::decode(document.root(), kRootPath, out);" % t)
            out.append("  return out;")
            out.append("}")
            out.append("")
            out.append("template <>")
            out.append("std::string encode<%s>(const %s& value) {" % (t, t))
            out.append("  JsonWriter writer;")
            out.append("  Coder<%s>::encode(writer, value);" % t)
            out.append("  return std::move(writer).take();")
            out.append("}")
        out.append("")
        out.append("}  // namespace vorn::api")
        if index == 0:
            projections = [schema.records[n] for n in records if "projectionOf" in schema.records[n]]
            if projections:
                out.append("")
                out.append("namespace vorn::%s {" % domain["namespace"])
                for r in projections:
                    emit_projection(out, schema, r)
                out.append("")
                out.append("}  // namespace vorn::%s" % domain["namespace"])
        out.append("")
        sources.append("\n".join(out))
    return sources


def outputs(schema, namespace):
    """(path relative to the output directory, text) of every file --out writes."""
    result = []
    for d in schema.domains:
        if d["namespace"] != namespace:
            continue
        result.append((d["header"], emit_header(schema, d)))
        result.extend(zip(source_paths(d), emit_sources(schema, d)))
    if namespace == "api":
        result.append(("api/wire/types.h", emit_umbrella(schema)))
    return result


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
    records = [n for n in schema.sorted_records() if schema.records[n]["namespace"] == "api"]
    enums = [e for e in schema.enums.values() if e["domain"]["namespace"] == "api"]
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
            out.append("TEST(WireRecord, %s) {" % r["name"])
            out.append("  checkRecord(recordOps<%s>(), RecordFixture{" % r["name"])
            out.append("      %s," % cxx_string(full))
            out.append("      %s," % cxx_string(minimal))
            out.append("      {%s}});" % ",\n       ".join(keys))
            out.append("}")
            out.append("")
        if index == 0:
            for e in enums:
                t = enum_cxx_name(e["qualified"], "api")
                cases = ", ".join('{%s::Case::%s, "%s"}' % (t, cxx_identifier(c), w) for c, w in e["cases"])
                out.append("TEST(WireEnum, %s) {" % e["name"].replace(".", ""))
                out.append("  checkEnum<%s>({%s});" % (t, cases))
                out.append("}")
                out.append("")
            identifiable = [n for n in records if schema.records[n].get("identifiable")]
            out.append("static_assert(%d == kExpectedRecords);" % len(records))
            out.append("static_assert(%d == kExpectedEnums);" % len(enums))
            out.append("static_assert(%d == kExpectedIdentifiable);" % len(identifiable))
            for name in records:
                ident = bool(schema.records[name].get("identifiable"))
                out.append("static_assert(%sIdentifiable<%s>);" % ("" if ident else "!", schema.records[name]["name"]))
            out.append("")
        out.append("}  // namespace")
        out.append("}  // namespace vorn::api::testing")
        out.append("")
        sources.append("\n".join(out))
    return sources


def write(path, text):
    """Writes text unless the file already holds it, so that its users are not rebuilt."""
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("schema")
    parser.add_argument("--namespace", choices=NAMESPACES)
    parser.add_argument("--out")
    parser.add_argument("--list", choices=NAMESPACES)
    parser.add_argument("--tests", nargs=2, metavar=("COUNT", "DIR"))
    args = parser.parse_args()
    with open(args.schema, encoding="utf-8") as f:
        schema = Schema(json.load(f))
    if args.list:
        print(";".join(path for path, _ in outputs(schema, args.list)))
    if args.out:
        if not args.namespace:
            fail("--out needs --namespace")
        for path, text in outputs(schema, args.namespace):
            write(os.path.join(args.out, path), text)
    if args.tests:
        count, directory = int(args.tests[0]), args.tests[1]
        for index, text in enumerate(emit_tests(schema, count)):
            write("%s/wire_records_test_%d.cpp" % (directory, index), text)


if __name__ == "__main__":
    main()
