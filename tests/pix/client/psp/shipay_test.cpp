// The Shipay adapter: its records, the order built for a charge, the token
// cycle, its own order operations and the client's standard operations
// carried over HTTPS. The sale cycle runs against the PSP sandbox's Shipay
// profile; the answers the sandbox never gives (other wallets, an account
// without wallets, the due-date order fallback, a token without refresh
// token, malformed answers) come from a scripted stand-in on loopback.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "loopback_server.h"
#include "pix/client/brcode/pix_qrcode.h"
#include "pix/client/core/endpoints.h"
#include "pix/client/psp/provider_hosts.h"
#include "pix/client/psp/psp_shipay.h"
#include "pix/client/schemas/pix_helpers.h"
#include "sim/psp/sandbox.h"
#include "test_pki.h"

namespace norvex::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// kTxId is kOrderId without its hyphens; the adapter turns one into the other, as the sandbox test
// checks with FormatarComoGUID.
constexpr char kOrderId[] = "3f1c2b7e-1a2b-4c3d-8e9f-0a1b2c3d4e5f";
constexpr char kTxId[] = "3f1c2b7e1a2b4c3d8e9f0a1b2c3d4e5f";
// kLocation goes into the dynamic QR code, and tests compare the charge's location with it and its
// pixCopiaECola with QrCode().
constexpr char kLocation[] = "pix.example.com/qr/v2/3f1c2b7e";
// The tests check that neither token in this answer ever shows up in the log.
constexpr char kAuthAnswer[] = R"({"access_token":"tok-1","refresh_token":"ref-1"})";

// The QR code is built from kLocation, so the adapter can read the location back out of
// qr_code_text.
std::string QrCode() {
  TZOZuPIXQRCodeDinamico qr;
  qr.SetMerchantName("LOJA EXEMPLO");
  qr.SetMerchantCity("SAO PAULO");
  qr.SetURL(kLocation);
  return qr.AsString();
}

// The answer to POST /order has no expiration_date, which is why a created charge reports 3600
// seconds.
std::string CreatedJson() {
  return std::string(R"({"order_id":")") + kOrderId + R"(","status":"pending","pix_psp":"Banco X",)" +
         R"("qr_code":"iVBORw0KGgo=","qr_code_text":")" + QrCode() + R"(","wallet":"pix"})";
}

// Only status and wallet_payment_id vary. balance is 1575 cents, the same as total_order 15.75,
// and the order runs from 10:00 to 10:30, which a query reports as 1800 seconds.
std::string InfoJson(const std::string& status, const std::string& payment = "") {
  return std::string(R"({"order_id":")") + kOrderId + R"(","status":")" + status +
         R"(","total_order":15.75,"paid_amount":15.75,"wallet":"pix","pix_psp":"Banco X",)"
         R"("wallet_payment_id":")" + payment + R"(","message":"ok","balance":1575,)"
         R"("created_at":"2026-12-13T10:00:00.000Z","expiration_date":"2026-12-13T10:30:00.000Z",)"
         R"("payment_date":"2026-12-13T10:05:00.000Z"})";
}

// The second order is expired, has no payment date and an empty payment id, and its total_order of
// 2 reads as 20000 ten-thousandths.
constexpr char kListJson[] =
    R"({"count":2,"offset":0,"total":2,"data":[)"
    R"({"order_id":"3f1c2b7e-1a2b-4c3d-8e9f-0a1b2c3d4e5f","status":"approved","customer_name":"Maria",)"
    R"("order_created_at":"2026-12-13T10:00:00.000Z","order_payment_date":"2026-12-13T10:05:00.000Z",)"
    R"("total_order":15.75,"wallet_payment_id":"E1234"},)"
    R"({"order_id":"aaaaaaaa-1a2b-4c3d-8e9f-0a1b2c3d4e5f","status":"expired","customer_name":"Jose",)"
    R"("order_created_at":"2026-12-13T11:00:00.000Z","total_order":2,"wallet_payment_id":""}]})";

// One request as the server received it; query is rebuilt from the parsed parameters, not copied
// from the raw URL.
struct SeenRequest {
  std::string method, path, query, authorization, orderType, body;
};

struct Answer {
  int code = 200;
  std::string body;
};

// The order API: every "METHOD path" answers what the test set for it (404 when nothing).
class FakeShipay {
 public:
  // The server uses the shared test PKI's certificate, and the fixture makes the client trust it
  // through TestPki's caFile.
  FakeShipay() : server_(ServerTls{TestPki::Shared().serverCertFile, TestPki::Shared().serverKeyFile, {}}) {
    // The default answers cover a whole sale; each test overwrites only the routes it needs with
    // Set.
    Set("POST /pdvauth", 200, kAuthAnswer);
    Set("POST /refresh-token", 200, R"({"access_token":"tok-2","refresh_token":"ref-2"})");
    Set("GET /v1/wallets", 200, R"([{"wallet":"picpay","Active":true},{"wallet":"pix","Active":true}])");
    Set("POST /order", 201, CreatedJson());
    Set(std::string("GET /order/") + kOrderId, 200, InfoJson("pending"));
    Set(std::string("DELETE /order/") + kOrderId, 200, InfoJson("cancelled"));
    Set(std::string("DELETE /order/") + kOrderId + "/refund", 200, InfoJson("refunded", "E1234"));
    Set("GET /orders/list", 200, kListJson);
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
      // httplib answers on its own threads while the test reads seen_ and calls Set, so every
      // access goes through m_.
      std::lock_guard lock(m_);
      std::string query;
      // httplib keeps the parameters in a multimap sorted by name, so the query rebuilt here is in
      // alphabetical order and not in the order the client sent.
      for (const auto& [name, value] : req.params) query += (query.empty() ? "" : "&") + name + "=" + value;
      seen_.push_back({req.method, req.path, query, req.get_header_value("Authorization"),
                       req.get_header_value("x-shipay-order-type"), req.body});
      // Routes match on the exact "METHOD path" text; the query string is not part of req.path.
      const auto it = answers_.find(req.method + " " + req.path);
      res.status = it == answers_.end() ? 404 : it->second.code;
      // A route with no answer set gets 404 with this message, which ErrorAnswers expects in
      // OrderError and Problema.
      const std::string body = it == answers_.end() ? R"({"code":404,"message":"Pedido não encontrado"})"
                                                    : it->second.body;
      // An answer set with an empty body sends no content at all.
      if (!body.empty()) res.set_content(body, "application/json");
    };
    auto& r = server_.Routes();
    // The ".*" patterns send every path of these four methods to the one handler; no route is
    // registered for any other method.
    r.Get(".*", handler);
    r.Post(".*", handler);
    r.Delete(".*", handler);
    r.Patch(".*", handler);
    // Routes are registered before Start, so no request can arrive before they exist.
    server_.Start();
  }

  std::string BaseUrl() const { return server_.Url(""); }
  void Set(const std::string& route, int code, std::string body) {
    std::lock_guard lock(m_);
    answers_[route] = {code, std::move(body)};
  }
  std::vector<SeenRequest> Seen() const {
    std::lock_guard lock(m_);
    return seen_;
  }
  SeenRequest Last() const {
    std::lock_guard lock(m_);
    // With nothing seen yet, Last returns an empty request, so comparisons against it fail instead
    // of reading past the end.
    return seen_.empty() ? SeenRequest{} : seen_.back();
  }
  std::vector<std::string> Paths() const {
    std::lock_guard lock(m_);
    std::vector<std::string> out;
    for (const auto& r : seen_) out.push_back(r.method + " " + r.path);
    return out;
  }
  // Only the record of requests is cleared; the answers set so far stay in place.
  void Forget() {
    std::lock_guard lock(m_);
    seen_.clear();
  }

 private:
  LoopbackServer server_;
  mutable std::mutex m_;
  std::vector<SeenRequest> seen_;
  std::map<std::string, Answer> answers_;
};

