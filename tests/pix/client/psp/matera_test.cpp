// The Matera adapter: the translations between Matera's charge records and
// the standard Pix records, the client's standard operations and the
// adapter's own operations, carried over mutual TLS to a stand-in of
// Matera's services on loopback.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <openssl/ssl.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "loopback_server.h"
#include "pix/client/core/endpoints.h"
#include "pix/client/psp/matera_conversion.h"
#include "pix/client/psp/provider_hosts.h"
#include "pix/client/psp/psp_matera.h"
#include "platform/crypto/hmac.h"
#include "platform/json/json.h"
#include "test_pki.h"

namespace norvex::testing {
namespace {

using ::testing::HasSubstr;

constexpr char kSecret[] = "chave-do-hash";
constexpr char kAccount[] = "ACC-0001";
constexpr char kAlias[] = "a1b2c3d4-0000-4000-8000-123456789abc";
constexpr char kToken[] = "tok-matera-1";
constexpr char kClientSecret[] = "segredo-do-cliente";
constexpr char kTransactionGuid[] = "0f8a1c2e-3b4d-4e5f-8a9b-0c1d2e3f4a5b";
constexpr char kTxid[] = "0f8a1c2e3b4d4e5f8a9b0c1d2e3f4a5b";
constexpr char kEndToEnd[] = "E1234567820261213100000000000001";
constexpr char kCopiaECola[] = "00020101021226830014br.gov.bcb.pix2561qr.matera.example/v2/abc5204000053039865802BR6304ABCD";
constexpr char kTokenPath[] = "/auth/realms/Matera/protocol/openid-connect/token";

std::string Hash(const std::string& text) { return crypto::HmacSha256Hex(kSecret, text); }

// ---- translations -----------------------------------------------------------------------

TEST(MateraConversion, GuidFormAndTxidForm) {
  const struct {
    const char* in;
    const char* guid;
  } cases[] = {
      {"0123456789ABCDEF0123456789ABCDEF", "01234567-89AB-CDEF-0123-456789ABCDEF"},
      {kTransactionGuid, kTransactionGuid},  // already a GUID
      {"0123456789ABCDEF0123", "01234567-89AB-CDEF-0123"},
      {"ABC", "ABC"},
  };
  for (const auto& c : cases) EXPECT_EQ(matera::FormaGUID(c.in), c.guid) << c.in;
  EXPECT_EQ(matera::SemHifens(kTransactionGuid), kTxid);
}

TEST(MateraConversion, IntegerPartTruncatesTowardsZero) {
  const struct {
    std::int64_t tenThousandths;
    const char* text;
  } cases[] = {{109900, "10"}, {-109900, "-10"}, {5000, "0"}, {0, "0"}, {150000, "15"}};
  for (const auto& c : cases)
    EXPECT_EQ(matera::ParteInteira(Currency::FromTenThousandths(c.tenThousandths)), c.text) << c.tenThousandths;
}

TEST(MateraConversion, TransactionStatusToChargeStatus) {
  using MS = TMateraTransactionStatus;
  using SC = TZOZuPIXStatusCobranca;
  const std::map<MS, SC> expected = {
      {MS::mtsNone, SC::stcATIVA},         {MS::mtsCreated, SC::stcATIVA},
      {MS::mtsApproved, SC::stcCONCLUIDA}, {MS::mtsRejected, SC::stcREMOVIDA_PELO_PSP},
      {MS::mtsCanceling, SC::stcATIVA},    {MS::mtsCanceled, SC::stcREMOVIDA_PELO_USUARIO_RECEBEDOR},
      {MS::mtsPartial, SC::stcATIVA},      {MS::mtsExpired, SC::stcREMOVIDA_PELO_PSP},
      {MS::mtsTimeOut, SC::stcNENHUM},     {MS::mtsOverFilled, SC::stcNENHUM},
      {MS::mtsUnfinished, SC::stcNENHUM},  {MS::mtsError, SC::stcNENHUM},
      {MS::mtsFatalError, SC::stcNENHUM},  {MS::mtsAuthorized, SC::stcNENHUM},
      {MS::mtsCaptured, SC::stcNENHUM},
  };
  for (const auto& [matera, pix] : expected) EXPECT_EQ(matera::StatusCobranca(matera), pix) << EnumToText(matera);
}

TEST(MateraConversion, TimestampInMillisecondsDropsTheRemainder) {
  const struct {
    const char* text;
    TDateTime expected;
  } cases[] = {
      {"1700000000999", EncodeDateTime(2023, 11, 14, 22, 13, 20, 0)},
      {"abc", EncodeDate(1970, 1, 1)},
      {"17000x", EncodeDate(1970, 1, 1)},
      {"", EncodeDate(1970, 1, 1)},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(matera::HorarioDoTimestamp(c.text), c.expected) << c.text;
}

TEST(MateraConversion, TransactionBecomesCompleteCharge) {
  TMateraTransactionResponse t;
  t.SetAsJSON(std::string(R"({"accountId":"A1","accountHolderId":"H1","transactionType":"InstantPayment",)") +
              R"("transactionId":")" + kTransactionGuid +
              R"(","transactionStatus":"APPROVED","totalAmount":15.75,"transactionDate":"2026-12-13T10:00:00.000Z",)"
              R"("instantPayment":{"paymentReceived":[{"receivedAmount":15.75,"endToEndId":")" +
              kEndToEnd + R"(","transactionTimestamp":"1700000000999","sender":{"name":"Maria Souza"}}]}})");
  TZOZuPIXCobCompleta cob;
  matera::TransacaoParaCobCompleta(t, cob);
  EXPECT_EQ(cob.txId(), kTxid);
  EXPECT_EQ(cob.status, TZOZuPIXStatusCobranca::stcCONCLUIDA);
  EXPECT_EQ(cob.calendario.expiracao, 3600);
  EXPECT_EQ(cob.valor.original, Currency::FromTenThousandths(157500));
  ASSERT_EQ(cob.infoAdicionais.Count(), 3u);
  const char* names[] = {"accountId", "accountHolderId", "transactionType"};
  const char* values[] = {"A1", "H1", "InstantPayment"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(cob.infoAdicionais.Items(i).nome(), names[i]);
    EXPECT_EQ(cob.infoAdicionais.Items(i).valor(), values[i]);
  }
  ASSERT_EQ(cob.pix.Count(), 1u);
  EXPECT_EQ(cob.pix.Items(0).endToEndId(), kEndToEnd);
  EXPECT_EQ(cob.pix.Items(0).infoPagador(), "Maria Souza");
  EXPECT_EQ(cob.pix.Items(0).valor, Currency::FromTenThousandths(157500));
  EXPECT_DOUBLE_EQ(cob.pix.Items(0).horario, EncodeDateTime(2023, 11, 14, 22, 13, 20, 0));
}

