/*
 * Builds, once per test suite, a certificate authority that is written to PEM files in a
 * per-process temporary directory, then two sandboxes that load it (one demands client
 * certificates, one does not) and a client certificate issued by that same authority. Attach then
 * points the provider hosts at the chosen sandbox, sends the client's log into log_, and gives the
 * adapter the sandbox's client id and secret plus that certificate. TearDown empties both journals
 * after every test, so Requests, RequestsTo and TokensSeen see only the current test's traffic.
 * TearDownTestSuite restores the provider hosts, frees the shared objects and deletes the files.
 */
#include "sandbox_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "pix/client/psp/provider_hosts.h"
#include "platform/crypto/certificate_authority.h"

namespace norvex::testing {

// The shared objects are created in SetUpTestSuite and freed in TearDownTestSuite, so they are
// null outside a running suite.
sim::PspSandbox* AdapterTest::mtls_ = nullptr;
sim::PspSandbox* AdapterTest::plain_ = nullptr;
crypto::Credentials* AdapterTest::client_ = nullptr;
std::filesystem::path AdapterTest::caDir_;

void AdapterTest::SetUpTestSuite() {
  // One authority for both sandboxes, given to them as files, so one client
  // certificate is good at either.
  const auto authority = crypto::CertificateAuthority::Create("Norvex testes adaptadores");
  // The process id in the directory name keeps test processes running side by side from writing
  // over each other's authority files.
  caDir_ = std::filesystem::temp_directory_path() / ("norvex-psp-tests-" + std::to_string(::getpid()));
  std::filesystem::create_directories(caDir_);
  const auto caCert = caDir_ / "ca.pem";
  const auto caKey = caDir_ / "ca-chave.pem";
  // Each std::ofstream is a temporary, so it flushes and closes at the end of its statement,
  // before the sandboxes below read the file.
  std::ofstream(caCert) << crypto::CertificateToPem(authority.Own().certificate);
  std::ofstream(caKey) << crypto::PrivateKeyToPem(authority.Own().key);
  sim::SandboxOptions o;
  o.caCertFile = caCert.string();
  o.caKeyFile = caKey.string();
  // The same options object is reused for the second sandbox and only this flag changes, so both
  // sandboxes load the same authority files.
  o.requireClientCertificate = true;
  mtls_ = new sim::PspSandbox(o);
  mtls_->Start();
  o.requireClientCertificate = false;
  plain_ = new sim::PspSandbox(o);
  plain_->Start();
  crypto::CertificateProfile profile;
  profile.subject.commonName = "cliente-adaptadores";
  profile.use = crypto::CertificateUse::Client;
  // The client certificate comes from the same authority object the sandboxes load, so it is
  // accepted by the sandbox that demands one.
  client_ = new crypto::Credentials(authority.Issue(profile));
}

void AdapterTest::TearDownTestSuite() {
  // Undoes the redirection that every Attach leaves in place for the rest of the suite.
  ResetProviderHosts();
  delete client_;
  delete plain_;
  delete mtls_;
  // Runs after both sandboxes are deleted, so no running sandbox still uses the files being
  // removed.
  std::filesystem::remove_all(caDir_);
}

void AdapterTest::TearDown() {
  // The journals are cleared after each test rather than before, so a test sees traffic from its
  // own setup onward.
  mtls_->ClearJournal();
  plain_->ClearJournal();
}

void AdapterTest::Attach(TZOZuPSPPadrao& psp, TZOZuPixCDAmbiente ambiente, bool mutualTls) {
  sim::PspSandbox& s = Sandbox(mutualTls);
  // The redirection stays in place after the call returns; it is only undone by ResetProviderHosts
  // when the suite ends.
  RedirectProvidersToSandbox(s.BaseUrl());
  cd_.Ambiente = ambiente;
  // The client trusts the sandbox's own CA file, which is how it accepts the sandbox's TLS server
  // certificate.
  cd_.ArquivoCA = s.CaFile().string();
  cd_.NivelLog = 4;
  // The lambda captures this, so the client keeps writing into log_ for as long as it holds the
  // callback, even while it is being unlinked.
  cd_.QuandoGravarLog = [this](const std::string& line, bool&) { log_ += line + "\n"; };
  psp.SetZOZuPixCD(&cd_);
  psp.SetClientID(s.Options().clientId);
  psp.SetClientSecret(s.Options().clientSecret);
  psp.SetCertificado(crypto::CertificateToPem(client_->certificate));
  // The private key is stored encrypted with kKeyPassword, and the same password is given as
  // SenhaPFX so the adapter can decrypt it.
  psp.SetChavePrivada(crypto::PrivateKeyToPem(client_->key, kKeyPassword));
  psp.SetSenhaPFX(kKeyPassword);
}

std::vector<sim::JournalEntry> AdapterTest::Requests(bool mutualTls) const {
  return (mutualTls ? *mtls_ : *plain_).Journal();
}

std::vector<sim::JournalEntry> AdapterTest::RequestsTo(bool mutualTls, const std::string& part) const {
  std::vector<sim::JournalEntry> out;
  for (auto& e : Requests(mutualTls))
    if (e.path.find(part) != std::string::npos) out.push_back(e);
  return out;
}

std::vector<std::string> AdapterTest::TokensSeen(bool mutualTls) const {
  std::vector<std::string> out;
  for (const auto& e : Requests(mutualTls)) {
    const std::string auth = e.Header("Authorization");
    // rfind with position 0 only tests the prefix; substr(7) drops the seven characters of "Bearer
    // ", so "Bearer abc" yields "abc".
    if (auth.rfind("Bearer ", 0) == 0) out.push_back(auth.substr(7));
    // A request that carries both headers adds two entries, one for each token.
    if (!e.Header("x-sandbox-token").empty()) out.push_back(e.Header("x-sandbox-token"));
  }
  return out;
}

void AdapterTest::FillCharge(TZOZuPSP& psp, double amount) {
  auto& cob = psp.epCob().CobSolicitada;
  cob.calendario.expiracao = 900;
  // With the default amount this is 15.75, the value the proxy tests send.
  cob.valor.original = Currency::FromDouble(amount);
  cob.SetChave("loja@exemplo.com.br");
  cob.SetSolicitacaoPagador("Venda 7");
}

}  // namespace norvex::testing
