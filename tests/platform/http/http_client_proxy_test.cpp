// The HTTP client through a tunnelling proxy on loopback to an HTTPS server
// whose certificates are made at test time.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <optional>

#include "connect_proxy.h"
#include "loopback_server.h"
#include "platform/http/http_client.h"
#include "test_pki.h"

namespace norvex::http {
namespace {

using ::testing::HasSubstr;
using testing::ClosedLoopbackPort;
using testing::ConnectProxy;
using testing::LoopbackServer;
using testing::ProxyCredentials;
using testing::ServerTls;
using testing::TestPki;

// An HTTPS server answering GET / with "seguro" and counting the requests.
class Destination {
 public:
  // Serves HTTPS with the shared test PKI's server certificate; the handler runs on the server's
  // threads, so the counter is atomic.
  Destination() : server_(ServerTls{TestPki::Shared().serverCertFile, TestPki::Shared().serverKeyFile, {}}) {
    server_.Routes().Get("/", [this](const httplib::Request&, httplib::Response& res) {
      ++requests_;
      res.set_content("seguro", "text/plain");
    });
    server_.Start();
  }
  std::string Url() const { return server_.Url("/"); }
  // The host:port form that a CONNECT request names, compared with what the proxy recorded.
  std::string HostPort() const { return "127.0.0.1:" + std::to_string(server_.Port()); }
  int Requests() const { return requests_; }

 private:
  LoopbackServer server_;
  std::atomic<int> requests_{0};
};

HttpResponse GetThrough(const ProxySettings& proxy, const std::string& url) {
  HttpClient client;
  // Trusting the test CA lets certificate checks pass through the tunnel, and the five-second
  // connect bound keeps a stalled connection from holding the test long.
  client.Settings().caFile = TestPki::Shared().caFile.string();
  client.Settings().proxy = proxy;
  client.Settings().connectTimeout = std::chrono::seconds(5);
  HttpRequest request;
  request.url = url;
  return client.Send(request);
}

struct ProxyCase {
  const char* name;
  std::optional<ProxyCredentials> demanded;  // by the proxy
  ProxyCredentials given;                    // to the client; empty user sends none
  bool expectOk;
};

class ProxyTunnelTest : public ::testing::TestWithParam<ProxyCase> {};

TEST_P(ProxyTunnelTest, HttpsGoesThroughOneConnect) {
  const ProxyCase& c = GetParam();
  Destination destination;
  ConnectProxy proxy(c.demanded);
  const HttpResponse response =
      GetThrough({"127.0.0.1", proxy.Port(), c.given.user, c.given.password}, destination.Url());

  const auto connects = proxy.Connects();
  // Exactly one CONNECT per request, refused or not, so the client neither retries nor opens a
  // second tunnel.
  ASSERT_EQ(connects.size(), 1u);
  EXPECT_EQ(connects[0].target, destination.HostPort());
  // The proxy records credentials as user:password, or empty when none came, so the client must
  // send them only when a user is given.
  EXPECT_EQ(connects[0].credentials, c.given.user.empty() ? "" : c.given.user + ":" + c.given.password);
  EXPECT_EQ(connects[0].authorized, c.expectOk);
  if (c.expectOk) {
    ASSERT_TRUE(response.ok) << response.error;
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_EQ(response.body, "seguro");
    EXPECT_EQ(destination.Requests(), 1);
  } else {
    // The proxy's refusal is not an answer from the server: no status, no body.
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(response.statusCode, 0);
    EXPECT_TRUE(response.body.empty());
    // A refused tunnel shows only in the error text, not in statusCode.
    EXPECT_THAT(response.error, HasSubstr("CONNECT tunnel failed, response 407"));
    EXPECT_EQ(destination.Requests(), 0);
  }
}

const ProxyCredentials kUser{"usuario", "senha"};
// User and password with '@', '%', ':' and non-ASCII letters must reach the proxy as written, not
// percent-decoded or split at the colon.
const ProxyCredentials kOddUser{"joao@loja%41", "p@ss:w%3Ard ção"};

INSTANTIATE_TEST_SUITE_P(
    Auth, ProxyTunnelTest,
    ::testing::Values(ProxyCase{"NoneDemanded", std::nullopt, {}, true},
                      ProxyCase{"Credentials", kUser, kUser, true},
                      ProxyCase{"ReservedCharactersTakenLiterally", kOddUser, kOddUser, true},
                      ProxyCase{"WrongPassword", kUser, {"usuario", "errada"}, false},
                      ProxyCase{"NoCredentials", kUser, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProxyTest, ProxyDownFailsAtOnce) {
  Destination destination;
  // ClosedLoopbackPort names a port with no listener, so connecting to the proxy is refused.
  const HttpResponse response = GetThrough({"127.0.0.1", ClosedLoopbackPort(), {}, {}}, destination.Url());
  EXPECT_FALSE(response.ok);
  EXPECT_EQ(response.statusCode, 0);
  // The OS error code on the response lets callers tell a refused connection from other failures.
  EXPECT_EQ(response.osError, ECONNREFUSED) << response.error;
  EXPECT_EQ(destination.Requests(), 0) << "no fallback to a direct connection";
}

TEST(ProxyTest, ChangedProxyTakesEffectOnTheNextRequest) {
  Destination destination;
  ConnectProxy first, second;
  HttpClient client;
  client.Settings().caFile = TestPki::Shared().caFile.string();
  HttpRequest request;
  request.url = destination.Url();
  for (const ConnectProxy* proxy : {&first, &second}) {
    // Settings change between sends on one client, and each proxy must see exactly one CONNECT, so
    // the first tunnel is not reused after the change.
    client.Settings().proxy = {"127.0.0.1", proxy->Port(), {}, {}};
    ASSERT_TRUE(client.Send(request).ok);
  }
  EXPECT_EQ(first.Connects().size(), 1u);
  EXPECT_EQ(second.Connects().size(), 1u);
  EXPECT_EQ(destination.Requests(), 2);
}

}  // namespace
}  // namespace norvex::http
