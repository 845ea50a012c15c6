/*
 * Stores one record value as text and converts it on each access: numeric getters parse the text
 * into integers or centavos, date and time getters read fixed-width digit groups and check them
 * through the date functions, and every setter overwrites the text in the matching encoding.
 * Nothing parsed is cached, so each getter parses again, and a failed parse yields zero. Binary
 * values pass through a code page conversion and the backslash-hex escape that the two free
 * functions implement.
 */
#include "platform/informacao/informacao.h"

#include <cstdio>
#include <initializer_list>
#include <limits>
#include <optional>
#include <utility>

#include "platform/text/codepage.h"
#include "platform/text/text_ops.h"

namespace norvex {
namespace {

// Optional blanks around, an optional sign, then at least one decimal digit.
std::optional<std::int64_t> ParseDecimal(std::string_view text) {
  text = text::TrimBlanks(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // A lone sign, or blank text, has no digits and fails.
  if (text.empty()) return std::nullopt;
  // Accumulated as a negative number so that INT64_MIN is reachable.
  std::int64_t value = 0;
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const int digit = c - '0';
    // Rejects the digit before value * 10 - digit could go below INT64_MIN; integer division
    // rounds toward zero, which here gives the smallest value still allowed.
    if (value < (kMin + digit) / 10) return std::nullopt;
    value = value * 10 - digit;
  }
  if (!negative) {
    // Positive "9223372036854775808" accumulates to INT64_MIN, whose negation does not fit, so it
    // fails.
    if (value == kMin) return std::nullopt;
    value = -value;
  }
  return value;
}

std::optional<std::int64_t> ParseCentavos(std::string_view text) {
  std::string digits;
  digits.reserve(text.size());
  for (char c : text) {
    // Separators are dropped wherever they stand, so "1.234,56" gives 123456 centavos and "12.5"
    // gives 125.
    if (c != ',' && c != '.') digits.push_back(c);
  }
  return ParseDecimal(digits);
}

// Exactly `fields.size()` groups of digits of the given widths, nothing else.
bool ReadDigitGroups(std::string_view text, std::initializer_list<std::pair<int*, int>> fields) {
  std::size_t total = 0;
  for (const auto& field : fields) total += static_cast<std::size_t>(field.second);
  // A text of any other length fails before any output is written; a non-digit found later fails
  // after the earlier groups were already stored.
  if (text.size() != total) return false;
  std::size_t pos = 0;
  for (const auto& [out, width] : fields) {
    int value = 0;
    for (int i = 0; i < width; ++i, ++pos) {
      const char c = text[pos];
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    *out = value;
  }
  return true;
}

std::string FormatDigits(const char* pattern, int a, int b, int c) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, pattern, a, b, c);
  return buffer;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::int64_t TZOZuInformacao::AsInt64() const { return ParseDecimal(text_).value_or(0); }

std::int32_t TZOZuInformacao::AsInteger() const {
  const std::int64_t value = AsInt64();
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    return 0;
  }
  return static_cast<std::int32_t>(value);
}

void TZOZuInformacao::SetAsInteger(std::int64_t value) { text_ = std::to_string(value); }

double TZOZuInformacao::AsFloat() const {
  return static_cast<double>(ParseCentavos(text_).value_or(0)) / 100.0;
}

void TZOZuInformacao::SetAsFloat(double value) { SetAsCurrency(Currency::FromDouble(value)); }

Currency TZOZuInformacao::AsCurrency() const {
  const std::int64_t centavos = ParseCentavos(text_).value_or(0);
  // Currency counts ten-thousandths, so centavos are multiplied by 100; kLimit keeps that product
  // inside int64, and larger values give a default-constructed Currency.
  constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / 100;
  if (centavos > kLimit || centavos < -kLimit) return Currency();
  return Currency::FromTenThousandths(centavos * 100);
}

void TZOZuInformacao::SetAsCurrency(Currency value) { text_ = std::to_string(value.ToCentavos()); }

TDateTime TZOZuInformacao::AsDate() const {
  const std::string_view text = text::TrimBlanks(text_);
  int day = 0, month = 0, year = 0;
  if (text.size() == 6) {
    if (!ReadDigitGroups(text, {{&day, 2}, {&month, 2}, {&year, 2}})) return 0;
    // Only the century of CurrentYear() is kept, so a two-digit year always lands in the current
    // century, never the previous one.
    year += CurrentYear() / 100 * 100;
  } else if (!ReadDigitGroups(text, {{&day, 2}, {&month, 2}, {&year, 4}})) {
    return 0;
  }
  TDateTime date = 0;
  // TryEncodeDate rejects impossible dates such as day 31 of month 02, which then read as 0.
  return TryEncodeDate(year, month, day, date) ? date : 0;
}

void TZOZuInformacao::SetAsDate(TDateTime value) {
  int year = 0, month = 0, day = 0;
  DecodeDate(value, year, month, day);
  text_ = FormatDigits("%02d%02d%04d", day, month, year);
}

TDateTime TZOZuInformacao::AsTime() const {
  int hour = 0, minute = 0, second = 0;
  if (!ReadDigitGroups(text::TrimBlanks(text_), {{&hour, 2}, {&minute, 2}, {&second, 2}})) return 0;
  TDateTime time = 0;
  // Milliseconds are taken as 0, since the text holds only seconds.
  return TryEncodeTime(hour, minute, second, 0, time) ? time : 0;
}

void TZOZuInformacao::SetAsTime(TDateTime value) {
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  DecodeTime(value, hour, minute, second, millisecond);
  text_ = FormatDigits("%02d%02d%02d", hour, minute, second);
}

TDateTime TZOZuInformacao::AsTimeStamp() const {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!ReadDigitGroups(
          text::TrimBlanks(text_),
          {{&year, 4}, {&month, 2}, {&day, 2}, {&hour, 2}, {&minute, 2}, {&second, 2}})) {
    return 0;
  }
  TDateTime date = 0, time = 0;
  // A valid date with an invalid time, or the reverse, fails the whole stamp.
  if (!TryEncodeDate(year, month, day, date) || !TryEncodeTime(hour, minute, second, 0, time)) {
    return 0;
  }
  return date + time;
}

