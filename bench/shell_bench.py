#!/usr/bin/env python3
"""Whole-process benchmark of the shell: start to first frame and resident memory of
`vorn --demo` as ratios to a minimal full-screen Qt Quick window with the same renderer (Qt
Quick's default, OpenGL through Mesa here, then the software renderer), and the summon latency
from `xdotool key super+k` and from `vorn --toggle` to the first frame shown (medians), and the
memory after a minute hidden with Super+K after that long hide against a short one (same rounds;
VORN_BENCH_ONLY=hidden runs only these, VORN_BENCH_HIDDEN_RENDERER=opengl or software asks for
a renderer in them; an earlier build's rounds are interleaved). Each
renderer is asked for explicitly (GL through QSG_RHI_BACKEND=opengl, the software renderer through
QT_QUICK_BACKEND=software); a third round sets neither, so Vorn draws with the renderer it chooses
on this machine and the floor chooses by the same rule (both choices are printed): every figure
compares two windows drawing with the same renderer. A second
`vorn` (an earlier build) is launched in the same rounds when given, so a change is measured
against the same floor and the same load; the load average is printed with each renderer's figures.

    xvfb-run -a -s "-screen 0 1920x1080x24" dbus-run-session -- python3 bench/shell_bench.py build [earlier-vorn]
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROUNDS = 5
SUMMONS = 20
# Variables that choose a renderer; each round sets its own and clears the others.
RENDERER_VARIABLES = ("QT_QUICK_BACKEND", "QSG_RHI_BACKEND", "VORN_RENDERER")
BACKENDS = ((("QSG_RHI_BACKEND", "opengl"), "GL renderer"), (("QT_QUICK_BACKEND", "software"), "software renderer"),
            (None, "Vorn's default renderer"))


def frames(path):
    try:
        with open(path) as f:
            return [int(line.split()[1]) for line in f if line.startswith("frame ")]
    except FileNotFoundError:
        return []


def wait_frames(path, count, limit=20.0):
    end = time.monotonic() + limit
    while time.monotonic() < end:
        seen = frames(path)
        if len(seen) >= count:
            return seen
        time.sleep(0.002)
    raise RuntimeError(f"no frame {count} in {path}")


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def cpu_ms(pid):
    """User + system time of every thread of the process so far."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) * 1000 / os.sysconf("SC_CLK_TCK")


def start(command, log, home, backend=None, errors=subprocess.DEVNULL):
    env = dict(os.environ, VORN_FRAME_LOG=log, HOME=home, XDG_CONFIG_HOME=f"{home}/config",
               XDG_DATA_HOME=f"{home}/data", QT_QPA_PLATFORM="xcb")
    for name in RENDERER_VARIABLES:
        env.pop(name, None)
    if backend:
        env[backend[0]] = backend[1]
    return subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=errors)


def chosen_renderer(command, home, backend=None):
    """The renderer line a program (`vorn --demo`, the minimal window) logs."""
    log = tempfile.mktemp(prefix="vorn-frames-")
    with tempfile.TemporaryFile(mode="w+") as errors:
        process = start(command, log, home, backend, errors)
        try:
            wait_frames(log, 1)
        finally:
            process.terminate()
            process.wait(10)
            if os.path.exists(log):
                os.remove(log)
        errors.seek(0)
        return next((line.split("] ", 1)[1].strip() for line in errors if "[renderer]" in line), "not logged")


def launch_round(command, home, backend=None):
    log = tempfile.mktemp(prefix="vorn-frames-")
    began = time.monotonic_ns()
    process = start(command, log, home, backend)
    try:
        first = wait_frames(log, 1)[0]
        at_frame = rss_kib(process.pid)
        cpu = cpu_ms(process.pid)
        time.sleep(5)
        later = rss_kib(process.pid)
    finally:
        process.terminate()
        process.wait(10)
        if os.path.exists(log):
            os.remove(log)
    return (first - began) / 1e6, at_frame, later, cpu


def summons(vorn, home, how):
    log = tempfile.mktemp(prefix="vorn-frames-")
    process = start([vorn, "--demo"], log, home)
    latencies = []
    try:
        wait_frames(log, 1)
        time.sleep(1)
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=f"{home}/config", QT_QPA_PLATFORM="xcb")
        for _ in range(SUMMONS):
            press = ["xdotool", "key", "super+k"] if how == "key" else [vorn, "--toggle"]
            subprocess.run(press, env=env, check=True)  # hides
            time.sleep(0.4)
            count = len(frames(log))
            began = time.monotonic_ns()
            subprocess.run(press, env=env, check=True)  # shows
            shown = wait_frames(log, count + 1)[count]
            latencies.append((shown - began) / 1e6)
            time.sleep(0.4)
    finally:
        process.terminate()
        process.wait(10)
        if os.path.exists(log):
            os.remove(log)
    return statistics.median(latencies)


HIDDEN_ROUNDS = 3
LONG_HIDE = 65  # seconds: past the hidden panel's release on the 30 s beat
# VORN_BENCH_HIDDEN_RENDERER=opengl or software asks both windows of the hidden rounds for that renderer.
HIDDEN_BACKENDS = {"opengl": (("QSG_RHI_BACKEND", "opengl"), "GL renderer"),
                   "software": (("QT_QUICK_BACKEND", "software"), "software renderer")}
