// Dates and times in the locale's short text form (see format_settings.h).
#include <algorithm>
#include <array>
#include <cctype>

#include "platform/time/format_settings.h"

namespace norvex {
namespace {

// A forward-only cursor. Accept and Number consume input only when they succeed, and callers give
// up on the first failure.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}
  bool AtEnd() const { return pos_ == text_.size(); }
  bool Accept(char c) {
    if (AtEnd() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }
  void SkipBlanks() {
    while (!AtEnd() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  }
  // 1..maxDigits digits; `count` tells how many were read.
  bool Number(std::size_t maxDigits, int& value, std::size_t& count) {
    value = 0;
    count = 0;
    // Stops after maxDigits and leaves further digits for the next read: "123" with maxDigits 2
    // yields 12, and the "3" then fails the separator or end check.
    while (!AtEnd() && count < maxDigits && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      value = value * 10 + (text_[pos_++] - '0');
      ++count;
    }
    return count > 0;
  }
  bool Number(std::size_t maxDigits, int& value) {
    std::size_t count;
    return Number(maxDigits, value, count);
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// The order of day, month and year in a pattern such as "dd/mm/yyyy" or "yyyy-mm-dd".
std::array<char, 3> FieldOrder(std::string_view pattern) {
  std::array<char, 3> order = {'d', 'm', 'y'};
  std::array<std::size_t, 3> where{};
  for (std::size_t i = 0; i < 3; ++i) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(order[i])));
    where[i] = std::min(pattern.find(order[i]), pattern.find(upper));
    // A pattern lacking any of the three letters falls back to day, month, year.
    if (where[i] == std::string_view::npos) return {'d', 'm', 'y'};
  }
  // Example: "yyyy-mm-dd" finds y at 0, m at 5 and d at 8, giving the order y, m, d.
  std::sort(order.begin(), order.end(), [&](char a, char b) {
    auto pos = [&](char c) { return where[c == 'd' ? 0 : c == 'm' ? 1 : 2]; };
    return pos(a) < pos(b);
  });
  return order;
}

bool ScanDate(Scanner& in, TDateTime& date, const FormatSettings& fs) {
  int day = 0, month = 0, year = 0;
  const std::array<char, 3> order = FieldOrder(fs.ShortDateFormat);
  for (std::size_t i = 0; i < 3; ++i) {
    // Fields are separated only by the locale's DateSeparator, never by other punctuation.
    if (i > 0 && !in.Accept(fs.DateSeparator)) return false;
    if (order[i] == 'y') {
      std::size_t digits;
      if (!in.Number(4, year, digits) || (digits != 2 && digits != 4)) return false;
      // Two-digit years pivot at 50: "49" means 2049 and "50" means 1950. One- or three-digit
      // years are rejected.
      if (digits == 2) year += year < 50 ? 2000 : 1900;
    } else if (!in.Number(2, order[i] == 'd' ? day : month)) {
      return false;
    }
  }
  // Range and days-in-month checks happen only here, so "31/02/2020" scans but then fails.
  return TryEncodeDate(year, month, day, date);
}

bool ScanTime(Scanner& in, TDateTime& time, const FormatSettings& fs) {
  int hour, minute, second = 0, ms = 0;
  if (!in.Number(2, hour) || !in.Accept(fs.TimeSeparator) || !in.Number(2, minute)) return false;
  if (in.Accept(fs.TimeSeparator)) {
    if (!in.Number(2, second)) return false;
    if (in.Accept('.') || in.Accept(fs.DecimalSeparator)) {
      std::size_t digits;
      if (!in.Number(3, ms, digits)) return false;
      // Scales the fraction to milliseconds: "5" becomes 500 and "12" becomes 120.
      for (; digits < 3; ++digits) ms *= 10;
    }
  }
  return TryEncodeTime(hour, minute, second, ms, time);
}

}  // namespace

std::string DateToStr(TDateTime value, const FormatSettings& fs) {
  return FormatDateTime(fs.ShortDateFormat, value);
}

std::string DateTimeToStr(TDateTime value, const FormatSettings& fs) {
  int h, n, s, z;
  DecodeTime(value, h, n, s, z);
  std::string text = DateToStr(value, fs);
  // A midnight time is left out, so such values print as the date alone.
  if (h != 0 || n != 0 || s != 0 || z != 0) text += ' ' + FormatDateTime(fs.LongTimeFormat, value);
  return text;
}

bool TryStrToDateTime(std::string_view text, TDateTime& value, const FormatSettings& fs) {
  Scanner in(text);
  TDateTime date, time = 0;
  in.SkipBlanks();
  if (!ScanDate(in, date, fs)) return false;
  in.SkipBlanks();
  // The time part is optional; without it the value is midnight of the date.
  if (!in.AtEnd() && !ScanTime(in, time, fs)) return false;
  in.SkipBlanks();
  if (!in.AtEnd()) return false;
  value = date >= 0 ? date + time : date - time;  // Delphi layout before 1899
  return true;
}

bool TryStrToDate(std::string_view text, TDateTime& value, const FormatSettings& fs) {
  TDateTime full;
  if (!TryStrToDateTime(text, full, fs)) return false;
  // Text with a time is accepted here too; the time is simply dropped.
  value = DateOf(full);
  return true;
}

}  // namespace norvex
