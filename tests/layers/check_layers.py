#!/usr/bin/env python3
"""Refuses an #include that runs up the layers of src/.

LAYERS below is the one statement of the order, lowest first. A file may include headers of its
own layer and of the layers below it, never of one above. A file belongs to the longest folder
of the list its path starts with; an included header is placed the same way by the path it is
included as, so generated headers (`api/wire/loops.h`, `client/records/envelopes.h`) count for
the layer that generates them. Headers outside these folders (the standard library, Qt, system
headers, generated plugin tables) are not layered.

Usage: check_layers.py <src folder>     exit status 1 when an include runs up
       check_layers.py --order          the layers, lowest first, one a line
"""

import os
import re
import sys

# Lowest first. `platform/linux` implements the platform interfaces over Linux facilities and
# needs nothing above them; `ui` holds the QML modules and their view models; `app` builds the
# object graph.
LAYERS = [
    "runtime",
    "text",
    "api",
    "platform",
    "platform/linux",
    "client",
    "design",
    "state",
    "actions",
    "services",
    "demo",
    "surfaces",
    "ui",
    "app",
]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SOURCE = (".h", ".cpp")


def layer_of(path):
    """The index of the layer a path (relative to src) belongs to, or None."""
    best = None
    for index, folder in enumerate(LAYERS):
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(LAYERS[best]):
                best = index
    return best


def problems(src):
    found = []
    for root, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith(SOURCE):
                continue
            full = os.path.join(root, name)
            rel = os.path.relpath(full, src).replace(os.sep, "/")
            own = layer_of(rel)
            if own is None:
                continue
            with open(full, encoding="utf-8") as handle:
                text = handle.read()
            for match in INCLUDE.finditer(text):
                target = match.group(1)
                theirs = layer_of(target)
                if theirs is not None and theirs > own:
                    line = text.count("\n", 0, match.start()) + 1
                    found.append(f"{rel}:{line}: includes \"{target}\" of layer {LAYERS[theirs]}, "
                                 f"above its own layer {LAYERS[own]}")
    return found


def main(argv):
    if argv == ["--order"]:
        print("\n".join(LAYERS))
        return 0
    if len(argv) != 1 or not os.path.isdir(argv[0]):
        print(__doc__.strip().split("Usage: ")[1], file=sys.stderr)
        return 2
    found = problems(argv[0])
    for problem in found:
        print(problem)
    if found:
        print(f"{len(found)} include(s) run up the layers (order: {' < '.join(LAYERS)})")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
