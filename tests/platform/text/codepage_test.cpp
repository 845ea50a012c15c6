/*
 * Checks conversion between UTF-8 and the single-byte code pages Windows-1252 and Latin-1, plus
 * decoding driven by a declared charset. Table cases must convert the same way in both directions.
 * The one-way tests fix the fallbacks: each unmappable character and each malformed UTF-8 byte
 * becomes one '?', and text declared UTF-8 that fails validation is read as Windows-1252. UTF-16
 * length counting and the UTF-8 validity rules are covered at the end.
 */
#include "platform/text/codepage.h"
#include "platform/text/utf8.h"

#include <gtest/gtest.h>

namespace norvex::text {
namespace {

struct Cp1252Case {
  std::string utf8;
  std::string cp1252;
};

class Cp1252RoundTrip : public ::testing::TestWithParam<Cp1252Case> {};

// Both directions are checked for each case, so every table entry must be a mapping that holds
// both ways.
TEST_P(Cp1252RoundTrip, ConvertsBothWays) {
  EXPECT_EQ(Utf8ToCp1252(GetParam().utf8), GetParam().cp1252);
  EXPECT_EQ(Cp1252ToUtf8(GetParam().cp1252), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Cp1252RoundTrip,
    ::testing::Values(Cp1252Case{"", ""}, Cp1252Case{"abc 123", "abc 123"},
                      Cp1252Case{"Não há cartão", "N\xE3o h\xE1 cart\xE3o"},
                      Cp1252Case{"Ação €5 – “ok”", "A\xE7\xE3o \x80" "5 \x96 \x93ok\x94"},
                      Cp1252Case{"ÿ Ÿ œ", "\xFF \x9F \x9C"},
                      // Unassigned bytes map to the C1 control of the same value.
                      Cp1252Case{"\xC2\x81", "\x81"}));

TEST(Cp1252, UnmappableCharactersBecomeQuestionMarks) {
  // One '?' is written per code point, whatever its UTF-8 length: the arrow and the ideograph take
  // three bytes and the emoji four, yet each gives a single '?'.
  EXPECT_EQ(Utf8ToCp1252("a→b 😀 日"), "a?b ? ?");
}

TEST(Cp1252, MalformedUtf8BytesBecomeQuestionMarksOneEach) {
  // 0xC3 starts a sequence, but '(' is not a continuation byte, so only 0xC3 becomes '?' and '('
  // is kept; 0xFF can never begin a sequence.
  EXPECT_EQ(Utf8ToCp1252("a\xC3(b\xFF"), "a?(b?");
  EXPECT_EQ(Utf8ToCp1252("\xE2\x82"), "??");  // truncated sequence at the end
}

TEST(Latin1, DiffersFromCp1252InTheC1Range) {
  // Latin-1 maps byte 0x80 to U+0080 where Windows-1252 has the euro sign, and the euro has no
  // Latin-1 byte, so it becomes '?'.
  EXPECT_EQ(Latin1ToUtf8("\x80\xE9"), "\xC2\x80\xC3\xA9");
  EXPECT_EQ(Utf8ToLatin1("é€"), "\xE9?");
}

TEST(AnsiCodePage, IsWindows1252Here) {
  // The test expects the ANSI functions in this build to behave exactly as Windows-1252, so the
  // euro maps to 0x80 in both directions.
  EXPECT_EQ(Utf8ToAnsi("Cartão €"), "Cart\xE3o \x80");
  EXPECT_EQ(AnsiToUtf8("Cart\xE3o \x80"), "Cartão €");
}

TEST(DecodeCharset, FollowsTheDeclaredCharset) {
  struct Case {
    std::string charset;
    std::string bytes;
    std::string utf8;
  } cases[] = {
      {"", "ma\xC3\xA7\xC3\xA3", "maçã"},
      {"UTF-8", "ma\xC3\xA7\xC3\xA3", "maçã"},
      {"ISO-8859-1", "ma\xE7\xE3", "maçã"},
      {"windows-1252", "\x80", "€"},
      // Declared UTF-8 but not valid UTF-8: read as Windows-1252 rather than lost.
      {"utf-8", "ma\xE7\xE3", "maçã"},
      {"x-unknown", "abc", "abc"},
  };
  // An empty charset is treated as UTF-8, and an unknown charset name still passes the ASCII input
  // through unchanged.
  for (const Case& c : cases) EXPECT_EQ(DecodeCharset(c.bytes, c.charset), c.utf8) << c.charset;
}

TEST(Utf8, CountsUtf16Units) {
  EXPECT_EQ(Utf16Length(""), 0u);
  EXPECT_EQ(Utf16Length("abc"), 3u);
  // Four code points, all in the BMP, give four units, although the text takes six bytes.
  EXPECT_EQ(Utf16Length("ação"), 4u);
  EXPECT_EQ(Utf16Length("😀"), 2u);  // outside the BMP: a surrogate pair
  // A stray invalid byte counts as one unit.
  EXPECT_EQ(Utf16Length("a\xFF"), 2u);
}

TEST(Utf8, RejectsOverlongAndSurrogateForms) {
  EXPECT_TRUE(IsValidUtf8("ação 😀"));
  EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));          // overlong "/"
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));      // UTF-16 surrogate
  EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80"));  // beyond U+10FFFF
}

}  // namespace
}  // namespace norvex::text