// Lets a test make the token expire.
class ShipayDeTeste : public TZOZuPSPShipay {
 public:
  // Setting the expiry a minute in the past makes the next call renew the token.
  void ExpirarToken() { fpValidadeToken = IncSecond(Now(), -60); }
};

class ShipayTest : public ::testing::Test {
 protected:
  // savedHost_ is declared before provider_, so it holds the old staging host before the body
  // redirects Shipay to this server; the destructor puts it back.
  ShipayTest() : savedHost_(ProviderHost(PixProvider::Shipay, "staging")) {
    SetProviderHost(PixProvider::Shipay, "staging", provider_.BaseUrl());
    cd_.ArquivoCA = TestPki::Shared().caFile.string();
    cd_.NivelLog = 4;
    cd_.QuandoGravarLog = [this](const std::string& line, bool& handled) {
      log_ += line + "\n";
      // Setting handled to true tells the client the line was taken care of here.
      handled = true;
    };
    psp_.SetZOZuPixCD(&cd_);
    psp_.SetClientID("cliente-1");
    psp_.SetSecretKey("segredo-1");
    psp_.SetAccessKey("chave-1");
  }
  ~ShipayTest() override { SetProviderHost(PixProvider::Shipay, "staging", savedHost_); }

  // The amount is 157500 ten-thousandths, that is 15.75, and each name/value pair becomes one
  // entry of infoAdicionais; the default pair gives order_ref "123".
  void FillCharge(const std::vector<std::pair<std::string, std::string>>& infos = {{"order_ref", "123"}}) {
    auto& cob = psp_.epCob().CobSolicitada;
    cob.calendario.expiracao = 3600;
    cob.valor.original = Currency::FromTenThousandths(157500);
    cob.devedor.SetNome("Maria Souza");
    cob.devedor.SetCpf("123.456.789-09");
    for (const auto& [nome, valor] : infos) {
      auto& info = cob.infoAdicionais.New();
      info.SetNome(nome);
      info.SetValor(valor);
    }
  }

  // The body of the last order sent.
  const json::Document SentOrder() const {
    // The last POST /order body wins; last_ is mutable so this const method can keep it, and if no
    // order was posted it still holds the previous body.
    for (const auto& r : provider_.Seen())
      if (r.method == "POST" && r.path == "/order") last_ = r.body;
    return json::Document::Parse(last_);
  }

  std::string savedHost_;
  FakeShipay provider_;
  std::string log_;
  TZOZuPixCD cd_;
  // psp_ is declared after log_ and cd_, so it is destroyed first and its log lines still reach a
  // live log_.
  ShipayDeTeste psp_;
  mutable std::string last_;
};

// ---- the standard operations over the order API ------------------------------------

