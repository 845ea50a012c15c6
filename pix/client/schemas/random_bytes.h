#pragma once
// Cryptographically strong random bytes for identifiers (txids, temporary names).
#include <cstddef>

namespace norvex::pixrandom {

// False when the system's random source is unavailable.
bool Fill(unsigned char* buffer, std::size_t size);

}  // namespace norvex::pixrandom
