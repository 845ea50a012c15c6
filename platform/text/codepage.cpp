/*
 * Converts between UTF-8 and the single-byte Windows-1252 and Latin-1 encodings, one code point to
 * one byte. The private helpers map a single Windows-1252 byte to a code point and back, using the
 * table only for bytes 0x80..0x9F. The public functions loop over the bytes or over the code
 * points read by NextCodePoint. DecodeCharset picks a converter by charset name.
 */
#include "platform/text/codepage.h"

#include <array>

#include "platform/text/text_ops.h"
#include "platform/text/utf8.h"

namespace norvex::text {
namespace {

// Windows-1252 bytes 0x80..0x9F; 0 marks the five unassigned bytes, which
// Windows maps to the C1 control of the same value.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t Cp1252ToCodePoint(unsigned char b) {
  // Bytes below 0x80 and from 0xA0 to 0xFF are the same code point in Windows-1252.
  if (b < 0x80 || b > 0x9F) return b;
  const char16_t mapped = kCp1252High[b - 0x80];
  // A zero entry leaves the byte's own value, so an unassigned byte becomes the C1 control with
  // that value.
  return mapped ? mapped : b;
}

char Cp1252FromCodePoint(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  for (std::size_t i = 0; i < kCp1252High.size(); ++i) {
    const char16_t mapped = kCp1252High[i];
    // The reverse search also returns the C1 controls of unassigned bytes to the same byte, so
    // every byte round-trips through Cp1252ToUtf8 and back.
    if ((mapped && mapped == cp) || (!mapped && cp == 0x80 + i)) return static_cast<char>(0x80 + i);
  }
  return '?';
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  // Room for a quarter more, since bytes of 0x80 and above take two or three UTF-8 bytes.
  out.reserve(bytes.size() + bytes.size() / 4);
  for (unsigned char b : bytes) AppendUtf8(out, Cp1252ToCodePoint(b));
  return out;
}

std::string Utf8ToCp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t cp = NextCodePoint(utf8, pos);
    // Each code point, valid or not, gives exactly one output byte, so the character count is
    // preserved.
    out.push_back(cp == kInvalidCodePoint ? '?' : Cp1252FromCodePoint(cp));
  }
  return out;
}

std::string Latin1ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (unsigned char b : bytes) AppendUtf8(out, b);
  return out;
}

std::string Utf8ToLatin1(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t cp = NextCodePoint(utf8, pos);
    // Code points up to 0xFF equal their Latin-1 byte, and anything above becomes '?'.
    out.push_back(cp <= 0xFF ? static_cast<char>(cp) : '?');
  }
  return out;
}

std::string Utf8OrCp1252ToUtf8(std::string_view bytes) {
  // The check covers the whole input, so a single invalid sequence makes every byte be read as
  // Windows-1252.
  return IsValidUtf8(bytes) ? std::string(bytes) : Cp1252ToUtf8(bytes);
}

std::string DecodeCharset(std::string_view bytes, std::string_view charset) {
  // Names are compared after ASCII lowercasing, so "ISO-8859-1" and "Latin1" both match.
  const std::string name = LowerAscii(charset);
  if (name == "iso-8859-1" || name == "latin1" || name == "iso8859-1" || name == "l1")
    return Latin1ToUtf8(bytes);
  if (name == "windows-1252" || name == "cp1252" || name == "x-cp1252") return Cp1252ToUtf8(bytes);
  return Utf8OrCp1252ToUtf8(bytes);
}

}  // namespace norvex::text
