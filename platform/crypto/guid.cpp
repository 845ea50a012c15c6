/*
 * Makes a random version 4 GUID as braced upper-case hex text, with the 16 bytes grouped 4-2-2-2-6
 * by hyphens.
 */
#include "platform/crypto/guid.h"

#include <openssl/rand.h>

#include "platform/crypto/crypto_error.h"

namespace norvex::crypto {

std::string NewGuidText() {
  unsigned char b[16];
  Check(RAND_bytes(b, sizeof b) == 1, "geração de GUID");
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);  // version 4
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "{";
  for (int i = 0; i < 16; ++i) {
    // A hyphen before bytes 4, 6, 8 and 10 gives the 8-4-4-4-12 digit groups.
    if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
    out += kHex[b[i] >> 4];
    out += kHex[b[i] & 15];
  }
  out += '}';
  return out;
}

}  // namespace norvex::crypto
