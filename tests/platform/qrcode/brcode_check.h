#pragma once
// Test helper: whether a text (typically one decoded from a QR image) is a
// valid BR Code, checked on its own terms and not with the code under test:
// "000201" first, every element a two-digit identifier, a two-digit length in
// characters and a whole value, templates 26 and 62 made of elements too,
// element 63 last with four upper-case hexadecimal digits that are the
// CRC-16/CCITT-FALSE of every byte before them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace norvex::testing {

namespace brcode_check {

inline bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Walks the elements; calls visit(id, value, valueStart) and returns "" or the fault.
template <typename Visit>
std::string Walk(std::string_view text, Visit&& visit) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (pos + 4 > text.size()) return "element header cut short at byte " + std::to_string(pos);
    for (std::size_t i = pos; i < pos + 4; ++i)
      if (text[i] < '0' || text[i] > '9') return "header that is not digits at byte " + std::to_string(pos);
    const int id = (text[pos] - '0') * 10 + (text[pos + 1] - '0');
    const int length = (text[pos + 2] - '0') * 10 + (text[pos + 3] - '0');
    if (length == 0) return "element " + std::to_string(id) + " of length 0";
    const std::size_t start = pos + 4;
    std::size_t end = start;
    for (int chars = 0; chars < length; ++chars) {
      if (end >= text.size()) return "element " + std::to_string(id) + " shorter than its length";
      ++end;
      while (end < text.size() && Continuation(text[end])) ++end;
    }
    const std::string fault = visit(id, text.substr(start, end - start), start);
    if (!fault.empty()) return fault;
    pos = end;
  }
  return {};
}

inline std::string Crc(std::string_view bytes) {
  unsigned crc = 0xFFFF;
  for (unsigned char byte : bytes) {
    crc ^= static_cast<unsigned>(byte) << 8;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1) & 0xFFFF;
  }
  char hex[5];
  std::snprintf(hex, sizeof hex, "%04X", crc);
  return hex;
}

}  // namespace brcode_check

inline ::testing::AssertionResult IsValidBRCode(std::string_view text) {
  using namespace brcode_check;
  if (text.substr(0, 6) != "000201") return ::testing::AssertionFailure() << "does not start with 000201: " << text;
  int last = -1;
  std::string crc, expected;
  const std::string fault = Walk(text, [&](int id, std::string_view value, std::size_t start) -> std::string {
    if (last == 63) return "element " + std::to_string(id) + " after the CRC";
    last = id;
    if (id == 26 || id == 62) {
      const std::string inner = Walk(value, [](int, std::string_view, std::size_t) { return std::string(); });
      if (!inner.empty()) return "template " + std::to_string(id) + ": " + inner;
    }
    if (id == 63) {
      crc = std::string(value);
      expected = Crc(text.substr(0, start));
    }
    return {};
  });
  if (!fault.empty()) return ::testing::AssertionFailure() << fault << " in " << text;
  if (last != 63) return ::testing::AssertionFailure() << "no CRC element last in " << text;
  if (crc != expected) return ::testing::AssertionFailure() << "CRC " << crc << ", expected " << expected << " in " << text;
  return ::testing::AssertionSuccess();
}

}  // namespace norvex::testing
