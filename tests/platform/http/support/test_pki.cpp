/*
 * Builds a throwaway public-key infrastructure with OpenSSL on the first call to Shared(): P-256
 * keys, a self-signed CA and an unrelated one, two server certificates signed by the CA, and a
 * client certificate as PEM, encrypted PEM, DER and PKCS#12. NewCertificate makes each
 * certificate, IssueTo and the Write helpers put them into files, and Make lays them out in a
 * random folder under the system temp directory. Function-local statics build the set once per
 * process, and the folder's destructor removes it at exit.
 */
#include "test_pki.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <stdexcept>

namespace norvex::testing {
namespace {

// Deleters that let std::unique_ptr free OpenSSL objects with their matching free functions, so a
// throw from Check still releases them.
struct KeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
  void operator()(X509* c) const { X509_free(c); }
};
struct BioFree {
  void operator()(BIO* b) const { BIO_free(b); }
};
struct P12Free {
  void operator()(PKCS12* p) const { PKCS12_free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("test PKI: ") + what);
}

Key NewKey() {
  Key key(EVP_EC_gen("P-256"));
  Check(key != nullptr, "key generation");
  return key;
}

void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  // With no config database the value string is parsed as in an OpenSSL config file, e.g.
  // critical,CA:TRUE; X509_add_ext appends a copy, so the original is freed here.
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  Check(ext != nullptr && X509_add_ext(cert, ext, -1) == 1, "extension");
  X509_EXTENSION_free(ext);
}

// Signs `key`'s certificate with the issuer (self-signed when issuer is null).
Cert NewCertificate(const char* commonName, EVP_PKEY* key, X509* issuer, EVP_PKEY* issuerKey,
                    const char* subjectAltName, bool isCa) {
  // One generator, seeded once, serves every call; shifting the 64-bit draw right by two keeps the
  // serial below 2^62, a positive value that fits int64.
  static std::mt19937_64 serials{std::random_device{}()};
  Cert cert(X509_new());
  Check(cert != nullptr, "certificate");
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set_int64(X509_get_serialNumber(cert.get()), static_cast<int64_t>(serials() >> 2));
  // Valid from one hour ago, so small clock differences don't make it not yet valid, until seven
  // days later.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 7L * 24 * 3600);
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Norvex testes"), -1,
                             -1, 0);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1,
                             0);
  X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuer) : name);
  // The public key is set before the extensions because the subject key identifier is a hash of
  // it.
  X509_set_pubkey(cert.get(), key);
  X509* signer = issuer ? issuer : cert.get();
  // The signer becomes the context's issuer, which keyid:always reads for the authority key
  // identifier; for a self-signed certificate that is the certificate itself.
  AddExtension(cert.get(), signer, NID_basic_constraints, isCa ? "critical,CA:TRUE" : "CA:FALSE");
  AddExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
  AddExtension(cert.get(), signer, NID_authority_key_identifier, "keyid:always");
  if (isCa) {
    AddExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    // Leaf certificates may sign handshakes and act as both TLS server and client, so one issuing
    // path covers both roles.
    AddExtension(cert.get(), signer, NID_key_usage, "critical,digitalSignature");
    AddExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth,clientAuth");
  }
  if (subjectAltName) AddExtension(cert.get(), signer, NID_subject_alt_name, subjectAltName);
  // Signs with the issuer's key, or with the certificate's own key when there is no issuer.
  Check(X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256()) > 0, "signing");
  return cert;
}

std::unique_ptr<BIO, BioFree> OpenForWrite(const std::filesystem::path& path) {
  std::unique_ptr<BIO, BioFree> bio(BIO_new_file(path.string().c_str(), "wb"));
  Check(bio != nullptr, "open file");
  return bio;
}

void WriteCertPem(const std::filesystem::path& path, X509* cert) {
  Check(PEM_write_bio_X509(OpenForWrite(path).get(), cert) == 1, "write certificate");
}

void WriteKeyPem(const std::filesystem::path& path, EVP_PKEY* key, const std::string* password = nullptr) {
  // With a password the PKCS#8 key is encrypted with AES-256-CBC; without one it is written in the
  // clear.
  const EVP_CIPHER* cipher = password ? EVP_aes_256_cbc() : nullptr;
  const auto* pass = password ? reinterpret_cast<const unsigned char*>(password->c_str()) : nullptr;
  const int passLen = password ? static_cast<int>(password->size()) : 0;
  Check(PEM_write_bio_PKCS8PrivateKey(OpenForWrite(path).get(), key, cipher, reinterpret_cast<const char*>(pass),
                                      passLen, nullptr, nullptr) == 1,
        "write key");
}

