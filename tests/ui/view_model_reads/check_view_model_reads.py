#!/usr/bin/env python3
"""Checks that view models read the core through their scope, over the view models' C++ files
(`*_model.cpp`, `*_model.h`) of the given folders.

A view model reads a store's value with `scope_.read(observable)`, which follows it from then on
(ui/bridge/view_model_scope.h). Reported:
  get    `.get()` on a member of something else (`deps_.stores.accounts->numbers.get()`,
         `link.state.get()`, `s.status->serviceDown().get()`): a value read without following it.
A view model's own members (names ending in `_`, its smart pointers), single names (a local
smart pointer) and a map entry's `first` or `second` are not reported.

Exceptions sit in `view_model_reads_allow.txt` beside the files, one per line:
  <file> | <expression> | <reason>
e.g. `ask_bar_view_model.cpp | sources_.chat.turns | the first value of what only acts on a change`.
<expression> is the receiver as written, without `.get()`. Every entry needs a reason and must
still match something.

Usage: check_view_model_reads.py <folder or file>...     exit status 1 when anything is reported
"""

import os
import re
import sys

ALLOW_FILE = "view_model_reads_allow.txt"
VIEW_MODEL_FILE = re.compile(r"_model\.(cpp|h)$")
SEGMENT = r"[A-Za-z_]\w*(?:\(\))?"
GET = re.compile(r"(?<![\w.>])(" + SEGMENT + r"(?:\s*(?:\.|->)\s*" + SEGMENT + r")+)\s*\.\s*get\s*\(\s*\)")
COMMENT_OR_STRING = re.compile(r"""//[^\n]*|/\*.*?\*/|"(?:[^"\\\n]|\\.)*"|'(?:[^'\\\n]|\\.)*'""", re.DOTALL)


def blank(match):
    """Comments and literals become spaces, keeping the lines where they were."""
    return re.sub(r"[^\n]", " ", match.group(0))


def findings(text):
    """(line, receiver) of every plain read of another object's member."""
    code = COMMENT_OR_STRING.sub(blank, text)
    found = []
    for match in GET.finditer(code):
        receiver = re.sub(r"\s+", "", match.group(1))
        last = re.split(r"\.|->", receiver)[-1].removesuffix("()")
        if last.endswith("_") or last in ("first", "second"):
            continue
        found.append((code.count("\n", 0, match.end()) + 1, receiver))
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


def check_folder(folder, files):
    allowed, problems = read_allowed(folder)
    for name in sorted(files):
        with open(os.path.join(folder, name), encoding="utf-8") as handle:
            text = handle.read()
        for line, receiver in findings(text):
            entry = allowed.get((name, receiver))
            if entry:
                entry[1] = True
                continue
            problems.append(f"{os.path.join(folder, name)}:{line}: get: {receiver}.get() reads without "
                            f"following; read it through the scope (scope_.read)")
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
    if len(argv) < 2:
        print(__doc__)
        return 2
    problems = []
    for folder, files in sorted(sources(argv[1:]).items()):
        problems.extend(check_folder(folder, files))
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
