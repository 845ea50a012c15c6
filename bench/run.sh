#!/usr/bin/env bash
# Builds the benchmarks in their own optimised build folder and runs the Pix
# one (BR Code and charge JSON). Extra arguments go to Google Benchmark, e.g.
#   bench/run.sh --benchmark_filter=Charge
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${NORVEX_BENCH_BUILD:-$root/build-bench}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNORVEX_BENCH=ON -DNORVEX_TESTS=OFF >/dev/null
ninja -C "$build" norvex_pix_bench >/dev/null
exec "$build/bench/norvex_pix_bench" "$@"
