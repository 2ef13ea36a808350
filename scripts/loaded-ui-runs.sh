#!/usr/bin/env bash
# Runs the `ui` test suites RUNS times (default 10) on a loaded machine: LOAD busy loops (default
# as many as the machine has cores; 0 on a machine that others already load) compete with them at
# the same priority. Prints each run's load average; stops at the first failed run.
# Usage: [LOAD=n] scripts/loaded-ui-runs.sh [RUNS] [BUILD] [JOBS]   (BUILD: build, JOBS: 6)
set -euo pipefail
runs=${1:-10}
tree=${2:-build}
jobs=${3:-6}
loops=()
stop() { for pid in "${loops[@]}"; do kill "$pid" 2>/dev/null || true; done; }
trap stop EXIT
for _ in $(seq "${LOAD:-$(nproc)}"); do
  sh -c 'while :; do :; done' &
  loops+=($!)
done
for run in $(seq "$runs"); do
  start=$(date +%s)
  if ! ctest --test-dir "$tree" -L ui -j "$jobs" --output-on-failure --timeout 600 >"/tmp/loaded-ui-run-$run.log" 2>&1; then
    tail -n 60 "/tmp/loaded-ui-run-$run.log"
    echo "loaded-ui-runs: run $run of $runs failed (log: /tmp/loaded-ui-run-$run.log)" >&2
    exit 1
  fi
  echo "run $run of $runs: $(grep -E 'tests passed' "/tmp/loaded-ui-run-$run.log") in $(( $(date +%s) - start )) s, load $(cut -d' ' -f1 /proc/loadavg)"
done
