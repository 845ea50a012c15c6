#!/usr/bin/env bash
# The main job: builds everything it runs (Release, in build/ unless
# NORVEX_BUILD_DIR says otherwise), starts the PSP sandbox on a loopback port
# and makes two sales on this machine through the library's real exports,
# called by the C host program as a point-of-sale host calls them:
# - a Pix sale: get_pix in a shop folder whose lumeno_psp.ini names a provider
#   (Inter) redirected to the sandbox, over mutual TLS and trusting only the
#   sandbox's CA; the Pix window runs in the terminal when one is attached
#   (headless otherwise); the host names the stand-in PIN pad's port, and
#   headless the window's F5 button is pressed by script so the QR code goes
#   to that PIN pad; the sandbox pays after a few polls, get_pix returns 1, the
#   receipt file and what the PIN pad showed are shown;
# - a credit card sale: tef_ccr_cdb with the stand-in PayGo Web library and
#   the stand-in receipt printer (a raw TCP 9100-style listener on loopback);
#   the receipts, NSU, network, acquirer CNPJ and amount it hands back are
#   shown, then what the printer printed (its transcript; the paper roll is
#   drawn into demo_impressora.png in the build folder).
# Then the C host calls the query relay export. Exits non-zero when any step
# fails.
#   NORVEX_BUILD_DIR      build folder (default build/)
#   NORVEX_JOBS           build jobs (default 2)
#   NORVEX_UI             renderer of the Pix window (default: terminal on a
#                         terminal, headless otherwise)
#   NORVEX_PGWEB_CENARIO  scenario of the stand-in PayGo Web library (default credito)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${NORVEX_BUILD_DIR:-$root/build}"
jobs="${NORVEX_JOBS:-2}"

"$root/scripts/bootstrap.sh"

echo "== configuring and building (Release, $build)"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNORVEX_TESTS=OFF >/dev/null
ninja -C "$build" -j "$jobs" norvex-psp-sandbox norvex-pinpad-sim norvex_pgweb_standin norvex host_c \
  relay_echo_server norvex_posprinter_standin_app

work="$(mktemp -d)"
pids=()
cleanup() {
  local status=$?
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  if [ "$status" -eq 0 ]; then
    rm -rf "$work"
  else
    echo "demo: failed; logs kept in $work" >&2
  fi
}
trap cleanup EXIT

# start_server NAME READY_PATTERN COMMAND...: runs the command in the
# background, its output in $work/NAME.out, and waits for the pattern there.
start_server() {
  local name="$1" ready="$2"
  local out="$work/$name.out"
  shift 2
  "$@" >"$out" &
  pids+=($!)
  for _ in $(seq 1 100); do
    grep -q "$ready" "$out" && return 0
    kill -0 "${pids[-1]}" 2>/dev/null || break
    sleep 0.1
  done
  echo "demo: $name did not start" >&2
  exit 1
}

start_server sandbox '^Para usar:' "$build/sim/psp/norvex-psp-sandbox" \
  --exigir-certificado-cliente --pagar-apos-consultas 3
printed() { sed -n "s/^$1: *//p" "$work/sandbox.out"; }
sandbox_url="$(sed -n 's/^Sandbox PSP em //p' "$work/sandbox.out")"

# The stand-in ABECS PIN pad on a pseudo-terminal: its first line is the port.
start_server pinpad '^/' "$build/sim/pinpad/norvex-pinpad-sim" --transcript "$work/pinpad"
pinpad_port="$(head -n 1 "$work/pinpad.out")"

echo
echo "== a Pix sale: the C host calls get_pix (the sandbox pays after 3 polls)"
shop="$work/loja"
mkdir -p "$shop"
cat >"$shop/lumeno_psp.ini" <<INI
[Recebedor]
Nome=Loja Demonstracao Norvex
Fantasia=Loja Demo
CNPJ=12.345.678/0001-95
CEP=01310-100
Cidade=Sao Paulo
UF=SP
[PIX]
PSP=10
Ambiente=0
[Log]
Arquivo=$shop/pix.log
Nivel=2
[Inter]
ChavePIX=pix@loja-demo.com.br
ClientID=norvex-sandbox
ClientSecret=norvex-sandbox-secret
ArqCertificado=$(printed 'Certificado do cliente')
ArqChavePrivada=$(printed 'Chave do cliente')
INI
if [ -t 0 ] && [ -t 1 ]; then
  ui="${NORVEX_UI:-terminal}"
else
  ui="${NORVEX_UI:-headless}"
