#include <gmock/gmock.h>

#include "pix/client/psp/psp_banco_do_brasil.h"
#include "pix/client/schemas/pix_records.h"
#include "sandbox_fixture.h"

namespace norvex::testing {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;

class BancoDoBrasil : public AdapterTest {
 protected:
  TZOZuPSPBancoDoBrasil bb_;
};

TEST_F(BancoDoBrasil, Version1InProductionPutsToCobWithTrailingSlash) {
  Attach(bb_, TZOZuPixCDAmbiente::ambProducao, true);
  FillCharge(bb_);
  ASSERT_TRUE(bb_.epCob().CriarCobrancaImediata(""));
  const auto last = Requests(true).back();
  EXPECT_EQ(last.method, "PUT");
  EXPECT_EQ(last.path, "/bb/api-producao/pix/v1/cob/");
  EXPECT_EQ(RequestsTo(true, "/bb/oauth-producao/oauth/token").size(), 1u);
  const std::string txid = bb_.epCob().CobGerada.txId();
  ASSERT_TRUE(bb_.epCob().ConsultarCobrancaImediata(txid));
  EXPECT_EQ(Requests(true).back().path, "/bb/api-producao/pix/v1/cob/" + txid);
}

TEST_F(BancoDoBrasil, Version2ReviewAnsweredCreatedCountsAsOk) {
  bb_.BBAPIVersao = TZOZuBBAPIVersao::apiVersao2;
  Attach(bb_, TZOZuPixCDAmbiente::ambTeste, true);
  FillCharge(bb_);
  ASSERT_TRUE(bb_.epCob().CriarCobrancaImediata(""));
  const std::string txid = bb_.epCob().CobGerada.txId();
  bb_.epCob().CobRevisada.valor.original = Currency::FromDouble(20);
  ASSERT_TRUE(bb_.epCob().RevisarCobrancaImediata(txid));
  EXPECT_EQ(Requests(true).back().status, 201);
  EXPECT_EQ(bb_.epCob().CobGerada.revisao(), 1);
}

TEST_F(BancoDoBrasil, DeveloperKeyGoesOnEndpointsOnly) {
  Attach(bb_, TZOZuPixCDAmbiente::ambTeste, true);
  FillCharge(bb_);
  ASSERT_TRUE(bb_.epCob().CriarCobrancaImediata(""));
  EXPECT_EQ(Requests(true).back().query, "");
  bb_.DeveloperApplicationKey = "chave-dev-abcdef0123456789";
  // The charge has no revision 3: refused, after the request went out.
  EXPECT_FALSE(bb_.epCob().ConsultarCobrancaImediata(bb_.epCob().CobGerada.txId(), 3));
  EXPECT_EQ(Requests(true).back().query, "revisao=3&gw-dev-app-key=chave-dev-abcdef0123456789");
  EXPECT_EQ(log_.find("chave-dev-abcdef0123456789"), std::string::npos);
  for (const auto& token : RequestsTo(true, "/oauth/token")) EXPECT_EQ(token.query, "");
}

TEST_F(BancoDoBrasil, Version2InProductionNeedsCertificateBeforeSending) {
  bb_.BBAPIVersao = TZOZuBBAPIVersao::apiVersao2;
  Attach(bb_, TZOZuPixCDAmbiente::ambProducao, false);
  bb_.SetCertificado("");
  bb_.SetChavePrivada("");
  FillCharge(bb_);
  try {
    bb_.epCob().CriarCobrancaImediata("");
    FAIL();
  } catch (const EZOZuPixHttpException& e) {
    EXPECT_STREQ(e.what(), "Certificado e/ou Chave Privada não informados");
  }
  EXPECT_EQ(RequestsTo(false, "/oauth/token").size(), 1u);
  EXPECT_TRUE(RequestsTo(false, "/pix/v2").empty());
}

TEST_F(BancoDoBrasil, ChargeListIsNotImplemented) {
  Attach(bb_, TZOZuPixCDAmbiente::ambTeste, true);
  try {
    bb_.epCob().ConsultarCobrancas(Now() - 1, Now());
    FAIL();
  } catch (const EZOZuPixException& e) {
    EXPECT_STREQ(e.what(), "Endpoint não implementado pelo PSP");
  }
}

TEST_F(BancoDoBrasil, PaymentSimulationPaysTheCharge) {
  bb_.BBAPIVersao = TZOZuBBAPIVersao::apiVersao2;
  Attach(bb_, TZOZuPixCDAmbiente::ambTeste, true);
  FillCharge(bb_);
  ASSERT_TRUE(bb_.epCob().CriarCobrancaImediata(""));
  int code = -1;
  std::string texto;
  bb_.SimularPagamentoPIX(bb_.epCob().CobGerada.pixCopiaECola, code, texto);
  EXPECT_EQ(code, 0);
  const auto sim = Requests(true).back();
  EXPECT_EQ(sim.path, "/bb/api-homologacao/testes-portal-desenvolvedor/v1/boletos-pix/pagar");
  EXPECT_EQ(sim.query, "gw-app-key=" + bb_.ChaveAplicacaoPortalTestes);
  ASSERT_TRUE(bb_.epCob().ConsultarCobrancaImediata(bb_.epCob().CobGerada.txId()));
  EXPECT_EQ(bb_.epCob().CobCompleta.status, TZOZuPIXStatusCobranca::stcCONCLUIDA);

  try {
    bb_.SimularPagamentoPIX("00020101-desconhecido", code, texto);
    FAIL();
  } catch (const EZOZuPixHttpException& e) {
    EXPECT_THAT(e.what(), ::testing::StartsWith("Code: 1 - "));
  }
  EXPECT_THROW(bb_.SimularPagamentoPIX("  ", code, texto), EZOZuPixException);
}

struct BBError {
  const char* body;
  int status;
  const char* title;
  const char* detail;
};

TEST_F(BancoDoBrasil, ErrorBodiesOfItsOwnShape) {
  const BBError cases[] = {
      {R"({"erros":[{"codigo":"abc","versao":"1","mensagem":"Y","ocorrencia":"X"}]})", -1, "X", "Y"},
      {R"({"erros":[{"codigo":4769515,"mensagem":"Valor inválido","ocorrencia":"CobInvalida"}]})", 4769515,
       "CobInvalida", "Valor inválido"},
      // "error" is read as the member, as "statusCode" and "message" are.
      {R"({"statusCode":401,"error":"Unauthorized","message":"expirado"})", 401, "Unauthorized", "expirado"},
  };
  Attach(bb_, TZOZuPixCDAmbiente::ambTeste, true);
  for (const auto& c : cases) {
    TZOZuPIXProblema p;
    bb_.TratarRetornoComErro(400, c.body, p);
    EXPECT_EQ(p.status, c.status) << c.body;
    EXPECT_EQ(p.title, c.title);
    EXPECT_EQ(p.detail, c.detail);
  }
}

}  // namespace
}  // namespace norvex::testing
