/*
 * Converts between TDateTime and calendar fields, validating on the way in. Encoding checks
 * ranges, turns year, month and day into a day count since 1970, and shifts that count by
 * kUnixEpochDays. Decoding, DateOf, TimeOf and the increments go through ToMillis, a single
 * millisecond count that runs straight across 1899-12-30, and then split it with floor division.
 * FromMillis and Combine put results back into the Delphi layout, where a negative date keeps its
 * time as a fraction added away from zero. Now and the local bias come from the operating-system
 * files.
 */
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "platform/time/datetime.h"
#include "platform/time/datetime_detail.h"

namespace norvex {
namespace {

using detail::kMsPerDay;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  // Truncating division rounds towards zero, so one is subtracted from a negative inexact
  // quotient: FloorDiv(-7, 2) is -4.
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Counting years from March puts the leap day last. Check: 1970-01-01 becomes year 1969, era 4,
  // yoe 369, doy 306 and doe 135080, and 4 * 146097 + 135080 - 719468 = 0.
  y -= m <= 2;
  const std::int64_t era = FloorDiv(y, 400);
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const std::int64_t era = FloorDiv(z, 146097);
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

// Delphi's layout: the date part carries the sign, the time part is added
// away from zero.
TDateTime Combine(TDateTime date, TDateTime time) { return date >= 0 ? date + time : date - time; }

}  // namespace

namespace detail {

std::int64_t ToMillis(TDateTime value) {
  // Far outside years 1..9999 nothing is meaningful; clamp so nothing overflows.
  constexpr double kMaxDays = 10'000'000.0;
  if (!std::isfinite(value)) value = 0;
  if (value > kMaxDays) value = kMaxDays;
  if (value < -kMaxDays) value = -kMaxDays;
  // Rounds to the nearest millisecond. The day is then kept and the size of the remainder is taken
  // as the time, whatever its sign. Example: -1.25 gives total -108000000, days -1 and time
  // 21600000, so -64800000, which is 1899-12-29 06:00.
  const std::int64_t total = std::llround(value * static_cast<double>(kMsPerDay));
  const std::int64_t days = total / kMsPerDay;  // towards zero, as the value's whole part
  const std::int64_t time = std::llabs(total % kMsPerDay);
  return days * kMsPerDay + time;
}

TDateTime FromMillis(std::int64_t millis) {
  // Floor division keeps time in 0..kMsPerDay-1: -1 ms gives day -1 and time 86399999, i.e.
  // -1.99999998..., which is 1899-12-29 23:59:59.999.
  const std::int64_t days = FloorDiv(millis, kMsPerDay);
  const std::int64_t time = millis - days * kMsPerDay;
  return Combine(static_cast<double>(days),
                 static_cast<double>(time) / static_cast<double>(kMsPerDay));
}

}  // namespace detail

bool TryEncodeDate(int year, int month, int day, TDateTime& out) {
  // The || chain stops before DaysInMonth when month is outside 1..12, which keeps its table index
  // in range.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month)) {
    return false;
  }
  out = static_cast<double>(DaysFromCivil(year, static_cast<unsigned>(month),
                                          static_cast<unsigned>(day)) +
                            detail::kUnixEpochDays);
  return true;
}

TDateTime EncodeDate(int year, int month, int day) {
  TDateTime result;
  if (!TryEncodeDate(year, month, day, result)) throw std::invalid_argument("data inválida");
  return result;
}

bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& out) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
      millisecond < 0 || millisecond > 999) {
    return false;
  }
  const std::int64_t ms = ((hour * 60LL + minute) * 60 + second) * 1000 + millisecond;
  // Example: 12:00:00.000 is 43200000 ms, giving 0.5.
  out = static_cast<double>(ms) / static_cast<double>(kMsPerDay);
  return true;
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
  TDateTime result;
  if (!TryEncodeTime(hour, minute, second, millisecond, result)) {
    throw std::invalid_argument("hora inválida");
  }
  return result;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                         int millisecond) {
  // Combine puts the time away from zero for dates before 1899-12-30.
  return Combine(EncodeDate(year, month, day), EncodeTime(hour, minute, second, millisecond));
}

void DecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& minute,
                    int& second, int& millisecond) {
  const std::int64_t ms = detail::ToMillis(value);
  // Floor division makes the time of day non-negative for days before 1899-12-30 as well.
  const std::int64_t days = FloorDiv(ms, kMsPerDay);
  std::int64_t time = ms - days * kMsPerDay;
  CivilFromDays(days - detail::kUnixEpochDays, year, month, day);
  millisecond = static_cast<int>(time % 1000);
  time /= 1000;
  second = static_cast<int>(time % 60);
  time /= 60;
  minute = static_cast<int>(time % 60);
  hour = static_cast<int>(time / 60);
}

void DecodeDate(TDateTime value, int& year, int& month, int& day) {
  int h, n, s, z;
  DecodeDateTime(value, year, month, day, h, n, s, z);
}

void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond) {
  int y, m, d;
  DecodeDateTime(value, y, m, d, hour, minute, second, millisecond);
}

TDateTime DateOf(TDateTime value) {
  // Keeps the day in the Delphi layout: -1.25 becomes -1.0.
  return detail::FromMillis(FloorDiv(detail::ToMillis(value), kMsPerDay) * kMsPerDay);
}

TDateTime TimeOf(TDateTime value) {
  const std::int64_t ms = detail::ToMillis(value);
  return static_cast<double>(ms - FloorDiv(ms, kMsPerDay) * kMsPerDay) /
         static_cast<double>(kMsPerDay);
}

TDateTime Today() { return DateOf(Now()); }

int CurrentYear() {
  int y, m, d;
  DecodeDate(Now(), y, m, d);
  return y;
}

TDateTime IncMilliSecond(TDateTime value, std::int64_t milliseconds) {
  // Works on the linear count, so stepping across 1899-12-30 lands on the right instant.
  return detail::FromMillis(detail::ToMillis(value) + milliseconds);
}

TDateTime IncSecond(TDateTime value, std::int64_t seconds) {
  return IncMilliSecond(value, seconds * 1000);
}

std::int64_t MilliSecondsBetween(TDateTime a, TDateTime b) {
  return std::llabs(detail::ToMillis(a) - detail::ToMillis(b));
}

// Truncates towards zero: values 1999 ms apart are 0 seconds apart.
std::int64_t SecondsBetween(TDateTime a, TDateTime b) { return MilliSecondsBetween(a, b) / 1000; }

TDateTime LocalToUtc(TDateTime localTime) {
  // A zone three hours behind UTC gives bias 180, so 180 * 60000 ms are added.
  return IncMilliSecond(localTime, LocalBiasMinutes(localTime) * 60'000LL);
}

}  // namespace norvex
