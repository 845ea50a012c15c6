/*
 * Splits a double into its sign, the shortest decimal digits that read back as the same double,
 * and the number of digits before the point. RoundDigits then cuts such digits to a given number
 * of decimals.
 */
#include "platform/time/decimal_digits.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace norvex::detail {

DecimalDigits ShortestDigits(double value) {
  DecimalDigits out;
  out.negative = std::signbit(value);
  if (value == 0) return out;
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, std::abs(value), std::chars_format::scientific);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t e = text.find('e');
  for (char c : text.substr(0, e)) {
    if (c != '.') out.digits += c;
  }
  // Example: 0.00015 prints as "1.5e-04", giving digits "15" and pointPos -3.
  out.pointPos = std::atoi(std::string(text.substr(e + 1)).c_str()) + 1;
  while (!out.digits.empty() && out.digits.back() == '0') out.digits.pop_back();
  return out;
}

void RoundDigits(DecimalDigits& number, int decimals) {
  const long keep = static_cast<long>(number.pointPos) + decimals;
  if (keep >= static_cast<long>(number.digits.size())) return;
  // No digit reaches the kept place, so the value rounds to zero.
  if (keep < 0) {
    number.digits.clear();
    return;
  }
  // Rounds half up on the magnitude and carries past trailing nines. Example: 9.96 at one decimal
  // keeps "99", which becomes "1" with pointPos 2, i.e. 10.
  const bool up = number.digits[static_cast<std::size_t>(keep)] >= '5';
  number.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    std::size_t i = number.digits.size();
    while (i > 0 && number.digits[i - 1] == '9') --i;
    if (i == 0) {
      number.digits.assign(1, '1');
      ++number.pointPos;
    } else {
      number.digits.resize(i);
      ++number.digits[i - 1];
    }
  }
  while (!number.digits.empty() && number.digits.back() == '0') number.digits.pop_back();
  // Leading zeros cannot appear: the first digit of a non-empty result is non-zero.
}

}  // namespace norvex::detail
