/*
 * Checks TDateTime, a double that counts days from 30 Dec 1899, with the fraction giving the time
 * of day. The tests cover date serials from year 1 to 9999, the limits of time encoding, and
 * millisecond-exact decoding that can round into the next day. They also cover negative values,
 * where the fraction still means time of day, plus millisecond arithmetic, absolute differences
 * and the clock functions. Try* encoders return false and leave their output unchanged; the
 * throwing encoders raise std::invalid_argument instead.
 */
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/time/datetime.h"
#include "platform/time/tick_count.h"

namespace norvex {
namespace {

struct DateCase {
  int year, month, day;
  double serial;
};

class DateSerial : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateSerial, EncodesAndDecodes) {
  const DateCase& c = GetParam();
  // Exact equality works here because whole-day serials are integers, which a double holds
  // exactly.
  EXPECT_EQ(EncodeDate(c.year, c.month, c.day), c.serial);
  int y, m, d;
  DecodeDate(c.serial, y, m, d);
  EXPECT_EQ(y, c.year);
  EXPECT_EQ(m, c.month);
  EXPECT_EQ(d, c.day);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DateSerial,
    ::testing::Values(DateCase{1899, 12, 30, 0}, DateCase{1899, 12, 29, -1},
                      DateCase{1900, 1, 1, 2}, DateCase{1900, 3, 1, 61},
                      DateCase{1970, 1, 1, 25569}, DateCase{2000, 1, 1, 36526},
                      DateCase{2000, 2, 29, 36585}, DateCase{2020, 9, 9, 44083},
                      DateCase{2024, 2, 29, 45351}, DateCase{1600, 2, 29, -109512},
                      DateCase{1, 1, 1, -693593}, DateCase{9999, 12, 31, 2958465}));

struct InvalidDate {
  int year, month, day;
};

class InvalidDates : public ::testing::TestWithParam<InvalidDate> {};

TEST_P(InvalidDates, AreRejected) {
  const InvalidDate& c = GetParam();
  // The output is seeded with 123 to show that a failed TryEncodeDate does not write it.
  TDateTime out = 123;
  EXPECT_FALSE(TryEncodeDate(c.year, c.month, c.day, out));
  EXPECT_EQ(out, 123);
  EXPECT_THROW(EncodeDate(c.year, c.month, c.day), std::invalid_argument);
}

INSTANTIATE_TEST_SUITE_P(Table, InvalidDates,
                         ::testing::Values(InvalidDate{1900, 2, 29}, InvalidDate{2100, 2, 29},
                                           InvalidDate{2021, 2, 29}, InvalidDate{2020, 4, 31},
                                           InvalidDate{2020, 13, 1}, InvalidDate{2020, 0, 1},
                                           InvalidDate{2020, 1, 0}, InvalidDate{2020, 1, 32},
                                           InvalidDate{0, 1, 1}, InvalidDate{10000, 1, 1}));

TEST(EncodeTime, FractionsOfADay) {
  EXPECT_EQ(EncodeTime(12, 0, 0, 0), 0.5);
  EXPECT_EQ(EncodeTime(6, 0, 0, 0), 0.25);
  EXPECT_EQ(EncodeTime(0, 0, 0, 0), 0.0);
  TDateTime out;
  // Each tuple puts exactly one field just outside its range: hour 24, minute 60, second 60,
  // millisecond 1000, or a negative value.
  for (auto [h, n, s, ms] : {std::array{24, 0, 0, 0}, std::array{0, 60, 0, 0},
                             std::array{0, 0, 60, 0}, std::array{0, 0, 0, 1000},
                             std::array{-1, 0, 0, 0}, std::array{0, 0, 0, -1}}) {
    EXPECT_FALSE(TryEncodeTime(h, n, s, ms, out)) << h << ":" << n << ":" << s << "." << ms;
    EXPECT_THROW(EncodeTime(h, n, s, ms), std::invalid_argument);
  }
}

// Every millisecond value must survive encode/decode despite the binary fraction.
TEST(DecodeTime, RoundTripsMillisecondsAcrossADay) {
  const TDateTime date = EncodeDate(2020, 9, 9);
  // A step of 997 ms gives about 86,660 samples whose millisecond, second and minute parts vary,
  // instead of repeating a few round values.
  for (int total = 0; total < 86'400'000; total += 997) {
    // Worked example: total 3,723,456 splits into h 1, n 2, s 3 and ms 456.
    const int h = total / 3'600'000, n = total / 60'000 % 60, s = total / 1000 % 60, ms = total % 1000;
    int y, m, d, h2, n2, s2, ms2;
    DecodeDateTime(date + EncodeTime(h, n, s, ms), y, m, d, h2, n2, s2, ms2);
    ASSERT_EQ((std::array{y, m, d, h2, n2, s2, ms2}), (std::array{2020, 9, 9, h, n, s, ms}))
        << total;
  }
}

TEST(DecodeTime, ValueJustBeforeMidnightRoundsIntoTheNextDay) {
  // The added fraction is under a thousandth of a millisecond short of midnight. Rounding to the
  // nearest millisecond gives 24:00:00.000, so the date carries into 1 Jan 2021, and DateOf and
  // TimeOf round the same way.
  const TDateTime almost = EncodeDate(2020, 12, 31) + 0.99999999999;
  int y, m, d, h, n, s, ms;
  DecodeDateTime(almost, y, m, d, h, n, s, ms);
  EXPECT_EQ((std::array{y, m, d, h, n, s, ms}), (std::array{2021, 1, 1, 0, 0, 0, 0}));
  EXPECT_EQ(DateOf(almost), EncodeDate(2021, 1, 1));
  EXPECT_EQ(TimeOf(almost), 0.0);
}

TEST(DateTime, DateOfAndTimeOfSplitTheValue) {
  const TDateTime value = EncodeDateTime(2020, 9, 9, 20, 15, 30, 250);
  EXPECT_EQ(DateOf(value), 44083.0);
  EXPECT_NEAR(TimeOf(value), EncodeTime(20, 15, 30, 250), 1e-12);
}

TEST(DateTime, BeforeTheEpochTheFractionIsTheTimeOfDay) {
  // Delphi layout: -1.25 is 1899-12-29 06:00.
  EXPECT_EQ(EncodeDateTime(1899, 12, 29, 6, 0, 0, 0), -1.25);
  int y, m, d, h, n, s, ms;
  DecodeDateTime(-1.25, y, m, d, h, n, s, ms);
  EXPECT_EQ((std::array{y, m, d, h, n, s, ms}), (std::array{1899, 12, 29, 6, 0, 0, 0}));
  // For negative values the fraction is still the time of day, so 07:00 on 29 Dec is about
  // -1.2917. Simply adding 1/24 to -1.25 would give -1.2083 instead, which is 05:00.
  EXPECT_EQ(IncSecond(-1.25, 3600), EncodeDateTime(1899, 12, 29, 7, 0, 0, 0));
  // 23:00 on 29 Dec plus one hour reaches midnight of the epoch day, which is exactly 0.
  EXPECT_EQ(IncSecond(EncodeDateTime(1899, 12, 29, 23, 0, 0, 0), 3600), 0.0);
}

TEST(DateTime, NonsenseValuesDoNotCrash) {
  int y, m, d, h, n, s, ms;
  // NaN decodes to the epoch date. For huge or infinite values the test only requires an hour
  // between 0 and 23 and no crash.
  DecodeDateTime(std::nan(""), y, m, d, h, n, s, ms);
  EXPECT_EQ((std::array{y, m, d}), (std::array{1899, 12, 30}));
  for (double v : {1e300, -1e300, std::numeric_limits<double>::infinity()}) {
    DecodeDateTime(v, y, m, d, h, n, s, ms);
    EXPECT_GE(h, 0);
    EXPECT_LE(h, 23);
  }
}

struct IncCase {
  TDateTime start;
  std::int64_t milliseconds;
  TDateTime expected;
};

class IncMilliSecondTable : public ::testing::TestWithParam<IncCase> {};

TEST_P(IncMilliSecondTable, AddsExactly) {
  const IncCase& c = GetParam();
  const TDateTime result = IncMilliSecond(c.start, c.milliseconds);
  EXPECT_EQ(MilliSecondsBetween(result, c.expected), 0);
  // MilliSecondsBetween returns an absolute count, so the distance from start equals the magnitude
  // of the increment even when it is negative.
  EXPECT_EQ(MilliSecondsBetween(c.start, result), std::llabs(c.milliseconds));
}

INSTANTIATE_TEST_SUITE_P(
    Table, IncMilliSecondTable,
    ::testing::Values(
        IncCase{EncodeDateTime(2020, 12, 31, 23, 59, 59, 999), 1, EncodeDate(2021, 1, 1)},
        IncCase{EncodeDate(2021, 1, 1), -1, EncodeDateTime(2020, 12, 31, 23, 59, 59, 999)},
        IncCase{EncodeDateTime(2020, 2, 28, 12, 0, 0, 0), 86'400'000,
                EncodeDateTime(2020, 2, 29, 12, 0, 0, 0)},
        IncCase{EncodeDateTime(2020, 9, 9, 20, 15, 0, 0), 30LL * 60 * 1000,
                EncodeDateTime(2020, 9, 9, 20, 45, 0, 0)},
        IncCase{EncodeDateTime(2020, 9, 9, 0, 0, 0, 123), 7LL * 86'400'000,
                EncodeDateTime(2020, 9, 16, 0, 0, 0, 123)}));

TEST(Between, CountsWholeUnitsEitherWay) {
  const TDateTime a = EncodeDateTime(2020, 9, 9, 20, 15, 0, 0);
  const TDateTime b = EncodeDateTime(2020, 9, 9, 20, 15, 1, 999);
  // The count is the same in either order. SecondsBetween counts whole seconds only, so 1999 ms
  // gives 1.
  EXPECT_EQ(MilliSecondsBetween(a, b), 1999);
  EXPECT_EQ(MilliSecondsBetween(b, a), 1999);
  EXPECT_EQ(SecondsBetween(a, b), 1);
  EXPECT_EQ(SecondsBetween(a, IncSecond(a, 3600)), 3600);
  EXPECT_EQ(SecondsBetween(a, a), 0);
  EXPECT_EQ(IncSecond(a, 90), EncodeDateTime(2020, 9, 9, 20, 16, 30, 0));
}

TEST(Clock, NowIsTheSystemTimeInLocalTime) {
  using namespace std::chrono;
  const double utcDays =
      duration<double, std::ratio<86400>>(system_clock::now().time_since_epoch()).count() + 25569;
  // SecondsBetween is absolute, so this limits the gap to 5 s in either direction.
  EXPECT_LE(SecondsBetween(LocalToUtc(Now()), utcDays), 5);
  const TDateTime today = Today();
  EXPECT_EQ(TimeOf(today), 0.0);
  // Today is local midnight with no fraction, so Now is less than one day past it.
  EXPECT_LE(Now() - today, 1.0);
  int y, m, d;
  DecodeDate(today, y, m, d);
  EXPECT_TRUE(CurrentYear() == y || CurrentYear() == y + 1);  // a midnight may pass in between
}

TEST(Clock, TickCountNeverGoesBack) {
  // TickCountMs must not decrease across 1000 consecutive reads.
  std::uint64_t previous = TickCountMs();
  for (int i = 0; i < 1000; ++i) {
    const std::uint64_t now = TickCountMs();
    ASSERT_GE(now, previous);
    previous = now;
  }
}

}  // namespace
}  // namespace norvex
