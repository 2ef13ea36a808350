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
