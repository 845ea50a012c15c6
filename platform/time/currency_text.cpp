// Currency <-> text (see format_settings.h).
#include <cstdint>
#include <limits>

#include "platform/time/format_settings.h"

namespace norvex {

// Writes the plain integer part, then the four-digit fraction with trailing zeros dropped and no
// thousands grouping. Raw 15000 gives "1" plus "5", i.e. "1,5" with a comma separator, while raw
// 10000 gives just "1".
std::string CurrencyToStr(Currency value, const FormatSettings& fs) {
  const std::int64_t raw = value.TenThousandths();
  // Unsigned magnitude so the most negative value has one too.
  const std::uint64_t magnitude =
      raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
  std::string out = raw < 0 ? "-" : "";
  out += std::to_string(magnitude / 10000);
  // Adding 10000 and dropping the first character pads the fraction to four digits: 5 becomes
  // "10005" and then "0005".
  std::string fraction = std::to_string(magnitude % 10000 + 10000).substr(1);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (!fraction.empty()) {
    out += fs.DecimalSeparator;
    out += fraction;
  }
  return out;
}

// Accepts blanks, an optional sign, digits, and optionally the separator followed by more digits.
// At least one digit must appear on either side, so "5," and ",5" pass but "-" does not.
bool TryStrToCurrency(std::string_view text, Currency& value, const FormatSettings& fs) {
  auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);

  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  // Magnitude in ten-thousandths, kept within 2^63 (the negative limit).
  constexpr std::uint64_t kLimit = static_cast<std::uint64_t>(1) << 63;
  std::uint64_t magnitude = 0;
  std::size_t digits = 0;
  auto isDigit = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
  for (; isDigit(i); ++i, ++digits) {
    const std::uint64_t d = static_cast<std::uint64_t>(text[i] - '0');
    // Keeps magnitude * 10 + d within 2^63 / 10000, so the later multiplication by 10000 cannot
    // wrap.
    if (magnitude > (kLimit / 10000 - d) / 10) return false;
    magnitude = magnitude * 10 + d;
  }
  magnitude *= 10000;

  std::uint64_t scale = 1000;
  int roundDigit = -1;   // first dropped digit
  bool sticky = false;   // any non-zero digit after it
  if (i < text.size() && text[i] == fs.DecimalSeparator) {
    for (++i; isDigit(i); ++i, ++digits) {
      const int d = text[i] - '0';
      if (scale > 0) {
        magnitude += static_cast<std::uint64_t>(d) * scale;
        scale /= 10;
      } else if (roundDigit < 0) {
        roundDigit = d;
      } else if (d != 0) {
        sticky = true;
      }
    }
  }
  if (digits == 0 || i != text.size()) return false;
  // Ties go to the even neighbour: "0,00015" gives 1 and then 2, "0,00005" stays 0, and any
  // non-zero digit after the 5 forces rounding up.
  if (roundDigit > 5 || (roundDigit == 5 && (sticky || magnitude % 2 == 1))) ++magnitude;
  if (magnitude > kLimit || (!negative && magnitude == kLimit)) return false;

  const std::int64_t raw = negative ? static_cast<std::int64_t>(0 - magnitude)
                                    : static_cast<std::int64_t>(magnitude);
  value = Currency::FromTenThousandths(raw);
  return true;
}

}  // namespace norvex
