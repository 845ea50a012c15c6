// Itaú's certificate calls in the sandbox: a signing request whose common
// name is the client id is signed; a first certificate comes after the
// client's secret line; anything else is refused.
#include <gtest/gtest.h>

#include "platform/crypto/certificate_authority.h"
#include "platform/crypto/keys.h"
#include "platform/crypto/signing_request.h"
#include "sim/psp/itau_certificate_route.h"

namespace norvex::sim {
namespace {

// Builds a signing request for a fresh key with the given common name, signed with SHA-512; only
// the common name varies between the tests.
std::string Pedido(const crypto::PrivateKey& chave, const std::string& nomeComum) {
  crypto::SubjectName assunto;
  assunto.commonName = nomeComum;
  assunto.organization = "Loja";
  assunto.country = "BR";
  return crypto::CreateSigningRequest(chave, assunto, crypto::Digest::Sha512);
}

// One request is answered twice: as the client's first certificate and as a later one.
TEST(ItauCertificateRoute, SignsTheRequestAndSendsTheSecretOnlyWithTheFirstCertificate) {
  const auto ca = crypto::CertificateAuthority::Create("Autoridade");
  const crypto::PrivateKey chave = crypto::GenerateRsaKey(2048);
  const std::string csr = Pedido(chave, "cliente-1");
  for (const bool primeiro : {true, false}) {
    const ItauCertificateAnswer r = AnswerItauCertificate(ca, csr, primeiro, "cliente-1", "segredo-1");
    ASSERT_EQ(r.status, 200) << r.error;
    // rfind at position 0 is a starts-with test: the secret line must lead the body only when
    // primeiro is true.
    EXPECT_EQ(r.body.rfind("Secret: segredo-1\n", 0) == 0, primeiro) << r.body;
    // The whole body is loaded, secret line included, so the test relies on the certificate being
    // read after that leading line.
    const crypto::Certificate cert = crypto::LoadCertificate(r.body);
    EXPECT_EQ(cert.CommonName(), "cliente-1");
    // A matching key shows that the certificate carries the public key from the request and not a
    // key the sandbox made up.
    EXPECT_TRUE(crypto::KeyMatchesCertificate(chave, cert));
  }
}

TEST(ItauCertificateRoute, RefusesAnotherClientOrSomethingThatIsNoRequest) {
  const auto ca = crypto::CertificateAuthority::Create("Autoridade");
  const crypto::PrivateKey chave = crypto::GenerateRsaKey(2048);
  // Three refused bodies: a request for another common name, plain text, and an empty body. Each
  // is sent as a first certificate, so an accepted request would include the secret.
  for (const std::string& corpo : {Pedido(chave, "outro-cliente"), std::string("não é um CSR"), std::string()}) {
    const ItauCertificateAnswer r = AnswerItauCertificate(ca, corpo, true, "cliente-1", "segredo-1");
    EXPECT_EQ(r.status, 400) << corpo;
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(r.body.find("segredo-1"), std::string::npos) << "no secret for a refused request";
  }
}

}  // namespace
}  // namespace norvex::sim
