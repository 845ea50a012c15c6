#!/usr/bin/env bash
# The main job: builds everything it runs (Release, in build/), starts the PSP
# sandbox on a loopback port and makes two sales on this machine with
# sale_demo: a Pix sale (charge at a provider redirected to the sandbox, over
# mutual TLS, trusting only the sandbox's CA; paid by the sandbox after a few
# polls) and a credit card sale played by the stand-in PayGo Web library. Then
# the C host program loads the library and calls its query relay export, as a
# point-of-sale host does, and makes a card sale through tef_ccr_cdb. Exits non-zero when any step fails.
#   NORVEX_JOBS           build jobs (default 2)
#   NORVEX_PGWEB_CENARIO  scenario of the stand-in PayGo Web library (default credito)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"
jobs="${NORVEX_JOBS:-2}"

"$root/scripts/bootstrap.sh"

echo "== configuring and building (Release, $build)"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNORVEX_TESTS=OFF >/dev/null
ninja -C "$build" -j "$jobs" sale_demo norvex-psp-sandbox norvex_pgweb_standin norvex host_c relay_echo_server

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

echo
echo "== a Pix sale and a card sale on the embedded sandboxes"
# The PayGo Web driver keeps user settings ($XDG_CONFIG_HOME/norvex): the
# demo's stay in its own folder.
XDG_CONFIG_HOME="$work/config" NORVEX_PGWEB_CENARIO="${NORVEX_PGWEB_CENARIO:-credito}" \
  "$build/tools/sale_demo/sale_demo" --pasta "$work/venda" \
  --sandbox "$sandbox_url" --ca "$(printed CA)" \
  --certificado "$(printed 'Certificado do cliente')" --chave "$(printed 'Chave do cliente')" \
  --intervalo 1000 --pgweb "$build/sim/tef/pgweb"

echo
echo "== the C host loads the library and posts a query through its relay export"
start_server echo_server . "$build/tools/relay_echo_server/relay_echo_server"
port="$(head -n 1 "$work/echo_server.out")"
"$build/tools/host_c/host_c" --lib "$build/host/libnorvex.so" relay "http://127.0.0.1:$port/consulta" \
  "Bearer token-de-demonstracao-123" '{ pedido(id: 42) { status valor } }'

# The card sale through the real export: the C host calls tef_ccr_cdb for a
# credit sale of R$ 25,90; the TEF window runs it with the stand-in PayGo Web
# library, on the headless renderer with the cashier's answers scripted (Enter
# on the financing menu, "1" for the service fee), in a till folder of its own
# (TefConfig.ini, the sale file and the kept responses live there).
card_sale_through_export() {
  local till="$work/caixa"
  mkdir -p "$till"
  cp "$build/tools/host_c/host_c" "$till/"
  printf '[TEF]\r\nGP=1\r\n' >"$till/TefConfig.ini"
  (cd "$till" && XDG_CONFIG_HOME="$work/config" NORVEX_UI=headless NORVEX_UI_CLOCK=virtual \
    NORVEX_UI_SCRIPT='key=1@1;key=ENTER@2' NORVEX_PGWEB_CENARIO=credito \
    PathPGWebLib="$build/sim/tef/pgweb/PGWebLib.so" \
    ./host_c --lib "$build/host/libnorvex.so" tef-sale 25.90 03 "" 2>"$till/operador.txt") |
    tee "$till/host.txt"
  grep -q '^tef_ccr_cdb -> 1$' "$till/host.txt" || { echo "demo: the card sale was not approved" >&2; exit 1; }
  echo "(sale file: $(tr -d '\r' <"$till/Venda.ini" | grep NumOperacao))"
}

echo
echo "== the C host makes a credit card sale through tef_ccr_cdb"
card_sale_through_export

echo
echo "demo: ok"
