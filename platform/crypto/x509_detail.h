#pragma once
// OpenSSL helpers shared by the request and certificate makers.
#include <openssl/bio.h>
#include <openssl/x509.h>

#include <memory>
#include <string>

#include "platform/crypto/signing_request.h"

namespace norvex::crypto::detail {

struct BioFree {
  void operator()(BIO* b) const { BIO_free(b); }
};
struct RequestFree {
  void operator()(X509_REQ* r) const { X509_REQ_free(r); }
};
using Bio = std::unique_ptr<BIO, BioFree>;
using Request = std::unique_ptr<X509_REQ, RequestFree>;

std::string Drain(BIO* bio);
void AddSubject(X509_NAME* name, const SubjectName& subject);
// Reads a PEM request and checks its self-signature.
Request ReadRequest(const std::string& pem);

}  // namespace norvex::crypto::detail
