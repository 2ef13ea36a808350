#!/usr/bin/env python3
"""Checks the view rules qmllint does not know, over every QML file under the given folders.

Views lay out, bind and animate. Reported:
  function    a JavaScript function: `function`, an arrow function, a `{ ... }` block as a
              binding or handler, a .js file
  condition   a ternary or a condition in a binding or handler: ? ?? && || == != === !==
              < > <= >= and the keywords if, else, switch, case, for, while, return
  colour      a literal colour: "#rrggbb" and the like, Qt.rgba/hsla/hsva/lighter/darker/tint/color
  string      a literal string (wording and colours come from view models or design tokens)
  number      a literal number other than 0 and 1 (layout numbers come from design tokens)
  shortcut    a `Shortcut` object: it fires under a hidden view and goes silent when two share a
              key; views take such keys through the kit's `KeyCommand`, live only in a live view
  tap         a `TapHandler` outside the kit (the folder holding VornPressable.qml): a control is
              a `VornPressable`, which gives the pointing hand, Tab focus with its ring, Space and
              Return and the screen reader's press action; a tap that is no control (a click on
              the dimmed glass) is listed as `<file> | TapHandler | TapHandler | <reason>`
  unnamed     an interactive kit item (a pressable, button, row, switch, menu row) placed in a view
              with no binding that names it for a screen reader (`Accessible.name` or the item's
              own naming property, in NAMING below); the root object of a component file is named
              by its users, and an item marked `Accessible.ignored` is exempt
Not reported: `objectName` strings (test handles no user sees), import lines, ids, enums.

Exceptions sit in `qml_rules_allow.txt` beside the QML files, one per line:
  <file>.qml | <property> | <literal> | <reason>
e.g. `Main.qml | width | 480 | the window's first size, before the user resizes it`.
<property> is the binding as written (`font.pixelSize`, `onClicked`), <literal> the reported
text (`480`, `"x"`, `?`, `=>`). Every entry needs a reason and must still match something.

Usage: check_qml_rules.py <folder or file>...     exit status 1 when anything is reported
"""

import os
import re
import sys

ALLOW_FILE = "qml_rules_allow.txt"
KEYWORDS = {"if": "condition", "else": "condition", "switch": "condition", "case": "condition",
            "for": "condition", "while": "condition", "return": "condition", "function": "function"}
OPERATORS = ["===", "!==", ">>>", "==", "!=", "<=", ">=", "&&", "||", "??", "?.", "=>", "++", "--",
             "+=", "-=", "*=", "/=", "<<", ">>"]
CONDITION_OPERATORS = {"?", "??", "?.", "&&", "||", "==", "!=", "===", "!==", "<", ">", "<=", ">="}
COLOUR_FUNCTIONS = {"rgba", "hsla", "hsva", "lighter", "darker", "tint", "color"}
NOT_SHOWN_STRINGS = {"objectName"}
FREE_NUMBERS = {"0", "1", "0.0", "1.0"}
REFUSED_TYPES = {"Shortcut": "shortcut"}
HEX_COLOUR = re.compile(r"""^["'`]#[0-9a-fA-F]{3,8}["'`]$""")

TOKEN = re.compile(r"""
    (?P<newline>\n)
  | (?P<space>[ \t\r\f]+)
  | (?P<comment>//[^\n]*|/\*.*?\*/)
  | (?P<string>"(?:[^"\\\n]|\\.)*"|'(?:[^'\\\n]|\\.)*'|`(?:[^`\\]|\\.)*`)
  | (?P<number>0[xX][0-9a-fA-F]+|(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?)
  | (?P<name>[A-Za-z_$][\w$]*)
  | (?P<op>""" + "|".join(re.escape(o) for o in OPERATORS) + r"""|.)
""", re.VERBOSE | re.DOTALL)


class Token:
    def __init__(self, kind, text, line):
        self.kind, self.text, self.line = kind, text, line


def tokenize(text):
    tokens, line = [], 1
    for m in TOKEN.finditer(text):
        kind, value = m.lastgroup, m.group()
        if kind == "newline":
            tokens.append(Token("newline", value, line))
        elif kind not in ("space", "comment"):
            tokens.append(Token(kind, value, line))
        line += value.count("\n")
    tokens.append(Token("end", "", line))
    return tokens


KIT_MARK = "VornPressable.qml"
TAP_TYPES = {"TapHandler"}
# The kit's interactive items and the bindings that give each its spoken name.
NAMING = {
    "VornPressable": {"text"}, "VornButton": {"title", "text"}, "QuietPill": {"title"},
    "StepButton": {"title"}, "LogoButton": {"title"}, "MoreMenu": {"accessibilityLabel"},
    "MenuRow": {"title"}, "SwitchRow": {"title"}, "MarkToggle": {"title"}, "BandSwitch": {"title"},
    "VornSwitch": set(), "RowItem": {"sentence"}, "ImportantStar": {"name"}, "PriorityMarks": {"name"},
    "AbstractButton": {"text"}, "Button": {"text"},
}
NAME_BINDINGS = {"Accessible.name", "Accessible.ignored"}


