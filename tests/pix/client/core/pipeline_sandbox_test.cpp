// The pipeline and the endpoints against the PSP sandbox over mutually
// authenticated TLS. The PSP here is a bare certificate PSP that gets its
// tokens through OnAntesAutenticar, so only the base's machinery is at work.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "pix/client/core/endpoints.h"
#include "pix/client/core/psp_certificate.h"
#include "platform/crypto/keys.h"
#include "platform/http/http_client.h"
#include "platform/text/base64.h"
#include "sim/psp/sandbox.h"

namespace norvex {
namespace {

using ::testing::HasSubstr;

class SandboxPSP : public TZOZuPSPCertificate {
 public:
  std::string base;
  std::string ObterURLAmbiente(TZOZuPixCDAmbiente) override { return base; }
};

class PipelineTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sim::SandboxOptions o;
    o.requireClientCertificate = true;
    o.payAfterConsultations = 3;
    sandbox_ = new sim::PspSandbox(o);
    sandbox_->Start();
    crypto::CertificateProfile profile;
    profile.subject.commonName = "cliente-teste";
    profile.use = crypto::CertificateUse::Client;
    client_ = new crypto::Credentials(sandbox_->Authority().Issue(profile));
  }
  static void TearDownTestSuite() {
    delete client_;
    delete sandbox_;
  }

  void SetUp() override {
    cd_.ArquivoCA = sandbox_->CaFile().string();
    cd_.NivelLog = 4;
    cd_.QuandoGravarLog = [this](const std::string& line, bool&) { log_ += line + "\n"; };
    psp_.base = sandbox_->BaseUrl() + "/gerencianet/homologacao/v2";
    psp_.SetZOZuPixCD(&cd_);
    psp_.SetCertificado(crypto::CertificateToPem(client_->certificate));
    psp_.SetChavePrivada(crypto::PrivateKeyToPem(client_->key));
    psp_.OnAntesAutenticar = [this](std::string& token, TDateTime& validade) {
      ++tokenRequests_;
      token = FetchToken();
      validade = IncSecond(Now(), 3600);
    };
  }

  // A token straight from the sandbox, outside the PSP.
  static std::string FetchToken() {
    http::HttpClient client;
    client.Settings().caFile = sandbox_->CaFile().string();
    client.Settings().clientCertificate = {http::CertificateFormat::Der, {}, crypto::CertificateToDer(client_->certificate),
                                           {}, crypto::PrivateKeyToDer(client_->key), {}};
    client.Settings().basicUser = sandbox_->Options().clientId;
    client.Settings().basicPassword = sandbox_->Options().clientSecret;
    http::HttpRequest req{http::Method::Post, sandbox_->BaseUrl() + "/gerencianet/homologacao/oauth/token", {},
                          R"({"grant_type":"client_credentials"})", "application/json"};
    const http::HttpResponse res = client.Send(req);
    const auto at = res.body.find("\"access_token\":\"");
    if (!res.ok || at == std::string::npos) return {};
    const auto start = at + 16;
    return res.body.substr(start, res.body.find('"', start) - start);
  }

  void FillCharge(double amount) {
    auto& cob = psp_.epCob().CobSolicitada;
    cob.calendario.expiracao = 600;
    cob.valor.original = Currency::FromDouble(amount);
    cob.SetChave("loja@exemplo.com.br");
    cob.SetSolicitacaoPagador("Pedido 42");
  }

  sim::JournalEntry LastRequest() const { return sandbox_->Journal().back(); }

  static sim::PspSandbox* sandbox_;
  static crypto::Credentials* client_;
  // The log outlives the client and the PSP: unlinking them still logs.
  std::string log_;
  int tokenRequests_ = 0;
  TZOZuPixCD cd_;
  SandboxPSP psp_;
};
sim::PspSandbox* PipelineTest::sandbox_ = nullptr;
crypto::Credentials* PipelineTest::client_ = nullptr;

