// The settings store against the PSP sandbox over real TLS: the CEP lookup
// on its route, the trust given by [PIX] ArquivoCA or NORVEX_CA_FILE, and the
// manual token cache across windows.
#include <gmock/gmock.h>

#include "pix/checkout/pix_settings_cep.h"
#include "pix/client/core/endpoints.h"
#include "pix/client/core/psp.h"
#include "pix/client/psp/provider_hosts.h"
#include "platform/cep/cep_client.h"
#include "platform/crypto/secret_store.h"
#include "platform/http/http_client.h"
#include "platform/ini/ini_file.h"
#include "sim/psp/sandbox.h"
#include "tests/pix/checkout/pix_configuracao_fixture.h"

namespace norvex::pix::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// One sandbox serves the whole suite. Each test points the provider hosts at it again and clears
// its journal, so request counts start from zero.
class SandboxConfiguracaoTest : public ConfiguracaoTest {
 protected:
  static void SetUpTestSuite() {
    // Itaú's page takes only random-key credentials.
    sim::SandboxOptions o;
    o.clientId = "1b2c3d4e-5f60-4718-92a3-b4c5d6e7f809";
    o.clientSecret = "9f8e7d6c-5b4a-4392-8170-6f5e4d3c2b1a";
    sandbox_ = new sim::PspSandbox(o);
    sandbox_->Start();
  }
  static void TearDownTestSuite() {
    // Undoes the host redirection from SetUp, and from any SetProviderHost call a test made,
    // before the sandbox is deleted.
    ResetProviderHosts();
    delete sandbox_;
  }
  void SetUp() override {
    ConfiguracaoTest::SetUp();
    // Runs for every test, because some tests move the CEP host elsewhere and the next test needs
    // it pointed back at the sandbox.
    RedirectProvidersToSandbox(sandbox_->BaseUrl());
    sandbox_->ClearJournal();
  }
  std::string Ca() const { return sandbox_->CaFile().string(); }
  // Itaú (index 2) in the test environment with the sandbox's credentials.
  std::string IniItau(const std::string& extraPix = "", const std::string& autenticar = "") const {
    // The file uses CRLF endings. extraPix is placed inside [PIX], so it must end with its own
    // "\r\n". autenticar follows it, so it must start with its own section header, as the
    // manual-token test does.
    return "[Recebedor]\r\nNome=Loja Exemplo\r\nCEP=01310-100\r\nCidade=Sao Paulo\r\nUF=SP\r\n"
           "[PIX]\r\nPSP=2\r\nAmbiente=0\r\n" + extraPix + autenticar +
           "[Itau]\r\nChavePIX=loja@exemplo.com.br\r\nClientID=" + sandbox_->Options().clientId +
           "\r\nClientSecret=" + sandbox_->Options().clientSecret + "\r\n";
  }
  static bool CriarCobranca(TPixConfiguracao& cfg) {
    // Uses whichever adapter the store selected, so the index passed to Abrir decides which PSP is
    // called. The charge is cleared first so that values left from an earlier call in the same
    // window do not carry over.
    TZOZuPSP& psp = *cfg.PSPSelecionado();
    auto& cob = psp.epCob().CobSolicitada;
    cob.Clear();
    cob.SetChave(psp.ChavePIX());
    cob.calendario.expiracao = cfg.ExpiracaoCobranca();
    cob.valor.original = Currency::FromDouble(10.5);
    // A failed call either returns false or throws; the trust test accepts both.
    return psp.epCob().CriarCobrancaImediata("");
  }
  std::size_t PedidosDeToken() const {
    std::size_t n = 0;
    for (const auto& e : sandbox_->Journal())
      if (e.path.find("/jwt") != std::string::npos || e.path.find("oauth") != std::string::npos) ++n;
    return n;
  }

  static sim::PspSandbox* sandbox_;
};

sim::PspSandbox* SandboxConfiguracaoTest::sandbox_ = nullptr;