TEST_F(ShipayTest, ChargeCycleCreateConsultPayRefund) {
  FillCharge();
  // The txid passed in is not used for the charge: the generated txid comes from the answer's
  // order_id, as checked below.
  ASSERT_TRUE(psp_.epCob().CriarCobrancaImediata("TXIDDOCLIENTE0123456789ABCDEF"))
      << psp_.epCob().Problema().detail;
  // The client authenticates first, then reads the wallets, then posts the order.
  EXPECT_EQ(provider_.Paths(), (std::vector<std::string>{"POST /pdvauth", "GET /v1/wallets", "POST /order"}));
  const SeenRequest auth = provider_.Seen().front();
  EXPECT_EQ(auth.body, R"({"access_key":"chave-1","secret_key":"segredo-1","client_id":"cliente-1"})");
  // Only the authentication request goes without Authorization; all later ones are checked further
  // down.
  EXPECT_EQ(auth.authorization, "");

  const json::Document order = SentOrder();
  // The reference "123" is sent with the "-zozu" suffix added.
  EXPECT_EQ(order.Root().GetString("order_ref"), "123-zozu");
  EXPECT_EQ(order.Root().GetString("wallet"), "pix") << "several wallets, one named pix";
  EXPECT_EQ(order.Root().GetObject("buyer").GetString("cpf_cnpj"), "12345678909");
  EXPECT_EQ(order.Root().GetObject("buyer").GetString("name"), "Maria Souza");
  EXPECT_EQ(order.Root().GetString("total"), "15.75");
  ASSERT_EQ(order.Root().GetArray("items").Size(), 1u);
  const json::ObjectView item = order.Root().GetArray("items").At(0);
  // With no items given, one default item is sent: its ean ends in the check digit from
  // DefaultItemEan, and its unit price equals the charge's total.
  EXPECT_EQ(item.GetString("ean"), "2000010000005");
  EXPECT_EQ(item.GetString("item_title"), "Item Vendido");
  EXPECT_EQ(item.GetString("sku"), "00001");
  EXPECT_EQ(item.GetString("unit_price"), "15.75");
  EXPECT_EQ(item.GetInteger("quantity"), 1);

  const TZOZuPIXCobGerada& gerada = psp_.epCob().CobGerada;
  EXPECT_EQ(gerada.txId(), kTxId);
  EXPECT_EQ(gerada.status, TZOZuPIXStatusCobranca::stcATIVA);
  EXPECT_EQ(gerada.calendario.expiracao, 3600) << "an order without expiration_date lasts an hour";
  EXPECT_EQ(gerada.pixCopiaECola, QrCode());
  EXPECT_EQ(gerada.location, kLocation);
  EXPECT_EQ(gerada.loc.tipoCob, TZOZuPIXTipoCobranca::tcoCob);
  EXPECT_EQ(gerada.valor.original, Currency::FromTenThousandths(157500));
  EXPECT_EQ(gerada.devedor.cpf(), "12345678909");
  ASSERT_NE(gerada.infoAdicionais.Find("order_ref"), nullptr);
  EXPECT_EQ(gerada.infoAdicionais.Find("order_ref")->valor(), "123-zozu");
  // The provider's pix_psp from the creation answer is stored as one more extra info.
  EXPECT_EQ(gerada.infoAdicionais.Find("pix_psp")->valor(), "Banco X");

  // The 32-character txid goes back with its hyphens.
  ASSERT_TRUE(psp_.epCob().ConsultarCobrancaImediata(kTxId));
  EXPECT_EQ(provider_.Last().method, "GET");
  EXPECT_EQ(provider_.Last().path, std::string("/order/") + kOrderId);
  EXPECT_EQ(psp_.epCob().CobCompleta.status, TZOZuPIXStatusCobranca::stcATIVA);
  EXPECT_EQ(psp_.epCob().CobCompleta.pix.Count(), 0u);
  // The order's created_at of 10:00 and expiration_date of 10:30 give 1800 seconds.
  EXPECT_EQ(psp_.epCob().CobCompleta.calendario.expiracao, 1800);

  // An approved answer with a wallet_payment_id yields one pix whose endToEndId is that id and
  // whose value is the 15.75 total.
  provider_.Set(std::string("GET /order/") + kOrderId, 200, InfoJson("approved", "E1234"));
  ASSERT_TRUE(psp_.epCob().ConsultarCobrancaImediata(kTxId));
  const TZOZuPIXCobCompleta& paga = psp_.epCob().CobCompleta;
  EXPECT_EQ(paga.status, TZOZuPIXStatusCobranca::stcCONCLUIDA);
  ASSERT_EQ(paga.pix.Count(), 1u);
  EXPECT_EQ(paga.pix.Items(0).endToEndId(), "E1234");
  EXPECT_EQ(paga.pix.Items(0).valor, Currency::FromTenThousandths(157500));
  // The balance of 1575 in cents becomes 157500 ten-thousandths.
  EXPECT_EQ(psp_.OrderInfo.balance, Currency::FromTenThousandths(157500)) << "balance comes in cents";

  // 50000 ten-thousandths is 5, so the refund body below is {"amount":5}.
  psp_.epPix().DevolucaoSolicitada.valor = Currency::FromTenThousandths(50000);
  ASSERT_TRUE(psp_.epPix().SolicitarDevolucaoPix(kOrderId, "")) << psp_.epPix().Problema().detail;
  const SeenRequest refund = provider_.Last();
  EXPECT_EQ(refund.method, "DELETE");
  EXPECT_EQ(refund.path, std::string("/order/") + kOrderId + "/refund");
  EXPECT_EQ(refund.body, R"({"amount":5})");
  // The refund's id is given in the txid form even though it was requested by order id.
  EXPECT_EQ(psp_.epPix().Devolucao.id(), kTxId);
  EXPECT_EQ(psp_.epPix().Devolucao.status, TZOZuPIXStatusDevolucao::stdDEVOLVIDO);

  // Every request after the first authentication carries tok-1, so one token is reused across
  // creation, queries and refund.
  for (const SeenRequest& r : provider_.Seen()) {
    if (r.path != "/pdvauth") {
      EXPECT_EQ(r.authorization, "Bearer tok-1") << r.path;
    }
  }
  // At log level 4 the client still keeps both credentials and tokens out of the log.
  EXPECT_EQ(log_.find("segredo-1"), std::string::npos);
  for (const char* secret : {"tok-1", "ref-1", "chave-1"})
    EXPECT_EQ(log_.find(secret), std::string::npos) << secret;
}

TEST_F(ShipayTest, ReviewRemovingTheChargeDeletesTheOrderWithoutBody) {
  // Setting this status is what makes RevisarCobrancaImediata cancel the order with a DELETE.
  psp_.epCob().CobRevisada.status = TZOZuPIXStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR;
  ASSERT_TRUE(psp_.epCob().RevisarCobrancaImediata(kTxId)) << psp_.epCob().Problema().detail;
  EXPECT_EQ(provider_.Last().method, "DELETE");
  EXPECT_EQ(provider_.Last().path, std::string("/order/") + kOrderId);
  EXPECT_EQ(provider_.Last().body, "");
  // The cancelled answer maps to stcREMOVIDA_PELO_PSP, as the status translation table shows.
  EXPECT_EQ(psp_.epCob().CobGerada.status, TZOZuPIXStatusCobranca::stcREMOVIDA_PELO_PSP);
}

struct OrderCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> infos;
  std::string orderRef;
  // Missing fields show up as empty text, which makes defaults visible, such as quantity 1 and
  // unit price 0.
  std::vector<std::string> itemFields;  // "ean|item_title|quantity|sku|unit_price" per item
};

