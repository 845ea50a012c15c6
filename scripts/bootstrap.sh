#!/usr/bin/env bash
# Installs everything the Linux build, the tests and the demo need, from
# Debian's packages. Safe to run again: when every package is present it only
# checks and returns.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  libcurl4-openssl-dev libssl-dev zlib1g-dev
  nlohmann-json3-dev libqrencode-dev libstb-dev libcpp-httplib-dev libvalijson-dev
  libgtest-dev libgmock-dev libbenchmark-dev curl
  fp-compiler python3-jsonschema python3-yaml openssl
  libfltk1.3-dev libxcursor-dev libxinerama-dev zbar-tools tmux xvfb xauth imagemagick
  libpugixml-dev libhpdf-dev libcups2-dev fonts-dejavu-core poppler-utils
  clang-format clang-tidy
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "bootstrap: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# node and npm for the BR Code interoperability test and benchmark (pix-utils
# from the npm registry). Debian's nodejs and npm, unless a node is present
# already (a NodeSource node brings its own npm, which Debian's npm package
# would clash with).
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  echo "bootstrap: installing nodejs npm"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends nodejs npm >/dev/null
fi
"$(dirname "$0")/../tests/pix/client/brcode/interop/install_pix_utils.sh" >/dev/null
