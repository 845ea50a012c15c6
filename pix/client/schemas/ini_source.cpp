/*
 * Turns the LoadFromIni argument into an IniFile. Text holding "[", "]" and "=" is unescaped,
 * converted to UTF-8 and written to a randomly named temporary file; anything else is checked as a
 * file path. The destructor removes the temporary, and only the temporary, after the IniFile is
 * gone.
 */
#include "pix/client/schemas/ini_source.h"

#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "pix/client/schemas/random_bytes.h"
#include "platform/text/codepage.h"
#include "platform/text/utf8.h"

namespace norvex {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Unescape(std::string_view content) {
  std::string bytes;
  bytes.reserve(content.size());
  for (std::size_t i = 0; i < content.size(); ++i) {
    // A backslash needs three more characters, an x and two hex digits, to count as an escape;
    // "\x4g" or a trailing "\x4" is copied as is.
    if (content[i] == '\\' && i + 3 < content.size() && content[i + 1] == 'x' &&
        HexValue(content[i + 2]) >= 0 && HexValue(content[i + 3]) >= 0) {
      bytes += static_cast<char>(HexValue(content[i + 2]) * 16 + HexValue(content[i + 3]));
      i += 3;
    } else {
      bytes += content[i];
    }
  }
  return bytes;
}

std::filesystem::path TemporaryName() {
  // The 12 random bytes become 24 lowercase hex digits in the name; for example, byte 0x3C adds
  // "3c".
  unsigned char random[12];
  if (!pixrandom::Fill(random, sizeof random)) throw std::runtime_error("Sem fonte de números aleatórios");
  std::string name = "norvex-ini-";
  static constexpr char kHex[] = "0123456789abcdef";
  for (unsigned char b : random) {
    name += kHex[b >> 4];
    name += kHex[b & 0x0F];
  }
  return std::filesystem::temp_directory_path() / (name + ".ini");
}

}  // namespace

PixIniSource::PixIniSource(std::string_view argument) {
  // A file name that holds all three characters is also taken as content.
  bool isContent = argument.find('[') != std::string_view::npos &&
                   argument.find(']') != std::string_view::npos &&
                   argument.find('=') != std::string_view::npos;
  if (isContent) {
    // Bytes given by escapes may be in the ANSI code page; the file is written as UTF-8 with BOM.
    std::string text = text::Utf8OrCp1252ToUtf8(Unescape(argument));
    fTemporary = TemporaryName();
    std::ofstream out(fTemporary, std::ios::binary | std::ios::trunc);
    out << "\xEF\xBB\xBF" << text;
    out.close();
    // The destructor does not run when the constructor throws, so the half-written temporary is
    // removed here.
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(fTemporary, ignored);
      throw std::runtime_error("Não foi possível ler a String INI informada.");
    }
    fFile = std::make_unique<IniFile>(fTemporary);
    return;
  }
  // A name is 1 to 254 characters long and may not hold both "<" and ">".
  bool looksLikeName = !argument.empty() && argument.size() <= 254 &&
                       !(argument.find('<') != std::string_view::npos &&
                         argument.find('>') != std::string_view::npos);
  if (!looksLikeName) throw std::runtime_error("String INI informada não é válida.");
  std::filesystem::path path(std::u8string(argument.begin(), argument.end()));
  std::error_code error;
  // Any error from the check, as well as a directory, is reported as not found.
  if (!std::filesystem::is_regular_file(path, error))
    throw std::runtime_error("Arquivo: " + std::string(argument) + " não encontrado.");
  fFile = std::make_unique<IniFile>(path);
}

PixIniSource::~PixIniSource() {
  // The IniFile is destroyed before the temporary is removed. A file given by name leaves
  // fTemporary empty and is never deleted.
  fFile.reset();
  if (!fTemporary.empty()) {
    std::error_code ignored;
    std::filesystem::remove(fTemporary, ignored);
  }
}

}  // namespace norvex
