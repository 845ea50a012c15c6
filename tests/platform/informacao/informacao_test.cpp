/*
 * Checks how the cell type turns its stored text into typed values and back: decimal integers,
 * amounts held as whole centavos, DDMMYYYY dates, HHNNSS times, fourteen-digit timestamps, 1/0
 * booleans, and binary text with escaped ANSI bytes. Parameterised suites pair an input text with
 * its expected readings, and unreadable text reads as zero, false or, for binary, the text itself.
 */
#include "platform/informacao/informacao.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/text/codepage.h"

namespace norvex {
namespace {

TZOZuInformacao Cell(std::string text) { return TZOZuInformacao(std::move(text)); }

struct IntegerCase {
  std::string text;
  std::int64_t int64;
  // The 32-bit reading is 0 whenever the value leaves the int32 range, even where the 64-bit
  // reading succeeds.
  std::int32_t int32;
};

void PrintTo(const IntegerCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.text); }

class IntegerReading : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerReading, ReadsDecimalOrZero) {
  EXPECT_EQ(Cell(GetParam().text).AsInt64(), GetParam().int64);
  EXPECT_EQ(Cell(GetParam().text).AsInteger(), GetParam().int32);
}

// Surrounding spaces are accepted, inner spaces and other characters are not; 3000000000 exceeds
// INT32_MAX (2147483647), so only AsInt64 keeps it, and 9223372036854775808, one past INT64_MAX,
// fails both readings.
INSTANTIATE_TEST_SUITE_P(
    Texts, IntegerReading,
    ::testing::Values(IntegerCase{"12", 12, 12}, IntegerCase{"-7", -7, -7}, IntegerCase{"+5", 5, 5},
                      IntegerCase{" 42 ", 42, 42}, IntegerCase{"007", 7, 7}, IntegerCase{"", 0, 0},
                      IntegerCase{"-", 0, 0}, IntegerCase{"abc", 0, 0}, IntegerCase{"12a", 0, 0},
                      IntegerCase{"1 2", 0, 0}, IntegerCase{"$1F", 0, 0},  // decimal only
                      IntegerCase{"3000000000", 3000000000, 0},            // beyond 32 bits
                      IntegerCase{"-9223372036854775808", INT64_MIN, 0},
                      IntegerCase{"9223372036854775808", 0, 0}));  // beyond 64 bits

TEST(IntegerWriting, WritesPlainDecimal) {
  TZOZuInformacao cell;
  cell.SetAsInteger(-1234);
  EXPECT_EQ(cell.AsString(), "-1234");
  cell.SetAsInteger(INT64_MAX);
  EXPECT_EQ(cell.AsInt64(), INT64_MAX);
}

struct AmountCase {
  std::string text;
  std::int64_t centavos;
};

void PrintTo(const AmountCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.text); }

class AmountReading : public ::testing::TestWithParam<AmountCase> {};

TEST_P(AmountReading, ReadsTwoImpliedDecimalsIgnoringSeparators) {
  const TZOZuInformacao cell = Cell(GetParam().text);
  // Currency counts ten-thousandths, so centavos are scaled by 100: "12,34" gives 1234 centavos,
  // 123400 ten-thousandths and 12.34 as a float.
  EXPECT_EQ(cell.AsCurrency(), Currency::FromTenThousandths(GetParam().centavos * 100));
  EXPECT_DOUBLE_EQ(cell.AsFloat(), static_cast<double>(GetParam().centavos) / 100.0);
}

// Dots and commas are dropped whatever their role, so "1.234,56" and "1,234.56" both give 123456
// centavos and "100" means 1.00; letters, a currency sign or an out-of-range value read as 0.
INSTANTIATE_TEST_SUITE_P(Texts, AmountReading,
                         ::testing::Values(AmountCase{"1234", 1234}, AmountCase{"12.34", 1234},
                                           AmountCase{"12,34", 1234},
                                           AmountCase{"1.234,56", 123456},
                                           AmountCase{"1,234.56", 123456}, AmountCase{"100", 100},
                                           AmountCase{"5", 5}, AmountCase{"-150", -150},
                                           AmountCase{"", 0}, AmountCase{"x1", 0},
                                           AmountCase{"1,2a", 0}, AmountCase{"R$ 10", 0},
                                           AmountCase{"99999999999999999999", 0}));

struct AmountWriteCase {
  double reais;
  std::string text;
};

