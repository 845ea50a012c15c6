#pragma once
#include <string>
#include <string_view>

namespace norvex {

// CRC-16/CCITT-FALSE (polynomial 0x1021, initial 0xFFFF, no reflection, no
// final XOR) over the bytes of the text, as four upper-case hex digits.
std::string CalcularCRC16BRCode(std::string_view payload);

}  // namespace norvex