// ---- a stand-in of Matera's services ------------------------------------------------------

struct SeenRequest {
  std::string method, target, body, authorization, hash, contentType;
};

struct Answer {
  int code = 200;
  std::string body;
};

std::string TransactionJson(const std::string& id, const std::string& status, bool paid) {
  std::string received = paid ? std::string(R"(,"instantPayment":{"paymentReceived":[{"receivedAmount":15.75,)") +
                                    R"("endToEndId":")" + kEndToEnd +
                                    R"(","transactionTimestamp":"1700000000999","sender":{"name":"Maria Souza"}}]})"
                              : "";
  return R"({"accountId":")" + std::string(kAccount) + R"(","transactionId":")" + id +
         R"(","transactionStatus":")" + status +
         R"(","totalAmount":15.75,"transactionDate":"2026-12-13T10:00:00.000Z","transactionType":"InstantPayment")" +
         received + "}";
}

std::string Transactions(const std::vector<std::string>& items) {
  std::string out = R"({"data":{"transactions":[)";
  for (std::size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + items[i];
  return out + "]}}";
}

std::string QrCodeAnswer() {
  return std::string(R"({"data":{"transactionId":")") + kTransactionGuid +
         R"(","totalAmount":15.75,"transactionDate":"2026-12-13","financialStatement":{"status":"CREATED"},)"
         R"("instantPayment":{"textContent":")" +
         kCopiaECola + R"("}}})";
}

std::string ErrorAnswer(const std::string& code, const std::string& description) {
  return R"({"error":{"code":")" + code + R"(","description":")" + description + R"("}})";
}

// Answers by method and target; anything unknown gets Matera's 404 error.
// Clients must show a certificate signed by the test CA.
class FakeMatera {
 public:
  FakeMatera()
      : server_(ServerTls{TestPki::Shared().serverCertFile, TestPki::Shared().serverKeyFile,
                          TestPki::Shared().caFile}) {
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(m_);
      seen_.push_back({req.method, req.target, req.body, req.get_header_value("Authorization"),
                       req.get_header_value("Transaction-Hash"), req.get_header_value("Content-Type")});
      const std::string key = req.method + " " + req.target;
      const auto it = answers_.find(req.path == kTokenPath ? req.method + " " + kTokenPath : key);
      const Answer a = it != answers_.end() ? it->second : Answer{404, ErrorAnswer("404", "Not found: " + key)};
      res.status = a.code;
      if (!a.body.empty()) res.set_content(a.body, "application/json");
    };
    auto& r = server_.Routes();
    // A client reconnecting after "Connection: close" resumes its TLS
    // session, which a server asking for certificates accepts only with a
    // session context.
    static const unsigned char kContext[] = "norvex-matera-test";
    SSL_CTX_set_session_id_context(dynamic_cast<httplib::SSLServer&>(r).ssl_context(), kContext, sizeof kContext - 1);
    r.Get(".*", handler);
    r.Post(".*", handler);
    r.Delete(".*", handler);
    Set("POST", kTokenPath, 200, std::string(R"({"access_token":")") + kToken + R"(","expires_in":3600})");
    server_.Start();
  }

  std::string BaseUrl() const { return server_.Url(""); }
  void Set(const std::string& method, const std::string& target, int code, std::string body) {
    std::lock_guard lock(m_);
    answers_[method + " " + target] = {code, std::move(body)};
  }
  std::vector<SeenRequest> Seen() const {
    std::lock_guard lock(m_);
    return seen_;
  }
  // The requests after the token request(s).
  std::vector<SeenRequest> ServiceRequests() const {
    std::vector<SeenRequest> out;
    for (const auto& r : Seen())
      if (r.target != kTokenPath) out.push_back(r);
    return out;
  }
  SeenRequest Last() const {
    std::lock_guard lock(m_);
    return seen_.empty() ? SeenRequest{} : seen_.back();
  }

 private:
  LoopbackServer server_;
  mutable std::mutex m_;
  std::vector<SeenRequest> seen_;
  std::map<std::string, Answer> answers_;
};

class MateraTest : public ::testing::Test {
 protected:
  MateraTest()
      : savedProducao_(ProviderHost(PixProvider::Matera, "mtls-producao")),
        savedHomologacao_(ProviderHost(PixProvider::Matera, "mtls-homologacao")) {
    SetProviderHost(PixProvider::Matera, "mtls-homologacao", provider_.BaseUrl());
    SetProviderHost(PixProvider::Matera, "mtls-producao", "https://127.0.0.1:1");
    cd_.ArquivoCA = TestPki::Shared().caFile.string();
    cd_.NivelLog = 4;
    cd_.QuandoGravarLog = [this](const std::string& line, bool& handled) {
      log_ += line + "\n";
      handled = true;
    };
    psp_.SetZOZuPixCD(&cd_);
    psp_.SetClientID("cliente-1");
    psp_.SetClientSecret(kClientSecret);
    psp_.SetSecretKey(kSecret);
    psp_.SetAccountId(kAccount);
    psp_.SetArquivoPFX(TestPki::Shared().clientPfx.string());
    psp_.SetSenhaPFX(TestPki::Shared().password);
  }
  ~MateraTest() override {
    SetProviderHost(PixProvider::Matera, "mtls-homologacao", savedHomologacao_);
    SetProviderHost(PixProvider::Matera, "mtls-producao", savedProducao_);
  }

  void FillCharge() {
    auto& cob = psp_.epCob().CobSolicitada;
    cob.calendario.expiracao = 3600;
    cob.valor.original = Currency::FromTenThousandths(157500);
    cob.SetChave(kAlias);
    cob.devedor.SetNome("Maria Souza");
    cob.devedor.SetCpf("123.456.789-09");
    cob.SetSolicitacaoPagador("Venda 7");
  }

  static json::Document Body(const SeenRequest& r) { return json::Document::Parse(r.body); }

  std::string savedProducao_, savedHomologacao_;
  FakeMatera provider_;
  std::string log_;
  TZOZuPixCD cd_;
  TZOZuPSPMatera psp_;
};

// ---- authentication -------------------------------------------------------------------

