/*
 * Builds PKCS#10 signing requests with OpenSSL and reads their subject back. Requests and memory
 * BIOs are held in unique_ptr aliases, so an early exit frees them; a request is filled in, signed
 * last, and written out as PEM.
 */
#include "platform/crypto/signing_request.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>

#include "platform/crypto/crypto_error.h"
#include "platform/crypto/x509_detail.h"

namespace norvex::crypto {

std::string CreateSigningRequest(const PrivateKey& key, const SubjectName& subject, Digest digest) {
  Check(key.IsSet(), "pedido de certificado (chave vazia)");
  detail::Request req(X509_REQ_new());
  Check(req != nullptr, "pedido de certificado");
  // The value 0 encodes PKCS#10 version 1.
  Check(X509_REQ_set_version(req.get(), 0) == 1, "versão do pedido");
  X509_NAME* name = X509_REQ_get_subject_name(req.get());
  detail::AddSubject(name, subject);
  Check(X509_REQ_set_pubkey(req.get(), key.Get()) == 1, "chave do pedido");
  // Any digest other than Sha512 selects SHA-256.
  const EVP_MD* md = digest == Digest::Sha512 ? EVP_sha512() : EVP_sha256();
  Check(X509_REQ_sign(req.get(), key.Get(), md) > 0, "assinatura do pedido");
  detail::Bio bio(BIO_new(BIO_s_mem()));
  Check(bio != nullptr && PEM_write_bio_X509_REQ(bio.get(), req.get()) == 1, "escrita do pedido");
  return detail::Drain(bio.get());
}

std::string SigningRequestSubject(const std::string& pem) {
  detail::Request req = detail::ReadRequest(pem);
  detail::Bio bio(BIO_new(BIO_s_mem()));
  // Removing ASN1_STRFLGS_ESC_MSB prints bytes with the high bit set as they are, instead of
  // escaping them, so UTF-8 names stay readable.
  X509_NAME_print_ex(bio.get(), X509_REQ_get_subject_name(req.get()), 0, XN_FLAG_ONELINE & ~ASN1_STRFLGS_ESC_MSB);
  return detail::Drain(bio.get());
}

}  // namespace norvex::crypto
