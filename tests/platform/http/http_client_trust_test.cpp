// A CA file adds to the system's store instead of replacing it. The system's
// folder is read once per process, so this test has a program of its own and
// points OpenSSL's folder (SSL_CERT_DIR) at one that trusts the test CA.
#include <gtest/gtest.h>
#include <openssl/x509.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "loopback_server.h"
#include "platform/crypto/keys.h"
#include "platform/http/http_client.h"
#include "test_pki.h"

namespace norvex::http {
namespace {

using testing::LoopbackServer;
using testing::ServerTls;
using testing::TestPki;

TEST(HttpClientTrust, CaFileCountsBesideTheSystemFolder) {
  const TestPki& pki = TestPki::Shared();
  // A folder in OpenSSL's hashed form holding the test CA: the "system".
  const std::filesystem::path sistema = pki.dir / "sistema";
  std::filesystem::create_directories(sistema);
  const crypto::Certificate ca = crypto::LoadCertificate(testing::ReadBinaryFile(pki.caFile));
  char nome[16];
  std::snprintf(nome, sizeof nome, "%08lx.0", X509_subject_name_hash(ca.Get()));
  std::filesystem::copy_file(pki.caFile, sistema / nome, std::filesystem::copy_options::overwrite_existing);
  ::setenv("SSL_CERT_DIR", sistema.c_str(), 1);

  LoopbackServer server(ServerTls{pki.serverCertFile, pki.serverKeyFile, {}});
  server.Routes().Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
  server.Start();

  HttpClient client;
  client.Settings().caFile = pki.otherCaFile.string();  // does not know the server's CA
  HttpRequest request;
  request.url = server.Url("/");
  const HttpResponse response = client.Send(request);
  EXPECT_TRUE(response.ok) << response.error;
  EXPECT_EQ(response.body, "ok");
}

}  // namespace
}  // namespace norvex::http
