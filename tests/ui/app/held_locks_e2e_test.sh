#!/bin/sh
# Each lock Vorn takes, held by another process of the user (flock): a live "vorn" against the
# loopback stand-in service still maps its panel and asks the service in the usual time, writes
# nothing under the held lock, and once the lock is let go the file holds both what was there and
# Vorn's change; SIGTERM then ends it with status 0. With the lock still held at SIGTERM, Vorn ends
# with status 0 within 2 s and one log line names what was not written.
# Run under an X server and a session bus of its own (in_session.sh).
# sh held_locks_e2e_test.sh path/to/vorn path/to/vorn-stand-in-agent version
vorn="$1"
agent="$2"
failed=0
fail() { echo "FAIL: $*"; failed=1; case_failed=1; }

. "$(dirname "$0")/e2e_lib.sh"
stand_in_env held-locks-token "$3"
# The session bus as Vorn's bus library names it: the server's GUID in its address.
bus_id=$(echo "$DBUS_SESSION_BUS_ADDRESS" | sed -n 's/.*guid=\([0-9a-f]*\).*/\1/p')

# The table, a row per lock: <lock> <the file it guards> <row name>; for each row, <name>_before
# writes what was there, <name>_both tells whether a file holds that and Vorn's change, <name>_kept
# is the log line of a change kept for later, <name>_lost the line of one not written.
set -- \
  support/notification-center.json.lock support/notification-center.json record
# The notification record: a scheduled backstop was there; Vorn records the bus it runs on.
record_before() {
  printf '%s' '{"version":1,"busId":"","server":"","shown":[],"scheduled":[{"identifier":"vorn-probe-kept",' \
    '"serverId":0,"postedAt":0,"title":"Kept","body":"","sound":false,"active":true,"category":"",' \
    '"thread":"","at":4102444800,"userInfo":{}}]}'
}
record_both() { grep -q '"identifier":"vorn-probe-kept"' "$1" && grep -q "\"busId\":\"$bus_id\"" "$1"; }
record_kept="keeping the notification record's change"
record_lost="the notification record's last change was not written to"

"$agent" backend >/dev/null 2>&1 &
agent_pid=$!
trap 'kill "$agent_pid" 2>/dev/null; rm -f "$VORN_STAND_IN_LOG"' EXIT
wait_for 20 grep -q . "$VORN_STAND_IN_LOG" || true
[ -n "$bus_id" ] || { echo "FAIL: no id of the session bus"; exit 1; }

in_place() { echo "$XDG_DATA_HOME/Vorn/${1#support/}"; }

while [ $# -ge 3 ]; do
  lock_name=$1 file_name=$2 row=$3
  shift 3
  for freed in yes no; do
    work=$(mktemp -d)
    export HOME="$work" XDG_CONFIG_HOME="$work/xdg-config" XDG_DATA_HOME="$work/xdg-data" QT_QPA_PLATFORM=xcb
    lock=$(in_place "$lock_name")
    file=$(in_place "$file_name")
    mkdir -p "$(dirname "$lock")" "$(dirname "$file")"
    "${row}_before" >"$file"
    cp "$file" "$work/before"
    eval "kept_line=\$${row}_kept lost_line=\$${row}_lost"
    what="$lock_name held, then $([ "$freed" = yes ] && echo "let go" || echo "still held at SIGTERM")"
    case_failed=0
    : >"$VORN_STAND_IN_LOG"

    # The other process: holds the lock until a line is written to its FIFO.
    mkfifo "$work/release"
    flock "$lock" cat "$work/release" >/dev/null &
    holder=$!
    wait_for 10 sh -c "! flock -n '$lock' true" || fail "$what: the lock was not taken by the other process"

    "$vorn" >"$work/vorn.log" 2>&1 &
    pid=$!
    wait_for 60 mapped || fail "$what: the panel was not mapped"
    wait_for 30 asked || fail "$what: the service was not asked"
    wait_for 30 grep -qF "$kept_line" "$work/vorn.log" || fail "$what: no line says the change is kept for later"
    cmp -s "$file" "$work/before" || fail "$what: the file was written while the lock was held"

    within=2
    if [ "$freed" = yes ]; then
      echo >"$work/release"
      wait "$holder"
      wait_for 30 "${row}_both" "$file" ||
        { fail "$what: the file does not hold both what was there and Vorn's change:"; sed 's/^/  /' "$file"; }
      within=20
    fi
    kill -TERM "$pid" 2>/dev/null
    ends_cleanly "$within" "$pid" "on SIGTERM"
    if [ "$freed" = no ]; then
      lost=$(grep -cF "$lost_line $file:" "$work/vorn.log")
      [ "$lost" -eq 1 ] || fail "$what: $lost log lines name what was not written (want 1)"
      cmp -s "$file" "$work/before" || fail "$what: the file was written while the lock was held"
      echo >"$work/release"
      wait "$holder"
    else
      grep -qF "$lost_line" "$work/vorn.log" && fail "$what: a line says a change was not written"
    fi
    [ "$case_failed" -eq 0 ] || sed 's/^/  /' "$work/vorn.log" | tail -n 20
    [ "$case_failed" -eq 0 ] && echo "ok: $what"
    rm -rf "$work"
  done
done
exit $failed
