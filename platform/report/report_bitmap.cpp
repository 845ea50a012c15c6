// The bitmap renderer: pictures by nearest neighbour (QR modules stay sharp),
// text with the system's TrueType fonts (stb_truetype).
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

#include "platform/report/report_fonts.h"
#include "platform/report/report_layout.h"
#include "platform/report/report_render.h"
#include "platform/text/utf8.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace norvex::report {
namespace {

// Load refuses any font file above 64 MiB (64 << 20 bytes) before reading a byte of it.
constexpr std::uintmax_t kMaxFontBytes = 64u << 20;
// Caps both the page in RenderReportBitmap and each glyph box in Draw. For example, A4 at 600 dpi
// is ceil(210 * 600 / 25.4) = 4961 pixels wide, far below the cap.
constexpr int kMaxSide = 20000;  // pixels: far beyond any paper at printer resolutions

// info_ is built over the bytes in data_, so data_ must stay unchanged while info_ is in use. Load
// creates the object behind a unique_ptr from the start.
class TrueTypeFont {
 public:
  // Returns nullptr in these cases: the size cannot be read, the file is empty or over
  // kMaxFontBytes, or stb cannot locate or parse face 0. Face 0 is the only face of a plain .ttf,
  // or the first face of a collection.
  static std::unique_ptr<TrueTypeFont> Load(const std::filesystem::path& file) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size == 0 || size > kMaxFontBytes) return nullptr;
    std::ifstream in(file, std::ios::binary);
    auto font = std::unique_ptr<TrueTypeFont>(new TrueTypeFont);
    font->data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const auto* bytes = reinterpret_cast<const unsigned char*>(font->data_.data());
    const int offset = stbtt_GetFontOffsetForIndex(bytes, 0);
    if (offset < 0 || !stbtt_InitFont(&font->info_, bytes, offset)) return nullptr;
    return font;
  }

  // Pen advance of each character, in pixels at `sizePx` per em.
  double Width(std::string_view utf8, double sizePx) const {
    // The scale turns font units into pixels for sizePx per em. For example, with 2048 units per
    // em at 20 px, an advance of 1139 units becomes about 11.1 px.
    const float scale = stbtt_ScaleForMappingEmToPixels(&info_, static_cast<float>(sizePx));
    double width = 0;
    char32_t previous = 0;
    for (char32_t c : Decode(utf8)) {
      int advance = 0, bearing = 0;
      stbtt_GetCodepointHMetrics(&info_, static_cast<int>(c), &advance, &bearing);
      // Kerning for the pair is added before the current advance, in the same order Draw uses, so
      // measured and drawn widths agree. The one exception is the word spacing that Draw adds to
      // spaces.
      if (previous) width += scale * stbtt_GetCodepointKernAdvance(&info_, static_cast<int>(previous), static_cast<int>(c));
      width += scale * advance;
      previous = c;
    }
    return width;
  }

  // This is in pixels above the baseline. RenderReportBitmap divides it by pxPerMm to get
  // FontMetrics.Ascent in millimetres.
  double Ascent(double sizePx) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info_, &ascent, &descent, &gap);
    return ascent * stbtt_ScaleForMappingEmToPixels(&info_, static_cast<float>(sizePx));
  }

  void Draw(Bitmap& page, std::string_view utf8, double x, double baseline, double sizePx, double wordSpacingPx) const {
    const float scale = stbtt_ScaleForMappingEmToPixels(&info_, static_cast<float>(sizePx));
    // Only the baseline is rounded to a whole pixel row. The horizontal pen position stays
    // fractional through the subpixel shift below.
    const int base = static_cast<int>(std::lround(baseline));
    char32_t previous = 0;
    std::vector<unsigned char> glyph;
    for (char32_t c : Decode(utf8)) {
      if (previous) x += scale * stbtt_GetCodepointKernAdvance(&info_, static_cast<int>(previous), static_cast<int>(c));
      // left is the whole pixel column and shift the fraction in [0, 1). A pen at x = 10.4 draws
      // from column 10 with a 0.4 px shift instead of snapping.
      const int left = static_cast<int>(std::floor(x));
      const float shift = static_cast<float>(x - left);
      int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      // The box is relative to the pen's column and the baseline; y0 is negative for ink above the
      // baseline.
      stbtt_GetCodepointBitmapBoxSubpixel(&info_, static_cast<int>(c), scale, scale, shift, 0, &x0, &y0, &x1, &y1);
      const int w = x1 - x0, h = y1 - y0;
      // Glyphs without ink, such as a space, give an empty box and draw nothing but still advance
      // the pen. Boxes as large as kMaxSide are skipped the same way.
      if (w > 0 && h > 0 && w < kMaxSide && h < kMaxSide) {
        glyph.assign(static_cast<size_t>(w) * h, 0);
        stbtt_MakeCodepointBitmapSubpixel(&info_, glyph.data(), w, h, w, scale, scale, shift, 0, static_cast<int>(c));
        for (int gy = 0; gy < h; ++gy)
          for (int gx = 0; gx < w; ++gx) {
            const int px = left + x0 + gx, py = base + y0 + gy;
            if (px < 0 || py < 0 || px >= page.Width || py >= page.Height) continue;
            // stb's coverage 255 is full ink and becomes 0 here. Keeping the lower of page and ink
            // means text only ever darkens what lies beneath it, pictures and overlapping glyphs
            // included.
            const int ink = 255 - glyph[static_cast<size_t>(gy) * w + gx];
            page.Set(px, py, static_cast<std::uint8_t>(std::min<int>(page.At(px, py), ink)));
          }
      }
      int advance = 0, bearing = 0;
      stbtt_GetCodepointHMetrics(&info_, static_cast<int>(c), &advance, &bearing);
      // Extra spacing goes only on U' ', the same character PlaceText counts when it spreads a
      // justified line.
      x += scale * advance + (c == U' ' ? wordSpacingPx : 0);
      previous = c;
    }
  }

 private:
  TrueTypeFont() = default;
  // Invalid UTF-8 becomes '?', so Width and Draw both measure and draw a visible glyph for it.
  static std::u32string Decode(std::string_view utf8) {
    std::u32string out = text::DecodeUtf8(utf8);
    std::replace(out.begin(), out.end(), text::kInvalidCodePoint, U'?');
    return out;
  }
  std::string data_;
  stbtt_fontinfo info_{};
};

