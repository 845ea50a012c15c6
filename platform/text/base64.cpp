/*
 * Converts bytes to and from Base64 text. Base64Encode takes three bytes at a time as 24 bits,
 * writes four 6-bit symbols and pads the tail. Base64Decode accumulates 6 bits per symbol and
 * emits a byte whenever 8 bits are available, then checks the padding and symbol count.
 * Base64UrlEncode rewrites the standard output.
 */
#include "platform/text/base64.h"

#include <array>
#include <cstdint>

namespace norvex::text {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int ValueOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string Base64Encode(std::string_view bytes) {
  std::string out;
  // Every started group of 3 bytes becomes 4 characters, for example 4 bytes give 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16 |
                            static_cast<unsigned char>(bytes[i + 1]) << 8 | static_cast<unsigned char>(bytes[i + 2]);
    out += kAlphabet[n >> 18 & 63];
    out += kAlphabet[n >> 12 & 63];
    out += kAlphabet[n >> 6 & 63];
    out += kAlphabet[n & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    // Tail example: one byte 'M' (0x4D) gives n = 0x4D0000, symbols 19 and 16, so the output is
    // "TQ==".
    std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
    if (rest == 2) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kAlphabet[n >> 18 & 63];
    out += kAlphabet[n >> 12 & 63];
    out += rest == 2 ? kAlphabet[n >> 6 & 63] : '=';
    out += '=';
  }
  return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
  std::string out;
  std::uint32_t buffer = 0;
  int bits = 0;
  int padding = 0;
  std::size_t symbols = 0;
  for (char c : text) {
    if (IsBlank(c)) continue;
    if (c == '=') {
      ++padding;
      ++symbols;
      continue;
    }
    const int v = ValueOf(c);
    // A valid symbol after any '=' makes the whole text invalid.
    if (v < 0 || padding > 0) return std::nullopt;  // data after padding
    ++symbols;
    buffer = buffer << 6 | static_cast<std::uint32_t>(v);
    bits += 6;
    // Bits below a full byte stay in buffer. Leftover bits at the end are dropped, as the padding
    // bits of "TQ==" are.
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>(buffer >> bits & 0xFF);
    }
  }
  // Padding counts as a symbol. A length of 4k+1 cannot come from any byte count, and padding
  // requires a complete group, so "TQ=" fails while an unpadded "TQ" decodes.
  if (padding > 2 || symbols % 4 == 1 || (padding > 0 && symbols % 4 != 0)) return std::nullopt;
  return out;
}

std::string Base64UrlEncode(std::string_view bytes) {
  std::string text = Base64Encode(bytes);
  while (!text.empty() && text.back() == '=') text.pop_back();
  for (char& c : text) c = c == '+' ? '-' : c == '/' ? '_' : c;
  return text;
}

}  // namespace norvex::text