void TZOZuInformacao::SetAsTimeStamp(TDateTime value) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
  DecodeDateTime(value, year, month, day, hour, minute, second, millisecond);
  // Two calls because FormatDigits takes three values; together they give the fourteen digits
  // YYYYMMDDHHNNSS.
  text_ = FormatDigits("%04d%02d%02d", year, month, day) +
          FormatDigits("%02d%02d%02d", hour, minute, second);
}

// "2", "true" and "0" all read false; only "1", with blanks around it allowed, is true.
bool TZOZuInformacao::AsBoolean() const { return text::TrimBlanks(text_) == "1"; }

void TZOZuInformacao::SetAsBoolean(bool value) { text_.assign(1, value ? '1' : '0'); }

// The text is UTF-8 inside; what is escaped are the bytes of its ANSI form.
// Unescaped non-ASCII characters (written by tools that did not escape them)
// go back to their ANSI byte before the escapes are read.
std::string TZOZuInformacao::AsBinary() const {
  return text::AnsiToUtf8(UnescapeBinaryBytes(text::Utf8ToAnsi(text_)));
}

void TZOZuInformacao::SetAsBinary(std::string_view value) {
  text_ = EscapeBinaryBytes(text::Utf8ToAnsi(value));
}

std::string EscapeBinaryBytes(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    // Byte 0x0A becomes "\x0A" and a backslash becomes "\x5C"; byte 127 is written as it is.
    if (b < 32 || b > 127 || b == '\\') {
      out += "\\x";
      out.push_back(kHex[b >> 4]);
      out.push_back(kHex[b & 0x0F]);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string UnescapeBinaryBytes(std::string_view escaped) {
  std::string out;
  out.reserve(escaped.size());
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    // i + 3 < size makes sure both hex digits exist; a "\x4" cut off at the end is copied as plain
    // text.
    if (escaped[i] == '\\' && i + 3 < escaped.size() && escaped[i + 1] == 'x') {
      const int high = HexValue(escaped[i + 2]);
      const int low = HexValue(escaped[i + 3]);
      if (high >= 0 && low >= 0) {
        out.push_back(static_cast<char>(high * 16 + low));
        // With the loop's ++i this moves past all four characters of the escape, so "\x41" yields
        // 'A'.
        i += 3;
        continue;
      }
    }
    out.push_back(escaped[i]);
  }
  return out;
}

}  // namespace norvex
