/*
 * Issues X.509 certificates with OpenSSL. Create makes a self-signed authority, Issue makes a
 * fresh key and certificate under that authority, and SignRequest certifies the key and subject of
 * a verified PEM request. All three go through Make, which sets a random serial, a validity window
 * starting an hour back, subject and issuer names and the extensions for the chosen use, then
 * signs with SHA-256. The detail helpers drain memory BIOs, fill subject names and parse requests
 * for the other crypto files.
 */
#include "platform/crypto/certificate_authority.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>

#include "platform/crypto/crypto_error.h"
#include "platform/crypto/x509_detail.h"

namespace norvex::crypto {
namespace detail {

// Copies whatever the memory BIO holds into a new string; the BIO keeps its own buffer.
std::string Drain(BIO* bio) {
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio, &data);
  return std::string(data, static_cast<std::size_t>(size));
}

void AddSubject(X509_NAME* name, const SubjectName& s) {
  const std::pair<const char*, const std::string*> fields[] = {
      {"C", &s.country},  {"ST", &s.state},        {"L", &s.locality},          {"O", &s.organization},
      {"OU", &s.organizationalUnit}, {"CN", &s.commonName}, {"emailAddress", &s.email}};
  for (const auto& [field, value] : fields) {
    // Empty fields are skipped, so a SubjectName with only commonName set yields a single CN
    // entry.
    if (value->empty()) continue;
    Check(X509_NAME_add_entry_by_txt(name, field, MBSTRING_UTF8,
                                     reinterpret_cast<const unsigned char*>(value->c_str()), -1, -1, 0) == 1,
          "nome do titular");
  }
}

Request ReadRequest(const std::string& pem) {
  Bio bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  Check(bio != nullptr, "leitura do pedido");
  Request req(PEM_read_bio_X509_REQ(bio.get(), nullptr, nullptr, nullptr));
  Check(req != nullptr, "leitura do pedido de certificado");
  EVP_PKEY* key = X509_REQ_get0_pubkey(req.get());
  // The request must be signed by the key it carries, which shows the requester holds the private
  // key; otherwise CryptoError is thrown.
  Check(key != nullptr && X509_REQ_verify(req.get(), key) == 1, "assinatura do pedido de certificado");
  return req;
}

}  // namespace detail
namespace {

void AddExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // The signer is passed so authorityKeyIdentifier can take the signer's key identifier; for a
  // self-signed certificate, signer and subject are the same X509.
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
  Check(ext != nullptr, "extensão do certificado");
  const int added = X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
  Check(added == 1, "extensão do certificado");
}

std::string AltNames(const CertificateProfile& profile) {
  std::string out;
  for (const auto& n : profile.dnsNames) out += (out.empty() ? "DNS:" : ",DNS:") + n;
  for (const auto& ip : profile.ipAddresses) out += (out.empty() ? "IP:" : ",IP:") + ip;
  return out;
}

// Builds and signs a certificate for `publicKey`; a null issuer self-signs.
Certificate Make(X509_NAME* subject, EVP_PKEY* publicKey, const Credentials* issuer, EVP_PKEY* selfKey,
                 CertificateUse use, const std::string& altNames, int validDays) {
  Certificate cert(X509_new());
  X509* x = cert.Get();
  Check(x != nullptr, "certificado");
  // The value 2 means X.509 v3, which the extensions added below require.
  X509_set_version(x, 2);
  unsigned char serial[16];
  Check(RAND_bytes(serial, sizeof serial) == 1, "número de série");
  // Clearing the top bit keeps the 128-bit serial a positive ASN.1 INTEGER.
  serial[0] &= 0x7F;
  BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
  Check(bn != nullptr && BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(x)) != nullptr, "número de série");
  BN_free(bn);
  // Backdating notBefore by an hour tolerates peers whose clocks run slightly behind; notAfter is
  // validDays ahead, so 365 days is 31,536,000 seconds.
  X509_gmtime_adj(X509_getm_notBefore(x), -3600);
  X509_gmtime_adj(X509_getm_notAfter(x), static_cast<long>(validDays) * 24 * 3600);
  Check(X509_set_subject_name(x, subject) == 1, "titular");
  X509* signer = issuer ? issuer->certificate.Get() : x;
  Check(X509_set_issuer_name(x, X509_get_subject_name(signer)) == 1, "emissor");
  Check(X509_set_pubkey(x, publicKey) == 1, "chave do certificado");
  const bool ca = use == CertificateUse::Authority;
  AddExtension(x, signer, NID_basic_constraints, ca ? "critical,CA:TRUE" : "CA:FALSE");
  // The subject key identifier is added before the authority key identifier because, when
  // self-signing, signer is x itself and keyid:always reads the identifier from it.
  AddExtension(x, signer, NID_subject_key_identifier, "hash");
  AddExtension(x, signer, NID_authority_key_identifier, "keyid:always");
  AddExtension(x, signer, NID_key_usage,
               ca ? "critical,keyCertSign,cRLSign" : "critical,digitalSignature,keyEncipherment");
  if (use == CertificateUse::Server) AddExtension(x, signer, NID_ext_key_usage, "serverAuth");
  if (use == CertificateUse::Client) AddExtension(x, signer, NID_ext_key_usage, "clientAuth");
  if (!altNames.empty()) AddExtension(x, signer, NID_subject_alt_name, altNames);
  // Self-signed certificates are signed with selfKey and issued ones with the authority's key.
  EVP_PKEY* signingKey = issuer ? issuer->key.Get() : selfKey;
  Check(X509_sign(x, signingKey, EVP_sha256()) > 0, "assinatura do certificado");
  return cert;
}

PrivateKey NewEcKey() {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  Check(key != nullptr, "geração da chave");
  return PrivateKey(key);
}

}  // namespace

CertificateAuthority CertificateAuthority::Create(const std::string& commonName, int validDays) {
  Credentials own;
  own.key = NewEcKey();
  std::unique_ptr<X509_NAME, decltype(&X509_NAME_free)> name(X509_NAME_new(), X509_NAME_free);
  SubjectName subject;
  subject.commonName = commonName;
  subject.organization = "Norvex";
  detail::AddSubject(name.get(), subject);
  // The same key is passed as public key and selfKey, with a null issuer, which produces the
  // self-signed root.
  own.certificate = Make(name.get(), own.key.Get(), nullptr, own.key.Get(), CertificateUse::Authority, {}, validDays);
  return CertificateAuthority(std::move(own));
}

Credentials CertificateAuthority::Issue(const CertificateProfile& profile) const {
  Credentials out;
  out.key = NewEcKey();
  std::unique_ptr<X509_NAME, decltype(&X509_NAME_free)> name(X509_NAME_new(), X509_NAME_free);
  detail::AddSubject(name.get(), profile.subject);
  out.certificate = Make(name.get(), out.key.Get(), &ca_, nullptr, profile.use, AltNames(profile), profile.validDays);
  // The authority certificate is appended to the chain so the issued credentials carry what a peer
  // needs to build the path.
  out.chain.push_back(ca_.certificate);
  return out;
}

Certificate CertificateAuthority::SignRequest(const std::string& requestPem, int validDays) const {
  // req must stay alive until Make returns, because the subject name and public key passed to it
  // are borrowed from the request.
  detail::Request req = detail::ReadRequest(requestPem);
  return Make(X509_REQ_get_subject_name(req.get()), X509_REQ_get0_pubkey(req.get()), &ca_, nullptr,
              CertificateUse::Client, {}, validDays);
}

}  // namespace norvex::crypto
