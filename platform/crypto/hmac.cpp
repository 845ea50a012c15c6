/*
 * Computes HMAC-SHA256 through OpenSSL's one-shot MAC call and offers it raw or as lower-case hex.
 * It also defines Check, which turns a failed OpenSSL step into CryptoError.
 */
#include "platform/crypto/hmac.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include "platform/crypto/crypto_error.h"

namespace norvex::crypto {

void Check(bool ok, const char* what) {
  if (ok) return;
  std::string message = std::string("Falha em ") + what;
  // Only the first queued error goes into the message. The clear afterwards drops the rest, so
  // later checks do not report stale reasons.
  if (const unsigned long code = ERR_get_error()) {
    char reason[256];
    ERR_error_string_n(code, reason, sizeof reason);
    message += ": ";
    message += reason;
  }
  ERR_clear_error();
  throw CryptoError(message);
}

std::string HmacSha256(std::string_view key, std::string_view data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  size_t size = 0;
  // An empty key is valid for HMAC; OpenSSL wants a non-null pointer for it.
  static const unsigned char kEmpty = 0;
  const void* keyBytes = key.empty() ? static_cast<const void*>(&kEmpty) : key.data();
  const auto* dataBytes = data.empty() ? &kEmpty : reinterpret_cast<const unsigned char*>(data.data());
  Check(EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA256", nullptr, keyBytes, key.size(), dataBytes, data.size(), digest,
                  sizeof digest, &size) != nullptr,
        "HMAC-SHA256");
  // OpenSSL sets size to the digest length, which is 32 for SHA-256.
  return std::string(reinterpret_cast<const char*>(digest), size);
}

std::string HmacSha256Hex(std::string_view key, std::string_view data) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : HmacSha256(key, data)) {
    // Each byte gives two digits, high nibble first: 0xA5 becomes "a5".
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

}  // namespace norvex::crypto
