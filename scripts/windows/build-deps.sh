#!/usr/bin/env bash
# Builds the Windows dependencies into a cached prefix outside the checkout and
# prints its path on the last line:
#   OpenSSL, curl, libqrencode  cross-built from Debian's bookworm source packages
#   pugixml, libharu            the same (report pages)
#   FLTK                        cross-built from Debian's fltk1.3 source package (see build_fltk)
#   GoogleTest                  cross-built from Debian's googletest sources
#   zlib                        Debian's MinGW package (linked from /usr/<triplet>)
#   nlohmann-json, cpp-httplib, stb  header-only, copied from the Linux packages
# Only static libraries are built (no programs, documents or tests). The prefix
# is named after a hash of the package versions, the compiler and the recipe
# revision below, so it is rebuilt only when it is missing or one of those
# changed. Each library is marked done in the prefix, so an interrupted build
# resumes with the library it was building. FLTK came later and is keyed on
# its own (its marker names its version and recipe), so adding or updating it
# leaves the other libraries of a cached prefix as they are.
# Usage: build-deps.sh [i686|x86_64]   (default: the target chosen by setup-wine.sh)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh"

arch=${1:-$(norvex_win_arch)}
triplet=$arch-w64-mingw32
case $arch in
  i686) gxx_pkg=g++-mingw-w64-i686-posix; ssl_target=mingw
        win_ssldir="C:/Program Files (x86)/Common Files/SSL" ;;
  x86_64) gxx_pkg=g++-mingw-w64-x86-64-posix; ssl_target=mingw64
          win_ssldir="C:/Program Files/Common Files/SSL" ;;
  *) echo "build-deps: unknown target $arch" >&2; exit 1 ;;
esac

"$here/apt-sources.sh" >&2
tools=("$gxx_pkg" libz-mingw-w64-dev dpkg-dev cmake ninja-build make perl googletest
       nlohmann-json3-dev libcpp-httplib-dev libstb-dev)
need=()
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  echo "build-deps: installing ${need[*]}" >&2
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi

# Raise when the way a library is built changes: the cached prefix is then rebuilt.
recipe=1

src_version() {
  apt-cache showsrc --only-source "$1" | awk '/^Version:/ {print $2}' | sort -V | tail -n1
}
pkg_version() { dpkg-query -W -f='${Version}' "$1"; }

declare -A sources=([openssl]=$(src_version openssl) [curl]=$(src_version curl)
                    [qrencode]=$(src_version qrencode))
for s in "${!sources[@]}"; do
  [ -n "${sources[$s]}" ] || { echo "build-deps: no source package for $s" >&2; exit 1; }
done
key="$arch openssl=${sources[openssl]} curl=${sources[curl]} qrencode=${sources[qrencode]}
gxx=$(pkg_version "$gxx_pkg") zlib=$(pkg_version libz-mingw-w64-dev)
googletest=$(pkg_version googletest) json=$(pkg_version nlohmann-json3-dev)
httplib=$(pkg_version libcpp-httplib-dev) stb=$(pkg_version libstb-dev) recipe=$recipe"
prefix=$NORVEX_WIN_CACHE/$arch-$(printf '%s' "$key" | sha256sum | cut -c1-12)

# Libraries added after the prefix's key was fixed: each is marked done with
# its own version inside the same prefix, so adding one did not rebuild the
# others, and a new version of it is built again.
declare -A later=([pugixml]=$(src_version pugixml) [libharu]=$(src_version libharu))
for s in "${!later[@]}"; do
  [ -n "${later[$s]}" ] || { echo "build-deps: no source package for $s" >&2; exit 1; }
  sources[$s]=${later[$s]}
done
later_done() {
  local s
  for s in "${!later[@]}"; do [ -f "$prefix/.done-$s-${later[$s]}" ] || return 1; done
}

# FLTK's source and recipe (kept out of the prefix's key, see above).
fltk_source=fltk1.3
fltk_version=1.3.11-2
fltk_suite=trixie
fltk_recipe=1
fltk_id="fltk-$fltk_version-r$fltk_recipe"

if [ -f "$prefix/.complete" ] && later_done && [ -f "$prefix/.done-$fltk_id" ]; then
  echo "$prefix"
  exit 0
fi

echo "build-deps: building into $prefix" >&2
mkdir -p "$prefix"
work=$(mktemp -d "${TMPDIR:-/tmp}/norvex-deps.XXXXXX")
trap 'rm -rf "$work"' EXIT
jobs=2
log=$work/log