// The fonts of one rendering, each file loaded once.
class Fonts {
 public:
  // Tries the candidate files in order and returns the first that loads, or nullptr when none
  // does. A failed load is cached as nullptr, so each path is read at most once per Fonts.
  const TrueTypeFont* For(const ReportFont& font) {
    for (const auto& file : FontFileCandidates(FamilyOf(font), font.Bold, font.Italic)) {
      auto [entry, added] = loaded_.try_emplace(file.string());
      if (added) entry->second = TrueTypeFont::Load(file);
      if (entry->second) return entry->second.get();
    }
    return nullptr;
  }

 private:
  std::map<std::string, std::unique_ptr<TrueTypeFont>> loaded_;
};

// Nearest neighbour: each page pixel takes the source pixel at offset * imageSize / placedSize.
// For example, a 25-pixel QR image placed 100 px wide maps page offset 7 to 7 * 25 / 100 = source
// column 1. With a zero width or height the loops never run, so nothing is divided by zero.
void DrawPicture(Bitmap& page, const ReportPicture& box, const Bitmap& picture, double pxPerMm) {
  const PlacedRect rect = PlacePicture(box, picture.Width, picture.Height);
  const int left = static_cast<int>(std::lround(rect.Left * pxPerMm));
  const int top = static_cast<int>(std::lround(rect.Top * pxPerMm));
  const int width = static_cast<int>(std::lround(rect.Width * pxPerMm));
  const int height = static_cast<int>(std::lround(rect.Height * pxPerMm));
  for (int y = std::max(0, top); y < std::min(page.Height, top + height); ++y)
    for (int x = std::max(0, left); x < std::min(page.Width, left + width); ++x) {
      // The product is computed in long long so a large offset times a large image width does not
      // overflow int.
      const int sx = static_cast<int>(static_cast<long long>(x - left) * picture.Width / width);
      const int sy = static_cast<int>(static_cast<long long>(y - top) * picture.Height / height);
      page.Set(x, y, picture.At(sx, sy));
    }
}

}  // namespace

// Pictures are drawn before texts, so text lies over them. A text whose font file cannot be loaded
// is skipped, and *textsDrawn then reports false. At 300 dpi an A4 page is ceil(210 * 11.811) =
// 2481 by 3508 pixels.
Bitmap RenderReportBitmap(const ReportContent& content, double dpi, bool* textsDrawn) {
  const double pxPerMm = dpi / 25.4;
  const double width = std::ceil(content.Page.Width * pxPerMm), height = std::ceil(content.Page.Height * pxPerMm);
  // !(dpi > 0) also rejects NaN, which an ordinary dpi <= 0 test would let through.
  if (!(dpi > 0) || width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
    throw EReportRender("Resolução inválida para desenhar a página: " + std::to_string(dpi));
  Bitmap page(static_cast<int>(width), static_cast<int>(height));
  for (const ReportPicture& box : content.Page.Pictures) {
    const auto picture = content.Pictures.find(box.Name);
    if (picture != content.Pictures.end() && !picture->second.IsEmpty()) DrawPicture(page, box, picture->second, pxPerMm);
  }
  Fonts fonts;
  bool allTexts = true;
  for (const ReportText& box : content.Page.Texts) {
    const TrueTypeFont* font = fonts.For(box.Font);
    if (!font) {
      allTexts = false;
      continue;
    }
    // Converts points to pixels at 72 points per inch: 10 pt at 300 dpi is 41.7 px.
    const double sizePx = box.Font.SizePt * dpi / 72;
    FontMetrics metrics;
    // PlaceText works in millimetres, so the pixel widths are divided back. The lambda refers to
    // this iteration's font and sizePx and is used only within it.
    metrics.Measure = [&](std::string_view s) { return font->Width(s, sizePx) / pxPerMm; };
    metrics.Ascent = font->Ascent(sizePx) / pxPerMm;
    metrics.LineHeight = LineHeightOf(box.Font);
    // Variables are filled in before layout, so line breaks follow the final text.
    for (const PlacedLine& line : PlaceText(box, FillVariables(box.Text, content.Variables), metrics))
      font->Draw(page, line.Text, line.X * pxPerMm, line.Baseline * pxPerMm, sizePx, line.WordSpacing * pxPerMm);
  }
  if (textsDrawn) *textsDrawn = allTexts;
  return page;
}

// True for a page without texts. Fonts are looked up afresh here, independent of any rendering.
bool CanDrawTexts(const ReportPage& page) {
  Fonts fonts;
  return std::all_of(page.Texts.begin(), page.Texts.end(), [&](const ReportText& t) { return fonts.For(t.Font); });
}

}  // namespace norvex::report
