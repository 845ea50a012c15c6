// FormatFloat, FloatToStr and float parsing (see format_settings.h).
#include <charconv>
#include <cmath>

#include "platform/time/decimal_digits.h"
#include "platform/time/format_settings.h"

namespace norvex {
namespace {

using detail::DecimalDigits;

// Digit at a position counted from the decimal point (0 = units, -1 = tenths).
char DigitAt(const DecimalDigits& number, int power) {
  // Digits are stored most significant first with the point after pointPos of them, so for 12.35
  // (digits "1235", pointPos 2) power 0 maps to index 1 ('2') and power -1 to index 2 ('3');
  // positions outside the stored digits are zeros, which pads both the integer and the fraction.
  const int index = number.pointPos - 1 - power;
  if (index < 0 || index >= static_cast<int>(number.digits.size())) return '0';
  return number.digits[static_cast<std::size_t>(index)];
}

// A separator goes before each digit whose remaining count, itself included, is a multiple of
// three: "1234567" becomes "1.234.567" with '.', and three or fewer digits get none.
std::string Group(const std::string& integer, char separator) {
  std::string out;
  const std::size_t n = integer.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += separator;
    out += integer[i];
  }
  return out;
}

// The result of reading one number pattern; FormatFloat uses only these fields, never the pattern
// text again.
struct NumberPattern {
  std::string prefix, suffix;
  int minInteger = 0;   // '0's before the point
  bool grouping = false;
  int minDecimals = 0;  // up to the last '0' after the point
  int maxDecimals = 0;  // all placeholders after the point
  bool hasPlaceholder = false;
};

// Before collects the prefix, Inside is the run of placeholders and After collects the suffix;
// once After is reached even '0', '#', '.' and ',' are copied as literal suffix text.
NumberPattern ParsePattern(std::string_view pattern) {
  NumberPattern p;
  enum { Before, Inside, After } state = Before;
  bool afterPoint = false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    std::string& literal = state == Before ? p.prefix : p.suffix;
    if (c == '"' || c == '\'') {
      const std::size_t close = pattern.find(c, i + 1);
      const std::size_t end = close == std::string_view::npos ? pattern.size() : close;
      literal.append(pattern.substr(i + 1, end - i - 1));
      // A quoted literal ends the placeholder run; an unclosed quote copies the rest of the
      // pattern and the loop then stops.
      if (state == Inside) state = After;
      i = end;
      continue;
    }
    const bool numeric = c == '0' || c == '#' || c == '.' || c == ',';
    if (!numeric || state == After) {
      if (state == Inside) state = After;
      (state == Before ? p.prefix : p.suffix) += c;
      continue;
    }
    state = Inside;
    if (c == '.') {
      afterPoint = true;
    } else if (c == ',') {
      // A ',' after the point neither groups nor counts as a decimal.
      if (!afterPoint) p.grouping = true;
    } else {
      p.hasPlaceholder = true;
      if (afterPoint) {
        ++p.maxDecimals;
        // minDecimals marks the last '0', not the number of '0's: "0.0#0#" gives maxDecimals 4 and
        // minDecimals 3.
        if (c == '0') p.minDecimals = p.maxDecimals;
      } else if (c == '0') {
        ++p.minInteger;
      }
    }
  }
  return p;
}

}  // namespace

std::string FormatFloat(std::string_view pattern, double value, const FormatSettings& fs) {
  const NumberPattern p = ParsePattern(pattern);
  // A pattern of literals only, or NaN or an infinity, falls back to FloatToStr between the prefix
  // and the suffix.
  if (!p.hasPlaceholder || !std::isfinite(value)) return p.prefix + FloatToStr(value, fs) + p.suffix;

  DecimalDigits number = detail::ShortestDigits(value);
  // Rounding happens before any digit is read, so the integer and the fraction both see the
  // rounded value.
  detail::RoundDigits(number, p.maxDecimals);

  std::string integer;
  // The integer part is at least minInteger digits, padded with leading zeros, and may be empty:
  // 0.5 with "#.##" gives ",5", but "0.##" gives "0,5".
  for (int power = std::max(number.pointPos, p.minInteger) - 1; power >= 0; --power) {
    integer += DigitAt(number, power);
  }
  if (p.grouping) integer = Group(integer, fs.ThousandSeparator);

  std::string fraction;
  for (int power = -1; power >= -p.maxDecimals; --power) fraction += DigitAt(number, power);
  // '#' decimals are dropped from the right while they are zero, but never below the '0' ones: 1.5
  // with "0.0#" gives "1,5" and with "0.00" gives "1,50".
  while (static_cast<int>(fraction.size()) > p.minDecimals && fraction.back() == '0') {
    fraction.pop_back();
  }

  std::string out = p.prefix;
  // Empty digits mean zero, so a negative zero gets no minus sign.
  if (number.negative && !number.digits.empty()) out += '-';
  out += integer;
  if (!fraction.empty()) {
    out += fs.DecimalSeparator;
    out += fraction;
  }
  return out + p.suffix;
}