class Checker:
    def __init__(self, path, kit=False):
        self.path = path
        self.kit = kit
        with open(path, encoding="utf-8") as f:
            self.tokens = tokenize(f.read())
        self.at = 0
        self.found = []  # (line, rule, property, literal)
        self.objects = []  # the objects being read, outermost first: [type, line, bindings]

    def peek(self, ahead=0, newlines=True):
        i = self.at
        while True:
            t = self.tokens[min(i, len(self.tokens) - 1)]
            if newlines or t.kind != "newline":
                if ahead == 0:
                    return t
                ahead -= 1
            i += 1

    def next(self, newlines=True):
        while True:
            t = self.tokens[self.at]
            self.at = min(self.at + 1, len(self.tokens) - 1)
            if newlines or t.kind != "newline":
                return t

    def skip_newlines(self):
        while self.tokens[self.at].kind == "newline":
            self.at += 1

    def report(self, token, rule, prop):
        self.found.append((token.line, rule, prop, token.text))

    def skip_block(self):
        """Skips to the brace matching the `{` just read."""
        depth = 1
        while depth and self.peek().kind != "end":
            t = self.next()
            depth += {"{": 1, "}": -1}.get(t.text, 0)

    def dotted_name(self):
        parts = [self.next(newlines=False).text]
        while self.peek().text == "." and self.peek(1).kind == "name":
            self.next()
            parts.append(self.next().text)
        return ".".join(parts)

    def run(self):
        while self.peek(newlines=False).kind != "end":
            self.skip_newlines()
            t = self.peek()
            if t.kind == "name" and t.text in ("import", "pragma"):
                while self.peek().kind not in ("newline", "end") and self.peek().text != ";":
                    self.next()
                continue
            if t.kind == "end":
                break
            self.object_member()
        return self.found

    def object_members(self):
        """Members up to the closing brace of the object just opened."""
        while True:
            self.skip_newlines()
            t = self.peek()
            if t.kind == "end":
                return
            if t.text == "}":
                self.next()
                return
            if t.text in (";", ","):
                self.next()
                continue
            self.object_member()

    def object_member(self):
        t = self.peek()
        if t.kind != "name":
            self.next()
            return
        if t.text == "function":
            self.report(self.next(), "function", self.peek().text)
            while self.peek().kind != "end" and self.peek().text != "{":
                self.next()
            self.next()
            self.skip_block()
            return
        if t.text == "signal":
            while self.peek().kind not in ("newline", "end") and self.peek().text not in (";", "}"):
                self.next()
            return
        if t.text == "enum":
            while self.peek().kind != "end" and self.peek().text != "{":
                self.next()
            self.next()
            self.skip_block()
            return
        if t.text == "component" and self.peek(1).kind == "name":
            self.next()
            self.next()
            if self.peek().text == ":":
                self.next()
            self.object_declaration()
            return
        if t.text in ("required", "readonly", "default", "property"):
            while self.peek().text != "property":
                self.next()
            self.next()
            # type (possibly list<T>) then name
            self.next()
            if self.peek().text == "<":
                while self.next().text != ">":
                    pass
            name = self.next().text
            if self.peek().text == ":":
                if self.objects:
                    self.objects[-1][2].add(name)
                self.next()
                self.binding_value(name)
            return
        start = self.peek(newlines=False)
        name = self.dotted_name()
        if self.objects and self.peek().text == ":":
            self.objects[-1][2].add(name)
        if name == "id" and self.peek().text == ":":
            self.next()
            self.next()
            return
        if self.peek().text == ":":
            self.next()
            self.binding_value(name)
        elif self.peek().text == "{":
            self.object_type(start, name)
            self.refuse_type(name)
            self.next()
            self.object_body(start, name)
        elif self.peek().text == "on" and self.peek(1).kind == "name":  # Behavior on x { }
            self.next()
            self.dotted_name()
            if self.peek().text == "{":
                self.next()
                self.object_members()

    def refuse_type(self, name):
        rule = REFUSED_TYPES.get(name.split(".")[-1])
        if rule:
            self.report(self.tokens[self.at - 1], rule, name)

    def object_type(self, token, name):
        """An object of type `name` starts at `token`: a tap handler outside the kit is reported."""
        if not self.kit and name.split(".")[-1] in TAP_TYPES:
            self.found.append((token.line, "tap", "TapHandler", "TapHandler"))

    def object_declaration(self):
        start = self.peek(newlines=False)
        name = self.dotted_name()
        self.object_type(start, name)
        if self.peek().text == "{":
            self.refuse_type(name)
            self.next()
            self.object_body(start, name)

    def object_body(self, token, name):
        """The members of an object just opened; an interactive kit item placed with no name is
        reported (a file's root object is named by the file's users)."""
        self.objects.append([name, token.line, set()])
        self.object_members()
        kind, line, bindings = self.objects.pop()
        naming = NAMING.get(kind.split(".")[-1])
        if self.objects and naming is not None and not (bindings & (naming | NAME_BINDINGS)):
            self.found.append((line, "unnamed", kind, kind))

    def starts_object(self):
        """At `Type {` or `Some.Type {`."""
        i = 0
        if self.peek(i, newlines=False).kind != "name":
            return False
        last = self.peek(i, newlines=False).text
        while self.peek(i + 1).text == "." and self.peek(i + 2).kind == "name":
            i += 2
            last = self.peek(i).text
        return last[:1].isupper() and self.peek(i + 1, newlines=False).text == "{"

    def binding_value(self, prop):
        if self.starts_object():
            self.object_declaration()
            return
        if self.peek(newlines=False).text == "{":
            self.report(self.next(newlines=False), "function", prop)
            self.skip_block()
            return
        if self.peek(newlines=False).text == "[":
            save = self.at
            self.next(newlines=False)
            self.skip_newlines()
            if self.starts_object():
                while True:
                    self.skip_newlines()
                    if self.peek().text in (",",):
                        self.next()
                        continue
                    if self.peek().text == "]" or self.peek().kind == "end":
                        self.next()
                        return
                    if self.starts_object():
                        self.object_declaration()
                    else:
                        self.next()
            self.at = save
        self.expression(prop)

    def expression(self, prop):
        depth = 0
        previous = None
        while True:
            t = self.peek()
            if t.kind == "end":
                return
            if depth == 0 and (t.text in (";", "}") or
                               (t.kind == "newline" and not self.continues(previous))):
                return
            self.next()
            if t.kind == "newline":
                continue
            if t.text in ("(", "["):
                depth += 1
            elif t.text in (")", "]"):
                depth -= 1
            elif t.text == "{":
                self.report(t, "function", prop)
                self.skip_block()
            elif t.text in CONDITION_OPERATORS:
                self.report(t, "condition", prop)
            elif t.text == "=>":
                self.report(t, "function", prop)
            elif t.kind == "name" and t.text in KEYWORDS and (previous is None or previous.text != "."):
                self.report(t, KEYWORDS[t.text], prop)
            elif t.kind == "name" and t.text in COLOUR_FUNCTIONS and previous is not None and previous.text == "." \
                    and self.tokens[self.at - 3].text == "Qt":
                self.found.append((t.line, "colour", prop, "Qt." + t.text))
            elif t.kind == "string" and prop not in NOT_SHOWN_STRINGS:
                self.report(t, "colour" if HEX_COLOUR.match(t.text) else "string", prop)
            elif t.kind == "number" and t.text not in FREE_NUMBERS:
                self.report(t, "number", prop)
            previous = t

    @staticmethod
    def continues(previous):
        """An expression goes on past a line end after a binary operator or a comma."""
        return previous is not None and previous.kind == "op" and previous.text not in (")", "]")


