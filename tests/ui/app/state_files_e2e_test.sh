#!/bin/sh
# Vorn's own files replaced by what is not a file of its own (a FIFO, a folder, a 100 MB file):
# a live "vorn" against the loopback stand-in service still maps its panel, the replaced file is
# left in place or kept aside (never lost), and the rest of the state survives the run. Run under
# an X server and a session bus of its own (in_session.sh).
# sh state_files_e2e_test.sh path/to/vorn path/to/vorn-stand-in-agent version
vorn="$1"
agent="$2"
failed=0
fail() { echo "FAIL: $*"; failed=1; case_failed=1; }

. "$(dirname "$0")/e2e_lib.sh"
stand_in_env state-files-token "$3"
# The largest file anywhere under a folder, in bytes.
largest() { find "$1" -type f -printf '%s\n' 2>/dev/null | sort -n | tail -n 1; }

"$agent" backend >/dev/null 2>&1 &
agent_pid=$!
trap 'kill "$agent_pid" 2>/dev/null; rm -f "$VORN_STAND_IN_LOG"' EXIT
wait_for 20 grep -q "GET /health" "$VORN_STAND_IN_LOG" || true

for target in support/ui-session-state.json support/notification-center.json \
              support/attention-notification-receipts.json config/defaults.json config/config.json; do
  for kind in fifo folder large; do
    work=$(mktemp -d)
    export HOME="$work" XDG_CONFIG_HOME="$work/xdg-config" XDG_DATA_HOME="$work/xdg-data" QT_QPA_PLATFORM=xcb
    support="$XDG_DATA_HOME/Vorn"
    config="$XDG_CONFIG_HOME/Vorn"
    mkdir -p "$support" "$config"
    # What must survive: a stored default and the user's configuration.
    printf '{"vorn.probe.kept": true}' >"$config/defaults.json"
    printf '{"VornProbe": "kept"}' >"$config/config.json"
    case "$target" in
      support/*) file="$support/${target#support/}" ;;
      config/*) file="$config/${target#config/}" ;;
    esac
    rm -f "$file"
    case "$kind" in
      fifo) mkfifo "$file" ;;
      folder) mkdir "$file" ;;
      large) printf '{"a":' >"$file"; truncate -s 100M "$file" ;;
    esac
    what="$target as a $kind"
    case_failed=0

    "$vorn" >"$work/vorn.log" 2>&1 &
    pid=$!
    if ! wait_for 60 mapped; then
      fail "$what: the panel was not mapped"
      sed 's/^/  /' "$work/vorn.log" | tail -n 20
    fi
    kill -TERM "$pid" 2>/dev/null
    wait_for 20 sh -c "! kill -0 $pid" || { fail "$what: vorn did not end on SIGTERM"; kill -KILL "$pid"; }
    wait "$pid" 2>/dev/null

    case "$kind" in
      fifo) [ -p "$file" ] || fail "$what: the FIFO was not left in place" ;;
      folder) [ -d "$file" ] || fail "$what: the folder was not left in place" ;;
      large) [ "$(largest "$(dirname "$file")")" = 104857600 ] || fail "$what: the large file was lost" ;;
    esac
    if [ "$target" != config/defaults.json ]; then
      grep -q '"vorn.probe.kept": *true' "$config/defaults.json" || fail "$what: the stored default was lost"
    fi
    if [ "$target" != config/config.json ]; then
      [ "$(cat "$config/config.json")" = '{"VornProbe": "kept"}' ] || fail "$what: config.json changed"
    fi
    [ "$case_failed" -eq 0 ] && echo "ok: $what"
    rm -rf "$work"
  done
done
exit $failed
