#!/bin/sh
# Each file Vorn writes replaced by a FIFO, a folder and a symbolic link to the null device: a
# live "vorn" against the loopback stand-in service still maps its panel and asks the service,
# ends cleanly on SIGTERM, leaves the FIFO and folder in place and writes nothing through a link.
# The quit marker, written as Vorn quits, is put in place once the panel is up and Vorn is quit
# through the tray's "Quit Vorn": it ends with status 0 within 10 s.
# Run under an X server and a session bus of its own (in_session.sh).
# sh written_files_e2e_test.sh path/to/vorn path/to/vorn-stand-in-agent version path/to/vorn-tray-host-stand-in
vorn="$1"
agent="$2"
tray="$4"
failed=0
fail() { echo "FAIL: $*"; failed=1; case_failed=1; }

. "$(dirname "$0")/e2e_lib.sh"
stand_in_env written-files-token "$3"

"$agent" backend >/dev/null 2>&1 &
agent_pid=$!
"$tray" watch >/dev/null 2>&1 &
tray_pid=$!
trap 'kill "$agent_pid" "$tray_pid" 2>/dev/null; rm -f "$VORN_STAND_IN_LOG"' EXIT
wait_for 20 gdbus introspect --session --dest org.kde.StatusNotifierWatcher --object-path /StatusNotifierWatcher || true
wait_for 20 grep -q . "$VORN_STAND_IN_LOG" || true

for target in support/logs/vorn-app.log config-home/autostart/com.vorn.Vorn.desktop \
              config-home/autostart/com.vorn.Vorn.desktop.tmp support/ui-session-state.json \
              support/notification-center.json support/attention-notification-receipts.json \
              config/defaults.json support/agents/quit-requested; do
  for kind in fifo folder link; do
    work=$(mktemp -d)
    export HOME="$work" XDG_CONFIG_HOME="$work/xdg-config" XDG_DATA_HOME="$work/xdg-data" QT_QPA_PLATFORM=xcb
    case "$target" in
      support/*) file="$XDG_DATA_HOME/Vorn/${target#support/}" ;;
      config/*) file="$XDG_CONFIG_HOME/Vorn/${target#config/}" ;;
      config-home/*) file="$XDG_CONFIG_HOME/${target#config-home/}" ;;
    esac
    mkdir -p "$(dirname "$file")"
    take() {
      case "$kind" in
        fifo) mkfifo "$file" ;;
        folder) mkdir "$file" ;;
        link) ln -s /dev/null "$file" ;;
      esac
    }
    # Vorn clears the quit marker as it starts: that one is taken once it is up.
    quits=0
    case "$target" in *quit-requested) quits=1 ;; *) take ;; esac
    what="$target as a $kind"
    case_failed=0
    : >"$VORN_STAND_IN_LOG"

    "$vorn" >"$work/vorn.log" 2>&1 &
    pid=$!
    wait_for 60 mapped || fail "$what: the panel was not mapped"
    wait_for 30 asked || fail "$what: the service was not asked"
    if [ "$quits" -eq 1 ]; then
      take
      wait_for 20 "$tray" click "Quit Vorn" || fail "$what: the tray's Quit Vorn could not be clicked"
      how="after the tray's Quit" within=10
    else
      kill -TERM "$pid" 2>/dev/null
      how="on SIGTERM" within=20
    fi
    ends_cleanly "$within" "$pid" "$how"
    [ "$case_failed" -eq 0 ] || sed 's/^/  /' "$work/vorn.log" | tail -n 20

    case "$kind" in
      fifo) [ -p "$file" ] || fail "$what: the FIFO was not left in place" ;;
      folder) [ -d "$file" ] || fail "$what: the folder was not left in place" ;;
      link) [ -L "$file" ] || [ -f "$file" ] || fail "$what: the link became neither itself nor a file" ;;
    esac
    [ -c /dev/null ] || fail "$what: /dev/null is no longer the null device"
    [ "$case_failed" -eq 0 ] && echo "ok: $what"
    rm -rf "$work"
  done
done
exit $failed
