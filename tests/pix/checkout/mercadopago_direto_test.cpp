// The direct Mercado Pago payment flow against an HTTPS server on loopback
// (certificates made at test time) that answers as the payments API does.
#include "pix/checkout/mercadopago_direto.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <mutex>

#include "loopback_server.h"
#include "platform/json/json.h"
#include "test_pki.h"

namespace norvex::mercadopago {
namespace {

using ::testing::HasSubstr;
using testing::ClosedLoopbackPort;
using testing::LoopbackServer;
using testing::ServerTls;
using testing::TestPki;

// Token passed to every call below; the create test checks it arrives as a Bearer Authorization
// header.
constexpr char kToken[] = "APP_USR-123";

// Canned reply for the next request; every route answers with it.
struct Answer {
  int status = 200;
  std::string body;
};

// Holds only the most recent request, so each test reads Seen() right after the call it is
// checking.
struct SeenRequest {
  std::string method, path, body;  // path: the request target as sent
  httplib::Headers headers;
};

class MercadoPagoDireto : public ::testing::Test {
 protected:
  // The loopback server serves HTTPS with a certificate from the shared test PKI, and clients
  // trust it only through the CA file that Local() passes along.
  MercadoPagoDireto() : server_(ServerTls{TestPki::Shared().serverCertFile, TestPki::Shared().serverKeyFile, {}}) {
    // Runs on the server's thread, so reading answer_ and writing seen_ happen under mutex_, the
    // same lock that Reply and Seen take on the test thread.
    const auto handle = [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      seen_ = {req.method, req.target, req.body, req.headers};
      res.status = answer_.status;
      res.set_content(answer_.body, "application/json");
    };
    // One handler serves all three verbs: creation is a POST on the collection, while query is a
    // GET and cancel a PUT on /v1/payments/<id>.
    server_.Routes().Post(R"(/v1/payments)", handle);
    server_.Routes().Get(R"(/v1/payments/(.*))", handle);
    server_.Routes().Put(R"(/v1/payments/(.*))", handle);
    server_.Start();
  }

  // A connection to the loopback server that trusts the test CA; the tests that drop the CA file
  // show that the peer is then checked against the system store.
  Conexao Local() const { return {server_.Url(""), TestPki::Shared().caFile.string()}; }
  void Reply(int status, std::string body) {
    std::lock_guard lock(mutex_);
    answer_ = {status, std::move(body)};
  }
  SeenRequest Seen() {
    std::lock_guard lock(mutex_);
    return seen_;
  }
  // The creation time is fixed at 14:00:00 so the expiration in the body can be compared exactly;
  // tipoDocumento 0 sends a CPF.
  bool Criar(PagamentoPixCriado& criado, double valor = 10.5, std::uint8_t tipoDocumento = 0) {
    return CriarPagamentoPix("Referente a Venda Num: 42", "consumidor@exemplo.com.br", "CONSUMIDOR", valor,
                             EncodeDateTime(2026, 12, 13, 14, 0, 0, 0), "FINAL", tipoDocumento, "00000000000",
                             kToken, criado, Local());
  }

