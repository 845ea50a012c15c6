#pragma once
#include <string>

namespace norvex::crypto {

// A random (version 4) GUID in its text form with braces and upper-case
// digits: "{8-4-4-4-12}". Throws CryptoError when no random source is available.
std::string NewGuidText();

}  // namespace norvex::crypto