TEST_F(SandboxConfiguracaoTest, CepLookupAnswersAsTheService) {
  const auto endereco = ConsultarEnderecoDoCEP("01310-100", {}, Ca());
  ASSERT_TRUE(endereco.has_value());
  EXPECT_EQ(endereco->cep, "01310-100");
  EXPECT_EQ(endereco->logradouro, "Avenida Paulista");
  EXPECT_EQ(endereco->bairro, "Bela Vista");
  EXPECT_EQ(endereco->localidade, "São Paulo");
  EXPECT_EQ(endereco->uf, "SP");
  EXPECT_EQ(endereco->ibge, "3550308");
  // The dash is removed before the path is built: "01310-100" is sent as 01310100.
  EXPECT_EQ(sandbox_->Journal().back().path, "/viacep/api/ws/01310100/json/");

  // A CEP that is well formed but unknown gives nullopt. The malformed "1234" on the next line
  // throws instead.
  EXPECT_FALSE(ConsultarEnderecoDoCEP("99999999", {}, Ca()).has_value()) << "{\"erro\": true}";
  EXPECT_THROW(ConsultarEnderecoDoCEP("1234", {}, Ca()), cep::ErroConsultaCep);

  // What the service answers for a CEP that is not eight digits.
  http::HttpClient cliente;
  cliente.Settings().caFile = Ca();
  http::HttpRequest pedido;
  // ConsultarEnderecoDoCEP is bypassed here so the raw status of a seven-digit CEP can be seen.
  pedido.url = sandbox_->BaseUrl() + "/viacep/api/ws/0131010/json/";
  const auto resposta = cliente.Send(pedido);
  ASSERT_TRUE(resposta.ok) << resposta.error;
  EXPECT_EQ(resposta.statusCode, 400);
}

TEST_F(SandboxConfiguracaoTest, CepLookupFailuresAreErrors) {
  SetProviderHost(PixProvider::ViaCEP, "api", sandbox_->BaseUrl() + "/sem-servico");
  EXPECT_THROW(ConsultarEnderecoDoCEP("01310100", {}, Ca()), cep::ErroConsultaCep) << "404";
  // With no CA file the sandbox certificate is not trusted, and the lookup throws rather than
  // returning nullopt.
  EXPECT_THROW(ConsultarEnderecoDoCEP("01310100", {}, ""), cep::ErroConsultaCep) << "untrusted peer";
  SetProviderHost(PixProvider::ViaCEP, "api", "https://127.0.0.1:1");
  EXPECT_THROW(ConsultarEnderecoDoCEP("01310100", {}, Ca()), cep::ErroConsultaCep) << "nobody listening";
}

TEST_F(SandboxConfiguracaoTest, LeavingTheCepFieldFillsAnEmptyCity) {
  // Only ArquivoCA is written, so the lookup made when the field is left trusts the sandbox
  // through the settings file.
  Escrever("[PIX]\r\nArquivoCA=" + Ca() + "\r\n");
  auto j = Abrir();
  auto& c = j->c();
  c.edtRecebedorCEP->SetText("01001000");
  // Focus moves into the CEP field and then out of it; leaving the field is what starts the
  // lookup.
  j->form.SetActiveControl(c.edtRecebedorCEP);
  j->form.SetActiveControl(c.edtRecebedorNome);
  EXPECT_EQ(c.edtRecebedorCidade->Text(), "São Paulo");
  EXPECT_EQ(c.cbxRecebedorUF->Text(), "SP");

  // A city already typed is kept: no lookup.
  sandbox_->ClearJournal();
  c.edtRecebedorCidade->SetText("Osasco");
  j->form.SetActiveControl(c.edtRecebedorCEP);
  j->form.SetActiveControl(c.edtRecebedorNome);
  EXPECT_TRUE(sandbox_->Journal().empty());
  EXPECT_EQ(c.edtRecebedorCidade->Text(), "Osasco");

  // The button asks even then; unknown CEPs and failures are told.
  c.edtRecebedorCEP->SetText("70040010");
  c.sbConsultaCEP->Click();
  EXPECT_EQ(c.edtRecebedorCidade->Text(), "Brasília");
  EXPECT_EQ(c.cbxRecebedorUF->Text(), "DF");
  // The second click gets a not-found answer and the third a connection failure. Neither changes
  // the city set by the first click.
  c.edtRecebedorCEP->SetText("99999-999");
  c.sbConsultaCEP->Click();
  SetProviderHost(PixProvider::ViaCEP, "api", "https://127.0.0.1:1");
  c.sbConsultaCEP->Click();
  // The first click succeeded and showed no message, so only two messages are expected.
  EXPECT_THAT(Mensagens(), ElementsAre("CEP 99999-999 não encontrado", "Erro ao executar Consulta do CEP"));
  EXPECT_EQ(c.edtRecebedorCidade->Text(), "Brasília");
}

