// The Mercado Pago adapter: its records, the translations between payments
// and the standard Pix records, and the client's standard operations carried
// over HTTPS to a stand-in of the payments API on loopback.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "loopback_server.h"
#include "pix/client/brcode/pix_qrcode.h"
#include "pix/client/core/endpoints.h"
#include "pix/client/psp/mercadopago_conversion.h"
#include "pix/client/psp/provider_hosts.h"
#include "pix/client/psp/psp_mercadopago.h"
#include "test_pki.h"

namespace norvex::testing {
namespace {

using ::testing::EndsWith;
using ::testing::MatchesRegex;

constexpr char kToken[] = "APP_USR-1234-token";
constexpr char kPaymentId[] = "1234567890";
constexpr char kLocation[] = "qr.mercadopago.com/pix/v2/9f1c2b7e-loja";
constexpr char kGuidPattern[] = "[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}";

std::string QrCode() {
  TZOZuPIXQRCodeDinamico qr;
  qr.SetMerchantName("LOJA EXEMPLO");
  qr.SetMerchantCity("SAO PAULO");
  qr.SetURL(kLocation);
  return qr.AsString();
}

const char kRefund[] =
    R"({"id":555,"payment_id":1234567890,"amount":5,"metadata":{},)"
    R"("source":{"id":"1008","name":"Loja Exemplo","type":"collector"},)"
    R"("date_created":"2026-12-13T10:20:00.000-04:00","unique_sequence_number":null,"refund_mode":"standard",)"
    R"("adjustment_amount":0,"status":"approved","reason":null,"labels":[],"amount_refunded_to_payer":5})";

// A payment as the provider answers it (a one-hour charge of 15.75).
std::string PaymentJson(const std::string& id, const std::string& status, const std::string& refunds = "[]") {
  return R"({"id":)" + id +
         R"(,"date_created":"2026-12-13T10:00:00.000-04:00","date_approved":null,)"
         R"("date_last_update":"2026-12-13T10:00:01.000-04:00","date_of_expiration":"2026-12-13T11:00:00.000-04:00",)"
         R"("status":")" + status + R"(","status_detail":"pending_waiting_transfer","currency_id":"BRL",)"
         R"("payment_method_id":"pix","payment_type_id":"bank_transfer","transaction_amount":15.75,)"
         R"("transaction_amount_refunded":0,"installments":1,)"
         R"("payer":{"id":"1008","email":null,"identification":{"type":"CPF","number":"12345678909"},)"
         R"("type":null,"first_name":null,"last_name":null,"entity_type":null},)"
         R"("point_of_interaction":{"type":"OPENPLATFORM","transaction_data":{"qr_code":")" + QrCode() +
         R"(","qr_code_base64":"iVBORw0KGgo=","ticket_url":"https://www.mercadopago.com.br/payments/)" + id +
         R"(/ticket"}},"refunds":)" + refunds + "}";
}

struct SeenRequest {
  std::string method, target, authorization, idempotencyKey, body;
};

