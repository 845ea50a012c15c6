// The paper roll as a picture: what a cashier would see on the receipt.
#include <algorithm>
#include <cstring>

#include "platform/qrcode/qr_code.h"
#include "platform/text/utf8.h"
#include "sim/posprinter/escpos_decoder.h"

#define STB_EASY_FONT_IMPLEMENTATION
#include <stb/stb_easy_font.h>

namespace norvex::sim {
namespace {

constexpr int kLargura = 576;      // printable dots of 80 mm paper
// 12 dots times 48 columns fills the 576 dots.
constexpr int kCelulaA = 12;       // font A pitch (48 columns)
// 9 dots times 64 columns also fills the 576 dots.
constexpr int kCelulaB = 9;        // font B pitch (64 columns)
// Dots per text line at height 1, multiplied by the tallest Altura on the line.
constexpr int kAlturaLinha = 30;

// The built-in font has ASCII only: accented letters lose their marks.
char Ascii(char32_t cp) {
  // Indexed by cp - 0xC0 for U+00C0..U+00FF; any other code point outside printable ASCII becomes
  // '?'.
  static constexpr char kBase[] = "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYPsaaaaaaaceeeeiiiidnooooo/ouuuuypy";
  if (cp >= 0x20 && cp < 0x7F) return static_cast<char>(cp);
  if (cp >= 0xC0 && cp <= 0xFF) return kBase[cp - 0xC0];
  return '?';
}

// Clipped to the image; x1 and y1 are exclusive, so x1 <= x0 draws nothing.
void Retangulo(Bitmap& img, int x0, int y0, int x1, int y1, std::uint8_t cor) {
  for (int y = std::max(0, y0); y < std::min(img.Height, y1); ++y) {
    for (int x = std::max(0, x0); x < std::min(img.Width, x1); ++x) img.Set(x, y, cor);
  }
}

// One character in a cell: the font's quads scaled to the cell.
void Glifo(Bitmap& img, char c, int x, int y, double sx, double sy, std::uint8_t cor, bool negrito) {
  char texto[2] = {c, 0};
  // Each quad is 16 floats, so this holds 64 quads, more than one character needs.
  float quads[4 * 4 * 64];
  const int n = stb_easy_font_print(0, 0, texto, nullptr, quads, sizeof quads);
  for (int q = 0; q < n; ++q) {
    const float* v = &quads[q * 16];  // 4 vertices of x, y, z, colour
    // Floats 0,1 are the first vertex and 8,9 the opposite corner, both scaled to the cell; bold
    // widens each quad by one dot.
    const int x0 = x + static_cast<int>(v[0] * sx), y0 = y + static_cast<int>(v[1] * sy);
    const int x1 = x + static_cast<int>(v[8] * sx), y1 = y + static_cast<int>(v[9] * sy);
    Retangulo(img, x0, y0, x1 + (negrito ? 1 : 0), y1, cor);
  }
}

int AlturaDe(const DecodificadorEscPos::Linha& l) {
  switch (l.Tipo) {
    // Rolo adds the QR bitmap height itself, so the height here is 0.
    case DecodificadorEscPos::Linha::kQrCode: return 0;  // measured when drawn
    case DecodificadorEscPos::Linha::kCorte: return 20;
    default: break;
  }
  int altura = 1;
  for (const auto& t : l.Trechos) altura = std::max(altura, t.Altura);
  // For example, a line with one double-height trecho is 60 dots tall.
  return kAlturaLinha * altura;
}

}  // namespace

Bitmap DecodificadorEscPos::Rolo() const {
  std::vector<Bitmap> qrs;
  // 20 dots of top margin; the image adds 20 more at the bottom and 24 in width for the 12-dot
  // side margins.
  int total = 20;
  for (const Linha& l : linhas_) {
    if (l.Tipo == Linha::kQrCode) {
      // The QR bitmaps are built here and consumed in the same order by proximoQr below, so both
      // loops must visit the same lines.
      qrs.push_back(QrCodeBitmap(l.QrDados, {.QuietZone = 4, .ModuleSize = std::clamp(l.QrModulo, 1, 16)}));
      total += qrs.back().Height;
    }
    total += AlturaDe(l);
  }
  Bitmap img(kLargura + 24, total + 20);
  int y = 20;
  std::size_t proximoQr = 0;
  for (const Linha& l : linhas_) {
    if (l.Tipo == Linha::kCorte) {
      for (int x = 0; x < img.Width; x += 12) Retangulo(img, x, y + 9, x + 6, y + 11, 0);
    } else if (l.Tipo == Linha::kQrCode) {
      const Bitmap& qr = qrs[proximoQr++];
      // Centre halves the free space and right uses all of it; for example, a 200-dot QR centred
      // starts at 12 + 188 = 200.
      const int x0 = 12 + (l.Alinhamento == 0 ? 0 : (kLargura - qr.Width) / (l.Alinhamento == 1 ? 2 : 1));
      for (int yy = 0; yy < qr.Height; ++yy) {
        for (int xx = 0; xx < qr.Width && x0 + xx < img.Width; ++xx) img.Set(std::max(0, x0 + xx), y + yy, qr.At(xx, yy));
      }
      y += qr.Height;
    } else {
      int largura = 0;
      for (const Trecho& t : l.Trechos) {
        largura += static_cast<int>(text::Utf16Length(t.Texto)) * (t.FonteB ? kCelulaB : kCelulaA) * t.Largura;
      }
      // For example, 10 font A characters at double width are 240 dots wide, so centred x = 12 +
      // 168; max(0, …) pins overlong lines to the left margin.
      int x = 12 + (l.Alinhamento == 0 ? 0 : std::max(0, kLargura - largura) / (l.Alinhamento == 1 ? 2 : 1));
      const int altura = AlturaDe(l);
      for (const Trecho& t : l.Trechos) {
        const int celula = (t.FonteB ? kCelulaB : kCelulaA) * t.Largura;
        // The font cell is 6 units wide, so sx stretches a glyph across the cell; the glyph top is
        // placed sy*9 dots above the line bottom.
        const double sx = celula / 6.0, sy = 2.5 * t.Altura;
        for (char32_t cp : text::DecodeUtf8(t.Texto)) {
          // Inverted text is white ink on a black block drawn first.
          const std::uint8_t tinta = t.Invertido ? 255 : 0;
          if (t.Invertido) Retangulo(img, x, y + 2, x + celula, y + altura - 2, 0);
          Glifo(img, Ascii(cp), x + 1, y + altura - static_cast<int>(sy * 9), sx, sy, tinta, t.Negrito);
          if (t.Sublinhado) Retangulo(img, x, y + altura - 3, x + celula, y + altura - 1, 0);
          x += celula;
        }
      }
    }
    // Cut lines advance 20 dots, QR lines nothing more, since y already moved past the bitmap.
    y += AlturaDe(l);
  }
  return img;
}

}  // namespace norvex::sim
