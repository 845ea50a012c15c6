#pragma once
// Byte tests run eight bytes at a time over a text, for the short values of a
// BR Code: the common answer (plain ASCII, printable) comes without a loop
// over every byte.
#include <cstdint>
#include <cstring>
#include <string_view>

namespace norvex::textwords {

constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// True when `test` holds for every word of the text. The words cover every
// byte, some more than once (the last word overlaps the one before, a short
// text is read in overlapping halves), so `test` must judge bytes one by one;
// the bytes a word of a text under four bytes lacks are `fill`.
template <typename Test>
bool EveryWord(std::string_view text, char fill, Test&& test) {
  const char* p = text.data();
  const std::size_t n = text.size();
  std::uint64_t word;
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 < n; i += 8) {
      std::memcpy(&word, p + i, 8);
      if (!test(word)) return false;
    }
    std::memcpy(&word, p + n - 8, 8);
    return test(word);
  }
  if (n >= 4) {
    std::uint32_t head, tail;
    std::memcpy(&head, p, 4);
    std::memcpy(&tail, p + n - 4, 4);
    return test(std::uint64_t{head} | std::uint64_t{tail} << 32);
  }
  word = static_cast<unsigned char>(fill) * 0x0101010101010101ULL;
  for (std::size_t i = 0; i < n; ++i) word = word << 8 | static_cast<unsigned char>(p[i]);
  return test(word);
}

// No byte outside ASCII (high bit clear).
inline bool IsAscii(std::string_view text) {
  return EveryWord(text, ' ', [](std::uint64_t w) { return (w & kHighBits) == 0; });
}

// Every byte printable ASCII, 0x20 to 0x7E.
inline bool IsPrintableAscii(std::string_view text) {
  return EveryWord(text, ' ', [](std::uint64_t w) {
    if (w & kHighBits) return false;
    // With the high bits clear no sum carries into the next byte: a byte
    // below 0x20 keeps its high bit clear after adding 0x60, and 0x7F alone
    // gains it after adding 1.
    const std::uint64_t belowBlank = ~(w + 0x6060606060606060ULL);
    const std::uint64_t isDelete = w + 0x0101010101010101ULL;
    return ((belowBlank | isDelete) & kHighBits) == 0;
  });
}

}  // namespace norvex::textwords
