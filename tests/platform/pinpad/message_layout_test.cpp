/*
 * Checks how two message lines are fitted to a two-row, 16-column text display: padded with
 * spaces, aligned, and either wrapped at spaces or cut. It also checks how integer settings map to
 * an alignment.
 */
#include <gtest/gtest.h>

#include "platform/pinpad/message_layout.h"

namespace norvex {
namespace {

TEST(MessageLayout, AlignmentAndWordWrap) {
  struct Case {
    const char* line1;
    const char* line2;
    MsgAlign align;
    bool wrap;
    const char* shown1;
    const char* shown2;
  } cases[] = {
      {"PIX APROVADO", "VALOR R$ 10,50", MsgAlign::Device, true, "PIX APROVADO    ", "VALOR R$ 10,50  "},
      {"PIX APROVADO", "", MsgAlign::Left, true, "PIX APROVADO    ", "                "},
      {"PIX APROVADO", "", MsgAlign::Right, true, "    PIX APROVADO", "                "},
      {"PIX APROVADO", "", MsgAlign::Centre, true, "  PIX APROVADO  ", "                "},
      {"LUMENO SISTEMAS", "Carregando QrCode", MsgAlign::Device, true, "LUMENO SISTEMAS ", "Carregando      "},
      {"LUMENO SISTEMAS", "Carregando QrCode", MsgAlign::Device, false, "LUMENO SISTEMAS ", "Carregando QrCod"},
      {"VALOR DO PIX R$ 1.234,56", "", MsgAlign::Centre, true, "VALOR DO PIX R$ ", "    1.234,56    "},
      {"VALOR DO PIX R$ 1.234,56", "", MsgAlign::Left, false, "VALOR DO PIX R$ ", "                "},
      {"", "ABCDEFGHIJKLMNOPQRS", MsgAlign::Left, true, "ABCDEFGHIJKLMNOP", "QRS             "},
      {"  AÇÃO  ", "", MsgAlign::Centre, false, "      AÇÃO      ", "                "},
  };
  for (const Case& c : cases) {
    // Device aligns left in these rows. With wrap on, a word that would be cut moves to the next
    // row or is dropped, and text too long for the first row spills onto the second; centring the
    // 8-character amount leaves 4 blanks on each side. Blanks around the text are trimmed, and
    // width counts characters, so centring AÇÃO leaves 6 spaces on each side.
    const auto lines = LayOutMessage(c.line1, c.line2, c.align, c.wrap);
    EXPECT_EQ(lines[0], c.shown1) << c.line1 << " / " << c.line2;
    EXPECT_EQ(lines[1], c.shown2) << c.line1 << " / " << c.line2;
  }
}

TEST(MessageLayout, SettingValues) {
  EXPECT_EQ(MsgAlignFromInt(0), MsgAlign::Left);
  EXPECT_EQ(MsgAlignFromInt(1), MsgAlign::Right);
  EXPECT_EQ(MsgAlignFromInt(2), MsgAlign::Centre);
  EXPECT_EQ(MsgAlignFromInt(3), MsgAlign::Device);
  // An out-of-range value such as -7 falls back to Device.
  EXPECT_EQ(MsgAlignFromInt(-7), MsgAlign::Device);
}

}  // namespace
}  // namespace norvex
