/*
 * Checks number and currency text under FormatSettings. It covers FormatFloat patterns with
 * grouping and rounding, FloatToStr giving the shortest text that parses back, and TryStrToFloat
 * accepting only the configured decimal separator. It also covers Currency text with up to four
 * decimals and half-to-even rounding on parse, and StrToIntDef and StrToInt64Def with decimal and
 * hex forms. A default-constructed FormatSettings uses ',' for decimals and '.' for grouping;
 * UnitedStates swaps the two.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/time/format_settings.h"

namespace norvex {
namespace {

// Default-constructed; the tables rely on its ',' decimal separator and '.' thousands separator.
const FormatSettings kBrazil;

// Only the two separators change; every other field keeps its default.
FormatSettings UnitedStates() {
  FormatSettings fs;
  fs.DecimalSeparator = '.';
  fs.ThousandSeparator = ',';
  return fs;
}

TEST(FormatSettings, LinuxDefaultsAreBrazilian) {
  const FormatSettings& fs = DefaultFormatSettings();
  EXPECT_EQ(fs.DecimalSeparator, ',');
  EXPECT_EQ(fs.ThousandSeparator, '.');
  EXPECT_EQ(fs.ShortDateFormat, "dd/mm/yyyy");
  EXPECT_EQ(fs.CurrencyString, "R$");
}

struct FormatFloatCase {
  std::string pattern;
  double value;
  std::string expected;
};

class FormatFloatTable : public ::testing::TestWithParam<FormatFloatCase> {};

TEST_P(FormatFloatTable, Formats) {
  const FormatFloatCase& c = GetParam();
  EXPECT_EQ(FormatFloat(c.pattern, c.value, kBrazil), c.expected) << c.pattern << " " << c.value;
}

// 1.005 and 2.675 are stored just below the tie, yet they format as 1,01 and 2,68, and 2.5 gives 3
// while -2.5 gives -3. So FormatFloat rounds the decimal value half away from zero, unlike
// Currency. -0.001 prints with no minus sign. 999.999 rounds up into a new group. A leading '#'
// drops the zero before the separator, and "0.##" drops the separator when no decimals remain.
// Quoted text and other characters such as "R$ " are copied.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatFloatTable,
    ::testing::Values(
        FormatFloatCase{"0.00", 1234.5, "1234,50"}, FormatFloatCase{"#,##0.00", 1234.5, "1.234,50"},
        FormatFloatCase{"#,##0.00", 1234567.891, "1.234.567,89"},
        FormatFloatCase{"#,##0.00", -1234567.5, "-1.234.567,50"},
        FormatFloatCase{"#,##0.00", 0.5, "0,50"}, FormatFloatCase{"#,##0.00", 999.999, "1.000,00"},
        FormatFloatCase{"#,##0", 999.5, "1.000"}, FormatFloatCase{"#,##0", 12, "12"},
        FormatFloatCase{"0.0000", 0.12345, "0,1235"}, FormatFloatCase{"0.0000", 3, "3,0000"},
        FormatFloatCase{"0.00", 1.005, "1,01"}, FormatFloatCase{"0.00", -1.005, "-1,01"},
        FormatFloatCase{"0.00", 2.675, "2,68"}, FormatFloatCase{"0.00", -0.001, "0,00"},
        FormatFloatCase{"0.00", 0.0, "0,00"}, FormatFloatCase{"0", 2.5, "3"},
        FormatFloatCase{"0", -2.5, "-3"}, FormatFloatCase{"0", 0.4, "0"},
        FormatFloatCase{"000", 7, "007"}, FormatFloatCase{"#.##", 0.5, ",5"},
        FormatFloatCase{"0.##", 1.5, "1,5"}, FormatFloatCase{"0.##", 2, "2"},
        FormatFloatCase{"0.0#", 2, "2,0"}, FormatFloatCase{"0.00", 1e20, "100000000000000000000,00"},
        FormatFloatCase{"0.00", 1e-20, "0,00"},
        FormatFloatCase{"R$ #,##0.00", 1234.5, "R$ 1.234,50"},
        FormatFloatCase{"0.00\" kg\"", 3.25, "3,25 kg"}));

TEST(FormatFloat, UsesTheSettingsSeparators) {
  // With UnitedStates the same pattern groups with ',' and uses '.' for decimals.
  EXPECT_EQ(FormatFloat("#,##0.00", 1234567.5, UnitedStates()), "1,234,567.50");
}

struct FloatToStrCase {
  double value;
  std::string text;
};

class FloatToStrTable : public ::testing::TestWithParam<FloatToStrCase> {};

TEST_P(FloatToStrTable, WritesShortestTextThatReadsBack) {
  const FloatToStrCase& c = GetParam();
  EXPECT_EQ(FloatToStr(c.value, kBrazil), c.text);
  double back;
  // Non-finite values skip the read-back because TryStrToFloat rejects "inf" and "nan".
  if (std::isfinite(c.value)) {
    ASSERT_TRUE(TryStrToFloat(c.text, back, kBrazil)) << c.text;
    EXPECT_EQ(back, c.value) << c.text;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FloatToStrTable,
    ::testing::Values(FloatToStrCase{0, "0"}, FloatToStrCase{1234.5, "1234,5"},
                      FloatToStrCase{-3, "-3"}, FloatToStrCase{0.1, "0,1"},
                      FloatToStrCase{0.1 + 0.2, "0,30000000000000004"},
                      FloatToStrCase{100000, "100000"}, FloatToStrCase{0.0001, "0,0001"},
                      FloatToStrCase{1e-5, "1E-5"}, FloatToStrCase{1.5e-7, "1,5E-7"},
                      FloatToStrCase{123456789012345.0, "123456789012345"},
                      FloatToStrCase{1e15, "1E15"}, FloatToStrCase{-2.5e100, "-2,5E100"},
                      FloatToStrCase{std::numeric_limits<double>::max(), "1,7976931348623157E308"},
                      FloatToStrCase{std::numeric_limits<double>::denorm_min(), "5E-324"},
                      FloatToStrCase{std::nan(""), "NAN"},
                      FloatToStrCase{-std::numeric_limits<double>::infinity(), "-INF"}));

struct ParseFloatCase {
  std::string text;
  bool ok;
  double value;
};

class TryStrToFloatTable : public ::testing::TestWithParam<ParseFloatCase> {};

TEST_P(TryStrToFloatTable, ParsesBrazilianText) {
  const ParseFloatCase& c = GetParam();
  // The output is seeded with -999 to show that a rejected text leaves it unchanged. StrToFloatDef
  // must return its default of -7 for exactly the texts TryStrToFloat rejects.
  double value = -999;
  EXPECT_EQ(TryStrToFloat(c.text, value, kBrazil), c.ok) << c.text;
  EXPECT_EQ(value, c.ok ? c.value : -999) << c.text;
  EXPECT_EQ(StrToFloatDef(c.text, -7, kBrazil), c.ok ? c.value : -7) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, TryStrToFloatTable,
    ::testing::Values(ParseFloatCase{"1,5", true, 1.5}, ParseFloatCase{" 1,5\t", true, 1.5},
                      ParseFloatCase{"-1,5", true, -1.5}, ParseFloatCase{"+2", true, 2},
                      ParseFloatCase{"1,5E3", true, 1500}, ParseFloatCase{"1e-2", true, 0.01},
                      ParseFloatCase{",5", true, 0.5}, ParseFloatCase{"1,", true, 1},
                      ParseFloatCase{"007", true, 7}, ParseFloatCase{"1.5", false, 0},
                      ParseFloatCase{"1.000,50", false, 0}, ParseFloatCase{"1,5,5", false, 0},
                      ParseFloatCase{"", false, 0}, ParseFloatCase{"  ", false, 0},
                      ParseFloatCase{"abc", false, 0}, ParseFloatCase{"1,5x", false, 0},
                      ParseFloatCase{"e5", false, 0}, ParseFloatCase{"-", false, 0},
                      ParseFloatCase{",", false, 0}, ParseFloatCase{"1e", false, 0},
                      ParseFloatCase{"1e+", false, 0}, ParseFloatCase{"--1", false, 0},
                      ParseFloatCase{"inf", false, 0}, ParseFloatCase{"nan", false, 0},
                      ParseFloatCase{"1e999", false, 0}, ParseFloatCase{"1 5", false, 0}));

TEST(TryStrToFloat, OnlyTheSettingsDecimalSeparatorCounts) {
  double value = 0;
  EXPECT_TRUE(TryStrToFloat("1.5", value, UnitedStates()));
  EXPECT_EQ(value, 1.5);
  // Under UnitedStates ',' is not a decimal separator, so "1,5" is rejected.
  EXPECT_FALSE(TryStrToFloat("1,5", value, UnitedStates()));
}

struct CurrencyTextCase {
  std::int64_t raw;
  std::string text;
};

class CurrencyToStrTable : public ::testing::TestWithParam<CurrencyTextCase> {};

TEST_P(CurrencyToStrTable, WritesAndReadsBack) {
  const CurrencyTextCase& c = GetParam();
  // CurrencyToStr writes at most four decimals and drops trailing zeros and a bare separator. The
  // text must parse back to the same raw count, including at both int64 extremes.
  EXPECT_EQ(CurrencyToStr(Currency::FromTenThousandths(c.raw), kBrazil), c.text);
  Currency back;
  ASSERT_TRUE(TryStrToCurrency(c.text, back, kBrazil)) << c.text;
  EXPECT_EQ(back.TenThousandths(), c.raw);
}

INSTANTIATE_TEST_SUITE_P(Table, CurrencyToStrTable,
                         ::testing::Values(CurrencyTextCase{0, "0"}, CurrencyTextCase{125000, "12,5"},
                                           CurrencyTextCase{-1, "-0,0001"},
                                           CurrencyTextCase{12345678, "1234,5678"},
                                           CurrencyTextCase{10000, "1"},
                                           CurrencyTextCase{INT64_MAX, "922337203685477,5807"},
                                           CurrencyTextCase{INT64_MIN, "-922337203685477,5808"}));

struct ParseCurrencyCase {
  std::string text;
  bool ok;
  std::int64_t raw;
};

class TryStrToCurrencyTable : public ::testing::TestWithParam<ParseCurrencyCase> {};

TEST_P(TryStrToCurrencyTable, Parses) {
  const ParseCurrencyCase& c = GetParam();
  // The output is seeded with -999 to show that a rejected text leaves it unchanged.
  Currency value = Currency::FromTenThousandths(-999);
  EXPECT_EQ(TryStrToCurrency(c.text, value, kBrazil), c.ok) << c.text;
  EXPECT_EQ(value.TenThousandths(), c.ok ? c.raw : -999) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, TryStrToCurrencyTable,
    ::testing::Values(ParseCurrencyCase{" 3 ", true, 30000}, ParseCurrencyCase{"+1,5", true, 15000},
                      ParseCurrencyCase{"1,23455", true, 12346},   // tie, to even (up)
                      ParseCurrencyCase{"1,23445", true, 12344},   // tie, to even (down)
                      ParseCurrencyCase{"1,234451", true, 12345},  // above the tie
                      ParseCurrencyCase{"1,23446", true, 12345},
                      ParseCurrencyCase{"-1,23455", true, -12346},
                      ParseCurrencyCase{"0,00005", true, 0}, ParseCurrencyCase{",5", true, 5000},
                      ParseCurrencyCase{"922337203685477,5808", false, 0},
                      ParseCurrencyCase{"922337203685477,58075", false, 0},
                      ParseCurrencyCase{"-922337203685477,58085", true, INT64_MIN},
                      ParseCurrencyCase{"99999999999999999999", false, 0},
                      ParseCurrencyCase{"1.5", false, 0}, ParseCurrencyCase{"1,5E2", false, 0},
                      ParseCurrencyCase{"", false, 0}, ParseCurrencyCase{"-", false, 0},
                      ParseCurrencyCase{"R$ 1,50", false, 0}, ParseCurrencyCase{"1,5 0", false, 0}));

struct IntCase {
  std::string text;
  std::int64_t value;  // kDefault when invalid
};

// The default is a value that none of the valid texts produce, so getting it back can only mean
// rejection.
constexpr std::int64_t kDefault = -424242;

class StrToIntDefTable : public ::testing::TestWithParam<IntCase> {};

TEST_P(StrToIntDefTable, Parses) {
  EXPECT_EQ(StrToIntDef(GetParam().text, static_cast<int>(kDefault)), GetParam().value)
      << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, StrToIntDefTable,
    ::testing::Values(IntCase{"123", 123}, IntCase{" -45 ", -45}, IntCase{"+7", 7},
                      IntCase{"0", 0}, IntCase{"007", 7}, IntCase{"$FF", 255},
                      IntCase{"0x1f", 31}, IntCase{"0X1F", 31}, IntCase{"-$10", -16},
                      IntCase{"$FFFFFFFF", -1}, IntCase{"$80000000", INT32_MIN},
                      IntCase{"$100000000", kDefault}, IntCase{"2147483647", INT32_MAX},
                      IntCase{"2147483648", kDefault}, IntCase{"-2147483648", INT32_MIN},
                      IntCase{"-2147483649", kDefault}, IntCase{"", kDefault},
                      IntCase{"12a", kDefault}, IntCase{"1 2", kDefault}, IntCase{"0x", kDefault},
                      IntCase{"$", kDefault}, IntCase{"1.0", kDefault}, IntCase{"--1", kDefault},
                      IntCase{"-", kDefault}, IntCase{"$G", kDefault}));

class StrToInt64DefTable : public ::testing::TestWithParam<IntCase> {};

TEST_P(StrToInt64DefTable, Parses) {
  EXPECT_EQ(StrToInt64Def(GetParam().text, kDefault), GetParam().value) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, StrToInt64DefTable,
    ::testing::Values(IntCase{"4294967296", 4294967296LL}, IntCase{"9223372036854775807", INT64_MAX},
                      IntCase{"9223372036854775808", kDefault},
                      IntCase{"-9223372036854775808", INT64_MIN},
                      IntCase{"-9223372036854775809", kDefault},
                      IntCase{"$FFFFFFFF", 4294967295LL}, IntCase{"$FFFFFFFFFFFFFFFF", -1},
                      IntCase{"$7FFFFFFFFFFFFFFF", INT64_MAX},
                      IntCase{"$10000000000000000", kDefault}, IntCase{"abc", kDefault}));

}  // namespace
}  // namespace norvex
