#pragma once
// Compressed bodies for tests that serve them.
#include <string>
#include <string_view>

namespace norvex::testing {

// zlib deflate: windowBits 15 + 16 gives gzip, 15 zlib-wrapped deflate,
// -15 raw deflate.
std::string Compress(std::string_view data, int windowBits);

}  // namespace norvex::testing