TEST_F(ShipayTest, OrderBuiltFromTheCharge) {
  // "ABC-ZOZU" already ends in the suffix in capitals and is sent unchanged. In the line items,
  // "\n" and "\r\n" both separate fields, "3,5" with a comma reads as 3.5, and item_4 is not read
  // when item_3 is absent. A value that is JSON instead of lines gives an item with only the
  // defaults, while an "items" entry is read as a JSON array.
  const std::vector<OrderCase> cases = {
      {"reference completed", {{"order_ref", "123"}}, "123-zozu", {"2000010000005|Item Vendido|1|00001|15.75"}},
      {"reference kept", {{"order_ref", "ABC-ZOZU"}}, "ABC-ZOZU", {"2000010000005|Item Vendido|1|00001|15.75"}},
      {"items from lines",
       {{"order_ref", "7"}, {"item_1", "ean=789\nitem_title=Cafe\nquantity=2\nsku=C1\nunit_price=3,5"},
        {"item_2", "sku=P2\r\nitem_title=Pao"}, {"item_4", "sku=ignored"}},
       "7-zozu",
       {"789|Cafe|2|C1|3.5", "|Pao|1|P2|0"}},
      {"item not made of lines", {{"order_ref", "8"}, {"item_1", R"({"ean":"789","sku":"X"})"}}, "8-zozu",
       {"||1||0"}},
      {"items as JSON, as the Pix window sends them",
       {{"order_ref", "9"},
        {"items", R"([{"ean":"1234567890123","item_title":"Produtos Diversos","quantity":1,"sku":"Diversos",)"
                  R"("unit_price":10.5}])"}},
       "9-zozu",
       {"1234567890123|Produtos Diversos|1|Diversos|10.5"}},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing between cases keeps the extra infos of earlier cases from piling up in the request.
    psp_.epCob().CobSolicitada.Clear();
    FillCharge(c.infos);
    ASSERT_TRUE(psp_.epCob().CriarCobrancaImediata());
    const json::Document order = SentOrder();
    EXPECT_EQ(order.Root().GetString("order_ref"), c.orderRef);
    const json::ArrayView items = order.Root().GetArray("items");
    ASSERT_EQ(items.Size(), c.itemFields.size());
    for (std::size_t i = 0; i < items.Size(); ++i) {
      const json::ObjectView item = items.At(i);
      EXPECT_EQ(item.GetString("ean") + "|" + item.GetString("item_title") + "|" + item.GetString("quantity") + "|" +
                    item.GetString("sku") + "|" + item.GetString("unit_price"),
                c.itemFields[i]);
    }
  }
}

// A buyer given as JSON replaces the debtor. A cpf_cnpj made only of zeros is replaced by the
// debtor's CPF, and a formatted document loses its punctuation.
TEST_F(ShipayTest, BuyerAsJsonReplacesTheDebtor) {
  struct Case {
    const char* name;
    std::string buyer;
    std::string expected;  // "name|cpf_cnpj|email|phone"
  };
  const std::vector<Case> cases = {
      {"the window's anonymous consumer keeps the debtor's document",
       R"({"name": "CONSUMIDOR", "cpf_cnpj": "00000000000", "email": "consumidor@lumeno.com.br", )"
       R"("phone": "+55 11 99999-9999"})",
       "CONSUMIDOR|12345678909|consumidor@lumeno.com.br|+55 11 99999-9999"},
      {"a buyer with a document", R"({"name": "Joao", "cpf_cnpj": "111.444.777-35"})", "Joao|11144477735||"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    psp_.epCob().CobSolicitada.Clear();
    FillCharge({{"order_ref", "5"}, {"buyer", c.buyer}});
    ASSERT_TRUE(psp_.epCob().CriarCobrancaImediata());
    const json::Document order = SentOrder();
    const json::ObjectView buyer = order.Root().GetObject("buyer");
    EXPECT_EQ(buyer.GetString("name") + "|" + buyer.GetString("cpf_cnpj") + "|" + buyer.GetString("email") + "|" +
                  buyer.GetString("phone"),
              c.expected);
  }
}

TEST_F(ShipayTest, BuyerThatIsNotJsonIsRefusedBeforeSending) {
  FillCharge({{"order_ref", "5"}, {"buyer", "CONSUMIDOR"}});
  EXPECT_THROW(psp_.epCob().CriarCobrancaImediata(), EZOZuPixException);
  const std::vector<SeenRequest> seen = provider_.Seen();
  // The refusal comes before any POST /order, although authentication and the wallet query may
  // already have happened.
  EXPECT_EQ(std::count_if(seen.begin(), seen.end(), [](const SeenRequest& r) { return r.path == "/order"; }), 0);
}

TEST_F(ShipayTest, OrderWithoutReferenceIsRefusedBeforeSending) {
  FillCharge({});
  try {
    psp_.epCob().CriarCobrancaImediata();
    FAIL() << "no exception";
  } catch (const EZOZuPixException& e) {
    EXPECT_STREQ(e.what(), "\"order_ref\" ou \"txid\" não informado");
  }
  // Authentication runs before the reference is checked, but the wallets are not read and no order
  // is posted.
  EXPECT_EQ(provider_.Paths(), (std::vector<std::string>{"POST /pdvauth"}));

  // The application may complete the order before it is checked.
  psp_.QuandoEnviarOrder = [](TShipayOrder& order) { order.order_ref = "venda-42"; };
  ASSERT_TRUE(psp_.epCob().CriarCobrancaImediata());
  EXPECT_EQ(SentOrder().Root().GetString("order_ref"), "venda-42-zozu");
}

TEST_F(ShipayTest, WalletChoice) {
  struct Case {
    const char* wallets;
    const char* chargeWallet;
    const char* sent;
    bool queried;
  };
  // When no wallet is given, "pix" is chosen if the account lists it, and otherwise the first
  // wallet listed. A wallet given in the charge is trimmed and lowercased, and no wallet query is
  // made.
  const Case cases[] = {
      {R"([{"wallet":"picpay"},{"wallet":"pix"}])", "", "pix", true},
      {R"([{"wallet":"picpay"},{"wallet":"mercadopago"}])", "", "picpay", true},
      {R"([{"wallet":"ame"}])", "", "ame", true},
      {R"([{"wallet":"ame"}])", " PicPay ", "picpay", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wallets + std::string(" / ") + c.chargeWallet);
    // Clear drops the cached wallets so each case queries again; Forget resets the record of
    // requests so the count below covers only this case.
    psp_.Clear();
    provider_.Forget();
    provider_.Set("GET /v1/wallets", 200, c.wallets);
    psp_.epCob().CobSolicitada.Clear();
    FillCharge({{"order_ref", "1"}, {"wallet", c.chargeWallet}});
    ASSERT_TRUE(psp_.epCob().CriarCobrancaImediata());
    const json::Document order = SentOrder();
    EXPECT_EQ(order.Root().GetString("wallet"), c.sent);
    const auto paths = provider_.Paths();
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "GET /v1/wallets"), c.queried ? 1 : 0);
  }
  // The wallets read stay until Clear: a second creation does not ask again.
  psp_.Clear();
  provider_.Forget();
  for (int i = 0; i < 2; ++i) {
    psp_.epCob().CobSolicitada.Clear();
    FillCharge();
    ASSERT_TRUE(psp_.epCob().CriarCobrancaImediata());
  }
  // No /pdvauth follows Clear, so Clear keeps the token while it drops the cached wallets.
  EXPECT_EQ(provider_.Paths(), (std::vector<std::string>{"GET /v1/wallets", "POST /order", "POST /order"}));
}

