#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "compress.h"
#include "pix/client/core/endpoints.h"
#include "pix/client/core/log_mask.h"
#include "pix/client/core/psp.h"
#include "pix/client/core/response_body.h"

namespace norvex {
namespace {

class FixedPSP : public TZOZuPSP {
 public:
  std::string base = "https://pix.exemplo.com//";
  std::string ObterURLAmbiente(TZOZuPixCDAmbiente) override { return base; }
  void SetRaw(int code, std::string reason, std::string body) {
    Http().ResultCode = code;
    Http().ResultString = std::move(reason);
    fHttpRespStream = body;
    fRespostaDescompactada = std::move(body);
  }
  void Authenticate() { fpAutenticado = true; }
};

struct UrlCase {
  std::string base;
  std::string endpoint;
  std::vector<std::string> path;
  std::vector<std::pair<std::string, std::string>> query;
  std::string url;
};

TEST(CalcularURLEndPoint, BaseSlashesPathParamsAndQuery) {
  const UrlCase cases[] = {
      {"https://pix.exemplo.com//", "/cob", {"abc/"}, {}, "https://pix.exemplo.com/cob/abc"},
      {" https://pix.exemplo.com/v2 ", " /cob ", {}, {}, "https://pix.exemplo.com/v2/cob"},
      {"https://h/v2", "/cob/", {"tx 1"}, {}, "https://h/v2/cob/tx%201"},
      {"https://h", "/pix", {"E1", "devolucao", ""}, {}, "https://h/pix/E1/devolucao/"},
      {"https://h", "/pix", {}, {{"txid", "a&b=c"}, {"inicio", "x"}}, "https://h/pix?txid=a%26b%3Dc&inicio=x"},
  };
  for (const auto& c : cases) {
    TZOZuPixCD cd;
    FixedPSP psp;
    psp.SetZOZuPixCD(&cd);
    psp.base = c.base;
    psp.URLPathParams() = c.path;
    for (const auto& [n, v] : c.query) psp.URLQueryParams().SetValues(n, v);
    EXPECT_EQ(psp.CalcularURLEndPoint("GET", c.endpoint), c.url);
  }
}

struct ErrorCase {
  const char* name;
  int code;
  const char* reason;
  std::string body;
  int status;
  std::string title;
  std::string detail;
  bool stillAuthenticated;
};

TEST(TratarRetornoComErro, ProblemRecordFromAnswerOrHttpResult) {
  const ErrorCase cases[] = {
      {"problem json", 400, "Bad Request",
       R"({"type":"t","title":"CobOperacaoInvalida","status":400,"detail":"valor ausente"})", 400,
       "CobOperacaoInvalida", "valor ausente", true},
      {"non-json body", 500, "Internal Server Error", "<html>falhou</html>", 500, "Internal Server Error",
       "<html>falhou</html>", true},
      {"empty body", 404, "Not Found", "", 404, "Not Found", "", true},
      {"401 re-authenticates", 401, "Unauthorized", R"({"title":"x","detail":"expirado"})", 0, "x", "expirado", false},
      {"json without detail", 422, "Unprocessable", R"({"title":"t"})", 422, "t", R"({"title":"t"})", true},
      {"cp1252 body", 500, "Erro", "falha na opera\xE7\xE3o", 500, "Erro", "falha na operação", true},
  };
  for (const auto& c : cases) {
    TZOZuPixCD cd;
    FixedPSP psp;
    psp.SetZOZuPixCD(&cd);
    psp.Authenticate();
    psp.SetRaw(c.code, c.reason, c.body);
    TZOZuPIXProblema problema;
    problema.detail = "antigo";
    psp.TratarRetornoComErro(c.code, c.body, problema);
    EXPECT_EQ(problema.status, c.status) << c.name;
    EXPECT_EQ(problema.title, c.title) << c.name;
    EXPECT_EQ(problema.detail, c.detail) << c.name;
    EXPECT_EQ(psp.Autenticado(), c.stillAuthenticated) << c.name;
  }
}

std::string StoredZip(const std::string& data) {
  std::string zip("PK\x03\x04", 4);
  zip += std::string(4, '\0');  // version, flags
  zip += std::string(2, '\0');  // method 0: stored
  zip += std::string(8, '\0');  // time, date, crc
  for (int i = 0; i < 2; ++i)
    for (int b = 0; b < 4; ++b) zip += static_cast<char>((data.size() >> (8 * b)) & 0xFF);
  zip += std::string("\x05\x00\x00\x00", 4);  // name length 5, no extra field
  zip += "a.txt" + data;
  return zip;
}

TEST(DescompactarCorpo, UnpacksBySignatureAndKeepsAnythingElse) {
  const std::string json = R"({"status":"ATIVA"})";
  EXPECT_EQ(DescompactarCorpo(testing::Compress(json, 15 + 16)), json);
  EXPECT_EQ(DescompactarCorpo(testing::Compress(json, 15)), json);
  EXPECT_EQ(DescompactarCorpo(StoredZip(json)), json);
  EXPECT_EQ(DescompactarCorpo(json), json);
  const std::string broken = testing::Compress(json, 15 + 16).substr(0, 12);
  EXPECT_EQ(DescompactarCorpo(broken), broken);
}

TEST(LogMask, CredentialHeadersAndKeysAreMasked) {
  const std::string shown =
      HeadersParaLog({"Authorization:Bearer abcdefghijklmnopqrstuvwxyz", "Authorization: Basic Y2xpZW50OnNlY3JldA==",
                      "x-sandbox-token: tokentokentokentoken99", "Accept-Encoding: gzip"});
  EXPECT_EQ(shown,
            "Authorization:Bearer abcd****yz\r\nAuthorization: Basic Y2xp****==\r\n"
            "x-sandbox-token: toke****99\r\nAccept-Encoding: gzip");
  EXPECT_EQ(URLParaLog("https://h/cob?gw-dev-app-key=0123456789abcdef0123&x=1"),
            "https://h/cob?gw-dev-app-key=0123****23&x=1");
  EXPECT_EQ(URLParaLog("https://h/cob"), "https://h/cob");
  EXPECT_EQ(CorpoSigilosoParaLog("client_secret=s"), "(15 bytes, sigiloso)");
}

}  // namespace
}  // namespace norvex
