#pragma once
// Private keys and X.509 certificates: reading them from PEM, DER or PKCS#12
// (PFX) bytes, writing them as PEM or DER, and making RSA keys.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <openssl/types.h>

namespace norvex::crypto {

class PrivateKey {
 public:
  PrivateKey() = default;
  explicit PrivateKey(EVP_PKEY* owned);
  bool IsSet() const { return key_ != nullptr; }
  EVP_PKEY* Get() const { return key_.get(); }

 private:
  std::shared_ptr<EVP_PKEY> key_;
};

class Certificate {
 public:
  Certificate() = default;
  explicit Certificate(X509* owned);
  bool IsSet() const { return cert_ != nullptr; }
  X509* Get() const { return cert_.get(); }
  // "CN=...,O=..." in OpenSSL's one-line form.
  std::string SubjectText() const;
  std::string CommonName() const;

 private:
  std::shared_ptr<X509> cert_;
};

// A key with its certificate and the chain that came with it.
struct Credentials {
  PrivateKey key;
  Certificate certificate;
  std::vector<Certificate> chain;
};

// PEM (any private key form, encrypted ones with `password`) or DER
// (PKCS#8 or traditional). Throws CryptoError.
PrivateKey LoadPrivateKey(std::string_view data, std::string_view password = {});
PrivateKey LoadPrivateKeyFile(const std::string& fileName, std::string_view password = {});
// PEM or DER; the first certificate of a PEM bundle. Throws CryptoError.
Certificate LoadCertificate(std::string_view data);
// PKCS#12 bytes. Throws CryptoError (also for a wrong password).
Credentials LoadPfx(std::string_view data, std::string_view password);
// A container of unknown form: PKCS#12, or PEM text holding a key and/or
// certificates, or a DER certificate or key. Throws CryptoError when none fits.
Credentials LoadContainer(std::string_view data, std::string_view password = {});

// Unencrypted PKCS#8 PEM; with a password, encrypted with AES-256-CBC.
std::string PrivateKeyToPem(const PrivateKey& key, std::string_view password = {});
// Unencrypted PKCS#8 DER.
std::string PrivateKeyToDer(const PrivateKey& key);
std::string PublicKeyToPem(const PrivateKey& key);
std::string CertificateToPem(const Certificate& certificate);
std::string CertificateToDer(const Certificate& certificate);
// A PKCS#12 container protected with the password.
std::string CredentialsToPfx(const Credentials& credentials, std::string_view password);

PrivateKey GenerateRsaKey(int bits = 2048);
// Whether the certificate was issued for this key (same public key).
bool KeyMatchesCertificate(const PrivateKey& key, const Certificate& certificate);

std::string ReadFileBytes(const std::string& fileName);  // throws CryptoError

}  // namespace norvex::crypto
