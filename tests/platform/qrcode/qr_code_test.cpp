/*
 * Tests the QR bitmap helpers by reading pixels back, with 0 as dark and 255 as white. Size cases
 * check the rendered width from quiet zone and module size and look for a finder pattern at the
 * expected offset. Other cases cover rejected input, block stretching, half-block text lines and
 * PNG output.
 */
#include "platform/qrcode/qr_code.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

namespace norvex {
namespace {

// Reads one pixel per module, at each module's top-left, which works because a module is drawn as
// a solid module-by-module block.
bool IsFinderCorner(const Bitmap& b, int x0, int y0, int module) {
  // A finder pattern starts with a 7-module dark row.
  for (int i = 0; i < 7; ++i)
    if (b.At(x0 + i * module, y0) != 0) return false;
  return b.At(x0 + module, y0 + module) == 255;  // then its white ring
}

TEST(QrCodeBitmap, SizeFollowsQuietZoneAndModuleSize) {
  const Bitmap one = QrCodeBitmap("abc", {.QuietZone = 1, .ModuleSize = 1});
  const Bitmap big = QrCodeBitmap("abc", {.QuietZone = 4, .ModuleSize = 3});
  // Version 1 is 21 modules wide.
  EXPECT_EQ(one.Width, 21 + 2);
  EXPECT_EQ(one.Height, one.Width);
  // With a 4-module quiet zone on each side and 3-pixel modules: (21 + 2×4) × 3 = 87 pixels.
  EXPECT_EQ(big.Width, (21 + 8) * 3);
  EXPECT_EQ(one.At(0, 0), 255);  // quiet zone is white
  EXPECT_TRUE(IsFinderCorner(one, 1, 1, 1));
  // The finder starts after the quiet zone: 4 modules × 3 pixels = 12.
  EXPECT_TRUE(IsFinderCorner(big, 12, 12, 3));
  for (int y = 0; y < 12; ++y) EXPECT_EQ(big.At(y, y), 255);
}

TEST(QrCodeBitmap, RejectsBadInput) {
  EXPECT_THROW(QrCodeBitmap(""), std::invalid_argument);
  EXPECT_THROW(QrCodeBitmap("a", {.ModuleSize = 0}), std::invalid_argument);
  EXPECT_THROW(QrCodeBitmap("a", {.QuietZone = -1}), std::invalid_argument);
  // An oversized payload is a runtime_error, unlike the invalid_argument of bad arguments.
  EXPECT_THROW(QrCodeBitmap(std::string(4000, 'x')), std::runtime_error);
}

TEST(Bitmap, StretchKeepsBlocks) {
  Bitmap b(2, 1);
  b.Set(0, 0, 0);
  // Each source pixel becomes a 2×3 block; pixel (1,0) was never set and reads white.
  const Bitmap s = StretchBitmap(b, 4, 3);
  ASSERT_EQ(s.Width, 4);
  ASSERT_EQ(s.Height, 3);
  for (int y = 0; y < 3; ++y) {
    EXPECT_EQ(s.At(0, y), 0);
    EXPECT_EQ(s.At(1, y), 0);
    EXPECT_EQ(s.At(2, y), 255);
    EXPECT_EQ(s.At(3, y), 255);
  }
  EXPECT_THROW(StretchBitmap(Bitmap(), 4, 4), std::invalid_argument);
}

// Columns: both dark, top only, bottom only, neither; an odd last row pairs with white.
TEST(Bitmap, HalfBlockLinesPairRows) {
  Bitmap b(4, 3);
  for (auto [x, y] : {std::pair{0, 0}, {0, 1}, {1, 0}, {2, 1}, {0, 2}, {3, 2}}) b.Set(x, y, 0);
  const std::vector<std::string> lines = HalfBlockLines(b);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "\u2588\u2580\u2584 ");
  EXPECT_EQ(lines[1], "\u2580  \u2580");
}

TEST(Bitmap, PngHasSignatureAndEmptyFails) {
  const std::string png = EncodePng(Bitmap(3, 2));
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  EXPECT_THROW(EncodePng(Bitmap()), std::runtime_error);
  EXPECT_THROW(SavePng(Bitmap(3, 3), "/nonexistent-dir/x.png"), std::runtime_error);
}

}  // namespace
}  // namespace norvex
