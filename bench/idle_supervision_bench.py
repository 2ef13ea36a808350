#!/usr/bin/env python3
"""Whole-process benchmark of idle supervision: wake-ups per minute (voluntary context switches,
summed over the process's threads from /proc/<pid>/task/*/status) of an idle `vorn` whose
supervisors watch stand-in agents, against an idle empty Qt event loop (the floor).

    xvfb-run -a dbus-run-session -- python3 bench/idle_supervision_bench.py build [--window 120]

The stand-in agents listen on 127.0.0.1:47893 and :8788 and prove this build's identity, so
`vorn` adopts them. Each process settles for --settle seconds before the window starts. The
default window is short for a quick run; the recorded figure uses two minutes.
"""
import argparse
import glob
import json
import os
import subprocess
import sys
import tempfile
import time

TOKEN = "bench-token"
BUILD = "212"


def switches(pid):
    total = 0
    for status in glob.glob(f"/proc/{pid}/task/*/status"):
        try:
            with open(status) as f:
                for line in f:
                    if line.startswith("voluntary_ctxt_switches:"):
                        total += int(line.split()[1])
        except FileNotFoundError:
            pass  # a thread that ended
    return total


def threads(pid):
    return len(glob.glob(f"/proc/{pid}/task/*"))


def measure(process, settle, window):
    time.sleep(settle)
    if process.poll() is not None:
        raise RuntimeError(f"{process.args[0]} ended with {process.returncode}")
    before = switches(process.pid)
    start = time.monotonic()
    time.sleep(window)
    after = switches(process.pid)
    elapsed = time.monotonic() - start
    if process.poll() is not None:
        raise RuntimeError(f"{process.args[0]} ended with {process.returncode}")
    return (after - before) * 60.0 / elapsed, threads(process.pid)


def wait_port(port, limit=20.0):
    import socket
    end = time.monotonic() + limit
    while time.monotonic() < end:
        with socket.socket() as s:
            if s.connect_ex(("127.0.0.1", port)) == 0:
                return
        time.sleep(0.05)
    raise RuntimeError(f"nothing listens on {port}")


def stop(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--window", type=float, default=20.0, help="seconds counted (120 for the recorded figure)")
    parser.add_argument("--settle", type=float, default=15.0, help="seconds before the window starts")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    vorn = os.path.join(build, "src", "app", "vorn")
    floor = os.path.join(build, "bench", "vorn_empty_event_loop")
    stand_in = os.path.join(build, "tests", "support", "vorn-stand-in-agent")

    with tempfile.TemporaryDirectory(prefix="vorn-idle-") as home:
        env = dict(os.environ)
        env.update(HOME=home, XDG_CONFIG_HOME=f"{home}/config", XDG_DATA_HOME=f"{home}/data",
                   XDG_STATE_HOME=f"{home}/state", XDG_CACHE_HOME=f"{home}/cache",
                   XDG_RUNTIME_DIR=f"{home}/run", VORN_HTTP_TOKEN=TOKEN)
        os.makedirs(f"{home}/run", mode=0o700)
        os.makedirs(f"{home}/config/Vorn")
        with open(f"{home}/config/Vorn/config.json", "w") as f:
            json.dump({"CFBundleVersion": BUILD, "CFBundleShortVersionString": "1.4"}, f)

        agents = []
        try:
            agents.append(subprocess.Popen([stand_in, "backend"], env=dict(env, VORN_BUILD_VERSION=BUILD)))
            agents.append(subprocess.Popen([stand_in, "whatsapp"], env=env))
            wait_port(47893)
            wait_port(8788)
            results = []
            for name, argv in (("empty Qt event loop (floor)", [floor]), ("idle vorn, supervisors on", [vorn])):
                process = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                try:
                    results.append((name, *measure(process, args.settle, args.window)))
                finally:
                    stop(process)
        finally:
            for agent in agents:
                stop(agent)

    floor_rate = results[0][1]
    print(f"window {args.window:.0f} s after {args.settle:.0f} s settling")
    for name, rate, count in results:
        print(f"{name:32} {rate:8.1f} wake-ups/min  {count:3d} threads  {rate - floor_rate:+8.1f} over the floor")


if __name__ == "__main__":
    sys.exit(main())