std::string FloatToStr(double value, const FormatSettings& fs) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  const DecimalDigits number = detail::ShortestDigits(value);
  if (number.digits.empty()) return "0";
  std::string out = number.negative ? "-" : "";
  const int digits = static_cast<int>(number.digits.size());
  // Exponent form is used when the value is at least 1E15 or below 1E-4: 1.5E20 has digits "15"
  // and pointPos 21, giving "1,5E20"; 0.00001 has pointPos -4, giving "1E-5".
  if (number.pointPos > 15 || number.pointPos < -3) {
    // 1,5E20 and 1E-7, as Delphi writes them.
    out += number.digits[0];
    if (digits > 1) {
      out += fs.DecimalSeparator;
      out.append(number.digits, 1);
    }
    return out + "E" + std::to_string(number.pointPos - 1);
  }
  // Values below one: 0.001 (digits "1", pointPos -2) gives "0," then two zeros then "1", that is
  // "0,001".
  if (number.pointPos <= 0) {
    out += '0';
    out += fs.DecimalSeparator;
    out.append(static_cast<std::size_t>(-number.pointPos), '0');
    return out + number.digits;
  }
  // Integers pad with zeros to the point: 1200 (digits "12", pointPos 4) gives "1200".
  if (digits <= number.pointPos) {
    return out + number.digits + std::string(static_cast<std::size_t>(number.pointPos - digits), '0');
  }
  // Otherwise the digits are split at pointPos: 1234.5 (digits "12345", pointPos 4) gives
  // "1234,5".
  out.append(number.digits, 0, static_cast<std::size_t>(number.pointPos));
  out += fs.DecimalSeparator;
  out.append(number.digits, static_cast<std::size_t>(number.pointPos));
  return out;
}

bool TryStrToFloat(std::string_view text, double& value, const FormatSettings& fs) {
  auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);

  // Rewrite into the C locale's form for from_chars, checking the grammar.
  std::string plain;
  std::size_t i = 0;
  auto digitsHere = [&] {
    const std::size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') plain += text[i++];
    return i - start;
  };
  // A '+' is checked but not copied into the rewritten text.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') plain += '-';
    ++i;
  }
  std::size_t mantissa = digitsHere();
  if (i < text.size() && text[i] == fs.DecimalSeparator) {
    ++i;
    plain += '.';
    mantissa += digitsHere();
  }
  // Digits on either side of the separator count, so ",5" and "5," are accepted but a lone "," or
  // a sign alone is not.
  if (mantissa == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    plain += 'e';
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) plain += text[i++];
    // An exponent letter needs at least one digit after its optional sign: "1E" and "1E+" are
    // rejected.
    if (digitsHere() == 0) return false;
  }
  // Any other character left over, such as '.' when the separator is ',', or a thousands
  // separator, rejects the whole text.
  if (i != text.size()) return false;

  double parsed = 0;
  const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), parsed);
  // from_chars also fails on values out of double range, so an overflowing text yields false and
  // leaves `value` as it was.
  if (result.ec != std::errc() || result.ptr != plain.data() + plain.size()) return false;
  value = parsed;
  return true;
}

double StrToFloatDef(std::string_view text, double def, const FormatSettings& fs) {
  double value;
  return TryStrToFloat(text, value, fs) ? value : def;
}

}  // namespace norvex
