// The bounds of every exchange, against peers on loopback that go silent,
// drip, or never stop sending: each exchange ends, fails and keeps nothing.
#include <gtest/gtest.h>

#include "loopback_server.h"
#include "misbehaving_peer.h"
#include "platform/http/http_client.h"

namespace norvex::http {
namespace {

using testing::LoopbackServer;
using testing::Misbehaviour;
using testing::MisbehavingPeer;

HttpRequest PostTo(const std::string& url) {
  HttpRequest request;
  request.method = Method::Post;
  request.url = url;
  request.body = "{\"query\": \"abc\" }";
  request.contentType = "application/json";
  return request;
}

void ExpectEndedBy(const HttpResponse& response, Limit limit) {
  EXPECT_FALSE(response.ok);
  EXPECT_EQ(response.limitReached, limit) << response.error;
  EXPECT_FALSE(response.error.empty());
  EXPECT_EQ(response.statusCode, 0);
  EXPECT_TRUE(response.body.empty());
  EXPECT_TRUE(response.headers.Fields().empty());
}

struct PeerCase {
  const char* name;
  Misbehaviour how;
  Limit limit;  // the bound that ends the exchange
};

class HttpClientLimitsTest : public ::testing::TestWithParam<PeerCase> {};

// Short bounds keep the test quick; the defaults are the same code.
TEST_P(HttpClientLimitsTest, MisbehavingPeerEndsTheExchange) {
  LoopbackServer server;
  server.Routes().Post("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
  server.Start();
  MisbehavingPeer peer(GetParam().how);
  HttpClient client;
  client.Settings().idleTimeout = std::chrono::milliseconds(1000);
  client.Settings().totalTimeout = std::chrono::milliseconds(3000);
  client.Settings().maxBodySize = 100 * 1024;  // below curl's own bound on header blocks
  ExpectEndedBy(client.Send(PostTo(peer.Url("/consulta"))), GetParam().limit);
  // The client is still usable afterwards.
  EXPECT_EQ(client.Send(PostTo(server.Url("/ok"))).body, "ok");
}

INSTANTIATE_TEST_SUITE_P(
    Peers, HttpClientLimitsTest,
    ::testing::Values(PeerCase{"Silent", Misbehaviour::Silent, Limit::Idle},
                      // A byte every 200 ms never lets the exchange go idle: only the total ends it.
                      PeerCase{"SlowDrip", Misbehaviour::SlowDrip, Limit::Total},
                      PeerCase{"EndlessBody", Misbehaviour::EndlessBody, Limit::Size},
                      PeerCase{"HugeDeclaredBody", Misbehaviour::HugeDeclaredBody, Limit::Size},
                      PeerCase{"EndlessHead", Misbehaviour::EndlessHead, Limit::Size}),
    [](const auto& info) { return std::string(info.param.name); });

// Every client, the Pix client's included, gets the 64 MiB cap without asking.
TEST(HttpClientDefaultLimitsTest, BodiesAreCappedAt64MiB) {
  for (const Misbehaviour how : {Misbehaviour::EndlessBody, Misbehaviour::HugeDeclaredBody}) {
    MisbehavingPeer peer(how);
    HttpClient client;
    const HttpResponse response = client.Send(PostTo(peer.Url()));
    ExpectEndedBy(response, Limit::Size);
    EXPECT_NE(response.error.find("64 MiB"), std::string::npos) << response.error;
    // Refused on the declared length, or cut at the cap: nothing much beyond it was read.
    EXPECT_LT(peer.BytesSent(), 2 * kMaxBodySize);
  }
}

TEST(HttpClientBodyCapTest, ABodyOfExactlyTheCapFitsOneByteMoreDoesNot) {
  constexpr std::size_t kCap = 1000;
  LoopbackServer server;
  for (const bool chunked : {false, true}) {
    const std::string suffix = chunked ? "/chunked" : "";
    for (const std::size_t size : {kCap, kCap + 1}) {
      const std::string path = "/" + std::to_string(size) + suffix;
      const std::string body(size, 'b');
      server.Routes().Post(path, [body, chunked](const httplib::Request&, httplib::Response& res) {
        if (!chunked) {
          res.set_content(body, "text/plain");
          return;
        }
        // No declared length: the cap can only act on the bytes as they come.
        res.set_chunked_content_provider("text/plain", [body](std::size_t, httplib::DataSink& sink) {
          sink.write(body.data(), body.size() / 2);
          sink.write(body.data() + body.size() / 2, body.size() - body.size() / 2);
          sink.done();
          return true;
        });
      });
    }
  }
  server.Start();
  for (const bool chunked : {false, true}) {
    HttpClient client;
    client.Settings().maxBodySize = kCap;
    const std::string suffix = chunked ? "/chunked" : "";
    const HttpResponse fits = client.Send(PostTo(server.Url("/" + std::to_string(kCap) + suffix)));
    ASSERT_TRUE(fits.ok) << fits.error;
    EXPECT_EQ(fits.body.size(), kCap);
    ExpectEndedBy(client.Send(PostTo(server.Url("/" + std::to_string(kCap + 1) + suffix))), Limit::Size);
  }
}

}  // namespace
}  // namespace norvex::http
