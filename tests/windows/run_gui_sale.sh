#!/usr/bin/env bash
# A whole sale through Norvex.dll's GUI windows under Wine, on a virtual X
# server, as a cashier would see it. The Windows host program (with a main
# window of its own) calls the export and checks that the export's window is
# its modal dialog; this side plays the rest of the world:
#   pix  the PSP sandbox runs natively here; the shop's lumeno_psp.ini sends
#        the Pix provider there. While the sale window waits, the screen is
#        photographed until its QR code decodes; the payer's side
#        (pix_payer.py) checks the BR Code, reads the charge at its location
#        and pays it. get_pix must return 1 and leave the receipt.
#   tef  the stand-in PGWebLib.dll approves a credit sale; tef_ccr_cdb must
#        hand back the receipts, NSU, network, acquirer CNPJ and amount.
# The screenshots are kept in <output folder> (pix_venda_janela.png: the sale
# window while it waits). Wine runs in a prefix of its own (copied once from
# the one setup-wine.sh made), so its desktop belongs to this X server.
# Usage: run_gui_sale.sh <wine-run.sh> <gui_host_program.exe> <Norvex.dll> <PGWebLib.dll>
#                        <Linux build folder> <pix|tef> <output folder>
set -euo pipefail
wine=$1 exe=$2 dll=$3 pgweb=$4 linux_build=$5 mode=$6 out=$7
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/windows/env.sh"
arch=$(norvex_win_arch)

sandbox_program=$linux_build/sim/psp/norvex-psp-sandbox
if [ "$mode" = pix ] && [ ! -x "$sandbox_program" ]; then
  echo "FAILED: $sandbox_program not built (configure with -DNORVEX_LINUX_BUILD_DIR=...)"
  exit 1
fi
for tool in Xvfb import zbarimg python3; do
  command -v "$tool" >/dev/null || { echo "FAILED: $tool is not installed (scripts/bootstrap.sh)"; exit 1; }
done

# Wine's own prefix for windows on this X server.
gui_prefix=$NORVEX_WIN_TMP/prefix-$arch-gui
if [ ! -f "$gui_prefix/system.reg" ]; then
  rm -rf "$gui_prefix"
  cp -a "$NORVEX_WIN_TMP/prefix-$arch" "$gui_prefix"
fi
export NORVEX_WINE_PREFIX=$gui_prefix

work=$(mktemp -d)
mkdir -p "$out"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  WINEPREFIX=$gui_prefix wineserver -k 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"

# Wine sees the Linux file system as drive Z:.
winpath() { local p; p=$(realpath "$1"); printf 'Z:%s' "${p//\//\\}"; }

