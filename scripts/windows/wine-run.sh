#!/usr/bin/env bash
# Runs a Windows program under Wine in the prefix made by setup-wine.sh. The
# Windows build uses it as the CTest emulator, so `ctest` in that build folder
# needs no other settings.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh"
norvex_win_use_prefix "$(norvex_win_arch)"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "wine-run: no Wine prefix at $WINEPREFIX; run scripts/windows/setup-wine.sh first" >&2
  exit 1
fi
exec wine "$@"
