#!/usr/bin/env bash
# Builds Norvex.dll and the Windows test programs from this tree with
# MinGW-w64 (32-bit unless setup-wine.sh had to fall back to 64-bit Wine):
# the library, the Windows host program and every unit test. Builds the
# Windows dependencies first when they are not cached yet.
# Usage: scripts/windows/build.sh [extra cmake options...]
#   NORVEX_WIN_BUILD  build folder (default: build-windows-<arch> in the tree)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
. "$here/env.sh"

arch=$(norvex_win_arch)
prefix=$("$here/build-deps.sh" "$arch" | tail -n1)
build=${NORVEX_WIN_BUILD:-$root/build-windows-$arch}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-$arch.cmake" \
  -DNORVEX_WIN_PREFIX="$prefix" "$@" >/dev/null

# The test programs of the "unit" tests (a norvex_test program is named after
# its test); integration tests need Linux peers and stay in the Linux build.
mapfile -t unit_tests < <(ctest --test-dir "$build" -N -L unit | sed -n 's/^ *Test *#[0-9]*: //p')
mapfile -t targets < <(ninja -C "$build" -t targets all | sed -n 's/^\([^/:]*\): phony$/\1/p')
wanted=(norvex windows_host_program gui_host_program norvex_pgweb_standin)
for t in "${unit_tests[@]}"; do
  if printf '%s\n' "${targets[@]}" | grep -qx "$t"; then wanted+=("$t"); fi
done
ninja -C "$build" -j2 "${wanted[@]}"

dll=$build/host/Norvex.dll
[ "$arch" = i686 ] || echo "build: WARNING: this is the 64-bit fallback build, not the shipped 32-bit DLL" >&2
echo "build: $dll ($(stat -c %s "$dll") bytes, $arch)"
