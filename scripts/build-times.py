#!/usr/bin/env python3
"""Where a Ninja build's time went, from its .ninja_log: compile, link and other edges, then the
longest edges. Durations are wall time per edge (they grow with load; their shares hold)."""
import os
import sys


def kind(output):
    name = os.path.basename(output)
    if name.endswith((".o", ".obj")):
        return "compile"
    if name.endswith(".gch") or name.endswith(".pch"):
        return "pch"
    if name.endswith(".a"):
        return "archive"
    if "." not in name or name.endswith(".so"):
        return "link"
    return "other"


def main():
    tree = sys.argv[1] if len(sys.argv) > 1 else "build"
    top = int(sys.argv[2]) if len(sys.argv) > 2 else 30
    edges = {}
    with open(os.path.join(tree, ".ninja_log")) as log:
        for line in log:
            if line.startswith("#"):
                continue
            start, end, _mtime, output, _hash = line.rstrip("\n").split("\t")
            # The last record of an output is its latest build.
            edges[output] = (int(end) - int(start)) / 1000.0
    totals = {}
    counts = {}
    for output, seconds in edges.items():
        k = kind(output)
        totals[k] = totals.get(k, 0.0) + seconds
        counts[k] = counts.get(k, 0) + 1
    whole = sum(totals.values())
    print(f"{'kind':<10}{'edges':>8}{'seconds':>12}{'share':>8}")
    for k in sorted(totals, key=totals.get, reverse=True):
        print(f"{k:<10}{counts[k]:>8}{totals[k]:>12.0f}{100 * totals[k] / whole:>7.1f}%")
    print(f"{'all':<10}{len(edges):>8}{whole:>12.0f}")
    print()
    for output, seconds in sorted(edges.items(), key=lambda e: e[1], reverse=True)[:top]:
        print(f"{seconds:9.1f}  {kind(output):<8} {output}")


if __name__ == "__main__":
    main()
