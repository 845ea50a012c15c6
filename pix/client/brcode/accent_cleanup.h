#pragma once
#include <string>
#include <string_view>

namespace norvex {

// Merchant name and city as a BR Code carries them: each Latin-1 letter
// becomes its base letter (cedilla to c, Ø to 0, ß to B...), and anything left
// that is not printable ASCII, backspace, line feed or carriage return becomes
// a blank. The result is plain ASCII.
std::string RemoverAcentosBRCode(std::string_view utf8);

}  // namespace norvex