// The payments API, with one payment whose status the test sets.
class FakeMercadoPago {
 public:
  FakeMercadoPago() : server_(ServerTls{TestPki::Shared().serverCertFile, TestPki::Shared().serverKeyFile, {}}) {
    auto& r = server_.Routes();
    r.Post("/v1/payments", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(m_);
      Record(req);
      Answer(res, createCode_, PaymentJson(kPaymentId, status_, refunds_));
    });
    r.Get("/v1/payments/search", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(m_);
      Record(req);
      Answer(res, 200,
             R"({"paging":{"total":2,"limit":30,"offset":0},"results":[)" + PaymentJson("111", "approved") + "," +
                 PaymentJson("222", "pending") + "]}");
    });
    r.Get(R"(/v1/payments/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(m_);
      Record(req);
      const std::string id = req.matches[1];
      if (id == "404")
        Answer(res, 404,
               R"({"message":"Payment not found","error":"not_found","status":404,)"
               R"("cause":[{"code":2000,"description":"Payment not found","data":"13-12-2026T10:00:00UTC;a1"}]})");
      else if (id == "401")
        Answer(res, 401, R"({"message":"invalid access token","error":"unauthorized","status":401,"cause":[]})");
      else if (id == "500")
        Answer(res, 500, "");
      else if (id == "502")
        Answer(res, 502, "<html><body>Bad Gateway</body></html>");
      else
        Answer(res, 200, PaymentJson(id, status_, refunds_));
    });
    r.Put(R"(/v1/payments/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(m_);
      Record(req);
      Answer(res, 200, PaymentJson(req.matches[1], "cancelled"));
    });
    // Refunds honour X-Idempotency-Key: a key already seen gets the refund
    // it made, nothing is refunded again.
    r.Post(R"(/v1/payments/(\d+)/refunds)", [this](const httplib::Request& req, httplib::Response& res) {
      int delayMs = 0;
      {
        std::lock_guard lock(m_);
        Record(req);
        const std::string key = req.get_header_value("X-Idempotency-Key");
        if (key.empty() || refundKeys_.insert(key).second) ++refundsMade_;
        status_ = "refunded";
        refunds_ = std::string("[") + kRefund + "]";
        delayMs = refundDelayMs_;
        if (refundCode_ == 201)
          Answer(res, 201, kRefund);
        else
          Answer(res, refundCode_, R"({"message":"upstream timeout","error":"gateway_timeout","status":504,"cause":[]})");
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    });
    r.Get(R"(/v1/payments/(\d+)/refunds/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(m_);
      Record(req);
      Answer(res, 200, kRefund);
    });
    server_.Start();
  }

  std::string BaseUrl() const { return server_.Url(""); }
  void SetStatus(std::string status, std::string refunds = "[]") {
    std::lock_guard lock(m_);
    status_ = std::move(status);
    refunds_ = std::move(refunds);
  }
  // The refunds that follow take effect, but their answer is `code` or
  // arrives only after `delayMs`.
  void LoseRefundAnswers(int code, int delayMs) {
    std::lock_guard lock(m_);
    refundCode_ = code;
    refundDelayMs_ = delayMs;
  }
  int RefundsMade() const {
    std::lock_guard lock(m_);
    return refundsMade_;
  }
  void SetCreateCode(int code) {
    std::lock_guard lock(m_);
    createCode_ = code;
  }
  std::vector<SeenRequest> Seen() const {
    std::lock_guard lock(m_);
    return seen_;
  }
  SeenRequest Last() const {
    std::lock_guard lock(m_);
    return seen_.empty() ? SeenRequest{} : seen_.back();
  }

 private:
  void Record(const httplib::Request& req) {
    seen_.push_back({req.method, req.target, req.get_header_value("Authorization"),
                     req.get_header_value("X-Idempotency-Key"), req.body});
  }
  static void Answer(httplib::Response& res, int code, const std::string& body) {
    res.status = code;
    if (!body.empty()) res.set_content(body, "application/json");
  }

  LoopbackServer server_;
  mutable std::mutex m_;
  std::vector<SeenRequest> seen_;
  std::string status_ = "pending";
  std::string refunds_ = "[]";
  int createCode_ = 201;
  int refundCode_ = 201;
  int refundDelayMs_ = 0;
  int refundsMade_ = 0;
  std::set<std::string> refundKeys_;
};

class MercadoPagoTest : public ::testing::Test {
 protected:
  MercadoPagoTest() : savedHost_(ProviderHost(PixProvider::MercadoPago, "api")) {
    SetProviderHost(PixProvider::MercadoPago, "api", provider_.BaseUrl());
    cd_.ArquivoCA = TestPki::Shared().caFile.string();
    cd_.NivelLog = 4;
    cd_.QuandoGravarLog = [this](const std::string& line, bool& handled) {
      log_ += line + "\n";
      handled = true;
    };
    psp_.SetZOZuPixCD(&cd_);
    psp_.SetAccessToken(kToken);
  }
  ~MercadoPagoTest() override { SetProviderHost(PixProvider::MercadoPago, "api", savedHost_); }

  void FillCharge(int expiracao = 3600) {
    auto& cob = psp_.epCob().CobSolicitada;
    cob.calendario.expiracao = expiracao;
    cob.valor.original = Currency::FromTenThousandths(157500);
    cob.devedor.SetNome("Maria Souza");
    cob.devedor.SetCpf("123.456.789-09");
    cob.SetSolicitacaoPagador("Venda 7");
  }

  static json::Document Body(const SeenRequest& request) { return json::Document::Parse(request.body); }

  std::string savedHost_;
  FakeMercadoPago provider_;
  std::string log_;
  TZOZuPixCD cd_;
  TZOZuPSPMercadoPago psp_;
};

// ---- the standard operations over the payments API -----------------------------

