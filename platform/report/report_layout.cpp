/*
 * Computes in millimetres where each line of a text box and each picture go, so the bitmap and PDF
 * renderers share one layout and differ only in the font metrics they pass in. PlaceText breaks
 * the text through BreakParagraphs and stacks the lines at a fixed line height from a vertically
 * aligned top. It then shifts or spreads each line horizontally.
 */
#include "platform/report/report_layout.h"

#include <algorithm>
#include <cctype>

#include "platform/text/text_ops.h"

namespace norvex::report {
namespace {

// Unstretched pictures are laid out at 96 pixels per inch, about 0.2646 mm per pixel.
constexpr double kMmPerPixel = 25.4 / 96;

bool Contains(std::string_view haystack, std::string_view needle) {
  // Only the haystack is lowered, so every needle passed in must already be lowercase.
  return text::LowerAscii(haystack).find(needle) != std::string::npos;
}

}  // namespace

// 1.15 times the font size, converted from points to millimetres: 10 pt gives 10 * 1.15 * 25.4 /
// 72 ≈ 4.06 mm.
double LineHeightOf(const ReportFont& font) { return font.SizePt * 1.15 * 25.4 / 72; }

FontFamily FamilyOf(const ReportFont& font) {
  if (Contains(font.Name, "courier") || Contains(font.Name, "mono") || Contains(font.Name, "consolas"))
    return FontFamily::Mono;
  if (Contains(font.Name, "times") || Contains(font.Name, "serif") || Contains(font.Name, "georgia"))
    return Contains(font.Name, "sans") ? FontFamily::Sans : FontFamily::Serif;
  return FontFamily::Sans;
}

std::vector<PlacedLine> PlaceText(const ReportText& box, std::string_view filled, const FontMetrics& metrics) {
  const auto paragraphs = BreakParagraphs(filled, box.Width, box.WordWrap, metrics.Measure);
  size_t lineCount = 0;
  for (const auto& lines : paragraphs) lineCount += lines.size();
  const double textHeight = metrics.LineHeight * static_cast<double>(lineCount);
  double top = box.Top;
  // When the text is taller than the box, the max with 0 keeps it starting at the box's top
  // instead of moving up.
  if (box.VAlign == VerticalAlign::Center) top += std::max(0.0, (box.Height - textHeight) / 2);
  if (box.VAlign == VerticalAlign::Bottom) top += std::max(0.0, box.Height - textHeight);

  std::vector<PlacedLine> placed;
  for (const auto& lines : paragraphs)
    for (size_t i = 0; i < lines.size(); ++i) {
      const double width = metrics.Measure(lines[i]);
      // The baseline index is placed.size(), so lines keep counting across paragraphs instead of
      // restarting at each one.
      PlacedLine line{lines[i], box.Left, top + metrics.Ascent + metrics.LineHeight * static_cast<double>(placed.size())};
      if (box.HAlign == HorizontalAlign::Center) line.X += (box.Width - width) / 2;
      if (box.HAlign == HorizontalAlign::Right) line.X += box.Width - width;
      const auto spaces = std::count(lines[i].begin(), lines[i].end(), ' ');
      // Lines already as wide as the box, lines without spaces, and each paragraph's last line
      // keep normal spacing.
      if (box.HAlign == HorizontalAlign::Justify && i + 1 < lines.size() && spaces > 0 && width < box.Width)
        line.WordSpacing = (box.Width - width) / static_cast<double>(spaces);
      placed.push_back(std::move(line));
    }
  return placed;
}

PlacedRect PlacePicture(const ReportPicture& box, int imageWidth, int imageHeight) {
  // An empty image gives a zero-size rectangle at the box's corner, which the renderers then draw
  // as nothing.
  if (imageWidth <= 0 || imageHeight <= 0) return {box.Left, box.Top, 0, 0};
  double width = imageWidth * kMmPerPixel, height = imageHeight * kMmPerPixel;
  if (box.Stretch) {
    width = box.Width;
    height = box.Height;
    if (box.KeepAspectRatio) {
      // scale is millimetres per image pixel. For a 100 × 50 image in a 40 × 40 mm box, min(0.4,
      // 0.8) = 0.4, which gives 40 × 20 mm; centring then adds 10 mm to Top.
      const double scale = std::min(box.Width / imageWidth, box.Height / imageHeight);
      width = imageWidth * scale;
      height = imageHeight * scale;
    }
  }
  PlacedRect rect{box.Left, box.Top, width, height};
  if (box.Center) {
    rect.Left += (box.Width - width) / 2;
    rect.Top += (box.Height - height) / 2;
  }
  return rect;
}

}  // namespace norvex::report
