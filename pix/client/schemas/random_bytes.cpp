/*
 * Fills a buffer from OpenSSL's RAND_bytes, returning false on failure or when the size exceeds
 * RAND_bytes' int length.
 */
#include "pix/client/schemas/random_bytes.h"

#include <climits>

#include <openssl/rand.h>

namespace norvex::pixrandom {

bool Fill(unsigned char* buffer, std::size_t size) {
  return size <= INT_MAX && RAND_bytes(buffer, static_cast<int>(size)) == 1;
}

}  // namespace norvex::pixrandom
