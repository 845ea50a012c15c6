/*
 * Maps a TColor to plain RGB: default and none become white, non-system colours lose their top
 * byte, and system colours get fixed values, with unknown ones a light grey.
 */
#include "platform/ui/types.h"

namespace norvex::ui {

TColor ColorToRGB(TColor color) {
  if (color == clDefault || color == clNone) return clWhite;
  if ((color & 0xFF000000u) != clSystemColor) return color & 0xFFFFFF;
  switch (color) {
    case clWindow: return clWhite;
    case clWindowText: case clBtnText: return clBlack;
    case clBtnFace: return RGB(240, 240, 240);
    case clHighlight: return RGB(0, 120, 215);
    case clHighlightText: return clWhite;
    case clGrayText: return RGB(109, 109, 109);
    case clMenuHighlight: return RGB(51, 153, 255);
    default: return RGB(240, 240, 240);
  }
}

}  // namespace norvex::ui
