// The PixPDV adapter: a sale against the PSP sandbox's PixPDV profile, and
// every operation's request and the answers the sandbox never gives (the
// summary, the statement, withdrawals, malformed answers) against a small
// HTTPS server on loopback that records every request and answers what each
// test scripts.
#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "loopback_server.h"
#include "pix/client/psp/provider_hosts.h"
#include "pix/client/psp/psp_pixpdv.h"
#include "platform/crypto/hmac.h"
#include "platform/text/base64.h"
#include "sim/psp/sandbox.h"
#include "test_pki.h"

namespace norvex::testing {
namespace {

using ::testing::HasSubstr;
using A = TZOZuPixCDAmbiente;

// The same credentials are given to the client in SetUp and to the sandbox, so expected headers
// and signatures can be recomputed from them.
constexpr char kCnpj[] = "11222333000181";
constexpr char kToken[] = "token-da-loja-123";
constexpr char kSecret[] = "segredo-do-cliente";

// Snapshot of one received request. query is the raw text after '?', still percent-encoded. Header
// returns an empty string both for an absent header and an empty one, which is why Tem exists.
struct Pedido {
  std::string method, path, query, body;
  httplib::Headers headers;
  bool Tem(const std::string& name) const { return headers.count(name) > 0; }
  std::string Header(const std::string& name) const {
    auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
  }
};

// Records requests; answers by path what the test scripted, 404 otherwise.
class PixPDVServer {
 public:
  // TLS uses the shared test PKI, and the client trusts its CA through cd_.ArquivoCA. One handler
  // takes every GET and POST path, so all routing decisions live in Atender's map.
  PixPDVServer() : server_(ServerTls{TestPki::Shared().serverCertFile, TestPki::Shared().serverKeyFile, {}}) {
    const auto handler = [this](const httplib::Request& req, httplib::Response& res) { Atender(req, res); };
    server_.Routes().Get(R"(/.*)", handler);
    server_.Routes().Post(R"(/.*)", handler);
    server_.Start();
  }
  std::string Base() const { return server_.Url(""); }

  // Scripts the answer for one exact path. A later call for the same path replaces the earlier
  // answer.
  void Responder(const std::string& path, int status, std::string body) {
    std::lock_guard lock(mutex_);
    respostas_[path] = {status, std::move(body)};
  }
  // Returns a copy taken under the lock, so the caller can inspect it while the server thread
  // keeps appending.
  std::vector<Pedido> Pedidos() const {
    std::lock_guard lock(mutex_);
    return pedidos_;
  }
  // Drops both the recorded requests and the scripted answers. Every test therefore has to script
  // its own responses after SetUp.
  void Limpar() {
    std::lock_guard lock(mutex_);
    pedidos_.clear();
    respostas_.clear();
  }

 private:
  // Runs on the server's thread. The request is recorded before the lookup, so unscripted paths
  // are still visible to the test. The query is split from req.target because req.path excludes
  // it. Unscripted paths get a 404 with a body in the provider's error shape.
  void Atender(const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mutex_);
    const auto q = req.target.find('?');
    pedidos_.push_back({req.method, req.path, q == std::string::npos ? "" : req.target.substr(q + 1), req.body,
                        req.headers});
    const auto it = respostas_.find(req.path);
    if (it == respostas_.end()) {
      res.status = 404;
      res.set_content(R"({"error":{"code":404,"description":"Rota desconhecida"}})", "application/json");
      return;
    }
    res.status = it->second.first;
    res.set_content(it->second.second, "application/json");
  }

