#pragma once
// UTF-8 helpers: the library keeps all text as UTF-8 std::string.
#include <cstddef>
#include <string>
#include <string_view>

namespace norvex::text {

// Marks a byte that does not start a well-formed UTF-8 sequence.
inline constexpr char32_t kInvalidCodePoint = 0xFFFFFFFF;

// Decodes the code point at `pos` and advances `pos` past it. A malformed
// sequence yields kInvalidCodePoint and advances by exactly one byte.
char32_t NextCodePoint(std::string_view utf8, std::size_t& pos);

void AppendUtf8(std::string& out, char32_t codePoint);

// The code points of a text (kInvalidCodePoint for each malformed byte), and back.
std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view codePoints);

bool IsValidUtf8(std::string_view bytes);

// Length in UTF-16 code units (what a Windows host counts as characters).
// Each malformed byte counts as one unit.
std::size_t Utf16Length(std::string_view utf8);

}  // namespace norvex::text
