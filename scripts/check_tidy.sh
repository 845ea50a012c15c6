#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy (bugprone and performance
# checks the tree passes; any finding fails) on the product's sources and the
# stand-ins, from the compile database of a build folder.
#   scripts/check_tidy.sh [BUILD_DIR] [FILE_REGEX]
# BUILD_DIR defaults to build/release; it must have been configured (CMake
# writes compile_commands.json there). FILE_REGEX narrows the sources checked.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/release}"
files="${2:-^$root/(platform|pix|tef|host|sim)/}"

[ -f "$build/compile_commands.json" ] ||
  { echo "check_tidy: no compile_commands.json in $build (configure it with CMake first)" >&2; exit 2; }
command -v run-clang-tidy >/dev/null || { echo "check_tidy: run-clang-tidy not found (scripts/bootstrap.sh installs it)" >&2; exit 2; }

# Generated sources (the embedded API description) are compiled from the
# build folder and stay out of the regex above.
if run-clang-tidy -p "$build" -j "$(nproc)" -quiet "$files" >"$build/clang-tidy.log" 2>&1; then
  echo "check_tidy: no findings"
else
  sed 's/\x1b\[[0-9;]*m//g' "$build/clang-tidy.log" | grep -E 'warning:|error:' | sort -u
  echo "check_tidy: findings above (whole output in $build/clang-tidy.log)" >&2
  exit 1
fi