TEST_F(PipelineTest, CreateConsultUntilPaidThenRefund) {
  FillCharge(25.5);
  ASSERT_TRUE(psp_.epCob().CriarCobrancaImediata("")) << psp_.epCob().Problema().detail;
  EXPECT_EQ(LastRequest().method, "POST");
  EXPECT_THAT(LastRequest().path, ::testing::EndsWith("/v2/cob"));
  EXPECT_TRUE(LastRequest().clientCertificate);
  EXPECT_EQ(LastRequest().Header("Content-Type"), "application/json");
  EXPECT_EQ(LastRequest().Header("Accept-Encoding"), "gzip, compress, deflate");
  const std::string txid = psp_.epCob().CobGerada.txId();
  EXPECT_EQ(txid.size(), 32u);
  EXPECT_EQ(psp_.epCob().CobGerada.valor.original, Currency::FromDouble(25.5));
  EXPECT_THAT(psp_.epCob().CobGerada.pixCopiaECola, ::testing::StartsWith("000201"));
  EXPECT_TRUE(psp_.epCob().CobSolicitada.IsEmpty());

  TZOZuPIXStatusCobranca status = TZOZuPIXStatusCobranca::stcATIVA;
  for (int poll = 0; poll < 5 && status == TZOZuPIXStatusCobranca::stcATIVA; ++poll) {
    ASSERT_TRUE(psp_.epCob().ConsultarCobrancaImediata(txid));
    status = psp_.epCob().CobCompleta.status;
  }
  ASSERT_EQ(status, TZOZuPIXStatusCobranca::stcCONCLUIDA);
  ASSERT_EQ(psp_.epCob().CobCompleta.pix.Count(), 1u);
  const std::string e2eid = psp_.epCob().CobCompleta.pix.Items(0).endToEndId();
  EXPECT_EQ(e2eid.size(), 32u);

  ASSERT_TRUE(psp_.epPix().ConsultarPix(e2eid));
  EXPECT_EQ(psp_.epPix().Pix.valor, Currency::FromDouble(25.5));
  psp_.epPix().DevolucaoSolicitada.valor = Currency::FromDouble(5);
  ASSERT_TRUE(psp_.epPix().SolicitarDevolucaoPix(e2eid, "DEV1")) << psp_.epPix().Problema().detail;
  EXPECT_THAT(LastRequest().path, ::testing::EndsWith("/pix/" + e2eid + "/devolucao/DEV1"));
  EXPECT_EQ(psp_.epPix().Devolucao.status, TZOZuPIXStatusDevolucao::stdDEVOLVIDO);
  ASSERT_TRUE(psp_.epPix().ConsultarDevolucaoPix(e2eid, "DEV1"));
  EXPECT_EQ(psp_.epPix().Devolucao.valor, Currency::FromDouble(5));
  EXPECT_EQ(tokenRequests_, 1);
}

TEST_F(PipelineTest, PutWithTxidReviseAndQueries) {
  const std::string txid = "NORVEXTESTE" + std::to_string(::getpid()) + "ABCDEFGHIJKLMNOP";
  FillCharge(10);
  psp_.epCob().CobSolicitada.devedor.SetCpf("52998224725");
  psp_.epCob().CobSolicitada.devedor.SetNome("Ana");
  ASSERT_TRUE(psp_.epCob().CriarCobrancaImediata(txid));
  EXPECT_EQ(LastRequest().method, "PUT");
  EXPECT_THAT(LastRequest().path, ::testing::EndsWith("/v2/cob/" + txid));
  EXPECT_THROW(psp_.epCob().CriarCobrancaImediata(txid), EZOZuPixException) << "needs the record filled again";
  // A PUT on a charge that is still ATIVA alters it, as a new revision.
  FillCharge(11);
  psp_.epCob().CobSolicitada.devedor.SetCpf("52998224725");
  psp_.epCob().CobSolicitada.devedor.SetNome("Ana");
  ASSERT_TRUE(psp_.epCob().CriarCobrancaImediata(txid)) << psp_.epCob().Problema().detail;
  EXPECT_EQ(psp_.epCob().CobGerada.revisao(), 1);
  EXPECT_EQ(psp_.epCob().CobGerada.valor.original, Currency::FromDouble(11));

  psp_.epCob().CobRevisada.valor.original = Currency::FromDouble(12);
  ASSERT_TRUE(psp_.epCob().RevisarCobrancaImediata(txid));
  EXPECT_EQ(psp_.epCob().CobGerada.revisao(), 2);
  EXPECT_EQ(psp_.epCob().CobGerada.valor.original, Currency::FromDouble(12));

  ASSERT_TRUE(psp_.epCob().ConsultarCobrancaImediata(txid, 0));
  EXPECT_EQ(LastRequest().query, "");
  ASSERT_TRUE(psp_.epCob().ConsultarCobrancaImediata(txid, 2));
  EXPECT_EQ(LastRequest().query, "revisao=2");

  ASSERT_TRUE(psp_.epCob().ConsultarCobrancas(EncodeDateTime(2024, 1, 2, 3, 4, 5, 678), Now() + 1, "529.982.247-25",
                                              true, TZOZuPIXStatusCobranca::stcATIVA, 1, 50));
  EXPECT_THAT(LastRequest().query, ::testing::StartsWith("inicio=2024-01-02T03%3A04%3A05.678Z&fim="));
  EXPECT_THAT(LastRequest().query,
              HasSubstr("&cpf=52998224725&locationPresente=true&status=ATIVA&paginacao.paginaAtual=1"
                        "&paginacao.itensPorPagina=50"));
  // Only this charge has that debtor; the second page of 50 is empty.
  const auto& listed = psp_.epCob().CobsConsultadas;
  EXPECT_EQ(listed.cobs.Count(), 0u);
  EXPECT_EQ(listed.parametros.cpf(), "52998224725");
  EXPECT_EQ(listed.parametros.paginacao.paginaAtual, 1);
  EXPECT_EQ(listed.parametros.paginacao.quantidadeTotalDeItens, 1);
  ASSERT_TRUE(psp_.epCob().ConsultarCobrancas(Now() - 1, Now() + 1, "52998224725", true));
  ASSERT_EQ(listed.cobs.Count(), 1u);
  EXPECT_EQ(listed.cobs.Items(0).txId(), txid);
  EXPECT_EQ(listed.cobs.Items(0).valor.original, Currency::FromDouble(12));

  ASSERT_TRUE(psp_.epPix().ConsultarPixRecebidos(Now() - 1, Now(), " TX9 ", "11.222.333/0001-81"));
  EXPECT_THAT(LastRequest().query, HasSubstr("&txid=TX9&txIdPresente=true&cnpj=11222333000181&paginacao.itensPorPagina=100"));
}