TEST_F(MercadoPagoTest, ChargeCycleCreateConsultPayRefund) {
  FillCharge();
  ASSERT_TRUE(psp_.epCob().CriarCobrancaImediata("TXIDDOCLIENTE0123456789ABCDEF"));
  SeenRequest created = provider_.Last();
  EXPECT_EQ(created.method, "POST");
  EXPECT_EQ(created.target, "/v1/payments") << "the caller's txid is not sent";
  EXPECT_THAT(created.idempotencyKey, MatchesRegex(kGuidPattern));
  const TZOZuPIXCobGerada& gerada = psp_.epCob().CobGerada;
  EXPECT_EQ(gerada.txId(), kPaymentId);
  EXPECT_EQ(gerada.status, TZOZuPIXStatusCobranca::stcATIVA);
  EXPECT_EQ(gerada.calendario.expiracao, 3600);
  EXPECT_EQ(gerada.valor.original, Currency::FromTenThousandths(157500));
  EXPECT_EQ(gerada.pixCopiaECola, QrCode());
  EXPECT_EQ(gerada.location, kLocation);
  EXPECT_EQ(gerada.loc.location, kLocation);
  EXPECT_EQ(gerada.loc.tipoCob, TZOZuPIXTipoCobranca::tcoCob);
  EXPECT_EQ(psp_.PagamentoGerado().id, kPaymentId);

  ASSERT_TRUE(psp_.epCob().ConsultarCobrancaImediata(kPaymentId));
  EXPECT_EQ(provider_.Last().method, "GET");
  EXPECT_EQ(provider_.Last().target, "/v1/payments/1234567890");
  EXPECT_EQ(psp_.epCob().CobCompleta.status, TZOZuPIXStatusCobranca::stcATIVA);
  EXPECT_EQ(psp_.epCob().CobCompleta.pix.Count(), 0u);

  provider_.SetStatus("approved");
  ASSERT_TRUE(psp_.epCob().ConsultarCobrancaImediata(kPaymentId));
  const TZOZuPIXCobCompleta& paga = psp_.epCob().CobCompleta;
  EXPECT_EQ(paga.status, TZOZuPIXStatusCobranca::stcCONCLUIDA);
  ASSERT_EQ(paga.pix.Count(), 1u);
  EXPECT_EQ(paga.pix.Items(0).txid(), kPaymentId);
  EXPECT_EQ(paga.pix.Items(0).valor, Currency::FromTenThousandths(157500));

  psp_.epPix().DevolucaoSolicitada.valor = Currency::FromTenThousandths(50000);
  ASSERT_TRUE(psp_.epPix().SolicitarDevolucaoPix(kPaymentId, "")) << psp_.epPix().Problema().detail;
  const SeenRequest refund = provider_.Last();
  EXPECT_EQ(refund.method, "POST");
  EXPECT_EQ(refund.target, "/v1/payments/1234567890/refunds");
  EXPECT_EQ(refund.body, R"({"amount":5})");
  EXPECT_THAT(refund.idempotencyKey, MatchesRegex(kGuidPattern));
  EXPECT_NE(refund.idempotencyKey, created.idempotencyKey) << "each operation has its own key";
  EXPECT_EQ(psp_.epPix().Devolucao.id(), "555");
  EXPECT_EQ(psp_.epPix().Devolucao.valor, Currency::FromTenThousandths(50000));
  EXPECT_EQ(psp_.epPix().Devolucao.status, TZOZuPIXStatusDevolucao::stdDEVOLVIDO);
  EXPECT_EQ(psp_.ReembolsoSolicitado().amount, Currency::FromTenThousandths(50000));

  ASSERT_TRUE(psp_.epPix().ConsultarDevolucaoPix(kPaymentId, "555"));
  EXPECT_EQ(provider_.Last().target, "/v1/payments/1234567890/refunds/555");
  EXPECT_EQ(psp_.epPix().Devolucao.id(), "555");
  EXPECT_NE(psp_.epPix().Devolucao.horario.solicitacao, 0);

  ASSERT_TRUE(psp_.epPix().ConsultarPix(kPaymentId)) << "a payment id passes as end-to-end id";
  EXPECT_EQ(provider_.Last().target, "/v1/payments/1234567890");
  EXPECT_EQ(psp_.epPix().Pix.txid(), kPaymentId);
  ASSERT_EQ(psp_.epPix().Pix.devolucoes.Count(), 1u);
  EXPECT_EQ(psp_.epPix().Pix.devolucoes.Items(0).status, TZOZuPIXStatusDevolucao::stdDEVOLVIDO);

  for (const SeenRequest& r : provider_.Seen()) {
    EXPECT_EQ(r.authorization, std::string("Bearer ") + kToken) << r.target;
    if (r.method != "POST") {
      EXPECT_EQ(r.idempotencyKey, "") << r.target;
    }
  }
  EXPECT_EQ(log_.find(kToken), std::string::npos) << "the access token never reaches the log";
}

// The same refund (same payment, refund id and request) asked again after
// its answer was lost keeps its key, so the provider refunds once; once a
// refund is confirmed, an identical request is a new refund with a new key.
TEST_F(MercadoPagoTest, RefundRepeatedAfterALostAnswerKeepsItsIdempotencyKey) {
  struct Loss {
    const char* name;
    int code;
    int delayMs;
  };
  cd_.TimeOut = 400;
  int made = 0;
  for (const Loss& loss : {Loss{"gateway time-out", 504, 0}, Loss{"no answer within the time-out", 201, 1200}}) {
    SCOPED_TRACE(loss.name);
    const auto askRefund = [&](std::int64_t tenThousandths, const std::string& id) {
      psp_.epPix().DevolucaoSolicitada.valor = Currency::FromTenThousandths(tenThousandths);
      return psp_.epPix().SolicitarDevolucaoPix(kPaymentId, id);
    };
    provider_.LoseRefundAnswers(loss.code, loss.delayMs);
    EXPECT_FALSE(askRefund(50000, "D1"));
    const std::string lostKey = provider_.Last().idempotencyKey;
    EXPECT_THAT(lostKey, MatchesRegex(kGuidPattern));
    provider_.LoseRefundAnswers(201, 0);
    ASSERT_TRUE(askRefund(50000, "D1")) << psp_.epPix().Problema().detail;
    EXPECT_EQ(provider_.Last().idempotencyKey, lostKey);
    EXPECT_EQ(provider_.RefundsMade(), made + 1) << "refunded once";

    ASSERT_TRUE(askRefund(50000, "D1"));
    EXPECT_NE(provider_.Last().idempotencyKey, lostKey) << "after a confirmed refund, a new operation";
    const std::string confirmedKey = provider_.Last().idempotencyKey;
    provider_.LoseRefundAnswers(loss.code, loss.delayMs);
    EXPECT_FALSE(askRefund(20000, "D1"));
    EXPECT_NE(provider_.Last().idempotencyKey, confirmedKey) << "another amount is another operation";
    EXPECT_FALSE(askRefund(50000, "D2"));
    const std::string otherId = provider_.Last().idempotencyKey;
    provider_.LoseRefundAnswers(201, 0);
    ASSERT_TRUE(askRefund(50000, "D2"));
    EXPECT_EQ(provider_.Last().idempotencyKey, otherId);
    made = provider_.RefundsMade();
  }
  // Four refunds in the first round; three in the second, whose refund of
  // another amount is the first round's, never confirmed, repeated.
  EXPECT_EQ(made, 7);
}

