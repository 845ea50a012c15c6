/*
 * Checks ISO 8601 parsing and writing. Iso8601ToDateTime returns the clock value as written, plus
 * a bias in minutes: -03:00 gives 180 and +01:00 gives -60. With no zone the bias is kNoZoneBias.
 * On any failure it returns false and leaves both outputs unchanged. DateTimeToIso8601 writes a
 * numeric offset, with optional milliseconds, and its text must parse back to the same bias.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/time/datetime.h"

namespace norvex {
namespace {

struct ParseCase {
  std::string text;
  TDateTime value;
  int bias;
};

class Iso8601Parse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(Iso8601Parse, ReadsValueAndZone) {
  const ParseCase& c = GetParam();
  TDateTime value = -1;
  int bias = -1;
  ASSERT_TRUE(Iso8601ToDateTime(c.text, value, bias)) << c.text;
  EXPECT_EQ(MilliSecondsBetween(value, c.value), 0) << c.text;
  EXPECT_EQ(bias, c.bias) << c.text;
}

// kBase is defined above both tables because their values are built during this file's dynamic
// initialisation, which runs in order of definition. If it were defined below them, they would
// read it while it is still zero.
const TDateTime kBase = EncodeDateTime(2020, 9, 9, 20, 15, 0, 0);

INSTANTIATE_TEST_SUITE_P(
    Table, Iso8601Parse,
    ::testing::Values(
        ParseCase{"2020-09-09", EncodeDate(2020, 9, 9), kNoZoneBias},
        ParseCase{"2020-09-09T20:15:00", kBase, kNoZoneBias},
        ParseCase{"2020-09-09 20:15:00", kBase, kNoZoneBias},
        ParseCase{"2020-09-09t20:15", kBase, kNoZoneBias},
        ParseCase{"2020-09-09T20:15:00Z", kBase, 0},
        ParseCase{"2020-09-09T20:15:00z", kBase, 0},
        ParseCase{"2020-09-09T20:15:00-03:00", kBase, 180},
        ParseCase{"2020-09-09T20:15:00+01:00", kBase, -60},
        ParseCase{"2020-09-09T20:15:00+0530", kBase, -330},
        ParseCase{"2020-09-09T20:15:00-03", kBase, 180},
        ParseCase{"2020-09-09T20:15:00-00:30", kBase, 30},
        ParseCase{"2020-09-09T20:15:00.1Z", IncMilliSecond(kBase, 100), 0},
        ParseCase{"2020-09-09T20:15:00.123-03:00", IncMilliSecond(kBase, 123), 180},
        ParseCase{"2020-09-09T20:15:00,5Z", IncMilliSecond(kBase, 500), 0},
        ParseCase{"2020-09-09T20:15:00.123456789+01:00", IncMilliSecond(kBase, 123), -60},
        ParseCase{"2020-09-09T20:15:00.9996Z", IncMilliSecond(kBase, 1000), 0},
        ParseCase{"2020-12-31T23:59:59.9999Z", EncodeDate(2021, 1, 1), 0},
        ParseCase{"2024-02-29T00:00:00Z", EncodeDate(2024, 2, 29), 0}));

class Iso8601Malformed : public ::testing::TestWithParam<std::string> {};

TEST_P(Iso8601Malformed, IsRejectedWithoutTouchingOutputs) {
  TDateTime value = 42;
  int bias = 7;
  EXPECT_FALSE(Iso8601ToDateTime(GetParam(), value, bias)) << GetParam();
  EXPECT_EQ(value, 42);
  EXPECT_EQ(bias, 7);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Iso8601Malformed,
    ::testing::Values("", "2020", "2020-9-9", "20200909", "x2020-09-09", "2020-09-09Z",
                      "2020-09-09T", "2020-09-09T20", "2020-09-09T20:1", "2020-13-01",
                      "2020-02-30", "2021-02-29T00:00:00Z", "2020-09-09T24:00:00Z",
                      "2020-09-09T20:60:00Z", "2020-09-09T20:15:60Z", "2020-09-09T20:15:00.Z",
                      "2020-09-09T20:15:00Zjunk", "2020-09-09T20:15:00 -03:00",
                      "2020-09-09T20:15:00+3:00", "2020-09-09T20:15:00+03:00:00",
                      "2020-09-09T20:15:00+24:00", "2020-09-09T20:15:00+03:60",
                      "2020-09-09T20:15:00-", "2020-09-09X20:15:00", "2020-09-09T20:15:00\n"));

struct FormatCase {
  TDateTime value;
  int bias;
  bool withMs;
  std::string text;
};

class Iso8601Format : public ::testing::TestWithParam<FormatCase> {};

TEST_P(Iso8601Format, WritesAndReadsBack) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(DateTimeToIso8601(c.value, c.bias, c.withMs), c.text);
  TDateTime value;
  int bias;
  ASSERT_TRUE(Iso8601ToDateTime(c.text, value, bias));
  EXPECT_EQ(bias, c.bias);
  // Without milliseconds the text carries the time cut to the second.
  const std::int64_t cut = c.withMs ? 0 : MilliSecondsBetween(c.value, DateOf(c.value)) % 1000;
  EXPECT_EQ(MilliSecondsBetween(value, IncMilliSecond(c.value, -cut)), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Iso8601Format,
    ::testing::Values(
        FormatCase{kBase, 180, false, "2020-09-09T20:15:00-03:00"},
        FormatCase{kBase, 0, false, "2020-09-09T20:15:00+00:00"},
        FormatCase{kBase, -60, false, "2020-09-09T20:15:00+01:00"},
        FormatCase{kBase, -330, false, "2020-09-09T20:15:00+05:30"},
        FormatCase{kBase, 30, false, "2020-09-09T20:15:00-00:30"},
        FormatCase{IncMilliSecond(kBase, 7), 180, true, "2020-09-09T20:15:00.007-03:00"},
        FormatCase{IncMilliSecond(kBase, 999), 180, false, "2020-09-09T20:15:00-03:00"},
        FormatCase{EncodeDate(1, 1, 1), 0, true, "0001-01-01T00:00:00.000+00:00"}));

}  // namespace
}  // namespace norvex
