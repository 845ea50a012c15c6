#!/usr/bin/env bash
# The main job for now: builds the library and the C host program (Release,
# in build/), starts the relay echo server on a loopback port and calls the
# library's api_funcional_send export from the host program, as a
# point-of-sale host does. Exits non-zero when any step fails.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"
jobs="${NORVEX_JOBS:-2}"

"$root/scripts/bootstrap.sh"

echo "== configuring and building (Release, $build)"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNORVEX_TESTS=OFF >/dev/null
ninja -C "$build" -j "$jobs" norvex host_c relay_echo_server

library="$build/host/libnorvex.so"
host="$build/tools/host_c/host_c"
server="$build/tools/relay_echo_server/relay_echo_server"

port_file="$(mktemp)"
server_pid=""
stop_server() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -f "$port_file"
}
trap stop_server EXIT

"$server" >"$port_file" &
server_pid=$!
for _ in $(seq 1 100); do
  grep -q . "$port_file" && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.1
done
port="$(head -n 1 "$port_file")"
if [ -z "$port" ]; then
  echo "demo: the echo server did not start" >&2
  exit 1
fi
url="http://127.0.0.1:$port/consulta"

echo
echo "== the host posts a query through the library; the server echoes what it received"
"$host" --lib "$library" relay "$url" "Bearer token-de-demonstracao-123" '{ pedido(id: 42) { status valor } }'

echo
echo "== the same call with a 40-character buffer: the text is cut, the full length comes back"
"$host" --lib "$library" relay "$url" "" 'abc' 40

echo
echo "demo: ok"