TEST_F(PipelineTest, DueDateChargeCycle) {
  const std::string txid = "NORVEXCOBV" + std::to_string(::getpid()) + "ABCDEFGHIJKLMNOPQ";
  auto& cobv = psp_.epCobV().CobVSolicitada;
  cobv.calendario.SetDataDeVencimento(Today() + 10);
  cobv.valor.original = Currency::FromDouble(99.9);
  cobv.SetChave("loja@exemplo.com.br");
  cobv.devedor.SetCnpj("11222333000181");
  cobv.devedor.SetNome("Loja Devedora");
  ASSERT_TRUE(psp_.epCobV().CriarCobranca(txid)) << psp_.epCobV().Problema().detail;
  EXPECT_EQ(psp_.epCobV().CobVGerada.txId(), txid);
  ASSERT_TRUE(psp_.epCobV().ConsultarCobranca(txid));
  EXPECT_EQ(psp_.epCobV().CobVCompleta.valor.original, Currency::FromDouble(99.9));
  ASSERT_TRUE(psp_.epCobV().ConsultarCobrancas(Now() - 1, Now() + 1, "", true));
  const auto& listed = psp_.epCobV().CobsVConsultadas.cobs;
  ASSERT_EQ(listed.Count(), 1u);
  EXPECT_EQ(listed.Items(0).txId(), txid);
  ASSERT_TRUE(psp_.epCobV().ConsultarCobrancas(Now() - 1, Now() + 1));
  EXPECT_EQ(listed.Count(), 0u) << "every charge of the sandbox has a location";
}

TEST_F(PipelineTest, UnauthorizedAnswerGetsANewTokenAndTheRequestIsRepeatedOnce) {
  FillCharge(1);
  ASSERT_TRUE(psp_.epCob().CriarCobrancaImediata(""));
  const std::string txid = psp_.epCob().CobGerada.txId();
  EXPECT_EQ(tokenRequests_, 1);
  sandbox_->ExpireTokens();
  ASSERT_TRUE(psp_.epCob().ConsultarCobrancaImediata(txid)) << psp_.epCob().Problema().detail;
  EXPECT_EQ(psp_.epCob().CobCompleta.txId(), txid);
  EXPECT_TRUE(psp_.Autenticado());
  EXPECT_EQ(tokenRequests_, 2);
  std::vector<sim::JournalEntry> polls;  // the test's own token requests left out
  for (const auto& e : sandbox_->Journal())
    if (e.path.find("/oauth/") == std::string::npos) polls.push_back(e);
  ASSERT_GE(polls.size(), 2u);
  EXPECT_EQ(polls[polls.size() - 2].status, 401);
  EXPECT_EQ(polls.back().status, 200);
  EXPECT_EQ(polls.back().path, polls[polls.size() - 2].path);
  EXPECT_NE(polls.back().Header("Authorization"), polls[polls.size() - 2].Header("Authorization"));
  EXPECT_NE(log_.find("Token recusado pelo PSP (401)"), std::string::npos);

  // A new token the PSP refuses too: one repetition only, then the 401 stands.
  sandbox_->ExpireTokens();
  psp_.OnAntesAutenticar = [this](std::string& token, TDateTime& validade) {
    ++tokenRequests_;
    token = "recusado-" + std::to_string(tokenRequests_);
    validade = IncSecond(Now(), 3600);
  };
  const std::size_t before = sandbox_->Journal().size();
  EXPECT_FALSE(psp_.epCob().ConsultarCobrancaImediata(txid));
  EXPECT_EQ(psp_.epCob().Problema().status, 401);
  EXPECT_FALSE(psp_.Autenticado());
  EXPECT_EQ(sandbox_->Journal().size(), before + 2) << "the request and its one repetition";
}