# Waits (bounded) until a file has content.
wait_for_file() {
  for _ in $(seq 200); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  echo "FAILED: $2" >&2
  return 1
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>display 2>xvfb.err &
pids+=($!)
wait_for_file display "the X server did not start: $(cat xvfb.err)"
export DISPLAY=:$(head -n1 display)
unset NORVEX_UI NORVEX_UI_SCRIPT NORVEX_UI_CLOCK  # the library chooses: the GUI on Windows

mkdir shop
if [ "$mode" = pix ]; then
  "$sandbox_program" > sandbox.out 2> sandbox.err &
  pids+=($!)
  for _ in $(seq 300); do grep -q '^Para usar:' sandbox.out && break; sleep 0.1; done
  grep -q '^Para usar:' sandbox.out || { echo "FAILED: the sandbox did not start: $(cat sandbox.err)"; exit 1; }
  printed() { sed -n "s/^$1: //p" sandbox.out; }
  sandbox_url=$(sed -n 's/^Sandbox PSP em //p' sandbox.out)
  ca=$(printed CA)
  # The shop of the Linux export tests, its PSP (Inter, index 10) sent to the sandbox.
  printf '%s\r\n' "[Recebedor]" "Nome=Padaria Exemplo Ltda" "Fantasia=Padaria Exemplo" "CNPJ=12.345.678/0001-95" \
    "CEP=01310-100" "Cidade=Sao Paulo" "UF=SP" \
    "[PIX]" "PSP=10" "Ambiente=0" "TimeOut=20000" "ArquivoCA=$(winpath "$ca")" \
    "[Log]" "Arquivo=$(winpath shop)\\pix.log" "Nivel=2" \
    "[Inter]" "ChavePIX=pix@padaria-exemplo.com.br" "ClientID=norvex-sandbox" \
    "ClientSecret=norvex-sandbox-secret" "ArqChavePrivada=$(winpath "$(printed 'Chave do cliente')")" \
    "ArqCertificado=$(winpath "$(printed 'Certificado do cliente')")" > shop/lumeno_psp.ini
  export NORVEX_PSP_SANDBOX=$sandbox_url
  args=(pix 10.50 10 42)
else
  printf '[TEF]\r\nGP=1\r\n' > shop/TefConfig.ini
  export PathPGWebLib NORVEX_PGWEB_CENARIO=confirmacao
  PathPGWebLib=$(winpath "$pgweb")
  args=(tef 12.34 03)
fi

# A copy of the host program in the shop's folder: the sale record goes beside it.
cp "$exe" shop/caixa.exe
(cd shop && "$wine" caixa.exe "$(winpath "$dll")" "${args[@]}") > host.raw 2>&1 &
host_pid=$!
pids+=($host_pid)

status=0
# The export's window's place, once it has settled.
for _ in $(seq 1200); do grep -q '^janela: ' host.raw && break; kill -0 $host_pid 2>/dev/null || break; sleep 0.25; done
read -r x y w h < <(sed -n 's/^janela: //p' host.raw | tr -d '\r' | head -n1) || true
# The screen, and the window alone cut out of it.
photograph() {
  import -window root screen.png 2>/dev/null || return 0
  if [ -n "${w:-}" ]; then convert screen.png -crop "${w}x${h}+${x}+${y}" +repage "$out/$1" 2>/dev/null || true; fi
}
if [ "$mode" = pix ]; then
  # Photographs the screen until the QR code decodes (the charge is being created first).
  payload=""
  for _ in $(seq 240); do
    kill -0 $host_pid 2>/dev/null || break
    photograph pix_venda_janela.png
    payload=$(zbarimg --quiet --raw screen.png 2>/dev/null | head -n1 || true)
    [ -n "$payload" ] && break
    grep -qs 'Exception:' shop/pix.log && break  # the charge was not created
    sleep 0.5
  done
  cp screen.png "$out/pix_venda_tela.png" 2>/dev/null || true
  if [ -z "$payload" ]; then
    echo "FAILED: no QR code could be read from the sale window"
    status=1
    [ -f shop/pix.log ] && tail -n 5 shop/pix.log
    # Nothing will pay a charge: the host is not waited for.
    kill $host_pid 2>/dev/null || true
  else
    echo "QR: $payload"
    # The window alone must show a readable QR code too.
    cropped=$(zbarimg --quiet --raw "$out/pix_venda_janela.png" 2>/dev/null | head -n1 || true)
    [ "$cropped" = "$payload" ] || { echo "FAILED: the QR code is not inside the sale window"; status=1; }
    python3 "$here/pix_payer.py" "$payload" 10.50 "$sandbox_url" "$ca" || status=1
  fi
else
  photograph tef_venda_janela.png
fi

# The host returns once the window has closed (bounded).
for _ in $(seq 1200); do kill -0 $host_pid 2>/dev/null || break; sleep 0.25; done
if kill -0 $host_pid 2>/dev/null; then
  echo "FAILED: the host program did not return"
  import -window root "$out/${mode}_travado.png" 2>/dev/null || true
  status=1
fi
wait $host_pid || status=1
tr -d '\r' < host.raw > host.out
cat host.out

expect() {
  grep -qF -- "$1" host.out || { echo "FAILED: expected in the host's output: $1"; status=1; }
}
grep -q ' passed, 0 failed$' host.out || { echo "FAILED: the host program's checks"; status=1; }
if [ "$mode" = pix ]; then
  expect "get_pix -> 1"
  receipt=shop/tmp/PIX_42.txt
  if [ -f "$receipt" ]; then
    grep -q 'Valor do PIX R\$ 10,50' "$receipt" || { echo "FAILED: the receipt lacks the amount"; status=1; }
  else
    echo "FAILED: no receipt at $receipt"
    status=1
  fi
else
  expect "tef_ccr_cdb -> 1"
  expect "nsu (6): 654321"
  expect "rede (4): REDE"
  expect "cnpjCredenciadora (18): 01.425.787/0001-04"
  expect "valorCentavos: 1234"
  expect "COMPROVANTE DE TESTE"
fi
# What the library logged, for a failed run.
if [ $status -ne 0 ]; then
  cp shop/*.log "$out/" 2>/dev/null || true
  find shop -name '*.log' -newer display -exec cp {} "$out/" \; 2>/dev/null || true
fi
exit $status
