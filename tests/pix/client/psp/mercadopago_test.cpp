// The Mercado Pago adapter: its records, the translations between payments
// and the standard Pix records, and the client's standard operations carried
// over HTTPS to the PSP sandbox's Mercado Pago profile (the payments API).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "pix/client/brcode/pix_qrcode.h"
#include "pix/client/core/endpoints.h"
#include "pix/client/psp/mercadopago_conversion.h"
#include "pix/client/psp/provider_hosts.h"
#include "pix/client/psp/psp_mercadopago.h"
#include "sim/psp/sandbox.h"

namespace norvex::testing {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

constexpr char kToken[] = "APP_USR-1234-token";
constexpr char kPaymentId[] = "1234567890";
constexpr char kLocation[] = "qr.mercadopago.com/pix/v2/9f1c2b7e-loja";
// Idempotency keys must match this whole pattern, since MatchesRegex anchors at both ends:
// uppercase hex groups of 8, 4, 4, 4 and 12 characters.
constexpr char kGuidPattern[] = "[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}";
// The fixture points the adapter's "api" host at the sandbox's base URL plus "/mercadopago/api",
// so every payments request reaches the sandbox journal under this path.
const std::string kPayments = "/mercadopago/api/v1/payments";

// Builds a dynamic BR Code whose URL is kLocation. PaymentJson uses it as the payment's qr_code,
// and ReadsARealisticPaymentAnswer compares the parsed qr_code with it.
std::string QrCode() {
  TZOZuPIXQRCodeDinamico qr;
  qr.SetMerchantName("LOJA EXEMPLO");
  qr.SetMerchantCity("SAO PAULO");
  qr.SetURL(kLocation);
  return qr.AsString();
}

// A refund with id 555 of amount 5, which is 50000 ten-thousandths, approved. Callers wrap it in
// brackets to form the payment's refunds array.
const char kRefund[] =
    R"({"id":555,"payment_id":1234567890,"amount":5,"metadata":{},)"
    R"("source":{"id":"1008","name":"Loja Exemplo","type":"collector"},)"
    R"("date_created":"2026-12-13T10:20:00.000-04:00","unique_sequence_number":null,"refund_mode":"standard",)"
    R"("adjustment_amount":0,"status":"approved","reason":null,"labels":[],"amount_refunded_to_payer":5})";

// A payment record as the provider writes it (a one-hour charge of 15.75),
// for the record and conversion tests.
std::string PaymentJson(const std::string& id, const std::string& status, const std::string& refunds = "[]") {
  // The id is spliced in unquoted, so it is read as a JSON number, and the status goes inside
  // quotes. The refunds text is inserted raw, so callers must pass a whole JSON array.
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

bool IsBrCodeWithLocation(const std::string& text, const std::string& location) {
  // rfind with position 0 can only match at the start, so this checks that the text begins with
  // "000201" and contains the location anywhere after it.
  return text.rfind("000201", 0) == 0 && text.find(location) != std::string::npos;
}

// One sandbox is shared by every test of the suite, and its payments persist from test to test.
// Each test gets its own adapter, its own log buffer and its own host override.
class MercadoPagoTest : public ::testing::Test {
 protected:
  // The sandbox is configured with kToken as the access token it accepts, so any other token sent
  // by the adapter is refused with 401.
  static void SetUpTestSuite() {
    sim::SandboxOptions options;
    options.mercadoPagoAccessToken = kToken;
    sandbox_ = new sim::PspSandbox(options);
    sandbox_->Start();
  }
  static void TearDownTestSuite() {
    delete sandbox_;
    sandbox_ = nullptr;
  }

  // The current host is saved before it is overridden, so the destructor can put it back after the
  // adapter has been pointed at the sandbox.
  MercadoPagoTest() : savedHost_(ProviderHost(PixProvider::MercadoPago, "api")) {
    SetProviderHost(PixProvider::MercadoPago, "api", sandbox_->BaseUrl() + "/mercadopago/api");
    // Clearing the journal here lets Last() and Seen() see only this test's requests. Payments
    // made by earlier tests stay in the sandbox.
    sandbox_->ClearJournal();
    cd_.ArquivoCA = sandbox_->CaFile().string();
    // Log level 4, together with a callback that sets handled, captures every log line into log_.
    // ChargeCycleCreateConsultPayRefund then scans log_ for the token.
    cd_.NivelLog = 4;
    cd_.QuandoGravarLog = [this](const std::string& line, bool& handled) {
      log_ += line + "\n";
      handled = true;
    };
    // The adapter takes the address of cd_, so cd_ must outlive psp_. Members are destroyed in
    // reverse order and psp_ is declared after cd_, which keeps this true.
    psp_.SetZOZuPixCD(&cd_);
    psp_.SetAccessToken(kToken);
  }
  ~MercadoPagoTest() override {
    // Faults are cleared here so that one injected by this test cannot answer a request in the
    // next test.
    sandbox_->ClearFaults();
    SetProviderHost(PixProvider::MercadoPago, "api", savedHost_);
  }

  // The defaults are 3600 s of validity and 157500 ten-thousandths, which is 15.75. The CPF is
  // given with punctuation, and CreationSendsAPaymentRequestExpiringAfterTheChargeTime expects
  // only its 11 digits in the request.
  void FillCharge(int expiracao = 3600, std::int64_t tenThousandths = 157500) {
    auto& cob = psp_.epCob().CobSolicitada;
    cob.calendario.expiracao = expiracao;
    cob.valor.original = Currency::FromTenThousandths(tenThousandths);
    cob.devedor.SetNome("Maria Souza");
    cob.devedor.SetCpf("123.456.789-09");
    cob.SetSolicitacaoPagador("Venda 7");
  }
  // A payment created through the adapter: its id.
  std::string NewPayment(std::int64_t tenThousandths = 157500) {
    // EXPECT is used rather than ASSERT so the helper can return a value. On failure the id
    // returned is whatever CobGerada holds and the test goes on. The txid the caller gets back is
    // the provider's payment id.
    FillCharge(3600, tenThousandths);
    EXPECT_TRUE(psp_.epCob().CriarCobrancaImediata()) << psp_.epCob().Problema().detail;
    return psp_.epCob().CobGerada.txId();
  }
  std::string PaidPayment(std::int64_t tenThousandths = 157500) {
    const std::string id = NewPayment(tenThousandths);
    // The sandbox marks the payment approved, which the conversions turn into a concluded charge
    // with one Pix entry.
    EXPECT_TRUE(sandbox_->MarkPaid(id));
    return id;
  }
  // The refunds the provider made for the payment.
  std::size_t RefundsMade(const std::string& id) {
    // The payment id also serves as the Pix end-to-end id. The count is that of the refunds listed
    // in the payment the provider returns.
    EXPECT_TRUE(psp_.epPix().ConsultarPix(id));
    return psp_.epPix().Pix.devolucoes.Count();
  }

  static std::vector<sim::JournalEntry> Seen() { return sandbox_->Journal(); }
  static sim::JournalEntry Last() {
    const auto journal = Seen();
    // With an empty journal a default entry is returned, so assertions on its method or path fail
    // instead of reading past the end.
    return journal.empty() ? sim::JournalEntry{} : journal.back();
  }
  // Rebuilds the request target: "/path" alone when there is no query, "/path?query" otherwise.
  static std::string Target(const sim::JournalEntry& e) { return e.path + (e.query.empty() ? "" : "?" + e.query); }
  static json::Document Body(const sim::JournalEntry& request) { return json::Document::Parse(request.body); }
  // The refunds' answers are lost from now on: `status` (0: kept) and a
  // delay, after the refund took effect.
  static void LoseRefundAnswers(int status, int delayMs) {
    // Any earlier fault is dropped first, so only one refund fault is active. The refund itself
    // still takes effect in the sandbox; only its answer is replaced or delayed.
    sandbox_->ClearFaults();
    // The fault hits every POST whose path contains "/refunds". With status 0 the sandbox's real
    // answer is kept but sent after delayMs.
    sim::Fault fault{.method = "POST", .pathPart = "/refunds", .status = status, .delayMs = delayMs};
    if (status != 0)
      fault.body = R"({"message":"upstream timeout","error":"gateway_timeout","status":504,"cause":[]})";
    // serveFirst makes the fault answer before the sandbox's normal reply. times = 1000 keeps it
    // active for every refund request until ClearFaults.
    fault.serveFirst = true;
    fault.times = 1000;
    sandbox_->InjectFault(fault);
  }

  // An inline static member, shared by every fixture instance and every test, including the
  // parameterized fixtures derived from this class.
  static inline sim::PspSandbox* sandbox_ = nullptr;
  std::string savedHost_;
  std::string log_;
  TZOZuPixCD cd_;
  TZOZuPSPMercadoPago psp_;
};

// ---- the standard operations over the payments API -----------------------------

TEST_F(MercadoPagoTest, ChargeCycleCreateConsultPayRefund) {
  FillCharge();
  // A caller's txid is accepted, but the creation request goes to the plain payments path, and the
  // charge's txid becomes the provider's numeric id.
  ASSERT_TRUE(psp_.epCob().CriarCobrancaImediata("TXIDDOCLIENTE0123456789ABCDEF"));
  const sim::JournalEntry created = Last();
  EXPECT_EQ(created.method, "POST");
  EXPECT_EQ(Target(created), kPayments) << "the caller's txid is not sent";
  EXPECT_THAT(created.Header("X-Idempotency-Key"), MatchesRegex(kGuidPattern));
  const TZOZuPIXCobGerada& gerada = psp_.epCob().CobGerada;
  const std::string id = gerada.txId();
  EXPECT_THAT(id, MatchesRegex("[0-9]+")) << "the provider's payment id";
  EXPECT_EQ(psp_.PagamentoGerado().id, id);
  EXPECT_EQ(gerada.status, TZOZuPIXStatusCobranca::stcATIVA);
  // The provider counts validity from its own creation instant, which can differ from the
  // request's by up to a second. Hence the tolerance of 1.
  EXPECT_NEAR(gerada.calendario.expiracao, 3600, 1) << "the instant asked, counted from the provider's creation";
  EXPECT_EQ(gerada.valor.original, Currency::FromTenThousandths(157500));
  EXPECT_EQ(gerada.pixCopiaECola, psp_.PagamentoGerado().point_of_interaction.transaction_data.qr_code);
  EXPECT_THAT(gerada.location, HasSubstr("/qr/v2/"));
  // The copy-and-paste text must be a BR Code that embeds the location returned alongside it.
  EXPECT_TRUE(IsBrCodeWithLocation(gerada.pixCopiaECola, gerada.location)) << gerada.pixCopiaECola;
  EXPECT_EQ(gerada.loc.location, gerada.location);
  EXPECT_EQ(gerada.loc.tipoCob, TZOZuPIXTipoCobranca::tcoCob);

  ASSERT_TRUE(psp_.epCob().ConsultarCobrancaImediata(id));
  EXPECT_EQ(Last().method, "GET");
  EXPECT_EQ(Target(Last()), kPayments + "/" + id);
  EXPECT_EQ(psp_.epCob().CobCompleta.status, TZOZuPIXStatusCobranca::stcATIVA);
  EXPECT_EQ(psp_.epCob().CobCompleta.pix.Count(), 0u);

  // After the sandbox approves the payment, the same consult reports the charge as concluded, with
  // one Pix entry whose txid is the payment id.
  ASSERT_TRUE(sandbox_->MarkPaid(id));
  ASSERT_TRUE(psp_.epCob().ConsultarCobrancaImediata(id));
  const TZOZuPIXCobCompleta& paga = psp_.epCob().CobCompleta;
  EXPECT_EQ(paga.status, TZOZuPIXStatusCobranca::stcCONCLUIDA);
  ASSERT_EQ(paga.pix.Count(), 1u);
  EXPECT_EQ(paga.pix.Items(0).txid(), id);
  EXPECT_EQ(paga.pix.Items(0).valor, Currency::FromTenThousandths(157500));

  // 50000 ten-thousandths is 5.00, which the refund request writes as {"amount":5}. The refund id
  // passed next is empty.
  psp_.epPix().DevolucaoSolicitada.valor = Currency::FromTenThousandths(50000);
  ASSERT_TRUE(psp_.epPix().SolicitarDevolucaoPix(id, "")) << psp_.epPix().Problema().detail;
  const sim::JournalEntry refund = Last();
  EXPECT_EQ(refund.method, "POST");
  EXPECT_EQ(Target(refund), kPayments + "/" + id + "/refunds");
  EXPECT_EQ(refund.body, R"({"amount":5})");
  EXPECT_THAT(refund.Header("X-Idempotency-Key"), MatchesRegex(kGuidPattern));
  // The creation and the refund each get a fresh idempotency key. Only a retried, unconfirmed
  // refund reuses one, as RefundRepeatedAfterALostAnswerKeepsItsIdempotencyKey shows.
  EXPECT_NE(refund.Header("X-Idempotency-Key"), created.Header("X-Idempotency-Key")) << "each operation has its own key";
  // The provider's refund id is an integer. The Pix refund id compared next is its decimal text.
  const std::string refundId = std::to_string(psp_.ReembolsoGerado().id);
  EXPECT_EQ(psp_.epPix().Devolucao.id(), refundId);
  EXPECT_EQ(psp_.epPix().Devolucao.valor, Currency::FromTenThousandths(50000));
  EXPECT_EQ(psp_.epPix().Devolucao.status, TZOZuPIXStatusDevolucao::stdDEVOLVIDO);
  EXPECT_EQ(psp_.ReembolsoSolicitado().amount, Currency::FromTenThousandths(50000));

  ASSERT_TRUE(psp_.epPix().ConsultarDevolucaoPix(id, refundId));
  EXPECT_EQ(Target(Last()), kPayments + "/" + id + "/refunds/" + refundId);
  EXPECT_EQ(psp_.epPix().Devolucao.id(), refundId);
  // The consulted refund carries its request time, taken from the provider's record.
  EXPECT_NE(psp_.epPix().Devolucao.horario.solicitacao, 0);

  ASSERT_TRUE(psp_.epPix().ConsultarPix(id)) << "a payment id passes as end-to-end id";
  EXPECT_EQ(Target(Last()), kPayments + "/" + id);
  EXPECT_EQ(psp_.epPix().Pix.txid(), id);
  ASSERT_EQ(psp_.epPix().Pix.devolucoes.Count(), 1u);
  EXPECT_EQ(psp_.epPix().Pix.devolucoes.Items(0).status, TZOZuPIXStatusDevolucao::stdDEVOLVIDO);

  // Every request carries the Bearer token. Only POSTs, here the creation and the refund, carry an
  // idempotency key; GETs send none.
  for (const sim::JournalEntry& r : Seen()) {
    EXPECT_EQ(r.Header("Authorization"), std::string("Bearer ") + kToken) << r.path;
    if (r.method != "POST") {
      EXPECT_EQ(r.Header("X-Idempotency-Key"), "") << r.path;
    }
  }
  EXPECT_EQ(log_.find(kToken), std::string::npos) << "the access token never reaches the log";
}

// The same refund (same payment, refund id and request) asked again after
// its answer was lost keeps its key, so the provider refunds once; once a
// refund is confirmed, an identical request is a new refund with a new key.
TEST_F(MercadoPagoTest, RefundRepeatedAfterALostAnswerKeepsItsIdempotencyKey) {
  // Each Loss is one way of losing the refund's answer: a 504 with an error body, or the real
  // answer held for delayMs.
  struct Loss {
    const char* name;
    int code;
    int delayMs;
  };
  // 1000000 ten-thousandths is 100.00. The seven refunds made below add up to at most 35.00, so no
  // refund is refused for lack of balance.
  const std::string id = PaidPayment(1000000);  // 100.00, enough for every refund below
  // A 400 ms time-out is shorter than the 1200 ms delay of the second loss, so that request fails
  // on time-out after the sandbox has already made the refund.
  cd_.TimeOut = 400;
  std::size_t made = 0;
  // Round one makes four refunds: the lost D1, the confirmed repeat of D1, the lost 2.00 and D2;
  // the retries reuse their keys. Round two makes three: D1 lost, its repeat and D2. Its 2.00
  // request repeats round one's unconfirmed operation with the same key, so no new refund is made.
  for (const Loss& loss : {Loss{"gateway time-out", 504, 0}, Loss{"no answer within the time-out", 0, 1200}}) {
    SCOPED_TRACE(loss.name);
    const auto askRefund = [&](std::int64_t tenThousandths, const std::string& refundId) {
      psp_.epPix().DevolucaoSolicitada.valor = Currency::FromTenThousandths(tenThousandths);
      return psp_.epPix().SolicitarDevolucaoPix(id, refundId);
    };
    const auto lastKey = [] { return Last().Header("X-Idempotency-Key"); };
    LoseRefundAnswers(loss.code, loss.delayMs);
    // The request fails but the sandbox has refunded. The adapter keeps the operation's key for a
    // retry with the same payment, refund id and amount.
    EXPECT_FALSE(askRefund(50000, "D1"));
    const std::string lostKey = lastKey();
    EXPECT_THAT(lostKey, MatchesRegex(kGuidPattern));
    sandbox_->ClearFaults();
    // The retry carries the lost request's key, so the sandbox returns the existing refund instead
    // of making a second one.
    ASSERT_TRUE(askRefund(50000, "D1")) << psp_.epPix().Problema().detail;
    EXPECT_EQ(lastKey(), lostKey);
    EXPECT_EQ(RefundsMade(id), made + 1) << "refunded once";

    // Identical to the confirmed request, yet it is a new operation: a new key, and a second
    // refund of 5.00.
    ASSERT_TRUE(askRefund(50000, "D1"));
    EXPECT_NE(lastKey(), lostKey) << "after a confirmed refund, a new operation";
    const std::string confirmedKey = lastKey();
    LoseRefundAnswers(loss.code, loss.delayMs);
    // A different amount under the same refund id counts as a different operation. It fails, but
    // the refund takes effect.
    EXPECT_FALSE(askRefund(20000, "D1"));
    EXPECT_NE(lastKey(), confirmedKey) << "another amount is another operation";
    // A new refund id gets its own key. The retry after the faults are cleared reuses that key, so
    // D2 is refunded once.
    EXPECT_FALSE(askRefund(50000, "D2"));
    const std::string otherId = lastKey();
    sandbox_->ClearFaults();
    ASSERT_TRUE(askRefund(50000, "D2"));
    EXPECT_EQ(lastKey(), otherId);
    // Carrying the count into the next round lets its "refunded once" check be relative to the
    // refunds already made.
    made = RefundsMade(id);
  }
  // Four refunds in the first round; three in the second, whose refund of
  // another amount is the first round's, never confirmed, repeated.
  EXPECT_EQ(made, 7u);
}

TEST_F(MercadoPagoTest, NewAccessTokenIsSentOnTheNextRequest) {
  // The first consult, with the configured token, succeeds and marks the adapter authenticated
  // before the token is replaced.
  const std::string id = NewPayment();
  ASSERT_TRUE(psp_.epCob().ConsultarCobrancaImediata(id));
  psp_.SetAccessToken("APP_USR-novo");
  // SetAccessToken takes effect on the very next request. The sandbox refuses the unknown token,
  // and the journal shows it was sent.
  EXPECT_FALSE(psp_.epCob().ConsultarCobrancaImediata(id)) << "a token the provider does not know";
  EXPECT_EQ(Last().Header("Authorization"), "Bearer APP_USR-novo");
}

struct CreationRow {
  const char* name;
  const char* txid;
  // This status replaces the sandbox's reply to the creation. The payment the sandbox created is
  // still the one whose id the adapter reads.
  int providerCode;  // the status the creation is answered with
};

class MercadoPagoCreation : public MercadoPagoTest, public ::testing::WithParamInterface<CreationRow> {};

TEST_P(MercadoPagoCreation, AnyAcceptedAnswerIsACreatedChargeWithThePaymentId) {
  // With serveFirst the fault sets the status of the creation's answer. 200, 201 and 202 each
  // count as success, with or without the caller's txid.
  sandbox_->InjectFault({.method = "POST", .pathPart = "/v1/payments", .status = GetParam().providerCode,
                         .serveFirst = true});
  FillCharge();
  ASSERT_TRUE(psp_.epCob().CriarCobrancaImediata(GetParam().txid)) << psp_.epCob().Problema().detail;
  EXPECT_EQ(Last().method, "POST");
  EXPECT_EQ(Target(Last()), kPayments);
  EXPECT_EQ(Last().status, GetParam().providerCode);
  EXPECT_THAT(psp_.epCob().CobGerada.txId(), MatchesRegex("[0-9]+"));
  EXPECT_EQ(psp_.epCob().CobGerada.txId(), psp_.PagamentoGerado().id);
}

INSTANTIATE_TEST_SUITE_P(Answers, MercadoPagoCreation,
                         ::testing::Values(CreationRow{"NoTxid201", "", 201},
                                           CreationRow{"WithTxid201", "TXIDDOCLIENTE0123456789ABCDEF", 201},
                                           CreationRow{"Answer200", "", 200},
                                           CreationRow{"Answer202", "TXIDDOCLIENTE0123456789ABCDEF", 202}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MercadoPagoTest, CreationSendsAPaymentRequestExpiringAfterTheChargeTime) {
  FillCharge(3600);
  // The expiration must fall between the UTC instants before and after the call, plus 3600 s, with
  // 1 ms of slack at each end.
  const TDateTime antes = LocalToUtc(Now());
  ASSERT_TRUE(psp_.epCob().CriarCobrancaImediata());
  const TDateTime depois = LocalToUtc(Now());

  const json::Document body = Body(Last());
  const json::ObjectView root = body.Root();
  std::string amount;
  ASSERT_TRUE(root.GetNumberText("transaction_amount", amount));
  EXPECT_EQ(amount, "15.75");
  EXPECT_EQ(root.GetString("payment_method_id"), "pix");
  // Neither a description nor an authorization code is sent, though a payer solicitation is set in
  // FillCharge.
  EXPECT_FALSE(root.Contains("description"));
  EXPECT_FALSE(root.Contains("authorization_code"));
  const json::ObjectView payer = root.GetObject("payer");
  // The email sent is the fixed payer email from the conversion code, because the charge record
  // holds no email. The name goes into first_name whole.
  EXPECT_EQ(payer.GetString("email"), mercadopago::kEmailPagador);
  EXPECT_EQ(payer.GetString("first_name"), "Maria Souza");
  EXPECT_EQ(payer.GetObject("identification").GetString("type"), "CPF");
  EXPECT_EQ(payer.GetObject("identification").GetString("number"), "12345678909");

  // The instant one hour after the request, told in the provider's zone.
  const std::string expiration = root.GetString("date_of_expiration");
  // The expiration is written with milliseconds and the fixed offset -04:00.
  EXPECT_THAT(expiration, MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}[.][0-9]{3}-04:00"));
  TDateTime value = 0;
  int bias = 0;
  ASSERT_TRUE(Iso8601ToDateTime(expiration, value, bias));
  // bias is in minutes, so it is converted to seconds before being added to the local time. For
  // example, 11:00 at -04:00 reads with bias 240 and becomes 11:00 plus 14400 s, which is 15:00
  // UTC.
  const TDateTime utc = IncSecond(value, static_cast<std::int64_t>(bias) * 60);
  EXPECT_GE(utc, IncMilliSecond(IncSecond(antes, 3600), -1));
  EXPECT_LE(utc, IncMilliSecond(IncSecond(depois, 3600), 1));
  // The request record the adapter keeps holds the same text it sent.
  EXPECT_EQ(psp_.PagamentoSolicitado().date_of_expiration, expiration);
}

TEST_F(MercadoPagoTest, ChargeWithoutValidityLeavesTheExpirationToTheProvider) {
  // A validity of 0 means no expiration is sent, and the provider applies its own default, which
  // the sandbox sets above one hour.
  FillCharge(0);
  ASSERT_TRUE(psp_.epCob().CriarCobrancaImediata()) << psp_.epCob().Problema().detail;
  const json::Document body = Body(Last());
  EXPECT_FALSE(body.Root().Contains("date_of_expiration"));
  EXPECT_EQ(psp_.epCob().CobGerada.status, TZOZuPIXStatusCobranca::stcATIVA);
  EXPECT_GT(psp_.epCob().CobGerada.calendario.expiracao, 3600) << "the provider's default validity";
}

struct DebtorRow {
  const char* name;
  const char* cpf;
  const char* cnpj;
  // The expected identification type. It is empty when the debtor has neither CPF nor CNPJ and no
  // identification object is written.
  const char* type;  // "" when left out
  const char* number;
};

class MercadoPagoDebtor : public MercadoPagoTest, public ::testing::WithParamInterface<DebtorRow> {};

TEST_P(MercadoPagoDebtor, OnlyNameAndDocumentOfTheDebtorAreSent) {
  const DebtorRow& row = GetParam();
  auto& cob = psp_.epCob().CobSolicitada;
  // Only the amount and the debtor are set, with no validity, so the request also carries no
  // expiration.
  cob.valor.original = Currency::FromTenThousandths(100000);
  cob.devedor.SetNome("Comprador");
  cob.devedor.SetCpf(row.cpf);
  cob.devedor.SetCnpj(row.cnpj);
  ASSERT_TRUE(psp_.epCob().CriarCobrancaImediata()) << psp_.epCob().Problema().detail;
  const json::Document body = Body(Last());
  const json::ObjectView payer = body.Root().GetObject("payer");
  // Without a document the identification is empty, and empty parts are left out.
  const bool identified = *row.type != '\0';
  ASSERT_EQ(payer.Contains("identification"), identified);
  if (identified) {
    const json::ObjectView identification = payer.GetObject("identification");
    EXPECT_EQ(identification.GetString("type"), row.type);
    EXPECT_EQ(identification.GetString("number"), row.number);
  }
  // The kept request record holds the number even when it is empty; only the JSON leaves empty
  // parts out.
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
  const std::string id = NewPayment();
  auto& revisada = psp_.epCob().CobRevisada;
  // Removal by the receiver is sent as the "cancelled" status, with the amount 157500 written as
  // 15.75.
  revisada.status = TZOZuPIXStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR;
  revisada.valor.original = Currency::FromTenThousandths(157500);
  ASSERT_TRUE(psp_.epCob().RevisarCobrancaImediata(id)) << psp_.epCob().Problema().detail;
  const sim::JournalEntry sent = Last();
  EXPECT_EQ(sent.method, "PUT");
  EXPECT_EQ(Target(sent), kPayments + "/" + id);
  EXPECT_EQ(sent.body, R"({"status":"cancelled","transaction_amount":15.75})");
  // Updates are PUTs and, like GETs, carry no idempotency key.
  EXPECT_EQ(sent.Header("X-Idempotency-Key"), "");
  // The answer to the update replaces the generated charge, so its status and amount reflect the
  // update.
  EXPECT_EQ(psp_.epCob().CobGerada.status, TZOZuPIXStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR);
  EXPECT_EQ(psp_.epCob().CobGerada.valor.original, Currency::FromTenThousandths(157500));
}

TEST_F(MercadoPagoTest, RefundWithoutValueSendsAnEmptyObject) {
  const std::string id = PaidPayment();
  // The description is not sent. With a zero amount the request body is empty, since zero amounts
  // are left out of the JSON.
  psp_.epPix().DevolucaoSolicitada.SetDescricao("Troca de mercadoria");
  ASSERT_TRUE(psp_.epPix().SolicitarDevolucaoPix(id, "D1")) << psp_.epPix().Problema().detail;
  EXPECT_EQ(Target(Last()), kPayments + "/" + id + "/refunds") << "the refund id is not sent";
  EXPECT_EQ(Last().body, "{}");
  // With no amount the provider refunds the whole 15.75, which is 157500 ten-thousandths, and the
  // refund reports that amount.
  EXPECT_EQ(psp_.epPix().Devolucao.valor, Currency::FromTenThousandths(157500)) << "the provider refunds it all";
}

TEST_F(MercadoPagoTest, ListSendsOnlyThePeriod) {
  const std::string approved = PaidPayment();
  const std::string pending = NewPayment(20000);
  // The two payments' creations are cleared from the journal, so Last() is the search request.
  sandbox_->ClearJournal();
  const TDateTime agora = Now();
  const TDateTime inicio = IncSecond(agora, -3600);
  const TDateTime fim = IncSecond(agora, 3600);
  // The CPF, the status filter and the paging arguments are not sent. Only the period reaches the
  // search, converted to UTC.
  ASSERT_TRUE(psp_.epCob().ConsultarCobrancas(inicio, fim, "12345678909", true, TZOZuPIXStatusCobranca::stcATIVA,
                                              2, 50));
  // The format writes UTC instants with the colons already escaped as %3A and a trailing Z. The
  // parts in quotes are literal text.
  const std::string iso = "yyyy-mm-dd\"T\"hh\"%3A\"nn\"%3A\"ss.zzz\"Z\"";
  EXPECT_EQ(Target(Last()), kPayments + "/search?sort=date_created&criteria=asc&begin_date=" +
                                FormatDateTime(iso, LocalToUtc(inicio)) +
                                "&end_date=" + FormatDateTime(iso, LocalToUtc(fim)));
  const TZOZuPIXCobsConsultadas& lista = psp_.epCob().CobsConsultadas;
  // Other tests' payments are listed too; these two are in creation order.
  std::vector<std::string> ids;
  for (std::size_t i = 0; i < lista.cobs.Count(); ++i) ids.push_back(lista.cobs.Items(i).txId());
  const auto a = std::find(ids.begin(), ids.end(), approved);
  const auto p = std::find(ids.begin(), ids.end(), pending);
  // The search is sorted ascending by creation date, and the approved payment was created first,
  // so it must come before the pending one.
  ASSERT_TRUE(a != ids.end() && p != ids.end() && a < p);
  const auto& cobA = lista.cobs.Items(static_cast<std::size_t>(a - ids.begin()));
  const auto& cobP = lista.cobs.Items(static_cast<std::size_t>(p - ids.begin()));
  EXPECT_EQ(cobA.status, TZOZuPIXStatusCobranca::stcCONCLUIDA);
  EXPECT_EQ(cobA.pix.Count(), 1u);
  EXPECT_EQ(cobP.status, TZOZuPIXStatusCobranca::stcATIVA);
  EXPECT_EQ(cobP.valor.original, Currency::FromTenThousandths(20000));
  // The list holds the number of payments the provider reported in paging.total.
  EXPECT_EQ(psp_.PagamentosConsultados().paging.total, static_cast<int>(lista.cobs.Count()));
}

TEST_F(MercadoPagoTest, ConsultWithRevisionKeepsTheSinglePaymentPath) {
  const std::string id = NewPayment();
  ASSERT_TRUE(psp_.epCob().ConsultarCobrancaImediata(id, 2));
  // The revision number goes into a revisao query parameter, and the path is still that of the
  // single payment.
  EXPECT_EQ(Target(Last()), kPayments + "/" + id + "?revisao=2");
  EXPECT_EQ(psp_.epCob().CobCompleta.txId(), id);
}

// ---- statuses ------------------------------------------------------------------

struct StatusRow {
  const char* text;
  TZOZuPIXStatusCobranca cob;
  // Only the approved and refunded texts yield a Pix entry. Each carries the refund 555 taken from
  // the payment's refunds.
  std::size_t pix;  // Pix entries listed by the complete charge
};

// A plain parameterized test without the fixture: it converts records only and sends no request to
// the sandbox.
class MercadoPagoStatus : public ::testing::TestWithParam<StatusRow> {};

TEST_P(MercadoPagoStatus, CompleteChargeCarriesThePaymentStatus) {
  const StatusRow& row = GetParam();
  TMercadoPagoPayment payment;
  // Every row's payment carries refund 555. Rows with no Pix entry drop it along with the entry.
  payment.SetAsJSON(PaymentJson(kPaymentId, row.text, std::string("[") + kRefund + "]"));
  TZOZuPIXCobCompleta cob;
  mercadopago::PagamentoParaCobCompleta(payment, cob);
  EXPECT_EQ(cob.status, row.cob) << EnumName(cob.status);
  ASSERT_EQ(cob.pix.Count(), row.pix);
  if (row.pix == 1) {
    ASSERT_EQ(cob.pix.Items(0).devolucoes.Count(), 1u);
    EXPECT_EQ(cob.pix.Items(0).devolucoes.Items(0).id(), "555");
    EXPECT_EQ(cob.pix.Items(0).devolucoes.Items(0).valor, Currency::FromTenThousandths(50000));
  }
}

using SC = TZOZuPIXStatusCobranca;
// Texts are read trimmed and without regard to case, as " APPROVED " shows. charged_back and
// expired map to no charge status.
INSTANTIATE_TEST_SUITE_P(
    Texts, MercadoPagoStatus,
    ::testing::Values(StatusRow{"pending", SC::stcATIVA, 0}, StatusRow{"authorized", SC::stcATIVA, 0},
                      StatusRow{"in_process", SC::stcATIVA, 0}, StatusRow{"in_mediation", SC::stcATIVA, 0},
                      StatusRow{"approved", SC::stcCONCLUIDA, 1}, StatusRow{" APPROVED ", SC::stcCONCLUIDA, 1},
                      StatusRow{"rejected", SC::stcREMOVIDA_PELO_PSP, 0},
                      StatusRow{"cancelled", SC::stcREMOVIDA_PELO_USUARIO_RECEBEDOR, 0},
                      StatusRow{"refunded", SC::stcREMOVIDA_PELO_USUARIO_RECEBEDOR, 1},
                      StatusRow{"charged_back", SC::stcNENHUM, 0}, StatusRow{"expired", SC::stcNENHUM, 0}));

TEST_F(MercadoPagoTest, ProviderStatusesReachTheClient) {
  const std::string cancelled = NewPayment();
  auto& revisada = psp_.epCob().CobRevisada;
  revisada.status = TZOZuPIXStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR;
  // Cancelling through the review and then consulting shows the provider's cancelled status coming
  // back as removal by the receiver.
  ASSERT_TRUE(psp_.epCob().RevisarCobrancaImediata(cancelled));
  ASSERT_TRUE(psp_.epCob().ConsultarCobrancaImediata(cancelled));
  EXPECT_EQ(psp_.epCob().CobCompleta.status, SC::stcREMOVIDA_PELO_USUARIO_RECEBEDOR);

  const std::string refunded = PaidPayment();
  // A refund of the whole 157500 makes the payment refunded. The charge then reads as removed by
  // the receiver, while still listing the paid Pix with its one refund.
  psp_.epPix().DevolucaoSolicitada.valor = Currency::FromTenThousandths(157500);
  ASSERT_TRUE(psp_.epPix().SolicitarDevolucaoPix(refunded, ""));
  ASSERT_TRUE(psp_.epCob().ConsultarCobrancaImediata(refunded));
  EXPECT_EQ(psp_.PagamentoGerado().status, TMercadoPagoPaymentStatus::mpsRefunded);
  EXPECT_EQ(psp_.epCob().CobCompleta.status, SC::stcREMOVIDA_PELO_USUARIO_RECEBEDOR);
  ASSERT_EQ(psp_.epCob().CobCompleta.pix.Count(), 1u);
  EXPECT_EQ(psp_.epCob().CobCompleta.pix.Items(0).devolucoes.Count(), 1u);
}

TEST(MercadoPagoStatusMapping, RefundStatusesAndReviewStatuses) {
  using RS = TMercadoPagoRefundStatus;
  using SD = TZOZuPIXStatusDevolucao;
  // An authorized refund maps to no refund status, and both rejected and cancelled refunds map to
  // not done.
  const std::pair<RS, SD> refunds[] = {{RS::mrsNone, SD::stdNENHUM},
                                       {RS::mrsApproved, SD::stdDEVOLVIDO},
                                       {RS::mrsInProcess, SD::stdEM_PROCESSAMENTO},
                                       {RS::mrsRejected, SD::stdNAO_REALIZADO},
                                       {RS::mrsCancelled, SD::stdNAO_REALIZADO},
                                       {RS::mrsAuthorized, SD::stdNENHUM}};
  for (auto [mp, pix] : refunds) EXPECT_EQ(mercadopago::StatusDevolucao(mp), pix) << EnumName(mp);

  using PS = TMercadoPagoPaymentStatus;
  // Both removal statuses are sent to the provider as cancelled, so reviewing a charge cannot tell
  // them apart.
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
  const char* token;  // the access token the adapter sends
  // A fault served before the sandbox's normal answer. Rows without one get the sandbox's own
  // error reply.
  std::optional<sim::Fault> fault;
  const char* title;
  int status;
  const char* detail;
  bool authenticatedAfter;
};

class MercadoPagoError : public MercadoPagoTest, public ::testing::WithParamInterface<ErrorRow> {};

TEST_P(MercadoPagoError, FailedConsultFillsTheProblem) {
  const ErrorRow& row = GetParam();
  // "999" names no payment the sandbox created. NotFound relies on the sandbox's 404 for it, and
  // EmptyAnswer overrides that path.
  if (row.fault) sandbox_->InjectFault(*row.fault);
  psp_.SetAccessToken(row.token);
  EXPECT_FALSE(psp_.epCob().ConsultarCobrancaImediata("999"));
  const TZOZuPIXProblema& problema = psp_.epCob().Problema();
  EXPECT_EQ(problema.title, row.title);
  EXPECT_EQ(problema.status, row.status);
  EXPECT_EQ(problema.detail, row.detail);
  // Only the 401 row leaves the adapter unauthenticated. A 404 and a 500 keep it authenticated.
  EXPECT_EQ(psp_.Autenticado(), row.authenticatedAfter);
  // A failed consult leaves the complete charge with an empty txid.
  EXPECT_EQ(psp_.epCob().CobCompleta.txId(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Answers, MercadoPagoError,
    ::testing::Values(ErrorRow{"NotFound", kToken, std::nullopt, "not_found", 404, "Payment not found", true},
                      ErrorRow{"Unauthorized", "APP_USR-revogado", std::nullopt, "unauthorized", 401,
                               "invalid access token", false},
                      ErrorRow{"EmptyAnswer", kToken, sim::Fault{.pathPart = "/v1/payments/999", .status = 500, .body = ""},
                               "Internal Server Error", 500, "", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MercadoPagoTest, ErrorAnswerIsKeptWithItsCauses) {
  EXPECT_FALSE(psp_.epCob().ConsultarCobrancaImediata("999"));
  // The provider's error record is kept whole, with its causes, apart from the problem filled for
  // the standard client.
  const TMercadoPagoError& error = psp_.ResponseError();
  EXPECT_EQ(error.status, 404);
  EXPECT_EQ(error.error, "not_found");
  ASSERT_EQ(error.cause.Count(), 1u);
  EXPECT_EQ(error.cause.Items(0).code, 2000);
  EXPECT_EQ(error.cause.Items(0).description, "Payment not found");
  // The cause data is a day-month-year time stamp ending in "UTC;", followed by more text.
  EXPECT_THAT(error.cause.Items(0).data, MatchesRegex("[0-9]{2}-[0-9]{2}-[0-9]{4}T[0-9:]{8}UTC;.+"));
}

TEST_F(MercadoPagoTest, UnauthorizedAdapterAuthenticatesAgainWithTheSameToken) {
  const std::string id = NewPayment();
  // A 401 on this one payment's path marks the adapter unauthenticated. The second consult
  // succeeds, so this fault answered only the first request.
  sandbox_->InjectFault({.pathPart = "/v1/payments/" + id,
                         .status = 401,
                         .body = R"({"message":"invalid access token","error":"unauthorized","status":401,"cause":[]})"});
  EXPECT_FALSE(psp_.epCob().ConsultarCobrancaImediata(id));
  ASSERT_FALSE(psp_.Autenticado());
  ASSERT_TRUE(psp_.epCob().ConsultarCobrancaImediata(id));
  EXPECT_TRUE(psp_.Autenticado());
  // Authenticating again reuses the configured token; no other token is sent.
  EXPECT_EQ(Last().Header("Authorization"), std::string("Bearer ") + kToken);
}

TEST_F(MercadoPagoTest, ErrorAnswerThatIsNotJsonFailsTheOperation) {
  sandbox_->InjectFault({.pathPart = "/v1/payments/999",
                         .status = 502,
                         .body = "<html><body>Bad Gateway</body></html>",
                         .contentType = "text/html"});
  // A non-JSON error body makes the operation throw EZOZuPixException instead of returning false
  // with a problem filled in.
  EXPECT_THROW(psp_.epCob().ConsultarCobrancaImediata("999"), EZOZuPixException);
}

TEST_F(MercadoPagoTest, ErrorTreatmentLeavesTheProblemEmptyForAnUnreadableText) {
  TZOZuPIXProblema problema;
  problema.title = "anterior";
  // The text cannot be read as JSON, so the problem is cleared, its earlier title included,
  // instead of being left as it was.
  psp_.TratarRetornoComErro(400, "<html>erro</html>", problema);
  EXPECT_TRUE(problema.IsEmpty());
}

// ---- records ---------------------------------------------------------------------

TEST(MercadoPagoRecords, PaymentRequestWritesOnlyWhatIsSet) {
  TMercadoPagoPaymentRequest request;
  // An empty request writes "{}". The payment method id always reads "pix" but is written only
  // once another field is set.
  EXPECT_EQ(request.AsJSON(), "{}");
  EXPECT_EQ(request.payment_method_id(), "pix");
  // 12345678912 ten-thousandths is 1234567.8912, written with all four decimal places.
  request.transaction_amount = Currency::FromTenThousandths(12345678912);
  request.payer.email = "a@b.com";
  // An empty identification number leaves the whole identification object out.
  request.payer.identification.number = "";
  EXPECT_EQ(request.AsJSON(),
            R"({"transaction_amount":1234567.8912,"payment_method_id":"pix","payer":{"email":"a@b.com"}})");
  request.payer.identification.number = "123";
  request.payer.first_name = "Ana";
  EXPECT_EQ(request.AsJSON(), R"({"transaction_amount":1234567.8912,"payment_method_id":"pix",)"
                              R"("payer":{"email":"a@b.com","first_name":"Ana","identification":{"number":"123"}}})");
}

TEST(MercadoPagoRecords, AmountsAreWrittenAsExactDecimalNumbers) {
  // Amounts are integers in ten-thousandths, written without binary rounding. 1 becomes 0.0001,
  // INT64_MAX becomes 922337203685477.5807, and zero is left out as unset.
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
    // Reading the text back gives exactly the same integer, so no precision is lost either way.
    EXPECT_EQ(back.amount.TenThousandths(), raw);
  }
}

TEST(MercadoPagoRecords, PaymentAlwaysWritesRefundedAmountEmailAndInteractionType) {
  TMercadoPagoPayment payment;
  // An empty payment writes "{}". Once any field is set, the refunded amount, the payer's email
  // and the interaction type are written even when zero or empty.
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
  // A bias of 240 minutes is written as the offset -04:00 after the local wall time, with
  // milliseconds.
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
  // The creation time keeps the wall time given in the text, 10:00, and the offset goes into the
  // separate bias of 240 minutes.
  EXPECT_EQ(payment.date_created, EncodeDateTime(2026, 12, 13, 10, 0, 0, 0));
  EXPECT_EQ(payment.date_created_Bias, 240);
  // JSON nulls read as zero for times, as empty text for strings, and as the None member for
  // enumerations.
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
  // Assign copies every field, nested records and the refund list included, so both records write
  // the same JSON.
  copy.Assign(payment);
  EXPECT_EQ(copy.AsJSON(), payment.AsJSON());
}

TEST(MercadoPagoRecords, EnumerationTextsAreReadTrimmedWithoutRegardToCase) {
  TMercadoPagoPaymentPayer payer;
  payer.SetAsJSON(R"({"payer":{"type":" Guest ","entity_type":"ASSOCIATION","identification":{"type":" cnpj "}}})");
  EXPECT_EQ(payer.type, TMercadoPagoPayerType::mptGuest);
  EXPECT_EQ(payer.entity_type, TMercadoPagoPayerEntityType::metAssociation);
  EXPECT_EQ(payer.identification.type, TMercadoPagoPayerIdentificationType::mitCNPJ);
  // Texts that name no known value read as the None member, replacing the values read before.
  payer.SetAsJSON(R"({"payer":{"type":"visitor","identification":{"type":"passport"}}})");
  EXPECT_EQ(payer.type, TMercadoPagoPayerType::mptNone);
  EXPECT_EQ(payer.identification.type, TMercadoPagoPayerIdentificationType::mitNone);
}

// ---- conversions -----------------------------------------------------------------

TEST(MercadoPagoConversion, ExpirationCountsAcrossZonesAndAnUnreadableCodeHasNoLocation) {
  TMercadoPagoPayment payment;
  // Created at 10:00 at -04:00 is 14:00 UTC. Expiring at 14:30 UTC, the charge's validity is 1800
  // s.
  payment.SetAsJSON(R"({"id":42,"status":"pending","transaction_amount":10,)"
                    R"("date_created":"2026-12-13T10:00:00.000-04:00",)"
                    R"("date_of_expiration":"2026-12-13T14:30:00.000Z",)"
                    R"("point_of_interaction":{"transaction_data":{"qr_code":"nao e um BR Code"}}})");
  TZOZuPIXCobGerada cob;
  mercadopago::PagamentoParaCobGerada(payment, cob);
  EXPECT_EQ(cob.calendario.expiracao, 1800);
  EXPECT_EQ(cob.txId(), "42");
  // A qr_code that is not a BR Code is still passed on as copy-and-paste text, but no location can
  // be taken from it.
  EXPECT_EQ(cob.pixCopiaECola, "nao e um BR Code");
  EXPECT_EQ(cob.location, "");
  EXPECT_EQ(cob.loc.tipoCob, TZOZuPIXTipoCobranca::tcoCob);
}

TEST(MercadoPagoConversion, UnpaidPaymentIsAnEmptyPix) {
  TMercadoPagoPayment payment;
  payment.SetAsJSON(PaymentJson(kPaymentId, "pending"));
  TZOZuPIX pix;
  mercadopago::PagamentoParaPix(payment, pix);
  // A payment not yet approved converts to a Pix with every field unset, which writes "{}".
  EXPECT_EQ(pix.AsJSON(), "{}");
}

TEST(MercadoPagoConversion, ExpirationTextIsTheInstantInTheProviderZone) {
  const TDateTime agora = EncodeDateTime(2026, 12, 13, 9, 15, 30, 250);
  // The instant is now plus 3600 s, written in the provider's zone.
  const std::string text = mercadopago::ExpiracaoPagamento(agora, 3600);
  EXPECT_THAT(text, EndsWith("-04:00"));
  TDateTime value = 0;
  int bias = 0;
  ASSERT_TRUE(Iso8601ToDateTime(text, value, bias));
  EXPECT_EQ(bias, 240);
  // Adding the bias of 240 minutes to the written wall time gives the same UTC instant as now plus
  // 3600 s, to the millisecond.
  EXPECT_EQ(MilliSecondsBetween(IncSecond(value, 240 * 60), LocalToUtc(IncSecond(agora, 3600))), 0);
}

}  // namespace
}  // namespace norvex::testing
