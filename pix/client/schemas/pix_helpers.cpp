/*
 * Checks and builds the identifiers and amounts of Pix. It classifies a key by its shape and
 * checksum, checks txid, EndToEndId and ISPB values, creates random version-4 GUID ids, and
 * formats amounts with two decimals. The functions that return a string give an empty one when the
 * value passes and a Portuguese message otherwise; this is the form that Raise in the records
 * turns into an exception.
 */
#include "pix/client/schemas/pix_helpers.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "pix/client/schemas/pix_text.h"
#include "pix/client/schemas/random_bytes.h"
#include "platform/validators/validators.h"

namespace norvex {
namespace {

using pixtext::AllAsciiDigits;
using pixtext::IsAsciiAlnum;

// Matches the alphanumeric CNPJ: 14 characters, each an upper-case letter or a digit, with the
// last two always digits. Lower-case letters do not match.
bool IsAlphanumericCnpjShape(std::string_view text) {
  return text.size() == 14 && AllAsciiDigits(text.substr(12)) &&
         std::all_of(text.begin(), text.end(), [](char c) {
           return pixtext::IsAsciiDigit(c) || (c >= 'A' && c <= 'Z');
         });
}

std::string Format(const char* pattern, long long value) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, pattern, value);
  return buffer;
}

}  // namespace

TZOZuPIXTipoChave IdentificarTipoChave(std::string_view chave) {
  std::string_view key = pixtext::TrimView(chave);
  const std::size_t n = key.size();
  // The order matters. An all-digit key is tested first, so 11 digits means CPF and 14 means CNPJ.
  // A phone key is recognised only with its "+55" prefix, which makes 14 characters. All tests run
  // on the trimmed key.
  if (AllAsciiDigits(key)) {
    if (n == 11) return ValidarCPF(key).empty() ? TZOZuPIXTipoChave::tchCPF : TZOZuPIXTipoChave::tchNenhuma;
    if (n == 14) return ValidarCNPJ(key).empty() ? TZOZuPIXTipoChave::tchCNPJ : TZOZuPIXTipoChave::tchNenhuma;
    return TZOZuPIXTipoChave::tchNenhuma;
  }
  if (IsAlphanumericCnpjShape(key))
    return ValidarCNPJ(key).empty() ? TZOZuPIXTipoChave::tchCNPJ : TZOZuPIXTipoChave::tchNenhuma;
  if (n == 14 && key.substr(0, 3) == "+55" && AllAsciiDigits(key.substr(3)))
    return TZOZuPIXTipoChave::tchCelular;
  if (key.find('@') != std::string_view::npos)
    return ValidarEmail(key).empty() ? TZOZuPIXTipoChave::tchEmail : TZOZuPIXTipoChave::tchNenhuma;
  return ConferirChaveAleatoria(key) ? TZOZuPIXTipoChave::tchAleatoria : TZOZuPIXTipoChave::tchNenhuma;
}

std::string ConferirChave(std::string_view chave) {
  if (IdentificarTipoChave(chave) != TZOZuPIXTipoChave::tchNenhuma) return {};
  return "Chave Inválida: " + std::string(chave);
}

bool ConferirChaveAleatoria(std::string_view chave) {
  std::string_view key = pixtext::TrimView(chave);
  if (key.size() != 36) return false;
  for (std::size_t i = 0; i < key.size(); ++i) {
    bool hyphenPlace = i == 8 || i == 13 || i == 18 || i == 23;
    if (hyphenPlace ? key[i] != '-' : !IsAsciiAlnum(key[i])) return false;
  }
  return true;
}

std::string NovoTxIdAleatorio() {
  unsigned char bytes[16];
  if (!pixrandom::Fill(bytes, sizeof bytes)) return {};
  // Sets the version nibble and the variant bits. Once the id is formatted, the third group starts
  // with '4' and the fourth starts with 8, 9, A or B.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string id;
  id.reserve(32);
  for (unsigned char b : bytes) {
    id += kHex[b >> 4];
    id += kHex[b & 0x0F];
  }
  return id;
}

std::string FormatarComoGUID(std::string_view id) {
  if (id.size() != 32) return std::string(id);
  std::string guid(id);
  // Each position counts the hyphens already inserted: 8, then 8+1+4=13, and so on. The result is
  // 8-4-4-4-12 in 36 characters.
  for (std::size_t pos : {8u, 13u, 18u, 23u}) guid.insert(pos, 1, '-');
  return guid;
}

std::string ConferirTxId(std::string_view txid, int maximo, int minimo) {
  std::string_view id = pixtext::TrimView(txid);
  // The length is counted with CharCount, while the letter-or-digit test below runs over each
  // char. The minimum is checked before the maximum.
  const auto length = static_cast<long long>(pixtext::CharCount(id));
  if (length < minimo) return Format("Chave TxId inferior a %lld Caracteres", minimo);
  if (length > maximo) return Format("Chave TxId excede %lld Caracteres", maximo);
  if (!std::all_of(id.begin(), id.end(), IsAsciiAlnum)) return "Caracteres inválidos no TxId";
  return {};
}

std::string ConferirCodigoISPB(std::int64_t ispb) {
  return ispb >= 100000000 ? "Código ISPB fora da Faixa, 0-99999999" : std::string();
}

std::string ConferirEndToEndId(std::string_view endToEndId) {
  std::string_view id = pixtext::TrimView(endToEndId);
  if (id.empty() || (id.size() == 32 && std::all_of(id.begin(), id.end(), IsAsciiAlnum))) return {};
  return "EndToEndIdentification deve ser 32 caracteres alfanuméricos";
}

std::string ValorPixComoTexto(Currency valor) {
  std::int64_t raw = valor.TenThousandths();
  bool negative = raw < 0;
  // Magnitude in unsigned arithmetic so that the most negative value is safe.
  std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
  // Rounds ten-thousandths to cents by adding half a cent. For example, 0.0050 becomes 1 cent and
  // "0.01", and 1234.5 is 12345000, then 123450 cents, then "1234.50". The sign is written only
  // for a non-zero cent count, so -0.0049 gives "0.00" and never "-0.00".
  std::uint64_t cents = (magnitude + 50) / 100;
  char buffer[32];
  char* p = buffer;
  if (negative && cents) *p++ = '-';
  p = std::to_chars(p, buffer + sizeof buffer, cents / 100).ptr;
  *p++ = '.';
  *p++ = static_cast<char>('0' + cents % 100 / 10);
  *p++ = static_cast<char>('0' + cents % 10);
  return std::string(buffer, p);
}

}  // namespace norvex
