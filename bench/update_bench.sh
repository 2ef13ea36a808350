#!/usr/bin/env bash
# Self-update against its floors, with peak memory: the streamed SHA-256 of a 256 MiB archive
# against sha256sum and openssl dgst -sha256, and unpacking a 200 MB tree against tar --zstd -xf.
# Each command runs five times, interleaved; medians of wall time, CPU time (user + system) and
# peak resident memory, and the load average at the start and the end.
#   bench/update_bench.sh [build folder] [runs]     (writes nothing into the build folder)
set -euo pipefail
build=${1:-build}
runs=${2:-5}
bench="$build/bench/vorn_update_bench"
[ -x "$bench" ] || { echo "no $bench: build the vorn_update_bench target" >&2; exit 1; }
# The files take about 650 MB: in a temporary folder of their own (VORN_BENCH_TMP, else TMPDIR,
# else /var/tmp, which is on disk where /tmp may be memory), removed at the end whatever happens.
work=$(mktemp -d -p "${VORN_BENCH_TMP:-${TMPDIR:-/var/tmp}}" vorn-update-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT INT TERM

labels=()
commands=()
add() {  # label, command line (run by bash -c)
  labels+=("$1")
  commands+=("$2")
}

median() {  # numbers on stdin
  sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

measure() {  # runs every command $runs times, interleaved, then prints one line per command
  local i r
  for ((r = 0; r < runs; r++)); do
    for i in "${!commands[@]}"; do
      rm -rf "$work/out"
      /usr/bin/time -f "%e %U %S %M" -a -o "$work/times.$i" bash -c "${commands[$i]}" >/dev/null
    done
  done
  for i in "${!commands[@]}"; do
    local wall cpu rss
    wall=$(awk '{ print $1 }' "$work/times.$i" | median)
    cpu=$(awk '{ print $2 + $3 }' "$work/times.$i" | median)
    rss=$(awk '{ print $4 }' "$work/times.$i" | median)
    printf '%-34s %7s s wall  %7s s CPU  %8s KiB peak\n' "${labels[$i]}" "$wall" "$cpu" "$rss"
  done
  rm -f "$work"/times.*
  labels=()
  commands=()
}

echo "load at start: $(cat /proc/loadavg)"
echo "medians of $runs runs"

head -c $((256 << 20)) /dev/urandom >"$work/archive"
ours=$("$bench" sha256 "$work/archive")
floor=$(sha256sum "$work/archive" | cut -d' ' -f1)
[ "$ours" = "$floor" ] || { echo "the digests differ: $ours against $floor" >&2; exit 1; }
add "vorn sha256 (256 MiB)" "'$bench' sha256 '$work/archive'"
add "sha256sum (floor)" "sha256sum '$work/archive'"
add "openssl dgst -sha256 (floor)" "openssl dgst -sha256 '$work/archive'"
measure
rm -f "$work/archive"

mkdir -p "$work/tree/Vorn/lib"
for i in $(seq 1 200); do head -c $((1 << 20)) /dev/urandom >"$work/tree/Vorn/lib/part-$i"; done
tar --zstd -cf "$work/tree.tar.zst" -C "$work/tree" Vorn
rm -rf "$work/tree"
add "vorn unpack (200 MB tree)" "'$bench' unpack '$work/tree.tar.zst' '$work/out'"
add "tar --zstd -xf (floor)" "mkdir -p '$work/out' && tar --zstd -xf '$work/tree.tar.zst' -C '$work/out'"
measure

echo "load at end: $(cat /proc/loadavg)"
