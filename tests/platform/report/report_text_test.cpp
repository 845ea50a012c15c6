// Filling variables, breaking lines and placing boxes, measured with a
// fixed-width stand-in (1 mm per character) so positions are exact.
#include <gtest/gtest.h>

#include "platform/report/report_layout.h"
#include "platform/report/report_text.h"
#include "platform/text/utf8.h"

namespace norvex::report {
namespace {

// The width in millimetres is the number of code points, so "ãã" measures 2 mm although it is 4
// bytes.
double OneMmPerCharacter(std::string_view utf8) { return static_cast<double>(text::DecodeUtf8(utf8).size()); }

struct FillCase {
  const char* text;
  const char* expected;
};

TEST(ReportText, FillsKnownVariablesAndKeepsEverythingElse) {
  // One value holds brackets of its own and one is empty, to check that values are not filled
  // again and that a name can vanish.
  const ReportVariables variables{{"VALOR", "R$ 10,50"}, {"EMPRESA", "São João [Centro]"}, {"VAZIA", ""}};
  // Unknown names, unmatched brackets and "[]" stay as written, while "[[VALOR]]" fills only the
  // inner name.
  const FillCase cases[] = {
      {"Valor: [VALOR]", "Valor: R$ 10,50"},
      {"[EMPRESA]/[VALOR]", "São João [Centro]/R$ 10,50"},  // a value's brackets are not read again
      {"[DESCONHECIDA] [VALOR]", "[DESCONHECIDA] R$ 10,50"},
      {"[[VALOR]]", "[R$ 10,50]"},
      {"[VALOR", "[VALOR"},
      {"fim ]", "fim ]"},
      {"[VAZIA]x", "x"},
      {"[]", "[]"},
      {"", ""},
  };
  for (const FillCase& c : cases) EXPECT_EQ(FillVariables(c.text, variables), c.expected) << c.text;
}

struct BreakCase {
  const char* name;
  const char* text;
  double width;
  bool wordWrap;
  std::vector<std::string> lines;
};

TEST(ReportText, BreaksLinesWithoutLosingAnything) {
  // For "Chave: 0123456789" at 6 mm, "Chave:" fills a line and the 10-character word, too long for
  // any line, is cut by characters into 6 and 4.
  const BreakCase cases[] = {
      {"fits", "abc def", 10, true, {"abc def"}},
      {"between words", "abc def ghi", 7, true, {"abc def", "ghi"}},
      {"line breaks", "a\r\nb\nc\rd", 10, true, {"a", "b", "c", "d"}},
      {"empty line kept", "a\r\n\r\nb", 10, true, {"a", "", "b"}},
      {"long word by characters", "00020126ab", 4, true, {"0002", "0126", "ab"}},
      {"long word after a short one", "Chave: 0123456789", 6, true, {"Chave:", "012345", "6789"}},
      {"accents are one character", "ãããã", 2, true, {"ãã", "ãã"}},
      {"no wrap", "abc def ghi", 3, false, {"abc def ghi"}},
      {"box narrower than a character", "ab", 0.5, true, {"a", "b"}},
      {"empty", "", 10, true, {""}},
  };
  for (const BreakCase& c : cases) {
    SCOPED_TRACE(c.name);
    // With the 1 mm measure, a box width is simply the number of characters per line.
    EXPECT_EQ(BreakLines(c.text, c.width, c.wordWrap, OneMmPerCharacter), c.lines);
  }
}

TEST(ReportText, PlacesLinesByAlignment) {
  const FontMetrics metrics{OneMmPerCharacter, 3, 5};
  struct Case {
    HorizontalAlign h;
    VerticalAlign v;
    double firstX, firstBaseline;
  } cases[] = {
      {HorizontalAlign::Left, VerticalAlign::Top, 10, 23},
      {HorizontalAlign::Justify, VerticalAlign::Top, 10, 23},
      {HorizontalAlign::Center, VerticalAlign::Center, 11, 23 + 10},  // 2 lines of 5 in 30 mm
      {HorizontalAlign::Right, VerticalAlign::Bottom, 12, 23 + 20},
  };
  for (const Case& c : cases) {
    ReportText box;
    // At 8 mm wide, "abcdef ghi" (10 mm) breaks into "abcdef" (6 mm) and "ghi".
    box.Left = 10, box.Top = 20, box.Width = 8, box.Height = 30;
    box.HAlign = c.h;
    box.VAlign = c.v;
    const auto lines = PlaceText(box, "abcdef ghi", metrics);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Text, "abcdef");
    // Centre gives 10 + (8 - 6) / 2 = 11 and Right gives 10 + 8 - 6 = 12; vertically, two 5 mm
    // lines leave 20 mm of 30, so Center moves down 10 and Bottom moves down 20.
    EXPECT_DOUBLE_EQ(lines[0].X, c.firstX);
    EXPECT_DOUBLE_EQ(lines[0].Baseline, c.firstBaseline);
    EXPECT_DOUBLE_EQ(lines[1].Baseline, c.firstBaseline + 5);
  }
}

TEST(ReportText, JustifiedLinesFillTheBoxButAParagraphsLastDoesNot) {
  ReportText box;
  box.Left = 10, box.Width = 9, box.Height = 30;
  box.HAlign = HorizontalAlign::Justify;
  // "a b c d e f" is 11 mm in a 9 mm box, so "f" is pushed to a second line.
  const auto lines = PlaceText(box, "a b c d e f\nab cd", FontMetrics{OneMmPerCharacter, 3, 5});
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].Text, "a b c d e");  // 9 mm: already full
  EXPECT_DOUBLE_EQ(lines[0].WordSpacing, 0);
  EXPECT_EQ(lines[1].Text, "f");          // the paragraph's last line
  EXPECT_DOUBLE_EQ(lines[1].WordSpacing, 0);
  EXPECT_EQ(lines[2].Text, "ab cd");      // last of its paragraph too
  EXPECT_DOUBLE_EQ(lines[2].WordSpacing, 0);

  box.Width = 6;
  // At 6 mm, "ab cd ef" breaks into "ab cd" and "ef".
  const auto stretched = PlaceText(box, "ab cd ef", FontMetrics{OneMmPerCharacter, 3, 5});
  ASSERT_EQ(stretched.size(), 2u);
  EXPECT_EQ(stretched[0].Text, "ab cd");
  EXPECT_DOUBLE_EQ(stretched[0].WordSpacing, 1);  // 5 mm of text, one space, 6 mm box
  EXPECT_DOUBLE_EQ(stretched[0].X, 10);
  EXPECT_DOUBLE_EQ(stretched[1].WordSpacing, 0);
}