TEST_F(PipelineTest, MissingClientCertificateIsRefused) {
  psp_.SetCertificado("");
  psp_.SetChavePrivada("");
  FillCharge(1);
  EXPECT_FALSE(psp_.epCob().CriarCobrancaImediata(""));
  EXPECT_EQ(psp_.epCob().Problema().status, 403);
}

struct CertificateForm {
  const char* name;
  std::function<void(SandboxPSP&, const crypto::Credentials&, const std::filesystem::path&)> apply;
};

TEST_F(PipelineTest, EveryClientCertificateFormReachesTheServer) {
  const auto dir = std::filesystem::temp_directory_path() / ("norvex-core-certs-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto write = [](const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  };
  const CertificateForm forms[] = {
      {"PEM data", [](SandboxPSP& p, const crypto::Credentials& c, const std::filesystem::path&) {
         p.SetCertificado(crypto::CertificateToPem(c.certificate));
         p.SetChavePrivada(crypto::PrivateKeyToPem(c.key));
       }},
      {"DER data", [](SandboxPSP& p, const crypto::Credentials& c, const std::filesystem::path&) {
         p.SetCertificado(crypto::CertificateToDer(c.certificate));
         p.SetChavePrivada(crypto::PrivateKeyToDer(c.key));
       }},
      {"encrypted PEM key file", [&](SandboxPSP& p, const crypto::Credentials& c, const std::filesystem::path& d) {
         p.SetArquivoCertificado(write(d / "c.pem", crypto::CertificateToPem(c.certificate)));
         p.SetArquivoChavePrivada(write(d / "k.pem", crypto::PrivateKeyToPem(c.key, "chave-senha")));
         p.SetSenhaPFX("chave-senha");
       }},
      {"PFX data", [](SandboxPSP& p, const crypto::Credentials& c, const std::filesystem::path&) {
         p.SetPFX(crypto::CredentialsToPfx(c, "pfx-senha"));
         p.SetSenhaPFX("pfx-senha");
       }},
      {"PFX file", [&](SandboxPSP& p, const crypto::Credentials& c, const std::filesystem::path& d) {
         p.SetArquivoPFX(write(d / "c.pfx", crypto::CredentialsToPfx(c, "pfx-senha")));
         p.SetSenhaPFX("pfx-senha");
       }},
  };
  for (const auto& form : forms) {
    SandboxPSP psp;
    psp.base = psp_.base;
    psp.SetZOZuPixCD(&cd_);
    psp.OnAntesAutenticar = psp_.OnAntesAutenticar;
    form.apply(psp, *client_, dir);
    auto& cob = psp.epCob().CobSolicitada;
    cob.calendario.expiracao = 600;
    cob.valor.original = Currency::FromDouble(3);
    cob.SetChave("loja@exemplo.com.br");
    EXPECT_TRUE(psp.epCob().CriarCobrancaImediata("")) << form.name << ": " << psp.epCob().Problema().title;
    EXPECT_TRUE(LastRequest().clientCertificate) << form.name;
  }
  std::filesystem::remove_all(dir);
}

TEST_F(PipelineTest, LevelFourLogShowsThePipelineButNoToken) {
  FillCharge(2);
  ASSERT_TRUE(psp_.epCob().CriarCobrancaImediata(""));
  for (const char* line : {"CriarCobrancaImediata(  )", "PrepararHTTP", "AcessarEndPoint( POST, /cob )",
                           "CalcularURLEndPoint( POST, /cob )", "TransmitirHttp( POST, ", "  Req.Headers:\r\n",
                           "  ResultCode: 201 - Created", "  Sock.LastError: 0", "  Resp.Headers:", "  ResultCode:201",
                           "Efetuada autenticação manual", "ConfigurarProxy", "ConfigurarTimeOut"})
    EXPECT_THAT(log_, HasSubstr(line));
  for (const auto& entry : sandbox_->Journal()) {
    const std::string auth = entry.Header("Authorization");
    if (auth.size() > 7) {
      EXPECT_EQ(log_.find(auth.substr(7)), std::string::npos) << "token in the log";
    }
  }
}

}  // namespace
}  // namespace norvex
