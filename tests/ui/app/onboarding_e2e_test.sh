#!/bin/sh
# A first run on a real X server: "vorn", live, against a loopback stand-in service that says the
# user is not onboarded, opens the 500 x 580 onboarding window on the step the first load
# chooses (welcome: Google is not connected), and logs no QML warning.
# sh onboarding_e2e_test.sh path/to/vorn path/to/vorn-stand-in-agent version
vorn="$1"
agent="$2"
version="$3"
work=$(mktemp -d)
export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" QT_QPA_PLATFORM=xcb
failed=0
fail() { echo "FAIL: $*"; failed=1; }
. "$(dirname "$0")/e2e_lib.sh"
stand_in_env "onboarding-e2e-token" "$version"
rm -f "$VORN_STAND_IN_LOG"
export VORN_STAND_IN_ONBOARDED=0 VORN_STAND_IN_LOG="$work/requests.log"
window_id() { xdotool search --onlyvisible --name '^Vorn$' 2>/dev/null | head -n 1; }
mapped() { [ -n "$(window_id)" ]; }
on_welcome() { grep -q "Onboarding step: welcome" "$work/vorn.log"; }

"$agent" backend >"$work/agent.log" 2>&1 &
agent_pid=$!
wait_for 10 grep -q "GET /health" "$work/requests.log" || true
"$vorn" >"$work/vorn.log" 2>&1 &
pid=$!
wait_for 30 mapped || fail "the onboarding window was not mapped"
id=$(window_id)
if [ -n "$id" ]; then
  geometry=$(xwininfo -id "$id" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
  [ "$geometry" = "500x580" ] || fail "onboarding window geometry $geometry"
fi
wait_for 30 on_welcome || fail "the first load did not choose welcome"
grep -q "backend GET /profile" "$work/requests.log" || fail "the profile was never asked for"
grep -q "backend GET /connect/google/status" "$work/requests.log" || fail "the Google status was never asked for"

kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
kill "$agent_pid" 2>/dev/null
if grep -q '\.qml:[0-9]' "$work/vorn.log"; then
  fail "QML warnings on the first run:"
  grep '\.qml:[0-9]' "$work/vorn.log" | head -n 10
fi
if [ "$failed" -ne 0 ]; then
  echo "--- vorn log"; tail -n 40 "$work/vorn.log"
  echo "--- requests"; cat "$work/requests.log" 2>/dev/null
fi
rm -rf "$work"
exit "$failed"
