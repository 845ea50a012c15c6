// Secrets sealed with DPAPI for the current user; the context is the
// optional entropy, so a value only opens where it was written.
#include <windows.h>
#include <dpapi.h>

#include <string>

#include "platform/crypto/crypto_error.h"
#include "platform/crypto/secret_store_detail.h"

namespace norvex::crypto::detail {
namespace {

DATA_BLOB Blob(std::string_view bytes) {
  DATA_BLOB b;
  b.cbData = static_cast<DWORD>(bytes.size());
  b.pbData = reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data()));
  return b;
}

// Copies the system's output and frees it (and wipes it, it may be a secret).
std::string Tomar(DATA_BLOB& saida) {
  std::string bytes(reinterpret_cast<const char*>(saida.pbData), saida.cbData);
  SecureZeroMemory(saida.pbData, saida.cbData);
  ::LocalFree(saida.pbData);
  return bytes;
}

}  // namespace

std::string Proteger(std::string_view segredo, std::string_view contexto) {
  DATA_BLOB entrada = Blob(segredo);
  DATA_BLOB entropia = Blob(contexto);
  DATA_BLOB saida{};
  if (!::CryptProtectData(&entrada, L"Norvex", &entropia, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &saida))
    throw CryptoError("Proteger o segredo: erro do sistema " + std::to_string(::GetLastError()));
  return Tomar(saida);
}

std::optional<std::string> Abrir(std::string_view selado, std::string_view contexto) {
  DATA_BLOB entrada = Blob(selado);
  DATA_BLOB entropia = Blob(contexto);
  DATA_BLOB saida{};
  if (!::CryptUnprotectData(&entrada, nullptr, &entropia, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &saida))
    return std::nullopt;
  return Tomar(saida);
}

}  // namespace norvex::crypto::detail