  LoopbackServer server_;
  // Guards pedidos_ and respostas_ across the server thread and the test thread. It is mutable so
  // the const Pedidos() can lock it.
  mutable std::mutex mutex_;
  std::vector<Pedido> pedidos_;
  std::map<std::string, std::pair<int, std::string>> respostas_;
};

// One server serves the whole suite and is created and deleted by the suite hooks. Each test
// clears it, points the PixPDV "api" host at it and sets up a fresh client. TearDown restores the
// default hosts.
class PixPDV : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new PixPDVServer; }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    server_->Limpar();
    SetProviderHost(PixProvider::PixPDV, "api", server_->Base());
    cd_.ArquivoCA = TestPki::Shared().caFile.string();
    cd_.NivelLog = 4;
    // Every log line is appended to log_, so tests can search what the client logged at level 4.
    cd_.QuandoGravarLog = [this](const std::string& line, bool&) { log_ += line + "\n"; };
    psp_.SetZOZuPixCD(&cd_);
    psp_.SetCNPJ(kCnpj);
    psp_.SetToken(kToken);
    psp_.SetClientSecret(kSecret);
  }
  void TearDown() override { ResetProviderHosts(); }

  // Prefixes "/api-h/v1", the path the client uses in the default environment, as the operation
  // tests confirm. BaseAddressPerEnvironment scripts other prefixes directly on the server.
  static void Responder(const std::string& endPoint, int status, const std::string& body) {
    server_->Responder("/api-h/v1" + endPoint, status, body);
  }
  static std::vector<Pedido> Pedidos() { return server_->Pedidos(); }
  // Full URL under the server's base, used to rebuild the exception text.
  std::string Url(const std::string& pathAndQuery) const { return server_->Base() + pathAndQuery; }

  static PixPDVServer* server_;
  std::string log_;  // outlives the client, whose unlinking still logs
  // cd_ is declared before psp_, so it is destroyed after psp_, which was handed its address in
  // SetUp.
  TZOZuPixCD cd_;
  TZOZuPSPPixPDV psp_;
};

PixPDVServer* PixPDV::server_ = nullptr;

// ---- What every operation sends.

struct Operacao {
  // One operation case. The endpoint is relative to "/api-h/v1". query and body are compared
  // exactly, and whichever one the method does not use is expected to be empty.
  const char* nome;
  std::function<void(TZOZuPSPPixPDV&)> executar;
  const char* method;
  const char* endPoint;
  const char* query;  // GET
  const char* body;   // POST
};

class PixPDVOperacoes : public PixPDV, public ::testing::WithParamInterface<Operacao> {};

// Answers 200 and expects exactly one request. Authorization is Basic with base64 of "cnpj:token".
// GET carries no Json-Hash. POST sends a JSON content type and a Json-Hash equal to the
// HMAC-SHA256 hex of the exact body bytes, keyed by the client secret.
TEST_P(PixPDVOperacoes, SendsItsRequestWithAuthenticationHeadersAndSignature) {
  const Operacao& op = GetParam();
  Responder(op.endPoint, 200, R"({"data":{}})");
  op.executar(psp_);

  const auto pedidos = Pedidos();
  ASSERT_EQ(pedidos.size(), 1u);
  const Pedido& p = pedidos[0];
  EXPECT_EQ(p.method, op.method);
  EXPECT_EQ(p.path, std::string("/api-h/v1") + op.endPoint);
  EXPECT_EQ(p.query, op.query);
  EXPECT_EQ(p.body, op.body);
  EXPECT_EQ(p.Header("X-PoweredBy"), "Vedadir ODUd");
  EXPECT_EQ(p.Header("Authorization"), "Basic " + text::Base64Encode(std::string(kCnpj) + ":" + kToken));
  if (std::string(op.method) == "GET") {
    EXPECT_FALSE(p.Tem("Json-Hash"));
  } else {
    EXPECT_THAT(p.Header("Content-Type"), HasSubstr("application/json"));
    EXPECT_EQ(p.Header("Json-Hash"), crypto::HmacSha256Hex(kSecret, p.body));
  }
}

// A valid charge that the argument checks break one piece at a time. Juros and desconto both have
// modalidade 1, with the discount's dated entry. multa stays at modalidade 0, so it is neither
// checked nor sent.
void PreencherCobranca(TZOZuPSPPixPDV& psp) {
  auto& q = psp.QrCobranca;
  q.valor = Currency::FromDouble(80);
  q.vencimento = EncodeDate(2026, 12, 31);
  q.pagador.SetNome("Ana");
  q.juros.modalidade = 1;
  q.juros.valor = Currency::FromDouble(0.5);
  q.desconto.modalidade = 1;
  q.desconto.valor = Currency::FromDouble(2);
  auto& entrada = q.desconto.descontosDataFixa.New();
  entrada.data = EncodeDate(2026, 12, 20);
  entrada.valor = Currency::FromDouble(2);
}

