#!/usr/bin/env python3
"""Whole-process benchmark of idle supervision: wake-ups per minute (voluntary context switches,
summed over every thread that lived during the window, sampled from /proc/<pid>/task/*/status)
of an idle `vorn` with its panel hidden, on sample data (--demo) and live (its supervisors
watching stand-in agents), against an idle empty Qt event loop (the floor).

    xvfb-run -a dbus-run-session -- python3 bench/idle_supervision_bench.py build [--window 120]

The stand-in agents listen on 127.0.0.1:47893 and :8788 and prove this build's identity, so
`vorn` adopts them; the backend holds GET /events open with a keep-alive comment every 30 s, and
the requests they log during each window are counted too (`--threads` lists them). Each process settles for --settle seconds before the window starts. The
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

from bench_process import stop

TOKEN = "bench-token"
BUILD = "212"


def task_switches(pid):
    """Voluntary context switches of each thread now, by thread id, with the thread's name."""
    out = {}
    for task in glob.glob(f"/proc/{pid}/task/*"):
        try:
            with open(f"{task}/status") as f:
                fields = dict(line.split(":", 1) for line in f if ":" in line)
            out[int(task.rsplit("/", 1)[1])] = (fields["Name"].strip(), int(fields["voluntary_ctxt_switches"]))
        except (FileNotFoundError, ProcessLookupError, KeyError, ValueError):
            pass  # a thread that ended while it was read
    return out


def logged(path):
    """The requests the stand-in agents logged so far, one line each."""
    try:
        with open(path) as f:
            return f.read().splitlines()
    except FileNotFoundError:
        return []


def measure(process, settle, window, hide=None, env=None, poll=0.05, requests=None):
    """Wake-ups a minute over the window, summed over every thread that lived during it: a
    thread present at the start counts from its count then, one born later from zero; one that
    ended counts up to its last sample (so at most `poll` of its life is missed). Gives the
    rate, the number of threads seen, the rate by thread name and the requests a minute the
    agents logged in `requests` during the window, by request."""
    time.sleep(settle)
    if hide and process.poll() is None:
        subprocess.run(hide, env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(settle)
    if process.poll() is not None:
        raise RuntimeError(f"{process.args[0]} ended with {process.returncode}")
    first = task_switches(process.pid)
    seen = len(logged(requests)) if requests else 0
    last = dict(first)
    start = time.monotonic()
    while time.monotonic() - start < window:
        time.sleep(poll)
        last.update(task_switches(process.pid))
    elapsed = time.monotonic() - start
    asked = logged(requests)[seen:] if requests else []
    if process.poll() is not None:
        raise RuntimeError(f"{process.args[0]} ended with {process.returncode}")
    by_name = {}
    total = 0
    for tid, (name, count) in last.items():
        woke = count - first.get(tid, (name, 0))[1]
        total += woke
        by_name[name] = by_name.get(name, 0) + woke
    scale = 60.0 / elapsed
    by_request = {}
    for line in asked:
        by_request[line] = by_request.get(line, 0) + 1
    return (total * scale, len(last), {name: n * scale for name, n in by_name.items() if n},
            {line: n * scale for line, n in by_request.items()})


def panel_shown(env):
    """Whether a window of vorn as large as the panel (wider than 1000) is mapped (xdotool)."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--classname", "vorn"], env=env,
                           capture_output=True, text=True).stdout.split()
    for window in found:
        geometry = subprocess.run(["xdotool", "getwindowgeometry", window], env=env, capture_output=True,
                                  text=True).stdout
        for line in geometry.splitlines():
            if "Geometry:" in line and int(line.split()[-1].split("x")[0]) > 1000:
                return True
    return False


def wait_port(port, limit=20.0):
    import socket
    end = time.monotonic() + limit
    while time.monotonic() < end:
        with socket.socket() as s:
            if s.connect_ex(("127.0.0.1", port)) == 0:
                return
        time.sleep(0.05)
    raise RuntimeError(f"nothing listens on {port}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--window", type=float, default=20.0, help="seconds counted (120 for the recorded figure)")
    parser.add_argument("--settle", type=float, default=15.0, help="seconds before the window starts")
    parser.add_argument("--threads", action="store_true", help="break each figure down by thread name")
    parser.add_argument("--vorn", help="the program measured (default: the build's src/app/vorn)")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    vorn = os.path.abspath(args.vorn) if args.vorn else os.path.join(build, "src", "app", "vorn")
    floor = os.path.join(build, "bench", "vorn_empty_event_loop")
    stand_in = os.path.join(build, "tests", "support", "vorn-stand-in-agent")

    with tempfile.TemporaryDirectory(prefix="vorn-idle-") as home:
        env = dict(os.environ)
        env.update(HOME=home, XDG_CONFIG_HOME=f"{home}/config", XDG_DATA_HOME=f"{home}/data",
                   XDG_STATE_HOME=f"{home}/state", XDG_CACHE_HOME=f"{home}/cache",
                   XDG_RUNTIME_DIR=f"{home}/run", VORN_HTTP_TOKEN=TOKEN,
                   VORN_STAND_IN_LOG=f"{home}/requests.log")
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
            runs = (("empty Qt event loop (floor)", [floor], False),
                    ("sample data, panel hidden", [vorn, "--demo"], True),
                    ("live, stand-in agents", [vorn], True))
            for name, argv, hides in runs:
                log = os.path.join(home, "frames")
                process = subprocess.Popen(argv, env=dict(env, VORN_FRAME_LOG=log), stdout=subprocess.DEVNULL,
                                           stderr=subprocess.DEVNULL)
                try:
                    # The panel shows itself at launch with sample data; hide it before counting
                    # (a live run may already have put it away: the toggle would show it).
                    hide = None
                    if hides:
                        time.sleep(args.settle)
                        if panel_shown(env):
                            hide = [vorn, "--toggle"]
                    results.append((name, *measure(process, args.settle, args.window, hide, env,
                                                   requests=env["VORN_STAND_IN_LOG"])))
                finally:
                    stop(process)
                    if os.path.exists(log):
                        os.remove(log)
        finally:
            for agent in agents:
                stop(agent)

    with open("/proc/loadavg") as f:
        load = " ".join(f.read().split()[:3])
    floor_rate = results[0][1]
    print(f"window {args.window:.0f} s after {args.settle:.0f} s settling, load {load}")
    for name, rate, count, by_name, by_request in results:
        print(f"{name:32} {rate:8.1f} wake-ups/min  {count:3d} threads  {rate - floor_rate:+8.1f} over the floor"
              f"  {sum(by_request.values()):5.1f} requests/min to the agents")
        if args.threads:
            for thread, n in sorted(by_name.items(), key=lambda kv: -kv[1]):
                print(f"    {thread:28} {n:8.1f}")
            for request, n in sorted(by_request.items(), key=lambda kv: -kv[1]):
                print(f"    {request:40} {n:6.1f} a minute")


if __name__ == "__main__":
    sys.exit(main())
