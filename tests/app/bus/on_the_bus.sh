#!/bin/sh
# Runs `vorn --demo` on the desktop's accessibility bus and reads it as a screen reader does.
# Inside a session of its own with the accessibility bus up (in_session.sh, then
# on_a11y_bus.sh): the app with a private home, then the reader script; stops the app after.
#   sh on_a11y_bus.sh sh on_the_bus.sh <vorn> <python3> <reader.py>
set -u
vorn="$1"; python="$2"; reader="$3"
dir=$(mktemp -d)
cleanup() {
  [ -n "${app:-}" ] && kill "$app" 2>/dev/null && wait "$app" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
# A home of its own: the tour and the release notes already seen, so neither covers the home.
mkdir -p "$dir/home/.config/Vorn"
printf '{\n  "vorn.guide.v1": "finished",\n  "vorn.whatsNew.seen": "999.0.0"\n}\n' >"$dir/home/.config/Vorn/defaults.json"
HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config" XDG_DATA_HOME="$dir/home/.local/share" \
  XDG_CACHE_HOME="$dir/home/.cache" XDG_STATE_HOME="$dir/home/.local/state" \
  QT_ACCESSIBILITY=1 "$vorn" --demo >"$dir/app.log" 2>&1 &
app=$!
"$python" "$reader"
status=$?
if [ "$status" -ne 0 ]; then
  echo "--- the app's output" >&2; tail -n 50 "$dir/app.log" >&2
fi
exit "$status"
