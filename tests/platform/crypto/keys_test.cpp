/*
 * Tests the crypto wrappers by round-tripping keys, certificates, PFX bundles and signing
 * requests, with some results checked through OpenSSL directly. One test CA and one client
 * credential are made once per suite and shared by all tests, which only read them. A wrong
 * password or unreadable input is expected to raise CryptoError.
 */
#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include "platform/crypto/certificate_authority.h"
#include "platform/crypto/crypto_error.h"
#include "platform/crypto/keys.h"
#include "platform/crypto/signing_request.h"

namespace norvex::crypto {
namespace {

// Compares the key material through OpenSSL, because a reloaded key is a different object from the
// original.
bool SameKey(const PrivateKey& a, const PrivateKey& b) { return EVP_PKEY_eq(a.Get(), b.Get()) == 1; }

class KeysTest : public ::testing::Test {
 protected:
  // The CA and client credential are made once for the whole suite, kept as raw pointers in
  // statics and deleted in TearDownTestSuite.
  static void SetUpTestSuite() {
    ca_ = new CertificateAuthority(CertificateAuthority::Create("Norvex teste CA"));
    CertificateProfile profile;
    profile.subject.commonName = "cliente";
    profile.use = CertificateUse::Client;
    client_ = new Credentials(ca_->Issue(profile));
  }
  static void TearDownTestSuite() {
    delete client_;
    delete ca_;
  }
  static CertificateAuthority* ca_;
  static Credentials* client_;
};
CertificateAuthority* KeysTest::ca_ = nullptr;
Credentials* KeysTest::client_ = nullptr;

TEST_F(KeysTest, PrivateKeyPemRoundTripWithAndWithoutPassword) {
  const PrivateKey rsa = GenerateRsaKey(2048);
  EXPECT_EQ(EVP_PKEY_get_bits(rsa.Get()), 2048);
  const std::string plain = PrivateKeyToPem(rsa);
  EXPECT_NE(plain.find("BEGIN PRIVATE KEY"), std::string::npos);
  EXPECT_TRUE(SameKey(LoadPrivateKey(plain), rsa));

  // With a password, the PEM is written encrypted and only that password reopens it; a wrong
  // password throws.
  const std::string locked = PrivateKeyToPem(rsa, "s3nha");
  EXPECT_NE(locked.find("ENCRYPTED"), std::string::npos);
  EXPECT_TRUE(SameKey(LoadPrivateKey(locked, "s3nha"), rsa));
  EXPECT_THROW(LoadPrivateKey(locked, "errada"), CryptoError);
  EXPECT_NE(PublicKeyToPem(rsa).find("BEGIN PUBLIC KEY"), std::string::npos);
}

TEST_F(KeysTest, CertificatePemAndDerRoundTrip) {
  // LoadCertificate accepts both PEM and DER, and comparing DER bytes shows nothing changed in
  // either round trip.
  const std::string pem = CertificateToPem(client_->certificate);
  const std::string der = CertificateToDer(client_->certificate);
  EXPECT_EQ(CertificateToDer(LoadCertificate(pem)), der);
  EXPECT_EQ(CertificateToDer(LoadCertificate(der)), der);
  EXPECT_EQ(LoadCertificate(der).CommonName(), "cliente");
  EXPECT_THROW(LoadCertificate("não é certificado"), CryptoError);
}

TEST_F(KeysTest, PfxRoundTripAndWrongPassword) {
  // The PFX carries the issuing CA, so exactly one chain entry comes back, named after the CA.
  const std::string pfx = CredentialsToPfx(*client_, "pfx-senha");
  const Credentials back = LoadPfx(pfx, "pfx-senha");
  EXPECT_TRUE(SameKey(back.key, client_->key));
  EXPECT_EQ(back.certificate.CommonName(), "cliente");
  ASSERT_EQ(back.chain.size(), 1u);
  EXPECT_EQ(back.chain[0].CommonName(), "Norvex teste CA");
  EXPECT_THROW(LoadPfx(pfx, "outra"), CryptoError);
}

TEST_F(KeysTest, ContainerOfAnyForm) {
  // LoadContainer recognises the form it is given. PEM with a key and certificate gives both, a
  // DER certificate alone gives no key, and a PFX opens with its password. Bytes it can't
  // recognise throw.
  const std::string pem = PrivateKeyToPem(client_->key) + CertificateToPem(client_->certificate);
  const Credentials fromPem = LoadContainer(pem);
  EXPECT_TRUE(SameKey(fromPem.key, client_->key));
  EXPECT_EQ(fromPem.certificate.CommonName(), "cliente");

  const Credentials fromDer = LoadContainer(CertificateToDer(client_->certificate));
  EXPECT_FALSE(fromDer.key.IsSet());
  EXPECT_EQ(fromDer.certificate.CommonName(), "cliente");

  const Credentials fromPfx = LoadContainer(CredentialsToPfx(*client_, "x"), "x");
  EXPECT_TRUE(SameKey(fromPfx.key, client_->key));
  EXPECT_THROW(LoadContainer("lixo"), CryptoError);
}

TEST_F(KeysTest, Sha512SigningRequestSignedByAuthority) {
  const PrivateKey key = GenerateRsaKey(2048);
  SubjectName subject;
  subject.commonName = "client-id-123";
  subject.organization = "Loja Exemplo";
  subject.organizationalUnit = "Norvex PDV";
  subject.locality = "São Paulo";
  subject.state = "SP";
  subject.country = "BR";
  // The request is signed with SHA-512, but the issued certificate carries ECDSA-SHA256, so the
  // CA's own key decides the certificate's signature. No emailAddress appears in the subject when
  // none is set.
  const std::string csr = CreateSigningRequest(key, subject, Digest::Sha512);
  EXPECT_NE(csr.find("BEGIN CERTIFICATE REQUEST"), std::string::npos);
  const std::string text = SigningRequestSubject(csr);
  EXPECT_NE(text.find("CN = client-id-123"), std::string::npos) << text;
  EXPECT_NE(text.find("L = São Paulo"), std::string::npos) << text;
  EXPECT_EQ(text.find("emailAddress"), std::string::npos);

  const Certificate signed_ = ca_->SignRequest(csr, 30);
  EXPECT_EQ(signed_.CommonName(), "client-id-123");
  EXPECT_EQ(X509_get_signature_nid(signed_.Get()),
            NID_ecdsa_with_SHA256);
  // X509_check_private_key confirms the issued certificate holds the public key of the request's
  // key.
  EXPECT_EQ(X509_check_private_key(signed_.Get(), key.Get()), 1);

  // Changing one character in the middle of the PEM makes the CA refuse the request with
  // CryptoError.
  std::string tampered = csr;
  tampered[tampered.size() / 2] = tampered[tampered.size() / 2] == 'A' ? 'B' : 'A';
  EXPECT_THROW(ca_->SignRequest(tampered, 30), CryptoError);
}

TEST_F(KeysTest, RequestDigestIsSha512) {
  const PrivateKey key = GenerateRsaKey(2048);
  SubjectName subject;
  subject.commonName = "cn";
  const std::string csr = CreateSigningRequest(key, subject, Digest::Sha512);
  // Reads the request back through OpenSSL, apart from the wrappers, to check its signature
  // algorithm. The BIO and the request are freed by hand.
  BIO* bio = BIO_new_mem_buf(csr.data(), static_cast<int>(csr.size()));
  X509_REQ* req = PEM_read_bio_X509_REQ(bio, nullptr, nullptr, nullptr);
  ASSERT_NE(req, nullptr);
  EXPECT_EQ(X509_REQ_get_signature_nid(req), NID_sha512WithRSAEncryption);
  X509_REQ_free(req);
  BIO_free(bio);
}

}  // namespace
}  // namespace norvex::crypto
