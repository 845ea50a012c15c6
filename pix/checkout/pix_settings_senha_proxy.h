#pragma once
// The proxy password's form in lumeno_psp.ini: its ANSI bytes XOR-ed with a
// fixed 31-character key (a byte equal to its key character is kept, so no
// zero byte appears), then Base64. Applying the scrambling twice restores the
// bytes, so one routine serves both ways.
#include <optional>
#include <string>
#include <string_view>

namespace norvex::pix {

// "" for an empty password.
std::string EmbaralharSenhaProxy(std::string_view senha);
// nullopt when the text is not Base64.
std::optional<std::string> DesembaralharSenhaProxy(std::string_view texto);

}  // namespace norvex::pix
