# Helpers the end-to-end scripts share; sourced, not run.

# wait_for <seconds> <command...>: polls until the command succeeds
wait_for() {
  limit=$(( $1 * 10 )); shift
  i=0
  while [ $i -lt $limit ]; do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.1; i=$((i + 1))
  done
  return 1
}

# The panel's window while it is mapped; mapped: whether it is.
panel_id() { xdotool search --onlyvisible --name '^Vorn$' 2>/dev/null | head -n 1; }
mapped() { [ -n "$(panel_id)" ]; }

# stand_in_env <token> <version>: a free loopback port, the token and version for the stand-in
# service and vorn, an onboarded stand-in and the file it logs its requests to.
stand_in_env() {
  VORN_HTTP_PORT=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  export VORN_HTTP_PORT VORN_HTTP_TOKEN="$1" VORN_BUILD_VERSION="$2"
  export VORN_STAND_IN_ONBOARDED=1 VORN_STAND_IN_LOG="$(mktemp)"
}

# asked: whether vorn asked the stand-in service who the user is.
asked() { grep -q "GET /profile" "$VORN_STAND_IN_LOG"; }

# ends_cleanly <seconds> <pid> <how>: waits that long for vorn to end, and fails the case ($what,
# with the script's fail) unless it ends with status 0; one still running then is killed.
ends_cleanly() {
  if wait_for "$1" sh -c "! kill -0 $2"; then
    wait "$2"
    status=$?
    [ "$status" -eq 0 ] || fail "$what: vorn ended with status $status $3"
  else
    fail "$what: vorn did not end within $1 s $3"
    kill -KILL "$2"
    wait "$2" 2>/dev/null
  fi
}
