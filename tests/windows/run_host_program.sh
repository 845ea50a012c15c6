#!/usr/bin/env bash
# Runs the Windows host program under Wine against the relay echo servers,
# started here natively on Linux: plain HTTP, and HTTPS with a certificate
# signed by a CA made for this run.
# Usage: run_host_program.sh <wine> <host_program.exe> <Norvex.dll> <Linux build folder>
set -euo pipefail
wine=$1 exe=$2 dll=$3 linux_build=$4

if [ -z "$linux_build" ]; then
  echo "FAILED: no Linux build folder for the echo servers (configure with -DNORVEX_LINUX_BUILD_DIR=...)"
  exit 1
fi
http_server=$linux_build/tools/relay_echo_server/relay_echo_server
tls_server=$linux_build/tests/windows/relay_echo_tls_server
for s in "$http_server" "$tls_server"; do
  [ -x "$s" ] || { echo "FAILED: $s not built"; exit 1; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"

# A CA for this run and a certificate for localhost signed by it.
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Norvex Windows Test CA" \
  -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" \
  -keyout ca.key -out ca.pem 2>/dev/null
openssl req -newkey rsa:2048 -nodes -subj "/CN=localhost" -keyout server.key -out server.csr 2>/dev/null
printf 'subjectAltName=DNS:localhost,IP:127.0.0.1\nextendedKeyUsage=serverAuth\n' > server.ext
openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 2 \
  -extfile server.ext -out server.pem 2>/dev/null

"$http_server" > http.out 2> http.err &
pids+=($!)
"$tls_server" server.pem server.key > https.out 2> https.err &
pids+=($!)

# The port a server reports on its first output line.
port_of() {
  for _ in $(seq 100); do
    if [ -s "$1.out" ]; then head -n1 "$1.out"; return; fi
    sleep 0.1
  done
  echo "FAILED: the $1 server did not start: $(cat "$1.err")" >&2
  return 1
}
http_port=$(port_of http)
https_port=$(port_of https)
closed_port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')

# The window exports run on the headless renderer here (no X server).
export NORVEX_UI=headless

# Wine sees the Linux file system as drive Z:.
winpath() { local p; p=$(realpath "$1"); printf 'Z:%s' "${p//\//\\}"; }

"$wine" "$exe" "$(winpath "$dll")" "http://127.0.0.1:$http_port/relay" \
  "https://localhost:$https_port/relay" "$(winpath ca.pem)" "http://127.0.0.1:$closed_port/"
