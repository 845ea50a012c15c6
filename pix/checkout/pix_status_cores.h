#pragma once
// The status panel of the Pix window: its texts, its background colours and a
// text colour that stays readable on each of them.
#include "platform/ui/types.h"

namespace norvex::pix {

// Background colours of the status panel (RGB as the window defines them).
inline constexpr ui::TColor kCorGerado = ui::RGB(234, 0, 6);
inline constexpr ui::TColor kCorAguardando = ui::RGB(227, 218, 26);
inline constexpr ui::TColor kCorPago = ui::RGB(31, 227, 9);
inline constexpr ui::TColor kCorCancelado = ui::RGB(234, 0, 6);
inline constexpr ui::TColor kCorDevolucaoPendente = ui::RGB(48, 60, 82);
inline constexpr ui::TColor kCorDevolvido = ui::RGB(154, 154, 154);
inline constexpr ui::TColor kCorErro = ui::RGB(255, 0, 0);
inline constexpr ui::TColor kCorInicial = ui::clMenuHighlight;

// WCAG contrast ratio of two colours (system colours resolved), 1 to 21.
double RazaoDeContraste(ui::TColor a, ui::TColor b);
// Black or white, whichever reads better on `fundo`.
ui::TColor CorDoTextoSobre(ui::TColor fundo);

}  // namespace norvex::pix
