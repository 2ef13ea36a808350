#!/usr/bin/env bash
# Self-update against its floors, with peak memory: the streamed SHA-256 of a 256 MiB archive
# against sha256sum, and unpacking a 200 MB tree against tar --zstd -xf.
#   bench/update_bench.sh [build folder]
set -euo pipefail
build=${1:-build}
bench="$build/bench/vorn_update_bench"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {  # label, command...: wall seconds and peak RSS of the best of three
  local label=$1 best="" rss=""
  shift
  for _ in 1 2 3; do
    /usr/bin/time -f "%e %M" -o "$work/time" "$@" >/dev/null
    read -r seconds kb <"$work/time"
    if [ -z "$best" ] || awk "BEGIN{exit !($seconds < $best)}"; then best=$seconds rss=$kb; fi
    rm -rf "$work/out"
  done
  printf '%-40s %6s s  %7s KiB peak\n' "$label" "$best" "$rss"
}

head -c $((256 << 20)) /dev/urandom >"$work/archive"
run "vorn sha256 (256 MiB)" "$bench" sha256 "$work/archive"
run "sha256sum (floor)" sha256sum "$work/archive"

mkdir -p "$work/tree/Vorn/lib"
for i in $(seq 1 200); do head -c $((1 << 20)) /dev/urandom >"$work/tree/Vorn/lib/part-$i"; done
tar --zstd -cf "$work/tree.tar.zst" -C "$work/tree" Vorn
run "vorn unpack (200 MB tree)" "$bench" unpack "$work/tree.tar.zst" "$work/out"
run "tar --zstd -xf (floor)" bash -c "mkdir -p '$work/out' && tar --zstd -xf '$work/tree.tar.zst' -C '$work/out'"
