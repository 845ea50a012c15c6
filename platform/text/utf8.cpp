/*
 * Decodes and encodes UTF-8 one code point at a time. NextCodePoint is the single decoder. It
 * rejects truncated, overlong, surrogate and above-U+10FFFF sequences, and it always moves forward
 * at least one byte, so the scanning loops in IsValidUtf8, Utf16Length and DecodeUtf8 end on any
 * input. AppendUtf8 picks one to four bytes from the value alone.
 */
#include "platform/text/utf8.h"

namespace norvex::text {

// Requires pos < utf8.size(). Example: bytes C3 A9 take the two-byte branch, giving (0x03 << 6) |
// 0x29 = U+00E9 and advancing pos by 2.
char32_t NextCodePoint(std::string_view s, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(s[pos]);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  int extra;
  char32_t cp;
  char32_t minimum;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07, minimum = 0x10000;
  } else {
    ++pos;
    return kInvalidCodePoint;
  }
  // The last continuation byte sits at pos + extra, which must lie inside the text.
  if (pos + static_cast<std::size_t>(extra) >= s.size()) {
    ++pos;
    return kInvalidCodePoint;
  }
  for (int i = 1; i <= extra; ++i) {
    const auto c = static_cast<unsigned char>(s[pos + i]);
    if ((c & 0xC0) != 0x80) {
      ++pos;
      return kInvalidCodePoint;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  // Rejects overlong forms, such as C0 80 decoding to 0 below the 0x80 minimum, as well as values
  // past U+10FFFF and UTF-16 surrogates.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return kInvalidCodePoint;
  }
  pos += extra + 1;
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

bool IsValidUtf8(std::string_view bytes) {
  for (std::size_t pos = 0; pos < bytes.size();) {
    if (NextCodePoint(bytes, pos) == kInvalidCodePoint) return false;
  }
  return true;
}

std::size_t Utf16Length(std::string_view utf8) {
  std::size_t units = 0;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t cp = NextCodePoint(utf8, pos);
    // Code points from U+10000 up need a surrogate pair.
    units += (cp != kInvalidCodePoint && cp >= 0x10000) ? 2 : 1;
  }
  return units;
}

std::u32string DecodeUtf8(std::string_view utf8) {
  std::u32string out;
  for (std::size_t pos = 0; pos < utf8.size();) out.push_back(NextCodePoint(utf8, pos));
  return out;
}

std::string EncodeUtf8(std::u32string_view codePoints) {
  std::string out;
  for (const char32_t c : codePoints) AppendUtf8(out, c);
  return out;
}

}  // namespace norvex::text
