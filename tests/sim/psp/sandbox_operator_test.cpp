/*
 * Drives the PSP sandbox over HTTPS as an operator would: it gets a client-credentials token,
 * creates charges with PUT, pays one through the sandbox's own pay route, and lets the
 * payAfterConsultations option pay the other. Send builds a new client for each call that trusts
 * the sandbox's CA file, and adds a bearer header only when one is given. TokenOf cuts the token
 * out of the raw JSON text. Start must run before any request. The second test checks that
 * requests without a token and unknown paths are refused, and that Stop leaves nothing answering.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/http/http_client.h"
#include "sim/psp/sandbox.h"

namespace norvex::sim {
namespace {

http::HttpResponse Send(const PspSandbox& s, http::Method method, const std::string& path, std::string body = {},
                        std::string bearer = {}) {
  http::HttpClient client;
  client.Settings().caFile = s.CaFile().string();
  http::HttpRequest req{method, s.BaseUrl() + path, {}, std::move(body), "application/json"};
  if (!bearer.empty()) req.headers.Add("Authorization", "Bearer " + bearer);
  return client.Send(req);
}

std::string TokenOf(const std::string& body) {
  // 16 is the length of "access_token":" including both quotes, so at lands on the first character
  // of the token value.
  const auto at = body.find("\"access_token\":\"") + 16;
  return body.substr(at, body.find('"', at) - at);
}

TEST(SandboxOperator, OperatorCallAndAutomaticRulePay) {
  SandboxOptions o;
  // With 2, the automatic charge below reads ATIVA on its first consultation and CONCLUIDA on its
  // second.
  o.payAfterConsultations = 2;
  PspSandbox s(o);
  s.Start();
  http::HttpClient tokenClient;
  tokenClient.Settings().caFile = s.CaFile().string();
  tokenClient.Settings().basicUser = o.clientId;
  tokenClient.Settings().basicPassword = o.clientSecret;
  const auto token = tokenClient.Send({http::Method::Post, s.BaseUrl() + "/gerencianet/homologacao/oauth/token", {},
                                       R"({"grant_type":"client_credentials"})", "application/json"});
  ASSERT_EQ(token.statusCode, 200) << token.body;
  const std::string bearer = TokenOf(token.body);
  const std::string charge = R"({"calendario":{"expiracao":60},"valor":{"original":"5.00"},"chave":"loja@exemplo.com.br"})";
  for (const char* txid : {"MANUAL0000000000000000000001", "AUTOMATICO00000000000000001"}) {
    const auto created =
        Send(s, http::Method::Put, std::string("/gerencianet/homologacao/v2/cob/") + txid, charge, bearer);
    ASSERT_EQ(created.statusCode, 201) << created.body;
  }
  const auto paid = Send(s, http::Method::Post, "/_sandbox/pagar/MANUAL0000000000000000000001");
  EXPECT_EQ(paid.statusCode, 200);
  // Once a charge is CONCLUIDA, the pay route answers 404 instead of paying it again.
  EXPECT_EQ(Send(s, http::Method::Post, "/_sandbox/pagar/MANUAL0000000000000000000001").statusCode, 404)
      << "already paid";
  const auto manual = Send(s, http::Method::Get, "/gerencianet/homologacao/v2/cob/MANUAL0000000000000000000001", {}, bearer);
  EXPECT_THAT(manual.body, ::testing::HasSubstr("\"status\":\"CONCLUIDA\""));

  const std::string auto_ = "/gerencianet/homologacao/v2/cob/AUTOMATICO00000000000000001";
  // This is the first consultation of this charge, so it has not yet reached the
  // payAfterConsultations count.
  EXPECT_THAT(Send(s, http::Method::Get, auto_, {}, bearer).body, ::testing::HasSubstr("\"status\":\"ATIVA\""));
  EXPECT_THAT(Send(s, http::Method::Get, auto_, {}, bearer).body, ::testing::HasSubstr("\"status\":\"CONCLUIDA\""));
}

TEST(SandboxOperator, RefusesMissingTokensAndUnknownPaths) {
  PspSandbox s;
  s.Start();
  EXPECT_EQ(Send(s, http::Method::Get, "/gerencianet/homologacao/v2/cob/X").statusCode, 401);
  EXPECT_EQ(Send(s, http::Method::Get, "/naoexiste/x/v2/cob").statusCode, 404);
  EXPECT_EQ(Send(s, http::Method::Get, "/_sandbox/saude").statusCode, 200);
  EXPECT_TRUE(std::filesystem::exists(s.ClientKeyFile()));
  s.Stop();
  // After Stop the request fails before any status arrives, so ok is checked instead of a status
  // code.
  EXPECT_FALSE(Send(s, http::Method::Get, "/_sandbox/saude").ok);
}

}  // namespace
}  // namespace norvex::sim
