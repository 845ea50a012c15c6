#pragma once
// Small text operations shared by the Pix records and the BR Code. Lengths
// and cuts count characters (UTF-8 code points), never split one.
#include <cstddef>
#include <string>
#include <string_view>

namespace norvex::pixtext {

// Drops blanks and control characters at both ends.
std::string_view TrimView(std::string_view text);
inline std::string Trim(std::string_view text) { return std::string(TrimView(text)); }
std::size_t CharCount(std::string_view text);
std::string CutChars(std::string_view text, std::size_t maxChars);
// Byte length of the longest prefix of at most maxBytes that ends on a character boundary.
std::size_t CutBytesAtChar(std::string_view text, std::size_t maxBytes);
std::string OnlyDigits(std::string_view text);
// Digits and letters, letters upper-cased: what a CNPJ in either form keeps.
std::string CnpjCharacters(std::string_view text);
std::string UpperAscii(std::string_view text);
bool SameTextIgnoringCase(std::string_view a, std::string_view b);
bool IsAsciiAlnum(char c);
bool IsAsciiDigit(char c);
bool AllAsciiDigits(std::string_view text);  // false for the empty text

}  // namespace norvex::pixtext
