#!/bin/sh
# Runs a command in a desktop session of its own: an X server on a display it picks itself
# (Xvfb -displayfd, so parallel runs never race for one), openbox managing it, and a private
# session bus. Stops them after; the command's status is the script's.
#   sh in_session.sh [--bare] <width>x<height> command args...
# --bare: the X server only, no window manager and no session bus.
set -u
bare=0
if [ "$1" = "--bare" ]; then bare=1; shift; fi
size="$1"; shift
dir=$(mktemp -d)
cleanup() {
  [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
xvfb=$!
tries=0
until [ -s "$dir/display" ]; do
  tries=$((tries + 1))
  if [ "$tries" -gt 200 ] || ! kill -0 "$xvfb" 2>/dev/null; then
    echo "in_session: the X server did not start" >&2; cat "$dir/xvfb.log" >&2; exit 1
  fi
  sleep 0.05
done
DISPLAY=":$(head -n 1 "$dir/display")"
export DISPLAY
# Mesa's software GL (llvmpipe) draws on one thread unless told otherwise: with a thread per core
# its workers spent about 2.8 times the CPU for a run 1.7 times as fast, and the tests run
# many sessions side by side.
LP_NUM_THREADS=${LP_NUM_THREADS:-1}
export LP_NUM_THREADS
if [ "$bare" = 1 ]; then "$@"; exit $?; fi
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  tries=$((tries + 1))
  if [ "$tries" -gt 200 ] || ! kill -0 "$wm" 2>/dev/null; then
    echo "in_session: openbox did not come up" >&2; exit 1
  fi
  sleep 0.05
done
dbus-run-session -- "$@"
