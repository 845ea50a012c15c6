#!/usr/bin/env bash
# Builds everything and runs every test: the craft checks (include layering,
# and, when asked, clang-tidy and the layout); the whole
# suite on a release build; the Windows DLL and its tests under 32-bit Wine;
# then the unit tests again on a debug build under AddressSanitizer and
# UndefinedBehaviorSanitizer.
#   NORVEX_CHECK_FORMAT=0|1  check the layout with .clang-format (default 0
#                            until the tree is reformatted once with
#                            scripts/check_format.sh --fix)
#   NORVEX_CHECK_TIDY=0|1    run clang-tidy over the tree (default 0 until a
#                            whole-tree run is known clean and fits the CI time)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh

jobs=$(nproc)

scripts/check_layering.sh
if [ "${NORVEX_CHECK_FORMAT:-0}" = 1 ]; then
  scripts/check_format.sh
fi

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C build/release -j"$jobs"
if [ "${NORVEX_CHECK_TIDY:-0}" = 1 ]; then
  scripts/check_tidy.sh build/release  # after the build: some sources include generated headers
fi
ctest --test-dir build/release --output-on-failure -j"$jobs"

NORVEX_LINUX_BUILD=build/release scripts/windows/test.sh

cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNORVEX_SANITIZE=ON >/dev/null
ninja -C build/asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/asan -L unit --output-on-failure -j"$jobs"