# Runs a build step quietly unless the prefix marks it done; on failure shows
# the end of its output.
step() {
  local id=$1 name=$2; shift 2
  [ -f "$prefix/.done-$id" ] && return 0
  echo "build-deps: $name" >&2
  local t0=$SECONDS
  # In the background so that "set -e" still stops the step at its first failure.
  ("$@") >"$log" 2>&1 &
  if ! wait $!; then
    tail -n 40 "$log" >&2
    echo "build-deps: $name failed" >&2
    exit 1
  fi
  touch "$prefix/.done-$id"
  if [ -f "$work/notes" ]; then cat "$work/notes" >&2; rm "$work/notes"; fi
  echo "build-deps: $name done in $((SECONDS - t0)) s" >&2
}

fetch() {  # fetch <source package>: unpacks it (with Debian's patches) and prints its folder
  if ! (cd "$work" && apt-get source -qq "$1=${sources[$1]}") >"$work/fetch-$1.log" 2>&1; then
    # Some mirrors lack a package's Debian tarball: then build the package's
    # original tarball, which carries the same upstream code.
    echo "build-deps: $1: Debian's part of the source is missing, building its original tarball" |
      tee -a "$work/notes" >&2
    (cd "$work" && apt-get source -qq --tar-only "$1=${sources[$1]}" && tar -xf "$1"_*.orig.tar.*) \
      >>"$work/fetch-$1.log" 2>&1 ||
      { cat "$work/fetch-$1.log" >&2; echo "build-deps: cannot fetch $1" >&2; return 1; }
  fi
  find "$work" -maxdepth 1 -type d -name "$1-*" | head -n1
}

cmake_cross() {  # cmake_cross <source dir> <build dir> <options...>
  local s=$1 b=$2; shift 2
  cmake -S "$s" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$here/../../cmake/toolchains/mingw-$arch.cmake" \
    -DNORVEX_WIN_PREFIX="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@"
}

# OpenSSL: libraries and headers only. Debian's pic.patch gives the x86
# assembler sources ELF-only relocations, so it is undone for PE. The library
# loads no configuration file on its own, and its built-in folders are the
# Windows ones an ordinary user cannot write to (not the build machine's paths).
build_openssl() (
  local src
  src=$(fetch openssl)
  cd "$src"
  if [ -f debian/patches/pic.patch ]; then patch -R -p1 -s < debian/patches/pic.patch; fi
  ./Configure "$ssl_target" --cross-compile-prefix="$triplet-" --prefix="$prefix" \
    --libdir=lib no-shared no-module no-engine no-autoload-config no-tests
  local dirs=("OPENSSLDIR=$win_ssldir" "ENGINESDIR=$win_ssldir/engines-3"
              "MODULESDIR=$win_ssldir/ossl-modules")
  make -j"$jobs" build_libs "${dirs[@]}"
  make install_dev "${dirs[@]}"
)
step openssl "OpenSSL ${sources[openssl]}" build_openssl

# curl: the static library over OpenSSL and zlib, no CA bundle path of the
# build machine (the library sets its own CA file or the Windows store), and
# no OpenSSL configuration file read behind the library's back.
build_curl() {
  local src
  src=$(fetch curl)
  cmake_cross "$src" "$work/curl-build" \
    -DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF -DENABLE_MANUAL=OFF \
    -DCURL_USE_OPENSSL=ON -DOPENSSL_ROOT_DIR="$prefix" -DOPENSSL_USE_STATIC_LIBS=ON \
    -DCURL_ZLIB=ON -DCURL_USE_LIBSSH2=OFF -DCURL_USE_LIBSSH=OFF -DUSE_LIBIDN2=OFF \
    -DUSE_NGHTTP2=OFF -DCURL_BROTLI=OFF -DCURL_ZSTD=OFF -DCURL_DISABLE_LDAP=ON \
    -DCURL_CA_BUNDLE=none -DCURL_CA_PATH=none -DENABLE_UNICODE=OFF \
    -DCURL_DISABLE_OPENSSL_AUTO_LOAD_CONFIG=ON
  ninja -C "$work/curl-build" -j"$jobs" install
}
step curl "curl ${sources[curl]}" build_curl

build_qrencode() {
  local src
  src=$(fetch qrencode)
  cmake_cross "$src" "$work/qr-build" -DWITH_TOOLS=NO -DWITH_TESTS=NO -DWITHOUT_PNG=YES
  ninja -C "$work/qr-build" -j"$jobs" install
}
step qrencode "qrencode ${sources[qrencode]}" build_qrencode

build_googletest() {
  cmake_cross /usr/src/googletest "$work/gtest-build" -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON
  ninja -C "$work/gtest-build" -j"$jobs" install
}
step googletest "GoogleTest $(pkg_version googletest)" build_googletest

