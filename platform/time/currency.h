#pragma once
// Fixed-point money: a signed 64-bit count of ten-thousandths (four decimals),
// like the Currency type of the records our files and peers were designed for.
#include <compare>
#include <cstdint>

namespace norvex {

class Currency {
 public:
  constexpr Currency() = default;
  static constexpr Currency FromTenThousandths(std::int64_t raw) { return Currency(raw); }
  // Rounds to the nearest ten-thousandth, ties to even (0.00005 -> 0.0000, 0.00015 -> 0.0002).
  // Throws std::out_of_range for NaN, infinities and amounts beyond the 64-bit range.
  static Currency FromDouble(double reais);

  constexpr std::int64_t TenThousandths() const { return raw_; }
  double ToDouble() const { return static_cast<double>(raw_) / 10000.0; }
  // Whole centavos, rounding half to even on the dropped digits.
  std::int64_t ToCentavos() const;

  constexpr auto operator<=>(const Currency&) const = default;
  constexpr Currency operator+(Currency o) const { return Currency(raw_ + o.raw_); }
  constexpr Currency operator-(Currency o) const { return Currency(raw_ - o.raw_); }
  constexpr Currency& operator+=(Currency o) { raw_ += o.raw_; return *this; }
  constexpr Currency& operator-=(Currency o) { raw_ -= o.raw_; return *this; }

 private:
  constexpr explicit Currency(std::int64_t raw) : raw_(raw) {}
  std::int64_t raw_ = 0;
};

}  // namespace norvex
