#!/usr/bin/env python3
"""Whole-process benchmark of the idle panel: CPU time of `vorn --demo` shown and idle (only the
ambient animations moving: the star field, the placeholder hints, the glimmer) and then hidden,
each as a share of one core, against a minimal full-screen Qt Quick window idling with the same
renderer (the floor), for the software renderer and for GL (Mesa's llvmpipe under Xvfb), each
asked for explicitly, and for the renderer Vorn chooses on this machine when no variable asks
(the floor then draws with Qt Quick's own default; the choice Vorn logs is printed). A
second floor, the same window with one small mark stepping 15 times a second (`--ticking`), is
what drawing a frame at the ambient marks' rate costs by itself with that renderer.

    xvfb-run -a -s "-screen 0 1920x1080x24" dbus-run-session -- python3 bench/shown_idle_bench.py build [--renderer software] [--rounds 5]

CPU time is user + system of every thread the process had, from /proc/<pid>/stat (which keeps
the time of threads that ended); wall time beside it. Each figure is the median of --rounds runs.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

from bench_process import stop

TICK = os.sysconf("SC_CLK_TCK")
RENDERERS = {"software": {"QT_QUICK_BACKEND": "software"}, "gl": {"QSG_RHI_BACKEND": "opengl"}, "default": {}}
# Variables that choose a renderer; each row sets its own and clears the others.
RENDERER_VARIABLES = ("QT_QUICK_BACKEND", "QSG_RHI_BACKEND", "VORN_RENDERER")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK  # utime, stime


def frames(path):
    try:
        with open(path) as f:
            return sum(1 for line in f if line.startswith("frame "))
    except FileNotFoundError:
        return 0


def wait_frame(path, limit=30.0):
    end = time.monotonic() + limit
    while time.monotonic() < end:
        if frames(path):
            return
        time.sleep(0.01)
    raise RuntimeError(f"no first frame in {path}")


def share(process, window):
    if process.poll() is not None:
        raise RuntimeError(f"{process.args[0]} ended with {process.returncode}")
    before, start = cpu_seconds(process.pid), time.monotonic()
    time.sleep(window)
    after, wall = cpu_seconds(process.pid), time.monotonic() - start
    if process.poll() is not None:
        raise RuntimeError(f"{process.args[0]} ended with {process.returncode}")
    return (after - before) / wall


def renderer_line(errors):
    errors.seek(0)
    return next((line.split("] ", 1)[1].strip() for line in errors if "[renderer]" in line), "not logged")


def point_at(pid, env):
    """Moves the pointer to the middle of the process's largest shown window: the frames of a
    window under the pointer carry Qt Quick's hover delivery, as a user's panel does."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], env=env,
                           capture_output=True, text=True).stdout.split()
    best = None
    for window in found:
        geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], env=env,
                                  capture_output=True, text=True).stdout
        values = dict(line.split("=", 1) for line in geometry.split() if "=" in line)
        if "WIDTH" in values:
            area = int(values["WIDTH"]) * int(values["HEIGHT"])
            if best is None or area > best[0]:
                best = (area, int(values["X"]) + int(values["WIDTH"]) // 2, int(values["Y"]) + int(values["HEIGHT"]) // 2)
    if best is None:
        raise RuntimeError(f"no shown window of process {pid}")
    subprocess.run(["xdotool", "mousemove", str(best[1]), str(best[2])], env=env, check=True)


def run(argv, env, settle, window, hide=None, pointer=True):
    """Shown (and, with `hide`, hidden) shares of a core, and the renderer the process logged."""
    log = tempfile.mktemp(prefix="vorn-idle-frames-")
    with tempfile.TemporaryFile(mode="w+") as errors:
        process = subprocess.Popen(argv, env=dict(env, VORN_FRAME_LOG=log), stdout=subprocess.DEVNULL, stderr=errors)
        try:
            wait_frame(log)
            if pointer:
                point_at(process.pid, env)
            time.sleep(settle)
            shown = share(process, window)
            hidden = None
            if hide:
                subprocess.run(hide, env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                time.sleep(settle)
                hidden = share(process, window)
            return shown, hidden, renderer_line(errors)
        finally:
            stop(process)
            if os.path.exists(log):
                os.remove(log)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--window", type=float, default=30.0, help="seconds counted")
    parser.add_argument("--settle", type=float, default=4.0, help="seconds before counting")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--renderer", choices=sorted(RENDERERS), action="append")
    parser.add_argument("--vorn", help="the program measured (default: the build's src/app/vorn)")
    parser.add_argument("--before", help="an earlier build of vorn, measured in the same rounds, in turn with --vorn")
    parser.add_argument("--no-pointer", action="store_true", help="leave the pointer where it is (off the panel, most often)")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    vorn = os.path.abspath(args.vorn) if args.vorn else os.path.join(build, "src", "app", "vorn")
    floor = os.path.join(build, "bench", "vorn_minimal_window")
    with open("/proc/loadavg") as f:
        load = f.read().split()[:3]
    print(f"window {args.window:.0f} s after {args.settle:.0f} s settling, {args.rounds} rounds, load {' '.join(load)}")
    with tempfile.TemporaryDirectory(prefix="vorn-shown-idle-") as home:
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=f"{home}/config", XDG_DATA_HOME=f"{home}/data",
                   XDG_STATE_HOME=f"{home}/state", XDG_CACHE_HOME=f"{home}/cache", QT_QPA_PLATFORM="xcb")
        for name in RENDERER_VARIABLES:
            env.pop(name, None)
        for renderer in args.renderer or ["software", "gl", "default"]:
            renv = dict(env, **RENDERERS[renderer])
            floors, stepping, shown, hidden, earlier = [], [], [], [], []
            chosen, floor_chosen = "not logged", "not logged"
            pointer = not args.no_pointer
            for round_ in range(args.rounds):
                f, _, floor_chosen = run([floor], renv, args.settle, args.window, pointer=pointer)
                floors.append(f)
                stepping.append(run([floor, "--ticking"], renv, args.settle, args.window, pointer=pointer)[0])
                programs = ["now", "before"] if args.before else ["now"]
                for which in programs if round_ % 2 == 0 else reversed(programs):
                    if which == "before":
                        before = os.path.abspath(args.before)
                        earlier.append(run([before, "--demo"], renv, args.settle, args.window, pointer=pointer)[0])
                        continue
                    s, h, chosen = run([vorn, "--demo"], renv, args.settle, args.window, hide=[vorn, "--toggle"], pointer=pointer)
                    shown.append(s)
                    hidden.append(h)
            print(f"{renderer}: vorn drew with {chosen}; the floor with {floor_chosen}")
            if chosen.split(":")[0] != floor_chosen.split(":")[0]:
                print(f"{renderer}: the floor and vorn drew with different renderers: not comparable", file=sys.stderr)
            if earlier:
                b = statistics.median(earlier) * 100
                print(f"{renderer:8} before: shown idle {b:6.1f} % of one core; runs {', '.join(f'{v * 100:.1f}' for v in earlier)}")
            f, t, s, h = (statistics.median(v) * 100 for v in (floors, stepping, shown, hidden))
            print(f"{renderer:8} floor {f:6.1f} %   floor stepping {t:6.1f} %   shown idle {s:6.1f} % (+{s - f:.1f},"
                  f" {s / t if t else float('inf'):.1f}x stepping)   hidden {h:6.1f} % (+{h - f:.1f})"
                  f"   of one core; shown runs {', '.join(f'{v * 100:.1f}' for v in shown)}")


if __name__ == "__main__":
    sys.exit(main())