TEST_F(ShipayTest, AccountWithoutWalletsFailsTheCreation) {
  provider_.Set("GET /v1/wallets", 200, "[]");
  FillCharge();
  // With an empty wallet list no wallet can be chosen, and the creation throws an HTTP exception.
  EXPECT_THROW(psp_.epCob().CriarCobrancaImediata(), EZOZuPixHttpException);
}

TEST_F(ShipayTest, ChargeQueryRepeatedOnceOnDueDateOrders) {
  const std::string order = std::string("/order/") + kOrderId;
  const std::string orderv = std::string("/orderv/") + kOrderId;
  provider_.Set("GET " + order, 400, R"({"code":400,"message":"not an order"})");
  provider_.Set("GET " + orderv, 200, InfoJson("pendingv"));
  // A 400 on /order/<id> is retried exactly once on /orderv/<id>, with the same token.
  ASSERT_TRUE(psp_.epCob().ConsultarCobrancaImediata(kTxId)) << psp_.epCob().Problema().detail;
  EXPECT_EQ(provider_.Paths(), (std::vector<std::string>{"POST /pdvauth", "GET " + order, "GET " + orderv}));
  EXPECT_EQ(provider_.Last().authorization, "Bearer tok-1");
  EXPECT_EQ(psp_.epCob().CobCompleta.status, TZOZuPIXStatusCobranca::stcATIVA);

  provider_.Forget();
  provider_.Set("GET " + orderv, 400, R"({"code":400,"message":"Pedido inexistente"})");
  EXPECT_FALSE(psp_.epCob().ConsultarCobrancaImediata(kTxId));
  // The second query reuses the token; when the retry also fails, the call returns false and
  // Problema holds the retry's status and message.
  EXPECT_EQ(provider_.Paths(), (std::vector<std::string>{"GET " + order, "GET " + orderv}));
  EXPECT_EQ(psp_.epCob().Problema().status, 400);
  EXPECT_EQ(psp_.epCob().Problema().detail, "Pedido inexistente");
}

TEST_F(ShipayTest, ChargeListSendsOnlyPeriodAndPaging) {
  const TDateTime inicio = EncodeDateTime(2026, 12, 13, 8, 0, 0, 0);
  const TDateTime fim = EncodeDateTime(2026, 12, 13, 18, 30, 0, 0);
  ASSERT_TRUE(psp_.epCob().ConsultarCobrancas(inicio, fim, "123.456.789-09", true, TZOZuPIXStatusCobranca::stcATIVA,
                                              2, 50));
  EXPECT_EQ(provider_.Last().path, "/orders/list");
  // Dates go without a time zone, and the parameters appear alphabetically because of how the
  // server rebuilds the query.
  EXPECT_EQ(provider_.Last().query, "end_date=2026-12-13T18:30:00&limit=50&offset=2&start_date=2026-12-13T08:00:00");
  const TZOZuPIXCobsConsultadas& cobs = psp_.epCob().CobsConsultadas;
  ASSERT_EQ(cobs.cobs.Count(), 2u);
  EXPECT_EQ(cobs.cobs.Items(0).txId(), kTxId);
  EXPECT_EQ(cobs.cobs.Items(0).status, TZOZuPIXStatusCobranca::stcCONCLUIDA);
  // Listed orders report 3600 seconds, even though the list gives no expiration.
  EXPECT_EQ(cobs.cobs.Items(0).calendario.expiracao, 3600);
  EXPECT_EQ(cobs.cobs.Items(1).status, TZOZuPIXStatusCobranca::stcREMOVIDA_PELO_PSP);

  ASSERT_TRUE(psp_.epPix().ConsultarPixRecebidos(inicio, fim));
  EXPECT_EQ(provider_.Last().path, "/orders/list");
  ASSERT_EQ(psp_.epPix().PixConsultados.pix.Count(), 2u);
  // The list's wallet_payment_id becomes endToEndId and customer_name becomes infoPagador; the
  // second total_order of 2 becomes 20000.
  EXPECT_EQ(psp_.epPix().PixConsultados.pix.Items(0).endToEndId(), "E1234");
  EXPECT_EQ(psp_.epPix().PixConsultados.pix.Items(0).infoPagador(), "Maria");
  EXPECT_EQ(psp_.epPix().PixConsultados.pix.Items(1).valor, Currency::FromTenThousandths(20000));
}

TEST_F(ShipayTest, PartiallyRefundedOrder) {
  provider_.Set(std::string("GET /order/") + kOrderId, 200, InfoJson("partial_refunded", "E1234"));
  ASSERT_TRUE(psp_.epCob().ConsultarCobrancaImediata(kTxId));
  // partial_refunded has no standard charge status, so the charge reads stcNENHUM while its refund
  // is stdEM_PROCESSAMENTO with the answer's message as motivo.
  EXPECT_EQ(psp_.epCob().CobCompleta.status, TZOZuPIXStatusCobranca::stcNENHUM);
  ASSERT_TRUE(psp_.epPix().ConsultarPix(kOrderId));
  EXPECT_EQ(provider_.Last().path, std::string("/order/") + kOrderId);
  ASSERT_EQ(psp_.epPix().Pix.devolucoes.Count(), 1u);
  EXPECT_EQ(psp_.epPix().Pix.devolucoes.Items(0).status, TZOZuPIXStatusDevolucao::stdEM_PROCESSAMENTO);
  EXPECT_EQ(psp_.epPix().Pix.devolucoes.Items(0).motivo(), "ok");
}

