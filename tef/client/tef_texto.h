#pragma once
// Small text helpers of the TEF client.
#include <string>
#include <string_view>
#include <initializer_list>

#include "platform/text/text_ops.h"

namespace norvex::tef {

// Without leading and trailing blanks and control characters.
using text::Trim;
// Only the decimal digits of the text.
std::string SoNumeros(std::string_view texto);
// The first `maximo` UTF-8 characters (never splitting one).
std::string LeftUtf8(std::string_view texto, std::size_t maximo);
// printf-like replacement of each "%s" (and "%d") by the next argument.
std::string Formatar(std::string_view modelo, std::initializer_list<std::string_view> args);

}  // namespace norvex::tef
