// ISO 8601 / RFC 3339 date-time text.
#include <cstdio>
#include <cstdlib>

#include "platform/time/datetime.h"
#include "platform/time/datetime_detail.h"

namespace norvex {
namespace {

// Reads forward over a string view; each method advances only on success, except Number and
// FractionMs, which may stop partway with pos_ unchanged or past the digits read.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ == text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
  bool Accept(char c) {
    if (Peek() != c || AtEnd()) return false;
    ++pos_;
    return true;
  }
  // Exactly `count` decimal digits.
  bool Number(int count, int& value) {
    // Fails before reading anything when fewer than `count` characters remain; pos_ advances only
    // when all of them are digits.
    if (text_.size() - pos_ < static_cast<std::size_t>(count)) return false;
    value = 0;
    for (int i = 0; i < count; ++i) {
      const char c = text_[pos_ + i];
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    pos_ += count;
    return true;
  }
  // One or more digits read as a fraction of a second, rounded to milliseconds.
  bool FractionMs(int& ms) {
    // Each digit adds its value scaled from hundreds of milliseconds down: ".1234" gives 100 + 20
    // + 3 + 0.4 = 123.4, rounded to 123.
    const std::size_t start = pos_;
    double scale = 100.0;
    double value = 0;
    while (!AtEnd() && Peek() >= '0' && Peek() <= '9') {
      value += (Peek() - '0') * scale;
      scale /= 10.0;
      ++pos_;
    }
    // Rounding can reach 1000 (".9996" gives 999.6), which the caller carries into the seconds.
    ms = static_cast<int>(value + 0.5);
    return pos_ > start;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Parses the zone designator at the cursor; bias in LocalBiasMinutes' convention.
bool ParseZone(Cursor& in, int& bias) {
  // No designator at all means a local time, reported as kNoZoneBias.
  if (in.AtEnd()) {
    bias = kNoZoneBias;
    return true;
  }
  if (in.Accept('Z') || in.Accept('z')) {
    bias = 0;
    return in.AtEnd();
  }
  int sign;
  if (in.Accept('+')) {
    sign = 1;
  } else if (in.Accept('-')) {
    sign = -1;
  } else {
    return false;
  }
  int hours, minutes = 0;
  // Hours are required; minutes follow only when text remains, with or without a ':', so "+03",
  // "+0300" and "+03:00" are all accepted.
  if (!in.Number(2, hours) || hours > 23) return false;
  if (!in.AtEnd()) {
    in.Accept(':');
    if (!in.Number(2, minutes) || minutes > 59) return false;
  }
  // The bias is the sign-inverted offset: "+03:00" gives -180 and "-03:00" gives 180.
  bias = -sign * (hours * 60 + minutes);
  return in.AtEnd();
}

}  // namespace

std::string DateTimeToIso8601(TDateTime value, int biasMinutes, bool withMilliseconds) {
  int y, m, d, h, n, s, z;
  DecodeDateTime(value, y, m, d, h, n, s, z);
  // The written offset is the negated bias, so a bias of 180 prints "-03:00"; a zero bias prints
  // "+00:00", never "Z".
  const int offset = -biasMinutes;
  const int absOffset = std::abs(offset);
  char buffer[48];
  int len = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", y, m, d, h, n, s);
  if (withMilliseconds) len += std::snprintf(buffer + len, sizeof buffer - len, ".%03d", z);
  std::snprintf(buffer + len, sizeof buffer - len, "%c%02d:%02d", offset < 0 ? '-' : '+',
                absOffset / 60, absOffset % 60);
  return buffer;
}

bool Iso8601ToDateTime(std::string_view text, TDateTime& value, int& biasMinutes) {
  Cursor in(text);
  int y, m, d;
  TDateTime date;
  // TryEncodeDate rejects impossible calendar dates such as a 31st of February, and the whole text
  // with it.
  if (!in.Number(4, y) || !in.Accept('-') || !in.Number(2, m) || !in.Accept('-') ||
      !in.Number(2, d) || !TryEncodeDate(y, m, d, date)) {
    return false;
  }
  // A bare date is accepted as midnight with no zone.
  if (in.AtEnd()) {
    value = date;
    biasMinutes = kNoZoneBias;
    return true;
  }
  // The date and time may be separated by 'T', 't' or a blank.
  if (!in.Accept('T') && !in.Accept('t') && !in.Accept(' ')) return false;
  int h, n, s = 0, ms = 0;
  if (!in.Number(2, h) || !in.Accept(':') || !in.Number(2, n)) return false;
  if (in.Accept(':')) {
    if (!in.Number(2, s)) return false;
    // A fraction, introduced by '.' or ',', is allowed only after seconds, and its separator needs
    // at least one digit.
    if ((in.Accept('.') || in.Accept(',')) && !in.FractionMs(ms)) return false;
  }
  TDateTime time;
  int bias;
  // The time is encoded without milliseconds and the zone must consume the rest of the text; the
  // fraction is added afterwards.
  if (!TryEncodeTime(h, n, s, 0, time) || !ParseZone(in, bias)) return false;
  // A fraction that rounds up to the next second may carry into the next day.
  value = IncMilliSecond(date + time, ms);
  biasMinutes = bias;
  return true;
}

}  // namespace norvex
