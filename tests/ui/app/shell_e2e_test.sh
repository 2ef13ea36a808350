#!/bin/sh
# The running application on a real X server and session bus, with no window manager
# (in_session.sh --bare under dbus-run-session): "vorn --demo" maps the full-screen panel with
# its window states and the focus; Super+K hides and shows it; focusing another program's window hides it; a second vorn
# brings the first up, "vorn --toggle" toggles it; a second vorn started with the sign-in callback
# URL hands it over and exits; SIGTERM ends it with status 0.
# sh shell_e2e_test.sh path/to/vorn
vorn="$1"
work=$(mktemp -d)
export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" QT_QPA_PLATFORM=xcb
failed=0
fail() { echo "FAIL: $*"; failed=1; }

. "$(dirname "$0")/e2e_lib.sh"
unmapped() { [ -z "$(panel_id)" ]; }
focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$(panel_id)" ]; }
# The panel's fade-in has ended: its window opacity is full (or no longer set).
opaque() {
  case "$(xprop -id "$(panel_id)" _NET_WM_WINDOW_OPACITY 2>/dev/null)" in
    *"not found"* | *4294967295*) return 0 ;;
  esac
  return 1
}

"$vorn" --demo >"$work/vorn.log" 2>&1 &
pid=$!
wait_for 20 mapped || fail "the panel was not mapped"
id=$(panel_id)
if [ -n "$id" ]; then
  geometry=$(xwininfo -id "$id" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
  screen=$(xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
  [ "$geometry" = "$screen" ] || fail "panel geometry $geometry, screen $screen"
  states=$(xprop -id "$id" _NET_WM_STATE)
  for state in _NET_WM_STATE_ABOVE _NET_WM_STATE_FULLSCREEN _NET_WM_STATE_STICKY _NET_WM_STATE_SKIP_TASKBAR; do
    echo "$states" | grep -q "$state" || fail "missing $state in: $states"
  done
  wait_for 15 focused || fail "the panel does not have the focus"
  wait_for 15 opaque || fail "the panel did not finish fading in"
fi

xdotool key super+k
wait_for 15 unmapped || fail "Super+K did not hide the panel"
xdotool key super+k
wait_for 15 mapped || fail "Super+K did not show the panel"

xev -name other >/dev/null 2>&1 &
other=$!
wait_for 15 xdotool search --onlyvisible --name '^other$' || fail "no other window"
xdotool search --name '^other$' | head -n 1 | xargs -r xdotool windowfocus 2>/dev/null
wait_for 15 unmapped || fail "focusing another window did not hide the panel"
kill "$other" 2>/dev/null

"$vorn" >"$work/second.log" 2>&1
status=$?
[ "$status" -eq 0 ] || { fail "a second vorn exited $status"; cat "$work/second.log"; }
wait_for 15 mapped || fail "a second vorn did not bring the panel up"
"$vorn" --toggle >/dev/null 2>&1 || fail "vorn --toggle failed"
wait_for 15 unmapped || fail "vorn --toggle did not hide the panel"
"$vorn" --toggle >/dev/null 2>&1
wait_for 15 mapped || fail "vorn --toggle did not show the panel"

"$vorn" vorn-auth://oauth/complete >"$work/callback.log" 2>&1
status=$?
[ "$status" -eq 0 ] || { fail "a second vorn with the sign-in callback exited $status"; cat "$work/callback.log"; }
kill -0 "$pid" 2>/dev/null || fail "the sign-in callback ended the first vorn"

kill -TERM "$pid"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || fail "SIGTERM: exit status $status"
if [ "$failed" -ne 0 ]; then echo "--- vorn log"; cat "$work/vorn.log"; fi
rm -rf "$work"
exit $failed