class AmountWriting : public ::testing::TestWithParam<AmountWriteCase> {};

TEST_P(AmountWriting, WritesCentavosAndReadsBack) {
  TZOZuInformacao cell;
  cell.SetAsFloat(GetParam().reais);
  EXPECT_EQ(cell.AsString(), GetParam().text);
  TZOZuInformacao viaCurrency;
  viaCurrency.SetAsCurrency(Currency::FromDouble(GetParam().reais));
  EXPECT_EQ(viaCurrency.AsString(), GetParam().text);
}

// Amounts are written as whole centavos with no separator: 12.34 becomes 1234, 0.999 becomes 100,
// 10.005 becomes 1000 and 10.015 becomes 1002.
INSTANTIATE_TEST_SUITE_P(Values, AmountWriting,
                         ::testing::Values(AmountWriteCase{12.34, "1234"}, AmountWriteCase{0, "0"},
                                           AmountWriteCase{-1.5, "-150"},
                                           AmountWriteCase{1234567.89, "123456789"},
                                           AmountWriteCase{10.005, "1000"},  // exact half: to even
                                           AmountWriteCase{10.015, "1002"},  // exact half: to even
                                           AmountWriteCase{0.999, "100"}));

TEST(DateReading, ReadsDDMMYYYY) {
  EXPECT_EQ(Cell("25122023").AsDate(), EncodeDate(2023, 12, 25));
  EXPECT_EQ(Cell("29022024").AsDate(), EncodeDate(2024, 2, 29));
  EXPECT_EQ(Cell("01010001").AsDate(), EncodeDate(1, 1, 1));
}

TEST(DateReading, SixDigitsTakeTheCenturyOfTheCurrentYear) {
  // With 2024 as the current year the century is 2000, so 251223 reads as 25 December 2023 and
  // 010199 as 1 January 2099, never 1999.
  const int century = CurrentYear() / 100 * 100;
  EXPECT_EQ(Cell("251223").AsDate(), EncodeDate(century + 23, 12, 25));
  EXPECT_EQ(Cell("010199").AsDate(), EncodeDate(century + 99, 1, 1));
}

TEST(DateReading, UnreadableDatesAreZero) {
  // Each is rejected for one reason: 31 February, 29 February in a non-leap year, day 0, month 13,
  // seven or nine digits, letters, separators, or all zeros.
  for (const char* text : {"", "31022023", "29022023", "00012023", "01132023", "2512202",
                           "251220234", "ab122023", "2512-023", "25/12/2023", "000000"}) {
    EXPECT_EQ(Cell(text).AsDate(), 0) << text;
  }
}

TEST(DateWriting, WritesOnlyTheDate) {
  TZOZuInformacao cell;
  cell.SetAsDate(EncodeDate(2024, 2, 9) + EncodeTime(18, 30, 0, 0));
  EXPECT_EQ(cell.AsString(), "09022024");
  EXPECT_EQ(cell.AsDate(), EncodeDate(2024, 2, 9));
}

TEST(TimeEncoding, ReadsAndWritesHHNNSS) {
  EXPECT_EQ(Cell("235959").AsTime(), EncodeTime(23, 59, 59, 0));
  EXPECT_EQ(Cell("000000").AsTime(), 0);
  // Hour 24, minute 60 and second 60 are out of range, and four digits or separators don't match
  // HHNNSS.
  for (const char* text : {"", "240000", "126000", "120060", "1230", "12:30:00", "ab0000"}) {
    EXPECT_EQ(Cell(text).AsTime(), 0) << text;
  }
  TZOZuInformacao cell;
  // Writing keeps only the time of day; the date and the 400 ms are dropped.
  cell.SetAsTime(EncodeDate(2024, 1, 2) + EncodeTime(7, 5, 3, 400));
  EXPECT_EQ(cell.AsString(), "070503");
}

TEST(TimeStampEncoding, ReadsAndWritesYYYYMMDDHHNNSS) {
  const TDateTime value = EncodeDate(2024, 2, 29) + EncodeTime(12, 34, 56, 0);
  EXPECT_EQ(Cell("20240229123456").AsTimeStamp(), value);
  TZOZuInformacao cell;
  cell.SetAsTimeStamp(value);
  EXPECT_EQ(cell.AsString(), "20240229123456");
  for (const char* text : {"", "2024022912345", "20230229123456", "20240229243456", "2024-02-29"}) {
    EXPECT_EQ(Cell(text).AsTimeStamp(), 0) << text;
  }
}

