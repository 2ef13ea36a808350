#!/usr/bin/env bash
# Measures `make test` from a clean clone of this repository's HEAD, phase by phase, with the
# compiler cache off as in CI. CPU-seconds are GNU time's user + system of each phase (all the
# compilers, linkers and tests it waited for), which load on the machine hardly changes; wall
# time is printed beside them but depends on what else runs.
# Usage: scripts/measure-test.sh [JOBS] [DIR]    (JOBS defaults to nproc, DIR to a new /tmp folder)
set -euo pipefail
jobs=${1:-$(nproc)}
src=$(cd "$(dirname "$0")/.." && pwd)
dir=${2:-$(mktemp -d /tmp/vorn-measure.XXXXXX)}
mkdir -p "$dir"
rm -rf "$dir/vorn"
git clone -q "$src" "$dir/vorn"
cd "$dir/vorn"
export CCACHE_DISABLE=1

phases=(bootstrap build test-plain)
if make -n build-asan >/dev/null 2>&1; then
  phases+=(build-asan)
fi
phases+=(test-asan)

echo "measuring $(git rev-parse --short HEAD) in $dir/vorn with JOBS=$jobs on $(nproc) cores"
total_cpu=0
total_wall=0
printf '%-12s %10s %10s %10s %12s\n' phase user-s sys-s wall-s max-rss-MB
for phase in "${phases[@]}"; do
  if ! /usr/bin/time -f '%U %S %e %M' -o "$dir/$phase.time" make "$phase" JOBS="$jobs" >"$dir/$phase.log" 2>&1; then
    tail -n 40 "$dir/$phase.log"
    echo "measure-test: $phase failed (log: $dir/$phase.log)" >&2
    exit 1
  fi
  read -r user sys wall rss <"$dir/$phase.time"
  printf '%-12s %10.0f %10.0f %10.0f %12.0f\n' "$phase" "$user" "$sys" "$wall" "$((rss / 1024))"
  total_cpu=$(awk -v a="$total_cpu" -v u="$user" -v s="$sys" 'BEGIN { print a + u + s }')
  total_wall=$(awk -v a="$total_wall" -v w="$wall" 'BEGIN { print a + w }')
done
printf 'total: %.0f CPU-seconds (user + sys), %.0f s wall\n' "$total_cpu" "$total_wall"
for tree in build build-asan; do
  if [ -f "$tree/.ninja_log" ]; then
    python3 "$src/scripts/build-times.py" "$tree" >"$dir/$tree.times"
    echo "== $tree (per edge: $dir/$tree.times)"
    head -n 6 "$dir/$tree.times"
  fi
done
