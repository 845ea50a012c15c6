/*
 * Reads and writes private keys, certificates and PKCS#12 containers with OpenSSL, holding keys
 * and certificates in shared-owner wrappers so that copies share one underlying object. Loaders
 * choose PEM or DER by searching for a "-----BEGIN " marker and then try the matching parser.
 * LoadContainer falls back from DER certificate to DER key to PKCS#12. Writers go through memory
 * BIOs drained into strings. Failures go through Check, and loaders clear the OpenSSL error queue
 * so failed attempts do not leak into later messages.
 */
#include "platform/crypto/keys.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/crypto/crypto_error.h"
#include "platform/crypto/x509_detail.h"

namespace norvex::crypto {
namespace {

using detail::Bio;
using detail::Drain;

Bio MemoryIn(std::string_view data) {
  // The BIO reads data in place, so data must outlive it; the size is narrowed to int.
  Bio bio(BIO_new_mem_buf(data.data(), static_cast<int>(data.size())));
  Check(bio != nullptr, "leitura em memória");
  return bio;
}

Bio MemoryOut() {
  Bio bio(BIO_new(BIO_s_mem()));
  Check(bio != nullptr, "escrita em memória");
  return bio;
}

// A marker anywhere counts, so PEM preceded by other text is still read as PEM.
bool LooksLikePem(std::string_view data) { return data.find("-----BEGIN ") != std::string_view::npos; }

// OpenSSL's PEM password callback; the password travels as the user pointer.
int PasswordCallback(char* buffer, int size, int, void* user) {
  const auto* password = static_cast<const std::string*>(user);
  // The password is cut to the buffer size OpenSSL offers, and the returned count tells OpenSSL
  // how many bytes were written; an empty password returns 0.
  const int n = static_cast<int>(std::min<std::size_t>(password->size(), static_cast<std::size_t>(size)));
  std::copy_n(password->data(), n, buffer);
  return n;
}

EVP_PKEY* TryPemKey(std::string_view data, const std::string& password) {
  Bio bio = MemoryIn(data);
  // The user pointer is non-const in OpenSSL's signature, and PasswordCallback only reads through
  // it.
  return PEM_read_bio_PrivateKey(bio.get(), nullptr, PasswordCallback, const_cast<std::string*>(&password));
}

EVP_PKEY* TryDerKey(std::string_view data) {
  const auto* p = reinterpret_cast<const unsigned char*>(data.data());
  // d2i_AutoPrivateKey accepts both PKCS#8 and traditional DER keys.
  return d2i_AutoPrivateKey(nullptr, &p, static_cast<long>(data.size()));
}

X509* TryPemCertificate(std::string_view data) {
  Bio bio = MemoryIn(data);
  return PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr);
}

X509* TryDerCertificate(std::string_view data) {
  const auto* p = reinterpret_cast<const unsigned char*>(data.data());
  return d2i_X509(nullptr, &p, static_cast<long>(data.size()));
}

std::vector<Certificate> PemCertificates(std::string_view data) {
  std::vector<Certificate> out;
  Bio bio = MemoryIn(data);
  while (X509* cert = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)) out.emplace_back(cert);
  ERR_clear_error();  // the end of the bundle reads as an error
  return out;
}

}  // namespace

PrivateKey::PrivateKey(EVP_PKEY* owned) : key_(owned, EVP_PKEY_free) {}
Certificate::Certificate(X509* owned) : cert_(owned, X509_free) {}

std::string Certificate::SubjectText() const {
  if (!cert_) return {};
  Bio bio = MemoryOut();
  // Removing the escape flag prints UTF-8 names as characters rather than as escape sequences.
  X509_NAME_print_ex(bio.get(), X509_get_subject_name(cert_.get()), 0, XN_FLAG_ONELINE & ~ASN1_STRFLGS_ESC_MSB);
  return Drain(bio.get());
}

