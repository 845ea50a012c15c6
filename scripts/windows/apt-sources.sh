#!/usr/bin/env bash
# Package sources the Windows leg needs on a Debian 12 machine: the i386
# architecture (32-bit Wine), bookworm-backports (its qemu-user works where the
# bookworm build fails) and bookworm's source packages (the dependencies we
# cross-build). The source suite is pinned to bookworm because the security
# suite's source files are not served. Runs apt-get update only when something
# changed or a list is missing. Safe to run again; needs root.
set -euo pipefail

sources_file=/etc/apt/sources.list.d/norvex-windows.sources
keyring=/usr/share/keyrings/debian-archive-keyring.gpg

# Reuse the mirror the machine already uses for bookworm.
mirror=""
if [ -f /etc/apt/sources.list.d/debian.sources ]; then
  mirror=$(awk '/^URIs:/ && $2 !~ /security/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources)
fi
if [ -z "$mirror" ] && [ -f /etc/apt/sources.list ]; then
  mirror=$(awk '$1 == "deb" && $0 !~ /security/ && $0 ~ /bookworm/ {for (i = 2; i <= NF; i++) if ($i ~ /^https?:/) {print $i; exit}}' /etc/apt/sources.list)
fi
mirror=${mirror:-http://deb.debian.org/debian}

wanted="Types: deb
URIs: $mirror
Suites: bookworm-backports
Components: main
Signed-By: $keyring

Types: deb-src
URIs: $mirror
Suites: bookworm
Components: main
Signed-By: $keyring"

changed=0
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
  changed=1
fi
if [ ! -f "$sources_file" ] || [ "$(cat "$sources_file")" != "$wanted" ]; then
  printf '%s\n' "$wanted" > "$sources_file"
  changed=1
fi
# A list for each of: i386 binaries, backports, bookworm sources.
lists=/var/lib/apt/lists
if ! compgen -G "$lists/*_dists_bookworm_main_binary-i386_Packages*" >/dev/null ||
   ! compgen -G "$lists/*_dists_bookworm-backports_main_binary-amd64_Packages*" >/dev/null ||
   ! compgen -G "$lists/*_dists_bookworm_main_source_Sources*" >/dev/null; then
  changed=1
fi
if [ "$changed" = 1 ]; then
  echo "apt-sources: updating package lists"
  apt-get update -qq
fi
