#pragma once
#include <string>
#include <string_view>

namespace norvex::crypto {

// The 32 raw bytes of HMAC-SHA256(key, data).
std::string HmacSha256(std::string_view key, std::string_view data);
// The same as 64 lower-case hexadecimal digits.
std::string HmacSha256Hex(std::string_view key, std::string_view data);

}  // namespace norvex::crypto
