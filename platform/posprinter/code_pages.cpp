/*
 * Converts UTF-8 text to a printer code page one code point at a time. ByteFor finds the byte in
 * the page, SemAcento gives an accent-free fallback for Latin-1 letters, and '?' takes any
 * character that neither finds.
 */
#include "platform/posprinter/code_pages.h"

#include "platform/text/codepage.h"
#include "platform/text/utf8.h"

namespace norvex::posprinter {
namespace {

const std::array<char16_t, 128>* UpperHalf(TZOZuPosPaginaCodigo pagina) {
  switch (pagina) {
    case TZOZuPosPaginaCodigo::pc437: return &detail::kCp437High;
    case TZOZuPosPaginaCodigo::pc850: return &detail::kCp850High;
    case TZOZuPosPaginaCodigo::pc852: return &detail::kCp852High;
    case TZOZuPosPaginaCodigo::pc860: return &detail::kCp860High;
    default: return nullptr;
  }
}

// One character in the page, or 0 when the page has no byte for it.
char ByteFor(char32_t cp, TZOZuPosPaginaCodigo pagina) {
  if (cp < 0x80) return static_cast<char>(cp);
  if (pagina == TZOZuPosPaginaCodigo::pc1252) {
    std::string one;
    text::AppendUtf8(one, cp);
    const std::string b = text::Utf8ToCp1252(one);
    // ASCII has already returned above, so a "?" here can only mean the character has no byte in
    // CP1252.
    return b == "?" ? 0 : b[0];
  }
  if (const auto* high = UpperHalf(pagina)) {
    for (std::size_t i = 0; i < high->size(); ++i) {
      // Entry i of the upper-half table is the character at byte 0x80 + i.
      if ((*high)[i] == cp) return static_cast<char>(0x80 + i);
    }
  }
  return 0;
}

}  // namespace

char32_t SemAcento(char32_t cp) {
  // Latin-1 letters U+00C0..U+00FF without their marks ('\0': no plain form).
  static constexpr char kBase[] =
      "AAAAAAACEEEEIIII"
      "DNOOOOO\0OUUUUY\0s"
      "aaaaaaaceeeeiiii"
      "dnooooo\0ouuuuy\0y";
  if (cp < 0xC0 || cp > 0xFF) return cp;
  // The table covers U+00C0 to U+00FF, 64 entries indexed from 0xC0, and a '\0' entry returns the
  // character unchanged.
  const char base = kBase[cp - 0xC0];
  return base ? static_cast<char32_t>(base) : cp;
}

std::string CodificarTexto(std::string_view utf8, TZOZuPosPaginaCodigo pagina) {
  if (pagina == TZOZuPosPaginaCodigo::pcUTF8) return std::string(utf8);
  std::string out;
  // Each code point becomes one byte and takes at least one UTF-8 byte, so the output never
  // outgrows the input.
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const char32_t cp = text::NextCodePoint(utf8, pos);
    char b = ByteFor(cp, pagina);
    if (!b) b = ByteFor(SemAcento(cp), pagina);
    out += b ? b : '?';
  }
  return out;
}

}  // namespace norvex::posprinter