std::string Certificate::CommonName() const {
  if (!cert_) return {};
  X509_NAME* name = X509_get_subject_name(cert_.get());
  // Takes the first CN when a subject has several; -1 starts the search at the beginning.
  const int index = X509_NAME_get_index_by_NID(name, NID_commonName, -1);
  if (index < 0) return {};
  const ASN1_STRING* value = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(name, index));
  unsigned char* utf8 = nullptr;
  // The entry is converted to UTF-8 whatever its ASN.1 string type; a negative size means the
  // conversion failed and yields an empty string.
  const int size = ASN1_STRING_to_UTF8(&utf8, value);
  if (size < 0) return {};
  std::string out(reinterpret_cast<char*>(utf8), static_cast<std::size_t>(size));
  OPENSSL_free(utf8);
  return out;
}

PrivateKey LoadPrivateKey(std::string_view data, std::string_view password) {
  const std::string pass(password);
  EVP_PKEY* key = LooksLikePem(data) ? TryPemKey(data, pass) : TryDerKey(data);
  Check(key != nullptr, "leitura da chave privada");
  // Clears anything the read left queued so later Check messages report their own reason.
  ERR_clear_error();
  return PrivateKey(key);
}

PrivateKey LoadPrivateKeyFile(const std::string& fileName, std::string_view password) {
  return LoadPrivateKey(ReadFileBytes(fileName), password);
}

Certificate LoadCertificate(std::string_view data) {
  X509* cert = LooksLikePem(data) ? TryPemCertificate(data) : TryDerCertificate(data);
  Check(cert != nullptr, "leitura do certificado");
  ERR_clear_error();
  return Certificate(cert);
}

Credentials LoadPfx(std::string_view data, std::string_view password) {
  const auto* p = reinterpret_cast<const unsigned char*>(data.data());
  std::unique_ptr<PKCS12, decltype(&PKCS12_free)> p12(d2i_PKCS12(nullptr, &p, static_cast<long>(data.size())),
                                                       PKCS12_free);
  Check(p12 != nullptr, "leitura do PFX");
  EVP_PKEY* key = nullptr;
  X509* cert = nullptr;
  STACK_OF(X509)* ca = nullptr;
  const std::string pass(password);
  // PKCS12_parse hands back owned key, certificate and extra certificates; a wrong password fails
  // here.
  Check(PKCS12_parse(p12.get(), pass.c_str(), &key, &cert, &ca) == 1, "abertura do PFX (senha?)");
  Credentials out;
  out.key = PrivateKey(key);
  // A container may lack a certificate, and out.certificate then stays unset.
  if (cert) out.certificate = Certificate(cert);
  for (int i = 0; ca && i < sk_X509_num(ca); ++i) out.chain.emplace_back(sk_X509_value(ca, i));
  sk_X509_free(ca);  // the certificates now belong to `out`
  return out;
}

Credentials LoadContainer(std::string_view data, std::string_view password) {
  Credentials out;
  const std::string pass(password);
  if (LooksLikePem(data)) {
    if (EVP_PKEY* key = TryPemKey(data, pass)) out.key = PrivateKey(key);
    // Key and certificates are read from the same text. The first certificate becomes the leaf and
    // the rest the chain, so a bundle of leaf, intermediate and root yields a chain of two.
    std::vector<Certificate> certs = PemCertificates(data);
    if (!certs.empty()) {
      out.certificate = certs.front();
      out.chain.assign(certs.begin() + 1, certs.end());
    }
    ERR_clear_error();
    // Either part is enough, so a key-only or certificate-only PEM is accepted.
    Check(out.key.IsSet() || out.certificate.IsSet(), "leitura do PEM");
    return out;
  }
  // DER is tried as a certificate, then as a key, then as PKCS#12; only the PKCS#12 path can still
  // throw, with its own message.
  if (X509* cert = TryDerCertificate(data)) {
    out.certificate = Certificate(cert);
  } else if (EVP_PKEY* key = TryDerKey(data)) {
    out.key = PrivateKey(key);
  } else {
    ERR_clear_error();
    return LoadPfx(data, password);
  }
  ERR_clear_error();
  return out;
}

std::string PrivateKeyToPem(const PrivateKey& key, std::string_view password) {
  Check(key.IsSet(), "escrita da chave privada (vazia)");
  Bio bio = MemoryOut();
  const std::string pass(password);
  // Without a password the key is written unencrypted; with one, the PKCS#8 output is encrypted
  // with AES-256-CBC keyed from the password bytes.
  const EVP_CIPHER* cipher = pass.empty() ? nullptr : EVP_aes_256_cbc();
  Check(PEM_write_bio_PKCS8PrivateKey(bio.get(), key.Get(), cipher, pass.empty() ? nullptr : pass.data(),
                                      static_cast<int>(pass.size()), nullptr, nullptr) == 1,
        "escrita da chave privada");
  return Drain(bio.get());
}

