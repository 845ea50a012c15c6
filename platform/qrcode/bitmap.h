#pragma once
// A grey-scale picture, one byte per pixel (0 black, 255 white), rows top to
// bottom. Enough for QR codes and the simple images the windows show.
#include <cstdint>
#include <string>
#include <vector>

namespace norvex {

struct Bitmap {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Pixels;  // Width * Height bytes

  Bitmap() = default;
  Bitmap(int width, int height, std::uint8_t fill = 255);

  bool IsEmpty() const { return Width <= 0 || Height <= 0; }
  std::uint8_t At(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
  void Set(int x, int y, std::uint8_t value) { Pixels[static_cast<size_t>(y) * Width + x] = value; }
  bool operator==(const Bitmap&) const = default;
};

// Nearest-neighbour resize to exactly width x height (both > 0).
Bitmap StretchBitmap(const Bitmap& source, int width, int height);

// The picture as text for a terminal: each line holds two pixel rows drawn
// with the Unicode half blocks, dark pixels (below 128) as ink. Callers add
// colours and margins.
std::vector<std::string> HalfBlockLines(const Bitmap& bitmap);

// PNG encoding (8-bit grey). EncodePng throws std::runtime_error on an empty
// bitmap; SavePng also throws when the file cannot be written.
std::string EncodePng(const Bitmap& bitmap);
void SavePng(const Bitmap& bitmap, const std::string& utf8Path);
// Colour pictures (screenshots): 3 bytes per pixel, R G B, rows top to bottom.
void SaveRgbPng(int width, int height, const std::vector<std::uint8_t>& rgb, const std::string& utf8Path);

}  // namespace norvex
