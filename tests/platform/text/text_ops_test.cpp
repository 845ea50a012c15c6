/*
 * Checks the byte-level string helpers. Two trims use different whitespace sets, case mapping and
 * comparison touch ASCII letters only, ReplaceAll resumes searching after each inserted text, and
 * ShortTypeName strips namespaces from a type's name.
 */
#include "platform/text/text_ops.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/text/type_name.h"

namespace norvex::text {
namespace {

struct TrimCase {
  std::string_view input, trimmed, blanksTrimmed;
};

// TrimView drops every byte up to 0x20; TrimBlanks only spaces and tabs.
TEST(TextOps, TheTwoTrimsDiffer) {
  // The CR/LF case and the control-byte case separate the two trims; the last case shows that
  // UTF-8 bytes above 0x7F stay with both. The string_view built with an explicit length of 3
  // keeps its leading NUL, which a plain C-string literal would cut off.
  const TrimCase cases[] = {
      {"", "", ""},
      {" \t a b \t ", "a b", "a b"},
      {"\r\nvalor\r\n", "valor", "\r\nvalor\r\n"},
      {std::string_view("\0x\x1f", 3), "x", std::string_view("\0x\x1f", 3)},
      {"  \xc3\xa7  ", "\xc3\xa7", "\xc3\xa7"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TrimView(c.input), c.trimmed) << c.input;
    EXPECT_EQ(Trim(c.input), c.trimmed) << c.input;
    EXPECT_EQ(TrimBlanks(c.input), c.blanksTrimmed) << c.input;
  }
}

TEST(TextOps, CaseTouchesAsciiLettersOnly) {
  // The UTF-8 letters ç and ã are left as they are, because only ASCII letters change case.
  EXPECT_EQ(UpperAscii("ação Pix-1"), "AçãO PIX-1");
  EXPECT_EQ(LowerAscii("AÇÃO Pix-1"), "aÇÃo pix-1");
  EXPECT_TRUE(SameTextIgnoringCase("Content-Encoding", "content-encoding"));
  EXPECT_FALSE(SameTextIgnoringCase("gzip", "gzi"));
  EXPECT_FALSE(SameTextIgnoringCase("ç", "Ç"));
}

TEST(TextOps, ReplaceAllNeverRescansWhatItWrote) {
  struct Case {
    std::string_view text, from, to, expected;
  } cases[] = {
      {"a.b.c", ".", "::", "a::b::c"},
      {"aaa", "a", "aa", "aaaaaa"},
      {"brcode brcode", "brcode", "pixCopiaECola", "pixCopiaECola pixCopiaECola"},
      {"abc", "", "x", "abc"},
      {"abc", "z", "x", "abc"},
  };
  for (const auto& c : cases) {
    std::string text(c.text);
    ReplaceAll(text, c.from, c.to);
    EXPECT_EQ(text, c.expected) << c.text;
  }
}

TEST(TypeName, DropsTheNamespaces) {
  // Both the std:: prefix and the nested norvex::text and anonymous namespaces must be removed.
  EXPECT_EQ(ShortTypeName(typeid(std::runtime_error)), "runtime_error");
  EXPECT_EQ(ShortTypeName(typeid(TrimCase)), "TrimCase");
}

}  // namespace
}  // namespace norvex::text
