#pragma once
// Itaú's client-certificate calls as the sandbox answers them: the request
// body is a PEM signing request whose common name is the client id; the
// answer (text/plain) is the signed certificate, and a first certificate
// ("solicitacao") comes with the client's secret on a line of its own,
// "Secret: <value>", before it.
#include <string>

#include "platform/crypto/certificate_authority.h"

namespace norvex::sim {

struct ItauCertificateAnswer {
  int status = 200;
  std::string body;   // text/plain on 200
  std::string error;  // the reason on 400
};

ItauCertificateAnswer AnswerItauCertificate(const crypto::CertificateAuthority& authority,
                                            const std::string& requestPem, bool firstCertificate,
                                            const std::string& clientId, const std::string& clientSecret);

}  // namespace norvex::sim