TEST(ReportText, TextTallerThanItsBoxStartsAtTheTopAndGoesOn) {
  ReportText box;
  box.Width = 2, box.Height = 4;
  box.VAlign = VerticalAlign::Bottom;
  // Three 2 mm lines take 15 mm in a 4 mm box; instead of rising above the box as Bottom would put
  // them, the first baseline sits at 0 + 3.
  const auto lines = PlaceText(box, "aabbcc", FontMetrics{OneMmPerCharacter, 3, 5});
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_DOUBLE_EQ(lines[0].Baseline, 3);
  EXPECT_EQ(lines[2].Text, "cc");
}

TEST(ReportText, PlacesPictures) {
  struct Case {
    const char* name;
    bool stretch, keep, center;
    PlacedRect expected;
  } cases[] = {
      {"stretched, square kept, centred", true, true, true, {10 + 15, 20, 50, 50}},
      {"stretched, square kept, top-left", true, true, false, {10, 20, 50, 50}},
      {"stretched to the box", true, false, false, {10, 20, 80, 50}},
      {"as drawn at 96 dpi", false, true, false, {10, 20, 96 * 25.4 / 96, 96 * 25.4 / 96}},
  };
  // For the centred case the square is scaled to the box's 50 mm height and moved right by (80 -
  // 50) / 2 = 15 mm; unstretched, 96 px at 96 dpi is 25.4 mm.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReportPicture box;
    box.Left = 10, box.Top = 20, box.Width = 80, box.Height = 50;
    box.Stretch = c.stretch, box.KeepAspectRatio = c.keep, box.Center = c.center;
    // The same 96 x 96 pixel picture is placed in an 80 x 50 mm box at (10, 20) for each case.
    const PlacedRect rect = PlacePicture(box, 96, 96);
    EXPECT_DOUBLE_EQ(rect.Left, c.expected.Left);
    EXPECT_DOUBLE_EQ(rect.Top, c.expected.Top);
    EXPECT_DOUBLE_EQ(rect.Width, c.expected.Width);
    EXPECT_DOUBLE_EQ(rect.Height, c.expected.Height);
  }
}

TEST(ReportText, FontNamesPickAFamily) {
  // Courier New maps to Mono and Times New Roman to Serif, while "Microsoft Sans Serif", Arial and
  // an empty name all map to Sans.
  EXPECT_EQ(FamilyOf({.Name = "Courier New"}), FontFamily::Mono);
  EXPECT_EQ(FamilyOf({.Name = "Times New Roman"}), FontFamily::Serif);
  EXPECT_EQ(FamilyOf({.Name = "Microsoft Sans Serif"}), FontFamily::Sans);
  EXPECT_EQ(FamilyOf({.Name = "Arial"}), FontFamily::Sans);
  EXPECT_EQ(FamilyOf({.Name = ""}), FontFamily::Sans);
}

}  // namespace
}  // namespace norvex::report
