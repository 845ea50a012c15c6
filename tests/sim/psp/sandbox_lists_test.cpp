// The list routes over HTTPS: date window, filters and paging, against
// charges backdated to fixed creation times. Every record is named by one
// letter that its txid carries, so an expected list reads "DBCA".
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/http/http_client.h"
#include "sim/psp/sandbox.h"

namespace norvex::sim {
namespace {

using Json = nlohmann::ordered_json;

// Prefix of the API routes used by Call. The token route and the /_sandbox routes are addressed
// without it.
const std::string kApi = "/gerencianet/homologacao/v2";
const std::string kAnyTime = "inicio=2000-01-01T00:00:00Z&fim=2999-12-31T23:59:59Z";
// Debtor fragments; their cpf and cnpj values reappear as list filters in the cases below.
constexpr char kCpf[] = R"({"cpf":"52998224725","nome":"Ana"})";
constexpr char kCnpj[] = R"({"cnpj":"11222333000181","nome":"Loja"})";

// Txid('D') is "LISTAD" followed by 20 zeros, 26 characters. The letter sits at index 5, where
// Letters reads it.
std::string Txid(char letter) { return std::string("LISTA") + letter + std::string(20, '0'); }

class SandboxLists : public ::testing::Test {
 protected:
  // body is parsed without exceptions, so a non-JSON answer becomes a discarded value rather than
  // throwing.
  struct Answer {
    int status = 0;
    Json body;
  };

  // The bearer token comes from a client_credentials grant with the sandbox's client id and secret
  // sent as basic auth, and every Send reuses it. The fixed dataset is then built once for all
  // tests.
  static void SetUpTestSuite() {
    sandbox_ = new PspSandbox();
    sandbox_->Start();
    http::HttpClient tokenClient;
    tokenClient.Settings().caFile = sandbox_->CaFile().string();
    tokenClient.Settings().basicUser = sandbox_->Options().clientId;
    tokenClient.Settings().basicPassword = sandbox_->Options().clientSecret;
    const auto token = tokenClient.Send({http::Method::Post, sandbox_->BaseUrl() + "/gerencianet/homologacao/oauth/token",
                                         {}, R"({"grant_type":"client_credentials"})", "application/json"});
    bearer_ = Json::parse(token.body).value("access_token", "");

    // Created out of txid order: lists follow creation order.
    const struct {
      char letter;
      const char* criacao;
      const char* devedor;
    } charges[] = {{'D', "2024-03-01T10:00:00.000Z", kCpf},
                   {'B', "2024-03-01T12:00:00.000Z", kCnpj},
                   {'C', "2024-03-02T00:00:00.000Z", nullptr},
                   {'A', "2024-03-03T09:30:00.500Z", kCpf}};
    // Charges go in as D, B, C, A with backdated criacao times, so creation order differs from
    // txid order. C is the only one without a debtor.
    for (const auto& c : charges) {
      Json body = {{"calendario", {{"expiracao", 3600}, {"criacao", c.criacao}}},
                   {"valor", {{"original", "10.00"}}},
                   {"chave", "loja@exemplo.com.br"}};
      if (c.devedor) body["devedor"] = Json::parse(c.devedor);
      Expect(201, Call(http::Method::Put, "/cob/" + Txid(c.letter), body.dump()));
    }
    // The single cobv, V, is created at 11:00Z with the cnpj debtor. Because it's a cobv, it never
    // appears in /cob lists.
    Expect(201, Call(http::Method::Put, "/cobv/" + Txid('V'),
                     R"({"calendario":{"dataDeVencimento":"2024-04-01","criacao":"2024-03-01T11:00:00Z"},)"
                     R"("valor":{"original":"20.00"},"chave":"loja@exemplo.com.br","devedor":)" + std::string(kCnpj) + "}"));
    // A revised calendario keeps the charge's creation time.
    Expect(200, Call(http::Method::Patch, "/cob/" + Txid('D'), R"({"calendario":{"expiracao":7200}})"));
    // Payment goes through the sandbox's own route, outside kApi. It makes C and D CONCLUIDA and
    // gives each a pix, ordered C then D.
    for (char paid : {'C', 'D'}) Expect(200, Send(http::Method::Post, "/_sandbox/pagar/" + Txid(paid)));
    // D's pix gets refund D1, so D is the only pix with a devolucao, and that is what the
    // devolucaoPresente cases split on.
    const std::string e2eid = Call(http::Method::Get, "/cob/" + Txid('D')).body["pix"][0]["endToEndId"];
    Expect(201, Call(http::Method::Put, "/pix/" + e2eid + "/devolucao/D1", R"({"valor":"1.00"})"));
  }
  static void TearDownTestSuite() { delete sandbox_; }