std::string PrivateKeyToDer(const PrivateKey& key) {
  Check(key.IsSet(), "escrita da chave privada (vazia)");
  Bio bio = MemoryOut();
  Check(i2d_PKCS8PrivateKey_bio(bio.get(), key.Get(), nullptr, nullptr, 0, nullptr, nullptr) == 1,
        "escrita da chave privada DER");
  return Drain(bio.get());
}

std::string PublicKeyToPem(const PrivateKey& key) {
  Check(key.IsSet(), "escrita da chave pública (vazia)");
  Bio bio = MemoryOut();
  Check(PEM_write_bio_PUBKEY(bio.get(), key.Get()) == 1, "escrita da chave pública");
  return Drain(bio.get());
}

std::string CertificateToPem(const Certificate& certificate) {
  Check(certificate.IsSet(), "escrita do certificado (vazio)");
  Bio bio = MemoryOut();
  Check(PEM_write_bio_X509(bio.get(), certificate.Get()) == 1, "escrita do certificado");
  return Drain(bio.get());
}

std::string CertificateToDer(const Certificate& certificate) {
  Check(certificate.IsSet(), "escrita do certificado (vazio)");
  unsigned char* der = nullptr;
  // Given a null pointer, i2d_X509 allocates the buffer itself, which is why it is released with
  // OPENSSL_free.
  const int size = i2d_X509(certificate.Get(), &der);
  Check(size > 0, "escrita do certificado DER");
  std::string out(reinterpret_cast<char*>(der), static_cast<std::size_t>(size));
  OPENSSL_free(der);
  return out;
}

std::string CredentialsToPfx(const Credentials& credentials, std::string_view password) {
  std::unique_ptr<STACK_OF(X509), void (*)(STACK_OF(X509)*)> chain(sk_X509_new_null(),
                                                                    [](STACK_OF(X509)* s) { sk_X509_free(s); });
  // The stack only borrows the certificates; it is freed with sk_X509_free alone, leaving each
  // certificate to its Certificate owner.
  for (const Certificate& c : credentials.chain) sk_X509_push(chain.get(), c.Get());
  const std::string pass(password);
  // The trailing zeros select OpenSSL's default key and certificate algorithms, iteration counts
  // and key type.
  std::unique_ptr<PKCS12, decltype(&PKCS12_free)> p12(
      PKCS12_create(pass.c_str(), "norvex", credentials.key.Get(), credentials.certificate.Get(), chain.get(), 0, 0,
                    0, 0, 0),
      PKCS12_free);
  Check(p12 != nullptr, "criação do PFX");
  unsigned char* der = nullptr;
  const int size = i2d_PKCS12(p12.get(), &der);
  Check(size > 0, "escrita do PFX");
  std::string out(reinterpret_cast<char*>(der), static_cast<std::size_t>(size));
  OPENSSL_free(der);
  return out;
}

PrivateKey GenerateRsaKey(int bits) {
  EVP_PKEY* key = EVP_RSA_gen(static_cast<unsigned int>(bits));
  Check(key != nullptr, "geração da chave RSA");
  return PrivateKey(key);
}

std::string ReadFileBytes(const std::string& fileName) {
  std::ifstream file(fileName, std::ios::binary);
  if (!file) throw CryptoError("Arquivo não encontrado: " + fileName);
  // Reads the whole file in binary mode; only a failed open raises.
  return std::string(std::istreambuf_iterator<char>(file), {});
}

bool KeyMatchesCertificate(const PrivateKey& key, const Certificate& certificate) {
  // An unset key or certificate never matches.
  if (!key.IsSet() || !certificate.IsSet()) return false;
  const EVP_PKEY* publicKey = X509_get0_pubkey(certificate.Get());
  // EVP_PKEY_eq compares the public parts, so a private key matches the certificate issued for its
  // public half.
  return publicKey && EVP_PKEY_eq(key.Get(), publicKey) == 1;
}

}  // namespace norvex::crypto
