/*
 * Checks FormatDateTime patterns. Field letters may be upper or lower case, and one-letter forms
 * are written without padding. An 'm' right after an hour field means minutes. Text in single or
 * double quotes is copied as is, as is any other character that is not a field letter.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/time/datetime.h"

namespace norvex {
namespace {

struct PatternCase {
  std::string pattern;
  std::string expected;
};

class FormatDateTimePatterns : public ::testing::TestWithParam<PatternCase> {};

TEST_P(FormatDateTimePatterns, Formats) {
  // Every field distinct, one-digit where it can be.
  const TDateTime value = EncodeDateTime(2021, 3, 7, 8, 5, 4, 9);
  EXPECT_EQ(FormatDateTime(GetParam().pattern, value), GetParam().expected) << GetParam().pattern;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FormatDateTimePatterns,
    ::testing::Values(PatternCase{"dd/mm/yy hh:nn:ss:zzz", "07/03/21 08:05:04:009"},
                      PatternCase{"dd/mm/yyyy", "07/03/2021"}, PatternCase{"hh:nn:ss", "08:05:04"},
                      PatternCase{"yyyymmddhhnnss", "20210307080504"},
                      PatternCase{"ddmmyyyy", "07032021"}, PatternCase{"hhnnss", "080504"},
                      PatternCase{"d/m/y h:n:s.z", "7/3/21 8:5:4.9"},
                      PatternCase{"DD/MM/YYYY HH:NN", "07/03/2021 08:05"},
                      PatternCase{"hh:mm", "08:05"},            // m after h is minutes
                      PatternCase{"mm hh:mm dd/mm", "03 08:05 07/03"},
                      PatternCase{"\"Data: \"dd/mm/yyyy", "Data: 07/03/2021"},
                      PatternCase{"yyyy-mm-dd'T'hh:nn:ss.zzz\"Z\"", "2021-03-07T08:05:04.009Z"},
                      PatternCase{"\"unclosed", "unclosed"},
                      PatternCase{"dd-mm-yyyy, hh.nn", "07-03-2021, 08.05"},
                      PatternCase{"", ""}));

TEST(FormatDateTime, MidnightAndEndOfDay) {
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss:zzz", EncodeDate(2020, 2, 29)),
            "29/02/2020 00:00:00:000");
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss:zzz", EncodeDateTime(1999, 12, 31, 23, 59, 59, 999)),
            "31/12/1999 23:59:59:999");
  // Serial 0 formats as the epoch date.
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy", 0), "30/12/1899");
}

}  // namespace
}  // namespace norvex
