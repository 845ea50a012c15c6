// Every adapter through a whole cycle against the sandbox over HTTPS: token,
// charge creation, consultation, payment, refund and a due-date charge, with
// a level-4 log that must not show any secret.
#include <gmock/gmock.h>

#include <functional>
#include <regex>

#include "pix/client/psp/psp_banco_do_brasil.h"
#include "sandbox_fixture.h"

namespace norvex::testing {
namespace {

using ::testing::HasSubstr;

struct CycleRow {
  const char* name;
  std::function<std::unique_ptr<TZOZuPSPPadrao>()> make;
  TZOZuPixCDAmbiente ambiente;
  bool mutualTls;
  const char* tokenPath;  // "" when no token request is made
  std::function<void(const sim::JournalEntry&)> checkToken;
  const char* createMethod;
  const char* createPath;  // regular expression for the end of the path
  std::vector<std::string> secrets;  // configured values the log must not show
};

template <class T, class F = std::nullptr_t>
std::function<std::unique_ptr<TZOZuPSPPadrao>()> Make(F configure = nullptr) {
  return [configure]() -> std::unique_ptr<TZOZuPSPPadrao> {
    auto psp = std::make_unique<T>();
    if constexpr (!std::is_same_v<F, std::nullptr_t>) configure(*psp);
    return psp;
  };
}

const std::string kScopes = "scope=cob.write%20cob.read%20pix.write%20pix.read";

void BasicAuth(const sim::JournalEntry& e) { EXPECT_THAT(e.Header("Authorization"), ::testing::StartsWith("Basic ")); }
void NoBasicAuth(const sim::JournalEntry& e) { EXPECT_EQ(e.Header("Authorization"), ""); }

std::vector<CycleRow> Rows() {
  using A = TZOZuPixCDAmbiente;
  return {
      {"BancoDoBrasil v2", Make<TZOZuPSPBancoDoBrasil>([](TZOZuPSPBancoDoBrasil& p) {
         p.BBAPIVersao = TZOZuBBAPIVersao::apiVersao2;
         p.DeveloperApplicationKey = "devappkey-0123456789abcdef";
       }),
       A::ambTeste, true, "/bb/oauth-homologacao/oauth/token",
       [](const sim::JournalEntry& e) {
         BasicAuth(e);
         EXPECT_EQ(e.body, "grant_type=client_credentials&" + kScopes);
         EXPECT_EQ(e.Header("Content-Type"), "application/x-www-form-urlencoded");
         EXPECT_EQ(e.query, "");
       },
       "POST", "/bb/api-homologacao/pix/v2/cob", {"devappkey-0123456789abcdef"}},
      {"BancoDoBrasil v1", Make<TZOZuPSPBancoDoBrasil>(), A::ambTeste, true, "/bb/oauth-homologacao/oauth/token",
       BasicAuth, "PUT", "/bb/api-homologacao/pix/v1/cobqrcode/", {}},
      {"Itau", Make<TZOZuPSPItau>(), A::ambTeste, false, "/itau/devportal/api/jwt",
       [](const sim::JournalEntry& e) {
         NoBasicAuth(e);
         EXPECT_EQ(e.body, "grant_type=client_credentials&client_id=norvex-sandbox&client_secret=norvex-sandbox-secret");
         EXPECT_FALSE(e.clientCertificate);
       },
       "POST", "/itau/devportal/sandboxapi/pix_recebimentos_ext_v2/v2/cob", {}},
      {"Santander", Make<TZOZuPSPSantander>(), A::ambTeste, true, "/santander/sandbox/sandbox/oauth/token",
       [](const sim::JournalEntry& e) {
         EXPECT_EQ(e.query, "grant_type=client_credentials");
         EXPECT_EQ(e.body, "client_id=norvex-sandbox&client_secret=norvex-sandbox-secret");
       },
       "PUT", "/santander/sandbox/api/v1/sandbox/cob/[0-9A-F]{32}", {}},
      {"Sicredi", Make<TZOZuPSPSicredi>(), A::ambTeste, true, "/sicredi/homologacao/oauth/token",
       [](const sim::JournalEntry& e) {
         BasicAuth(e);
         EXPECT_EQ(e.body, "grant_type=client_credentials&" + kScopes);
       },
       "POST", "/sicredi/homologacao/api/v2/cob", {}},
      {"Sicoob sandbox", Make<TZOZuPSPSicoob>([](TZOZuPSPSicoob& p) { p.TokenSandbox = "norvex-sicoob-sandbox-token"; }),
       A::ambTeste, true, "", nullptr, "POST", "/sicoob/sandbox/sicoob/sandbox/pix/api/v2/cob",
       {"norvex-sicoob-sandbox-token"}},
      {"Sicoob producao", Make<TZOZuPSPSicoob>(), A::ambProducao, true,
       "/sicoob/auth/auth/realms/cooperado/protocol/openid-connect/token",
       [](const sim::JournalEntry& e) {
         EXPECT_EQ(e.Header("client_id"), "norvex-sandbox");
         EXPECT_EQ(e.body, "grant_type=client_credentials&client_id=norvex-sandbox&" + kScopes);
       },
       "POST", "/sicoob/api-producao/pix/api/v2/cob", {}},
      {"PagSeguro", Make<TZOZuPSPPagSeguro>(), A::ambTeste, true, "/pagseguro/secure-sandbox/pix/oauth2",
       [](const sim::JournalEntry& e) {
         BasicAuth(e);
         EXPECT_EQ(e.body, R"({"grant_type":"client_credentials","scope":"cob.write cob.read pix.write pix.read"})");
         EXPECT_EQ(e.Header("Content-Type"), "application/json");
       },
       "PUT", "/pagseguro/secure-sandbox/instant-payments/cob/[0-9A-F]{32}", {}},
      {"GerenciaNet", Make<TZOZuPSPGerenciaNet>(), A::ambTeste, true, "/gerencianet/homologacao/oauth/token",
       [](const sim::JournalEntry& e) {
         BasicAuth(e);
         EXPECT_EQ(e.body, R"({"grant_type":"client_credentials"})");
       },
       "POST", "/gerencianet/homologacao/v2/cob", {}},
      {"Bradesco", Make<TZOZuPSPBradesco>(), A::ambTeste, true, "/bradesco/homologacao/oauth/token",
       [](const sim::JournalEntry& e) {
         BasicAuth(e);
         EXPECT_EQ(e.body, "grant_type=client_credentials");
       },
       "POST", "/bradesco/homologacao/v2/cob", {}},
      {"Inter", Make<TZOZuPSPInter>(), A::ambTeste, true, "/inter/homologacao/oauth/v2/token",
       [](const sim::JournalEntry& e) {
         NoBasicAuth(e);
         EXPECT_EQ(e.body, "grant_type=client_credentials&client_id=norvex-sandbox&client_secret=norvex-sandbox-secret&" +
                               kScopes);
       },
       "POST", "/inter/homologacao/pix/v2/cob", {}},
      {"Ailos", Make<TZOZuPSPAilos>([](TZOZuPSPAilos& p) { p.RootCrt = "raiz-ailos"; }), A::ambTeste, true,
       "/ailos/homologacao/qa/ailos/pix-cobranca/api/v1/client/connect/token",
       [](const sim::JournalEntry& e) {
         EXPECT_EQ(e.body.find("grant_type"), std::string::npos);
         EXPECT_EQ(e.body, "client_id=norvex-sandbox&client_secret=norvex-sandbox-secret&" + kScopes +
                               "&cacert=raiz-ailos");
       },
       "POST", "/ailos/homologacao/qa/ailos/pix-cobranca/api/v1/cob", {}},
      {"Cielo", Make<TZOZuPSPCielo>(), A::ambTeste, true, "/cielo/api/sandbox/v2/oauth/access-token",
       [](const sim::JournalEntry& e) {
         BasicAuth(e);
         EXPECT_EQ(e.status, 201);
       },
       "POST", "/cielo/api/sandbox/cielo-pix/v1/cob", {}},
  };
}

class AdapterCycle : public AdapterTest, public ::testing::WithParamInterface<CycleRow> {};

TEST_P(AdapterCycle, TokenChargePaymentRefundAndDueDateCharge) {
  const CycleRow& row = GetParam();
  auto psp = row.make();
  Attach(*psp, row.ambiente, row.mutualTls);
  sim::PspSandbox& sandbox = Sandbox(row.mutualTls);

  FillCharge(*psp);
  ASSERT_TRUE(psp->epCob().CriarCobrancaImediata("")) << psp->epCob().Problema().title << " / "
                                                       << psp->epCob().Problema().detail;
  const auto requests = Requests(row.mutualTls);
  const auto& created = requests.back();
  EXPECT_EQ(created.method, row.createMethod);
  EXPECT_TRUE(std::regex_search(created.path, std::regex(std::string(row.createPath) + "$"))) << created.path;
  EXPECT_EQ(created.clientCertificate, row.mutualTls);
  if (*row.tokenPath) {
    const auto tokens = RequestsTo(row.mutualTls, row.tokenPath);
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].method, "POST");
    if (row.checkToken) row.checkToken(tokens[0]);
  } else {
    EXPECT_TRUE(RequestsTo(row.mutualTls, "token").empty());
  }