TEST_F(MateraTest, TokenRequestIsAFormOverMutualTlsAndItsTokenIsUsed) {
  provider_.Set("GET", "/v1/instant-payments/BRA/return-codes", 200,
                R"({"data":{"returnCodes":[{"code":"MD06","description":"Solicitado pelo cliente"}]}})");
  psp_.DevolucaoConsultarMotivos();
  const auto seen = provider_.Seen();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].target, kTokenPath);
  EXPECT_EQ(seen[0].body,
            std::string("grant_type=client_credentials&client_id=cliente-1&client_secret=") + kClientSecret);
  EXPECT_EQ(seen[0].contentType, "application/x-www-form-urlencoded");
  EXPECT_EQ(seen[0].authorization, "") << "no Authorization on the token request";
  EXPECT_EQ(seen[1].authorization, std::string("Bearer ") + kToken);
  EXPECT_TRUE(psp_.Autenticado());
  ASSERT_EQ(psp_.DevolucaoMotivos().returnCodes.Count(), 1u);
  EXPECT_EQ(psp_.DevolucaoMotivos().returnCodes.Items(0).code, "MD06");
  EXPECT_EQ(log_.find(kClientSecret), std::string::npos) << "the client secret never reaches the log";
  EXPECT_EQ(log_.find(kToken), std::string::npos) << "the token never reaches the log";
}

