// The sandbox's Mercado Pago and Shipay profiles at the HTTP level: the
// payments API and the order hub, each over the sandbox's shared charges
// (operator payment, pay rules, location URL).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "pix/client/brcode/crc16.h"
#include "platform/crypto/hmac.h"
#include "platform/http/http_client.h"
#include "platform/text/base64.h"
#include "sim/psp/sandbox.h"

namespace norvex::sim {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// text keeps the raw body for failure messages, since body is nlohmann's discarded value when the
// reply is not JSON.
struct Reply {
  int status = 0;
  json body;
  std::string text;
};

class ProviderServices : public ::testing::Test {
 protected:
  // A single sandbox serves every test in this suite and its derived fixtures, so payments and
  // orders persist between tests. Tests therefore work only with ids they created and look for
  // them in listings rather than counting totals.
  static void SetUpTestSuite() {
    sandbox_ = new PspSandbox();
    sandbox_->Start();
  }
  static void TearDownTestSuite() {
    delete sandbox_;
    sandbox_ = nullptr;
  }

  // The Authorization and X-Idempotency-Key headers are added only when their arguments are
  // non-empty, so passing an empty bearer sends no credentials at all.
  static Reply Send(http::Method method, const std::string& path, const std::string& body = {},
                    const std::string& bearer = {}, const std::string& idempotencyKey = {}) {
    http::HttpClient client;
    client.Settings().caFile = sandbox_->CaFile().string();
    http::HttpRequest req{method, sandbox_->BaseUrl() + path, {}, body, body.empty() ? "" : "application/json"};
    if (!bearer.empty()) req.headers.Add("Authorization", "Bearer " + bearer);
    if (!idempotencyKey.empty()) req.headers.Add("X-Idempotency-Key", idempotencyKey);
    const http::HttpResponse res = client.Send(req);
    return {res.statusCode, json::parse(res.body, nullptr, false), res.body};
  }

  // The size assertion guards the substr calls below. Note that ASSERT inside a helper returns
  // only from the helper, not from the calling test.
  static void ExpectValidBrCode(const std::string& payload) {
    ASSERT_GT(payload.size(), 8u);
    EXPECT_EQ(payload.rfind("000201", 0), 0u) << payload;
    EXPECT_NE(payload.find("0014br.gov.bcb.pix"), std::string::npos) << payload;
    EXPECT_EQ(payload.substr(payload.size() - 8, 4), "6304") << payload;
    // The last four characters must equal the CRC16 computed over everything before them,
    // including the four-character field that precedes them.
    EXPECT_EQ(payload.substr(payload.size() - 4), CalcularCRC16BRCode(payload.substr(0, payload.size() - 4)));
  }

  // The sandbox's operator route settles a charge by id. It is used for payment ids and order ids
  // alike, and returns false on any status other than 200, such as for a cancelled charge.
  static bool Pay(const std::string& id) { return Send(http::Method::Post, "/_sandbox/pagar/" + id).status == 200; }

