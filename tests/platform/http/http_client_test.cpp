// The HTTP client against real servers on loopback.
#include "platform/http/http_client.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <vector>

#include "compress.h"
#include "loopback_server.h"

namespace norvex::http {
namespace {

using testing::ClosedLoopbackPort;
using testing::LoopbackServer;

struct SeenRequest {
  std::string method;
  std::string path;
  std::string body;
  httplib::Headers headers;
  int remotePort = 0;

  std::size_t Count(const std::string& name) const { return headers.count(name); }
  std::string Header(const std::string& name) const {
    const auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
  }
};

class Recorder {
 public:
  void Add(const httplib::Request& req) {
    std::lock_guard lock(mutex_);
    seen_.push_back({req.method, req.path, req.body, req.headers, req.remote_port});
  }
  std::vector<SeenRequest> All() {
    std::lock_guard lock(mutex_);
    return seen_;
  }

 private:
  std::mutex mutex_;
  std::vector<SeenRequest> seen_;
};

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& routes = server_.Routes();
    const auto echo = [this](const httplib::Request& req, httplib::Response& res) {
      recorder_.Add(req);
      res.set_content("recebido", "text/plain");
    };
    routes.Get("/echo", echo).Post("/echo", echo).Put("/echo", echo).Patch("/echo", echo).Delete("/echo", echo);
    routes.Get("/status", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_header("Set-Cookie", "a=1");
      res.set_header("Set-Cookie", "b=2");
      res.set_content("nao achei", "text/plain; charset=utf-8");
    });
    routes.Get("/gzip", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("Content-Encoding", "gzip");
      res.set_content(testing::Compress("conteudo comprimido", 15 + 16), "application/json");
    });
    routes.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(slowMutex_);
      slowReleased_.wait_for(lock, std::chrono::seconds(10), [this] { return released_; });
      res.set_content("tarde", "text/plain");
    });
    // A request through a proxy arrives with the absolute target as its path.
    routes.Get(R"(http://.*)", echo);
    server_.Start();
  }

  void TearDown() override {
    {
      std::lock_guard lock(slowMutex_);
      released_ = true;
    }
    slowReleased_.notify_all();
  }

  HttpRequest Request(Method method, const std::string& path, std::string body = {}) {
    HttpRequest r;
    r.method = method;
    r.url = server_.Url(path);
    r.body = std::move(body);
    return r;
  }

  SeenRequest OnlySeen() {
    const auto all = recorder_.All();
    EXPECT_EQ(all.size(), 1u);
    return all.empty() ? SeenRequest{} : all.front();
  }

  LoopbackServer server_;
  Recorder recorder_;
  HttpClient client_;
  std::mutex slowMutex_;
  std::condition_variable slowReleased_;
  bool released_ = false;
};

struct MethodCase {
  Method method;
  const char* body;
  const char* contentType;
  const char* wire;
  bool bodySent;
};

class HttpClientMethodTest : public HttpClientTest, public ::testing::WithParamInterface<MethodCase> {};

