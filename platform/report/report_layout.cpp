#include "platform/report/report_layout.h"

#include <algorithm>
#include <cctype>

namespace norvex::report {
namespace {

constexpr double kMmPerPixel = 25.4 / 96;

bool Contains(std::string haystack, std::string_view needle) {
  std::transform(haystack.begin(), haystack.end(), haystack.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return haystack.find(needle) != std::string::npos;
}

}  // namespace

double LineHeightOf(const ReportFont& font) { return font.SizePt * 1.15 * 25.4 / 72; }

FontFamily FamilyOf(const ReportFont& font) {
  if (Contains(font.Name, "courier") || Contains(font.Name, "mono") || Contains(font.Name, "consolas"))
    return FontFamily::Mono;
  if (Contains(font.Name, "times") || Contains(font.Name, "serif") || Contains(font.Name, "georgia"))
    return Contains(font.Name, "sans") ? FontFamily::Sans : FontFamily::Serif;
  return FontFamily::Sans;
}

std::vector<PlacedLine> PlaceText(const ReportText& box, std::string_view filled, const FontMetrics& metrics) {
  const std::vector<std::string> lines = BreakLines(filled, box.Width, box.WordWrap, metrics.Measure);
  const double textHeight = metrics.LineHeight * static_cast<double>(lines.size());
  double top = box.Top;
  if (box.VAlign == VerticalAlign::Center) top += std::max(0.0, (box.Height - textHeight) / 2);
  if (box.VAlign == VerticalAlign::Bottom) top += std::max(0.0, box.Height - textHeight);

  std::vector<PlacedLine> placed;
  for (size_t i = 0; i < lines.size(); ++i) {
    const double width = metrics.Measure(lines[i]);
    double x = box.Left;
    if (box.HAlign == HorizontalAlign::Center) x += (box.Width - width) / 2;
    if (box.HAlign == HorizontalAlign::Right) x += box.Width - width;
    placed.push_back({lines[i], x, top + metrics.Ascent + metrics.LineHeight * static_cast<double>(i)});
  }
  return placed;
}

PlacedRect PlacePicture(const ReportPicture& box, int imageWidth, int imageHeight) {
  if (imageWidth <= 0 || imageHeight <= 0) return {box.Left, box.Top, 0, 0};
  double width = imageWidth * kMmPerPixel, height = imageHeight * kMmPerPixel;
  if (box.Stretch) {
    width = box.Width;
    height = box.Height;
    if (box.KeepAspectRatio) {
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
