// The HTTP client over real TLS on loopback, with certificates made at test time.
#include <gtest/gtest.h>

#include "loopback_server.h"
#include "platform/http/http_client.h"
#include "test_pki.h"

namespace norvex::http {
namespace {

using testing::LoopbackServer;
using testing::ReadBinaryFile;
using testing::ServerTls;
using testing::TestPki;

const TestPki& Pki() { return TestPki::Shared(); }

// A TLS server answering GET / with "seguro".
class TlsServer {
 public:
  explicit TlsServer(const ServerTls& tls) : server_(tls) {
    server_.Routes().Get("/", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("seguro", "text/plain");
    });
    server_.Start();
  }
  std::string Url() const { return server_.Url("/"); }

 private:
  LoopbackServer server_;
};

HttpResponse Get(HttpClient& client, const std::string& url) {
  HttpRequest request;
  request.url = url;
  return client.Send(request);
}

struct TrustCase {
  const char* name;
  bool wrongName;
  int caChoice;  // 0: test CA, 1: unrelated CA, 2: system store
  bool expectOk;
};

class TlsTrustTest : public ::testing::TestWithParam<TrustCase> {};

TEST_P(TlsTrustTest, PeerIsAlwaysVerified) {
  const TrustCase& c = GetParam();
  TlsServer server(c.wrongName ? ServerTls{Pki().wrongNameCertFile, Pki().wrongNameKeyFile, {}}
                               : ServerTls{Pki().serverCertFile, Pki().serverKeyFile, {}});
  HttpClient client;
  client.Settings().caFile = c.caChoice == 0 ? Pki().caFile.string()
                             : c.caChoice == 1 ? Pki().otherCaFile.string()
                                               : std::string();
  const HttpResponse response = Get(client, server.Url());
  EXPECT_EQ(response.ok, c.expectOk) << response.error;
  if (c.expectOk) {
    EXPECT_EQ(response.body, "seguro");
  } else {
    EXPECT_FALSE(response.error.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Trust, TlsTrustTest,
                         ::testing::Values(TrustCase{"TrustedCa", false, 0, true},
                                           TrustCase{"UnrelatedCa", false, 1, false},
                                           TrustCase{"SystemStore", false, 2, false},
                                           TrustCase{"NameMismatch", true, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The certificate forms a PSP may ask for, against a server that demands a
// client certificate signed by the test CA.
struct ClientCertCase {
  const char* name;
  ClientCertificate (*make)();
  bool expectOk;
};

ClientCertificate PemFiles() {
  return {CertificateFormat::Pem, Pki().clientCertPem.string(), {}, Pki().clientKeyPem.string(), {}, {}};
}
ClientCertificate PemBlobs() {
  return {CertificateFormat::Pem, {}, ReadBinaryFile(Pki().clientCertPem), {}, ReadBinaryFile(Pki().clientKeyPem), {}};
}
ClientCertificate EncryptedPemKey() {
  return {CertificateFormat::Pem, Pki().clientCertPem.string(), {}, Pki().clientKeyEncryptedPem.string(), {},
          Pki().password};
}
ClientCertificate EncryptedPemKeyWrongPassword() {
  ClientCertificate c = EncryptedPemKey();
  c.password = "errada";
  return c;
}
ClientCertificate DerFiles() {
  return {CertificateFormat::Der, Pki().clientCertDer.string(), {}, Pki().clientKeyDer.string(), {}, {}};
}
ClientCertificate PfxFile() {
  return {CertificateFormat::Pfx, Pki().clientPfx.string(), {}, {}, {}, Pki().password};
}
ClientCertificate PfxBlob() {
  return {CertificateFormat::Pfx, {}, ReadBinaryFile(Pki().clientPfx), {}, {}, Pki().password};
}
ClientCertificate PfxWrongPassword() {
  ClientCertificate c = PfxBlob();
  c.password = "errada";
  return c;
}
ClientCertificate NoCertificate() { return {}; }

class ClientCertificateTest : public ::testing::TestWithParam<ClientCertCase> {};

TEST_P(ClientCertificateTest, MutualTls) {
  TlsServer server(ServerTls{Pki().serverCertFile, Pki().serverKeyFile, Pki().caFile});
  HttpClient client;
  client.Settings().caFile = Pki().caFile.string();
  client.Settings().clientCertificate = GetParam().make();
  const HttpResponse response = Get(client, server.Url());
  EXPECT_EQ(response.ok, GetParam().expectOk) << response.error;
  if (GetParam().expectOk) {
    EXPECT_EQ(response.body, "seguro");
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, ClientCertificateTest,
                         ::testing::Values(ClientCertCase{"PemFiles", PemFiles, true},
                                           ClientCertCase{"PemBlobs", PemBlobs, true},
                                           ClientCertCase{"EncryptedPemKey", EncryptedPemKey, true},
                                           ClientCertCase{"EncryptedPemKeyWrongPassword",
                                                          EncryptedPemKeyWrongPassword, false},
                                           ClientCertCase{"DerFiles", DerFiles, true},
                                           ClientCertCase{"PfxFile", PfxFile, true},
                                           ClientCertCase{"PfxBlob", PfxBlob, true},
                                           ClientCertCase{"PfxWrongPassword", PfxWrongPassword, false},
                                           ClientCertCase{"None", NoCertificate, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TlsSessionTest, SecondRequestReusesTheConnection) {
  LoopbackServer server(ServerTls{Pki().serverCertFile, Pki().serverKeyFile, {}});
  std::vector<int> ports;
  std::mutex mutex;
  server.Routes().Get("/", [&](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mutex);
    ports.push_back(req.remote_port);
    res.set_content("ok", "text/plain");
  });
  server.Start();
  HttpClient client;
  client.Settings().caFile = Pki().caFile.string();
  ASSERT_TRUE(Get(client, server.Url("/")).ok);
  ASSERT_TRUE(Get(client, server.Url("/")).ok);
  std::lock_guard lock(mutex);
  ASSERT_EQ(ports.size(), 2u);
  EXPECT_EQ(ports[0], ports[1]);
}

// Which protocol versions the server accepts, and whether a client pinned to
// TLS 1.2 gets through (an unpinned one always does).
struct ProtocolCase {
  const char* name;
  int serverMin, serverMax;
  bool pinnedConnects;
};

class TlsProtocolTest : public ::testing::TestWithParam<ProtocolCase> {};

TEST_P(TlsProtocolTest, PinningToTls12) {
  const ProtocolCase& c = GetParam();
  LoopbackServer server(ServerTls{Pki().serverCertFile, Pki().serverKeyFile, {}});
  SSL_CTX* context = dynamic_cast<httplib::SSLServer&>(server.Routes()).ssl_context();
  ASSERT_EQ(SSL_CTX_set_min_proto_version(context, c.serverMin), 1);
  ASSERT_EQ(SSL_CTX_set_max_proto_version(context, c.serverMax), 1);
  server.Routes().Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
  server.Start();
  for (const bool pinned : {false, true}) {
    HttpClient client;
    client.Settings().caFile = Pki().caFile.string();
    client.Settings().tls12Only = pinned;
    const HttpResponse response = Get(client, server.Url("/"));
    EXPECT_EQ(response.ok, !pinned || c.pinnedConnects) << "pinned: " << pinned << " " << response.error;
  }
}

INSTANTIATE_TEST_SUITE_P(Versions, TlsProtocolTest,
                         ::testing::Values(ProtocolCase{"Only12", TLS1_2_VERSION, TLS1_2_VERSION, true},
                                           ProtocolCase{"Only13", TLS1_3_VERSION, TLS1_3_VERSION, false},
                                           ProtocolCase{"Both", TLS1_2_VERSION, TLS1_3_VERSION, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace norvex::http
