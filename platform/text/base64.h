#pragma once
// Standard Base64 (RFC 4648, with padding, no line breaks).
#include <optional>
#include <string>
#include <string_view>

namespace norvex::text {

std::string Base64Encode(std::string_view bytes);
// Blanks and line breaks are skipped; nullopt for any other character outside
// the alphabet or a length that does not fit.
std::optional<std::string> Base64Decode(std::string_view text);

// The URL-safe alphabet without padding (RFC 4648 section 5), as JWS uses it.
std::string Base64UrlEncode(std::string_view bytes);

}  // namespace norvex::text