// GetQrStatus percent-encodes its id, so "QR 3&x" becomes QR%203%26x and the space and '&' cannot
// split the query. GetQrResumo sends only the date part: 23:59 on 2026-01-02 becomes
// inicio=2026-01-02. tpdtRecebimento is sent as tipo=recebimento.
INSTANTIATE_TEST_SUITE_P(
    Todas, PixPDVOperacoes,
    ::testing::Values(
        Operacao{"PostStatusToken", [](TZOZuPSPPixPDV& p) { p.PostStatusToken(); }, "POST", "/statustoken", "",
                 R"({"cnpj":"11222333000181"})"},
        Operacao{"PostQrDinamico",
                 [](TZOZuPSPPixPDV& p) {
                   p.QrDinamico.valor = Currency::FromDouble(15.75);
                   p.QrDinamico.minutos = 10;
                   p.PostQrDinamico();
                 },
                 "POST", "/qrdinamico", "", R"({"valor":15.75,"minutos":10})"},
        Operacao{"PostQrCobranca", [](TZOZuPSPPixPDV& p) {
                   // The expected body has no multa block because PreencherCobranca leaves its
                   // modalidade at 0.
                   PreencherCobranca(p);
                   p.PostQrCobranca();
                 },
                 "POST", "/qrcobranca", "",
                 R"({"valor":80,"vencimento":"31/12/2026","pagador":{"nome":"Ana"},"juros":{"tipo":1,"valor":0.5},)"
                 R"("desconto":{"tipo":1,"valor":2,"data":"20/12/2026"}})"},
        Operacao{"PostQrRefund", [](TZOZuPSPPixPDV& p) { p.PostQrRefund("QR-1"); }, "POST", "/qrrefund", "",
                 R"({"qrcodeId":"QR-1"})"},
        Operacao{"PostQrSimulaPagar", [](TZOZuPSPPixPDV& p) { p.PostQrSimulaPagar("QR-2"); }, "POST",
                 "/qrsimulateapproved", "", R"({"qrcodeId":"QR-2"})"},
        Operacao{"PostRetirada", [](TZOZuPSPPixPDV& p) { p.PostRetirada(Currency::FromDouble(25.5)); }, "POST",
                 "/retirada", "", R"({"valor":25.5})"},
        Operacao{"GetQrStatus", [](TZOZuPSPPixPDV& p) { p.GetQrStatus("QR 3&x"); }, "GET", "/qrstatus",
                 "qrcodeid=QR%203%26x", ""},
        Operacao{"GetQrResumo",
                 [](TZOZuPSPPixPDV& p) {
                   p.GetQrResumo(EncodeDateTime(2026, 1, 2, 23, 59, 0, 0), EncodeDate(2026, 1, 31),
                                 TZOZuPSPPIXPDVTipoData::tpdtRecebimento);
                 },
                 "GET", "/qrresumo", "inicio=2026-01-02&fim=2026-01-31&tipo=recebimento", ""},
        Operacao{"GetSaldo", [](TZOZuPSPPixPDV& p) { p.GetSaldo(); }, "GET", "/saldo", "", ""},
        Operacao{"GetExtrato",
                 [](TZOZuPSPPixPDV& p) { p.GetExtrato(EncodeDate(2026, 2, 1), EncodeDate(2026, 2, 28)); }, "GET",
                 "/extrato", "inicio=2026-02-01&fim=2026-02-28", ""}),
    [](const auto& info) { return std::string(info.param.nome); });

// ---- Authentication and signature.

TEST_F(PixPDV, BasicAuthenticationOnlyWhenTheTokenIsSet) {
  // The header is expected only when both cnpj and token are non-empty. An empty token suppresses
  // it even with a CNPJ set.
  struct Caso {
    const char* cnpj;
    const char* token;
    std::string esperado;
  };
  const Caso casos[] = {{kCnpj, "", ""},
                        {"", "", ""},
                        {kCnpj, "tk", "Basic " + text::Base64Encode(std::string(kCnpj) + ":tk")},
                        // The HTTP client sends Basic credentials only with a user name.
                        {"", "tk", ""}};
  // The answer is scripted again on each pass because Limpar also drops it.
  for (const auto& c : casos) {
    server_->Limpar();
    Responder("/saldo", 200, R"({"data":{}})");
    psp_.SetCNPJ(c.cnpj);
    psp_.SetToken(c.token);
    psp_.GetSaldo();
    const auto pedidos = Pedidos();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].Header("Authorization"), c.esperado) << c.cnpj << ":" << c.token;
  }
}

