// The rules of the Pix API that the sandbox keeps beyond the shape of its
// bodies: real time, separate txid spaces, revisions, refunds seen in the
// charge, locations and their signed payload, batches and mutual TLS.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <openssl/ecdsa.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <thread>

#include "platform/text/base64.h"
#include "sim/psp/api_schemas.h"
#include "sim/psp/sandbox_store.h"
#include "tests/sim/psp/api_client.h"

namespace norvex::sim {
namespace {

using namespace testing;
using http::Method;
using ::testing::HasSubstr;
using Json = nlohmann::json;

// A fresh txid on each call keeps the charges of one test apart from those of every other test.
std::string NewTxid() { return "REGRA" + RandomAlnum(27); }

class SandboxRules : public ::testing::Test {
 protected:
  // Each test gets its own started sandbox and an authenticated client. api_ is declared after
  // sandbox_, so it is built from a sandbox that already exists.
  void SetUp() override {
    sandbox_.Start();
    api_.Authenticate();
  }
  PspSandbox sandbox_;
  ApiClient api_{sandbox_};
};

TEST_F(SandboxRules, AnExpiredChargeCannotBePaid) {
  const std::string txid = NewTxid();
  ASSERT_EQ(api_.Call(Method::Put, "/cob/" + txid,
                      R"({"calendario":{"expiracao":1},"valor":{"original":"1.00"},"chave":"k"})")
                .status,
            201);
  // 1100 ms outlasts the 1-second expiracao, so the charge has expired in real time.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  // Neither the in-process MarkPaid nor the HTTP pay route can pay an expired charge, and its
  // status stays ATIVA rather than changing.
  EXPECT_FALSE(sandbox_.MarkPaid(txid));
  EXPECT_EQ(api_.Url(Method::Post, sandbox_.BaseUrl() + "/_sandbox/pagar/" + txid).status, 404);
  EXPECT_EQ(api_.Call(Method::Get, "/cob/" + txid).json["status"], "ATIVA");
}

TEST_F(SandboxRules, TokenAnswersAreNotCachedAndTheStandardProfileWantsAForm) {
  const Answer token = api_.Token();
  ASSERT_EQ(token.status, 200);
  EXPECT_EQ(token.headers.Get("Cache-Control").value_or(""), "no-store");
  // The default token request is sent as a form. A JSON body with the same grant is refused with
  // 400.
  EXPECT_EQ(api_.Token(R"({"grant_type":"client_credentials"})", "application/json").status, 400);
}

TEST_F(SandboxRules, ChargesGetTheApisDefaults) {
  const Answer cob = api_.Call(Method::Post, "/cob", R"({"calendario":{},"valor":{"original":"1.00"},"chave":"k"})");
  ASSERT_EQ(cob.status, 201) << cob.body;
  // An empty calendario gets an expiracao of 86400 seconds, which is one day.
  EXPECT_EQ(cob.json["calendario"]["expiracao"], 86400);
  const Answer cobv = api_.Call(Method::Put, "/cobv/" + NewTxid(), Cobv(Day(3)));
  ASSERT_EQ(cobv.status, 201) << cobv.body;
  // The due-date charge comes back with validadeAposVencimento 30 and a recebedor filled in.
  EXPECT_EQ(cobv.json["calendario"]["validadeAposVencimento"], 30);
  EXPECT_TRUE(cobv.json.contains("recebedor"));
}

TEST_F(SandboxRules, ImmediateAndDueDateChargesHaveSeparateTxids) {
  const std::string txid = NewTxid();
  ASSERT_EQ(api_.Call(Method::Put, "/cob/" + txid, kCob).status, 201);
  // The same txid is accepted under cobv after cob, and each path returns its own amount: 37.00
  // for kCob and 50.00 for Cobv.
  ASSERT_EQ(api_.Call(Method::Put, "/cobv/" + txid, Cobv(Day(1))).status, 201);
  EXPECT_EQ(api_.Call(Method::Get, "/cob/" + txid).json["valor"]["original"], "37.00");
  EXPECT_EQ(api_.Call(Method::Get, "/cobv/" + txid).json["valor"]["original"], "50.00");
}

TEST_F(SandboxRules, EveryRevisionCanBeConsulted) {
  const std::string txid = NewTxid();
  ASSERT_EQ(api_.Call(Method::Put, "/cob/" + txid, kCob).status, 201);
  ASSERT_EQ(api_.Call(Method::Patch, "/cob/" + txid, R"({"valor":{"original":"40.00"}})").status, 200);
  const struct {
    const char* query;
    int revisao;
    const char* amount;
  } cases[] = {{"", 1, "40.00"}, {"?revisao=0", 0, "37.00"}, {"?revisao=1", 1, "40.00"}};
  for (const auto& c : cases) {
    const Answer a = api_.Call(Method::Get, "/cob/" + txid + c.query);
    ASSERT_EQ(a.status, 200) << c.query;
    EXPECT_EQ(a.json["revisao"], c.revisao) << c.query;
    EXPECT_EQ(a.json["valor"]["original"], c.amount) << c.query;
  }
}

TEST_F(SandboxRules, RefundsShowInsideTheChargeAndAddUpToThePixAtMost) {
  const std::string txid = NewTxid();
  ASSERT_EQ(api_.Call(Method::Put, "/cob/" + txid, kCob).status, 201);
  ASSERT_TRUE(sandbox_.MarkPaid(txid));
  const std::string e2eid = api_.Call(Method::Get, "/cob/" + txid).json["pix"][0]["endToEndId"];
  const struct {
    const char* id;
    const char* amount;
    int status;
  } refunds[] = {{"D1", "30.00", 201}, {"D2", "7.01", 400}, {"D2", "7.00", 201}, {"D3", "0.01", 400}};
  for (const auto& r : refunds)
    EXPECT_EQ(
        api_.Call(Method::Put, "/pix/" + e2eid + "/devolucao/" + r.id, std::string(R"({"valor":")") + r.amount + "\"}")
            .status,
        r.status)
        << r.id << " " << r.amount;
  const Json charge = api_.Call(Method::Get, "/cob/" + txid).json;
  // Only the two accepted refunds appear in the charge's pix entry, in order, and the /pix view
  // returns the same list.
  ASSERT_EQ(charge["pix"][0]["devolucoes"].size(), 2u);
  EXPECT_EQ(charge["pix"][0]["devolucoes"][1]["id"], "D2");
  EXPECT_EQ(api_.Call(Method::Get, "/pix/" + e2eid).json["devolucoes"], charge["pix"][0]["devolucoes"]);
}

// Turns base64url into standard base64: - and _ become + and /, then = pads the text to a multiple
// of 4. For example, 43 characters get one =. A failed decode gives an empty string.
std::string FromBase64Url(std::string text) {
  for (char& c : text) c = c == '-' ? '+' : c == '_' ? '/' : c;
  while (text.size() % 4) text += '=';
  return text::Base64Decode(text).value_or("");
}

// Checks an ES256 JWS with the key of the set its header names.
bool SignedBy(const std::string& jws, const Json& keySet) {
  // The signature is the last segment, and everything before the last dot is the signed input.
  const auto dot2 = jws.rfind('.');
  const std::string raw = FromBase64Url(jws.substr(dot2 + 1));
  // Only the first key of the set and the first certificate of its x5c chain are used.
  const std::string der = text::Base64Decode(keySet["keys"][0]["x5c"][0].get<std::string>()).value_or("");
  const unsigned char* p = reinterpret_cast<const unsigned char*>(der.data());
  X509* cert = d2i_X509(nullptr, &p, static_cast<long>(der.size()));
  // An ES256 JWS signature is the raw 32-byte r followed by the 32-byte s, so any length other
  // than 64 fails before parsing.
  if (!cert || raw.size() != 64) return false;
  ECDSA_SIG* sig = ECDSA_SIG_new();
  // OpenSSL verifies ECDSA signatures in DER. r and s are therefore loaded as big numbers into an
  // ECDSA_SIG, which takes them over, and then re-encoded.
  ECDSA_SIG_set0(sig, BN_bin2bn(reinterpret_cast<const unsigned char*>(raw.data()), 32, nullptr),
                 BN_bin2bn(reinterpret_cast<const unsigned char*>(raw.data()) + 32, 32, nullptr));
  unsigned char* sigDer = nullptr;
  const int sigSize = i2d_ECDSA_SIG(sig, &sigDer);
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  const std::string input = jws.substr(0, dot2);
  // Hashes the header.payload text with SHA-256 and checks it against the certificate's public
  // key.
  const bool ok = EVP_DigestVerifyInit(ctx, nullptr, EVP_sha256(), nullptr, X509_get0_pubkey(cert)) == 1 &&
                  EVP_DigestVerify(ctx, sigDer, static_cast<std::size_t>(sigSize),
                                   reinterpret_cast<const unsigned char*>(input.data()), input.size()) == 1;
  EVP_MD_CTX_free(ctx);
  OPENSSL_free(sigDer);
  ECDSA_SIG_free(sig);
  X509_free(cert);
  return ok;
}

TEST_F(SandboxRules, TheLocationUrlServesTheSignedPayload) {
  const struct {
    const char* kind;
    std::string body;
    const char* pathTemplate;
  } cases[] = {{"cob", kCob, "/{pixUrlAccessToken}"}, {"cobv", Cobv(Day(2)), "/cobv/{pixUrlAccessToken}"}};
  for (const auto& c : cases) {
    const std::string txid = NewTxid();
    const Answer created = api_.Call(Method::Put, std::string("/") + c.kind + "/" + txid, c.body);
    ASSERT_EQ(created.status, 201) << created.body;
    const Answer jws = api_.Url(Method::Get, "https://" + created.json["location"].get<std::string>(), {}, false);
    ASSERT_EQ(jws.status, 200) << jws.body;
    EXPECT_EQ(jws.headers.Get("Content-Type").value_or(""), "application/jose");
    // The header is the first segment, and its jku names the URL of the key set used for
    // verifying.
    const Json header = Json::parse(FromBase64Url(jws.body.substr(0, jws.body.find('.'))));
    EXPECT_EQ(header["alg"], "ES256");
    const Answer keys = api_.Url(Method::Get, header["jku"].get<std::string>(), {}, false);
    ASSERT_EQ(keys.status, 200) << keys.body;
    EXPECT_TRUE(SignedBy(jws.body, keys.json)) << c.kind;
    const auto dot1 = jws.body.find('.');
    // The payload is the middle segment, between the first dot and the last dot.
    const Json payload = Json::parse(FromBase64Url(jws.body.substr(dot1 + 1, jws.body.rfind('.') - dot1 - 1)));
    EXPECT_EQ(payload["txid"], txid);
    const auto violations =
        ApiSchemas::Official().Check(ApiSchemas::ResponseSchema(c.pathTemplate, "get", 200), payload, c.kind);
    EXPECT_TRUE(violations.empty()) << c.kind << ": " << violations.front().propriedade << " "
                                    << violations.front().razao;
  }
  // An access token that matches nothing gets 404 with a problem type naming
  // CobPayloadNaoEncontrado.
  const Answer unknown = api_.Url(Method::Get, sandbox_.BaseUrl() + "/qr/v2/nada", {}, false);
  EXPECT_EQ(unknown.status, 404);
  EXPECT_THAT(unknown.json.value("type", ""), HasSubstr("CobPayloadNaoEncontrado"));
}

TEST_F(SandboxRules, LocationsAreLinkedOnceAndUnlinked) {
  const Answer created = api_.Call(Method::Post, "/loc", R"({"tipoCob":"cob"})");
  const Json loc = created.json;
  // The Location header ends with the numeric id as JSON prints it.
  EXPECT_THAT(created.headers.Get("Location").value_or(""), ::testing::EndsWith("/v2/loc/" + loc["id"].dump()));
  const Json locV = api_.Call(Method::Post, "/loc", R"({"tipoCob":"cobv"})").json;
  const auto withLoc = [](const Json& id) {
    return R"({"calendario":{"expiracao":600},"valor":{"original":"2.00"},"chave":"k","loc":{"id":)" + id.dump() + "}}";
  };
  const std::string txid = NewTxid();
  const Answer linked = api_.Call(Method::Put, "/cob/" + txid, withLoc(loc["id"]));
  ASSERT_EQ(linked.status, 201) << linked.body;
  EXPECT_EQ(linked.json["location"], loc["location"]);
  const struct {
    const char* what;
    Json id;
  } refused[] = {{"in use", loc["id"]}, {"of a due-date charge", locV["id"]}, {"unknown", 999999}};
  for (const auto& r : refused) {
    const Answer a = api_.Call(Method::Put, "/cob/" + NewTxid(), withLoc(r.id));
    EXPECT_EQ(a.status, 400) << r.what;
    EXPECT_EQ(a.json["violacoes"][0]["propriedade"], "cob.loc.id") << r.what;
  }
  EXPECT_EQ(api_.Call(Method::Get, "/loc/" + loc["id"].dump()).json["txid"], txid);
  // Deleting the txid link frees the location and removes location from the charge.
  const Answer unlinked = api_.Call(Method::Delete, "/loc/" + loc["id"].dump() + "/txid");
  ASSERT_EQ(unlinked.status, 200);
  EXPECT_FALSE(unlinked.json.contains("txid"));
  EXPECT_FALSE(api_.Call(Method::Get, "/cob/" + txid).json.contains("location"));
  const Answer listed =
      api_.Call(Method::Get, "/loc?inicio=2000-01-01T00:00:00Z&fim=2999-01-01T00:00:00Z&tipoCob=cobv");
  ASSERT_EQ(listed.json["loc"].size(), 1u);
  EXPECT_EQ(listed.json["loc"][0]["id"], locV["id"]);
}

TEST_F(SandboxRules, ABatchDeniesOnlyTheChargesThatBreakTheRules) {
  const std::string good = NewTxid(), late = NewTxid();
  Json batch = {{"descricao", "Mensalidades"}, {"cobsv", Json::array()}};
  // Each charge gets its txid inside the batch body. The Day(-2) charge is the one expected to be
  // denied.
  for (const auto& [txid, due] : {std::pair{good, Day(5)}, std::pair{late, Day(-2)}}) {
    Json cob = Json::parse(Cobv(due));
    cob["txid"] = txid;
    batch["cobsv"].push_back(cob);
  }
  // 202 means the batch is accepted even though one charge in it breaks the rules.
  ASSERT_EQ(api_.Call(Method::Put, "/lotecobv/7", batch.dump()).status, 202);
  const Json stored = api_.Call(Method::Get, "/lotecobv/7").json;
  ASSERT_EQ(stored["cobsv"].size(), 2u);
  EXPECT_EQ(stored["cobsv"][0]["status"], "CRIADA");
  EXPECT_EQ(stored["cobsv"][1]["status"], "NEGADA");
  EXPECT_THAT(stored["cobsv"][1]["problema"]["type"].get<std::string>(), HasSubstr("CobVOperacaoInvalida"));
  // The denied charge was never stored, so filtering by loteCobVId lists only the created one.
  EXPECT_EQ(api_.Call(Method::Get, "/cobv/" + late).status, 404);
  const Json listed =
      api_.Call(Method::Get, "/cobv?inicio=2000-01-01T00:00:00Z&fim=2999-01-01T00:00:00Z&loteCobVId=7").json;
  ASSERT_EQ(listed["cobs"].size(), 1u);
  EXPECT_EQ(listed["cobs"][0]["txid"], good);
  // Resending batch 7 with a different charge list is refused with LoteCobVOperacaoInvalida.
  batch["cobsv"].erase(1);
  EXPECT_EQ(api_.Call(Method::Put, "/lotecobv/7", batch.dump()).json.value("type", ""),
            "https://pix.bcb.gov.br/api/v2/error/LoteCobVOperacaoInvalida")
      << "a batch keeps its charges";
}

TEST(SandboxMutualTls, ARequestWithoutTheClientCertificateIsDenied) {
  SandboxOptions o;
  // With this option, a client that presents no certificate gets 403 AcessoNegado as a
  // problem+json body.
  o.requireClientCertificate = true;
  PspSandbox sandbox(o);
  sandbox.Start();
  const Answer a = ApiClient(sandbox).Call(Method::Get, "/cob/" + NewTxid());
  EXPECT_EQ(a.status, 403);
  EXPECT_EQ(a.json.value("type", ""), "https://pix.bcb.gov.br/api/v2/error/AcessoNegado");
  EXPECT_THAT(a.headers.Get("Content-Type").value_or(""), HasSubstr("application/problem+json"));
}

}  // namespace
}  // namespace norvex::sim