  LoopbackServer server_;
  std::mutex mutex_;
  Answer answer_;
  SeenRequest seen_;
};

TEST_F(MercadoPagoDireto, CreatesThePaymentAndReadsItsQrCode) {
  Reply(201, R"({"id":1234567890,"status":"pending","point_of_interaction":{"type":"PIX","transaction_data":)"
             R"({"qr_code":"00020126...6304ABCD","qr_code_base64":"iVBORw0KGgo="}}})");
  PagamentoPixCriado criado;
  ASSERT_TRUE(Criar(criado));
  EXPECT_EQ(criado.id, "1234567890");
  EXPECT_EQ(criado.qrCode, "00020126...6304ABCD");
  EXPECT_EQ(criado.qrCodeBase64, "iVBORw0KGgo=");
  EXPECT_EQ(criado.erro, "");

  const SeenRequest seen = Seen();
  EXPECT_EQ(seen.method, "POST");
  EXPECT_EQ(seen.path, "/v1/payments");
  const auto header = [&](const char* name) {
    const auto it = seen.headers.find(name);
    return it == seen.headers.end() ? std::string("<none>") : it->second;
  };
  EXPECT_EQ(header("Authorization"), "Bearer APP_USR-123");
  EXPECT_EQ(header("Content-Type"), "application/json; charset=utf-8");
  EXPECT_EQ(header("Accept"), "application/json, text/javascript, */*; q=0.01");
  EXPECT_THAT(header("User-Agent"), ::testing::StartsWith("Mozilla/5.0 (Windows NT 10.0; WOW64)"));

  const TDateTime expiry = EncodeDateTime(2026, 12, 13, 14, 10, 0, 0);
  const std::string expected =
      R"({"date_of_expiration":")" + DateTimeToIso8601(expiry, LocalBiasMinutes(expiry), true) +
      R"(","description":"Referente a Venda Num: 42","payer":{"email":"consumidor@exemplo.com.br",)"
      R"("first_name":"CONSUMIDOR","identification":{"number":"00000000000","type":"CPF"},"last_name":"FINAL"},)"
      R"("payment_method_id":"pix","transaction_amount":10.50})";
  EXPECT_EQ(seen.body, expected);
  EXPECT_THAT(seen.body, HasSubstr("T14:10:00.000")) << "600 s after the creation time, with milliseconds";
}

TEST(MercadoPagoCorpo, DocumentTypeAndAmount) {
  const struct {
    std::uint8_t tipo;
    const char* texto;
  } tipos[] = {{0, "CPF"}, {1, "CNPJ"}, {2, ""}, {255, ""}};
  for (const auto& t : tipos) {
    const std::string body = CorpoPagamentoPix("d", "e", "n", 1, EncodeDate(2026, 1, 2), "s", t.tipo, "123");
    EXPECT_THAT(body, HasSubstr(std::string(R"("identification":{"number":"123","type":")") + t.texto + "\"}"));
  }
  // A NaN amount makes the whole body empty, not a JSON with an invalid number.
  EXPECT_EQ(CorpoPagamentoPix("d", "e", "n", std::nan(""), 0, "s", 0, ""), "") << "a body JSON cannot hold";
}

// The host's double goes in centavos: to four places by the nearest, ties to
// even (the amount rule of every Pix record), then to two places as every Pix
// amount text (half a centavo away from zero), so 0.00499 is 0.0050, then 0.01.
TEST(MercadoPagoCorpo, AmountIsRoundedToCentavos) {
  const struct {
    double valor;
    const char* enviado;
  } valores[] = {
      {0.1 + 0.2, "0.30"},        {1234.56, "1234.56"}, {10.5, "10.50"},      {19.999999999, "20.00"},
      {0.005, "0.01"},            {0.00499, "0.01"},          {0.00494, "0.00"},    {1.00005, "1.00"},    {1.00015, "1.00"},
      {99999999.99, "99999999.99"}, {1.1 * 3, "3.30"},  {-2.675, "-2.68"},
  };
  // Worked cases: -2.675 becomes -2.6750 at four places and -2.68 at two, since the half goes away
  // from zero; 0.00494 becomes 0.0049 and then 0.00; 19.999999999 becomes 20.0000 and then 20.00.
  for (const auto& v : valores) {
    const std::string body = CorpoPagamentoPix("d", "e", "n", v.valor, 0, "s", 0, "");
    EXPECT_THAT(body, HasSubstr(std::string(R"("transaction_amount":)") + v.enviado + "}")) << v.valor;
  }
}

// Expected error prefix for a status; the code under test appends CR LF and the answer body.
struct ErrorCase {
  int status;
  const char* expected;  // before the CR LF and the answer body
};

TEST_F(MercadoPagoDireto, ErrorStatusesBecomeTheErrorText) {
  // 400, 401, 403 and 404 give "Erro <status>: ", while 500 and 422 give the status's reason
  // phrase; in every case the server's body follows.
  const ErrorCase cases[] = {{400, "Erro 400: "}, {401, "Erro 401: "}, {403, "Erro 403: "},
                             {404, "Erro 404: "}, {500, "Internal Server Error: "},
                             {422, "Unprocessable Entity: "}};
  const std::string body = R"({"message":"invalid access token","error":"unauthorized","status":401})";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    Reply(c.status, body);
    PagamentoPixCriado criado;
    EXPECT_FALSE(Criar(criado));
    EXPECT_EQ(criado.erro, std::string(c.expected) + "\r\n" + body);
    EXPECT_EQ(criado.id, "");

    // The query gives the same error text for the same answer and leaves status empty.
    PagamentoPixConsultado consulta;
    ConsultarPagamentoPix("1234567890", kToken, consulta, Local());
    EXPECT_EQ(consulta.erro, std::string(c.expected) + "\r\n" + body);
    EXPECT_EQ(consulta.status, "");
  }
}

