#!/bin/sh
# Runs a command on the current X display with openbox managing it, and stops openbox after.
# Fails when openbox does not come up within 30 s.
set -u
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
tries=0
until xdotool get_desktop >/dev/null 2>&1; do
  tries=$((tries + 1))
  if [ "$tries" -gt 300 ] || ! kill -0 "$wm" 2>/dev/null; then
    echo "with_window_manager: openbox did not come up" >&2
    kill "$wm" 2>/dev/null
    exit 1
  fi
  sleep 0.1
done
VORN_WINDOW_MANAGER=openbox "$@"
status=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit "$status"
