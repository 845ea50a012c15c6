#!/usr/bin/env bash
# Builds everything and runs every test: the whole suite on a release build;
# the Windows DLL and its tests under 32-bit Wine; then the unit tests again on
# a debug build under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh

jobs=$(nproc)

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C build/release -j"$jobs"
ctest --test-dir build/release --output-on-failure -j"$jobs"

NORVEX_LINUX_BUILD=build/release scripts/windows/test.sh

cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNORVEX_SANITIZE=ON >/dev/null
ninja -C build/asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/asan -L unit --output-on-failure -j"$jobs"
