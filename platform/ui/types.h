#pragma once
// Basic types shared by the form model and the renderers: colours, keys,
// modal results and the small enumerations of the controls.
#include <cstdint>

namespace norvex::ui {

using Word = std::uint16_t;

// 0x00BBGGRR for plain colours; 0xFF0000nn for the system colour nn;
// clDefault lets the renderer choose.
using TColor = std::uint32_t;
constexpr TColor RGB(int r, int g, int b) {
  return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(TColor c) { return c & 0xFF; }
constexpr int GetGValue(TColor c) { return (c >> 8) & 0xFF; }
constexpr int GetBValue(TColor c) { return (c >> 16) & 0xFF; }

inline constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000,
                        clOlive = 0x008080, clNavy = 0x800000, clPurple = 0x800080,
                        clTeal = 0x808000, clGray = 0x808080, clSilver = 0xC0C0C0,
                        clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF,
                        clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00,
                        clWhite = 0xFFFFFF;
inline constexpr TColor clSystemColor = 0xFF000000;
inline constexpr TColor clWindow = clSystemColor | 5, clWindowText = clSystemColor | 8,
                        clBtnFace = clSystemColor | 15, clHighlight = clSystemColor | 13,
                        clHighlightText = clSystemColor | 14, clGrayText = clSystemColor | 17,
                        clBtnText = clSystemColor | 18, clMenuHighlight = clSystemColor | 29;
inline constexpr TColor clNone = 0x1FFFFFFF, clDefault = 0x20000000;

// Height of a page control's row of tabs; its sheets fill the rest.
inline constexpr int kPageTabHeight = 25;

// System and special colours resolved to RGB (the usual Windows defaults).
TColor ColorToRGB(TColor color);

// Virtual key codes (the Windows values, so a Win32 renderer maps them 1:1).
enum : Word {
  vkBack = 0x08, vkTab = 0x09, vkReturn = 0x0D, vkShift = 0x10, vkControl = 0x11,
  vkMenu = 0x12, vkEscape = 0x1B, vkSpace = 0x20, vkPrior = 0x21, vkNext = 0x22,
  vkEnd = 0x23, vkHome = 0x24, vkLeft = 0x25, vkUp = 0x26, vkRight = 0x27, vkDown = 0x28,
  vkInsert = 0x2D, vkDelete = 0x2E,
  vkF1 = 0x70, vkF2, vkF3, vkF4, vkF5, vkF6, vkF7, vkF8, vkF9, vkF10, vkF11, vkF12
};

// TShiftState as a bit set.
using TShiftState = std::uint8_t;
inline constexpr TShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4;

// Modal results (the VCL values).
using TModalResult = int;
inline constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4,
                              mrIgnore = 5, mrYes = 6, mrNo = 7, mrClose = 8, mrAll = 12,
                              mrNoToAll = 13, mrYesToAll = 14;

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TCloseAction { caNone, caHide, caFree, caMinimize };
enum class TPosition { poDesigned, poScreenCenter, poDesktopCenter, poMainFormCenter, poOwnerFormCenter };
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
enum class TFormBorderStyle { bsSizeable, bsDialog, bsSingle, bsNone, bsToolWindow };

}  // namespace norvex::ui
