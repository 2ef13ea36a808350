#!/usr/bin/env python3
"""Checks that view models read the core through their scope, over the C++ files of the view
models and the entry objects that make them (`*_model.cpp`, `*_model.h`, `*_entry.cpp`,
`*_entry.h`) of the given folders.

A view model reads a store's value with `scope_.read(observable)`, which follows it from then on
(ui/bridge/view_model_scope.h). Reported, each a value read without following it:
  get    `.get()` on a member of something else (`deps_.stores.accounts->numbers.get()`,
         `link.state.get()`, `s.status->serviceDown().get()`);
  deref  `*` before a store's observable (`*store.contacts`, `*card_->mode`);
  arrow  `->` after a store's observable (`store.contacts->empty()`).
A store's observable is a member or accessor declared `Observable<...>` or `Notified<...>` in the
sources (`--declared <folder>`, by default the `src` folder beside `tests`) and nowhere declared
as a pointer or an optional (whose `*` and `->` are its own). A view model's own
members (names ending in `_`, its smart pointers), single names (a local smart pointer or a
reference the code has just followed) and a map entry's `first` or `second` are not reported.

Exceptions sit in `view_model_reads_allow.txt` beside the files, one per line:
  <file> | <expression> | <reason>
e.g. `ask_bar_view_model.cpp | sources_.chat.turns | the first value of what only acts on a change`.
<expression> is the receiver as written, without `.get()`. Every entry needs a reason and must
still match something.

Usage: check_view_model_reads.py [--declared <folder>] <folder or file>...
exit status 1 when anything is reported
"""

import os
import re
import sys

ALLOW_FILE = "view_model_reads_allow.txt"
VIEW_MODEL_FILE = re.compile(r"_(model|entry)\.(cpp|h)$")
SEGMENT = r"[A-Za-z_]\w*(?:\(\))?"
CHAIN = SEGMENT + r"(?:\s*(?:\.|->)\s*" + SEGMENT + r")+"
GET = re.compile(r"(?<![\w.>])(" + CHAIN + r")\s*\.\s*get\s*\(\s*\)")
# A chain with `*` before it; a product's `*` follows a name, a bracket or a literal.
DEREF = re.compile(r"\*\s*(" + CHAIN + r")(?!\s*(?:\.|->|\(|\w))")
BEFORE_DEREF = re.compile(r"(?:^|[^\w)\]]|\b(?:return|co_return|co_await|co_yield|throw|case))\s*$")
ARROW = re.compile(r"(?<![\w.>])(" + CHAIN + r"|" + SEGMENT + r")\s*->")
DECLARED = re.compile(r"\b(?:Observable|Notified)<.*>\s*&?\s+([A-Za-z_]\w*)\s*(\()?")
# A member that is a pointer or an optional: `*` and `->` on a name declared so are its own.
POINTER = re.compile(r"(?:\*|\b(?:std::)?(?:unique_ptr|shared_ptr|optional)<.*>)\s+([A-Za-z_]\w*)\s*(?:;|=|\{)")
COMMENT_OR_STRING = re.compile(r"""//[^\n]*|/\*.*?\*/|"(?:[^"\\\n]|\\.)*"|'(?:[^'\\\n]|\\.)*'""", re.DOTALL)


def blank(match):
    """Comments and literals become spaces, keeping the lines where they were."""
    return re.sub(r"[^\n]", " ", match.group(0))


def declared_observables(folder):
    """Names of the members and accessors declared as observables under the folder (an accessor
    as `name()`)."""
    names, pointers = set(), set()
    for root, _, files in os.walk(folder):
        for name in files:
            if not name.endswith(".h"):
                continue
            with open(os.path.join(root, name), encoding="utf-8") as handle:
                for line in handle:
                    for match in DECLARED.finditer(line):
                        names.add(match.group(1) + ("()" if match.group(2) else ""))
                    if "Observable<" not in line and "Notified<" not in line:
                        pointers.update(match.group(1) for match in POINTER.finditer(line))
    return names - pointers


