#!/usr/bin/env bash
# Runs a Windows program under Wine in the prefix made by setup-wine.sh, as a
# Brazilian point-of-sale machine runs it: user locale pt-BR (ANSI code page
# 1252, "," decimals, dd/mm/yyyy). The Windows build uses it as the CTest
# emulator, so `ctest` in that build folder needs no other settings.
#   NORVEX_WINE_PREFIX  another prefix to run in (the GUI tests keep their own)
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh"
norvex_win_use_prefix "$(norvex_win_arch)"
if [ -n "${NORVEX_WINE_PREFIX:-}" ]; then export WINEPREFIX=$NORVEX_WINE_PREFIX; fi
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "wine-run: no Wine prefix at $WINEPREFIX; run scripts/windows/setup-wine.sh first" >&2
  exit 1
fi
# Through env: the Linux side may lack the pt_BR locale; Wine does not need it.
exec env LC_ALL=pt_BR.UTF-8 wine "$@"
