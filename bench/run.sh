#!/usr/bin/env bash
# Builds the benchmarks in their own optimised build folder and runs the Pix
# one (BR Code and charge JSON), then measures pix-utils (the reference BR
# Code library, run by node) on the same codes and prints both side by side.
# Extra arguments go to Google Benchmark, e.g.
#   bench/run.sh --benchmark_filter=Charge
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${NORVEX_BENCH_BUILD:-$root/build-bench}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNORVEX_BENCH=ON -DNORVEX_TESTS=OFF >/dev/null
ninja -C "$build" norvex_pix_bench >/dev/null
"$build/bench/norvex_pix_bench" --benchmark_repetitions=5 --benchmark_out="$build/pix_bench.json" \
  --benchmark_out_format=json "$@"
if command -v node >/dev/null; then
  pix_utils="$("$root/tests/pix/client/brcode/interop/install_pix_utils.sh")"
  NODE_PATH="$pix_utils/node_modules" node "$root/bench/pix_utils_bench.js" "$build/pix_bench.json"
else
  echo "node not found: the pix-utils reference is not measured (run scripts/bootstrap.sh)" >&2
fi