// The Json-Hash must stay the same across a different CNPJ, a different token or an empty token,
// and change only with the secret. It must also be lowercase hex only.
TEST_F(PixPDV, SignatureDependsOnTheSecretOnly) {
  Responder("/qrrefund", 200, R"({"data":{"refundId":"R"}})");
  const auto assinar = [this](const char* cnpj, const char* token, const char* secret) {
    psp_.SetCNPJ(cnpj);
    psp_.SetToken(token);
    psp_.SetClientSecret(secret);
    psp_.PostQrRefund("QR-9");
    // No Limpar between calls, so requests accumulate and back() is the one just sent.
    return Pedidos().back().Header("Json-Hash");
  };
  const std::string base = assinar(kCnpj, kToken, kSecret);
  EXPECT_EQ(base, crypto::HmacSha256Hex(kSecret, R"({"qrcodeId":"QR-9"})"));
  EXPECT_EQ(base.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(assinar("99888777000166", "outro-token", kSecret), base);
  EXPECT_EQ(assinar(kCnpj, "", kSecret), base);
  EXPECT_NE(assinar(kCnpj, kToken, "outro-segredo"), base);
}

// The endpoint must appear in the log while the raw token and secret must not.
TEST_F(PixPDV, SecretsStayOutOfTheLog) {
  Responder("/qrrefund", 200, R"({"data":{"refundId":"R"}})");
  psp_.PostQrRefund("QR-9");
  EXPECT_THAT(log_, HasSubstr("/qrrefund"));
  EXPECT_THAT(log_, ::testing::Not(HasSubstr(kToken)));
  EXPECT_THAT(log_, ::testing::Not(HasSubstr(kSecret)));
}

// ---- Base address.

TEST_F(PixPDV, BaseAddressPerEnvironment) {
  // Production maps to "/api/v1", while test and pre-production map to "/api-h/v1". All three sit
  // under the overridden loopback host. Each pass scripts the full path on the server directly,
  // because the fixture's Responder always prefixes "/api-h/v1".
  const std::pair<A, const char*> casos[] = {
      {A::ambProducao, "/api/v1"}, {A::ambTeste, "/api-h/v1"}, {A::ambPreProducao, "/api-h/v1"}};
  for (const auto& [ambiente, caminho] : casos) {
    EXPECT_EQ(psp_.ObterURLAmbiente(ambiente), server_->Base() + caminho);
    server_->Limpar();
    server_->Responder(std::string(caminho) + "/saldo", 200, R"({"data":{"total":1}})");
    cd_.Ambiente = ambiente;
    psp_.GetSaldo();
    EXPECT_EQ(psp_.Saldo.total, Currency::FromDouble(1)) << caminho;
  }
  // With the override removed, the built-in host comes back. TearDown resets the hosts again.
  ResetProviderHosts();
  EXPECT_EQ(psp_.ObterURLAmbiente(A::ambProducao), "https://pixpdv.com.br/api/v1");
  EXPECT_EQ(psp_.ObterURLAmbiente(A::ambTeste), "https://pixpdv.com.br/api-h/v1");
}

// ---- Argument checks: raised before anything is sent.

struct Verificacao {
  // One argument check: an action expected to raise, and the exact message expected.
  const char* nome;
  std::function<void(TZOZuPSPPixPDV&)> executar;
  const char* mensagem;
};

class PixPDVVerificacoes : public PixPDV, public ::testing::WithParamInterface<Verificacao> {};

// An HTTP exception would mean the request was sent, so it fails the test. Only a plain
// EZOZuPixException with the exact message passes, and the server must have recorded nothing.
TEST_P(PixPDVVerificacoes, RaisesBeforeSending) {
  try {
    GetParam().executar(psp_);
    FAIL() << "nada foi levantado";
  } catch (const EZOZuPixHttpException& e) {
    FAIL() << "exceção HTTP: " << e.what();
  } catch (const EZOZuPixException& e) {
    EXPECT_STREQ(e.what(), GetParam().mensagem);
  }
  EXPECT_TRUE(Pedidos().empty());
}

// " " counts as no CNPJ, so blanks are trimmed. A fully empty QrDinamico gives "não preenchido",
// but one with minutos and mensagem and no valor gives the value error. The emptiness check comes
// before the value check.
INSTANTIATE_TEST_SUITE_P(
    Todas, PixPDVVerificacoes,
    ::testing::Values(
        Verificacao{"StatusTokenSemCnpj",
                    [](TZOZuPSPPixPDV& p) {
                      p.SetCNPJ(" ");
                      p.PostStatusToken();
                    },
                    "Parâmetros CNPJ inválido ou não informado"},
        Verificacao{"QrDinamicoVazio", [](TZOZuPSPPixPDV& p) { p.PostQrDinamico(); },
                    "Objeto /qrdinamico não preenchido"},
        Verificacao{"QrDinamicoValorZero",
                    [](TZOZuPSPPixPDV& p) {
                      p.QrDinamico.minutos = 5;
                      p.QrDinamico.mensagem = "Venda";
                      p.PostQrDinamico();
                    },
                    "Parâmetros Valor inválido ou não informado"},
        Verificacao{"QrCobrancaVazia", [](TZOZuPSPPixPDV& p) { p.PostQrCobranca(); },
                    "Objeto /qrcobranca não preenchido"},
        Verificacao{"JurosSemValor",
                    [](TZOZuPSPPixPDV& p) {
                      PreencherCobranca(p);
                      // juros keeps modalidade 1 but loses its value.
                      p.QrCobranca.juros.valor = Currency();
                      p.PostQrCobranca();
                    },
                    "Parâmetros Valor/Percentual de Juros inválido ou não informado"},
        Verificacao{"MultaSemValor",
                    [](TZOZuPSPPixPDV& p) {
                      PreencherCobranca(p);
                      // A non-zero multa modalidade requires a value.
                      p.QrCobranca.multa.modalidade = 2;
                      p.PostQrCobranca();
                    },
                    "Parâmetros Valor/Percentual de Multa inválido ou não informado"},
        Verificacao{"DescontoSemValorProprio",
                    [](TZOZuPSPPixPDV& p) {
                      PreencherCobranca(p);
                      // A zero desconto.valor fails even though the entry holds 2. The check looks
                      // at the discount's own value, unlike writing, which takes the entry's.
                      p.QrCobranca.desconto.valor = Currency();
                      p.PostQrCobranca();
                    },
                    "Parâmetros Valor/Percentual de Desconto inválido ou não informado"},
        Verificacao{"DescontoSemData",
                    [](TZOZuPSPPixPDV& p) {
                      PreencherCobranca(p);
                      // A date of 0 counts as no date.
                      p.QrCobranca.desconto.descontosDataFixa.Items(0).data = 0;
                      p.PostQrCobranca();
                    },
                    "Parâmetros Data do Desconto inválido ou não informado"},
        Verificacao{"DescontoSemEntrada",
                    [](TZOZuPSPPixPDV& p) {
                      PreencherCobranca(p);
                      // Modalidade 2 also needs at least one dated entry.
                      p.QrCobranca.desconto.descontosDataFixa.Clear();
                      p.QrCobranca.desconto.modalidade = 2;
                      p.PostQrCobranca();
                    },
                    "Parâmetros Data do Desconto inválido ou não informado"},
        Verificacao{"RefundSemId", [](TZOZuPSPPixPDV& p) { p.PostQrRefund(""); },
                    "Parâmetros QRCode_ID inválido ou não informado"},
        Verificacao{"SimulaPagarSemId", [](TZOZuPSPPixPDV& p) { p.PostQrSimulaPagar(""); },
                    "Parâmetros QRCode_ID inválido ou não informado"},
        Verificacao{"RetiradaZero", [](TZOZuPSPPixPDV& p) { p.PostRetirada(Currency()); },
                    "Parâmetros Valor inválido ou não informado"},
        Verificacao{"StatusComIdEmBranco", [](TZOZuPSPPixPDV& p) { p.GetQrStatus("  "); },
                    "Parâmetros QrCodeId inválido ou não informado"},
        Verificacao{"ResumoTipoForaDaFaixa",
                    [](TZOZuPSPPixPDV& p) {
                      // 3 is outside the accepted range of TZOZuPSPPIXPDVTipoData.
                      p.GetQrResumo(EncodeDate(2026, 1, 1), EncodeDate(2026, 1, 2),
                                    static_cast<TZOZuPSPPIXPDVTipoData>(3));
                    },
                    "Parâmetros Tipo inválido ou não informado"}),
    [](const auto& info) { return std::string(info.param.nome); });

// ---- Answers.

TEST_F(PixPDV, SaleHappyPath) {
  // The generated id feeds the status query and the refund. Each answer fills its own record, and
  // Error stays empty after all three succeed.
  Responder("/qrdinamico", 200,
            R"({"data":{"qrcodeId":"QR-77","qrcode":"00020126...6304ABCD","qrcodeBase64":"iVBORw0=",)"
            R"("url":"https://pixpdv.exemplo/qr/77"}})");
  Responder("/qrstatus", 200,
            R"({"data":{"status":"APPROVED","endToEndId":"E123","identificadorId":"ID9",)"
            R"("sender":{"nome":"José Ávila","cpf_cnpj":"52998224725","data":"2026-05-04T10:20:30","valor":15.75}}})");
  Responder("/qrrefund", 200, R"({"data":{"refundId":"RF-1"}})");

  psp_.QrDinamico.valor = Currency::FromDouble(15.75);
  psp_.QrDinamico.imagem = true;
  psp_.PostQrDinamico();
  EXPECT_EQ(psp_.QrGerado.qrcodeId, "QR-77");
  EXPECT_EQ(psp_.QrGerado.qrcode, "00020126...6304ABCD");
  EXPECT_EQ(psp_.QrGerado.qrcodeBase64, "iVBORw0=");
  EXPECT_EQ(psp_.QrGerado.url, "https://pixpdv.exemplo/qr/77");

  psp_.GetQrStatus(psp_.QrGerado.qrcodeId);
  EXPECT_EQ(psp_.QrStatus.status, TPixPDVQrStatusTipo::pqsApproved);
  EXPECT_EQ(psp_.QrStatus.endToEndId, "E123");
  EXPECT_EQ(psp_.QrStatus.sender.nome, "José Ávila");
  EXPECT_EQ(psp_.QrStatus.sender.valor, Currency::FromDouble(15.75));
  // The id goes into a lower-case "qrcodeid" parameter.
  EXPECT_EQ(Pedidos().back().query, "qrcodeid=QR-77");

  psp_.PostQrRefund("QR-77");
  EXPECT_EQ(psp_.QrRefund.refundId, "RF-1");
  EXPECT_TRUE(psp_.Error.IsEmpty());
}

// GetQrStatus empties the four records checked here before reading its answer. Request records
// such as QrDinamico must therefore be filled right before the operation that sends them.
TEST_F(PixPDV, QueryOperationsEmptyEveryRecordFirst) {
  Responder("/qrstatus", 200, R"({"data":{"status":"CREATED"}})");
  psp_.QrDinamico.valor = Currency::FromDouble(3);
  psp_.QrCobranca.documento = "NF 1";
  psp_.QrGerado.qrcodeId = "antigo";
  psp_.Saldo.total = Currency::FromDouble(9);
  psp_.GetQrStatus("QR-1");
  EXPECT_TRUE(psp_.QrDinamico.IsEmpty());
  EXPECT_TRUE(psp_.QrCobranca.IsEmpty());
  EXPECT_TRUE(psp_.QrGerado.IsEmpty());
  EXPECT_TRUE(psp_.Saldo.IsEmpty());
  EXPECT_EQ(psp_.QrStatus.status, TPixPDVQrStatusTipo::pqsCreated);
}

// The adapter applies the same per-status filtering as TPixPDVQrResumo does on its own.
TEST_F(PixPDV, SummaryByReceiptDateReadsItemsByTheirStatus) {
  Responder("/qrresumo", 200,
            R"({"data":{"resumo":[{"status":"EXPIRED","transacaoId":"T1","expirou":"2026-03-01T08:00:00",)"
            R"("endToEndId":"E0","sender":{"nome":"X"}},{"status":"APPROVED","transacaoId":"T2",)"
            R"("expirou":"2026-03-01T08:00:00","mensagem":"Pago","endToEndId":"E2","sender":{"nome":"Ana"}}]}})");
  psp_.GetQrResumo(EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 2), TZOZuPSPPIXPDVTipoData::tpdtRecebimento);
  EXPECT_THAT(Pedidos().back().query, HasSubstr("tipo=recebimento"));
  ASSERT_EQ(psp_.QrResumo.resumo.Count(), 2u);
  const auto& expirado = psp_.QrResumo.resumo.Items(0);
  EXPECT_EQ(expirado.expirou, EncodeDateTime(2026, 3, 1, 8, 0, 0, 0));
  EXPECT_TRUE(expirado.endToEndId.empty());
  EXPECT_TRUE(expirado.sender.IsEmpty());
  const auto& aprovado = psp_.QrResumo.resumo.Items(1);
  EXPECT_EQ(aprovado.expirou, 0);
  EXPECT_EQ(aprovado.mensagem, "Pago");
  EXPECT_EQ(aprovado.endToEndId, "E2");
  EXPECT_EQ(aprovado.sender.nome, "Ana");
}

// Both endpoints write to StatusTokenDados, so the simulation overwrites what the token query
// read.
TEST_F(PixPDV, TokenStatusAndPaymentSimulationFillStatusTokenDados) {
  Responder("/statustoken", 200, R"({"data":{"cnpj":"11222333000181","nome":"Loja Ltda","fantasia":"Loja"}})");
  psp_.PostStatusToken();
  EXPECT_EQ(psp_.StatusTokenDados.nome, "Loja Ltda");
  EXPECT_EQ(psp_.StatusTokenDados.fantasia, "Loja");
  Responder("/qrsimulateapproved", 200, R"({"data":{"cnpj":"11222333000181","nome":"Pago"}})");
  psp_.PostQrSimulaPagar("QR-1");
  EXPECT_EQ(psp_.StatusTokenDados.nome, "Pago");
}

struct RespostaDeErro {
  // urlEsperada is relative to the server base and, for GET, includes the query string. code and
  // description are what Error should hold afterwards.
  const char* nome;
  std::function<void(TZOZuPSPPixPDV&)> executar;
  const char* endPoint;
  int status;
  const char* corpo;
  const char* urlEsperada;  // after the server's base
  const char* method;
  int code;
  const char* description;
};

class PixPDVErros : public PixPDV, public ::testing::WithParamInterface<RespostaDeErro> {};

// The message is "Erro HTTP: <status>, Metodo: <method>, URL: <full url>". Error is filled from
// the body's error object. A non-JSON body leaves code 0 and an empty description. A 201 raises
// too, even with valid data, so only 200 counts as success. The log must name the exception class.
TEST_P(PixPDVErros, FillsErrorAndRaisesWithCodeMethodAndUrl) {
  const RespostaDeErro& c = GetParam();
  Responder(c.endPoint, c.status, c.corpo);
  try {
    c.executar(psp_);
    FAIL() << "nada foi levantado";
  } catch (const EZOZuPixHttpException& e) {
    EXPECT_EQ(std::string(e.what()), "Erro HTTP: " + std::to_string(c.status) + ", Metodo: " + c.method +
                                         ", URL: " + Url(c.urlEsperada));
  }
  EXPECT_EQ(psp_.Error.code, c.code);
  EXPECT_EQ(psp_.Error.description, c.description);
  EXPECT_THAT(log_, HasSubstr("EZOZuPixHttpException"));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, PixPDVErros,
    ::testing::Values(
        RespostaDeErro{"Post",
                       [](TZOZuPSPPixPDV& p) {
                         p.QrDinamico.valor = Currency::FromDouble(1);
                         p.PostQrDinamico();
                       }, "/qrdinamico", 401,
                       R"({"error":{"code":12,"description":"Token inválido"}})", "/api-h/v1/qrdinamico", "POST", 12,
                       "Token inválido"},
        RespostaDeErro{"GetComConsulta", [](TZOZuPSPPixPDV& p) { p.GetQrStatus("QR-5"); }, "/qrstatus", 404,
                       R"({"error":{"code":3,"description":"QR não encontrado"}})",
                       "/api-h/v1/qrstatus?qrcodeid=QR-5", "GET", 3, "QR não encontrado"},
        RespostaDeErro{"CorpoQueNaoEJson", [](TZOZuPSPPixPDV& p) { p.GetSaldo(); }, "/saldo", 502,
                       "<html>Bad Gateway</html>", "/api-h/v1/saldo", "GET", 0, ""},
        RespostaDeErro{"CodigoDiferenteDe200", [](TZOZuPSPPixPDV& p) { p.PostRetirada(Currency::FromDouble(5)); },
                       "/retirada", 201, R"({"data":{"transacaoId":"T"}})", "/api-h/v1/retirada", "POST", 0, ""}),
    [](const auto& info) { return std::string(info.param.nome); });

// ---- A sale against the PSP sandbox's PixPDV profile.

class PixPDVNoSandbox : public ::testing::Test {
 protected:
  // The sandbox is started once for the suite with the same CNPJ, token and secret as the client.
  // Each test points the PixPDV host at the sandbox's "/pixpdv/api" path and trusts the sandbox's
  // CA.
  static void SetUpTestSuite() {
    sim::SandboxOptions options;
    options.pixPdvCnpj = kCnpj;
    options.pixPdvToken = kToken;
    options.clientSecret = kSecret;
    sandbox_ = new sim::PspSandbox(options);
    sandbox_->Start();
  }
  static void TearDownTestSuite() {
    delete sandbox_;
    sandbox_ = nullptr;
  }
  void SetUp() override {
    SetProviderHost(PixProvider::PixPDV, "api", sandbox_->BaseUrl() + "/pixpdv/api");
    cd_.ArquivoCA = sandbox_->CaFile().string();
    cd_.NivelLog = 4;
    cd_.QuandoGravarLog = [this](const std::string& line, bool&) { log_ += line + "\n"; };
    psp_.SetZOZuPixCD(&cd_);
    psp_.SetCNPJ(kCnpj);
    psp_.SetToken(kToken);
    psp_.SetClientSecret(kSecret);
  }
  void TearDown() override { ResetProviderHosts(); }

  static inline sim::PspSandbox* sandbox_ = nullptr;
  std::string log_;
  TZOZuPixCD cd_;
  TZOZuPSPPixPDV psp_;
};

// 105000 ten-thousandths is 10.50. The code moves from pqsCreated to pqsApproved once payment is
// simulated, then to pqsRefunded. The sender's valor must equal the amount charged. A second
// refund of the same code raises an HTTP exception.
TEST_F(PixPDVNoSandbox, SaleCreatedPaidInHomologationAndRefunded) {
  psp_.PostStatusToken();
  EXPECT_EQ(psp_.StatusTokenDados.cnpj, kCnpj);

  psp_.QrDinamico.valor = Currency::FromTenThousandths(105000);
  psp_.QrDinamico.minutos = 10;
  psp_.QrDinamico.mensagem = "Venda 42";
  psp_.QrDinamico.imagem = true;
  psp_.PostQrDinamico();
  const std::string id = psp_.QrGerado.qrcodeId;
  ASSERT_FALSE(id.empty());
  EXPECT_EQ(psp_.QrGerado.qrcode.rfind("000201", 0), 0u) << psp_.QrGerado.qrcode;
  EXPECT_THAT(psp_.QrGerado.qrcode, HasSubstr("/qr/v2/")) << "a dynamic code with its location";

  psp_.GetQrStatus(id);
  EXPECT_EQ(psp_.QrStatus.status, TPixPDVQrStatusTipo::pqsCreated);
  psp_.PostQrSimulaPagar(id);
  psp_.GetQrStatus(id);
  EXPECT_EQ(psp_.QrStatus.status, TPixPDVQrStatusTipo::pqsApproved);
  EXPECT_FALSE(psp_.QrStatus.endToEndId.empty());
  EXPECT_EQ(psp_.QrStatus.sender.valor, Currency::FromTenThousandths(105000));

  psp_.PostQrRefund(id);
  EXPECT_FALSE(psp_.QrRefund.refundId.empty());
  psp_.GetQrStatus(id);
  EXPECT_EQ(psp_.QrStatus.status, TPixPDVQrStatusTipo::pqsRefunded);
  EXPECT_THROW(psp_.PostQrRefund(id), EZOZuPixHttpException) << "refunded once";
  EXPECT_EQ(log_.find(kToken), std::string::npos) << "the token never reaches the log";
}

// A wrong token makes GetSaldo raise, leaving Error.code at 401 with a non-empty description.
TEST_F(PixPDVNoSandbox, WrongTokenIsRefusedWithTheProvidersError) {
  psp_.SetToken("outro-token");
  EXPECT_THROW(psp_.GetSaldo(), EZOZuPixHttpException);
  EXPECT_EQ(psp_.Error.code, 401);
  EXPECT_FALSE(psp_.Error.description.empty());
}

}  // namespace
}  // namespace norvex::testing
