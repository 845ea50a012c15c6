#!/usr/bin/env bash
# Installs pix-utils 2.8.2 (the reference BR Code library of the
# interoperability test and the benchmark) with npm, from the pinned lock
# file beside this script, into a folder of its own:
#   $NORVEX_PIX_UTILS_DIR, or ~/.cache/norvex/pix-utils-2.8.2
# Does nothing when it is there already. Prints the folder.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
dir="${NORVEX_PIX_UTILS_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/norvex/pix-utils-2.8.2}"
if ! grep -qs '"version": "2.8.2"' "$dir/node_modules/pix-utils/package.json"; then
  command -v npm >/dev/null || { echo "npm não encontrado: rode scripts/bootstrap.sh" >&2; exit 1; }
  mkdir -p "$dir"
  cp "$here/package.json" "$here/package-lock.json" "$dir/"
  (cd "$dir" && npm ci --no-audit --no-fund --ignore-scripts >&2)
fi
echo "$dir"
