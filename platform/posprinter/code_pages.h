#pragma once
// The receipt's UTF-8 text in the bytes of the printer's code page.
// A character the page cannot hold is printed without its accent ("ã" → "a"
// on a page without it), anything else as '?': nothing is dropped.
#include <array>
#include <string>
#include <string_view>

#include "platform/posprinter/pos_printer.h"

namespace norvex::posprinter {

// pcNone: the printer's own page is unknown, so only ASCII is sent (accents
// folded). pcUTF8: the UTF-8 bytes unchanged, for printers set up for UTF-8.
std::string CodificarTexto(std::string_view utf8, TZOZuPosPaginaCodigo pagina);

// The letter without its accent for the Latin-1 letters, else the character.
char32_t SemAcento(char32_t cp);

namespace detail {
extern const std::array<char16_t, 128> kCp437High;
extern const std::array<char16_t, 128> kCp850High;
extern const std::array<char16_t, 128> kCp852High;
extern const std::array<char16_t, 128> kCp860High;
}  // namespace detail

}  // namespace norvex::posprinter
