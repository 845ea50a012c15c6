/*
 * UTF-8 helpers that count and cut text by code points by skipping continuation bytes, and ASCII
 * filters used for CPF and CNPJ input.
 */
#include "pix/client/schemas/pix_text.h"

#include <algorithm>

#include "pix/client/schemas/pix_enums.h"

namespace norvex::pixtext {
namespace {
// Bytes of the form 10xxxxxx continue a multi-byte character, so counting all other bytes counts
// code points.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

std::size_t CharCount(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuation(c); }));
}

std::size_t CutBytesAtChar(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text.size();
  std::size_t end = maxBytes;
  while (end > 0 && IsContinuation(text[end])) --end;
  return end;
}

std::string CutChars(std::string_view text, std::size_t maxChars) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The post-increment compares the count taken before this character. With "abc" and maxChars
    // 2, at i=2 the count is 2, so the result is "ab"; a maxChars of 0 gives "".
    if (!IsContinuation(text[i]) && chars++ == maxChars) return std::string(text.substr(0, i));
  }
  return std::string(text);
}

std::string OnlyDigits(std::string_view text) {
  std::string digits;
  std::copy_if(text.begin(), text.end(), std::back_inserter(digits), IsAsciiDigit);
  return digits;
}

std::string CnpjCharacters(std::string_view text) {
  std::string kept;
  std::copy_if(text.begin(), text.end(), std::back_inserter(kept), IsAsciiAlnum);
  // Lower-case letters are kept first and then upper-cased, so "ab" and "AB" give the same result.
  return UpperAscii(kept);
}

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

bool IsAsciiAlnum(char c) {
  return IsAsciiDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool AllAsciiDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), IsAsciiDigit);
}

}  // namespace norvex::pixtext

namespace norvex {
bool SameTextTrimmed(std::string_view received, std::string_view text) {
  // Only the received text is trimmed; the other text is compared as given, ignoring case.
  return pixtext::SameTextIgnoringCase(pixtext::TrimView(received), text);
}
}  // namespace norvex
