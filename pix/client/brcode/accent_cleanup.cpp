#include "pix/client/brcode/accent_cleanup.h"

#include "pix/client/brcode/text_words.h"
#include "platform/text/codepage.h"

namespace norvex {
namespace {

// Replacement of each byte from 0xC0 to 0xFF of the single-byte code page.
constexpr char kLatin1Letters[65] =
    "AAAAAAACEEEEIIII"   // C0-CF
    "DNOOOOOx0UUUUYbB"   // D0-DF
    "aaaaaaaceeeeiiii"   // E0-EF
    "onooooo/0uuuuyby";  // F0-FF

char Clean(unsigned char byte) {
  if (byte >= 0xC0) byte = static_cast<unsigned char>(kLatin1Letters[byte - 0xC0]);
  bool kept = (byte >= 0x20 && byte <= 0x7E) || byte == '\b' || byte == '\n' || byte == '\r';
  return kept ? static_cast<char>(byte) : ' ';
}

}  // namespace

std::string RemoverAcentosBRCode(std::string_view utf8) {
  std::string bytes = textwords::IsAscii(utf8) ? std::string(utf8) : text::Utf8ToLatin1(utf8);
  for (char& c : bytes) c = Clean(static_cast<unsigned char>(c));
  return bytes;
}

}  // namespace norvex
