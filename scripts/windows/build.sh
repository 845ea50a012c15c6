#!/usr/bin/env bash
# Builds Norvex.dll and the Windows test programs from this tree with
# MinGW-w64 (32-bit unless setup-wine.sh had to fall back to 64-bit Wine).
# Builds the Windows dependencies first when they are not cached yet.
# Usage: scripts/windows/build.sh [extra cmake options...]
#   NORVEX_WIN_BUILD  build folder (default: build-windows-<arch> in the tree)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
. "$here/env.sh"

arch=$(norvex_win_arch)
prefix=$("$here/build-deps.sh" "$arch" | tail -n1)
build=${NORVEX_WIN_BUILD:-$root/build-windows-$arch}
norvex_win_use_prefix "$arch"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-$arch.cmake" \
  -DNORVEX_WIN_PREFIX="$prefix" -DNORVEX_WINEPREFIX="$WINEPREFIX" "$@" >/dev/null
ninja -C "$build" -j2

dll=$build/host/Norvex.dll
[ "$arch" = i686 ] || echo "build: WARNING: this is the 64-bit fallback build, not the shipped 32-bit DLL" >&2
echo "build: $dll ($(stat -c %s "$dll") bytes, $arch)"