TEST_F(MercadoPagoDireto, IncompleteAnswersAndNoConnectionFailWithoutErrorText) {
  // Each body lacks id, qr_code, qr_code_base64 or the whole transaction data, or is not JSON at
  // all; all of them fail with no error text, unlike an HTTP error status.
  const char* incomplete[] = {
      R"({"point_of_interaction":{"transaction_data":{"qr_code":"x","qr_code_base64":"y"}}})",
      R"({"id":1,"point_of_interaction":{"transaction_data":{"qr_code_base64":"y"}}})",
      R"({"id":1,"point_of_interaction":{"transaction_data":{"qr_code":"x"}}})",
      R"({"id":1})",
      "not json",
  };
  for (const char* body : incomplete) {
    Reply(201, body);
    PagamentoPixCriado criado;
    EXPECT_FALSE(Criar(criado)) << body;
    EXPECT_EQ(criado.erro, "") << body;
  }
  PagamentoPixCriado criado;
  // A closed loopback port means no connection, and that also fails with erro left empty.
  EXPECT_FALSE(CriarPagamentoPix("d", "e", "n", 1, Now(), "s", 0, "", kToken, criado,
                                 {"https://127.0.0.1:" + std::to_string(ClosedLoopbackPort()), {}}));
  EXPECT_EQ(criado.erro, "");
  // A complete answer still fails here: with an empty CA file the peer is checked against the
  // system store, which does not know the test authority.
  Reply(201, R"({"id":1,"point_of_interaction":{"transaction_data":{"qr_code":"x","qr_code_base64":"y"}}})");
  EXPECT_FALSE(CriarPagamentoPix("d", "e", "n", 1, Now(), "s", 0, "", kToken, criado, {Local().baseUrl, {}}))
      << "the peer is verified: a server the system store does not know is refused";
}

struct QueryCase {
  const char* name;
  const char* answer;
  PagamentoPixConsultado expected;
};