TEST_F(MercadoPagoTest, NewAccessTokenIsSentOnTheNextRequest) {
  ASSERT_TRUE(psp_.epCob().ConsultarCobrancaImediata(kPaymentId));
  psp_.SetAccessToken("APP_USR-novo");
  ASSERT_TRUE(psp_.epCob().ConsultarCobrancaImediata(kPaymentId));
  EXPECT_EQ(provider_.Last().authorization, "Bearer APP_USR-novo");
}

struct CreationRow {
  const char* name;
  const char* txid;
  int providerCode;
};

class MercadoPagoCreation : public MercadoPagoTest, public ::testing::WithParamInterface<CreationRow> {};

TEST_P(MercadoPagoCreation, AnyAcceptedAnswerIsACreatedChargeWithThePaymentId) {
  provider_.SetCreateCode(GetParam().providerCode);
  FillCharge();
  ASSERT_TRUE(psp_.epCob().CriarCobrancaImediata(GetParam().txid)) << psp_.epCob().Problema().detail;
  EXPECT_EQ(provider_.Last().method, "POST");
  EXPECT_EQ(provider_.Last().target, "/v1/payments");
  EXPECT_EQ(psp_.epCob().CobGerada.txId(), kPaymentId);
}

INSTANTIATE_TEST_SUITE_P(Answers, MercadoPagoCreation,
                         ::testing::Values(CreationRow{"NoTxid201", "", 201},
                                           CreationRow{"WithTxid201", "TXIDDOCLIENTE0123456789ABCDEF", 201},
                                           CreationRow{"Answer200", "", 200},
                                           CreationRow{"Answer202", "TXIDDOCLIENTE0123456789ABCDEF", 202}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MercadoPagoTest, CreationSendsAPaymentRequestExpiringAfterTheChargeTime) {
  FillCharge(3600);
  const TDateTime antes = LocalToUtc(Now());
  ASSERT_TRUE(psp_.epCob().CriarCobrancaImediata());
  const TDateTime depois = LocalToUtc(Now());

  const json::Document body = Body(provider_.Last());
  const json::ObjectView root = body.Root();
  std::string amount;
  ASSERT_TRUE(root.GetNumberText("transaction_amount", amount));
  EXPECT_EQ(amount, "15.75");
  EXPECT_EQ(root.GetString("payment_method_id"), "pix");
  EXPECT_FALSE(root.Contains("description"));
  EXPECT_FALSE(root.Contains("authorization_code"));
  const json::ObjectView payer = root.GetObject("payer");
  EXPECT_EQ(payer.GetString("email"), mercadopago::kEmailPagador);
  EXPECT_EQ(payer.GetString("first_name"), "Maria Souza");
  EXPECT_EQ(payer.GetObject("identification").GetString("type"), "CPF");
  EXPECT_EQ(payer.GetObject("identification").GetString("number"), "12345678909");

  // The instant one hour after the request, told in the provider's zone.
  const std::string expiration = root.GetString("date_of_expiration");
  EXPECT_THAT(expiration, MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}[.][0-9]{3}-04:00"));
  TDateTime value = 0;
  int bias = 0;
  ASSERT_TRUE(Iso8601ToDateTime(expiration, value, bias));
  const TDateTime utc = IncSecond(value, static_cast<std::int64_t>(bias) * 60);
  EXPECT_GE(utc, IncMilliSecond(IncSecond(antes, 3600), -1));
  EXPECT_LE(utc, IncMilliSecond(IncSecond(depois, 3600), 1));
  EXPECT_EQ(psp_.PagamentoSolicitado().date_of_expiration, expiration);
}

struct DebtorRow {
  const char* name;
  const char* cpf;
  const char* cnpj;
  const char* type;  // "" when left out
  const char* number;
};

class MercadoPagoDebtor : public MercadoPagoTest, public ::testing::WithParamInterface<DebtorRow> {};

TEST_P(MercadoPagoDebtor, OnlyNameAndDocumentOfTheDebtorAreSent) {
  const DebtorRow& row = GetParam();
  auto& cob = psp_.epCob().CobSolicitada;
  cob.valor.original = Currency::FromTenThousandths(100000);
  cob.devedor.SetNome("Comprador");
  cob.devedor.SetCpf(row.cpf);
  cob.devedor.SetCnpj(row.cnpj);
  ASSERT_TRUE(psp_.epCob().CriarCobrancaImediata());
  const json::Document body = Body(provider_.Last());
  const json::ObjectView payer = body.Root().GetObject("payer");
  // Without a document the identification is empty, and empty parts are left out.
  const bool identified = *row.type != '\0';
  ASSERT_EQ(payer.Contains("identification"), identified);
  if (identified) {
    const json::ObjectView identification = payer.GetObject("identification");
    EXPECT_EQ(identification.GetString("type"), row.type);
    EXPECT_EQ(identification.GetString("number"), row.number);
  }
  EXPECT_EQ(psp_.PagamentoSolicitado().payer.identification.number, row.number);
  EXPECT_EQ(body.Root().GetObject("payer").GetString("email"), mercadopago::kEmailPagador);
}

INSTANTIATE_TEST_SUITE_P(Documents, MercadoPagoDebtor,
                         ::testing::Values(DebtorRow{"Cpf", "12345678909", "", "CPF", "12345678909"},
                                           DebtorRow{"Cnpj", "", "11222333000181", "CNPJ", "11222333000181"},
                                           DebtorRow{"Neither", "", "", "", ""},
                                           DebtorRow{"BothSendsAMatchingPair", "12345678909", "11222333000181",
                                                     "CPF", "12345678909"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MercadoPagoTest, ReviewUpdatesThePayment) {
  auto& revisada = psp_.epCob().CobRevisada;
  revisada.status = TZOZuPIXStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR;
  revisada.valor.original = Currency::FromTenThousandths(157500);
  ASSERT_TRUE(psp_.epCob().RevisarCobrancaImediata(kPaymentId)) << psp_.epCob().Problema().detail;
  const SeenRequest sent = provider_.Last();
  EXPECT_EQ(sent.method, "PUT");
  EXPECT_EQ(sent.target, "/v1/payments/1234567890");
  EXPECT_EQ(sent.body, R"({"status":"cancelled","transaction_amount":15.75})");
  EXPECT_EQ(sent.idempotencyKey, "");
  EXPECT_EQ(psp_.epCob().CobGerada.status, TZOZuPIXStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR);
  EXPECT_EQ(psp_.epCob().CobGerada.valor.original, Currency::FromTenThousandths(157500));
}

TEST_F(MercadoPagoTest, RefundWithoutValueSendsAnEmptyObject) {
  psp_.epPix().DevolucaoSolicitada.SetDescricao("Troca de mercadoria");
  ASSERT_TRUE(psp_.epPix().SolicitarDevolucaoPix(kPaymentId, "D1"));
  EXPECT_EQ(provider_.Last().target, "/v1/payments/1234567890/refunds") << "the refund id is not sent";
  EXPECT_EQ(provider_.Last().body, "{}");
}

TEST_F(MercadoPagoTest, ListSendsOnlyThePeriod) {
  const TDateTime inicio = EncodeDateTime(2026, 12, 1, 0, 0, 0, 0);
  const TDateTime fim = EncodeDateTime(2026, 12, 13, 23, 59, 59, 0);
  ASSERT_TRUE(psp_.epCob().ConsultarCobrancas(inicio, fim, "12345678909", true, TZOZuPIXStatusCobranca::stcATIVA,
                                              2, 50));
  EXPECT_EQ(provider_.Last().target,
            "/v1/payments/search?sort=date_created&criteria=asc&begin_date=2026-12-01T00%3A00%3A00.000Z"
            "&end_date=2026-12-13T23%3A59%3A59.000Z");
  const TZOZuPIXCobsConsultadas& lista = psp_.epCob().CobsConsultadas;
  ASSERT_EQ(lista.cobs.Count(), 2u);
  EXPECT_EQ(lista.cobs.Items(0).txId(), "111");
  EXPECT_EQ(lista.cobs.Items(0).status, TZOZuPIXStatusCobranca::stcCONCLUIDA);
  EXPECT_EQ(lista.cobs.Items(0).pix.Count(), 1u);
  EXPECT_EQ(lista.cobs.Items(1).txId(), "222");
  EXPECT_EQ(lista.cobs.Items(1).status, TZOZuPIXStatusCobranca::stcATIVA);
  EXPECT_EQ(psp_.PagamentosConsultados().paging.total, 2);
}

TEST_F(MercadoPagoTest, ConsultWithRevisionKeepsTheSinglePaymentPath) {
  ASSERT_TRUE(psp_.epCob().ConsultarCobrancaImediata(kPaymentId, 2));
  EXPECT_EQ(provider_.Last().target, "/v1/payments/1234567890?revisao=2");
  EXPECT_EQ(psp_.epCob().CobCompleta.txId(), kPaymentId);
}

// ---- statuses ------------------------------------------------------------------

struct StatusRow {
  const char* text;
  TZOZuPIXStatusCobranca cob;
  std::size_t pix;  // Pix entries listed by the complete charge
};

class MercadoPagoStatus : public MercadoPagoTest, public ::testing::WithParamInterface<StatusRow> {};

TEST_P(MercadoPagoStatus, ConsultReportsTheChargeStatus) {
  const StatusRow& row = GetParam();
  provider_.SetStatus(row.text, std::string("[") + kRefund + "]");
  ASSERT_TRUE(psp_.epCob().ConsultarCobrancaImediata(kPaymentId));
  const TZOZuPIXCobCompleta& cob = psp_.epCob().CobCompleta;
  EXPECT_EQ(cob.status, row.cob) << EnumName(cob.status);
  ASSERT_EQ(cob.pix.Count(), row.pix);
  if (row.pix == 1) {
    ASSERT_EQ(cob.pix.Items(0).devolucoes.Count(), 1u);
    EXPECT_EQ(cob.pix.Items(0).devolucoes.Items(0).id(), "555");
    EXPECT_EQ(cob.pix.Items(0).devolucoes.Items(0).valor, Currency::FromTenThousandths(50000));
  }
}

using SC = TZOZuPIXStatusCobranca;
INSTANTIATE_TEST_SUITE_P(
    Texts, MercadoPagoStatus,
    ::testing::Values(StatusRow{"pending", SC::stcATIVA, 0}, StatusRow{"authorized", SC::stcATIVA, 0},
                      StatusRow{"in_process", SC::stcATIVA, 0}, StatusRow{"in_mediation", SC::stcATIVA, 0},
                      StatusRow{"approved", SC::stcCONCLUIDA, 1}, StatusRow{" APPROVED ", SC::stcCONCLUIDA, 1},
                      StatusRow{"rejected", SC::stcREMOVIDA_PELO_PSP, 0},
                      StatusRow{"cancelled", SC::stcREMOVIDA_PELO_USUARIO_RECEBEDOR, 0},
                      StatusRow{"refunded", SC::stcREMOVIDA_PELO_USUARIO_RECEBEDOR, 1},
                      StatusRow{"charged_back", SC::stcNENHUM, 0}, StatusRow{"expired", SC::stcNENHUM, 0}));

TEST(MercadoPagoStatusMapping, RefundStatusesAndReviewStatuses) {
  using RS = TMercadoPagoRefundStatus;
  using SD = TZOZuPIXStatusDevolucao;
  const std::pair<RS, SD> refunds[] = {{RS::mrsNone, SD::stdNENHUM},
                                       {RS::mrsApproved, SD::stdDEVOLVIDO},
                                       {RS::mrsInProcess, SD::stdEM_PROCESSAMENTO},
                                       {RS::mrsRejected, SD::stdNAO_REALIZADO},
                                       {RS::mrsCancelled, SD::stdNAO_REALIZADO},
                                       {RS::mrsAuthorized, SD::stdNENHUM}};
  for (auto [mp, pix] : refunds) EXPECT_EQ(mercadopago::StatusDevolucao(mp), pix) << EnumName(mp);

  using PS = TMercadoPagoPaymentStatus;
  const std::pair<SC, PS> reviews[] = {{SC::stcNENHUM, PS::mpsNone},
                                       {SC::stcATIVA, PS::mpsPending},
                                       {SC::stcCONCLUIDA, PS::mpsApproved},
                                       {SC::stcREMOVIDA_PELO_USUARIO_RECEBEDOR, PS::mpsCancelled},
                                       {SC::stcREMOVIDA_PELO_PSP, PS::mpsCancelled}};
  for (auto [pix, mp] : reviews) EXPECT_EQ(mercadopago::StatusPagamento(pix), mp) << EnumName(pix);
}

// ---- error answers ---------------------------------------------------------------

struct ErrorRow {
  const char* name;
  const char* id;
  const char* title;
  int status;
  const char* detail;
  bool authenticatedAfter;
};

class MercadoPagoError : public MercadoPagoTest, public ::testing::WithParamInterface<ErrorRow> {};

TEST_P(MercadoPagoError, FailedConsultFillsTheProblem) {
  const ErrorRow& row = GetParam();
  EXPECT_FALSE(psp_.epCob().ConsultarCobrancaImediata(row.id));
  const TZOZuPIXProblema& problema = psp_.epCob().Problema();
  EXPECT_EQ(problema.title, row.title);
  EXPECT_EQ(problema.status, row.status);
  EXPECT_EQ(problema.detail, row.detail);
  EXPECT_EQ(psp_.Autenticado(), row.authenticatedAfter);
  EXPECT_EQ(psp_.epCob().CobCompleta.txId(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Answers, MercadoPagoError,
    ::testing::Values(ErrorRow{"NotFound", "404", "not_found", 404, "Payment not found", true},
                      ErrorRow{"Unauthorized", "401", "unauthorized", 401, "invalid access token", false},
                      ErrorRow{"EmptyAnswer", "500", "Internal Server Error", 500, "", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MercadoPagoTest, ErrorAnswerIsKeptWithItsCauses) {
  EXPECT_FALSE(psp_.epCob().ConsultarCobrancaImediata("404"));
  const TMercadoPagoError& error = psp_.ResponseError();
  EXPECT_EQ(error.status, 404);
  ASSERT_EQ(error.cause.Count(), 1u);
  EXPECT_EQ(error.cause.Items(0).code, 2000);
  EXPECT_EQ(error.cause.Items(0).data, "13-12-2026T10:00:00UTC;a1");
}

TEST_F(MercadoPagoTest, UnauthorizedAdapterAuthenticatesAgainWithTheSameToken) {
  EXPECT_FALSE(psp_.epCob().ConsultarCobrancaImediata("401"));
  ASSERT_FALSE(psp_.Autenticado());
  ASSERT_TRUE(psp_.epCob().ConsultarCobrancaImediata(kPaymentId));
  EXPECT_TRUE(psp_.Autenticado());
  EXPECT_EQ(provider_.Last().authorization, std::string("Bearer ") + kToken);
}

TEST_F(MercadoPagoTest, ErrorAnswerThatIsNotJsonFailsTheOperation) {
  EXPECT_THROW(psp_.epCob().ConsultarCobrancaImediata("502"), EZOZuPixException);
}

TEST_F(MercadoPagoTest, ErrorTreatmentLeavesTheProblemEmptyForAnUnreadableText) {
  TZOZuPIXProblema problema;
  problema.title = "anterior";
  psp_.TratarRetornoComErro(400, "<html>erro</html>", problema);
  EXPECT_TRUE(problema.IsEmpty());
}

// ---- records ---------------------------------------------------------------------

TEST(MercadoPagoRecords, PaymentRequestWritesOnlyWhatIsSet) {
  TMercadoPagoPaymentRequest request;
  EXPECT_EQ(request.AsJSON(), "{}");
  EXPECT_EQ(request.payment_method_id(), "pix");
  request.transaction_amount = Currency::FromTenThousandths(12345678912);
  request.payer.email = "a@b.com";
  request.payer.identification.number = "";
  EXPECT_EQ(request.AsJSON(),
            R"({"transaction_amount":1234567.8912,"payment_method_id":"pix","payer":{"email":"a@b.com"}})");
  request.payer.identification.number = "123";
  request.payer.first_name = "Ana";
  EXPECT_EQ(request.AsJSON(), R"({"transaction_amount":1234567.8912,"payment_method_id":"pix",)"
                              R"("payer":{"email":"a@b.com","first_name":"Ana","identification":{"number":"123"}}})");
}

TEST(MercadoPagoRecords, AmountsAreWrittenAsExactDecimalNumbers) {
  const std::pair<std::int64_t, const char*> rows[] = {
      {157500, R"({"amount":15.75})"},
      {10000000000, R"({"amount":1000000})"},
      {1, R"({"amount":0.0001})"},
      {-25000, R"({"amount":-2.5})"},
      {0, "{}"},
      {9223372036854775807, R"({"amount":922337203685477.5807})"},
  };
  for (auto [raw, expected] : rows) {
    TMercadoPagoRefundRequest request;
    request.amount = Currency::FromTenThousandths(raw);
    EXPECT_EQ(request.AsJSON(), expected) << raw;
    TMercadoPagoRefundRequest back;
    back.SetAsJSON(request.AsJSON());
    EXPECT_EQ(back.amount.TenThousandths(), raw);
  }
}

TEST(MercadoPagoRecords, PaymentAlwaysWritesRefundedAmountEmailAndInteractionType) {
  TMercadoPagoPayment payment;
  EXPECT_EQ(payment.AsJSON(), "{}");
  payment.id = "7";
  payment.payer.id = "1008";
  payment.point_of_interaction.transaction_data.ticket_url = "https://t";
  EXPECT_EQ(payment.AsJSON(), R"({"id":"7","transaction_amount_refunded":0,"payer":{"email":"","id":"1008"},)"
                              R"("point_of_interaction":{"type":"","transaction_data":{"ticket_url":"https://t"}}})");

  TMercadoPagoPaymentUpdate update;
  update.transaction_amount = Currency::FromTenThousandths(10000);
  EXPECT_EQ(update.AsJSON(), R"({"transaction_amount":1})");
  update.status = TMercadoPagoPaymentStatus::mpsApproved;
  update.date_of_expiration = EncodeDateTime(2026, 12, 13, 11, 0, 0, 0);
  update.date_of_expiration_Bias = 240;
  EXPECT_EQ(update.AsJSON(),
            R"({"date_of_expiration":"2026-12-13T11:00:00.000-04:00","status":"approved","transaction_amount":1})");
}

TEST(MercadoPagoRecords, ReadsARealisticPaymentAnswer) {
  TMercadoPagoPayment payment;
  payment.SetAsJSON(PaymentJson(kPaymentId, "refunded", std::string("[") + kRefund + "]"));
  EXPECT_EQ(payment.id, kPaymentId);
  EXPECT_EQ(payment.status, TMercadoPagoPaymentStatus::mpsRefunded);
  EXPECT_EQ(payment.status_detail, "pending_waiting_transfer");
  EXPECT_EQ(payment.currency_id, "BRL");
  EXPECT_EQ(payment.transaction_amount, Currency::FromTenThousandths(157500));
  EXPECT_EQ(payment.date_created, EncodeDateTime(2026, 12, 13, 10, 0, 0, 0));
  EXPECT_EQ(payment.date_created_Bias, 240);
  EXPECT_EQ(payment.date_approved, 0);
  EXPECT_EQ(payment.payer.id, "1008");
  EXPECT_EQ(payment.payer.email, "");
  EXPECT_EQ(payment.payer.type, TMercadoPagoPayerType::mptNone);
  EXPECT_EQ(payment.payer.identification.type, TMercadoPagoPayerIdentificationType::mitCPF);
  EXPECT_EQ(payment.point_of_interaction.type, "OPENPLATFORM");
  EXPECT_EQ(payment.point_of_interaction.transaction_data.qr_code, QrCode());
  EXPECT_EQ(payment.point_of_interaction.transaction_data.qr_code_base64, "iVBORw0KGgo=");
  ASSERT_EQ(payment.refunds.Count(), 1u);
  const TMercadoPagoRefund& refund = payment.refunds.Items(0);
  EXPECT_EQ(refund.id, 555);
  EXPECT_EQ(refund.payment_id, 1234567890);
  EXPECT_EQ(refund.amount, Currency::FromTenThousandths(50000));
  EXPECT_EQ(refund.status, TMercadoPagoRefundStatus::mrsApproved);
  EXPECT_EQ(refund.refund_mode, "standard");
  EXPECT_EQ(refund.source.type, TMercadoPagoRefundSourceType::mrtCollector);
  EXPECT_EQ(refund.source.name, "Loja Exemplo");

  TMercadoPagoPayment copy;
  copy.Assign(payment);
  EXPECT_EQ(copy.AsJSON(), payment.AsJSON());
}

TEST(MercadoPagoRecords, EnumerationTextsAreReadTrimmedWithoutRegardToCase) {
  TMercadoPagoPaymentPayer payer;
  payer.SetAsJSON(R"({"payer":{"type":" Guest ","entity_type":"ASSOCIATION","identification":{"type":" cnpj "}}})");
  EXPECT_EQ(payer.type, TMercadoPagoPayerType::mptGuest);
  EXPECT_EQ(payer.entity_type, TMercadoPagoPayerEntityType::metAssociation);
  EXPECT_EQ(payer.identification.type, TMercadoPagoPayerIdentificationType::mitCNPJ);
  payer.SetAsJSON(R"({"payer":{"type":"visitor","identification":{"type":"passport"}}})");
  EXPECT_EQ(payer.type, TMercadoPagoPayerType::mptNone);
  EXPECT_EQ(payer.identification.type, TMercadoPagoPayerIdentificationType::mitNone);
}

// ---- conversions -----------------------------------------------------------------

TEST(MercadoPagoConversion, ExpirationCountsAcrossZonesAndAnUnreadableCodeHasNoLocation) {
  TMercadoPagoPayment payment;
  payment.SetAsJSON(R"({"id":42,"status":"pending","transaction_amount":10,)"
                    R"("date_created":"2026-12-13T10:00:00.000-04:00",)"
                    R"("date_of_expiration":"2026-12-13T14:30:00.000Z",)"
                    R"("point_of_interaction":{"transaction_data":{"qr_code":"nao e um BR Code"}}})");
  TZOZuPIXCobGerada cob;
  mercadopago::PagamentoParaCobGerada(payment, cob);
  EXPECT_EQ(cob.calendario.expiracao, 1800);
  EXPECT_EQ(cob.txId(), "42");
  EXPECT_EQ(cob.pixCopiaECola, "nao e um BR Code");
  EXPECT_EQ(cob.location, "");
  EXPECT_EQ(cob.loc.tipoCob, TZOZuPIXTipoCobranca::tcoCob);
}

TEST(MercadoPagoConversion, UnpaidPaymentIsAnEmptyPix) {
  TMercadoPagoPayment payment;
  payment.SetAsJSON(PaymentJson(kPaymentId, "pending"));
  TZOZuPIX pix;
  mercadopago::PagamentoParaPix(payment, pix);
  EXPECT_EQ(pix.AsJSON(), "{}");
}

TEST(MercadoPagoConversion, ExpirationTextIsTheInstantInTheProviderZone) {
  const TDateTime agora = EncodeDateTime(2026, 12, 13, 9, 15, 30, 250);
  const std::string text = mercadopago::ExpiracaoPagamento(agora, 3600);
  EXPECT_THAT(text, EndsWith("-04:00"));
  TDateTime value = 0;
  int bias = 0;
  ASSERT_TRUE(Iso8601ToDateTime(text, value, bias));
  EXPECT_EQ(bias, 240);
  EXPECT_EQ(MilliSecondsBetween(IncSecond(value, 240 * 60), LocalToUtc(IncSecond(agora, 3600))), 0);
}

}  // namespace
}  // namespace norvex::testing
