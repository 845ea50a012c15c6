#!/usr/bin/env bash
# Checks that the C and C++ files are laid out as .clang-format says.
#   scripts/check_format.sh              lists the files that differ; fails when any does
#   scripts/check_format.sh --fix        rewrites those files in place
#   scripts/check_format.sh [--fix] FILE...   only the files given
# CLANG_FORMAT names another clang-format binary (default: clang-format).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

fix=0
if [ "${1:-}" = --fix ]; then
  fix=1
  shift
fi
clang_format="${CLANG_FORMAT:-clang-format}"
command -v "$clang_format" >/dev/null || { echo "check_format: $clang_format not found (scripts/bootstrap.sh installs it)" >&2; exit 2; }

files=()
if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files '*.c' '*.h' '*.cpp')
fi
[ ${#files[@]} -gt 0 ] || exit 0

if [ "$fix" = 1 ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 16 -P "$(nproc)" "$clang_format" -i --style=file
  echo "check_format: ${#files[@]} files laid out"
  exit 0
fi

differ="$(printf '%s\0' "${files[@]}" |
  xargs -0 -n 1 -P "$(nproc)" sh -c '"$0" --style=file "$1" | cmp -s - "$1" || echo "$1"' "$clang_format" | sort)"
if [ -n "$differ" ]; then
  echo "$differ"
  echo "check_format: $(echo "$differ" | wc -l) of ${#files[@]} files differ from .clang-format" \
    "(scripts/check_format.sh --fix rewrites them)" >&2
  exit 1
fi
echo "check_format: ${#files[@]} files as .clang-format says"
