# Settings shared by the Windows scripts (sourced, not run).
#   NORVEX_WIN_CACHE  cross-built dependencies, kept between runs (outside the checkout)
#   NORVEX_WIN_TMP    Wine prefix and the chosen target; a temporary folder
NORVEX_WIN_CACHE=${NORVEX_WIN_CACHE:-/var/cache/norvex-win}
NORVEX_WIN_TMP=${NORVEX_WIN_TMP:-${TMPDIR:-/tmp}/norvex-win}
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

# The target the Wine setup could run: i686 normally, x86_64 only as a fallback.
norvex_win_arch() {
  if [ -f "$NORVEX_WIN_TMP/arch" ]; then cat "$NORVEX_WIN_TMP/arch"; else echo i686; fi
}

norvex_win_use_prefix() {
  local arch=$1
  export WINEPREFIX="$NORVEX_WIN_TMP/prefix-$arch"
  if [ "$arch" = i686 ]; then export WINEARCH=win32; else export WINEARCH=win64; fi
}