TEST_F(SandboxConfiguracaoTest, ThePSPIsTrustedThroughTheSettingsOrTheEnvironment) {
  // [PIX] ArquivoCA.
  Escrever(IniItau("ArquivoCA=" + Ca() + "\r\n"));
  {
    auto j = Abrir(2);
    EXPECT_EQ(j->config->PixCD().ArquivoCA, Ca());
    ASSERT_TRUE(j->config->ValidarConfiguracao());
    EXPECT_TRUE(CriarCobranca(*j->config));
    EXPECT_FALSE(j->config->PSPSelecionado()->epCob().CobGerada.txId().empty());
  }
  // Neither: the sandbox's authority is unknown and nothing is sent.
  Escrever(IniItau());
  {
    auto j = Abrir(2);
    // There is no key in the file and SetUp cleared the variable, so ArquivoCA stays empty.
    EXPECT_EQ(j->config->PixCD().ArquivoCA, "");
    sandbox_->ClearJournal();
    bool criada = false;
    try {
      criada = CriarCobranca(*j->config);
    } catch (const std::exception&) {
    }
    EXPECT_FALSE(criada);
    // The journal stays empty because the handshake fails before any request reaches the sandbox.
    EXPECT_TRUE(sandbox_->Journal().empty());
  }
  // NORVEX_CA_FILE, as the relay reads it.
  ::setenv("NORVEX_CA_FILE", Ca().c_str(), 1);
  {
    auto j = Abrir(2);
    EXPECT_EQ(j->config->PixCD().ArquivoCA, Ca());
    // The file has no ArquivoCA key here, so the trust comes from the environment variable alone.
    EXPECT_TRUE(CriarCobranca(*j->config));
  }
  // The key wins over the environment.
  Escrever(IniItau("ArquivoCA=/nao/existe.pem\r\n"));
  // Only the resolved value is checked. No call is made, since that path does not exist.
  EXPECT_EQ(Abrir(2)->config->ArquivoCA(), "/nao/existe.pem");
  ::unsetenv("NORVEX_CA_FILE");
}

TEST_F(SandboxConfiguracaoTest, ManualTokenCacheSpansWindows) {
  Escrever(IniItau("ArquivoCA=" + Ca() + "\r\n", "[Autenticar]\r\nManual=1\r\n"));
  {
    auto j = Abrir(2);
    ASSERT_TRUE(CriarCobranca(*j->config));
  }
  // The first window needed exactly one token request.
  EXPECT_EQ(PedidosDeToken(), 1u);
  const IniFile ini(Arquivo());
  const std::string guardado = ini.ReadString("Autenticar", "Token", "");
  EXPECT_TRUE(crypto::IsProtectedSecret(guardado));
  EXPECT_GT(ini.ReadDateTime("Autenticar", "Validade", 0), 0);
  // The revealed token must not appear anywhere in the file's raw text.
  EXPECT_EQ(Conteudo().find(*crypto::RevealSecret(guardado, "lumeno_psp.ini/Autenticar/Token")), std::string::npos);

  // The next window reuses the cached token, and never shows it.
  auto j = Abrir(2);
  // The log level is raised to list index 4 before applying, so the log carries the authentication
  // line checked below.
  j->c().cbxNivelLog->SetItemIndex(4);
  j->config->AplicarConfiguracao();
  ASSERT_TRUE(CriarCobranca(*j->config));
  // The count is still one, because the second window took the token cached in the file.
  EXPECT_EQ(PedidosDeToken(), 1u);
  EXPECT_THAT(j->Log(), HasSubstr("Efetuada autenticação manual"));
  EXPECT_THAT(j->Log(), ::testing::Not(HasSubstr(*crypto::RevealSecret(guardado, "lumeno_psp.ini/Autenticar/Token"))));
}

}  // namespace
}  // namespace norvex::pix::testing