TEST_P(HttpClientMethodTest, SendsMethodBodyAndMimeType) {
  const MethodCase& c = GetParam();
  HttpRequest request = Request(c.method, "/echo", c.body);
  request.contentType = c.contentType;

  const HttpResponse response = client_.Send(request);

  ASSERT_TRUE(response.ok) << response.error;
  EXPECT_EQ(response.statusCode, 200);
  EXPECT_EQ(response.reasonPhrase, "OK");
  EXPECT_EQ(response.body, "recebido");
  const SeenRequest seen = OnlySeen();
  EXPECT_EQ(seen.method, c.wire);
  EXPECT_EQ(seen.body, c.body);
  EXPECT_EQ(seen.Header("Content-Length"), c.bodySent ? std::to_string(std::string(c.body).size()) : "");
  if (*c.contentType) {
    EXPECT_EQ(seen.Header("Content-Type"), c.contentType);
  } else {
    EXPECT_EQ(seen.Count("Content-Type"), 0u) << "no MIME type given, none may be made up";
  }
  EXPECT_EQ(seen.Count("Expect"), 0u);
  EXPECT_EQ(seen.Count("Accept-Encoding"), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Methods, HttpClientMethodTest,
    ::testing::Values(MethodCase{Method::Get, "", "", "GET", false},
                      MethodCase{Method::Post, "{\"a\":1}", "application/json", "POST", true},
                      MethodCase{Method::Post, "", "", "POST", true},
                      MethodCase{Method::Put, "{\"valor\":\"1.00\"}", "application/json", "PUT", true},
                      MethodCase{Method::Put, "", "", "PUT", true},
                      MethodCase{Method::Patch, "{\"status\":\"REMOVIDA\"}", "application/json", "PATCH", true},
                      MethodCase{Method::Delete, "", "", "DELETE", false},
                      MethodCase{Method::Delete, "x=1", "application/x-www-form-urlencoded", "DELETE", true}));

TEST_F(HttpClientTest, LargeBodyGoesWithoutWaitingForContinue) {
  const std::string big(200000, 'x');
  const HttpResponse response = client_.Send(Request(Method::Post, "/echo", big));
  ASSERT_TRUE(response.ok) << response.error;
  const SeenRequest seen = OnlySeen();
  EXPECT_EQ(seen.body, big);
  EXPECT_EQ(seen.Count("Expect"), 0u);
}

TEST_F(HttpClientTest, SendsHeaderListAsGivenIncludingRepeatedNames) {
  HttpRequest request = Request(Method::Get, "/echo");
  request.headers.Add("X-Repetido", "um");
  request.headers.Add("X-Repetido", "dois");
  request.headers.Add("Accept", "application/json");
  ASSERT_TRUE(client_.Send(request).ok);

  const SeenRequest seen = OnlySeen();
  ASSERT_EQ(seen.Count("X-Repetido"), 2u);
  auto range = seen.headers.equal_range("X-Repetido");
  EXPECT_EQ(range.first->second, "um");
  EXPECT_EQ(std::next(range.first)->second, "dois");
  EXPECT_EQ(seen.Header("Accept"), "application/json");
}

TEST_F(HttpClientTest, ContentTypeInTheHeaderListWinsOverTheMimeType) {
  HttpRequest request = Request(Method::Post, "/echo", "a");
  request.contentType = "text/plain";
  request.headers.Add("content-type", "application/jose");
  ASSERT_TRUE(client_.Send(request).ok);
  const SeenRequest seen = OnlySeen();
  EXPECT_EQ(seen.Count("Content-Type"), 1u);
  EXPECT_EQ(seen.Header("Content-Type"), "application/jose");
}

TEST_F(HttpClientTest, HeaderThatWouldSplitTheRequestIsRefusedBeforeSending) {
  for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
           {"X-A", "valor\r\nX-Injetado: 1"}, {"X-A", "valor\nX-Injetado: 1"}, {"X-A\r\nX-B", "1"},
           {"X A", "1"}, {"", "1"}}) {
    HttpRequest request = Request(Method::Get, "/echo");
    request.headers.Add(name, value);
    const HttpResponse response = client_.Send(request);
    EXPECT_FALSE(response.ok) << name;
    EXPECT_FALSE(response.error.empty());
  }
  EXPECT_TRUE(recorder_.All().empty());
}

TEST_F(HttpClientTest, BasicAuthentication) {
  client_.Settings().basicUser = "cliente";
  client_.Settings().basicPassword = "s3gr3do";
  ASSERT_TRUE(client_.Send(Request(Method::Post, "/echo", "grant_type=client_credentials")).ok);
  EXPECT_EQ(OnlySeen().Header("Authorization"), "Basic Y2xpZW50ZTpzM2dyM2Rv");
}

