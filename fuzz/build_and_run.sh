#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UBSan) in their
# own build folder and runs each for the given number of seconds (default 120).
#   fuzz/build_and_run.sh [seconds]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
build="${NORVEX_FUZZ_BUILD:-$root/build-fuzz}"
seconds="${1:-120}"
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -g -O1"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNORVEX_TESTS=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" >/dev/null
libs=(pix/client/psp/libnorvex_pix_psp.a pix/client/core/libnorvex_pix_core.a platform/crypto/libnorvex_crypto.a
      platform/http/libnorvex_http.a platform/log/libnorvex_log.a pix/client/brcode/libnorvex_pix_brcode.a pix/client/schemas/libnorvex_pix_schemas.a
      platform/ini/libnorvex_ini.a platform/file/libnorvex_file.a platform/json/libnorvex_json.a
      platform/validators/libnorvex_validators.a platform/time/libnorvex_time.a
      platform/text/libnorvex_text.a)
ninja -C "$build" -j2 norvex_pix_psp norvex_pix_core norvex_crypto norvex_http norvex_log norvex_pix_brcode norvex_pix_schemas norvex_ini norvex_file norvex_json \
  norvex_validators norvex_time norvex_text

for target in brcode_fuzz charge_json_fuzz psp_answer_fuzz; do
  clang++ -std=c++20 -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer -g -O1 \
    -I "$root" "$here/$target.cpp" "${libs[@]/#/$build/}" -lcurl -lssl -lcrypto -lz -o "$build/$target"
done

for target in brcode_fuzz charge_json_fuzz psp_answer_fuzz; do
  corpus="$build/corpus/${target%_fuzz}"
  mkdir -p "$corpus"
  cp -n "$here/corpus/${target%_fuzz}"/* "$corpus/" 2>/dev/null || true
  "$build/$target" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 "$corpus" \
    2>&1 | tail -n 12
done
