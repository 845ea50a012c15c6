// The sandbox against the official Pix API description, over HTTPS, with the
// plain profile (standard API only): every operation it serves answers with
// its success status and a body that validates against the operation's
// response schema; every error path answers with the API's status, problem
// type and media type. The figures are printed for the record.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <thread>

#include "platform/http/http_client.h"
#include "sim/psp/api_schemas.h"
#include "sim/psp/sandbox.h"
#include "sim/psp/sandbox_store.h"
#include "tests/sim/psp/api_client.h"

namespace norvex::sim {
namespace {

using Json = nlohmann::json;
using http::Method;

using namespace testing;

class Conformance : public ::testing::Test {
 protected:
  // The sandbox is started before the client is built and authenticated. Every test in the suite
  // then shares this one sandbox and client, so records made by one test stay visible to the next.
  // The client is deleted first because it was constructed from the sandbox.
  static void SetUpTestSuite() {
    sandbox_ = new PspSandbox();
    sandbox_->Start();
    client_ = new ApiClient(*sandbox_);
    client_->Authenticate();
  }
  static void TearDownTestSuite() {
    delete client_;
    delete sandbox_;
  }
  // Url takes a full URL and Call takes a resource path that the client resolves against the API.
  // Passing auth as false sends the request without credentials, which the location payload fetch
  // and the "sem token" path use.
  static Answer Url(Method method, const std::string& url, const std::string& body = {}, bool auth = true) {
    return client_->Url(method, url, body, auth);
  }
  static Answer Call(Method method, const std::string& resource, const std::string& body = {}, bool auth = true) {
    return client_->Call(method, resource, body, auth);
  }

