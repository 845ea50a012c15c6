#pragma once
// The two 16-column lines a DSP command shows, laid out by the "MsgAlign"
// and "MsgWordWrap" settings. Texts are UTF-8 and counted in characters.
#include <array>
#include <string>
#include <string_view>

namespace norvex {

inline constexpr int kPinPadColumns = 16;

// Values of "MsgAlign". Device (the default, 3) sends the lines as they are
// and leaves the placing to the PIN pad, which centres DSP text itself.
enum class MsgAlign { Left = 0, Right = 1, Centre = 2, Device = 3 };
MsgAlign MsgAlignFromInt(int value);

// Lines longer than 16 characters are cut at the 16th character. With word
// wrap on, a long line whose companion is empty is split at a blank over
// both lines, and a line that still does not fit keeps only the whole words
// that fit ("Carregando QrCode" shows "Carregando"); a single word longer
// than a line is cut. Each line is then padded to 16 characters by the
// alignment (Device: trailing blanks only).
std::array<std::string, 2> LayOutMessage(std::string_view line1, std::string_view line2,
                                         MsgAlign align, bool wordWrap);

}  // namespace norvex