TEST_F(HttpClientTest, ErrorStatusIsAnAnswerWithReasonHeadersAndBody) {
  const HttpResponse response = client_.Send(Request(Method::Get, "/status"));
  ASSERT_TRUE(response.ok) << response.error;
  EXPECT_EQ(response.statusCode, 404);
  EXPECT_EQ(response.reasonPhrase, "Not Found");
  EXPECT_EQ(response.body, "nao achei");
  EXPECT_EQ(response.headers.Get("content-type"), "text/plain; charset=utf-8");
  EXPECT_EQ(response.headers.GetAll("SET-COOKIE"), (std::vector<std::string>{"a=1", "b=2"}));
}

TEST_F(HttpClientTest, CompressedBodyComesBackAsReceived) {
  const HttpResponse response = client_.Send(Request(Method::Get, "/gzip"));
  ASSERT_TRUE(response.ok) << response.error;
  EXPECT_EQ(response.headers.Get("Content-Encoding"), "gzip");
  EXPECT_EQ(response.body, testing::Compress("conteudo comprimido", 15 + 16));
}

TEST_F(HttpClientTest, ReusesTheConnectionAndForgetsThePreviousRequest) {
  HttpRequest first = Request(Method::Post, "/echo", "primeiro");
  first.headers.Add("X-So-No-Primeiro", "1");
  first.contentType = "text/plain";
  ASSERT_TRUE(client_.Send(first).ok);
  ASSERT_TRUE(client_.Send(Request(Method::Get, "/echo")).ok);

  const auto seen = recorder_.All();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].remotePort, seen[1].remotePort) << "a second connection was opened";
  EXPECT_EQ(seen[1].method, "GET");
  EXPECT_EQ(seen[1].body, "");
  EXPECT_EQ(seen[1].Count("X-So-No-Primeiro"), 0u);
  EXPECT_EQ(seen[1].Count("Content-Type"), 0u);
}

TEST_F(HttpClientTest, MovedClientKeepsWorking) {
  HttpClient moved = std::move(client_);
  EXPECT_TRUE(moved.Send(Request(Method::Get, "/echo")).ok);
  client_ = HttpClient();
  EXPECT_TRUE(client_.Send(Request(Method::Get, "/echo")).ok);
}

TEST_F(HttpClientTest, TotalTimeoutEndsAHangingExchange) {
  client_.Settings().totalTimeout = std::chrono::milliseconds(200);
  const HttpResponse response = client_.Send(Request(Method::Get, "/slow"));
  EXPECT_FALSE(response.ok);
  EXPECT_EQ(response.limitReached, Limit::Total) << response.error;
}

TEST_F(HttpClientTest, ProxyReceivesTheAbsoluteTargetAndItsCredentials) {
  client_.Settings().proxy = {"127.0.0.1", server_.Port(), "usuario", "senha"};
  HttpRequest request;
  request.url = "http://destino.invalid/recurso?x=1";
  const HttpResponse response = client_.Send(request);
  ASSERT_TRUE(response.ok) << response.error;
  const SeenRequest seen = OnlySeen();
  EXPECT_EQ(seen.path, "http://destino.invalid/recurso");
  EXPECT_EQ(seen.Header("Proxy-Authorization"), "Basic dXN1YXJpbzpzZW5oYQ==");
}

TEST(HttpClientFailureTest, RequestsThatCannotBeMadeReportWhy) {
  const std::string closed = "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/";
  for (const std::string& url :
       {closed, std::string(), std::string("nao e uma url"), std::string("http://"),
        std::string("file:///etc/hostname"), std::string("ftp://127.0.0.1/"), std::string("http://nome.invalid/")}) {
    HttpClient client;
    HttpRequest request;
    request.method = Method::Post;
    request.url = url;
    request.body = "{}";
    const HttpResponse response = client.Send(request);
    EXPECT_FALSE(response.ok) << url;
    EXPECT_FALSE(response.error.empty()) << url;
    EXPECT_EQ(response.statusCode, 0) << url;
    EXPECT_TRUE(response.body.empty()) << url;
  }
}

}  // namespace
}  // namespace norvex::http