def read_allow_list(folder):
    entries, problems = [], []
    path = os.path.join(folder, ALLOW_FILE)
    if not os.path.exists(path):
        return entries, problems
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    for number, line in enumerate(lines, 1):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        parts = [p.strip() for p in line.split("|")]
        if len(parts) != 4 or not all(parts[:3]) or not parts[3]:
            problems.append(f"{path}:{number}: expected '<file>.qml | <property> | <literal> | <reason>'")
            continue
        entries.append({"file": os.path.join(folder, parts[0]), "prop": parts[1], "literal": parts[2],
                        "where": f"{path}:{number}", "used": False})
    return entries, problems


def collect(paths):
    qml, scripts = [], []
    for root in paths:
        if os.path.isfile(root):
            qml.append(root)
            continue
        for folder, _, files in os.walk(root):
            for name in sorted(files):
                if name.endswith(".qml"):
                    qml.append(os.path.join(folder, name))
                elif name.endswith((".js", ".mjs")):
                    scripts.append(os.path.join(folder, name))
    return sorted(qml), sorted(scripts)


def check(paths):
    """Returns the lines to print: one per problem."""
    qml, scripts = collect(paths)
    out = [f"{s}: function: a JavaScript file (logic belongs in the view model)" for s in scripts]
    allow = {}
    for folder in sorted({os.path.dirname(f) for f in qml}):
        entries, problems = read_allow_list(folder)
        out.extend(problems)
        allow[folder] = entries
    kits = {os.path.dirname(f) for f in qml if os.path.basename(f) == KIT_MARK}
    for path in qml:
        entries = allow[os.path.dirname(path)]
        for line, rule, prop, literal in Checker(path, kit=os.path.dirname(path) in kits).run():
            match = [e for e in entries if os.path.normpath(e["file"]) == os.path.normpath(path)
                     and e["prop"] == prop and e["literal"] == literal]
            if match:
                for e in match:
                    e["used"] = True
                continue
            out.append(f"{path}:{line}: {rule}: {prop}: {literal}")
    for entries in allow.values():
        out.extend(f"{e['where']}: allow-list entry matches nothing" for e in entries if not e["used"])
    return out


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    problems = check(argv[1:])
    for p in problems:
        print(p)
    qml, _ = collect(argv[1:])
    if not problems:
        print(f"qml rules: {len(qml)} QML files clean")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
