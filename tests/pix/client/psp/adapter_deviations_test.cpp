// The deviations of the other adapters that the common cycle does not show.
#include <gmock/gmock.h>

#include <regex>
#include <set>

#include "pix/client/psp/psp_banco_do_brasil.h"
#include "platform/crypto/keys.h"
#include "sandbox_fixture.h"

namespace norvex::testing {
namespace {

using ::testing::HasSubstr;
using A = TZOZuPixCDAmbiente;

class Deviations : public AdapterTest {};

TEST_F(Deviations, SantanderReviewGoesToVersion2AndDatesLoseTheirFraction) {
  TZOZuPSPSantander psp;
  Attach(psp, A::ambTeste, true);
  FillCharge(psp);
  ASSERT_TRUE(psp.epCob().CriarCobrancaImediata(""));
  psp.epCob().CobRevisada.valor.original = Currency::FromDouble(3);
  ASSERT_TRUE(psp.epCob().RevisarCobrancaImediata(psp.epCob().CobGerada.txId()));
  EXPECT_EQ(Requests(true).back().path, "/santander/sandbox/api/v2/sandbox/cob/" + psp.epCob().CobGerada.txId());
  ASSERT_TRUE(psp.epPix().ConsultarPixRecebidos(EncodeDateTime(2024, 1, 2, 3, 4, 5, 678),
                                                EncodeDateTime(2024, 1, 3, 0, 0, 0, 0)));
  EXPECT_THAT(Requests(true).back().query,
              ::testing::StartsWith("inicio=2024-01-02T03%3A04%3A05Z&fim=2024-01-03T00%3A00%3A00Z"));
}

TEST_F(Deviations, SantanderTokenForAnotherClientIsRefused) {
  TZOZuPSPSantander psp;
  Attach(psp, A::ambTeste, true);
  psp.QuandoReceberRespostaHttp = [](const std::string& url, const std::string&, const std::vector<std::string>&, int&,
                                     std::string& resposta) {
    if (url.find("oauth") != std::string::npos) {
      const auto at = resposta.find("norvex-sandbox\"");
      resposta.replace(at, 14, "outro-cliente");
    }
  };
  FillCharge(psp);
  try {
    psp.epCob().CriarCobrancaImediata("");
    FAIL();
  } catch (const EZOZuPixHttpException& e) {
    EXPECT_STREQ(e.what(), "Cliente_Id diferente do Informado");
  }
  EXPECT_FALSE(psp.Autenticado());
}

TEST_F(Deviations, ItauCorrelationAndSandboxHeaders) {
  TZOZuPSPItau psp;
  Attach(psp, A::ambTeste, false);
  FillCharge(psp);
  ASSERT_TRUE(psp.epCob().CriarCobrancaImediata(""));
  const std::string txid = psp.epCob().CobGerada.txId();
  ASSERT_TRUE(psp.epCob().ConsultarCobrancaImediata(txid));
  std::set<std::string> ids;
  const std::regex guid("\\{[0-9A-F-]{36}\\}");
  for (const auto& e : Requests(false)) {
    EXPECT_TRUE(std::regex_match(e.Header("x-correlationID"), guid)) << e.path;
    ids.insert(e.Header("x-correlationID"));
  }
  EXPECT_EQ(ids.size(), Requests(false).size());
  const auto last = Requests(false).back();
  EXPECT_EQ(last.Header("x-sandbox-token"), last.Header("Authorization").substr(7));
  psp.xCorrelationID = " fixo ";
  psp.SandboxStatusCode = "200";
  ASSERT_TRUE(psp.epCob().ConsultarCobrancaImediata(txid));
  EXPECT_EQ(Requests(false).back().Header("x-correlationID"), "fixo");
  EXPECT_EQ(Requests(false).back().query, "status_code=200");
}

TEST_F(Deviations, ItauSigningRequestAndCertificate) {
  TZOZuPSPItau psp;
  Attach(psp, A::ambTeste, false);
  try {
    psp.GerarCertificadoCSR();
    FAIL();
  } catch (const EZOZuPSPException& e) {
    EXPECT_STREQ(e.what(), "Propriedade ZOZuPixCD.Recebedor.Nome não atribuida");
  }
  cd_.Recebedor().SetNome("Loja Exemplo");
  cd_.Recebedor().SetCidade("Curitiba");
  cd_.Recebedor().SetUF("PR");
  cd_.DadosAutomacao().NomeAplicacao = "Norvex PDV";
  const std::string csr = psp.GerarCertificadoCSR();
  EXPECT_THAT(csr, HasSubstr("BEGIN CERTIFICATE REQUEST"));
  const std::string cert = psp.SolicitarCertificado("");
  EXPECT_EQ(crypto::LoadCertificate(cert).CommonName(), "norvex-sandbox");
  const auto sent = Requests(false).back();
  EXPECT_EQ(sent.path, "/itau/devportal/sandboxapi/seguranca/v1/certificado/solicitacao");
  EXPECT_EQ(sent.Header("Content-Type"), "text/plain");
  EXPECT_FALSE(sent.clientCertificate);
  EXPECT_FALSE(psp.RenovarCertificado().empty());
  EXPECT_EQ(Requests(false).back().path, "/itau/devportal/sandboxapi/seguranca/v1/certificado/renovacao");
}

TEST_F(Deviations, SicoobSandboxTokenWithoutRequest) {
  TZOZuPSPSicoob psp;
  Attach(psp, A::ambTeste, true);
  FillCharge(psp);
  try {
    psp.epCob().CriarCobrancaImediata("");
    FAIL();
  } catch (const EZOZuPixHttpException& e) {
    EXPECT_STREQ(e.what(), "Access Token para o ambiente Sandbox não foi informado!");
  }
  psp.TokenSandbox = "norvex-sicoob-sandbox-token";
  FillCharge(psp);
  ASSERT_TRUE(psp.epCob().CriarCobrancaImediata(""));
  EXPECT_NEAR(psp.ValidadeToken(), IncSecond(Now(), 86400), 10.0 / 86400);
  EXPECT_TRUE(RequestsTo(true, "token").empty());
  EXPECT_EQ(Requests(true).back().Header("client_id"), "norvex-sandbox");
}

TEST_F(Deviations, PagSeguroPaymentHostGetsNoClientCertificate) {
  TZOZuPSPPagSeguro psp;
  Attach(psp, A::ambTeste, true);
  FillCharge(psp);
  ASSERT_TRUE(psp.epCob().CriarCobrancaImediata(""));
  const std::string txid = psp.epCob().CobGerada.txId();
  EXPECT_THROW(psp.SimularPagamentoPIX(txid), EZOZuPSPException);  // no TokenPay yet
  psp.TokenPay = "norvex-pagseguro-token-pay";
  ASSERT_TRUE(psp.SimularPagamentoPIX(txid));
  const auto pay = Requests(true).back();
  EXPECT_EQ(pay.path, "/pagseguro/sandbox-pagamento/pix/pay/" + txid);
  EXPECT_FALSE(pay.clientCertificate);
  EXPECT_EQ(pay.Header("Authorization"), "Bearer norvex-pagseguro-token-pay");
  ASSERT_TRUE(psp.epCob().ConsultarCobrancaImediata(txid));
  EXPECT_EQ(psp.epCob().CobCompleta.status, TZOZuPIXStatusCobranca::stcCONCLUIDA);
  EXPECT_TRUE(Requests(true).back().clientCertificate);
  EXPECT_EQ(log_.find("norvex-pagseguro-token-pay"), std::string::npos);
}

TEST_F(Deviations, CieloTokenAnsweredOkIsAFailure) {
  TZOZuPSPCielo psp;
  Attach(psp, A::ambTeste, true);
  psp.QuandoReceberRespostaHttp = [](const std::string& url, const std::string&, const std::vector<std::string>&,
                                     int& code, std::string&) {
    if (url.find("access-token") != std::string::npos) code = 200;
  };
  FillCharge(psp);
  try {
    psp.epCob().CriarCobrancaImediata("");
    FAIL();
  } catch (const EZOZuPixHttpException& e) {
    EXPECT_THAT(e.what(), ::testing::StartsWith("Erro HTTP: 200, Metodo: POST, URL: https://"));
  }
  EXPECT_FALSE(psp.Autenticado());
}

TEST_F(Deviations, RefusedTokenAndTokenlessAnswer) {
  TZOZuPSPGerenciaNet psp;
  Attach(psp, A::ambTeste, true);
  psp.SetClientSecret("errado");
  FillCharge(psp);
  try {
    psp.epCob().CriarCobrancaImediata("");
    FAIL();
  } catch (const EZOZuPixHttpException& e) {
    EXPECT_THAT(e.what(), ::testing::MatchesRegex("Erro HTTP: 401, Metodo: POST, URL: https://.*/oauth/token"));
  }
  EXPECT_THAT(log_, HasSubstr("EZOZuPixHttpException: Erro HTTP: 401"));
  EXPECT_EQ(log_.find("errado"), std::string::npos);
  psp.SetClientSecret(Sandbox(true).Options().clientSecret);
  psp.QuandoReceberRespostaHttp = [](const std::string&, const std::string&, const std::vector<std::string>&, int&,
                                     std::string& resposta) { resposta = R"({"access_token":"  "})"; };
  try {
    psp.epCob().CriarCobrancaImediata("");
    FAIL();
  } catch (const EZOZuPixHttpException& e) {
    EXPECT_STREQ(e.what(), "Erro de Autenticação");
  }
}


TEST_F(Deviations, SandboxStatusCodeGoesOnEveryEndpointRequest) {
  TZOZuPSPSicredi sicredi;
  TZOZuPSPSicoob sicoob;
  sicoob.TokenSandbox = "norvex-sicoob-sandbox-token";
  for (TZOZuPSPPadrao* psp : std::initializer_list<TZOZuPSPPadrao*>{&sicredi, &sicoob}) {
    Attach(*psp, A::ambTeste, true);
    FillCharge(*psp);
    ASSERT_TRUE(psp->epCob().CriarCobrancaImediata("")) << psp->ClassName();
    EXPECT_EQ(Requests(true).back().query, "") << psp->ClassName();
  }
  sicredi.SandboxStatusCode = "422";
  sicoob.SandboxStatusCode = "422";
  for (TZOZuPSPPadrao* psp : std::initializer_list<TZOZuPSPPadrao*>{&sicredi, &sicoob}) {
    cd_.SetPSP(psp);
    FillCharge(*psp);
    ASSERT_TRUE(psp->epCob().CriarCobrancaImediata("")) << psp->ClassName();
    EXPECT_EQ(Requests(true).back().query, "status_code=422") << psp->ClassName();
  }
  sicredi.Clear();
  EXPECT_TRUE(sicredi.SandboxStatusCode.empty());
}

TEST_F(Deviations, CertificateChoicesByEnvironment) {
  // Santander sends its PFX only in production.
  TZOZuPSPSantander santander;
  Attach(santander, A::ambTeste, false);
  santander.SetCertificado("");
  santander.SetChavePrivada("");
  santander.SetPFX(crypto::CredentialsToPfx(*client_, "pfx"));
  santander.SetSenhaPFX("pfx");
  FillCharge(santander);
  ASSERT_TRUE(santander.epCob().CriarCobrancaImediata(""));
  EXPECT_FALSE(Requests(false).back().clientCertificate);
  TZOZuPSPSantander producao;  // a token of one sandbox means nothing to the other
  Attach(producao, A::ambProducao, true);
  producao.SetCertificado("");
  producao.SetChavePrivada("");
  producao.SetPFX(crypto::CredentialsToPfx(*client_, "pfx"));
  producao.SetSenhaPFX("pfx");
  FillCharge(producao);
  ASSERT_TRUE(producao.epCob().CriarCobrancaImediata(""));
  EXPECT_EQ(Requests(true).back().path.rfind("/santander/producao/api/v1/cob/", 0), 0u);
  EXPECT_TRUE(Requests(true).back().clientCertificate);

  // Itaú: certificate and key in production, except on the certificate request.
  TZOZuPSPItau itau;
  Attach(itau, A::ambProducao, false);
  FillCharge(itau);
  ASSERT_TRUE(itau.epCob().CriarCobrancaImediata(""));
  EXPECT_EQ(RequestsTo(false, "/itau/sts/as/token.oauth2").size(), 1u);
  EXPECT_TRUE(Requests(false).back().clientCertificate);
  cd_.Recebedor().SetNome("Loja");
  cd_.Recebedor().SetCidade("Curitiba");
  cd_.Recebedor().SetUF("PR");
  cd_.DadosAutomacao().NomeAplicacao = "PDV";
  EXPECT_FALSE(itau.SolicitarCertificado("token-temporario-itau").empty());
  const auto request = Requests(false).back();
  EXPECT_EQ(request.path, "/itau/sts/seguranca/v1/certificado/solicitacao");
  EXPECT_FALSE(request.clientCertificate);
  EXPECT_EQ(request.Header("Authorization"), "Bearer token-temporario-itau");
}

}  // namespace
}  // namespace norvex::testing
