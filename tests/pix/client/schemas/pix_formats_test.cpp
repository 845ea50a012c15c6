/*
 * Checks the Pix text formats for date-times with a zone, plain dates and leniently parsed
 * amounts. It covers both the exact text written and the values read back, including malformed
 * input.
 */
#include "pix/client/schemas/pix_formats.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace pixformat;

TEST(DateTimeWithZone, ReadsPositionsFractionAndZone) {
  struct Case {
    const char* text;
    int year, month, day, hour, minute, second, ms, bias;
  };
  // The bias is in minutes with the opposite sign of the offset: "-03:00" gives 180 and "+01:30"
  // gives -90. The fraction is cut to milliseconds, so ".5" is 500 and ".123456" is 123. With no
  // zone, the bias is kPixZonaDesconhecida.
  const Case cases[] = {
      {"2021-05-04T10:20:30.123-03:00", 2021, 5, 4, 10, 20, 30, 123, 180},
      {"2021-05-04T10:20:30Z", 2021, 5, 4, 10, 20, 30, 0, 0},
      {"2021-05-04T10:20:30.5+01:30", 2021, 5, 4, 10, 20, 30, 500, -90},
      {"2021-05-04T10:20:30.123456Z", 2021, 5, 4, 10, 20, 30, 123, 0},
      {"2021-05-04T10:20:30", 2021, 5, 4, 10, 20, 30, 0, kPixZonaDesconhecida},
      {"2021-05-04", 2021, 5, 4, 0, 0, 0, 0, kPixZonaDesconhecida},
  };
  for (const auto& c : cases) {
    // Both outputs start from odd values, which proves every case overwrites them.
    TDateTime value = -1;
    int bias = 12345;
    TextToDateTimeWithZone(c.text, value, bias);
    EXPECT_EQ(value, EncodeDateTime(c.year, c.month, c.day, c.hour, c.minute, c.second, c.ms)) << c.text;
    EXPECT_EQ(bias, c.bias) << c.text;
  }
}

TEST(DateTimeWithZone, MalformedTextGivesZero) {
  // Malformed text sets the bias to 0, not to kPixZonaDesconhecida. That includes a month of 13,
  // February 30, letters in the time and text too short.
  for (const char* text : {"", "abc", "2021-13-01T00:00:00Z", "2021-02-30", "2021-05-04Tab:00:00Z", "20"}) {
    TDateTime value = 5;
    int bias = 5;
    TextToDateTimeWithZone(text, value, bias);
    EXPECT_EQ(value, 0) << text;
    EXPECT_EQ(bias, 0) << text;
  }
}

TEST(DateTimeWithZone, WritesMillisecondsAndDesignator) {
  TDateTime moment = EncodeDateTime(2021, 5, 4, 10, 20, 30, 123);
  EXPECT_EQ(DateTimeWithZoneToText(moment, 180), "2021-05-04T10:20:30.123-03:00");
  EXPECT_EQ(DateTimeWithZoneToText(moment, 0), "2021-05-04T10:20:30.123Z");
  EXPECT_EQ(DateTimeWithZoneToText(moment, -330), "2021-05-04T10:20:30.123+05:30");
  // An unknown zone is written as "Z".
  EXPECT_EQ(DateTimeWithZoneToText(moment, kPixZonaDesconhecida), "2021-05-04T10:20:30.123Z");
  // The value 0 is written as 1899-12-30 at midnight.
  EXPECT_EQ(DateTimeWithZoneToText(0, 0), "1899-12-30T00:00:00.000Z");
  // The year is padded to four digits and the milliseconds to three.
  EXPECT_EQ(DateTimeWithZoneToText(EncodeDateTime(5, 1, 2, 3, 4, 5, 7), -60), "0005-01-02T03:04:05.007+01:00");
}

TEST(Dates, WriteAndRead) {
  EXPECT_EQ(DateToText(EncodeDate(2020, 12, 31)), "2020-12-31");
  EXPECT_EQ(DateToText(EncodeDate(987, 6, 5)), "0987-06-05");
  EXPECT_EQ(TextToDate("2020-12-31"), EncodeDate(2020, 12, 31));
  EXPECT_EQ(TextToDate(""), 0);
  // TextToDate accepts only year-month-day text and gives 0 for anything else, including an
  // impossible day.
  EXPECT_EQ(TextToDate("31/12/2020"), 0);
  EXPECT_EQ(TextToDate("2020-02-30"), 0);
}

TEST(LenientAmount, TakesTheLastSeparatorAsDecimal) {
  struct Case {
    const char* text;
    std::int64_t tenThousandths;
  };
  // The last separator is the decimal point and earlier ones are dropped. So "1.2.3" reads as
  // 12.3, which is 123000 ten-thousandths. Empty or non-numeric text gives 0.
  const Case cases[] = {{"10.50", 105000},    {" 10,5 ", 105000},   {"1.234,56", 12345600},
                        {"1,234.56", 12345600}, {"", 0},             {"abc", 0},
                        {"12", 120000},        {"-3.25", -32500},    {"1.2.3", 123000}};
  for (const auto& c : cases) EXPECT_EQ(LenientAmount(c.text).TenThousandths(), c.tenThousandths) << c.text;
}

}  // namespace
}  // namespace norvex