TEST_F(ShipayTest, BaseAddressPerEnvironment) {
  using A = TZOZuPixCDAmbiente;
  // The test environment uses the staging host that the fixture redirected; the production and
  // pre-production addresses change only after the setters below.
  EXPECT_EQ(psp_.ObterURLAmbiente(A::ambTeste), provider_.BaseUrl());
  EXPECT_EQ(psp_.ObterURLAmbiente(A::ambProducao), ProviderHost(PixProvider::Shipay, "producao"));
  psp_.SetURLProducao("https://producao.example");
  psp_.SetURLSandBox("https://sandbox.example");
  EXPECT_EQ(psp_.ObterURLAmbiente(A::ambProducao), "https://producao.example");
  EXPECT_EQ(psp_.ObterURLAmbiente(A::ambPreProducao), "https://sandbox.example");
}

// ---- token --------------------------------------------------------------------------

TEST_F(ShipayTest, ExpiredTokenIsRenewedWithTheRefreshToken) {
  // The first query authenticates and stores ref-1 as the refresh token.
  ASSERT_TRUE(psp_.epCob().ConsultarCobrancaImediata(kTxId));
  psp_.ExpirarToken();
  provider_.Forget();
  ASSERT_TRUE(psp_.epCob().ConsultarCobrancaImediata(kTxId));
  const auto seen = provider_.Seen();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].path, "/refresh-token");
  // The refresh sends the refresh token as the bearer with an empty body, and the query that
  // follows uses the new access token.
  EXPECT_EQ(seen[0].authorization, "Bearer ref-1");
  EXPECT_EQ(seen[0].body, "");
  EXPECT_EQ(seen[1].authorization, "Bearer tok-2");
  EXPECT_GT(psp_.ValidadeToken(), Now());
}

TEST_F(ShipayTest, ExpiredTokenWithoutRefreshTokenAuthenticatesAgain) {
  // The answer has no refresh_token, so once the token expires the client authenticates from
  // scratch, and the callback runs once per authentication.
  provider_.Set("POST /pdvauth", 200, R"({"access_token":"tok-1"})");
  int depois = 0;
  psp_.OnDepoisAutenticar = [&](const std::string&, TDateTime) { ++depois; };
  ASSERT_TRUE(psp_.epCob().ConsultarCobrancaImediata(kTxId));
  psp_.ExpirarToken();
  provider_.Forget();
  ASSERT_TRUE(psp_.epCob().ConsultarCobrancaImediata(kTxId));
  EXPECT_EQ(provider_.Paths(),
            (std::vector<std::string>{"POST /pdvauth", std::string("GET /order/") + kOrderId}));
  EXPECT_EQ(depois, 2);
}

TEST_F(ShipayTest, AuthenticationFailures) {
  provider_.Set("POST /pdvauth", 401, R"({"code":401,"message":"Credenciais inválidas"})");
  try {
    psp_.Autenticar();
    FAIL() << "no exception";
  } catch (const EZOZuPixHttpException& e) {
    EXPECT_EQ(std::string(e.what()), "Erro HTTP: 401, Metodo: POST, URL: " + provider_.BaseUrl() + "/pdvauth");
  }
  // An access_token made only of spaces counts as missing and gives the authentication error, not
  // a token.
  provider_.Set("POST /pdvauth", 200, R"({"access_token":"  "})");
  try {
    psp_.Autenticar();
    FAIL() << "no exception";
  } catch (const EZOZuPixHttpException& e) {
    EXPECT_STREQ(e.what(), "Erro de Autenticação");
  }
  EXPECT_FALSE(psp_.Autenticado());
}

// ---- own operations -----------------------------------------------------------------

TEST_F(ShipayTest, OwnOrderOperations) {
  psp_.Order.order_ref = "99-zozu";
  psp_.Order.total = Currency::FromTenThousandths(100000);
  psp_.Order.SetWallet("PIX");
  // With true, PostOrder sends the order type header "e-order". The body carries only the members
  // that were set, with the wallet lowercased and 100000 written as 10.
  psp_.PostOrder(true);
  EXPECT_EQ(provider_.Last().orderType, "e-order");
  EXPECT_EQ(provider_.Last().body, R"({"order_ref":"99-zozu","total":10,"wallet":"pix"})");
  EXPECT_EQ(psp_.OrderCreated.order_id, kOrderId);

  // The order id is trimmed before it goes into the path.
  psp_.GetOrderInfo(std::string(" ") + kOrderId + " ");
  EXPECT_EQ(provider_.Last().path, std::string("/order/") + kOrderId);
  EXPECT_EQ(psp_.OrderInfo.status, TShipayOrderStatus::spsPending);

  EXPECT_TRUE(psp_.DeleteOrder(kOrderId));
  EXPECT_EQ(provider_.Last().method, "DELETE");

  EXPECT_TRUE(psp_.RefundOrder(kOrderId, Currency::FromTenThousandths(25000)));
  EXPECT_EQ(provider_.Last().path, std::string("/order/") + kOrderId + "/refund");
  // 25000 ten-thousandths is sent as 2.5.
  EXPECT_EQ(provider_.Last().body, R"({"amount":2.5})");

  psp_.GetOrdersList(EncodeDateTime(2026, 12, 1, 0, 0, 0, 0), 0, 0, 10);
  // The zero arguments are left out; only limit and start_date reach the query.
  EXPECT_EQ(provider_.Last().query, "limit=10&start_date=2026-12-01T00:00:00");
  EXPECT_EQ(psp_.OrderList.data.Count(), 2u);
}

TEST_F(ShipayTest, OwnOperationsCheckTheirArgumentsBeforeAnyRequest) {
  EXPECT_THROW(psp_.RefundOrder(kOrderId, Currency()), EZOZuPixException);
  EXPECT_THROW(psp_.GetOrderInfo("  "), EZOZuPixException);
  EXPECT_THROW(psp_.PostOrder(), EZOZuPixException);
  psp_.Order.order_ref = "1";
  EXPECT_THROW(psp_.PostOrderV(), EZOZuPixException) << "expiration is required";
  EXPECT_THROW(psp_.PostOrderDueDate(), EZOZuPixException);
  // Each argument check throws before any request, not even an authentication.
  EXPECT_TRUE(provider_.Seen().empty());
}