fi
# Headless, the script presses "F5 - Enviar PinPad" and answers the success
# message; on a terminal the cashier does.
sell_pix() {
  (cd "$shop" && XDG_CONFIG_HOME="$work/config" NORVEX_UI="$ui" \
    NORVEX_UI_SCRIPT="confirm=ok;click=btEnviarPinPad@1" \
    NORVEX_PSP_SANDBOX="$sandbox_url" NORVEX_CA_FILE="$(printed CA)" \
    "$build/tools/host_c/host_c" --lib "$build/host/libnorvex.so" pix 12.34 10 1001 "$pinpad_port")
}
if [ "$ui" = terminal ]; then
  sell_pix  # the window needs the terminal itself: its output is not captured
else
  sell_pix | tee "$work/pix.out"
  grep -q '^get_pix -> 1$' "$work/pix.out" || { echo "demo: get_pix did not return 1" >&2; exit 1; }
fi
receipt="$shop/tmp/PIX_1001.txt"
[ -f "$receipt" ] || { echo "demo: no receipt at $receipt" >&2; exit 1; }
echo
echo "== receipt written for the host: $receipt"
iconv -f WINDOWS-1252 -t UTF-8 "$receipt" | tr -d '\r'
echo
echo "== what the PIN pad on $pinpad_port showed"
if [ -s "$work/pinpad/transcript.txt" ]; then
  cat "$work/pinpad/transcript.txt"
  if [ -f "$work/pinpad/QRCODEPX.png" ]; then
    echo "(it received the QR code as a PNG image of $(wc -c <"$work/pinpad/QRCODEPX.png") bytes)"
  fi
else
  echo "(nothing: F5 was not pressed)"
fi
if [ "$ui" != terminal ]; then
  grep -q '^DSP \[PIX APROVADO' "$work/pinpad/transcript.txt" ||
    { echo "demo: the PIN pad did not show the payment" >&2; exit 1; }
fi

# The card sale through the real export: the C host calls tef_ccr_cdb for a
# credit sale of R$ 25,90; the TEF window runs it with the stand-in PayGo Web
# library, on the headless renderer with the cashier's answers scripted (Enter
# on the financing menu, "1" for the service fee), in a till folder of its own
# (TefConfig.ini, the sale file and the kept responses live there). The till's
# receipt printer is the stand-in printer: it prints the merchant's and the
# customer's copies, and shows what it printed once the window lets it go.
card_sale_through_export() {
  local till="$work/caixa"
  mkdir -p "$till"
  cp "$build/tools/host_c/host_c" "$till/"
  start_server printer '^ouvindo TCP:' "$build/sim/posprinter/norvex_posprinter_standin" \
    --segundos 120 --transcricao "$till/impressora.txt" --png "$build/demo_impressora.png"
  local printer_pid="${pids[-1]}"
  local printer_address
  printer_address="$(sed -n 's/^ouvindo //p' "$work/printer.out")"
  printf '[TEF]\r\nGP=1\r\n[PosPrinter]\r\nModelo=1\r\nPorta=%s\r\nPaginaDeCodigo=2\r\nColunas=48\r\n' \
    "$printer_address" >"$till/TefConfig.ini"
  (cd "$till" && XDG_CONFIG_HOME="$work/config" NORVEX_UI=headless NORVEX_UI_CLOCK=virtual \
    NORVEX_UI_SCRIPT='key=1@1;key=ENTER@2' NORVEX_PGWEB_CENARIO=credito \
    PathPGWebLib="$build/sim/tef/pgweb/PGWebLib.so" \
    ./host_c --lib "$build/host/libnorvex.so" tef-sale 25.90 03 "" 2>"$till/operador.txt") |
    tee "$till/host.txt"
  grep -q '^tef_ccr_cdb -> 1$' "$till/host.txt" || { echo "demo: the card sale was not approved" >&2; exit 1; }
  echo "(sale file: $(tr -d '\r' <"$till/Venda.ini" | grep NumOperacao))"
  # The printer ends once the window has closed its connection.
  wait "$printer_pid" || { echo "demo: the receipt printer received nothing" >&2; exit 1; }
  echo
  echo "== what the receipt printer printed ($printer_address; the paper roll: $build/demo_impressora.png)"
  cat "$till/impressora.txt"
  grep -q '== corte total ==' "$till/impressora.txt" || { echo "demo: no receipt was cut" >&2; exit 1; }
}

echo
echo "== the C host makes a credit card sale through tef_ccr_cdb"
card_sale_through_export

echo
echo "== the C host loads the library and posts a query through its relay export"
start_server echo_server . "$build/tools/relay_echo_server/relay_echo_server"
port="$(head -n 1 "$work/echo_server.out")"
"$build/tools/host_c/host_c" --lib "$build/host/libnorvex.so" relay "http://127.0.0.1:$port/consulta" \
  "Bearer token-de-demonstracao-123" '{ pedido(id: 42) { status valor } }'

echo
echo "demo: ok"
