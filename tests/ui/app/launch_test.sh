#!/bin/sh
# The vorn executable refuses bad arguments and a missing display with a message and a
# non-zero exit status, never a crash.
# sh launch_test.sh path/to/vorn
vorn="$1"
failed=0
out=$(mktemp)
trap 'rm -f "$out"' EXIT

# expect <status> <text in stderr> <command...>
expect() {
  want_status="$1"; want_text="$2"; shift 2
  "$@" >/dev/null 2>"$out"
  status=$?
  if [ "$status" -ne "$want_status" ] || ! grep -qF "$want_text" "$out"; then
    echo "FAIL: $* -> status $status (want $want_status), stderr:"; cat "$out"
    failed=1
  else
    echo "ok: $* -> $status"
  fi
}

expect 2 'unknown argument "--bogus"' "$vorn" --bogus
expect 2 'usage: vorn [--demo]' "$vorn" --demo extra
# --help: the usage on standard output, status 0, nothing on standard error.
help=$("$vorn" --help 2>"$out")
status=$?
if [ "$status" -ne 0 ] || [ "$help" != 'usage: vorn [--demo] [--toggle] [--overlay-dev] [URL]' ] || [ -s "$out" ]; then
  echo "FAIL: $vorn --help -> status $status, stdout: $help, stderr:"; cat "$out"
  failed=1
else
  echo "ok: $vorn --help -> 0"
fi
expect 1 'no display to show the window on' env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$vorn" --demo
expect 1 "no display to show the window on" env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY=wayland-0 "$vorn" --demo
expect 1 'vorn: cannot open a window' env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:4711 "$vorn" --demo
exit $failed