TEST_F(ShipayTest, ErrorAnswers) {
  // GetOrderInfo turns a 404 into an HTTP exception and fills OrderError from the body, while
  // ConsultarCobrancaImediata returns false and fills Problema.
  const std::string unknown = "00000000-0000-0000-0000-000000000000";
  try {
    psp_.GetOrderInfo(unknown);
    FAIL() << "no exception";
  } catch (const EZOZuPixHttpException& e) {
    EXPECT_EQ(std::string(e.what()),
              "Erro HTTP: 404, Metodo: GET, URL: " + provider_.BaseUrl() + "/order/" + unknown);
  }
  EXPECT_EQ(psp_.OrderError.code, 404);
  EXPECT_EQ(psp_.OrderError.message, "Pedido não encontrado");

  EXPECT_FALSE(psp_.epCob().ConsultarCobrancaImediata("00000000000000000000000000000000"));
  EXPECT_EQ(psp_.epCob().Problema().status, 404);
  EXPECT_EQ(psp_.epCob().Problema().detail, "Pedido não encontrado");

  // An answer for another order is not taken for the one asked.
  provider_.Set("GET /order/" + unknown, 200, InfoJson("pending"));
  EXPECT_THROW(psp_.GetOrderInfo(unknown), EZOZuPixException);
}

// ---- against the PSP sandbox's Shipay profile -----------------------------------------

class ShipayNoSandbox : public ::testing::Test {
 protected:
  // A single sandbox with the Shipay credentials serves the whole suite, so orders from earlier
  // tests stay in it.
  static void SetUpTestSuite() {
    sim::SandboxOptions options;
    options.clientId = "cliente-1";
    options.clientSecret = "segredo-1";
    options.shipayAccessKey = "chave-1";
    sandbox_ = new sim::PspSandbox(options);
    sandbox_->Start();
  }
  static void TearDownTestSuite() {
    delete sandbox_;
    sandbox_ = nullptr;
  }
  ShipayNoSandbox() : savedHost_(ProviderHost(PixProvider::Shipay, "staging")) {
    // The sandbox serves the Shipay profile under the "/shipay/staging" prefix, which every
    // journal path below includes.
    SetProviderHost(PixProvider::Shipay, "staging", sandbox_->BaseUrl() + "/shipay/staging");
    // Only the journal is cleared per test; the orders created before stay.
    sandbox_->ClearJournal();
    cd_.ArquivoCA = sandbox_->CaFile().string();
    cd_.NivelLog = 4;
    cd_.QuandoGravarLog = [this](const std::string& line, bool& handled) {
      log_ += line + "\n";
      handled = true;
    };
    psp_.SetZOZuPixCD(&cd_);
    psp_.SetClientID("cliente-1");
    psp_.SetSecretKey("segredo-1");
    psp_.SetAccessKey("chave-1");
  }
  ~ShipayNoSandbox() override { SetProviderHost(PixProvider::Shipay, "staging", savedHost_); }

  // A sale as the Pix window asks it: reference, wallet, buyer and items.
  std::string NewSale() {
    auto& cob = psp_.epCob().CobSolicitada;
    cob.Clear();
    cob.calendario.expiracao = 600;
    cob.valor.original = Currency::FromTenThousandths(157500);
    const std::pair<const char*, const char*> infos[] = {
        {"order_ref", "77"},
        {"wallet", "pix"},
        {"buyer", R"({"name": "CONSUMIDOR", "cpf_cnpj": "00000000000", "email": "consumidor@lumeno.com.br"})"},
        {"items", R"([{"ean":"1234567890123","item_title":"Produtos Diversos","quantity":1,"sku":"Diversos",)"
                  R"("unit_price":15.75}])"}};
    for (const auto& [nome, valor] : infos) {
      auto& info = cob.infoAdicionais.New();
      info.SetNome(nome);
      info.SetValor(valor);
    }
    EXPECT_TRUE(psp_.epCob().CriarCobrancaImediata()) << psp_.epCob().Problema().detail;
    return psp_.epCob().CobGerada.txId();
  }
  static std::vector<std::string> Paths() {
    std::vector<std::string> out;
    for (const sim::JournalEntry& e : sandbox_->Journal()) out.push_back(e.method + " " + e.path);
    return out;
  }
  // This needs at least one journal entry; back() on an empty journal is undefined.
  static sim::JournalEntry Last() { return sandbox_->Journal().back(); }

  static inline sim::PspSandbox* sandbox_ = nullptr;
  std::string savedHost_;
  std::string log_;
  TZOZuPixCD cd_;
  ShipayDeTeste psp_;
};

