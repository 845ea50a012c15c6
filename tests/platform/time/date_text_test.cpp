/*
 * Checks date and time text under FormatSettings. A default-constructed FormatSettings gives
 * dd/mm/yyyy with '/' separators, and DateTimeToStr omits the time part when it is exactly
 * midnight. TryStrToDateTime and TryStrToDate either succeed or leave their output untouched, and
 * both read fields in the order set by ShortDateFormat.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/time/format_settings.h"

namespace norvex {
namespace {

const FormatSettings kBrazil;

TEST(DateText, WritesShortDateAndTimeUnlessMidnight) {
  EXPECT_EQ(DateToStr(EncodeDateTime(2020, 9, 9, 20, 15, 0, 0), kBrazil), "09/09/2020");
  EXPECT_EQ(DateTimeToStr(EncodeDateTime(2020, 9, 9, 20, 15, 0, 0), kBrazil), "09/09/2020 20:15:00");
  EXPECT_EQ(DateTimeToStr(EncodeDate(2020, 9, 9), kBrazil), "09/09/2020");
  // Serial 0 is the epoch, 30 Dec 1899.
  EXPECT_EQ(DateTimeToStr(0, kBrazil), "30/12/1899");
}

struct DateTextCase {
  std::string text;
  bool ok;
  TDateTime value;
};

class TryStrToDateTimeTable : public ::testing::TestWithParam<DateTextCase> {};

TEST_P(TryStrToDateTimeTable, Parses) {
  const DateTextCase& c = GetParam();
  // The output is seeded with -5 so that a failed parse can be shown to leave it unchanged.
  TDateTime value = -5;
  EXPECT_EQ(TryStrToDateTime(c.text, value, kBrazil), c.ok) << c.text;
  if (c.ok) {
    EXPECT_EQ(MilliSecondsBetween(value, c.value), 0) << c.text;
    TDateTime date;
    // Every text that TryStrToDateTime accepts must also be accepted by TryStrToDate, which keeps
    // only the date part even when a time follows.
    ASSERT_TRUE(TryStrToDate(c.text, date, kBrazil));
    EXPECT_EQ(date, DateOf(c.value));
  } else {
    EXPECT_EQ(value, -5);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TryStrToDateTimeTable,
    ::testing::Values(
        DateTextCase{"09/09/2020 20:15:00", true, EncodeDateTime(2020, 9, 9, 20, 15, 0, 0)},
        DateTextCase{"9/9/2020 8:05", true, EncodeDateTime(2020, 9, 9, 8, 5, 0, 0)},
        DateTextCase{" 09/09/2020  20:15:00.5 ", true, EncodeDateTime(2020, 9, 9, 20, 15, 0, 500)},
        DateTextCase{"09/09/2020", true, EncodeDate(2020, 9, 9)},
        DateTextCase{"09/09/20", true, EncodeDate(2020, 9, 9)},
        DateTextCase{"09/09/99", true, EncodeDate(1999, 9, 9)},
        DateTextCase{"29/02/2024", true, EncodeDate(2024, 2, 29)},
        DateTextCase{"2020-09-09", false, 0}, DateTextCase{"31/02/2020", false, 0},
        DateTextCase{"09/09/2020 25:00", false, 0}, DateTextCase{"09/09/2020 20", false, 0},
        DateTextCase{"09/09/2020x", false, 0}, DateTextCase{"09/09/202", false, 0},
        DateTextCase{"09/09", false, 0}, DateTextCase{"", false, 0}));

TEST(DateText, FollowsTheSettingsFieldOrder) {
  FormatSettings iso;
  iso.ShortDateFormat = "yyyy-mm-dd";
  iso.DateSeparator = '-';
  TDateTime value;
  ASSERT_TRUE(TryStrToDateTime("2020-09-30 10:00:00", value, iso));
  EXPECT_EQ(MilliSecondsBetween(value, EncodeDateTime(2020, 9, 30, 10, 0, 0, 0)), 0);
  EXPECT_EQ(DateToStr(value, iso), "2020-09-30");

  FormatSettings us;
  us.ShortDateFormat = "M/d/yyyy";
  ASSERT_TRUE(TryStrToDate("9/30/2020", value, us));
  EXPECT_EQ(value, EncodeDate(2020, 9, 30));
  // Under M/d/yyyy the first field is the month, so 30 is not a valid month and the text is
  // rejected.
  EXPECT_FALSE(TryStrToDate("30/9/2020", value, us));
}

}  // namespace
}  // namespace norvex
