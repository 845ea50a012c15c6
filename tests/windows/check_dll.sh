#!/usr/bin/env bash
# Checks the PE tables of Norvex.dll with objdump: the export table holds
# exactly the seven host functions (undecorated), and every imported DLL is a
# Windows system DLL (no MinGW runtime, no OpenSSL/curl/zlib DLL).
# Usage: check_dll.sh <objdump> <Norvex.dll>
set -euo pipefail
objdump=$1
dll=$2

expected_exports="api_funcional_send
config_pix
get_pix
tef_admin
tef_ativar
tef_ccr_cdb
tef_config"

# DLLs every Windows installation has (compared case-insensitively).
system_dlls=" advapi32.dll bcrypt.dll comctl32.dll comdlg32.dll crypt32.dll gdi32.dll
 gdiplus.dll imm32.dll iphlpapi.dll kernel32.dll msimg32.dll msvcrt.dll normaliz.dll ntdll.dll
 ole32.dll oleaut32.dll rpcrt4.dll secur32.dll shell32.dll shlwapi.dll user32.dll userenv.dll
 uxtheme.dll version.dll winhttp.dll wininet.dll winmm.dll winspool.drv wldap32.dll ws2_32.dll "
system_dlls=" $(echo $system_dlls) "  # one space between names, line ends included

dump=$("$objdump" -p "$dll")

# Names listed under "[Ordinal/Name Pointer] Table", one "[ n] name" per line.
exports=$(awk '/\[Ordinal\/Name Pointer\] Table/ {t = 1; next}
               t && /^\t\[ *[0-9]+\] / {print $NF; next}
               t && NF == 0 {t = 0}' <<<"$dump" | sort)
imports=$(awk '/DLL Name:/ {print tolower($3)}' <<<"$dump" | sort -u)

status=0
if [ "$exports" != "$expected_exports" ]; then
  echo "FAILED: export table differs from the seven host functions"
  diff <(echo "$expected_exports") <(echo "$exports") || true
  status=1
else
  echo "exports: $(echo $exports)"
fi
if [ -z "$imports" ]; then
  echo "FAILED: no import table found"
  status=1
fi
for dll_name in $imports; do
  case "$system_dlls" in
    *" $dll_name "*) ;;
    *) echo "FAILED: imports non-system DLL $dll_name"; status=1 ;;
  esac
done
echo "imports: $(echo $imports)"
echo "size: $(stat -c %s "$dll") bytes"
exit $status
