#pragma once
// What the demo shows the operator besides plain lines: amounts in the
// machine's money format, section titles and QR codes as terminal text.
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/time/currency.h"

namespace norvex::demo {

// "R$ 1.234,56" with the locale's separators.
std::string AmountText(Currency value);
std::string AmountText(double reais);

void PrintTitle(std::ostream& out, std::string_view title);

// The QR code of `text`, two modules per line (half-block characters), black
// on white with a quiet zone, so a phone can read it off the terminal.
std::vector<std::string> QrCodeLines(std::string_view text);

// CR LF and lone CR become LF: texts of the TEF library, shown as lines.
std::string AsLines(std::string_view text);

}  // namespace norvex::demo