  const std::string txid = psp->epCob().CobGerada.txId();
  ASSERT_FALSE(txid.empty());
  EXPECT_THAT(psp->epCob().CobGerada.pixCopiaECola, ::testing::StartsWith("000201"));
  ASSERT_TRUE(psp->epCob().ConsultarCobrancaImediata(txid));
  EXPECT_EQ(psp->epCob().CobCompleta.status, TZOZuPIXStatusCobranca::stcATIVA);
  ASSERT_TRUE(sandbox.MarkPaid(txid));
  ASSERT_TRUE(psp->epCob().ConsultarCobrancaImediata(txid));
  EXPECT_EQ(psp->epCob().CobCompleta.status, TZOZuPIXStatusCobranca::stcCONCLUIDA);
  ASSERT_EQ(psp->epCob().CobCompleta.pix.Count(), 1u);

  const std::string e2eid = psp->epCob().CobCompleta.pix.Items(0).endToEndId();
  psp->epPix().DevolucaoSolicitada.valor = Currency::FromDouble(1.25);
  ASSERT_TRUE(psp->epPix().SolicitarDevolucaoPix(e2eid, "DEV" + txid.substr(0, 8)))
      << psp->epPix().Problema().detail;
  EXPECT_EQ(psp->epPix().Devolucao.valor, Currency::FromDouble(1.25));

