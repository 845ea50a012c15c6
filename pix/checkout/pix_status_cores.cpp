/*
 * Picks black or white text for a status background using WCAG relative luminance. Each RGB
 * channel is linearised and weighted, and the contrast of the background against white and against
 * black are compared.
 */
#include "pix/checkout/pix_status_cores.h"

#include <algorithm>
#include <cmath>

namespace norvex::pix {
namespace {

double Linear(int channel) {
  const double c = channel / 255.0;
  // This is the sRGB linearisation. For example, channel 128 gives c ≈ 0.502 and ((0.502 + 0.055)
  // / 1.055)^2.4 ≈ 0.216.
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminancia(ui::TColor color) {
  const ui::TColor rgb = ui::ColorToRGB(color);
  return 0.2126 * Linear(ui::GetRValue(rgb)) + 0.7152 * Linear(ui::GetGValue(rgb)) +
         0.0722 * Linear(ui::GetBValue(rgb));
}

}  // namespace

double RazaoDeContraste(ui::TColor a, ui::TColor b) {
  const double la = Luminancia(a), lb = Luminancia(b);
  // Adding 0.05 to each luminance keeps the ratio finite for pure black: white on black gives 1.05
  // / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

ui::TColor CorDoTextoSobre(ui::TColor fundo) {
  // A tie goes to white.
  return RazaoDeContraste(fundo, ui::clWhite) >= RazaoDeContraste(fundo, ui::clBlack) ? ui::clWhite : ui::clBlack;
}

}  // namespace norvex::pix