HIDDEN_BACKEND, HIDDEN_LABEL = HIDDEN_BACKENDS.get(os.environ.get("VORN_BENCH_HIDDEN_RENDERER", ""),
                                                   (None, "Vorn's default renderer"))


def press_key(home, vorn, how):
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=f"{home}/config", QT_QPA_PLATFORM="xcb")
    press = ["xdotool", "key", "super+k"] if how == "key" else [vorn, "--toggle"]
    subprocess.run(press, env=env, check=True)


def summon_ms(vorn, home, log):
    count = len(frames(log))
    began = time.monotonic_ns()
    press_key(home, vorn, "key")
    return (wait_frames(log, count + 1)[count] - began) / 1e6


def hidden_round(vorn, minimal, home):
    """Resident memory after a minute hidden (the minimal window: a minute shown), and Super+K to
    the first frame after a short hide and after that long one, in the same process."""
    log = tempfile.mktemp(prefix="vorn-frames-")
    floor = start(minimal, tempfile.mktemp(prefix="vorn-frames-"), home, HIDDEN_BACKEND)
    process = start([vorn, "--demo"], log, home, HIDDEN_BACKEND)
    try:
        wait_frames(log, 1)
        time.sleep(1)
        press_key(home, vorn, "key")  # hides
        time.sleep(0.4)
        short = summon_ms(vorn, home, log)
        time.sleep(0.4)
        press_key(home, vorn, "key")  # hides
        time.sleep(LONG_HIDE)
        hidden = rss_kib(process.pid)
        low = rss_kib(floor.pid)
        long = summon_ms(vorn, home, log)
    finally:
        for p in (process, floor):
            p.terminate()
            p.wait(10)
        if os.path.exists(log):
            os.remove(log)
    return hidden, low, short, long


def hidden_figures(vorns, minimal, home):
    """The hidden figures of each `vorn` given, their rounds interleaved."""
    rounds = {vorn: [] for vorn in vorns}
    for _ in range(HIDDEN_ROUNDS):
        for vorn in vorns:
            rounds[vorn].append(hidden_round(vorn, minimal, home))
    with open("/proc/loadavg") as f:
        load = f.read().split()[0]
    print(f"hidden for {LONG_HIDE} s ({HIDDEN_LABEL}, load average {load}):")
    for vorn, results in rounds.items():
        hidden, low, short, long = (statistics.median(r[i] for r in results) for i in range(4))
        print(f"  {vorn}: resident {hidden / 1024:.1f} MiB, minimal window {low / 1024:.1f} MiB, "
              f"+{(hidden - low) / 1024:.1f} MiB")
        print(f"    Super+K to first frame after a {LONG_HIDE} s hide {long:.1f} ms, after a 0.4 s hide {short:.1f} ms, "
              f"ratio {long / short:.2f} (medians of {HIDDEN_ROUNDS})")


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    vorn = os.path.join(build, "src/app/vorn")
    programs = {"minimal": [os.path.join(build, "bench/vorn_minimal_window")], "vorn": [vorn, "--demo"]}
    if len(sys.argv) > 2:
        programs["earlier vorn"] = [sys.argv[2], "--demo"]
    vorns = [vorn] + sys.argv[2:3]
    home = tempfile.mkdtemp(prefix="vorn-bench-")
    print(f"Vorn's default here: {chosen_renderer([vorn, '--demo'], home)}; "
          f"the minimal window's: {chosen_renderer(programs['minimal'], home)}")
    print(f"hidden rounds: vorn {chosen_renderer([vorn, '--demo'], home, HIDDEN_BACKEND)}; "
          f"the minimal window {chosen_renderer(programs['minimal'], home, HIDDEN_BACKEND)}")
    if os.environ.get("VORN_BENCH_ONLY") == "hidden":
        hidden_figures(vorns, programs["minimal"], home)
        return
    for backend, label in BACKENDS:
        results = {name: [] for name in programs}
        for _ in range(ROUNDS):
            for name, command in programs.items():
                results[name].append(launch_round(command, home, backend))
        med = {name: [statistics.median(r[i] for r in rounds) for i in range(4)] for name, rounds in results.items()}
        low = med["minimal"]
        with open("/proc/loadavg") as f:
            load = f.read().split()[0]
        print(f"{label} (load average {load}): minimal {low[0]:.0f} ms to the first frame, CPU {low[3]:.0f} ms, "
              f"resident {low[1] / 1024:.1f} MiB, 5 s later {low[2] / 1024:.1f} MiB")
        for name in programs:
            if name == "minimal":
                continue
            high = med[name]
            print(f"  {name}: start to first frame {high[0]:.0f} ms, ratio {high[0] / low[0]:.2f}; "
                  f"CPU to it (all threads) {high[3]:.0f} ms, ratio {high[3] / low[3]:.2f}")
            print(f"    resident at first frame {high[1] / 1024:.1f} MiB, +{(high[1] - low[1]) / 1024:.1f} MiB; "
                  f"5 s later {high[2] / 1024:.1f} MiB, +{(high[2] - low[2]) / 1024:.1f} MiB")
    hidden_figures(vorns, programs["minimal"], home)
    print(f"summon from Super+K to first frame: median {summons(vorn, home, 'key'):.1f} ms of {SUMMONS}")
    print(f"summon from vorn --toggle to first frame: median {summons(vorn, home, 'toggle'):.1f} ms of {SUMMONS}")


if __name__ == "__main__":
    main()
