/*
 * Converts the proxy password between UTF-8 text and its stored form: ANSI bytes, XOR-scrambled
 * with kChave, then Base64. Embaralhar serves both directions because XOR with the same key
 * character undoes itself.
 */
#include "pix/checkout/pix_settings_senha_proxy.h"

#include "platform/text/base64.h"
#include "platform/text/codepage.h"

namespace norvex::pix {
namespace {

constexpr std::string_view kChave = "Lumeno#PIX@Proxy$Senha*2020&ok!";
static_assert(kChave.size() == 31);

std::string Embaralhar(std::string bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char k = kChave[i % kChave.size()];
    // A byte equal to its key character stays as it is, so no zero byte is produced. Unscrambling
    // sees that same byte and keeps it too, so the routine remains its own inverse.
    if (bytes[i] != k) bytes[i] = static_cast<char>(bytes[i] ^ k);
  }
  return bytes;
}

}  // namespace

std::string EmbaralharSenhaProxy(std::string_view senha) {
  if (senha.empty()) return {};
  return text::Base64Encode(Embaralhar(text::Utf8ToAnsi(senha)));
}

std::optional<std::string> DesembaralharSenhaProxy(std::string_view texto) {
  // An empty text maps back to an empty password, mirroring the "" that EmbaralharSenhaProxy
  // gives.
  if (texto.empty()) return std::string();
  const std::optional<std::string> bytes = text::Base64Decode(texto);
  if (!bytes) return std::nullopt;
  return text::AnsiToUtf8(Embaralhar(*bytes));
}

}  // namespace norvex::pix