TEST(BooleanEncoding, OneIsTrueEverythingElseFalse) {
  EXPECT_TRUE(Cell("1").AsBoolean());
  // Only the exact text 1 reads as true; S, True and 2 do not.
  for (const char* text : {"0", "", "S", "True", "2", "x"})
    EXPECT_FALSE(Cell(text).AsBoolean()) << text;
  TZOZuInformacao cell;
  cell.SetAsBoolean(true);
  EXPECT_EQ(cell.AsString(), "1");
  cell.SetAsBoolean(false);
  EXPECT_EQ(cell.AsString(), "0");
}

struct BinaryCase {
  std::string text;     // UTF-8, as the library holds it
  std::string escaped;  // as stored in the cell
};

void PrintTo(const BinaryCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(c.text) << " <-> " << ::testing::PrintToString(c.escaped);
}

class BinaryEncoding : public ::testing::TestWithParam<BinaryCase> {};

TEST_P(BinaryEncoding, EscapesAnsiBytesAndReadsThemBack) {
  TZOZuInformacao cell;
  cell.SetAsBinary(GetParam().text);
  EXPECT_EQ(cell.AsString(), GetParam().escaped);
  EXPECT_EQ(cell.AsBinary(), GetParam().text);
}

// After conversion to the ANSI code page, bytes below 32, bytes above 127 and the backslash are
// written as \xHH in upper-case hex, so É becomes \xC9, à \xE0 and € \x80.
INSTANTIATE_TEST_SUITE_P(
    Texts, BinaryEncoding,
    ::testing::Values(BinaryCase{"", ""}, BinaryCase{"COMPROVANTE 123", "COMPROVANTE 123"},
                      BinaryCase{"Linha 1\r\nLinha 2\n", "Linha 1\\x0D\\x0ALinha 2\\x0A"},
                      BinaryCase{"\t\x01\x1F", "\\x09\\x01\\x1F"},
                      BinaryCase{"CRÉDITO à vista", "CR\\xC9DITO \\xE0 vista"},
                      BinaryCase{"€ 10", "\\x80 10"},
                      BinaryCase{"\x7F~ ", "\x7F~ "},  // 127 and below are kept
                      // A backslash is escaped too, so a text that looks like an
                      // escape survives the round trip.
                      BinaryCase{"C:\\tef\\x41", "C:\\x5Ctef\\x5Cx41"}));

TEST(BinaryReading, AcceptsWhatOlderWritersLeft) {
  struct Case {
    const char* stored;
    const char* text;
  };
  // An escape is decoded only as a backslash, a lower-case x and two hex digits of either case;
  // anything else, such as \x4 at the end, \xZZ or \X41, stays literal.
  for (const Case& c : {Case{"A\\xe7\\xE3o", "Ação"},              // lower-case hex
                        Case{"C:\\tef\\dados", "C:\\tef\\dados"},  // unescaped backslash
                        Case{"fim\\x4", "fim\\x4"}, Case{"fim\\x", "fim\\x"}, Case{"\\", "\\"},
                        Case{"\\xZZ1", "\\xZZ1"}, Case{"\\X41", "\\X41"},
                        Case{"Olá", "Olá"}}) {  // unescaped accented text
    EXPECT_EQ(Cell(c.stored).AsBinary(), c.text) << c.stored;
  }
}

TEST(BinaryEncoding, EveryAnsiByteRoundTripsAsPrintableAscii) {
  std::string bytes;
  // All 256 byte values, 0 included, are converted to UTF-8 so that SetAsBinary sees every
  // character the ANSI code page can hold.
  for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  const std::string text = text::AnsiToUtf8(bytes);

  TZOZuInformacao cell;
  cell.SetAsBinary(text);
  // The stored form must be printable ASCII, 32 to 127 inclusive, since 127 is kept literally.
  for (char c : cell.AsString()) {
    EXPECT_GE(static_cast<unsigned char>(c), 32);
    EXPECT_LE(static_cast<unsigned char>(c), 127);
  }
  EXPECT_EQ(cell.AsBinary(), text);
  // The byte-level escape pair must also round-trip without going through UTF-8.
  EXPECT_EQ(UnescapeBinaryBytes(EscapeBinaryBytes(bytes)), bytes);
}

}  // namespace
}  // namespace norvex