// Writes a certificate signed by the CA and its key.
void IssueTo(const std::filesystem::path& certFile, const std::filesystem::path& keyFile, const char* commonName,
            const char* subjectAltName, X509* ca, EVP_PKEY* caKey) {
  Key key = NewKey();
  Cert cert = NewCertificate(commonName, key.get(), ca, caKey, subjectAltName, false);
  WriteCertPem(certFile, cert.get());
  WriteKeyPem(keyFile, key.get());
}

struct TempDir {
  std::filesystem::path path;
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

// The server certificate names the loopback IP and localhost, while the wrong-name one chains to
// the same CA but names only example.invalid, so only a hostname check can reject it.
TestPki Make(const std::filesystem::path& dir) {
  TestPki pki;
  pki.dir = dir;
  const auto at = [&](const char* name) { return dir / name; };

  Key caKey = NewKey();
  Cert ca = NewCertificate("Norvex CA de teste", caKey.get(), nullptr, nullptr, nullptr, true);
  pki.caFile = at("ca.pem");
  WriteCertPem(pki.caFile, ca.get());

  Key otherKey = NewKey();
  Cert other = NewCertificate("Outra CA", otherKey.get(), nullptr, nullptr, nullptr, true);
  pki.otherCaFile = at("outra-ca.pem");
  WriteCertPem(pki.otherCaFile, other.get());

  pki.serverCertFile = at("servidor.pem");
  pki.serverKeyFile = at("servidor.key");
  IssueTo(pki.serverCertFile, pki.serverKeyFile, "127.0.0.1", "IP:127.0.0.1,DNS:localhost", ca.get(), caKey.get());

  pki.wrongNameCertFile = at("outro-nome.pem");
  pki.wrongNameKeyFile = at("outro-nome.key");
  IssueTo(pki.wrongNameCertFile, pki.wrongNameKeyFile, "example.invalid", "DNS:example.invalid", ca.get(),
          caKey.get());

  Key clientKey = NewKey();
  Cert client = NewCertificate("Cliente de teste", clientKey.get(), ca.get(), caKey.get(), nullptr, false);
  pki.clientCertPem = at("cliente.pem");
  pki.clientKeyPem = at("cliente.key");
  pki.clientKeyEncryptedPem = at("cliente-cifrada.key");
  pki.clientCertDer = at("cliente.der");
  pki.clientKeyDer = at("cliente-key.der");
  pki.clientPfx = at("cliente.pfx");
  WriteCertPem(pki.clientCertPem, client.get());
  WriteKeyPem(pki.clientKeyPem, clientKey.get());
  WriteKeyPem(pki.clientKeyEncryptedPem, clientKey.get(), &pki.password);
  Check(i2d_X509_bio(OpenForWrite(pki.clientCertDer).get(), client.get()) == 1, "write DER certificate");
  Check(i2d_PrivateKey_bio(OpenForWrite(pki.clientKeyDer).get(), clientKey.get()) == 1, "write DER key");
  // The PFX bundles the client key and certificate under the same password as the encrypted PEM
  // key; the zero arguments leave algorithms and iteration counts to the library defaults.
  std::unique_ptr<PKCS12, P12Free> p12(PKCS12_create(pki.password.c_str(), "cliente", clientKey.get(),
                                                     client.get(), nullptr, 0, 0, 0, 0, 0));
  Check(p12 != nullptr, "PKCS#12");
  Check(i2d_PKCS12_bio(OpenForWrite(pki.clientPfx).get(), p12.get()) == 1, "write PFX");
  return pki;
}

}  // namespace

const TestPki& TestPki::Shared() {
  static TempDir temp{[] {
    std::random_device random;
    auto dir = std::filesystem::temp_directory_path() / ("norvex-pki-" + std::to_string(random()));
    std::filesystem::create_directories(dir);
    return dir;
  }()};
  // Built once even under concurrent first calls; if Make throws, the next call tries again.
  static const TestPki pki = Make(temp.path);
  return pki;
}

std::string ReadBinaryFile(const std::filesystem::path& path) {
  // Binary mode keeps DER and PFX bytes unchanged; a file that cannot be opened throws instead of
  // yielding an empty string.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace norvex::testing