  const std::string txidV = "COBV" + txid.substr(0, 26);
  auto& cobv = psp->epCobV().CobVSolicitada;
  cobv.calendario.SetDataDeVencimento(Today() + 5);
  cobv.valor.original = Currency::FromDouble(40);
  cobv.SetChave("loja@exemplo.com.br");
  cobv.devedor.SetCpf("52998224725");
  cobv.devedor.SetNome("Ana");
  ASSERT_TRUE(psp->epCobV().CriarCobranca(txidV)) << psp->epCobV().Problema().detail;
  EXPECT_THAT(psp->epCobV().CobVGerada.pixCopiaECola, ::testing::StartsWith("000201"));

  // Nothing secret reached the log, at the most detailed level.
  std::vector<std::string> secrets = row.secrets;
  secrets.push_back(sandbox.Options().clientSecret);
  secrets.push_back(kKeyPassword);
  for (const auto& token : TokensSeen(row.mutualTls)) secrets.push_back(token);
  for (const auto& secret : secrets) EXPECT_EQ(log_.find(secret), std::string::npos) << "secret in log: " << secret;
  EXPECT_THAT(log_, HasSubstr("TransmitirHttp( POST, "));
}

INSTANTIATE_TEST_SUITE_P(Adapters, AdapterCycle, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<CycleRow>& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
}  // namespace norvex::testing
