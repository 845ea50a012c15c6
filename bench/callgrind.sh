#!/usr/bin/env bash
# Instructions per operation of the fresh BR Code benchmarks, counted by
# callgrind: unlike time, the count does not move with the machine's load, so
# a change to the build or parse path can be judged before and after.
#   bench/callgrind.sh [benchmark ...]   (default: both fresh benchmarks)
# Each fresh operation constructs exactly one code object, so the count of
# TZOZuBRCode constructor calls is the number of operations measured.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${NORVEX_BENCH_BUILD:-$root/build-bench}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNORVEX_BENCH=ON -DNORVEX_TESTS=OFF >/dev/null
ninja -C "$build" norvex_pix_bench >/dev/null
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
[ $# -gt 0 ] || set -- BM_BRCode_FreshDynamicBuild BM_BRCode_FreshDynamicParse
for name in "$@"; do
  timeout 600 valgrind --tool=callgrind --callgrind-out-file="$out/$name" --toggle-collect="*$name*" \
    "$build/bench/norvex_pix_bench" --benchmark_filter="^$name\$" --benchmark_min_time=0.1 >/dev/null 2>&1
  total="$(callgrind_annotate "$out/$name" | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}')"
  operations="$(callgrind_annotate --tree=calling "$out/$name" |
    sed -n 's/.*> .*TZOZuBRCode::TZOZuBRCode() (\([0-9,]*\)x).*/\1/p' | head -1 | tr -d ,)"
  echo "$name: $((total / operations)) instructions per operation ($operations operations)"
done
