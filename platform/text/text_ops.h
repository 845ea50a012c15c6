#pragma once
// Small byte-wise text operations, one meaning each. Case operations touch
// ASCII letters only, so UTF-8 text passes through them unchanged.
#include <string>
#include <string_view>

namespace norvex::text {

// Drops blanks and control characters (every byte up to 0x20) at both ends.
std::string_view TrimView(std::string_view text);
inline std::string Trim(std::string_view text) { return std::string(TrimView(text)); }

// Drops spaces and tabs at both ends, nothing else (HTTP and INI white space).
std::string_view TrimBlanks(std::string_view text);

char LowerAscii(char c);
std::string LowerAscii(std::string_view text);
std::string UpperAscii(std::string_view text);
bool SameTextIgnoringCase(std::string_view a, std::string_view b);

// Replaces every occurrence of `from` (not empty) by `to`, left to right.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to);

}  // namespace norvex::text
