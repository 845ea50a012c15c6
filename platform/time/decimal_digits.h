#pragma once
// Internal: the shortest decimal digits of a double, as used by the number
// texts of format_settings.h.
#include <string>

namespace norvex::detail {

struct DecimalDigits {
  bool negative = false;
  std::string digits;  // no leading zeros; empty for zero
  int pointPos = 0;    // value = 0.<digits> * 10^pointPos
};

// Shortest digits that read back as `value` (finite values only).
DecimalDigits ShortestDigits(double value);

// Rounds to `decimals` digits after the point, half away from zero.
void RoundDigits(DecimalDigits& number, int decimals);

}  // namespace norvex::detail