TEST_F(MateraTest, FailedTokenRequestRaisesAndLeavesTheClientUnauthenticated) {
  const struct {
    int code;
    std::string body;
    std::string message;
  } cases[] = {
      {401, ErrorAnswer("401", "invalid client"),
       "Erro HTTP: 401, Metodo: POST, URL: " + provider_.BaseUrl() + kTokenPath},
      {200, R"({"access_token":"  ","expires_in":3600})", "Erro de Autenticação"},
  };
  for (const auto& c : cases) {
    provider_.Set("POST", kTokenPath, c.code, c.body);
    try {
      psp_.DevolucaoConsultarMotivos();
      ADD_FAILURE() << "no exception for " << c.code;
    } catch (const EZOZuPixHttpException& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    EXPECT_FALSE(psp_.Autenticado()) << c.code;
    EXPECT_TRUE(provider_.ServiceRequests().empty()) << c.code;
  }
}

// ---- the standard operations -------------------------------------------------------------

TEST_F(MateraTest, ChargeCycleCreateConsultPaidRefund) {
  provider_.Set("POST", "/v1/payments", 200, QrCodeAnswer());
  const std::string consult = "/v2/accounts/" + std::string(kAccount) + "/transactions/" + kTransactionGuid;
  provider_.Set("GET", consult, 200, Transactions({TransactionJson(kTransactionGuid, "CREATED", false)}));
  const std::string refundTarget = "/v1/accounts/" + std::string(kAccount) + "/instant-payments/" +
                                   matera::FormaGUID(kEndToEnd) + "/returns";
  provider_.Set("POST", refundTarget, 202, R"({"data":{"transactionId":"aaaa-bbbb-cccc"}})");

  FillCharge();
  ASSERT_TRUE(psp_.epCob().CriarCobrancaImediata("TXIDDOCLIENTE0123456789ABCDEF"))
      << psp_.epCob().Problema().detail;
  const SeenRequest created = provider_.Last();
  EXPECT_EQ(created.method, "POST");
  EXPECT_EQ(created.target, "/v1/payments") << "the caller's txid is not sent";
  EXPECT_EQ(created.hash, Hash(std::string(kAlias) + "15" + kAccount + "15"));
  EXPECT_EQ(created.body.find("TXIDDOCLIENTE"), std::string::npos);
  const json::Document body = Body(created);
  const auto root = body.Root();
  EXPECT_EQ(root.GetString("currency"), "BRL");
  EXPECT_EQ(root.GetString("totalAmount"), "15.75");
  EXPECT_EQ(root.GetString("externalIdentifier").size(), 32u);
  const auto payment = root.GetObject("paymentInfo").GetObject("instantPayment");
  EXPECT_EQ(root.GetObject("paymentInfo").GetString("transactionType"), "InstantPayment");
  EXPECT_EQ(payment.GetString("alias"), kAlias);
  EXPECT_EQ(payment.GetInt64("expiration"), 3600);
  EXPECT_FALSE(payment.Contains("dynamicQRCodeType"));
  EXPECT_EQ(payment.GetObject("qrCodeImageGenerationSpecification").Dump(),
            R"({"errorCorrectionLevel":"M","imageWidth":400,"generateImageRendering":false})");
  const auto recipient = root.GetArray("recipients").At(0);
  EXPECT_EQ(recipient.GetObject("account").GetString("accountId"), kAccount);
  EXPECT_EQ(recipient.GetString("recipientComment"), "Venda 7");

  const TZOZuPIXCobGerada& gerada = psp_.epCob().CobGerada;
  EXPECT_EQ(gerada.txId(), kTxid);
  EXPECT_EQ(gerada.status, TZOZuPIXStatusCobranca::stcATIVA);
  EXPECT_EQ(gerada.pixCopiaECola, kCopiaECola);
  EXPECT_EQ(gerada.valor.original, Currency::FromTenThousandths(157500));
  EXPECT_EQ(gerada.chave(), kAlias);
  EXPECT_EQ(gerada.devedor.nome(), "Maria Souza");
  EXPECT_EQ(gerada.devedor.cpf(), "12345678909");
  EXPECT_DOUBLE_EQ(gerada.calendario.criacao, EncodeDate(2026, 12, 13));

  ASSERT_TRUE(psp_.epCob().ConsultarCobrancaImediata(gerada.txId())) << psp_.epCob().Problema().detail;
  EXPECT_EQ(provider_.Last().target, consult);
  EXPECT_EQ(provider_.Last().hash,
            Hash("get:/v2/accounts/" + std::string(kAccount) + "/transactions/" + kTransactionGuid));
  EXPECT_EQ(psp_.epCob().CobCompleta.status, TZOZuPIXStatusCobranca::stcATIVA);
  EXPECT_EQ(psp_.epCob().CobCompleta.pix.Count(), 0u);

  provider_.Set("GET", consult, 200, Transactions({TransactionJson(kTransactionGuid, "APPROVED", true)}));
  ASSERT_TRUE(psp_.epCob().ConsultarCobrancaImediata(kTxid));
  const TZOZuPIXCobCompleta& paga = psp_.epCob().CobCompleta;
  EXPECT_EQ(paga.status, TZOZuPIXStatusCobranca::stcCONCLUIDA);
  EXPECT_EQ(paga.txId(), kTxid);
  ASSERT_EQ(paga.pix.Count(), 1u);
  EXPECT_EQ(paga.pix.Items(0).endToEndId(), kEndToEnd);

  psp_.epPix().DevolucaoSolicitada.valor = Currency::FromTenThousandths(57500);
  ASSERT_TRUE(psp_.epPix().SolicitarDevolucaoPix(kEndToEnd, "DEV0001")) << psp_.epPix().Problema().detail;
  const SeenRequest refund = provider_.Last();
  EXPECT_EQ(refund.method, "POST");
  EXPECT_EQ(refund.target, refundTarget);
  EXPECT_EQ(refund.hash, Hash("5" + std::string(kAccount) + matera::FormaGUID(kEndToEnd) + "MD06"));
  EXPECT_EQ(refund.body,
            R"({"amount":5.75,"externalIdentifier":"DEV0001","mediatorFee":0,"returnReasonCode":"MD06",)"
            R"("performDebit":false})");
  EXPECT_EQ(psp_.epPix().Devolucao.id(), "aaaabbbbcccc");
  EXPECT_EQ(psp_.DevolucaoResposta().transactionId, "aaaa-bbbb-cccc");

  for (const SeenRequest& r : provider_.ServiceRequests())
    EXPECT_EQ(r.authorization, std::string("Bearer ") + kToken) << r.target;
}

TEST_F(MateraTest, ImmediateChargeDebtorTravelsAsTheFirstAdditionalInformation) {
  provider_.Set("POST", "/v1/payments", 201, QrCodeAnswer());
  const struct {
    const char* nome;
    const char* cpf;
    const char* cnpj;
    const char* sent;  // the additional information entry
    const char* cpfBack;
    const char* cnpjBack;
  } cases[] = {
      {"", "", "", R"({"name":"Type","content":"InstantPayment","showToPayer":false})", "", ""},
      {"Maria", "123.456.789-09", "", R"({"name":"Maria","content":"12345678909","showToPayer":true})",
       "12345678909", ""},
      {"Loja", "", "11.222.333/0001-81", R"({"name":"Loja","content":"11222333000181","showToPayer":true})", "",
       "11222333000181"},
  };
  for (const auto& c : cases) {
    psp_.epCob().CobSolicitada.Clear();
    FillCharge();
    auto& devedor = psp_.epCob().CobSolicitada.devedor;
    devedor.SetNome(c.nome);
    devedor.SetCpf(c.cpf);
    devedor.SetCnpj(c.cnpj);
    ASSERT_TRUE(psp_.epCob().CriarCobrancaImediata()) << c.nome;
    const json::Document body = Body(provider_.Last());
    const auto infos = body.Root().GetObject("paymentInfo").GetObject("instantPayment").GetArray(
        "additionalInformation");
    ASSERT_EQ(infos.Size(), 1u) << c.nome;
    EXPECT_EQ(infos.At(0).Dump(), c.sent);
    const TZOZuPIXCobGerada& gerada = psp_.epCob().CobGerada;
    EXPECT_EQ(gerada.devedor.nome(), c.nome);
    EXPECT_EQ(gerada.devedor.cpf(), c.cpfBack);
    EXPECT_EQ(gerada.devedor.cnpj(), c.cnpjBack);
  }
}

// The standard record writes either the per-day value or the fixed dates, so
// a request holding both is only seen here.
TEST(MateraConversion, DiscountWithValueSendsOnlyTheUniqueDiscount) {
  TZOZuPIXCobVSolicitada cob;
  cob.valor.original = Currency::FromTenThousandths(1000000);
  cob.valor.desconto.modalidade = TZOZuPIXDescontoModalidade::pdmValorDiaCorrido;
  cob.valor.desconto.valorPerc = Currency::FromTenThousandths(10000);
  auto& fixo = cob.valor.desconto.descontosDataFixa.New();
  fixo.SetData(EncodeDate(2026, 12, 15));
  fixo.valorPerc = Currency::FromTenThousandths(30000);
  TMateraQRCodeRequest qr;
  matera::PreencherQRCodeVencimento(cob, {kAccount, Currency()}, "EXT", qr);
  const TMateraDiscountsCalculation& descontos = qr.paymentInfo.instantPayment.billingDueDate.discounts;
  EXPECT_EQ(descontos.uniqueDiscount.uniqueValuePercDiscount, Currency::FromTenThousandths(10000));
  EXPECT_EQ(descontos.uniqueDiscount.modality, 3);
  EXPECT_TRUE(descontos.fixedDateDiscountList.IsEmpty());
}

TEST_F(MateraTest, DueDateChargeIsABillingQrCode) {
  provider_.Set("POST", "/v1/payments", 201, QrCodeAnswer());
  auto fill = [this](bool fixedDates) {
    auto& cob = psp_.epCobV().CobVSolicitada;
    cob.calendario.SetDataDeVencimento(EncodeDate(2026, 12, 20));
    cob.calendario.validadeAposVencimento = 5;
    cob.SetChave(kAlias);
    cob.devedor.SetNome("Maria Souza");
    cob.devedor.SetCpf("12345678909");
    cob.devedor.SetCidade("Recife");
    cob.devedor.SetUf("PE");
    cob.valor.original = Currency::FromTenThousandths(1000000);
    cob.valor.multa.modalidade = TZOZuPIXValoresModalidade::pvmPercentual;
    cob.valor.multa.valorPerc = Currency::FromTenThousandths(20000);
    if (fixedDates) {
      cob.valor.desconto.modalidade = TZOZuPIXDescontoModalidade::pdmValorFixo;
      auto& fixo = cob.valor.desconto.descontosDataFixa.New();
      fixo.SetData(EncodeDate(2026, 12, 15));
      fixo.valorPerc = Currency::FromTenThousandths(30000);
    } else {
      cob.valor.desconto.modalidade = TZOZuPIXDescontoModalidade::pdmValorDiaCorrido;
      cob.valor.desconto.valorPerc = Currency::FromTenThousandths(10000);
    }
    auto& info = cob.infoAdicionais.New();
    info.SetNome("Pedido");
    info.SetValor("77");
  };
  auto billing = [](const json::Document& body) {
    return body.Root().GetObject("paymentInfo").GetObject("instantPayment").GetObject("billingDueDate");
  };

  fill(false);
  ASSERT_TRUE(psp_.epCobV().CriarCobranca("TXIDVENCIMENTO0123456789ABCD")) << psp_.epCobV().Problema().detail;
  const SeenRequest sent = provider_.Last();
  EXPECT_EQ(sent.target, "/v1/payments");
  const json::Document body = Body(sent);
  const auto payment = body.Root().GetObject("paymentInfo").GetObject("instantPayment");
  EXPECT_EQ(payment.GetString("dynamicQRCodeType"), "BILLING_DUE_DATE");
  EXPECT_EQ(payment.GetInt64("expiration"), 0);
  const auto due = billing(body);
  EXPECT_EQ(due.GetString("dueDate"), "2026-12-20");
  EXPECT_EQ(due.GetInt64("daysAfterDueDate"), 5);
  EXPECT_EQ(due.GetObject("fines").Dump(), R"({"valuePerc":2,"modality":2})");
  EXPECT_EQ(due.GetObject("discounts").Dump(), R"({"uniqueDiscount":{"uniqueValuePercDiscount":1,"modality":3}})");
  EXPECT_EQ(due.GetObject("payerInformation").GetString("cpfCnpj"), "12345678909");
  EXPECT_EQ(due.GetObject("payerInformation").GetObject("addressing").GetString("city"), "Recife");
  EXPECT_EQ(payment.GetArray("additionalInformation").At(0).Dump(),
            R"({"name":"Pedido","content":"77","showToPayer":true})");
  EXPECT_EQ(body.Root().GetArray("recipients").At(0).GetString("recipientComment"), "Solicitacao");
  EXPECT_EQ(sent.hash, Hash(std::string(kAlias) + "100" + kAccount + "100"));

  const TZOZuPIXCobVGerada& gerada = psp_.epCobV().CobVGerada;
  EXPECT_EQ(gerada.txId(), kTxid);
  EXPECT_EQ(gerada.status, TZOZuPIXStatusCobranca::stcATIVA);
  EXPECT_EQ(gerada.pixCopiaECola, kCopiaECola);
  EXPECT_EQ(gerada.devedor.nome(), "") << "a due-date request carries no debtor entry";

  fill(true);
  ASSERT_TRUE(psp_.epCobV().CriarCobranca("TXIDVENCIMENTO0123456789ABCD"));
  EXPECT_EQ(billing(Body(provider_.Last())).GetObject("discounts").Dump(),
            R"({"fixedDateDiscountList":{"modality":1,"fixedDateDiscounts":[{"valuePerc":3,"date":"2026-12-15"}]}})");
}

// Matera lists a new charge's transaction a moment after creating it. Polls
// in that gap, or on a transaction without a status yet, keep the sale going.
TEST_F(MateraTest, ChargeStaysActiveUntilMateraListsItsTransaction) {
  const std::string target = "/v2/accounts/" + std::string(kAccount) + "/transactions/" + kTransactionGuid;
  const struct {
    const char* name;
    std::string answer;
    TZOZuPIXStatusCobranca status;
  } polls[] = {
      {"not listed yet", Transactions({}), TZOZuPIXStatusCobranca::stcATIVA},
      {"listed without a status", Transactions({TransactionJson(kTransactionGuid, "", false)}),
       TZOZuPIXStatusCobranca::stcATIVA},
      {"created", Transactions({TransactionJson(kTransactionGuid, "CREATED", false)}),
       TZOZuPIXStatusCobranca::stcATIVA},
      {"paid", Transactions({TransactionJson(kTransactionGuid, "APPROVED", true)}),
       TZOZuPIXStatusCobranca::stcCONCLUIDA},
  };
  for (const auto& poll : polls) {
    SCOPED_TRACE(poll.name);
    provider_.Set("GET", target, 200, poll.answer);
    ASSERT_TRUE(psp_.epCob().ConsultarCobrancaImediata(kTxid)) << psp_.epCob().Problema().detail;
    EXPECT_EQ(provider_.Last().hash, Hash("get:" + target));
    EXPECT_EQ(psp_.epCob().CobCompleta.txId(), kTxid);
    EXPECT_EQ(psp_.epCob().CobCompleta.status, poll.status);
  }
  // A list that finds nothing is an empty list, not a charge.
  provider_.Set("GET", "/v2/accounts/" + std::string(kAccount) + "/transactions?begin=2026-12-01&end=2026-12-13&pageLimit=100",
                200, Transactions({}));
  ASSERT_TRUE(psp_.epCob().ConsultarCobrancas(EncodeDate(2026, 12, 1), EncodeDate(2026, 12, 13)));
  EXPECT_EQ(psp_.epCob().CobsConsultadas.cobs.Count(), 0u);
}

TEST_F(MateraTest, TokenAnswerWithoutItsLifeIsKeptFiveMinutes) {
  provider_.Set("POST", kTokenPath, 200, std::string(R"({"access_token":")") + kToken + R"("})");
  provider_.Set("GET", "/v1/instant-payments/BRA/return-codes", 200, R"({"data":{"returnCodes":[]}})");
  const TDateTime before = Now();
  psp_.DevolucaoConsultarMotivos();
  psp_.DevolucaoConsultarMotivos();
  EXPECT_EQ(provider_.Seen().size(), 3u) << "one token for both requests";
  EXPECT_GE(psp_.ValidadeToken(), IncSecond(before, 300));
  EXPECT_LE(psp_.ValidadeToken(), IncSecond(Now(), 300));
}

TEST_F(MateraTest, ChargeListSendsOnlyPeriodStatusAndPageLimit) {
  const std::string target = "/v2/accounts/" + std::string(kAccount) +
                             "/transactions?begin=2026-12-01&end=2026-12-13&status=CREATED&pageLimit=50";
  provider_.Set("GET", target, 200,
                Transactions({TransactionJson("11111111-1111-1111-1111-111111111111", "CREATED", false),
                              TransactionJson("22222222-2222-2222-2222-222222222222", "APPROVED", true)}));
  ASSERT_TRUE(psp_.epCob().ConsultarCobrancas(EncodeDateTime(2026, 12, 1, 0, 0, 0, 0),
                                              EncodeDateTime(2026, 12, 13, 23, 59, 59, 0), "123.456.789-09", true,
                                              TZOZuPIXStatusCobranca::stcATIVA, 2, 50))
      << psp_.epCob().Problema().detail;
  EXPECT_EQ(provider_.Last().target, target);
  EXPECT_EQ(provider_.Last().hash, Hash("get:/v2/accounts/" + std::string(kAccount) + "/transactions"));
  const TZOZuPIXCobsConsultadas& lista = psp_.epCob().CobsConsultadas;
  ASSERT_EQ(lista.cobs.Count(), 2u);
  EXPECT_EQ(lista.cobs.Items(0).txId(), "11111111111111111111111111111111");
  EXPECT_EQ(lista.cobs.Items(1).status, TZOZuPIXStatusCobranca::stcCONCLUIDA);
  EXPECT_EQ(lista.cobs.Items(1).pix.Count(), 1u);
  EXPECT_TRUE(lista.parametros.IsEmpty());
  EXPECT_THAT(log_, HasSubstr("Parametro(Query) alterado: status=ATIVA => status=CREATED"));

  // The due-date list takes the same route.
  ASSERT_TRUE(psp_.epCobV().ConsultarCobrancas(EncodeDate(2026, 12, 1), EncodeDate(2026, 12, 13), "", false,
                                               TZOZuPIXStatusCobranca::stcATIVA, 0, 50));
  EXPECT_EQ(psp_.epCobV().CobsVConsultadas.cobs.Count(), 2u);
}

TEST_F(MateraTest, RefundAnsweredWith200FailsTheStandardOperation) {
  const std::string target = "/v1/accounts/" + std::string(kAccount) + "/instant-payments/" +
                             matera::FormaGUID(kEndToEnd) + "/returns";
  provider_.Set("POST", target, 200, R"({"data":{"transactionId":"aaaa-bbbb"}})");
  psp_.epPix().DevolucaoSolicitada.valor = Currency::FromTenThousandths(10000);
  EXPECT_FALSE(psp_.epPix().SolicitarDevolucaoPix(kEndToEnd, "DEV1"));
  EXPECT_EQ(provider_.Last().target, target);
  EXPECT_TRUE(psp_.epPix().Devolucao.IsEmpty());
}

TEST_F(MateraTest, OperationsWithoutMateraCounterpartRaiseBeforeSending) {
  const std::function<void()> calls[] = {
      [this] {
        psp_.epCob().CobRevisada.valor.original = Currency::FromTenThousandths(10000);
        psp_.epCob().RevisarCobrancaImediata(kTxid);
      },
      [this] {
        psp_.epCobV().CobVRevisada.valor.original = Currency::FromTenThousandths(10000);
        psp_.epCobV().RevisarCobranca(kTxid);
      },
      [this] { psp_.epPix().ConsultarPix(kEndToEnd); },
      [this] { psp_.epPix().ConsultarDevolucaoPix(kEndToEnd, "DEV1"); },
      [this] { psp_.epPix().ConsultarPixRecebidos(EncodeDate(2026, 12, 1), EncodeDate(2026, 12, 2)); },
  };
  for (std::size_t i = 0; i < std::size(calls); ++i) {
    try {
      calls[i]();
      ADD_FAILURE() << "no exception for call " << i;
    } catch (const EZOZuPixException& e) {
      EXPECT_STREQ(e.what(), "Endpoint não implementado pelo PSP") << i;
    }
  }
  EXPECT_TRUE(provider_.ServiceRequests().empty());
}

TEST_F(MateraTest, MateraErrorObjectFillsTheProblemRecord) {
  provider_.Set("GET", "/v2/accounts/" + std::string(kAccount) + "/transactions/" + kTransactionGuid, 404,
                ErrorAnswer("TRX-404", "Transação não encontrada"));
  EXPECT_FALSE(psp_.epCob().ConsultarCobrancaImediata(kTxid));
  const TZOZuPIXProblema& p = psp_.epCob().Problema();
  EXPECT_EQ(p.title, "Error: TRX-404");
  EXPECT_EQ(p.detail, "Transação não encontrada");
  EXPECT_EQ(p.status, 0);

  // A 401 with Matera's error object keeps the authentication; one without drops it.
  provider_.Set("GET", "/v2/accounts/" + std::string(kAccount) + "/transactions/" + kTransactionGuid, 401,
                ErrorAnswer("401", "expired"));
  EXPECT_FALSE(psp_.epCob().ConsultarCobrancaImediata(kTxid));
  EXPECT_TRUE(psp_.Autenticado());
  provider_.Set("GET", "/v2/accounts/" + std::string(kAccount) + "/transactions/" + kTransactionGuid, 401, "");
  EXPECT_FALSE(psp_.epCob().ConsultarCobrancaImediata(kTxid));
  EXPECT_FALSE(psp_.Autenticado());
  EXPECT_EQ(psp_.epCob().Problema().status, 401);
}

// ---- the own operations -------------------------------------------------------------------

struct OwnCase {
  const char* name;
  std::function<void(TZOZuPSPMatera&)> prepare;  // fills the request record
  std::function<void(TZOZuPSPMatera&)> call;
  const char* method;
  std::string target;
  int code;
  std::string answer;
  std::string hashText;  // empty: no hash header
  std::function<void(TZOZuPSPMatera&, const SeenRequest&)> check;
};

TEST_F(MateraTest, OwnOperationsSendTheirRequestAndReadTheirAnswer) {
  const std::string acc = kAccount;
  const OwnCase cases[] = {
      {"ContaIncluir",
       [](TZOZuPSPMatera& p) {
         p.ContaSolicitacao().externalIdentifier = "EXT-1";
         p.ContaSolicitacao().client.name = "Loja Ção";
         p.ContaSolicitacao().client.taxIdentifier.taxId = "11222333000181";
       },
       [](TZOZuPSPMatera& p) { EXPECT_TRUE(p.ContaIncluir()); }, "POST", "/v1/accounts", 200,
       R"({"data":{"accountHolderId":"H-9","account":{"accountId":"ACC-9"}}})", "EXT-111222333000181",
       [](TZOZuPSPMatera& p, const SeenRequest& r) {
         EXPECT_EQ(p.ContaResposta().account.accountId, "ACC-9");
         EXPECT_THAT(r.body, HasSubstr(R"("clientType":"CORPORATE","accountType":"UNLIMITED_ORDINARY")"));
         EXPECT_THAT(r.body, HasSubstr("Loja Ção")) << "sent as UTF-8";
       }},
      {"ContaConsultar", {}, [](TZOZuPSPMatera& p) { p.ContaConsultar("ACC/9"); }, "GET", "/v1/accounts/ACC%2F9",
       200, R"({"data":{"accountHolderId":"H-9","accountStatus":"REGULAR"}})", "ACC/9",
       [](TZOZuPSPMatera& p, const SeenRequest&) {
         EXPECT_EQ(p.ContaResposta().accountStatus, TMateraAccountStatus::mcsRegular);
       }},
      {"ContaInativar", {}, [](TZOZuPSPMatera& p) { EXPECT_TRUE(p.ContaInativar("ACC-9")); }, "DELETE",
       "/v1/accounts/ACC-9", 200, "", "ACC-9",
       [](TZOZuPSPMatera&, const SeenRequest& r) { EXPECT_EQ(r.contentType, "application/json"); }},
      {"ChavePIXIncluir", [](TZOZuPSPMatera& p) { p.ChavePIXSolicitacao().externalIdentifier = "ALIAS-1"; },
       [](TZOZuPSPMatera& p) { EXPECT_TRUE(p.ChavePIXIncluir("ACC-9")); }, "POST", "/v1/accounts/ACC-9/aliases",
       202, R"({"data":{"protocolId":"P-1","alias":{"name":"k","type":"EVP"}}})",
       "post:/v1/accounts/ACC-9/aliases:",
       [](TZOZuPSPMatera& p, const SeenRequest& r) {
         EXPECT_EQ(p.ChavePIXResposta().protocolId, "P-1");
         EXPECT_EQ(r.body, R"({"externalIdentifier":"ALIAS-1"})");
         EXPECT_EQ(p.ChavePIXSolicitacao().externalIdentifier, "ALIAS-1") << "the request record is kept";
       }},
      {"ChavePIXExcluir", {}, [](TZOZuPSPMatera& p) { EXPECT_TRUE(p.ChavePIXExcluir("ACC-9", "loja@ex.com")); },
       "DELETE", "/v1/accounts/ACC-9/aliases/loja%40ex.com", 202, "",
       "delete:/v1/accounts/ACC-9/aliases/loja@ex.com", {}},
      {"ChavesPIXConsultar", {}, [](TZOZuPSPMatera& p) { p.ChavesPIXConsultar("ACC-9"); }, "GET",
       "/v1/accounts/ACC-9/aliases", 200,
       R"({"data":{"aliases":[{"name":"k1","type":"EVP","status":"ACTIVE"},{"name":"k2"}]}})", "",
       [](TZOZuPSPMatera& p, const SeenRequest&) {
         ASSERT_EQ(p.ChavesPIXResposta().Count(), 2u);
         EXPECT_EQ(p.ChavesPIXResposta().Items(0).status, TMateraAliasStatus::mastActive);
       }},
      {"GerarQRCode",
       [](TZOZuPSPMatera& p) {
         p.QRCodeSolicitacao().totalAmount = Currency::FromTenThousandths(109900);
         p.QRCodeSolicitacao().paymentInfo.instantPayment.alias = "chave";
         p.QRCodeSolicitacao().recipients.New().amount = Currency::FromTenThousandths(109900);
       },
       [](TZOZuPSPMatera& p) { EXPECT_TRUE(p.GerarQRCode()); }, "POST", "/v1/payments", 200, QrCodeAnswer(),
       "chave10" + acc + "10",
       [acc](TZOZuPSPMatera& p, const SeenRequest&) {
         EXPECT_EQ(p.QRCodeResposta().transactionId, kTransactionGuid);
         EXPECT_EQ(p.QRCodeSolicitacao().recipients.Items(0).account.accountId, acc);
       }},
      {"ConsultarTransacao", {}, [](TZOZuPSPMatera& p) { p.ConsultarTransacao("", "TX-1"); }, "GET",
       "/v2/accounts/" + acc + "/transactions/TX-1", 200, Transactions({TransactionJson("TX-1", "APPROVED", true)}),
       "get:/v2/accounts/" + acc + "/transactions/TX-1",
       [](TZOZuPSPMatera& p, const SeenRequest&) {
         ASSERT_EQ(p.TransacoesResposta().Count(), 1u);
         EXPECT_EQ(p.TransacoesResposta().Items(0).transactionStatus, TMateraTransactionStatus::mtsApproved);
       }},
      {"ConsultarTransacoes", {},
       [](TZOZuPSPMatera& p) {
         p.ConsultarTransacoes("ACC-2", EncodeDate(2026, 12, 1), EncodeDate(2026, 12, 2),
                               TMateraTransactionStatus::mtsApproved, "E2E", "NEXT", 10);
       },
       "GET",
       "/v2/accounts/ACC-2/transactions?begin=2026-12-01&end=2026-12-02&status=APPROVED&endToEndId=E2E"
       "&hashNextPage=NEXT&pageLimit=10",
       200, Transactions({TransactionJson("TX-1", "CREATED", false), TransactionJson("TX-2", "CREATED", false)}),
       "get:/v2/accounts/ACC-2/transactions",
       [acc](TZOZuPSPMatera& p, const SeenRequest&) {
         EXPECT_EQ(p.TransacoesResposta().Count(), 2u);
         EXPECT_EQ(p.AccountId(), acc) << "only ConsultarTransacao changes AccountId";
       }},
      {"ConsultarExtratoEC", {},
       [](TZOZuPSPMatera& p) { p.ConsultarExtratoEC("ACC-9", EncodeDate(2026, 11, 1), EncodeDate(2026, 11, 30)); },
       "GET", "/v1/accounts/ACC-9/statement?start=2026-11-01&ending=2026-11-30", 200,
       R"({"data":{"statement":[{"amount":10.5,"type":"C","transactionId":"T1"}]}})", "ACC-9",
       [](TZOZuPSPMatera& p, const SeenRequest&) {
         ASSERT_EQ(p.ExtratoECResposta().statement.Count(), 1u);
         EXPECT_EQ(p.ExtratoECResposta().statement.Items(0).type, TMaterastatementEntryType::msetC);
       }},
      {"ConsultarSaldoEC", {}, [](TZOZuPSPMatera& p) { p.ConsultarSaldoEC(""); }, "GET",
       "/v2/accounts/" + acc + "/balance", 200, R"({"data":{"accountId":"ACC-0001","available":99.5}})", acc,
       [](TZOZuPSPMatera& p, const SeenRequest&) { EXPECT_DOUBLE_EQ(p.SaldoECResposta().available, 99.5); }},
      {"ConsultarAliasRetirada", {},
       [](TZOZuPSPMatera& p) { p.ConsultarAliasRetirada("ACC-9", "+5511999990000"); }, "GET",
       "/v2/accounts/ACC-9/aliases/BRA/%2B5511999990000", 200,
       R"({"data":{"alias":"+5511999990000","endToEndId":"E1"}})", "",
       [](TZOZuPSPMatera& p, const SeenRequest&) { EXPECT_EQ(p.AliasRetiradaResposta().endToEndId, "E1"); }},
      {"DevolucaoSolicitar",
       [](TZOZuPSPMatera& p) {
         p.DevolucaoSolicitacao().amount = Currency::FromTenThousandths(129900);
         p.DevolucaoSolicitacao().returnReasonCode = "BE08";
       },
       [](TZOZuPSPMatera& p) { EXPECT_TRUE(p.DevolucaoSolicitar("ACC-9", "TX-1")); }, "POST",
       "/v1/accounts/ACC-9/instant-payments/TX-1/returns", 200, R"({"data":{"transactionId":"R-1"}})",
       "12ACC-9TX-1BE08",
       [](TZOZuPSPMatera& p, const SeenRequest&) { EXPECT_EQ(p.DevolucaoResposta().transactionId, "R-1"); }},
      {"DevolucaoSolicitar 202",
       [](TZOZuPSPMatera& p) {
         p.DevolucaoSolicitacao().Clear();
         p.DevolucaoSolicitacao().amount = Currency::FromTenThousandths(10000);
       },
       [](TZOZuPSPMatera& p) { EXPECT_TRUE(p.DevolucaoSolicitar("ACC-9", "TX-2")); }, "POST",
       "/v1/accounts/ACC-9/instant-payments/TX-2/returns", 202, R"({"data":{"transactionId":"R-2"}})",
       "1ACC-9TX-2",
       [](TZOZuPSPMatera& p, const SeenRequest&) { EXPECT_EQ(p.DevolucaoResposta().transactionId, "R-2"); }},
      {"RetiradaSolicitar",
       [](TZOZuPSPMatera& p) {
         TMateraRetiradaRequest& r = p.RetiradaSolicitacao();
         r.totalAmount = Currency::FromTenThousandths(505000);
         r.withdrawInfo.instantPayment.recipient.pspId = "12345678";
         r.withdrawInfo.instantPayment.recipient.taxIdentifier.taxId = "12345678909";
       },
       [](TZOZuPSPMatera& p) { EXPECT_TRUE(p.RetiradaSolicitar("ACC-9")); }, "POST", "/v1/accounts/ACC-9/withdraw",
       200, R"({"data":{"transactionId":"W-1","status":"APPROVED"}})", "50ACC-91234567812345678909",
       [](TZOZuPSPMatera& p, const SeenRequest&) {
         EXPECT_EQ(p.RetiradaResposta().status, TMateraTransactionStatus::mtsApproved);
       }},
  };
  for (const OwnCase& c : cases) {
    SCOPED_TRACE(c.name);
    provider_.Set(c.method, c.target, c.code, c.answer);
    if (c.prepare) c.prepare(psp_);
    c.call(psp_);
    const SeenRequest r = provider_.Last();
    EXPECT_EQ(r.method, c.method);
    EXPECT_EQ(r.target, c.target);
    EXPECT_EQ(r.hash, c.hashText.empty() ? "" : Hash(c.hashText));
    if (c.check) c.check(psp_, r);
  }
}

TEST_F(MateraTest, OwnOperationsCheckTheirArgumentsBeforeSending) {
  const struct {
    std::function<void(TZOZuPSPMatera&)> call;
    const char* message;
  } cases[] = {
      {[](TZOZuPSPMatera& p) { p.ContaIncluir(); }, "Objeto ContaSolicitada não preenchido"},
      {[](TZOZuPSPMatera& p) { p.ContaConsultar(" "); }, "Parâmetros accountId inválido ou não informado"},
      {[](TZOZuPSPMatera& p) { p.ContaInativar(""); }, "Parâmetros accountId inválido ou não informado"},
      {[](TZOZuPSPMatera& p) { p.ChavePIXIncluir("ACC"); }, "Objeto ChavePIXSolicitacao não preenchido"},
      {[](TZOZuPSPMatera& p) { p.ChavePIXExcluir("ACC", ""); }, "Parâmetros aChavePIX inválido ou não informado"},
      {[](TZOZuPSPMatera& p) { p.ChavesPIXConsultar(""); }, "Parâmetros accountId inválido ou não informado"},
      {[](TZOZuPSPMatera& p) { p.GerarQRCode(); }, "Objeto QRCodeSolicitacao não preenchido"},
      {[](TZOZuPSPMatera& p) {
         p.QRCodeSolicitacao().totalAmount = Currency::FromTenThousandths(10000);
         p.GerarQRCode();
       },
       "Objeto recipients não preenchido"},
      {[](TZOZuPSPMatera& p) { p.ConsultarTransacao("ACC", ""); },
       "Parâmetros aAccountId/aTransactionID inválido ou não informado"},
      {[](TZOZuPSPMatera& p) {
         p.SetAccountId("");
         p.ConsultarTransacoes("");
       },
       "Parâmetros aAccountId inválido ou não informado"},
      {[](TZOZuPSPMatera& p) { p.ConsultarAliasRetirada("ACC", ""); },
       "Parâmetros aAccountId/aAlias inválido ou não informado"},
      {[](TZOZuPSPMatera& p) { p.DevolucaoSolicitar("", "TX"); },
       "Parâmetros aAccountId/aTransactionID inválido ou não informado"},
      {[](TZOZuPSPMatera& p) { p.RetiradaSolicitar(""); }, "Parâmetros accountId inválido ou não informado"},
  };
  for (const auto& c : cases) {
    psp_.Clear();
    psp_.SetAccountId(kAccount);
    try {
      c.call(psp_);
      ADD_FAILURE() << "no exception: " << c.message;
    } catch (const EZOZuPixException& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  EXPECT_TRUE(provider_.Seen().empty());
}

TEST_F(MateraTest, OwnOperationErrorAnswerFillsErroRespostaAndRaises) {
  provider_.Set("GET", "/v2/accounts/ACC-9/balance", 422, ErrorAnswer("ACC-LOCKED", "Conta bloqueada"));
  try {
    psp_.ConsultarSaldoEC("ACC-9");
    FAIL() << "no exception";
  } catch (const EZOZuPixHttpException& e) {
    EXPECT_EQ(std::string(e.what()),
              "Erro HTTP: 422, Metodo: GET, URL: " + provider_.BaseUrl() + "/v2/accounts/ACC-9/balance");
  }
  EXPECT_EQ(psp_.ErroResposta().code, "ACC-LOCKED");
  EXPECT_EQ(psp_.ErroResposta().description, "Conta bloqueada");
  EXPECT_TRUE(psp_.SaldoECResposta().IsEmpty());
}

}  // namespace
}  // namespace norvex::testing