TEST_F(MercadoPagoDireto, QueryMapsTheStatusAndReadsApprovalDetails) {
  // approved maps to PAGO, pending to PENDENTE and cancelled to CANCELADO, while rejected passes
  // through unchanged. Approval details (date, payer bank, amount, transfer and transaction ids,
  // collector) are filled only when the status is approved, so the pending case's collector_id and
  // amount and the rejected case's date_approved are ignored.
  const QueryCase cases[] = {
      {"approved",
       R"({"id":1,"status":"approved","status_detail":"accredited","date_approved":"2026-12-13T14:03:11.000-04:00",)"
       R"("collector_id":987654,"transaction_amount":10.5,)"
       R"("transaction_details":{"bank_transfer_id":55501,"transaction_id":"E0000000020261213170311"},)"
       R"("point_of_interaction":{"transaction_data":{"bank_info":{"payer":{"long_name":"BANCO EXEMPLO S.A."}}}}})",
       {"accredited", "PAGO", "2026-12-13T14:03:11.000-04:00", "BANCO EXEMPLO S.A.", "10.5", "55501",
        "E0000000020261213170311", "987654", ""}},
      {"approved without transaction details",
       R"({"status":"approved","status_detail":"accredited","date_approved":"2026-12-13T14:03:11.000-04:00",)"
       R"("collector_id":987654,"transaction_amount":10.5})",
       {"accredited", "PAGO", "2026-12-13T14:03:11.000-04:00", "", "10.5", "", "", "987654", ""}},
      {"pending",
       R"({"status":"pending","status_detail":"pending_waiting_transfer","collector_id":1,"transaction_amount":2})",
       {"pending_waiting_transfer", "PENDENTE", "", "", "", "", "", "", ""}},
      {"cancelled", R"({"status":"cancelled","status_detail":"expired"})",
       {"expired", "CANCELADO", "", "", "", "", "", "", ""}},
      {"rejected", R"({"status":"rejected","status_detail":"cc_rejected_other_reason","date_approved":"x"})",
       {"cc_rejected_other_reason", "rejected", "", "", "", "", "", "", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reply(200, c.answer);
    PagamentoPixConsultado consulta;
    ConsultarPagamentoPix("1234567890", kToken, consulta, Local());
    EXPECT_EQ(consulta.statusDetail, c.expected.statusDetail);
    EXPECT_EQ(consulta.status, c.expected.status);
    EXPECT_EQ(consulta.dateApproved, c.expected.dateApproved);
    EXPECT_EQ(consulta.payerLongName, c.expected.payerLongName);
    EXPECT_EQ(consulta.transactionAmount, c.expected.transactionAmount);
    EXPECT_EQ(consulta.bankTransferId, c.expected.bankTransferId);
    EXPECT_EQ(consulta.transactionId, c.expected.transactionId);
    EXPECT_EQ(consulta.collectorId, c.expected.collectorId);
    EXPECT_EQ(consulta.erro, "");
  }
  // Only the last query is recorded; it went to the GET path built from the id, with the token.
  const SeenRequest seen = Seen();
  EXPECT_EQ(seen.method, "GET");
  EXPECT_EQ(seen.path, "/v1/payments/1234567890");
  EXPECT_EQ(seen.headers.find("Authorization")->second, "Bearer APP_USR-123");
}

TEST_F(MercadoPagoDireto, QueryFailuresReachTheCaller) {
  // A 200 answer missing status or status_detail, or one that is not JSON, makes the query throw
  // instead of setting erro, unlike creation.
  for (const char* body : {R"({"status_detail":"accredited"})", R"({"status":"approved"})", "<html>"}) {
    Reply(200, body);
    PagamentoPixConsultado consulta;
    EXPECT_THROW(ConsultarPagamentoPix("1", kToken, consulta, Local()), EConsultaMercadoPago) << body;
  }
  PagamentoPixConsultado consulta;
  // A query that cannot connect also throws rather than returning.
  EXPECT_THROW(ConsultarPagamentoPix("1", kToken, consulta,
                                     {"https://127.0.0.1:" + std::to_string(ClosedLoopbackPort()), {}}),
               EConsultaMercadoPago);
}

TEST_F(MercadoPagoDireto, CancelAsksForTheCancelledStatus) {
  Reply(200, R"({"id":1234567890,"status":"cancelled"})");
  // Preset to a non-empty value, to show that a successful cancel clears erro.
  std::string erro = "anterior";
  EXPECT_TRUE(CancelarPagamentoPix("1234567890", kToken, erro, Local()));
  EXPECT_EQ(erro, "");
  const SeenRequest seen = Seen();
  EXPECT_EQ(seen.method, "PUT");
  EXPECT_EQ(seen.path, "/v1/payments/1234567890");
  EXPECT_EQ(seen.body, R"({"status":"cancelled"})");

  Reply(400, R"({"message":"Invalid status"})");
  EXPECT_FALSE(CancelarPagamentoPix("1234567890", kToken, erro, Local()));
  // Cancel errors use the same "Erro <status>: " CR LF body form as creation.
  EXPECT_EQ(erro, "Erro 400: \r\n{\"message\":\"Invalid status\"}");

  // This keeps the test CA but points at a closed port, so the failure comes from the connection
  // and not from an HTTP status.
  const Conexao fechada{"https://127.0.0.1:" + std::to_string(ClosedLoopbackPort()), Local().caFile};
  EXPECT_FALSE(CancelarPagamentoPix("1234567890", kToken, erro, fechada));
  EXPECT_NE(erro.find("Falha ao cancelar no Mercado Pago"), std::string::npos) << erro;
}

TEST_F(MercadoPagoDireto, PaymentIdStaysOnePathSegment) {
  Reply(200, R"({"status":"pending","status_detail":"x"})");
  PagamentoPixConsultado consulta;
  // The id is percent-encoded as a single segment: '/' becomes %2F, '?' %3F and '=' %3D, so it can
  // neither climb the path nor add a query.
  ConsultarPagamentoPix("12/../../admin?x=1", kToken, consulta, Local());
  EXPECT_EQ(Seen().path, "/v1/payments/12%2F..%2F..%2Fadmin%3Fx%3D1");
}

TEST(MercadoPagoConexao, DefaultIsTheProvidersApi) {
  // With NORVEX_PSP_SANDBOX set the providers point at a sandbox, so the default connection would
  // not be the real API.
  if (std::getenv("NORVEX_PSP_SANDBOX")) GTEST_SKIP() << "providers redirected to a sandbox";
  EXPECT_EQ(ConexaoPadrao().baseUrl, "https://api.mercadopago.com");
  // An empty CA file means the default connection verifies the peer against the system store.
  EXPECT_EQ(ConexaoPadrao().caFile, "");
}

}  // namespace
}  // namespace norvex::mercadopago
