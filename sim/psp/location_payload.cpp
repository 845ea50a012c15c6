/*
 * Produces the compact ES256 JWS of a charge payload and the JWK set that verifies it, both from
 * the same signer credentials. SignPayload signs "header.payload" through OpenSSL and converts the
 * DER ECDSA signature into the fixed R||S form. KeySet publishes the public point's x and y, the
 * certificate, and the same kid and SHA-1 thumbprint that the JWS header carries, so a reader can
 * match the signature to its key.
 */
#include "sim/psp/location_payload.h"

#include <openssl/core_names.h>
#include <openssl/ecdsa.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <memory>

#include "platform/crypto/crypto_error.h"
#include "platform/text/base64.h"

namespace norvex::sim {
namespace {

constexpr char kKeyId[] = "norvex-sandbox";

// This is the x5t value: SHA-1 over the certificate's DER, base64url-encoded. It is used in both
// the JWS header and the key set.
std::string Thumbprint(const crypto::Credentials& signer) {
  const std::string der = crypto::CertificateToDer(signer.certificate);
  unsigned char digest[SHA_DIGEST_LENGTH];
  SHA1(reinterpret_cast<const unsigned char*>(der.data()), der.size(), digest);
  return text::Base64UrlEncode(std::string_view(reinterpret_cast<const char*>(digest), sizeof digest));
}

// A P-256 number as the 32 big-endian bytes JWS and JWK use.
std::string Fixed32(const BIGNUM* bn) {
  std::string bytes(32, '\0');
  // BN_bn2binpad left-pads with zeros to 32 bytes; a number that needs more returns -1, which
  // throws.
  if (BN_bn2binpad(bn, reinterpret_cast<unsigned char*>(bytes.data()), 32) != 32)
    throw crypto::CryptoError("número fora de P-256");
  return bytes;
}

std::string Coordinate(EVP_PKEY* key, const char* name) {
  BIGNUM* bn = nullptr;
  if (EVP_PKEY_get_bn_param(key, name, &bn) != 1) throw crypto::CryptoError("a chave do sandbox não é EC P-256");
  const std::string bytes = Fixed32(bn);
  // EVP_PKEY_get_bn_param allocated bn; it is released here once converted.
  BN_free(bn);
  return text::Base64UrlEncode(bytes);
}

// DER ECDSA signature -> R || S (RFC 7518, 3.4).
std::string RawSignature(const std::string& der) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(der.data());
  ECDSA_SIG* sig = d2i_ECDSA_SIG(nullptr, &p, static_cast<long>(der.size()));
  if (!sig) throw crypto::CryptoError("assinatura ECDSA ilegível");
  // Each half is padded to 32 bytes, giving the 64-byte signature that ES256 requires.
  const std::string raw = Fixed32(ECDSA_SIG_get0_r(sig)) + Fixed32(ECDSA_SIG_get0_s(sig));
  ECDSA_SIG_free(sig);
  return raw;
}

}  // namespace

std::string SignPayload(const nlohmann::ordered_json& payload, const crypto::Credentials& signer,
                        const std::string& jku) {
  nlohmann::ordered_json header = {
      {"alg", "ES256"}, {"typ", "JWS"}, {"kid", kKeyId}, {"jku", jku}, {"x5t", Thumbprint(signer)}};
  const std::string input = text::Base64UrlEncode(header.dump()) + "." + text::Base64UrlEncode(payload.dump());
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  std::size_t size = 0;
  // The first EVP_DigestSign call, with a null buffer, only reports the largest size a DER
  // signature can take.
  if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha256(), nullptr, signer.key.Get()) != 1 ||
      EVP_DigestSign(ctx.get(), nullptr, &size, reinterpret_cast<const unsigned char*>(input.data()), input.size()) !=
          1)
    throw crypto::CryptoError("falha ao assinar o payload");
  std::string signature(size, '\0');
  if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &size,
                     reinterpret_cast<const unsigned char*>(input.data()), input.size()) != 1)
    throw crypto::CryptoError("falha ao assinar o payload");
  // The DER signature can be shorter than that maximum, because its integer encoding varies in
  // length.
  signature.resize(size);
  return input + "." + text::Base64UrlEncode(RawSignature(signature));
}

nlohmann::ordered_json KeySet(const crypto::Credentials& signer) {
  nlohmann::ordered_json key = {{"kty", "EC"},
                                {"use", "sig"},
                                {"alg", "ES256"},
                                {"kid", kKeyId},
                                {"crv", "P-256"},
                                {"x", Coordinate(signer.key.Get(), OSSL_PKEY_PARAM_EC_PUB_X)},
                                {"y", Coordinate(signer.key.Get(), OSSL_PKEY_PARAM_EC_PUB_Y)},
                                {"x5t", Thumbprint(signer)},
                                {"x5c", {text::Base64Encode(crypto::CertificateToDer(signer.certificate))}}};
  // The set holds this single key under "keys".
  return {{"keys", {key}}};
}

}  // namespace norvex::sim
