#pragma once
// Test helpers that read a terminal screen back: which cells have an explicit
// background and foreground colour, and the half-block pictures as pixels.
#include <sstream>
#include <string>
#include <vector>

#include "platform/qrcode/bitmap.h"
#include "platform/text/utf8.h"

namespace norvex::ui::testing {

// The number of printed characters of `line` (or of a whole screen, line
// breaks not counted) drawn without an explicit background or foreground
// colour: the colour state is carried along, starting from the terminal's
// defaults.
inline int CellsWithoutOwnColours(const std::string& line) {
  bool fg = false, bg = false;
  int bare = 0;
  for (size_t i = 0; i < line.size();) {
    if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
      size_t end = i + 2;
      while (end < line.size() && !(line[end] >= '@' && line[end] <= '~')) ++end;
      if (end < line.size() && line[end] == 'm') {
        std::vector<int> params;
        std::istringstream in(line.substr(i + 2, end - i - 2));
        for (std::string p; std::getline(in, p, ';');) params.push_back(p.empty() ? 0 : std::stoi(p));
        if (params.empty()) params.push_back(0);
        for (size_t k = 0; k < params.size(); ++k) {
          const int p = params[k];
          if (p == 0) fg = bg = false;
          else if (p == 38 || p == 48) {
            (p == 38 ? fg : bg) = true;
            k += k + 1 < params.size() && params[k + 1] == 5 ? 2 : 4;
          } else if (p == 39) fg = false;
          else if (p == 49) bg = false;
          else if ((p >= 30 && p <= 37) || (p >= 90 && p <= 97)) fg = true;
          else if ((p >= 40 && p <= 47) || (p >= 100 && p <= 107)) bg = true;
        }
      }
      i = end + 1;
      continue;
    }
    if (text::NextCodePoint(line, i) != U'\n' && (!fg || !bg)) ++bare;
  }
  return bare;
}

// The half-block characters of a screen as pixels: one column and two rows
// per character cell, ink black.
inline Bitmap ScreenToBitmap(const std::vector<std::string>& plainLines) {
  std::vector<std::u32string> lines;
  for (const std::string& line : plainLines) {
    std::u32string decoded;
    for (size_t pos = 0; pos < line.size();) decoded.push_back(text::NextCodePoint(line, pos));
    lines.push_back(decoded);
  }
  size_t width = 1;
  for (const auto& l : lines) width = std::max(width, l.size());
  Bitmap bitmap(static_cast<int>(width), static_cast<int>(std::max<size_t>(1, lines.size()) * 2));
  for (size_t y = 0; y < lines.size(); ++y)
    for (size_t x = 0; x < lines[y].size(); ++x) {
      const char32_t c = lines[y][x];
      if (c == U'\u2588' || c == U'\u2580') bitmap.Set(static_cast<int>(x), static_cast<int>(2 * y), 0);
      if (c == U'\u2588' || c == U'\u2584') bitmap.Set(static_cast<int>(x), static_cast<int>(2 * y + 1), 0);
    }
  return bitmap;
}

// Where `part` sits inside `whole` (pixel for pixel), or {-1, -1}.
inline std::pair<int, int> FindBitmap(const Bitmap& whole, const Bitmap& part) {
  for (int y = 0; y + part.Height <= whole.Height; ++y)
    for (int x = 0; x + part.Width <= whole.Width; ++x) {
      bool same = true;
      for (int py = 0; py < part.Height && same; ++py)
        for (int px = 0; px < part.Width && same; ++px)
          same = (whole.At(x + px, y + py) < 128) == (part.At(px, py) < 128);
      if (same) return {x, y};
    }
  return {-1, -1};
}

}  // namespace norvex::ui::testing
