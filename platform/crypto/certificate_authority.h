#pragma once
// A small certificate authority: enough for the PSP sandbox to make its own
// TLS chain at start-up and to sign the client certificates it is asked for.
#include <string>
#include <vector>

#include "platform/crypto/keys.h"
#include "platform/crypto/signing_request.h"

namespace norvex::crypto {

enum class CertificateUse { Authority, Server, Client };

struct CertificateProfile {
  SubjectName subject;
  CertificateUse use = CertificateUse::Server;
  // DNS names and IP addresses for the subjectAltName of a server certificate.
  std::vector<std::string> dnsNames;
  std::vector<std::string> ipAddresses;
  int validDays = 365;
};

class CertificateAuthority {
 public:
  // A new self-signed authority with an EC P-256 key.
  static CertificateAuthority Create(const std::string& commonName, int validDays = 3650);
  // An existing authority (for example one given on the command line).
  CertificateAuthority(Credentials credentials) : ca_(std::move(credentials)) {}

  const Credentials& Own() const { return ca_; }
  // A new EC P-256 key and its certificate signed by this authority.
  Credentials Issue(const CertificateProfile& profile) const;
  // Signs the public key and subject of a PEM request as a client
  // certificate. Throws CryptoError when the request is not valid.
  Certificate SignRequest(const std::string& requestPem, int validDays) const;

 private:
  Credentials ca_;
};

}  // namespace norvex::crypto