build_pugixml() {
  local src
  src=$(fetch pugixml)
  cmake_cross "$src" "$work/pugixml-build" -DPUGIXML_BUILD_TESTS=OFF
  ninja -C "$work/pugixml-build" -j"$jobs" install
}
step "pugixml-${sources[pugixml]}" "pugixml ${sources[pugixml]}" build_pugixml

# libharu: the static library only (libhpdfs.a) over zlib, without libpng (the
# report pages hand it raw grey pixels).
build_libharu() {
  local src
  src=$(fetch libharu)
  cmake_cross "$src" "$work/libharu-build" -DLIBHPDF_SHARED=NO -DLIBHPDF_STATIC=YES -DLIBHPDF_EXAMPLES=NO \
    -DCMAKE_DISABLE_FIND_PACKAGE_PNG=ON -Wno-dev
  ninja -C "$work/libharu-build" -j"$jobs" install
}
step "libharu-${sources[libharu]}" "libharu ${sources[libharu]}" build_libharu

# Header-only libraries, shared with the Linux build.
copy_headers() {
  cp -r /usr/include/nlohmann "$prefix/include/"
  mkdir -p "$prefix/share/cmake"
  cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
  cp /usr/include/httplib.h "$prefix/include/"
  cp -r /usr/include/stb "$prefix/include/"
  mkdir -p "$prefix/lib/pkgconfig"
  cat > "$prefix/lib/pkgconfig/cpp-httplib.pc" <<EOF
prefix=$prefix
includedir=\${prefix}/include

Name: cpp-httplib
Description: A C++ HTTP/HTTPS server and client library (header-only)
Version: $(pkg_version libcpp-httplib-dev | sed 's/[+~-].*//')
Cflags: -I\${includedir} -DCPPHTTPLIB_OPENSSL_SUPPORT -DCPPHTTPLIB_ZLIB_SUPPORT
Libs: -L\${prefix}/lib -lssl -lcrypto -lz -lws2_32 -lcrypt32
EOF
}
step headers "header-only libraries" copy_headers

# FLTK (the GUI renderer): bookworm's fltk1.3 source files are not served by
# every mirror, so the upstream tarball of the next Debian release's fltk1.3
# is taken through apt with a package list of its own (apt checks the file
# against the signed index; the machine's sources stay as they are). Only the
# core library is built: no OpenGL, images, Forms layer, fluid or tests.
fetch_fltk() {
  local state=$work/apt-$fltk_suite
  mkdir -p "$state/lists/partial" "$state/cache/archives/partial" "$state/sources"
  printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: %s\n' \
    "$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/norvex-windows.sources)" \
    "$fltk_suite" /usr/share/keyrings/debian-archive-keyring.gpg > "$state/sources/$fltk_suite.sources"
  local apt_opts=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$state/sources"
                  -o Dir::State::Lists="$state/lists" -o Dir::Cache="$state/cache")
  apt-get "${apt_opts[@]}" update -qq
  (cd "$work" && apt-get "${apt_opts[@]}" source -qq --tar-only "$fltk_source=$fltk_version")
  tar -C "$work" -xzf "$work/${fltk_source}_${fltk_version%-*}.orig.tar.gz"
}

build_fltk() {
  fetch_fltk
  local src=$work/fltk-${fltk_version%-*}
  cmake_cross "$src" "$work/fltk-build" -DOPTION_USE_GL=OFF -DOPTION_CAIRO=OFF \
    -DOPTION_USE_SYSTEM_ZLIB=OFF -DOPTION_USE_SYSTEM_LIBPNG=OFF -DOPTION_USE_SYSTEM_LIBJPEG=OFF \
    -DFLTK_BUILD_TEST=OFF -DFLTK_BUILD_EXAMPLES=OFF \
    -DOPTION_BUILD_HTML_DOCUMENTATION=OFF -DOPTION_BUILD_PDF_DOCUMENTATION=OFF
  ninja -C "$work/fltk-build" -j"$jobs" fltk
  rm -rf "$prefix/include/FL"
  mkdir -p "$prefix/include/FL" "$prefix/lib"
  cp "$src"/FL/*.[hH] "$work/fltk-build/FL/abi-version.h" "$prefix/include/FL/"
  cp "$work/fltk-build/lib/libfltk.a" "$prefix/lib/"
}
step "$fltk_id" "FLTK $fltk_version" build_fltk

if [ ! -f "$prefix/.complete" ]; then
  printf '%s\n' "$key" > "$prefix/.complete"
  # Prefixes of older versions for this target are of no further use.
  for old in "$NORVEX_WIN_CACHE/$arch"-*; do
    [ "$old" = "$prefix" ] || rm -rf "$old"
  done
fi
echo "$prefix"
