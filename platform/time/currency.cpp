#include "platform/time/currency.h"

#include <cmath>
#include <stdexcept>

#include "platform/time/decimal_digits.h"

namespace norvex {

// Rounds the double's shortest round-trip decimal text (the digits a person
// typed, for any amount that came from text: 10.005 is stored as
// 10.005000000000000782 but reads back as "10.005") to four decimals, a tie
// going to the even neighbour. Rounding the binary value instead would turn
// 0.00015 (stored just below the tie) into 0.0001, unlike the same amount
// typed into a Currency field.
Currency Currency::FromDouble(double reais) {
  if (!std::isfinite(reais)) throw std::out_of_range("valor fora da faixa de Currency");
  const detail::DecimalDigits number = detail::ShortestDigits(reais);
  const long keep = static_cast<long>(number.pointPos) + 4;  // digits up to 1/10000
  const auto size = static_cast<long>(number.digits.size());

  // Magnitude of the kept digits; 2^63 is the most negative raw value.
  constexpr unsigned long long kLimit = 1ULL << 63;
  unsigned long long magnitude = 0;
  for (long i = 0; i < keep; ++i) {
    const unsigned d = i < size ? static_cast<unsigned>(number.digits[static_cast<std::size_t>(i)] - '0') : 0;
    if (magnitude > (kLimit - d) / 10) throw std::out_of_range("valor fora da faixa de Currency");
    magnitude = magnitude * 10 + d;
  }
  if (keep >= 0 && keep < size) {
    const char first = number.digits[static_cast<std::size_t>(keep)];
    // Shortest digits never end in '0', so a '5' followed by more digits is above the tie.
    const bool above = first > '5' || (first == '5' && keep + 1 < size);
    const bool tie = first == '5' && keep + 1 == size;
    if (above || (tie && magnitude % 2 == 1)) ++magnitude;
  }
  if (magnitude > kLimit || (!number.negative && magnitude == kLimit)) {
    throw std::out_of_range("valor fora da faixa de Currency");
  }
  return Currency(number.negative ? static_cast<std::int64_t>(0 - magnitude)
                                  : static_cast<std::int64_t>(magnitude));
}

std::int64_t Currency::ToCentavos() const {
  std::int64_t q = raw_ / 100;
  const std::int64_t r = raw_ % 100;  // same sign as raw_
  if (r > 50 || (r == 50 && (q % 2 != 0))) {
    ++q;
  } else if (r < -50 || (r == -50 && (q % 2 != 0))) {
    --q;
  }
  return q;
}

}  // namespace norvex
