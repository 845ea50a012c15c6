// Delphi-like integer parsing (see format_settings.h).
#include <limits>

#include "platform/time/format_settings.h"

namespace norvex {
namespace {

// Parses into a magnitude of at most `bits` bits. Hex may use the full width
// and is then a two's-complement bit pattern, as in Delphi ("$FFFFFFFF" is -1
// for a 32-bit integer); decimal must fit the signed range.
bool ParseInteger(std::string_view text, unsigned bits, std::int64_t& out) {
  auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);

  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  unsigned base = 10;
  if (!text.empty() && text.front() == '$') {
    base = 16;
    text.remove_prefix(1);
  } else if (text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return false;

  const std::uint64_t widthMax = bits == 64 ? std::numeric_limits<std::uint64_t>::max()
                                            : (std::uint64_t{1} << bits) - 1;
  const std::uint64_t limit = base == 16 ? widthMax : (widthMax >> 1) + (negative ? 1 : 0);
  std::uint64_t magnitude = 0;
  for (char c : text) {
    unsigned d;
    if (c >= '0' && c <= '9') {
      d = static_cast<unsigned>(c - '0');
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      d = static_cast<unsigned>(c - 'a' + 10);
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      d = static_cast<unsigned>(c - 'A' + 10);
    } else {
      return false;
    }
    if (magnitude > (limit - d) / base) return false;
    magnitude = magnitude * base + d;
  }
  // Two's complement; the caller's cast to a narrower type keeps the low bits.
  out = static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude);
  return true;
}

}  // namespace

std::int64_t StrToInt64Def(std::string_view text, std::int64_t def) {
  std::int64_t value;
  return ParseInteger(text, 64, value) ? value : def;
}

int StrToIntDef(std::string_view text, int def) {
  std::int64_t value;
  return ParseInteger(text, 32, value) ? static_cast<int>(value) : def;
}

}  // namespace norvex
