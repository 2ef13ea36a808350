#!/bin/bash
# Swaps a staged Vorn build in once the running one has quit, proves it through the local
# service, and puts the old build back when anything fails. Started in its own session with
#   PID NEW APP MNT DMG SUPPORT UID_N WANT PORT
# APP is <root>/current, NEW the unpacked tree, MNT the private folder holding the archive,
# the tree and this script; WANT is the new build. The service token comes in VORN_HTTP_TOKEN.
PID=$1 NEW=$2 APP=$3 MNT=$4 DMG=$5 SUPPORT=$6 UID_N=$7 WANT=$8 PORT=$9
tok=${VORN_HTTP_TOKEN-}
unset VORN_HTTP_TOKEN
START=${VORN_UPDATE_PID_START-}
unset VORN_UPDATE_PID_START
TRIES=${VORN_UPDATE_GATE_TRIES:-90}
PAUSE=${VORN_UPDATE_GATE_PAUSE:-1}
: "$UID_N"

LOG="$SUPPORT/logs/update.log"
mkdir -p -m 700 "$SUPPORT/logs" 2>/dev/null
say() { printf '%s %s\n' "$(date -u +%FT%TZ)" "$*" >>"$LOG" 2>/dev/null; }

ROOT=$(cd -P -- "${APP%/*}" 2>/dev/null && pwd) || ROOT=${APP%/*}
OLDNAME=$(readlink -- "$APP")
case "$OLDNAME" in
  /*) OLD=$OLDNAME ;;
  *) OLD="$ROOT/$OLDNAME" ;;
esac
TARGET="$ROOT/$WANT"
NEWPID=

cleanup() { rm -rf -- "$MNT" 2>/dev/null; }
stop_agents() {
  systemctl --user stop com.vorn.Vorn.backend.service com.vorn.Vorn.whatsapp.service \
    com.vorn.backend.service com.vorn.whatsapp.service >/dev/null 2>&1
}
# Starts a build's vorn in its own session and records its PID.
open_app() {
  setsid "$1/bin/vorn" </dev/null >/dev/null 2>&1 &
  NEWPID=$!
}
# Points current at a build folder name in one rename.
flip() {
  local link="$ROOT/.current.$$"
  rm -f -- "$link" 2>/dev/null
  ln -s -- "$1" "$link" 2>/dev/null && mv -fT -- "$link" "$APP" 2>/dev/null && return 0
  rm -f -- "$link" 2>/dev/null
  return 1
}
# The start time of a process (field 22 of /proc/PID/stat); empty once it is gone.
started_at() {
  local s
  s=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
  s=${s##*) }
  set -- $s
  printf '%s' "${20}"
}
rollback() {
  say "ROLLBACK: $1"
  if flip "$OLDNAME" || [ "$(readlink -- "$APP")" = "$OLDNAME" ]; then
    restored=1
  else
    restored=
    say "FATAL: could not restore $OLD"
  fi
  if [ -n "$NEWPID" ]; then
    exe=$(readlink "/proc/$NEWPID/exe" 2>/dev/null)
    case "$exe" in
      "$TARGET"/*) kill "$NEWPID" 2>/dev/null ;;
    esac
  fi
  stop_agents
  sleep 1
  if [ -n "$restored" ]; then
    rm -rf -- "$TARGET" 2>/dev/null
  fi
  cleanup
  open_app "$OLD"
  exit 1
}

say "update starting (pid $PID, want build $WANT)"
stop_agents

[ -n "$START" ] || START=$(started_at "$PID")
if [ -n "$START" ]; then
  while [ "$(started_at "$PID")" = "$START" ]; do sleep 0.3; done
fi

# A leftover folder of the new build's name goes first, unless current names it.
if [ -n "$OLDNAME" ] && [ -n "$WANT" ] && [ "$TARGET" != "$OLD" ] && { [ -e "$TARGET" ] || [ -L "$TARGET" ]; }; then
  rm -rf -- "$TARGET" 2>/dev/null
fi
if [ -z "$OLDNAME" ] || [ -z "$WANT" ] || [ "$TARGET" = "$OLD" ] || ! mv -T -- "$NEW" "$TARGET" 2>/dev/null; then
  say "copy failed, old app untouched"
  cleanup
  open_app "$APP"
  exit 1
fi

if ! flip "$WANT"; then
  rollback "could not move new bundle into place"
fi

rm -rf -- "$SUPPORT/pycache.noindex" "$SUPPORT/pycache" 2>/dev/null

open_app "$APP"

passed=
for ((i = 0; i < TRIES; i++)); do
  if VORN_HTTP_TOKEN="$tok" "$OLD/bin/vorn" --probe-service "$PORT" "$WANT" </dev/null >/dev/null 2>&1; then
    passed=1
    break
  fi
  sleep "$PAUSE"
done
if [ -z "$passed" ]; then
  rollback "health gate failed (wanted build $WANT)"
fi

say "update OK -> build $WANT"
case "$OLD" in
  "$ROOT"/?*) rm -rf -- "$OLD" 2>/dev/null ;;
esac
cleanup
exit 0
