/*
 * Checks how TZOZuTEFLinha turns numbers into key text and back. The identification is padded to
 * at least three digits and the sequence to exactly three, and the written line is "key = value".
 * Parse splits at the first " = " and reads the numbers from fixed places, turning unreadable
 * parts into zero rather than errors. Keys that would not read back as written are refused with
 * EZOZuTEFErro.
 */
#include "tef/client/tef_linha.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tef/client/tef_exceptions.h"

namespace norvex::tef {
namespace {

struct KeyCase {
  std::int32_t identificacao;
  std::int16_t sequencia;
  std::string chave;
};

// Names each parameterized case by its key, so a failure shows which key broke.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.chave; }

class KeyFormatting : public ::testing::TestWithParam<KeyCase> {};

// The round trip holds at both ends: 48910 keeps all five digits, and 999 is the largest sequence
// that fits three characters.
TEST_P(KeyFormatting, PadsIdentificationToThreeAndSequenceToExactlyThree) {
  const TZOZuTEFLinha linha(GetParam().identificacao, GetParam().sequencia, TZOZuInformacao("v"));
  EXPECT_EQ(linha.Chave(), GetParam().chave);
  EXPECT_EQ(linha.Linha(), GetParam().chave + " = v");
  // What is written reads back as the same numbers.
  const TZOZuTEFLinha lida = TZOZuTEFLinha::Parse(linha.Linha());
  EXPECT_EQ(lida.Identificacao(), GetParam().identificacao);
  EXPECT_EQ(lida.Sequencia(), GetParam().sequencia);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyFormatting,
                         ::testing::Values(KeyCase{5, 7, "005-007"}, KeyCase{1234, 7, "1234-007"},
                                           KeyCase{0, 0, "000-000"}, KeyCase{899, 103, "899-103"},
                                           KeyCase{48910, 999, "48910-999"}));

// Negative numbers and a sequence of 1000 or more have no such key, so formatting throws instead
// of producing text that Parse would read as different numbers.
TEST(KeyFormatting, RefusesNumbersWithoutAReadableKey) {
  EXPECT_THROW(TZOZuTEFLinha::FormatarChave(-1, 0), EZOZuTEFErro);
  EXPECT_THROW(TZOZuTEFLinha::FormatarChave(5, -1), EZOZuTEFErro);
  EXPECT_THROW(TZOZuTEFLinha(5, 1000, TZOZuInformacao("v")), EZOZuTEFErro);
}

struct ParseCase {
  std::string linha;
  std::string chave;
  std::int32_t identificacao;
  std::int16_t sequencia;
  std::string valor;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.linha); }

class LineParsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(LineParsing, SplitsKeyAndValueAndReadsTheNumbers) {
  const TZOZuTEFLinha linha = TZOZuTEFLinha::Parse(GetParam().linha);
  EXPECT_EQ(linha.Chave(), GetParam().chave);
  EXPECT_EQ(linha.Identificacao(), GetParam().identificacao);
  EXPECT_EQ(linha.Sequencia(), GetParam().sequencia);
  EXPECT_EQ(linha.Informacao().AsString(), GetParam().valor);
}

// Parse reads only three sequence characters, so "0012" gives "001", that is 1. When "-" is
// missing or too early, the split is taken at position 4. "12-345" therefore reads "12-" as the
// identification (not numeric, so 0) and "45" as the sequence, while "5-7" leaves no sequence at
// all.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineParsing,
    ::testing::Values(
        ParseCase{"005-007 = abc", "005-007", 5, 7, "abc"},
        ParseCase{"1234-007 = x", "1234-007", 1234, 7, "x"},
        ParseCase{"12345-0012 = x", "12345-0012", 12345, 1, "x"},  // sequence: 3 characters
        ParseCase{"005-007 = ", "005-007", 5, 7, ""},
        ParseCase{"005-007 =", "005-007", 5, 7, ""},  // found thanks to the appended blank
        ParseCase{"005-007 = a = b", "005-007", 5, 7, "a = b"},
        ParseCase{"005-007 = blanks kept  ", "005-007", 5, 7, "blanks kept  "},
        ParseCase{"005-007=abc", "", 0, 0, ""},  // no " = "
        ParseCase{"sem separador", "", 0, 0, ""}, ParseCase{"", "", 0, 0, ""},
        ParseCase{" = x", "", 0, 0, "x"},
        ParseCase{"abc-007 = x", "abc-007", 0, 7, "x"},  // non-numeric identification
        ParseCase{"005-0x7 = x", "005-0x7", 5, 0, "x"},  // non-numeric sequence
        ParseCase{"0050007 = x", "0050007", 5, 7, "x"},  // no "-": taken at position 4
        ParseCase{"5-7 = x", "5-7", 0, 0, "x"},          // "-" too early: taken at position 4
        ParseCase{"12-345 = x", "12-345", 0, 45, "x"}, ParseCase{"005 = x", "005", 5, 0, "x"}));

// A key given as text still yields the numbers a reader would parse from it.
TEST(TextKeyLine, TakesTheNumbersAReaderWouldSee) {
  const TZOZuTEFLinha linha("899-001", TZOZuInformacao("S"));
  EXPECT_EQ(linha.Identificacao(), 899);
  EXPECT_EQ(linha.Sequencia(), 1);
  EXPECT_EQ(linha.Linha(), "899-001 = S");
}

// A " = " inside the key would move the split when read, and a line break would turn the item into
// two lines, so the constructor throws.
TEST(TextKeyLine, RefusesKeysThatWouldReadBackDifferently) {
  EXPECT_THROW(TZOZuTEFLinha("a = b", TZOZuInformacao("v")), EZOZuTEFErro);
  EXPECT_THROW(TZOZuTEFLinha("a\r\nb", TZOZuInformacao("v")), EZOZuTEFErro);
  EXPECT_THROW(TZOZuTEFLinha("a\nb", TZOZuInformacao("v")), EZOZuTEFErro);
}

}  // namespace
}  // namespace norvex::tef