  static PspSandbox* sandbox_;
  static ApiClient* client_;
};
PspSandbox* Conformance::sandbox_ = nullptr;
ApiClient* Conformance::client_ = nullptr;

// "CONF" plus 28 alphanumerics gives a 32-character txid. A fresh one is made on every call, so
// charges created in the shared sandbox don't collide across tests or runs.
std::string NewTxid() { return "CONF" + RandomAlnum(28); }
std::string Tomorrow() { return Day(1); }

// The list routes need inicio and fim, and this window spans any creation time the sandbox can
// hold, so each list takes every record.
const std::string kList = "?inicio=2000-01-01T00:00:00Z&fim=2999-12-31T23:59:59Z";

// What one answer should be: its status and, for a body, the schema of that
// status in the description (an error's is Problema).
struct Expected {
  std::string pathTemplate, method;
  int status;
};

// Returns "" when the answer conforms, otherwise a short fault. A status mismatch is checked first
// and quotes up to 300 characters of the body. When the description gives no schema for that
// status (for example DELETE /webhook's 204), the status alone decides. Otherwise the body must
// parse as JSON, and only the first schema violation is reported, as "property: reason".
std::string Judge(const Answer& a, const Expected& e) {
  if (a.status != e.status) return "status " + std::to_string(a.status) + ": " + a.body.substr(0, 300);
  const std::string schema = ApiSchemas::ResponseSchema(e.pathTemplate, e.method, e.status);
  if (schema.empty()) return {};
  if (a.json.is_discarded()) return "corpo não é JSON: " + a.body.substr(0, 200);
  const auto v = ApiSchemas::Official().Check(schema, a.json, "");
  return v.empty() ? std::string() : v.front().propriedade + ": " + v.front().razao;
}

// Verdicts are collected for every operation instead of stopping at the first, so one run prints
// the whole tally. The calls run in order: the charge made by the first PUT is later patched, read
// and paid, and the location made by POST /loc is linked and then unlinked.
TEST_F(Conformance, EveryOperationAnswersWithItsSchema) {
  std::vector<std::pair<std::string, std::string>> results;  // operation, fault ("" when conforming)
  // Records the verdict and hands the answer back, so ids inside it (the charge's location, the
  // loc id) can feed later calls.
  const auto check = [&](const char* name, const Answer& a, const Expected& e) {
    results.emplace_back(name, Judge(a, e));
    return a;
  };
  const std::string txid = NewTxid(), txidV = NewTxid();
  const Answer created = check("PUT /cob/{txid}", Call(Method::Put, "/cob/" + txid, kCob), {"/cob/{txid}", "put", 201});
  check("POST /cob", Call(Method::Post, "/cob", kCob), {"/cob", "post", 201});
  check("PATCH /cob/{txid}", Call(Method::Patch, "/cob/" + txid, R"({"solicitacaoPagador":"Obrigado"})"),
        {"/cob/{txid}", "patch", 200});
  check("GET /cob/{txid}", Call(Method::Get, "/cob/" + txid), {"/cob/{txid}", "get", 200});
  check("GET /cob", Call(Method::Get, "/cob" + kList), {"/cob", "get", 200});
  check("PUT /cobv/{txid}", Call(Method::Put, "/cobv/" + txidV, Cobv(Tomorrow())), {"/cobv/{txid}", "put", 201});
  check("PATCH /cobv/{txid}", Call(Method::Patch, "/cobv/" + txidV, R"({"valor":{"original":"55.00"}})"),
        {"/cobv/{txid}", "patch", 200});
  check("GET /cobv/{txid}", Call(Method::Get, "/cobv/" + txidV), {"/cobv/{txid}", "get", 200});
  check("GET /cobv", Call(Method::Get, "/cobv" + kList), {"/cobv", "get", 200});

  // Marking the charge paid gives it a pix entry, whose endToEndId drives the /pix and devolucao
  // calls. If the entry is absent, e2eid stays "" and those checks fail on status.
  sandbox_->MarkPaid(txid);
  const Answer paid = Call(Method::Get, "/cob/" + txid);
  const std::string e2eid =
      paid.json.is_object() && paid.json.contains("pix") ? paid.json["pix"][0].value("endToEndId", "") : "";
  check("GET /pix/{e2eid}", Call(Method::Get, "/pix/" + e2eid), {"/pix/{e2eid}", "get", 200});
  check("GET /pix", Call(Method::Get, "/pix" + kList), {"/pix", "get", 200});
  // The refund id D1 is fixed here because the GET below reads the same refund back.
  check("PUT /pix/{e2eid}/devolucao/{id}", Call(Method::Put, "/pix/" + e2eid + "/devolucao/D1", R"({"valor":"7.00"})"),
        {"/pix/{e2eid}/devolucao/{id}", "put", 201});
  check("GET /pix/{e2eid}/devolucao/{id}", Call(Method::Get, "/pix/" + e2eid + "/devolucao/D1"),
        {"/pix/{e2eid}/devolucao/{id}", "get", 200});

  const Answer loc = check("POST /loc", Call(Method::Post, "/loc", R"({"tipoCob":"cob"})"), {"/loc", "post", 201});
  // The loc id is read as JSON and dumped, so a numeric id 12 becomes "12". A missing id falls
  // back to 0.
  const std::string locId = loc.json.is_object() ? loc.json.value("id", Json(0)).dump() : "0";
  check("GET /loc/{id}", Call(Method::Get, "/loc/" + locId), {"/loc/{id}", "get", 200});
  check("GET /loc", Call(Method::Get, "/loc" + kList), {"/loc", "get", 200});
  const std::string linked = NewTxid();
  // Creates a charge that points at the new location, so DELETE /loc/{id}/txid has a link to undo.
  // This answer itself isn't judged.
  Call(Method::Put, "/cob/" + linked,
       R"({"calendario":{"expiracao":600},"valor":{"original":"1.00"},"chave":"k","loc":{"id":)" + locId + "}}");
  check("DELETE /loc/{id}/txid", Call(Method::Delete, "/loc/" + locId + "/txid"), {"/loc/{id}/txid", "delete", 200});

  // insert(1, ...) puts a txid right after the opening brace of the cobv body, turning
  // {"calendario":...} into {"txid":"CONF...","calendario":...}. That charge is the only item of
  // cobsv.
  const std::string lote =
      R"({"descricao":"Lote","cobsv":[)" + Cobv(Tomorrow()).insert(1, "\"txid\":\"" + NewTxid() + "\",") + "]}";
  // The batch is addressed as id 1 by PUT, PATCH and GET alike, and both writes expect 202 rather
  // than 200 or 201.
  check("PUT /lotecobv/{id}", Call(Method::Put, "/lotecobv/1", lote), {"/lotecobv/{id}", "put", 202});
  check("PATCH /lotecobv/{id}", Call(Method::Patch, "/lotecobv/1", R"({"descricao":"Lote revisto"})"),
        {"/lotecobv/{id}", "patch", 202});
  check("GET /lotecobv/{id}", Call(Method::Get, "/lotecobv/1"), {"/lotecobv/{id}", "get", 200});
  check("GET /lotecobv", Call(Method::Get, "/lotecobv" + kList), {"/lotecobv", "get", 200});

  // The webhook key is an email address. DELETE comes last because it removes the webhook that the
  // GETs read.
  const std::string hook = "/webhook/loja@exemplo.com.br";
  check("PUT /webhook/{chave}", Call(Method::Put, hook, R"({"webhookUrl":"https://loja.exemplo.com.br/pix"})"),
        {"/webhook/{chave}", "put", 200});
  check("GET /webhook/{chave}", Call(Method::Get, hook), {"/webhook/{chave}", "get", 200});
  check("GET /webhook", Call(Method::Get, "/webhook" + kList), {"/webhook", "get", 200});
  check("DELETE /webhook/{chave}", Call(Method::Delete, hook), {"/webhook/{chave}", "delete", 204});

  const std::string location = created.json.is_object() ? created.json.value("location", "") : "";
  const Answer payload = Url(Method::Get, "https://" + location, {}, false);
  results.emplace_back("GET {location}", payload.status == 200 && payload.body.find('.') != std::string::npos
                                             ? ""
                                             : "status " + std::to_string(payload.status));

  // Each faulty operation fails the test on its own EXPECT, labelled with the operation. The count
  // is printed either way.
  int conforming = 0;
  for (const auto& [name, fault] : results) {
    conforming += fault.empty();
    EXPECT_EQ(fault, "") << name;
  }
  std::cout << "[conformidade] operações com resposta conforme: " << conforming << " de " << results.size() << "\n";
}

// One error path: the request and the answer the API prescribes.
struct ErrorPath {
  const char* what;
  std::function<Answer()> send;
  int status;
  const char* type;  // the last segment of the problem type
  bool violacoes = false;
  const char* header = nullptr;  // a header the answer must carry
};

TEST_F(Conformance, EveryErrorPathAnswersAsTheApiSays) {
  // Setup for the paths below: a paid charge with its e2eid, an active charge, and refund R1 of
  // 1.00, so the "id de devolução repetido" path reuses an existing id. If the paid charge has no
  // pix, e2eid falls back to "x".
  const std::string paidTxid = NewTxid(), activeTxid = NewTxid();
  Call(Method::Put, "/cob/" + paidTxid, kCob);
  Call(Method::Put, "/cob/" + activeTxid, kCob);
  sandbox_->MarkPaid(paidTxid);
  const Answer paid = Call(Method::Get, "/cob/" + paidTxid);
  const std::string e2eid =
      paid.json.is_object() && paid.json.contains("pix") ? paid.json["pix"][0].value("endToEndId", "") : "x";
  Call(Method::Put, "/pix/" + e2eid + "/devolucao/R1", R"({"valor":"1.00"})");

  // The [&] lambdas read e2eid, activeTxid and paidTxid by reference; these locals outlive the
  // loop that calls them.
  const std::vector<ErrorPath> paths = {
      {"txid de 25 caracteres", [] { return Call(Method::Put, "/cob/" + std::string(25, 'A'), kCob); }, 400,
       "CobOperacaoInvalida", true},
      {"txid com -_.~", [] { return Call(Method::Put, "/cob/" + std::string(26, 'A') + "-_.~", kCob); }, 400,
       "CobOperacaoInvalida", true},
      {"valor \"37,00\"",
       [] {
         return Call(Method::Put, "/cob/" + NewTxid(),
                     R"({"calendario":{"expiracao":60},"valor":{"original":"37,00"},"chave":"k"})");
       },
       400, "CobOperacaoInvalida", true},
      {"cobrança sem chave",
       [] { return Call(Method::Post, "/cob", R"({"calendario":{"expiracao":60},"valor":{"original":"1.00"}})"); }, 400,
       "CobOperacaoInvalida", true},
      {"corpo que não é JSON", [] { return Call(Method::Put, "/cob/" + NewTxid(), "valor=1"); }, 400,
       "CobOperacaoInvalida", true},
      {"cobv vencida ontem", [] { return Call(Method::Put, "/cobv/" + NewTxid(), Cobv(Day(-1))); }, 400,
       "CobVOperacaoInvalida", true},
      {"devolução acima do valor do Pix",
       [&] { return Call(Method::Put, "/pix/" + e2eid + "/devolucao/R2", R"({"valor":"36.01"})"); }, 400,
       "PixDevolucaoInvalida", true},
      {"id de devolução repetido",
       [&] { return Call(Method::Put, "/pix/" + e2eid + "/devolucao/R1", R"({"valor":"1.00"})"); }, 400,
       "PixDevolucaoInvalida", true},
      {"devolução \"1,00\"",
       [&] { return Call(Method::Put, "/pix/" + e2eid + "/devolucao/R3", R"({"valor":"1,00"})"); }, 400,
       "PixDevolucaoInvalida", true},
      {"PATCH que remove e altera",
       [&] {
         // Asks for removal and a new value in one PATCH; the API expects this to be refused with
         // violations.
         return Call(Method::Patch, "/cob/" + activeTxid,
                     R"({"status":"REMOVIDA_PELO_USUARIO_RECEBEDOR","valor":{"original":"2.00"}})");
       },
       400, "CobOperacaoInvalida", true},
      {"GET ?revisao=99", [&] { return Call(Method::Get, "/cob/" + activeTxid + "?revisao=99"); }, 400,
       "CobConsultaInvalida", true},
      {"PUT numa cobrança paga", [&] { return Call(Method::Put, "/cob/" + paidTxid, kCob); }, 400,
       "CobOperacaoInvalida"},
      {"PATCH numa cobrança paga",
       [&] { return Call(Method::Patch, "/cob/" + paidTxid, R"({"solicitacaoPagador":"x"})"); }, 400,
       "CobOperacaoInvalida"},
      {"cob desconhecida", [] { return Call(Method::Get, "/cob/" + NewTxid()); }, 404, "CobNaoEncontrado"},
      {"cobv desconhecida", [] { return Call(Method::Get, "/cobv/" + NewTxid()); }, 404, "CobVNaoEncontrada"},
      {"cob consultada como cobv", [&] { return Call(Method::Get, "/cobv/" + activeTxid); }, 404, "CobVNaoEncontrada"},
      {"Pix desconhecido", [] { return Call(Method::Get, "/pix/E" + std::string(31, '1')); }, 404, "PixNaoEncontrado"},
      {"devolução desconhecida", [&] { return Call(Method::Get, "/pix/" + e2eid + "/devolucao/NADA"); }, 404,
       "PixDevolucaoNaoEncontrada"},
      {"lista com fim antes do início",
       [] { return Call(Method::Get, "/cob?inicio=2024-02-01T00:00:00Z&fim=2024-01-01T00:00:00Z"); }, 400,
       "CobConsultaInvalida"},
      {"location de tipo desconhecido", [] { return Call(Method::Post, "/loc", R"({"tipoCob":"cobr"})"); }, 400,
       "PayloadLocationOperacaoInvalida", true},
      {"location desconhecida", [] { return Call(Method::Get, "/loc/999999"); }, 404, "PayloadLocationNaoEncontrado"},
      {"lote desconhecido", [] { return Call(Method::Get, "/lotecobv/999999"); }, 404, "LoteCobVNaoEncontrado"},
      {"webhook sem URL", [] { return Call(Method::Put, "/webhook/loja@exemplo.com.br", "{}"); }, 400,
       "WebhookOperacaoInvalida", true},
      {"webhook desconhecido", [] { return Call(Method::Get, "/webhook/outra@exemplo.com.br"); }, 404,
       "WebhookNaoEncontrado"},
      {"sem token", [] { return Call(Method::Get, "/cob", {}, false); }, 401, "", false, "WWW-Authenticate"},
      {"método errado", [&] { return Call(Method::Delete, "/cob/" + activeTxid); }, 405, "", false, "Allow"},
  };

  int right = 0;
  // Each path is sent once, in list order, and the first failed check names its fault.
  for (const auto& p : paths) {
    const Answer a = p.send();
    std::string fault;
    const std::string type = a.json.is_object() ? a.json.value("type", "") : "";
    const std::string media = a.headers.Get("Content-Type").value_or("");
    // Checks run in order: status, media type, the Problema schema, the type URL, violations,
    // header. rfind(..., 0) == 0 tests a prefix, so "application/problem+json; charset=utf-8"
    // still passes.
    if (a.status != p.status)
      fault = "status " + std::to_string(a.status);
    else if (media.rfind("application/problem+json", 0) != 0)
      fault = "Content-Type " + media;
    else if (!ApiSchemas::Official().Check("/components/schemas/Problema", a.json, "").empty())
      fault = "corpo fora do schema";
    else if (*p.type && type != std::string("https://pix.bcb.gov.br/api/v2/error/") + p.type)
      fault = "type " + type;
    else if (p.violacoes && (!a.json.contains("violacoes") || a.json["violacoes"].empty()))
      fault = "sem violacoes";
    else if (p.header && !a.headers.Contains(p.header))
      fault = std::string("sem ") + p.header;
    // right counts passing paths for the printed tally; each failure still reports on its own,
    // with up to 300 characters of the body.
    right += fault.empty();
    EXPECT_EQ(fault, "") << p.what << ": " << a.body.substr(0, 300);
  }
  std::cout << "[conformidade] caminhos de erro como a API diz: " << right << " de " << paths.size() << "\n";
}

}  // namespace
}  // namespace norvex::sim
