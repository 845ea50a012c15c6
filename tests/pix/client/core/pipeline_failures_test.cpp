// Failure paths of the pipeline against small loopback servers: nothing
// listening, a server too slow, bodies that are not JSON or not compressed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "compress.h"
#include "loopback_server.h"
#include "pix/client/core/endpoints.h"
#include "pix/client/core/psp.h"

namespace norvex {
namespace {

// Every environment resolves to the test's base URL; transmission is left to TZOZuPSP.
class PlainPSP : public TZOZuPSP {
 public:
  std::string base;
  std::string ObterURLAmbiente(TZOZuPixCDAmbiente) override { return base; }
};

struct Client {
  // cd is declared before psp, so it is built first and destroyed last, while psp holds its
  // address from SetZOZuPixCD.
  TZOZuPixCD cd;
  PlainPSP psp;
  // The timeout is set on cd before the PSP is attached to it.
  explicit Client(std::string base, int timeout = 90000) {
    cd.TimeOut = timeout;
    psp.base = std::move(base);
    psp.SetZOZuPixCD(&cd);
  }
  bool Consult() { return psp.epCob().ConsultarCobrancaImediata("TX00000000000000000000000001"); }
};

// A minimal charge body; its status ATIVA is what the success cases check.
const char kCharge[] = R"({"txid":"TX00000000000000000000000001","status":"ATIVA","revisao":0})";

TEST(PipelineFailures, ConnectionRefusedFillsTheProblem) {
  Client c("http://127.0.0.1:" + std::to_string(testing::ClosedLoopbackPort()));
  EXPECT_FALSE(c.Consult());
  EXPECT_EQ(c.psp.epCob().Problema().status, 0);
  // The substring without its first letter matches both "Connect" and "connect"; status 0 marks a
  // failure with no HTTP answer.
  EXPECT_THAT(c.psp.epCob().Problema().title, ::testing::HasSubstr("onnect"));
  EXPECT_TRUE(c.psp.epCob().CobCompleta.IsEmpty());
}

TEST(PipelineFailures, TimeOutEndsTheWait) {
  testing::LoopbackServer server;
  server.Routes().Get(".*", [](const httplib::Request&, httplib::Response& res) {
    // The server sleeps 1500 ms while the client below waits only 200, so the client's wait ends
    // first.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    res.set_content(kCharge, "application/json");
  });
  server.Start();
  Client c(server.Url("/v2"), 200);
  EXPECT_FALSE(c.Consult());
  EXPECT_EQ(c.psp.epCob().Problema().status, 0);
  EXPECT_THAT(c.psp.epCob().Problema().title, ::testing::HasSubstr("imeout"));
}

TEST(PipelineFailures, NonJsonErrorBodyBecomesTheDetail) {
  testing::LoopbackServer server;
  server.Routes().Get(".*", [](const httplib::Request&, httplib::Response& res) {
    res.status = 502;
    res.set_content("<html>gateway</html>", "text/html");
  });
  server.Start();
  Client c(server.Url("/v2"));
  EXPECT_FALSE(c.Consult());
  const auto& p = c.psp.epCob().Problema();
  EXPECT_EQ(p.status, 502);
  // On an error status, a body that is not JSON becomes the problem's detail verbatim, and the
  // title is the status's reason phrase.
  EXPECT_EQ(p.title, "Bad Gateway");
  EXPECT_EQ(p.detail, "<html>gateway</html>");
}

struct EncodingCase {
  const char* name;
  const char* encoding;
  std::string body;
};

TEST(PipelineFailures, AnnouncedCompressionIsUndoneOnlyWhenPresent) {
  // The first case announces gzip over a plain body, which must still be read; the middle two send
  // bodies that really are compressed, in the wrappers their names give.
  const EncodingCase cases[] = {
      {"gzip label, plain body", "gzip", kCharge},
      {"gzip", "gzip", testing::Compress(kCharge, 15 + 16)},
      {"deflate (zlib)", "deflate", testing::Compress(kCharge, 15)},
      {"no label", "", kCharge},
  };
  for (const auto& c : cases) {
    testing::LoopbackServer server;
    // c is captured by reference; the server lives only within this loop iteration.
    server.Routes().Get(".*", [&](const httplib::Request&, httplib::Response& res) {
      if (*c.encoding) res.set_header("Content-Encoding", c.encoding);
      // A type the server would not compress on its own.
      res.set_content(c.body, "application/octet-stream");
    });
    server.Start();
    Client client(server.Url("/v2"));
    EXPECT_TRUE(client.Consult()) << c.name;
    EXPECT_EQ(client.psp.epCob().CobCompleta.status, TZOZuPIXStatusCobranca::stcATIVA) << c.name;
  }
}

TEST(PipelineFailures, SuccessAnswerThatIsNotJsonRaises) {
  testing::LoopbackServer server;
  server.Routes().Get(".*", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("não é json", "text/plain");
  });
  server.Start();
  Client c(server.Url("/v2"));
  // A 2xx body that is not JSON raises, unlike an error body, which is kept as the detail.
  EXPECT_THROW(c.Consult(), EZOZuPixException);
}

TEST(PipelineFailures, EventsCanRewriteUrlMethodCodeAndAnswer) {
  testing::LoopbackServer server;
  std::string seenPath;
  // Only POST is routed, so the request reaches this handler only if the method rewrite below
  // takes effect.
  server.Routes().Post(".*", [&](const httplib::Request& req, httplib::Response& res) {
    seenPath = req.path;
    res.status = 200;
    res.set_content(kCharge, "application/json");
  });
  server.Start();
  std::string log;  // declared first: the client still logs while it is destroyed
  Client c(server.Url("/v2"));
  // Level 3 is set so the "modificado" lines asserted below get logged.
  c.cd.NivelLog = 3;
  c.cd.QuandoGravarLog = [&](const std::string& line, bool&) { log += line + "\n"; };
  // The body is passed by value and checked for the amount as sent, "1.00"; url, method and
  // headers are changed in place.
  c.psp.QuandoTransmitirHttp = [](std::string& url, std::string& method, std::vector<std::string>& headers,
                                  std::string body) {
    EXPECT_THAT(body, ::testing::HasSubstr("\"original\":\"1.00\""));
    url += "/extra";
    method = "POST";
    headers.push_back("X-Teste: 1");
  };
  c.psp.QuandoReceberRespostaHttp = [](const std::string&, const std::string&, const std::vector<std::string>&,
                                       int& code, std::string&) { code = 201; };
  c.psp.epCob().CobSolicitada.valor.original = Currency::FromDouble(1);
  EXPECT_TRUE(c.psp.epCob().CriarCobrancaImediata("TX00000000000000000000000001"));
  // The path is the client's own PUT target with "/extra" appended.
  EXPECT_EQ(seenPath, "/v2/cob/TX00000000000000000000000001/extra");
  EXPECT_THAT(log, ::testing::HasSubstr("  Method modificado: PUT -> POST"));
  EXPECT_THAT(log, ::testing::HasSubstr("  ResultCode modificado: 200 -> 201"));
}

TEST(PipelineFailures, LevelOneWritesNoPipelineLine) {
  std::vector<std::string> lines;
  Client c("http://127.0.0.1:" + std::to_string(testing::ClosedLoopbackPort()));
  c.cd.QuandoGravarLog = [&](const std::string& line, bool&) { lines.push_back(line); };
  EXPECT_FALSE(c.Consult());
  // With the log level as constructed, a failed call logs nothing.
  EXPECT_TRUE(lines.empty());
  c.cd.NivelLog = 2;
  EXPECT_FALSE(c.Consult());
  // At level 2, the first line logged names the call and its arguments.
  EXPECT_EQ(lines.front(), "ConsultarCobrancaImediata( TX00000000000000000000000001, 0 )");
}

}  // namespace
}  // namespace norvex
