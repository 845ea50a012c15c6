#!/usr/bin/env bash
# The Windows leg of the tests: prepares Wine, builds Norvex.dll and the
# Windows test programs, builds the Linux echo servers and the PSP sandbox the
# host programs talk to, then runs the unit tests and the Windows tests (CTest label "windows")
# of the Windows build under Wine. Needs root on a fresh machine (packages,
# binfmt_misc).
#   NORVEX_LINUX_BUILD  a configured Linux build folder to build the echo
#                       servers and the sandbox in (default: build-windows-tools in the tree)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
. "$here/env.sh"
t0=$SECONDS

"$here/setup-wine.sh"
arch=$(norvex_win_arch)
echo "windows: Wine ready ($arch) after $((SECONDS - t0)) s"

linux_build=${NORVEX_LINUX_BUILD:-$root/build-windows-tools}
if [ ! -f "$linux_build/build.ninja" ]; then
  cmake -S "$root" -B "$linux_build" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
fi
ninja -C "$linux_build" -j2 relay_echo_server relay_echo_tls_server norvex-psp-sandbox

"$here/build.sh" -DNORVEX_LINUX_BUILD_DIR="$linux_build"
echo "windows: built after $((SECONDS - t0)) s"

build=${NORVEX_WIN_BUILD:-$root/build-windows-$arch}
status=0
# Under Wine a desktop always exists, so the library would open real windows
# in the unit tests; the GUI sale tests choose their renderer themselves.
export NORVEX_UI=headless
ctest --test-dir "$build" -L 'unit|windows' -j2 --output-on-failure || status=$?
norvex_win_use_prefix "$arch"
wineserver -k 2>/dev/null || true
if [ "$arch" != i686 ]; then
  echo "windows: WARNING: 32-bit Wine could not run; the 64-bit build was tested instead" >&2
fi
echo "windows: done in $((SECONDS - t0)) s"
exit $status
