/*
 * Wraps the platform sealer. A protected value is the local mark followed by Base64 of the sealed
 * bytes, and a value without a mark passes through RevealSecret unchanged.
 */
#include "platform/crypto/secret_store.h"

#include "platform/crypto/secret_store_detail.h"
#include "platform/text/base64.h"

namespace norvex::crypto {

bool IsProtectedSecret(std::string_view stored) {
  return stored.starts_with(detail::kMarcaAesGcm) || stored.starts_with(detail::kMarcaDpapi);
}

std::string ProtectSecret(std::string_view secret, std::string_view contexto) {
  return std::string(detail::kMarcaLocal) + text::Base64Encode(detail::Proteger(secret, contexto));
}

std::optional<std::string> RevealSecret(std::string_view stored, std::string_view contexto) {
  if (!IsProtectedSecret(stored)) return std::string(stored);
  if (!stored.starts_with(detail::kMarcaLocal)) return std::nullopt;  // written on the other platform
  // Base64 that does not decode yields nullopt, the same as a value that fails to open.
  const std::optional<std::string> blob = text::Base64Decode(stored.substr(detail::kMarcaLocal.size()));
  if (!blob) return std::nullopt;
  return detail::Abrir(*blob, contexto);
}

}  // namespace norvex::crypto