def last_segment(receiver):
    return re.split(r"\.|->", receiver)[-1]


def own_or_entry(receiver):
    """A view model's own member, or a map entry's half: not reported."""
    last = last_segment(receiver).removesuffix("()")
    return last.endswith("_") or last in ("first", "second")


def findings(text, observables=frozenset()):
    """(line, form, receiver) of every plain read of another object's member, in line order."""
    code = COMMENT_OR_STRING.sub(blank, text)
    found = []

    def report(end, form, receiver):
        receiver = re.sub(r"\s+", "", receiver)
        if not own_or_entry(receiver):
            found.append((code.count("\n", 0, end) + 1, form, receiver))

    for match in GET.finditer(code):
        report(match.end(), "get", match.group(1))
    for match in DEREF.finditer(code):
        before = code[max(0, match.start() - 12):match.start()]
        if BEFORE_DEREF.search(before) and last_segment(re.sub(r"\s+", "", match.group(1))) in observables:
            report(match.end(), "deref", match.group(1))
    for match in re.finditer(CHAIN, code):
        if match.start() > 0 and re.match(r"[\w.>]", code[match.start() - 1]):
            continue
        # Every `->` of the chain after an observable: the receiver up to it.
        pieces = re.split(r"(\s*(?:\.|->)\s*)", match.group(0))
        for index in range(2, len(pieces), 2):
            follows = pieces[index + 1].strip() if index + 1 < len(pieces) else None
            if follows is None:
                tail = code[match.end():]
                follows = "->" if re.match(r"\s*->", tail) else None
            if follows == "->" and pieces[index] in observables:
                report(match.start() + len("".join(pieces[:index + 1])), "arrow", "".join(pieces[:index + 1]))
    found.sort()
    return found


def read_allowed(folder):
    """{(file, receiver): [reason, used]} from the folder's allow file; malformed lines are errors."""
    path = os.path.join(folder, ALLOW_FILE)
    allowed, errors = {}, []
    if not os.path.exists(path):
        return allowed, errors
    with open(path, encoding="utf-8") as handle:
        for number, line in enumerate(handle, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            parts = [part.strip() for part in line.split("|")]
            if len(parts) != 3 or not all(parts):
                errors.append(f"{path}:{number}: expected <file> | <expression> | <reason>")
                continue
            allowed[(parts[0], parts[1])] = [parts[2], False]
    return allowed, errors


READS = {"get": "{}.get()", "deref": "*{}", "arrow": "{}->"}


def check_folder(folder, files, observables=frozenset()):
    allowed, problems = read_allowed(folder)
    for name in sorted(files):
        with open(os.path.join(folder, name), encoding="utf-8") as handle:
            text = handle.read()
        for line, form, receiver in findings(text, observables):
            entry = allowed.get((name, receiver))
            if entry:
                entry[1] = True
                continue
            problems.append(f"{os.path.join(folder, name)}:{line}: {form}: {READS[form].format(receiver)} reads "
                            f"without following; read it through the scope (scope_.read)")
    for (name, receiver), (reason, used) in sorted(allowed.items()):
        if not used:
            problems.append(f"{os.path.join(folder, ALLOW_FILE)}: unused exception {name} | {receiver}")
    return problems


def sources(paths):
    """{folder: [file names]} of the C++ files under the paths."""
    found = {}
    for path in paths:
        if os.path.isfile(path):
            found.setdefault(os.path.dirname(path) or ".", []).append(os.path.basename(path))
            continue
        for folder, _, names in os.walk(path):
            names = [n for n in names if VIEW_MODEL_FILE.search(n)]
            if names:
                found.setdefault(folder, []).extend(names)
    return found


def main(argv):
    args = argv[1:]
    declared = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "src")
    if len(args) >= 2 and args[0] == "--declared":
        declared, args = args[1], args[2:]
    if not args:
        print(__doc__)
        return 2
    observables = declared_observables(declared)
    problems = []
    for folder, files in sorted(sources(args).items()):
        problems.extend(check_folder(folder, files, observables))
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