TEST_F(ShipayNoSandbox, SaleCycleCreateConsultPayRefund) {
  const std::string txid = NewSale();
  ASSERT_EQ(txid.size(), 32u);
  const std::string orderId = psp_.OrderCreated.order_id;
  EXPECT_EQ(FormatarComoGUID(txid), orderId);
  const TZOZuPIXCobGerada& gerada = psp_.epCob().CobGerada;
  EXPECT_EQ(gerada.status, TZOZuPIXStatusCobranca::stcATIVA);
  // The requested 600 seconds is not sent, so the charge reports the provider's hour.
  EXPECT_NEAR(gerada.calendario.expiracao, 3600, 1) << "the order carries no validity: the provider's hour";
  EXPECT_EQ(gerada.pixCopiaECola.rfind("000201", 0), 0u);
  EXPECT_THAT(gerada.location, HasSubstr("/qr/v2/"));
  EXPECT_NE(gerada.pixCopiaECola.find(gerada.location), std::string::npos);
  // The last journal entry is NewSale's POST, because the journal is cleared in the constructor
  // and nothing has run since.
  const json::Document order = json::Document::Parse(sandbox_->Journal().back().body);
  EXPECT_EQ(order.Root().GetString("order_ref"), "77-zozu");
  EXPECT_EQ(order.Root().GetObject("buyer").GetString("name"), "CONSUMIDOR");
  EXPECT_EQ(order.Root().GetArray("items").At(0).GetString("item_title"), "Produtos Diversos");

  ASSERT_TRUE(psp_.epCob().ConsultarCobrancaImediata(txid)) << psp_.epCob().Problema().detail;
  EXPECT_EQ(Last().path, "/shipay/staging/order/" + orderId);
  EXPECT_EQ(psp_.epCob().CobCompleta.status, TZOZuPIXStatusCobranca::stcATIVA);
  EXPECT_EQ(psp_.epCob().CobCompleta.pix.Count(), 0u);

  ASSERT_TRUE(sandbox_->MarkPaid(txid));
  ASSERT_TRUE(psp_.epCob().ConsultarCobrancaImediata(txid));
  const TZOZuPIXCobCompleta& paga = psp_.epCob().CobCompleta;
  EXPECT_EQ(paga.status, TZOZuPIXStatusCobranca::stcCONCLUIDA);
  ASSERT_EQ(paga.pix.Count(), 1u);
  EXPECT_FALSE(paga.pix.Items(0).endToEndId().empty());
  EXPECT_EQ(paga.pix.Items(0).valor, Currency::FromTenThousandths(157500));

  // Of the 15.75 paid, 5 is refunded first (partial, in processing), then the remaining 10.75
  // (refunded), and a further 1 is refused with 400.
  psp_.epPix().DevolucaoSolicitada.valor = Currency::FromTenThousandths(50000);
  ASSERT_TRUE(psp_.epPix().SolicitarDevolucaoPix(orderId, "")) << psp_.epPix().Problema().detail;
  EXPECT_EQ(Last().method, "DELETE");
  EXPECT_EQ(Last().path, "/shipay/staging/order/" + orderId + "/refund");
  EXPECT_EQ(Last().body, R"({"amount":5})");
  EXPECT_EQ(psp_.epPix().Devolucao.id(), txid);
  EXPECT_EQ(psp_.epPix().Devolucao.status, TZOZuPIXStatusDevolucao::stdEM_PROCESSAMENTO) << "a partial refund";

  psp_.epPix().DevolucaoSolicitada.valor = Currency::FromTenThousandths(107500);
  ASSERT_TRUE(psp_.epPix().SolicitarDevolucaoPix(orderId, ""));
  EXPECT_EQ(psp_.epPix().Devolucao.status, TZOZuPIXStatusDevolucao::stdDEVOLVIDO) << "the rest: refunded";
  psp_.epPix().DevolucaoSolicitada.valor = Currency::FromTenThousandths(10000);
  EXPECT_FALSE(psp_.epPix().SolicitarDevolucaoPix(orderId, "")) << "nothing left to refund";
  EXPECT_EQ(psp_.epPix().Problema().status, 400);

  for (const sim::JournalEntry& e : sandbox_->Journal()) {
    if (e.path != "/shipay/staging/pdvauth") {
      EXPECT_THAT(e.Header("Authorization"), StartsWith("Bearer ")) << e.path;
    }
  }
  EXPECT_EQ(log_.find("segredo-1"), std::string::npos);
  EXPECT_EQ(log_.find("chave-1"), std::string::npos);
}

TEST_F(ShipayNoSandbox, ReviewRemovingAnUnpaidChargeCancelsTheOrder) {
  const std::string txid = NewSale();
  psp_.epCob().CobRevisada.status = TZOZuPIXStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR;
  ASSERT_TRUE(psp_.epCob().RevisarCobrancaImediata(txid)) << psp_.epCob().Problema().detail;
  EXPECT_EQ(Last().method, "DELETE");
  EXPECT_EQ(Last().path, "/shipay/staging/order/" + FormatarComoGUID(txid));
  EXPECT_EQ(Last().body, "");
  EXPECT_EQ(psp_.epCob().CobGerada.status, TZOZuPIXStatusCobranca::stcREMOVIDA_PELO_PSP);
  // MarkPaid fails once the order is cancelled, and a later query reports the charge as removed.
  EXPECT_FALSE(sandbox_->MarkPaid(txid)) << "a cancelled order cannot be paid";
  ASSERT_TRUE(psp_.epCob().ConsultarCobrancaImediata(txid));
  EXPECT_EQ(psp_.epCob().CobCompleta.status, TZOZuPIXStatusCobranca::stcREMOVIDA_PELO_PSP);
}

TEST_F(ShipayNoSandbox, ExpiredTokenIsRenewedWithTheRefreshToken) {
  const std::string txid = NewSale();
  psp_.ExpirarToken();
  sandbox_->ClearJournal();
  ASSERT_TRUE(psp_.epCob().ConsultarCobrancaImediata(txid)) << psp_.epCob().Problema().detail;
  // The expired token leads to exactly one refresh and no new authentication before the query.
  EXPECT_EQ(Paths(), (std::vector<std::string>{"POST /shipay/staging/refresh-token",
                                               "GET /shipay/staging/order/" + FormatarComoGUID(txid)}));
}

TEST_F(ShipayNoSandbox, ChargesAndReceivedPixListedForThePeriod) {
  const std::string paid = NewSale();
  ASSERT_TRUE(sandbox_->MarkPaid(paid));
  const TDateTime agora = Now();
  // The period covers an hour on either side of now; orders from other tests in the suite may
  // appear too, so the loop looks for this sale by its txid.
  ASSERT_TRUE(psp_.epCob().ConsultarCobrancas(IncSecond(agora, -3600), IncSecond(agora, 3600), "", false,
                                              TZOZuPIXStatusCobranca::stcNENHUM, 0, 100));
  EXPECT_EQ(Last().path, "/shipay/staging/orders/list");
  bool found = false;
  const TZOZuPIXCobsConsultadas& cobs = psp_.epCob().CobsConsultadas;
  for (std::size_t i = 0; i < cobs.cobs.Count(); ++i)
    if (cobs.cobs.Items(i).txId() == paid) {
      found = true;
      EXPECT_EQ(cobs.cobs.Items(i).status, TZOZuPIXStatusCobranca::stcCONCLUIDA);
    }
  EXPECT_TRUE(found);
  ASSERT_TRUE(psp_.epPix().ConsultarPixRecebidos(IncSecond(agora, -3600), IncSecond(agora, 3600)));
  bool received = false;
  for (std::size_t i = 0; i < psp_.epPix().PixConsultados.pix.Count(); ++i)
    received |= psp_.epPix().PixConsultados.pix.Items(i).txid() == paid &&
                psp_.epPix().PixConsultados.pix.Items(i).infoPagador() == "CONSUMIDOR";
  EXPECT_TRUE(received);
}

// ---- records read in the locale's form (Brazilian on Linux) ------------------------------

TEST(ShipayRecords, DateTimeNotInIsoFormReadsInTheLocaleForm) {
  TShipayOrderInfo info;
  // A date that is not in ISO form is read as day/month/year with a time.
  info.SetAsJSON(R"({"created_at":"13/12/2026 10:00:00"})");
  EXPECT_EQ(info.created_at, EncodeDateTime(2026, 12, 13, 10, 0, 0, 0));
}

}  // namespace
}  // namespace norvex::testing
