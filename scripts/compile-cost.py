#!/usr/bin/env python3
"""CPU-seconds (user + system of the compilers) of compiling some sources of a tree, as its
compile_commands.json has them, optionally with flags dropped or added: a measure of a flag's cost
on the objects it touches, with the compiler cache off. Objects go to a scratch folder in the tree.

    scripts/compile-cost.py build 'src/demo/' 'tests/ui/' --jobs 2 --drop -gz --add -g0

Each pattern is a substring of the source's path or its command (`vorn_state_tests.dir/` takes a
program's objects); --limit takes the first N matches.
"""
import argparse
import json
import os
import resource
import shlex
import subprocess
import sys
import time


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tree")
    parser.add_argument("patterns", nargs="+")
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--limit", type=int, default=0)
    parser.add_argument("--drop", action="append", default=[], help="a flag to leave out")
    parser.add_argument("--add", action="append", default=[], help="a flag to append")
    args = parser.parse_args()

    with open(os.path.join(args.tree, "compile_commands.json")) as f:
        entries = json.load(f)
    chosen = [e for e in entries if any(p in e["file"] or p in e["command"] for p in args.patterns)]
    if args.limit:
        chosen = chosen[: args.limit]
    if not chosen:
        sys.exit("compile-cost: no source matches")
    scratch = os.path.join(os.path.abspath(args.tree), "compile-cost")
    os.makedirs(scratch, exist_ok=True)
    env = dict(os.environ, CCACHE_DISABLE="1")

    commands = []
    for index, entry in enumerate(chosen):
        words = shlex.split(entry["command"])
        if os.path.basename(words[0]) == "ccache":
            words = words[1:]
        out = []
        skip = False
        for word in words:
            if skip:
                skip = False
                continue
            if word == "-o":
                skip = True
                continue
            if word in args.drop:
                continue
            out.append(word)
        out += args.add + ["-o", os.path.join(scratch, f"{index}.o")]
        commands.append((entry["directory"], out))

    start = time.monotonic()
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    running = []
    pending = list(commands)
    size = 0
    while pending or running:
        while pending and len(running) < args.jobs:
            directory, command = pending.pop(0)
            running.append(subprocess.Popen(command, cwd=directory, env=env))
        running[0].wait()
        if running[0].returncode != 0:
            sys.exit("compile-cost: a compile failed")
        running.pop(0)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    for index in range(len(commands)):
        path = os.path.join(scratch, f"{index}.o")
        size += os.path.getsize(path)
        os.remove(path)
    user = after.ru_utime - before.ru_utime
    system = after.ru_stime - before.ru_stime
    print(f"{len(commands)} objects: {user + system:.1f} CPU-s (user {user:.1f}, sys {system:.1f}), "
          f"{time.monotonic() - start:.0f} s wall, {size / 1e6:.1f} MB of objects; "
          f"load {open('/proc/loadavg').read().split()[0]}")


if __name__ == "__main__":
    main()