  static inline PspSandbox* sandbox_ = nullptr;
};

// ---- Mercado Pago ------------------------------------------------------------------

const std::string kPayments = "/mercadopago/api/v1/payments";

// amount is inserted as raw JSON number text, so a value such as "0.30000000000000004" reaches the
// server exactly as written.
std::string PaymentBody(const std::string& amount) {
  return R"({"transaction_amount":)" + amount +
         R"(,"payment_method_id":"pix","description":"Venda 7","payer":{"email":"c@exemplo.com.br",)"
         R"("first_name":"Ana","identification":{"type":"CPF","number":"12345678909"}}})";
}

class MercadoPagoProfile : public ProviderServices {
 protected:
  // Always sends the merchant's own token; tests of other tokens use Send directly.
  Reply Mp(http::Method method, const std::string& path, const std::string& body = {},
           const std::string& key = {}) const {
    return Send(method, kPayments + path, body, sandbox_->Options().mercadoPagoAccessToken, key);
  }
};

TEST_F(MercadoPagoProfile, OnlyTheMerchantsAccessTokenIsAccepted) {
  // The empty token sends no Authorization header at all, while the other token is present but
  // wrong; both are refused the same way.
  for (const std::string& token : {std::string(), std::string("APP_USR-outro")}) {
    const Reply r = Send(http::Method::Get, kPayments + "/1", {}, token);
    EXPECT_EQ(r.status, 401);
    EXPECT_EQ(r.body.value("error", ""), "unauthorized");
    EXPECT_EQ(r.body.value("status", 0), 401);
  }
}

TEST_F(MercadoPagoProfile, PaymentIsPendingWithABrCodeUntilPaidThenApproved) {
  const Reply created = Mp(http::Method::Post, "", PaymentBody("10.5"), "chave-criacao-1");
  ASSERT_EQ(created.status, 201) << created.text;
  // The payment id is a JSON number and becomes text for use in request paths.
  const std::string id = std::to_string(created.body["id"].get<long long>());
  EXPECT_EQ(created.body["status"], "pending");
  EXPECT_EQ(created.body["payment_method_id"], "pix");
  EXPECT_EQ(created.body["transaction_amount"], 10.5);
  EXPECT_EQ(created.body["payer"]["email"], "c@exemplo.com.br");
  const std::string qr = created.body["point_of_interaction"]["transaction_data"]["qr_code"];
  ExpectValidBrCode(qr);
  EXPECT_EQ(created.body["point_of_interaction"]["transaction_data"]["qr_code_base64"].get<std::string>().rfind(
                "iVBORw0KGgo", 0),
            0u)
      << "a PNG image";
  EXPECT_THAT(created.body["date_of_expiration"].get<std::string>(), MatchesRegex(".*-04:00"));

  const Reply again = Mp(http::Method::Post, "", PaymentBody("10.5"), "chave-criacao-1");
  EXPECT_EQ(again.body["id"], created.body["id"]) << "the same key gets the same payment";

  EXPECT_EQ(Mp(http::Method::Get, "/" + id).body["status"], "pending");
  ASSERT_TRUE(Pay(id)) << "the operator pays by payment id";
  const Reply paid = Mp(http::Method::Get, "/" + id);
  EXPECT_EQ(paid.body["status"], "approved");
  EXPECT_EQ(paid.body["status_detail"], "accredited");
  EXPECT_FALSE(paid.body["date_approved"].is_null());
  EXPECT_FALSE(paid.body["transaction_details"]["transaction_id"].get<std::string>().empty());
  EXPECT_TRUE(paid.body["transaction_details"]["bank_transfer_id"].is_number());
  EXPECT_TRUE(paid.body["collector_id"].is_number());
  EXPECT_FALSE(paid.body["point_of_interaction"]["transaction_data"]["bank_info"]["payer"]["long_name"]
                   .get<std::string>()
                   .empty());
}

TEST_F(MercadoPagoProfile, AmountIsKeptInCentavos) {
  // Kept in centavos, 0.30000000000000004 becomes 30 centavos and is reported back as exactly 0.3.
  const Reply created = Mp(http::Method::Post, "", PaymentBody("0.30000000000000004"));
  ASSERT_EQ(created.status, 201) << created.text;
  EXPECT_EQ(created.body["transaction_amount"], 0.3);
}

TEST_F(MercadoPagoProfile, RequestsThePaymentsApiRefuses) {
  struct Row {
    const char* name;
    std::string body;
  };
  // Each row lacks one required field or sends a wrong value; every one must get a 400 with error
  // bad_request and an array cause.
  const Row rows[] = {
      {"no amount", R"({"payment_method_id":"pix","payer":{"email":"c@exemplo.com.br"}})"},
      {"zero amount", R"({"transaction_amount":0,"payment_method_id":"pix","payer":{"email":"c@exemplo.com.br"}})"},
      {"not pix", R"({"transaction_amount":1,"payment_method_id":"visa","payer":{"email":"c@exemplo.com.br"}})"},
      {"no payer e-mail", R"({"transaction_amount":1,"payment_method_id":"pix","payer":{}})"},
      {"expired already", R"({"transaction_amount":1,"payment_method_id":"pix","payer":{"email":"c@e.com"},)"
                          R"("date_of_expiration":"2020-01-01T00:00:00.000-04:00"})"},
      {"not JSON", "transaction_amount=1"},
  };
  for (const Row& row : rows) {
    const Reply r = Mp(http::Method::Post, "", row.body);
    EXPECT_EQ(r.status, 400) << row.name;
    EXPECT_EQ(r.body.value("error", ""), "bad_request") << row.name;
    EXPECT_TRUE(r.body["cause"].is_array()) << row.name;
  }
  // An id that was never created gets a 404 with the cause code shown.
  const Reply missing = Mp(http::Method::Get, "/999");
  EXPECT_EQ(missing.status, 404);
  EXPECT_EQ(missing.body["cause"][0]["code"], 2000);
}

TEST_F(MercadoPagoProfile, RefundsHonourTheIdempotencyKeyAndTheAmountLeft) {
  const Reply created = Mp(http::Method::Post, "", PaymentBody("15.75"));
  const std::string id = std::to_string(created.body["id"].get<long long>());
  // A refund before payment is refused, so Pay must come before the refunds below.
  EXPECT_EQ(Mp(http::Method::Post, "/" + id + "/refunds", "{}", "r0").status, 400) << "not paid yet";
  ASSERT_TRUE(Pay(id));

  const Reply first = Mp(http::Method::Post, "/" + id + "/refunds", R"({"amount":5})", "r1");
  ASSERT_EQ(first.status, 201) << first.text;
  EXPECT_EQ(first.body["amount"], 5);
  EXPECT_EQ(first.body["status"], "approved");
  // Repeating key r1 returns the first refund, and the refunded total stays at 5 rather than 10.
  const Reply repeated = Mp(http::Method::Post, "/" + id + "/refunds", R"({"amount":5})", "r1");
  EXPECT_EQ(repeated.body["id"], first.body["id"]) << "the same key: the same refund, nothing refunded again";
  EXPECT_EQ(Mp(http::Method::Get, "/" + id).body["transaction_amount_refunded"], 5);

  // 15.75 minus the 5 already refunded leaves 10.75, so a refund of 11 is refused.
  EXPECT_EQ(Mp(http::Method::Post, "/" + id + "/refunds", R"({"amount":11})", "r2").status, 400) << "above the rest";
  // With no amount the refund takes what is left: 10.75. That empties the payment, so its status
  // turns to refunded, and the refused request of 11 is not counted among its refunds.
  const Reply rest = Mp(http::Method::Post, "/" + id + "/refunds", "{}", "r3");
  ASSERT_EQ(rest.status, 201) << rest.text;
  EXPECT_EQ(rest.body["amount"], 10.75) << "no amount: what is left";
  const Reply shown = Mp(http::Method::Get, "/" + id);
  EXPECT_EQ(shown.body["status"], "refunded");
  EXPECT_EQ(shown.body["refunds"].size(), 2u);
  const std::string refundId = std::to_string(first.body["id"].get<long long>());
  EXPECT_EQ(Mp(http::Method::Get, "/" + id + "/refunds/" + refundId).body["amount"], 5);
  // A refund id that this payment does not have gets a 404.
  EXPECT_EQ(Mp(http::Method::Get, "/" + id + "/refunds/1").status, 404);
}

TEST_F(MercadoPagoProfile, OnlyAPendingPaymentIsCancelled) {
  const std::string pending = std::to_string(Mp(http::Method::Post, "", PaymentBody("3")).body["id"].get<long long>());
  const std::string paid = std::to_string(Mp(http::Method::Post, "", PaymentBody("4")).body["id"].get<long long>());
  ASSERT_TRUE(Pay(paid));
  // Only the status cancelled is accepted through PUT; asking for approved is refused.
  EXPECT_EQ(Mp(http::Method::Put, "/" + pending, R"({"status":"approved"})").status, 400);
  const Reply cancelled = Mp(http::Method::Put, "/" + pending, R"({"status":"cancelled"})");
  ASSERT_EQ(cancelled.status, 200) << cancelled.text;
  EXPECT_EQ(cancelled.body["status"], "cancelled");
  EXPECT_FALSE(Pay(pending)) << "a cancelled payment cannot be paid";
  EXPECT_EQ(Mp(http::Method::Put, "/" + paid, R"({"status":"cancelled"})").status, 400);
}

TEST_F(MercadoPagoProfile, SearchListsThePaymentsCreatedInThePeriod) {
  const long long id = Mp(http::Method::Post, "", PaymentBody("2")).body["id"];
  // The window spans every date the shared sandbox could hold, so the new payment must appear in
  // it; a total equal to the result count means everything came back on one page.
  const Reply all = Mp(http::Method::Get, "/search?sort=date_created&criteria=asc&begin_date=2000-01-01T00:00:00.000Z"
                                          "&end_date=2100-01-01T00:00:00.000Z");
  ASSERT_EQ(all.status, 200) << all.text;
  std::set<long long> ids;
  for (const auto& p : all.body["results"]) ids.insert(p["id"].get<long long>());
  EXPECT_TRUE(ids.count(id));
  EXPECT_EQ(all.body["paging"]["total"], all.body["results"].size());
  // A one-day window long before any payment was created must be empty.
  const Reply none = Mp(http::Method::Get, "/search?begin_date=2000-01-01T00:00:00.000Z&end_date=2000-01-02T00:00:00.000Z");
  EXPECT_EQ(none.body["paging"]["total"], 0);
}

// ---- Shipay ------------------------------------------------------------------------

const std::string kShipay = "/shipay/staging";

// extra is appended before the closing brace, so a non-empty extra must start with a comma.
std::string Order(const std::string& extra = {}) {
  return R"({"buyer":{"cpf_cnpj":"12345678909","email":"c@exemplo.com.br","name":"Ana"},)"
         R"("items":[{"ean":"1234567890123","item_title":"Produtos Diversos","quantity":1,"sku":"D","unit_price":12.5}],)"
         R"("order_ref":"42-zozu","total":12.5,"wallet":"pix")" + extra + "}";
}

class ShipayProfile : public ProviderServices {
 protected:
  // Only the access key varies between calls; the secret and client id always come from the
  // sandbox options.
  static Reply Auth(const std::string& accessKey) {
    const SandboxOptions& o = sandbox_->Options();
    return Send(http::Method::Post, kShipay + "/pdvauth",
                json{{"access_key", accessKey}, {"secret_key", o.clientSecret}, {"client_id", o.clientId}}.dump());
  }
  // Each test gets a fresh access token; the token is empty if authentication fails, and every
  // later Call is then refused.
  void SetUp() override { token_ = Auth(sandbox_->Options().shipayAccessKey).body.value("access_token", ""); }
  Reply Call(http::Method method, const std::string& path, const std::string& body = {}) const {
    return Send(method, kShipay + path, body, token_);
  }
  std::string token_;
};

TEST_F(ShipayProfile, TokenPairFromTheCredentialsAndARefreshTokenServesOnce) {
  EXPECT_EQ(Auth("outra").status, 401);
  const Reply pair = Auth(sandbox_->Options().shipayAccessKey);
  ASSERT_EQ(pair.status, 200) << pair.text;
  const std::string refresh = pair.body["refresh_token"];
  // The refresh token is sent as the bearer itself; a successful refresh issues a new access
  // token.
  const Reply renewed = Send(http::Method::Post, kShipay + "/refresh-token", {}, refresh);
  ASSERT_EQ(renewed.status, 200) << renewed.text;
  EXPECT_NE(renewed.body["access_token"], pair.body["access_token"]);
  // The same refresh token is refused a second time, so each refresh token serves only once.
  EXPECT_EQ(Send(http::Method::Post, kShipay + "/refresh-token", {}, refresh).status, 401);
  EXPECT_EQ(Send(http::Method::Get, kShipay + "/v1/wallets", {}, "nada").status, 401);
  const Reply wallets = Send(http::Method::Get, kShipay + "/v1/wallets", {}, renewed.body["access_token"]);
  ASSERT_TRUE(wallets.body.is_array());
  EXPECT_EQ(wallets.body[0]["wallet"], "pix");
}

TEST_F(ShipayProfile, OrderIsPendingUntilPaidAndKeepsItsItems) {
  const Reply created = Call(http::Method::Post, "/order", Order());
  ASSERT_EQ(created.status, 201) << created.text;
  const std::string id = created.body["order_id"];
  // The order id is a version-4 UUID written with hyphens.
  EXPECT_THAT(id, MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
  EXPECT_EQ(created.body["status"], "pending");
  EXPECT_EQ(created.body["wallet"], "pix");
  ExpectValidBrCode(created.body["qr_code_text"]);

  const Reply pending = Call(http::Method::Get, "/order/" + id);
  EXPECT_EQ(pending.body["status"], "pending");
  EXPECT_EQ(pending.body["items"][0]["item_title"], "Produtos Diversos");
  EXPECT_EQ(pending.body["total_order"], 12.5);
  // Removing the hyphens before paying shows that the operator route accepts the order id in
  // either form.
  std::string plain = id;
  std::erase(plain, '-');
  ASSERT_TRUE(Pay(plain)) << "the operator pays by order id, with or without hyphens";
  const Reply paid = Call(http::Method::Get, "/order/" + id);
  EXPECT_EQ(paid.body["status"], "approved");
  EXPECT_FALSE(paid.body.value("wallet_payment_id", "").empty());
  EXPECT_EQ(paid.body["paid_amount"], 12.5);
}

TEST_F(ShipayProfile, OrdersWithoutWhatAnOrderNeedsAreRefused) {
  const std::string full = Order();
  struct Row {
    const char* name;
    std::string body;
  };
  const Row rows[] = {
      {"no buyer", [&] {
         json j = json::parse(full);
         j.erase("buyer");
         return j.dump();
       }()},
      {"no order_ref", R"({"buyer":{"name":"A"},"items":[{"item_title":"X","quantity":1,"unit_price":1}],)"
                       R"("total":1,"wallet":"pix"})"},
      {"no items", R"({"buyer":{"name":"A"},"items":[],"order_ref":"1-zozu","total":1,"wallet":"pix"})"},
      {"zero total", R"({"buyer":{"name":"A"},"items":[{"item_title":"X","quantity":1,"unit_price":1}],)"
                     R"("order_ref":"1-zozu","total":0,"wallet":"pix"})"},
      {"other wallet", R"({"buyer":{"name":"A"},"items":[{"item_title":"X","quantity":1,"unit_price":1}],)"
                       R"("order_ref":"1-zozu","total":1,"wallet":"picpay"})"},
  };
  for (const Row& row : rows) {
    const Reply r = Call(http::Method::Post, "/order", row.body);
    EXPECT_EQ(r.status, 400) << row.name;
    EXPECT_EQ(r.body.value("code", 0), 400) << row.name;
    EXPECT_FALSE(r.body.value("message", "").empty()) << row.name;
  }
  // The /orderv route requires an expiration; the same order with one added is accepted.
  EXPECT_EQ(Call(http::Method::Post, "/orderv", Order()).status, 400) << "a due-date order needs its expiration";
  EXPECT_EQ(Call(http::Method::Post, "/orderv", Order(R"(,"expiration":600)")).status, 201);
  // A well-formed UUID that was never issued gets a 404.
  EXPECT_EQ(Call(http::Method::Get, "/order/00000000-0000-4000-8000-000000000000").status, 404);
}

TEST_F(ShipayProfile, CancelRefundAndList) {
  const std::string pending = Call(http::Method::Post, "/order", Order()).body["order_id"];
  const Reply cancelled = Call(http::Method::Delete, "/order/" + pending);
  ASSERT_EQ(cancelled.status, 200) << cancelled.text;
  EXPECT_EQ(cancelled.body["status"], "cancelled");
  EXPECT_FALSE(Pay(pending));

  const std::string paid = Call(http::Method::Post, "/order", Order()).body["order_id"];
  ASSERT_TRUE(Pay(paid));
  // 20 is more than the 12.5 paid, so the refund is refused.
  EXPECT_EQ(Call(http::Method::Delete, "/order/" + paid + "/refund", R"({"amount":20})").status, 400);
  const Reply partial = Call(http::Method::Delete, "/order/" + paid + "/refund", R"({"amount":2.5})");
  ASSERT_EQ(partial.status, 200) << partial.text;
  EXPECT_EQ(partial.body["status"], "partial_refunded");
  // DELETE on a paid order refunds the 10 left after the 2.5, while on a pending order it only
  // cancels.
  const Reply whole = Call(http::Method::Delete, "/order/" + paid);
  EXPECT_EQ(whole.body["status"], "refunded") << "deleting a paid order refunds what is left";

  // The early start_date and a limit of 500 are there so that orders made by earlier tests on the
  // shared sandbox still let this test's two orders appear in the list.
  const Reply list = Call(http::Method::Get, "/orders/list?start_date=2000-01-01T00:00:00&limit=500");
  ASSERT_EQ(list.status, 200) << list.text;
  std::set<std::string> ids;
  for (const auto& o : list.body["data"]) ids.insert(o["order_id"].get<std::string>());
  EXPECT_TRUE(ids.count(pending) && ids.count(paid));
  EXPECT_EQ(Call(http::Method::Get, "/orders/list").status, 400) << "start_date is required";
}

// ---- PixPDV ------------------------------------------------------------------------

const std::string kPixPdv = "/pixpdv/api/api-h/v1";

class PixPdvProfile : public ProviderServices {
 protected:
  // A request signed as the API wants it, or with the credentials given.
  static Reply Call(http::Method method, const std::string& path, const std::string& body = {},
                    const std::string& credentials = {}, const std::string& secret = {}) {
    const SandboxOptions& o = sandbox_->Options();
    http::HttpClient client;
    client.Settings().caFile = sandbox_->CaFile().string();
    http::HttpRequest req{method, sandbox_->BaseUrl() + kPixPdv + path, {}, body, body.empty() ? "" : "application/json"};
    req.headers.Add("Authorization",
                    "Basic " + text::Base64Encode(credentials.empty() ? o.pixPdvCnpj + ":" + o.pixPdvToken : credentials));
    // The Json-Hash header is sent only with a body, so GET requests carry credentials but no
    // signature.
    if (!body.empty()) req.headers.Add("Json-Hash", crypto::HmacSha256Hex(secret.empty() ? o.clientSecret : secret, body));
    const http::HttpResponse res = client.Send(req);
    return {res.statusCode, json::parse(res.body, nullptr, false), res.body};
  }
};

TEST_F(PixPdvProfile, EveryRequestIsAuthenticatedAndEveryBodySigned) {
  const Reply wrongToken = Call(http::Method::Get, "/saldo", {}, sandbox_->Options().pixPdvCnpj + ":outro");
  EXPECT_EQ(wrongToken.status, 401);
  EXPECT_EQ(wrongToken.body["error"]["code"], 401);
  // The credentials are right here; only the key used for the signature differs, and that alone
  // must cause a 401.
  EXPECT_EQ(Call(http::Method::Post, "/qrdinamico", R"({"valor":1})", {}, "outro-segredo").status, 401)
      << "a body signed with another secret";
  const Reply status = Call(http::Method::Post, "/statustoken", json{{"cnpj", sandbox_->Options().pixPdvCnpj}}.dump());
  ASSERT_EQ(status.status, 200) << status.text;
  EXPECT_EQ(status.body["data"]["cnpj"], sandbox_->Options().pixPdvCnpj);
  EXPECT_FALSE(status.body["data"].value("nome", "").empty());
}

TEST_F(PixPdvProfile, DynamicQrIsCreatedPaidInHomologationAndRefunded) {
  // A zero amount is refused before any QR code is created.
  EXPECT_EQ(Call(http::Method::Post, "/qrdinamico", R"({"valor":0})").status, 400);
  const Reply created = Call(http::Method::Post, "/qrdinamico", R"({"valor":7.5,"minutos":10,"imagem":true})");
  ASSERT_EQ(created.status, 200) << created.text;
  const std::string id = created.body["data"]["qrcodeId"];
  ExpectValidBrCode(created.body["data"]["qrcode"]);
  EXPECT_EQ(created.body["data"]["qrcodeBase64"].get<std::string>().rfind("iVBORw0KGgo", 0), 0u);
  EXPECT_EQ(Call(http::Method::Get, "/qrstatus?qrcodeid=" + id).body["data"]["status"], "CREATED");
  EXPECT_EQ(Call(http::Method::Post, "/qrrefund", json{{"qrcodeId", id}}.dump()).status, 400) << "not paid yet";

  // This profile's own homologation route approves the QR code, instead of the sandbox operator's
  // payment route.
  ASSERT_EQ(Call(http::Method::Post, "/qrsimulateapproved", json{{"qrcodeId", id}}.dump()).status, 200);
  const Reply paid = Call(http::Method::Get, "/qrstatus?qrcodeid=" + id);
  EXPECT_EQ(paid.body["data"]["status"], "APPROVED");
  EXPECT_FALSE(paid.body["data"].value("endToEndId", "").empty());
  EXPECT_EQ(paid.body["data"]["sender"]["valor"], 7.5);
  // Checked with at least 7.5 rather than equal, since the balance may include amounts from other
  // tests on the shared sandbox.
  EXPECT_GE(Call(http::Method::Get, "/saldo").body["data"]["total"].get<double>(), 7.5);

  const Reply refund = Call(http::Method::Post, "/qrrefund", json{{"qrcodeId", id}}.dump());
  ASSERT_EQ(refund.status, 200) << refund.text;
  EXPECT_FALSE(refund.body["data"].value("refundId", "").empty());
  EXPECT_EQ(Call(http::Method::Get, "/qrstatus?qrcodeid=" + id).body["data"]["status"], "REFUNDED");
  // After one full refund the QR code is REFUNDED, and a second refund is refused.
  EXPECT_EQ(Call(http::Method::Post, "/qrrefund", json{{"qrcodeId", id}}.dump()).status, 400) << "refunded once";
  EXPECT_EQ(Call(http::Method::Get, "/qrstatus?qrcodeid=nenhum").status, 404);
}

}  // namespace
}  // namespace norvex::sim
