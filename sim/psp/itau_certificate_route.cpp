/*
 * Checks that a PEM signing request names the client id as its common name, signs it with the
 * sandbox authority for kValidDays days, and returns the PEM certificate as the body, with a
 * "Secret:" line before it only for a first certificate. Any crypto::CryptoError becomes a 400
 * answer carrying its message.
 */
#include "sim/psp/itau_certificate_route.h"

#include "platform/crypto/crypto_error.h"
#include "platform/crypto/signing_request.h"

namespace norvex::sim {

namespace {

constexpr int kValidDays = 365;

// "CN = x, O = y, ..." -> "x".
std::string CommonName(const std::string& subject) {
  const std::string marker = "CN = ";
  // The CN counts only at the very start or right after ", ". For "O = a, CN = b", at is 5, start
  // is 12, end is npos, and the result is "b". A subject without a CN gives an empty name.
  const auto at = subject.rfind(marker, 0) == 0 ? 0 : subject.find(", " + marker);
  if (at == std::string::npos) return {};
  const auto start = subject.find(marker, at) + marker.size();
  const auto end = subject.find(", ", start);
  return subject.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

ItauCertificateAnswer AnswerItauCertificate(const crypto::CertificateAuthority& authority,
                                            const std::string& requestPem, bool firstCertificate,
                                            const std::string& clientId, const std::string& clientSecret) {
  try {
    // The name check runs before signing, so a request with the wrong common name is never signed.
    if (CommonName(crypto::SigningRequestSubject(requestPem)) != clientId)
      return {400, {}, "O nome comum do CSR deve ser o client id"};
    const crypto::Certificate cert = authority.SignRequest(requestPem, kValidDays);
    std::string body = firstCertificate ? "Secret: " + clientSecret + "\n" : std::string();
    body += crypto::CertificateToPem(cert);
    return {200, body, {}};
  } catch (const crypto::CryptoError& e) {
    return {400, {}, e.what()};
  }
}

}  // namespace norvex::sim
