#!/usr/bin/env bash
# Runs test suites RUNS times (default 10) on a loaded machine: LOAD busy loops (default as many
# as the machine has cores; 0 on a machine that others already load) compete with them at the
# same priority. Prints each run's load average; stops at the first failed run.
#   scripts/loaded-ui-runs.sh [RUNS] [BUILD] [JOBS]  the `ui` suites of BUILD (build), JOBS (6) at once
#   scripts/loaded-ui-runs.sh --app [RUNS]           the sanitized whole-app groups (build-asan), three at once
# TESTS=<regex> runs only the matching tests; a sanitized tree runs with the options of `make test`.
set -euo pipefail
if [[ ${1:-} == --app ]]; then
  shift
  runs=${1:-10}
  tree=build-asan
  jobs=3
  tests=${TESTS:-^vorn_app_}
else
  runs=${1:-10}
  tree=${2:-build}
  jobs=${3:-6}
  tests=${TESTS:-}
fi
select=(-L ui)
if [[ -n $tests ]]; then select+=(-R "$tests"); fi
if grep -q '^VORN_SANITIZE:BOOL=ON' "$tree/CMakeCache.txt" 2>/dev/null; then
  here=$(cd "$(dirname "$0")/.." && pwd)
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
  export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/tests/ui/lsan.supp:print_suppressions=0}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
fi
loops=()
stop() { for pid in "${loops[@]}"; do kill "$pid" 2>/dev/null || true; done; }
trap stop EXIT
for _ in $(seq "${LOAD:-$(nproc)}"); do
  sh -c 'while :; do :; done' &
  loops+=($!)
done
for run in $(seq "$runs"); do
  start=$(date +%s)
  log="/tmp/loaded-ui-run-$run.log"
  if ! ctest --test-dir "$tree" "${select[@]}" -j "$jobs" --output-on-failure --timeout 900 >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "loaded-ui-runs: run $run of $runs failed (log: $log)" >&2
    exit 1
  fi
  echo "run $run of $runs: $(grep -E 'tests passed' "$log") in $(( $(date +%s) - start )) s, load $(cut -d' ' -f1 /proc/loadavg)"
done
