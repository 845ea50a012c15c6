#pragma once
// Small text operations shared by the Pix records and the BR Code. Lengths
// and cuts count characters (UTF-8 code points), never split one.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/text/text_ops.h"

namespace norvex::pixtext {

using text::SameTextIgnoringCase;
using text::Trim;
using text::TrimView;
using text::UpperAscii;
std::size_t CharCount(std::string_view text);
std::string CutChars(std::string_view text, std::size_t maxChars);
// Byte length of the longest prefix of at most maxBytes that ends on a character boundary.
std::size_t CutBytesAtChar(std::string_view text, std::size_t maxBytes);
std::string OnlyDigits(std::string_view text);
// Digits and letters, letters upper-cased: what a CNPJ in either form keeps.
std::string CnpjCharacters(std::string_view text);
bool IsAsciiAlnum(char c);
bool IsAsciiDigit(char c);
bool AllAsciiDigits(std::string_view text);  // false for the empty text

}  // namespace norvex::pixtext