  static void Expect(int status, const Answer& answer) { ASSERT_EQ(answer.status, status) << answer.body.dump(); }

  // Each request uses a fresh HttpClient that trusts the sandbox CA and carries the suite's bearer
  // token.
  static Answer Send(http::Method method, const std::string& path, std::string body = {}) {
    http::HttpClient client;
    client.Settings().caFile = sandbox_->CaFile().string();
    http::HttpRequest req{method, sandbox_->BaseUrl() + path, {}, std::move(body), "application/json"};
    req.headers.Add("Authorization", "Bearer " + bearer_);
    const http::HttpResponse res = client.Send(req);
    return {res.statusCode, Json::parse(res.body, nullptr, false)};
  }
  static Answer Call(http::Method method, const std::string& resource, std::string body = {}) {
    return Send(method, kApi + resource, std::move(body));
  }
  static Answer List(const std::string& resource, const std::string& query) {
    return Call(http::Method::Get, "/" + resource + "?" + query);
  }

  // The letters of the listed records, in the answer's order.
  static std::string Letters(const Json& list) {
    std::string out;
    for (const auto& item : list) out += item.value("txid", "??????").at(5);
    return out;
  }

  static PspSandbox* sandbox_;
  static std::string bearer_;
};
PspSandbox* SandboxLists::sandbox_ = nullptr;
std::string SandboxLists::bearer_;

// letters is the expected page in order, total is quantidadeTotalDeItens over all pages, and pages
// is quantidadeDePaginas, 1 unless stated.
struct ListCase {
  std::string resource;
  std::string query;
  std::string letters;
  int total;
  int pages = 1;
};

TEST_F(SandboxLists, FiltersAndPages) {
  // Paging example: 4 items at 3 per page give 2 pages, page 0 "DBC" and page 1 "A"; page 7 is
  // empty but still reports 4 and 2. 07:00-09:00 at -03:00 is 10:00-12:00Z, which catches D and B.
  // %2B encodes '+', so 10:30:00.5+01:00 is A's exact 09:30:00.5Z. Filters apply before paging:
  // cpf leaves D and A, and page 1 of size 1 is "A".
  const ListCase cases[] = {
      {"cob", kAnyTime, "DBCA", 4},
      {"cob", "inicio=2024-03-01T10:00:00Z&fim=2024-03-01T12:00:00Z", "DB", 2},  // both ends inclusive
      {"cob", "inicio=2024-03-01T10:00:00.001Z&fim=2024-03-01T12:00:00Z", "B", 1},
      {"cob", "inicio=2024-03-01T10:00:00Z&fim=2024-03-01T11:59:59.999999Z", "D", 1},
      {"cob", "inicio=2024-03-01T07:00:00-03:00&fim=2024-03-01T09:00:00-03:00", "DB", 2},
      {"cob", "inicio=2024-03-03T10:30:00.5%2B01:00&fim=2024-03-03T10:30:00.5%2B01:00", "A", 1},
      {"cob", "inicio=2024-03-02t00:00:00z&fim=2024-03-02t00:00:00z", "C", 1},
      {"cob", "inicio=2025-01-01T00:00:00Z&fim=2025-01-02T00:00:00Z", "", 0},
      {"cob", kAnyTime + "&cpf=52998224725", "DA", 2},
      {"cob", kAnyTime + "&cnpj=11222333000181", "B", 1},
      {"cob", kAnyTime + "&status=CONCLUIDA", "DC", 2},
      {"cob", kAnyTime + "&status=ATIVA&cpf=52998224725", "A", 1},
      {"cob", kAnyTime + "&locationPresente=true", "DBCA", 4},
      {"cob", kAnyTime + "&locationPresente=false", "", 0},
      {"cob", kAnyTime + "&paginacao.itensPorPagina=3", "DBC", 4, 2},
      {"cob", kAnyTime + "&paginacao.itensPorPagina=3&paginacao.paginaAtual=1", "A", 4, 2},
      {"cob", kAnyTime + "&paginacao.itensPorPagina=2&paginacao.paginaAtual=1", "CA", 4, 2},
      {"cob", kAnyTime + "&paginacao.itensPorPagina=3&paginacao.paginaAtual=7", "", 4, 2},
      {"cob", kAnyTime + "&paginacao.itensPorPagina=1&paginacao.paginaAtual=3", "A", 4, 4},
      {"cob", kAnyTime + "&paginacao.itensPorPagina=1000", "DBCA", 4},
      {"cob", kAnyTime + "&cpf=52998224725&paginacao.itensPorPagina=1&paginacao.paginaAtual=1", "A", 2, 2},
      {"cobv", kAnyTime, "V", 1},
      {"cobv", "inicio=2024-03-01T11:00:00Z&fim=2024-03-01T11:00:00Z", "V", 1},
      {"cobv", kAnyTime + "&loteCobVId=7", "", 0},
      {"pix", kAnyTime, "CD", 2},
      {"pix", "inicio=2000-01-01T00:00:00Z&fim=2001-01-01T00:00:00Z", "", 0},
      {"pix", kAnyTime + "&txIdPresente=true", "CD", 2},
      {"pix", kAnyTime + "&txIdPresente=false", "", 0},
      {"pix", kAnyTime + "&txid=" + Txid('D') + "&txIdPresente=true", "D", 1},
      {"pix", kAnyTime + "&devolucaoPresente=true", "D", 1},
      {"pix", kAnyTime + "&devolucaoPresente=false", "C", 1},
      {"pix", kAnyTime + "&cpf=52998224725", "D", 1},
      {"pix", kAnyTime + "&cnpj=11222333000181", "", 0},
      {"pix", kAnyTime + "&status=ATIVA&locationPresente=false", "CD", 2},  // not filters of this list
      {"pix", kAnyTime + "&paginacao.itensPorPagina=1&paginacao.paginaAtual=1", "D", 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.resource + "?" + c.query);
    const Answer a = List(c.resource, c.query);
    ASSERT_EQ(a.status, 200) << a.body.dump();
    // cob and cobv answers list their records under "cobs", and pix answers under "pix".
    EXPECT_EQ(Letters(a.body[c.resource == "pix" ? "pix" : "cobs"]), c.letters);
    const Json& paging = a.body["parametros"]["paginacao"];
    EXPECT_EQ(paging.value("quantidadeTotalDeItens", -1), c.total);
    EXPECT_EQ(paging.value("quantidadeDePaginas", -1), c.pages);
  }
}

// The cpf, ATIVA and locationPresente filters leave only A, since D is paid. The comparison is on
// dump(), so it relies on ordered_json keeping the key order of the answer: the query echoed as
// given, offset included, with paginacao completed.
TEST_F(SandboxLists, AnswerEchoesTheQuery) {
  const Answer cob = List("cob",
                          "inicio=2024-03-01T07:00:00-03:00&fim=2024-03-04T00:00:00Z&cpf=52998224725&"
                          "locationPresente=true&status=ATIVA&paginacao.paginaAtual=0&paginacao.itensPorPagina=5");
  ASSERT_EQ(cob.status, 200);
  EXPECT_EQ(cob.body["parametros"].dump(),
            R"({"inicio":"2024-03-01T07:00:00-03:00","fim":"2024-03-04T00:00:00Z","cpf":"52998224725",)"
            R"("locationPresente":true,"status":"ATIVA","paginacao":{"paginaAtual":0,"itensPorPagina":5,)"
            R"("quantidadeDePaginas":1,"quantidadeTotalDeItens":1}})");
  EXPECT_EQ(cob.body["cobs"][0]["devedor"]["nome"], "Ana") << "the whole charge is listed";

  // With no paginacao in the query, the echo shows paginaAtual 0 and itensPorPagina 100.
  const Answer pix = List("pix", kAnyTime + "&txid=" + Txid('C') + "&txIdPresente=true&devolucaoPresente=false");
  ASSERT_EQ(pix.status, 200);
  EXPECT_EQ(pix.body["parametros"].dump(),
            R"({"inicio":"2000-01-01T00:00:00Z","fim":"2999-12-31T23:59:59Z","txid":")" + Txid('C') +
                R"(","txIdPresente":true,"devolucaoPresente":false,"paginacao":{"paginaAtual":0,)"
                R"("itensPorPagina":100,"quantidadeDePaginas":1,"quantidadeTotalDeItens":1}})");
}

// title is the expected problem title; the test also expects it as the last segment of the type
// URL.
struct BadQuery {
  std::string resource;
  std::string query;
  std::string title;
};

TEST_F(SandboxLists, QueriesOutsideTheApiRulesAreRefused) {
  // Refused cases: a missing inicio or fim, a date without a time, no offset, 30 February, hour
  // 24, a dot with no fraction, an unencoded '+', fim before inicio, cpf and cnpj together, a
  // 10-digit cpf, a punctuated cnpj, a txid with '-', non-boolean flags, page -1, a page size of
  // 0, 1001 or non-numeric, and a non-numeric loteCobVId.
  const BadQuery cases[] = {
      {"cob", "fim=2024-03-01T00:00:00Z", "CobConsultaInvalida"},
      {"pix", "inicio=2024-03-01T00:00:00Z", "PixConsultaInvalida"},
      {"cobv", "inicio=2024-03-01&fim=2024-03-02", "CobVConsultaInvalida"},
      {"cob", "inicio=2024-03-01T10:00:00&fim=2024-03-02T00:00:00Z", "CobConsultaInvalida"},
      {"cob", "inicio=2024-02-30T00:00:00Z&fim=2024-03-02T00:00:00Z", "CobConsultaInvalida"},
      {"cob", "inicio=2024-03-01T24:00:00Z&fim=2024-03-02T00:00:00Z", "CobConsultaInvalida"},
      {"cob", "inicio=2024-03-01T10:00:00.Z&fim=2024-03-02T00:00:00Z", "CobConsultaInvalida"},
      {"cob", "inicio=2024-03-01T10:00:00+01:00&fim=2024-03-02T00:00:00Z", "CobConsultaInvalida"},  // "+" read as a space
      {"cob", "inicio=2024-03-02T00:00:00Z&fim=2024-03-01T23:59:59Z", "CobConsultaInvalida"},
      {"cob", kAnyTime + "&cpf=52998224725&cnpj=11222333000181", "CobConsultaInvalida"},
      {"pix", kAnyTime + "&cpf=52998224725&cnpj=11222333000181", "PixConsultaInvalida"},
      {"pix", kAnyTime + "&cpf=5299822472", "PixConsultaInvalida"},
      {"cob", kAnyTime + "&cnpj=11.222.333/0001-81", "CobConsultaInvalida"},
      {"pix", kAnyTime + "&txid=abc-123", "PixConsultaInvalida"},
      {"cob", kAnyTime + "&locationPresente=sim", "CobConsultaInvalida"},
      {"pix", kAnyTime + "&devolucaoPresente=1", "PixConsultaInvalida"},
      {"cob", kAnyTime + "&paginacao.paginaAtual=-1", "CobConsultaInvalida"},
      {"cob", kAnyTime + "&paginacao.itensPorPagina=0", "CobConsultaInvalida"},
      {"pix", kAnyTime + "&paginacao.itensPorPagina=1001", "PixConsultaInvalida"},
      {"cobv", kAnyTime + "&paginacao.itensPorPagina=dez", "CobVConsultaInvalida"},
      {"cobv", kAnyTime + "&loteCobVId=x", "CobVConsultaInvalida"},
  };
  // Every refusal must be a 400 problem body whose title matches the expected one, with the
  // matching type URL, status 400 and a non-empty detail.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.resource + "?" + c.query);
    const Answer a = List(c.resource, c.query);
    EXPECT_EQ(a.status, 400);
    EXPECT_EQ(a.body.value("title", ""), c.title);
    EXPECT_EQ(a.body.value("type", ""), "https://pix.bcb.gov.br/api/v2/error/" + c.title);
    EXPECT_EQ(a.body.value("status", 0), 400);
    EXPECT_FALSE(a.body.value("detail", "").empty());
  }
}

}  // namespace
}  // namespace norvex::sim
