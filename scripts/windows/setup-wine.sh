#!/usr/bin/env bash
# Prepares Wine to run the 32-bit Windows build on a Debian 12 machine whose
# kernel has its 32-bit emulation switched off: i386 packages, qemu-user from
# bookworm-backports registered in binfmt_misc for i386 ELF files, wine32, the
# pt_BR.UTF-8 locale, and a Wine prefix under a temporary folder. Safe to run again: the binfmt
# registration is redone every time (it does not survive a reboot), an existing
# prefix that starts is kept. Needs root.
#
# When 32-bit Wine cannot start at all, it prepares a 64-bit prefix instead and
# records x86_64 as the target, so the build and the tests use the 64-bit DLL;
# it says so loudly. Prints the chosen target on its last line.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh"

"$here/apt-sources.sh"

need=()
for p in wine wine64 wine32:i386 qemu-user-static locales; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  echo "setup-wine: installing ${need[*]}"
  export DEBIAN_FRONTEND=noninteractive
  # Only qemu comes from backports (bookworm's 7.2 fails to run 32-bit Wine).
  apt-get install -y -qq --no-install-recommends -t bookworm-backports qemu-user-static >/dev/null
  apt-get install -y -qq --no-install-recommends wine wine64 wine32:i386 locales >/dev/null
fi

# The tests run Wine as a Brazilian machine (see wine-run.sh); Wine takes the
# user locale and the file-name character set from the Linux locale.
if ! locale -a 2>/dev/null | grep -qx 'pt_BR.utf8'; then
  grep -qx 'pt_BR.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null || echo 'pt_BR.UTF-8 UTF-8' >> /etc/locale.gen
  locale-gen >/dev/null
fi

# binfmt_misc: i386 ELF files run through qemu-i386-static ("F": the
# interpreter is opened now, so it also works inside other mount namespaces).
binfmt=/proc/sys/fs/binfmt_misc
mountpoint -q "$binfmt" || mount -t binfmt_misc binfmt_misc "$binfmt"
[ -e "$binfmt/qemu-i386" ] && echo -1 > "$binfmt/qemu-i386"
i386_magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
i386_mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
printf '%s' ":qemu-i386:M::${i386_magic}:${i386_mask}:/usr/bin/qemu-i386-static:F" > "$binfmt/register"

mkdir -p "$NORVEX_WIN_TMP"

# Creates the prefix for arch if needed and checks that a Windows program runs in it.
prepare_prefix() {
  local arch=$1
  norvex_win_use_prefix "$arch"
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "setup-wine: creating $WINEARCH prefix $WINEPREFIX"
    rm -rf "$WINEPREFIX"
    timeout 600 wineboot -i >/dev/null 2>&1 || return 1
    timeout 120 wineserver -w || true
  fi
  local out
  out=$(timeout 300 wine cmd /c echo norvex-wine-ok 2>/dev/null | tr -d '\r') || return 1
  [ "$out" = norvex-wine-ok ]
}

if prepare_prefix i686; then
  echo i686 > "$NORVEX_WIN_TMP/arch"
else
  cat >&2 <<'EOF'
!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!
!! setup-wine: 32-bit Wine CANNOT START on this machine.                       !!
!! FALLING BACK to the x86-64 build tested under 64-bit Wine.                  !!
!! The shipped 32-bit Norvex.dll is NOT being tested by this run.              !!
!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!
EOF
  rm -rf "$WINEPREFIX"
  if ! prepare_prefix x86_64; then
    echo "setup-wine: 64-bit Wine cannot start either" >&2
    exit 1
  fi
  echo x86_64 > "$NORVEX_WIN_TMP/arch"
fi
wineserver -k 2>/dev/null || true
norvex_win_arch
