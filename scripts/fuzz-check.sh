#!/usr/bin/env bash
# Runs every libFuzzer target of a `make fuzz` tree for a bounded time, from its seed corpus in
# fuzz/corpus/<target>. New inputs go to <tree>/corpus/<target> (the seeds are never written);
# what a target finds goes to <tree>/crash-<target>-*. Prints each target's runs; fails when a
# target finds a crash, a leak, undefined behaviour, an input slower than 30 s or more than 4 GB of
# memory.
#   scripts/fuzz-check.sh [tree]        FUZZ_SECONDS=60 by default, per target
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tree=$(cd "${1:-$root/build-fuzz}" && pwd)
seconds=${FUZZ_SECONDS:-60}
status=0
for seeds in "$root"/fuzz/corpus/*/; do
  target=$(basename "$seeds")
  program="$tree/fuzz/$target"
  if [ ! -x "$program" ]; then
    echo "fuzz-check: $target: not built" >&2
    status=1
    continue
  fi
  scratch="$tree/corpus/$target"
  log="$tree/fuzz-$target.log"
  mkdir -p "$scratch"
  if UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 "$program" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 -print_final_stats=1 \
      -artifact_prefix="$tree/crash-$target-" "$scratch" "$seeds" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    echo "fuzz-check: $target: ${runs:-?} runs in ${seconds} s, nothing found"
  else
    echo "fuzz-check: $target: FAILED, see $log" >&2
    status=1
  fi
done
exit $status
