#!/bin/sh
# Runs `vorn --demo` on the desktop's accessibility bus and reads it as a screen reader does.
# Inside a session of its own (in_session.sh: X server, window manager, session bus): starts
# the accessibility bus launcher and its registry on that session bus, the app with Qt's bridge
# always on and a private home, then the reader script; stops them after.
#   sh on_the_bus.sh <vorn> <python3> <reader.py>
set -u
vorn="$1"; python="$2"; reader="$3"
dir=$(mktemp -d)
cleanup() {
  [ -n "${app:-}" ] && kill "$app" 2>/dev/null && wait "$app" 2>/dev/null
  [ -n "${bus:-}" ] && kill "$bus" 2>/dev/null && wait "$bus" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
mkdir -p "$dir/runtime"
chmod 700 "$dir/runtime"
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || { echo "on_the_bus: $launcher not found (at-spi2-core)" >&2; exit 1; }
XDG_RUNTIME_DIR="$dir/runtime" "$launcher" --launch-immediately >"$dir/bus.log" 2>&1 &
bus=$!
tries=0
# The launcher names itself on the session bus once the accessibility bus is up.
until dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; do
  tries=$((tries + 1))
  if [ "$tries" -gt 1200 ] || ! kill -0 "$bus" 2>/dev/null; then
    echo "on_the_bus: the accessibility bus did not come up" >&2; cat "$dir/bus.log" >&2; exit 1
  fi
  sleep 0.05
done
# A home of its own: the tour and the release notes already seen, so neither covers the home.
mkdir -p "$dir/home/.config/Vorn"
printf '{\n  "vorn.guide.v1": "finished",\n  "vorn.whatsNew.seen": "999.0.0"\n}\n' >"$dir/home/.config/Vorn/defaults.json"
HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config" XDG_DATA_HOME="$dir/home/.local/share" \
  XDG_CACHE_HOME="$dir/home/.cache" XDG_STATE_HOME="$dir/home/.local/state" XDG_RUNTIME_DIR="$dir/runtime" \
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 "$vorn" --demo >"$dir/app.log" 2>&1 &
app=$!
"$python" "$reader"
status=$?
if [ "$status" -ne 0 ]; then
  echo "--- the app's output" >&2; tail -n 50 "$dir/app.log" >&2
fi
exit "$status"
