#!/bin/sh
# Runs a command with the desktop's accessibility bus up, as under a screen reader: inside a
# session of its own (in_session.sh), starts at-spi2-core's bus launcher on that session bus and
# runs the command with Qt's bridge always on, so the app's accessibility is active and sends its
# events; stops the launcher after. The command's status is the script's.
#   sh on_a11y_bus.sh command args...
set -u
dir=$(mktemp -d)
cleanup() {
  [ -n "${bus:-}" ] && kill "$bus" 2>/dev/null && wait "$bus" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
mkdir -p "$dir/runtime"
chmod 700 "$dir/runtime"
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || { echo "on_a11y_bus: $launcher not found (at-spi2-core)" >&2; exit 1; }
XDG_RUNTIME_DIR="$dir/runtime" "$launcher" --launch-immediately >"$dir/bus.log" 2>&1 &
bus=$!
tries=0
# The launcher names itself on the session bus once the accessibility bus is up.
until dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; do
  tries=$((tries + 1))
  if [ "$tries" -gt 1200 ] || ! kill -0 "$bus" 2>/dev/null; then
    echo "on_a11y_bus: the accessibility bus did not come up" >&2; cat "$dir/bus.log" >&2; exit 1
  fi
  sleep 0.05
done
XDG_RUNTIME_DIR="$dir/runtime" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@"
