#pragma once
// Certificate signing requests (PKCS#10).
#include <string>

#include "platform/crypto/keys.h"

namespace norvex::crypto {

// Subject fields; empty ones are left out of the name.
struct SubjectName {
  std::string commonName;
  std::string organization;
  std::string organizationalUnit;
  std::string locality;
  std::string state;
  std::string country;
  std::string email;
};

enum class Digest { Sha256, Sha512 };

// The request for `key`'s public key with that subject, signed with the
// digest, as PEM text. Throws CryptoError.
std::string CreateSigningRequest(const PrivateKey& key, const SubjectName& subject, Digest digest);

// The subject of a PEM request, one-line form; throws CryptoError when the
// request cannot be read or its signature does not match its key.
std::string SigningRequestSubject(const std::string& pem);

}  // namespace norvex::crypto
