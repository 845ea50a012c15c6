// The settings store: lumeno_psp.ini read into the page, written back in its
// order, applied to the client and the adapters; the field checks and
// ValidarConfiguracao's warnings.
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <map>
#include <utility>

#include "pix/checkout/pix_settings_campos.h"
#include "pix/checkout/pix_settings_senha_proxy.h"
#include "pix/client/core/pix_exceptions.h"
#include "pix/client/psp/psp_banco_do_brasil.h"
#include "pix/client/psp/psp_itau.h"
#include "pix/client/psp/psp_matera.h"
#include "pix/client/psp/psp_mercadopago.h"
#include "pix/client/psp/psp_pixpdv.h"
#include "pix/client/psp/psp_shipay.h"
#include "pix/client/psp/standard_adapters.h"
#include "platform/crypto/secret_store.h"
#include "platform/ini/ini_file.h"
#include "tests/pix/checkout/pix_configuracao_fixture.h"

namespace norvex::pix::testing {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// Sections and keys in the order the file must be written.
const std::vector<std::pair<std::string, std::vector<std::string>>> kOrdemDeEscrita = {
    {"Recebedor", {"CNPJ", "Nome", "Fantasia", "IE", "Email", "Fone", "CEP", "Cidade", "UF"}},
    {"Autenticar", {"Manual"}},
    {"PIX", {"PSP", "Ambiente", "TimeOut", "ArquivoCA"}},
    {"Cobranca", {"Expiracao"}},
    {"Proxy", {"Host", "Porta", "User", "Pass"}},
    {"Log", {"Arquivo", "Nivel"}},
    {"Shipay", {"ClientID", "SecretKey", "AccessKey"}},
    {"BancoBrasil",
     {"ChavePIX", "ClientID", "ClientSecret", "DeveloperApplicationKey", "ArqChavePrivada", "ArqCertificado", "ArqPFX",
      "SenhaPFX", "VersaoAPI", "TipoCertificado"}},
    {"Itau", {"ChavePIX", "ClientID", "ClientSecret", "ArqChavePrivada", "ArqCertificado"}},
    {"Santander", {"ChavePIX", "ConsumerKey", "ConsumerSecret", "ArqCertificadoPFX", "SenhaCertificadoPFX"}},
    {"Sicredi", {"ChavePIX", "ClientID", "ClientSecret", "ArqChavePrivada", "ArqCertificado", "CertificadoCSR"}},
    {"Sicoob", {"ChavePIX", "ClientID", "TokenSandbox", "ArqChavePrivada", "ArqCertificado"}},
    {"PagSeguro", {"ChavePIX", "ClientID", "ClientSecret", "ArqChavePrivada", "ArqCertificado"}},
    {"GerenciaNet", {"ChavePIX", "ClientID", "ClientSecret", "ArqPFX"}},
    {"Bradesco", {"ChavePIX", "ClientID", "ClientSecret", "SenhaPFX", "ArqPFX"}},
    {"Inter", {"ChavePIX", "ClientID", "ClientSecret", "ArqChavePrivada", "ArqCertificado"}},
    {"PixPDV", {"CNPJ", "Token", "SecretKey"}},
    {"Ailos", {"ChavePIX", "ClientID", "ClientSecret", "ArqChavePrivada", "ArqCertificado", "ArqCertificadoRoot"}},
    {"Matera",
     {"ClientID", "SecretKey", "ClientSecret", "ArqCertificado", "ArqChavePrivada", "AccountID", "ChavePIX",
      "MediatorFee"}},
    {"Cielo", {"ChavePIX", "ClientID", "ClientSecret"}},
    {"MercadoPago", {"AccessToken"}},
};

// Keys whose values are secrets (written protected).
const std::vector<std::pair<std::string, std::string>> kSegredos = {
    {"Shipay", "SecretKey"},          {"Shipay", "AccessKey"},          {"BancoBrasil", "ClientSecret"},
    {"BancoBrasil", "DeveloperApplicationKey"}, {"BancoBrasil", "SenhaPFX"}, {"Itau", "ClientSecret"},
    {"Santander", "ConsumerSecret"},  {"Santander", "SenhaCertificadoPFX"}, {"Sicredi", "ClientSecret"},
    {"Sicoob", "TokenSandbox"},       {"PagSeguro", "ClientSecret"},    {"GerenciaNet", "ClientSecret"},
    {"Bradesco", "ClientSecret"},     {"Bradesco", "SenhaPFX"},         {"Inter", "ClientSecret"},
    {"PixPDV", "Token"},              {"PixPDV", "SecretKey"},          {"Ailos", "ClientSecret"},
    {"Matera", "SecretKey"},          {"Matera", "ClientSecret"},       {"Cielo", "ClientSecret"},
    {"MercadoPago", "AccessToken"},
};

// "[Secao]" and "Chave" in file order.
std::vector<std::string> Estrutura(const std::string& conteudo) {
  std::vector<std::string> itens;
  std::istringstream in(conteudo);
  std::string linha;
  // Each CRLF line loses its CR, and blank lines are skipped. Section lines are kept whole. Other
  // lines are cut at the first '=', so a value that contains '=' cannot change the key: "Pass=a=b"
  // gives "Pass".
  while (std::getline(in, linha)) {
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    if (linha.empty()) continue;
    itens.push_back(linha.front() == '[' ? linha : linha.substr(0, linha.find('=')));
  }
  return itens;
}

// Flattens kOrdemDeEscrita into the same shape Estrutura returns, so a single ElementsAreArray
// checks both the section order and the key order.
std::vector<std::string> EstruturaEsperada() {
  std::vector<std::string> itens;
  for (const auto& [secao, chaves] : kOrdemDeEscrita) {
    itens.push_back("[" + secao + "]");
    itens.insert(itens.end(), chaves.begin(), chaves.end());
  }
  return itens;
}

// Fills every field with a value of its own.
void PreencherTudo(TPixConfiguracaoControles& c) {
  // campos maps "Secao/Chave" to its edit, and secao is the text before the first slash. ChavePIX
  // fields get an e-mail-shaped value, since the store checks keys. Every other field gets "valor
  // " plus its key, so each saved value can be traced back to the field it came from.
  for (auto& [chave, edit] : c.campos) {
    const std::string secao = chave.substr(0, chave.find('/'));
    if (chave.ends_with("/ChavePIX"))
      edit->SetText(secao + "@exemplo.com.br");
    else
      edit->SetText("valor " + chave);
  }
  c.edtRecebedorNome->SetText("Loja Exemplo Ltda");
  c.edtRecebedorFantasia->SetText("Loja Exemplo");
  c.edtRecebedorCNPJ->SetText("12.345.678/0001-95");
  c.edtRecebedorIE->SetText("123456789");
  c.edtRecebedorEmail->SetText("loja@exemplo.com.br");
  c.edtRecebedorFone->SetText("(11) 3333-4444");
  // Typed without the dash. The second window reads it back as "01310-100".
  c.edtRecebedorCEP->SetText("01310100");
  c.edtRecebedorCidade->SetText("São Paulo");
  c.cbxRecebedorUF->SetItemIndex(c.cbxRecebedorUF->Items().IndexOf("SP"));
  c.cbxAutenticacaoManual->SetChecked(true);
  c.cbxAmbiente->SetItemIndex(2);
  c.seTimeout->SetValue(45000);
  c.edtArquivoCA->SetText("/etc/norvex/ca.pem");
  c.seCobrancaExpiracao->SetValue(1800);
  c.edtProxyHost->SetText("proxy.loja.local");
  c.edtProxyPorta->SetText("3128");
  c.edtProxyUser->SetText("caixa");
  // The value holds '=', ';', '[' and ']', which all have meaning in ini syntax, so the round trip
  // proves the password is stored encoded.
  c.edtProxySenha->SetText("s3nh@=;[]%");
  c.edtArqLog->SetText("pix.log");
  c.cbxNivelLog->SetItemIndex(3);
  c.cbxBBVersaoAPI->SetItemIndex(1);
  // Together with index 1 of the API version list, this makes pBBCertificados visible when the
  // file is read again, and keeps ArquivoPFX empty when applied.
  c.rgBBTipoCertificado->SetItemIndex(1);
  // A decimal comma, which is also the form written back to the file.
  c.edtMateraMediatorFee->SetText("1,5");
}

TEST_F(ConfiguracaoTest, NoFileGivesTheDefaultsAndTheFirstChargeIsRefused) {
  auto j = Abrir(1);
  auto& c = j->c();
  EXPECT_FALSE(std::filesystem::exists(Arquivo())) << "reading writes nothing";
  EXPECT_EQ(c.edtRecebedorNome->Text(), "");
  EXPECT_TRUE(c.imgErrNome->Visible());
  EXPECT_TRUE(c.imgErrCEP->Visible());
  EXPECT_FALSE(c.sbConsultaCEP->Visible());
  EXPECT_EQ(c.seTimeout->Value(), 90000);
  EXPECT_EQ(c.seCobrancaExpiracao->Value(), 3600);
  EXPECT_EQ(c.cbxNivelLog->ItemIndex(), 1);
  EXPECT_EQ(c.cbxAmbiente->ItemIndex(), 0);
  EXPECT_FALSE(c.cbxAutenticacaoManual->Checked());
  EXPECT_EQ(c.Campo("Itau", "ArqChavePrivada").Text(), "ItauChavePrivada.pem");
  EXPECT_EQ(c.Campo("Sicredi", "CertificadoCSR").Text(), "SicrediCertificado.csr");
  EXPECT_EQ(c.Campo("Ailos", "ArqCertificadoRoot").Text(), "AilosCertificadoRoot.crt");
  EXPECT_EQ(c.Campo("GerenciaNet", "ArqPFX").Text(), "GerenciaNet.p12");
  EXPECT_EQ(c.edtSicrediGerarChavePrivada->Text(), "SicrediChavePrivada.key");
  EXPECT_EQ(c.edtMateraMediatorFee->Text(), "0");
  EXPECT_THAT(j->log, ::testing::Contains("- LerConfiguracao: " + j->config->NomeArquivoConfiguracao()));

  // Fails because Nome and CEP are empty. The store also switches both page controls so that the
  // marked fields are in view.
  EXPECT_FALSE(j->config->ValidarConfiguracao());
  EXPECT_THAT(Mensagens(), ElementsAreArray({"Favor configurar os campos sinalizados"}));
  EXPECT_EQ(j->pgPrincipal->ActivePage(), j->tsConfiguracao);
  EXPECT_EQ(c.pgConfiguracao->ActivePage(), c.tsPIX);
}

TEST_F(ConfiguracaoTest, FixedLists) {
  auto j = Abrir();
  auto& c = j->c();
  EXPECT_EQ(c.cbxRecebedorUF->Items().Count(), 27);
  EXPECT_EQ(c.cbxRecebedorUF->Items()[0], "AC");
  EXPECT_EQ(c.cbxRecebedorUF->Items()[26], "TO");
  EXPECT_THAT(c.cbxAmbiente->Items().Items(), ElementsAreArray({"ambTeste", "ambProducao", "ambPreProducao"}));
  EXPECT_THAT(c.cbxPSPAtual->Items().Items(),
              ElementsAreArray({"Shipay", "Banco do Brasil", "Itaú", "Santander", "Sicredi", "Sicoob", "PagSeguro",
                                "GerenciaNet", "Bradesco", "PIXPDV", "Inter", "Ailos", "Matera", "Cielo",
                                "Mercado Pago"}));
  ASSERT_EQ(c.paginasPSP.size(), 15u);
  // Tabs and combo entries share one order, so a combo index also names its tab.
  for (int i = 0; i < 15; ++i) EXPECT_EQ(c.paginasPSP[i]->Caption(), c.cbxPSPAtual->Items()[i]);
  for (const auto& [secao, lista] : c.tiposChave)
    EXPECT_THAT(lista->Items().Items(), ElementsAreArray({"tchNenhuma", "tchEmail", "tchCPF", "tchCNPJ",
                                                          "tchCelular", "tchAleatoria"}))
        << secao;
  EXPECT_EQ(c.tiposChave.size(), 11u);
  EXPECT_EQ(c.cbxBBVersaoAPI->ItemIndex(), 0);
}

TEST_F(ConfiguracaoTest, EveryKeyIsWrittenInOrderAndReadBack) {
  // Both windows are opened with index 4, so the reread check of cbxPSPAtual agrees with the saved
  // PSP value.
  auto j = Abrir(4);
  PreencherTudo(j->c());
  // CertificadoCSR is written only when its file exists.
  std::ofstream(dir_ / "sicredi.csr") << "csr";
  // An absolute path to a file that exists, so the key is written and the whole expected order
  // matches.
  j->c().Campo("Sicredi", "CertificadoCSR").SetText((dir_ / "sicredi.csr").string());
  j->config->GravarConfiguracao();

  EXPECT_THAT(Estrutura(Conteudo()), ElementsAreArray(EstruturaEsperada()));

  // A second window reads the file just written. Each field of the first window is compared with
  // the field of the same key in the second.
  auto outra = Abrir(4);
  auto& a = j->c();
  auto& b = outra->c();
  for (const auto& [chave, edit] : a.campos) EXPECT_EQ(b.campos.at(chave)->Text(), edit->Text()) << chave;
  EXPECT_EQ(b.edtRecebedorNome->Text(), "Loja Exemplo Ltda");
  EXPECT_EQ(b.edtRecebedorCNPJ->Text(), "12.345.678/0001-95");
  EXPECT_EQ(b.edtRecebedorCEP->Text(), "01310-100");
  EXPECT_EQ(b.edtRecebedorCidade->Text(), "São Paulo");
  EXPECT_EQ(b.cbxRecebedorUF->Text(), "SP");
  EXPECT_TRUE(b.cbxAutenticacaoManual->Checked());
  EXPECT_EQ(b.cbxAmbiente->ItemIndex(), 2);
  EXPECT_EQ(b.seTimeout->Value(), 45000);
  EXPECT_EQ(b.edtArquivoCA->Text(), "/etc/norvex/ca.pem");
  EXPECT_EQ(b.seCobrancaExpiracao->Value(), 1800);
  EXPECT_EQ(b.edtProxyHost->Text(), "proxy.loja.local");
  EXPECT_EQ(b.edtProxyPorta->Text(), "3128");
  EXPECT_EQ(b.edtProxyUser->Text(), "caixa");
  EXPECT_EQ(b.edtProxySenha->Text(), "s3nh@=;[]%");
  EXPECT_EQ(b.edtArqLog->Text(), "pix.log");
  EXPECT_EQ(b.cbxNivelLog->ItemIndex(), 3);
  EXPECT_EQ(b.cbxBBVersaoAPI->ItemIndex(), 1);
  EXPECT_TRUE(b.pBBCertificados->Visible());
  EXPECT_EQ(b.rgBBTipoCertificado->ItemIndex(), 1);
  EXPECT_EQ(b.edtMateraMediatorFee->Text(), "1,5");
  EXPECT_EQ(b.cbxPSPAtual->ItemIndex(), 4);
  EXPECT_EQ(outra->config->ExpiracaoCobranca(), 1800);
  const TDadosRecebedor r = outra->config->Recebedor();
  EXPECT_EQ(r.Fantasia, "Loja Exemplo");
  EXPECT_EQ(r.IE, "123456789");
  EXPECT_EQ(r.Email, "loja@exemplo.com.br");
  EXPECT_EQ(r.Fone, "(11) 3333-4444");
}

TEST_F(ConfiguracaoTest, SicrediSigningRequestIsWrittenOnlyWhenItsFileExists) {
  auto j = Abrir();
  j->c().Campo("Sicredi", "CertificadoCSR").SetText("nao-existe.csr");
  j->config->GravarConfiguracao();
  const IniFile ini(Arquivo());
  // The key is left out entirely, not written empty, while the other keys of the section are still
  // written.
  EXPECT_FALSE(ini.ValueExists("Sicredi", "CertificadoCSR"));
  EXPECT_TRUE(ini.ValueExists("Sicredi", "ArqChavePrivada"));
}

TEST_F(ConfiguracaoTest, SecretsAreWrittenProtectedAndNeverInTheClear) {
  auto j = Abrir();
  PreencherTudo(j->c());
  j->config->GravarConfiguracao();
  const std::string conteudo = Conteudo();
  const IniFile ini(Arquivo());
  for (const auto& [secao, chave] : kSegredos) {
    const std::string guardado = ini.ReadString(secao, chave, "");
    EXPECT_TRUE(crypto::IsProtectedSecret(guardado)) << secao << "/" << chave << " = " << guardado;
    // The plain text "valor Secao/Chave" must not appear anywhere in the raw file.
    EXPECT_EQ(conteudo.find("valor " + secao + "/" + chave), std::string::npos) << secao << "/" << chave;
  }
  EXPECT_EQ(ini.ReadString("Shipay", "ClientID", ""), "valor Shipay/ClientID") << "identifiers stay plain";
  // The proxy password: the scrambled Base64 text, protected.
  const auto pass = crypto::RevealSecret(ini.ReadString("Proxy", "Pass", ""), "lumeno_psp.ini/Proxy/Pass");
  ASSERT_TRUE(pass.has_value());
  EXPECT_EQ(DesembaralharSenhaProxy(*pass), "s3nh@=;[]%");
  EXPECT_EQ(*pass, EmbaralharSenhaProxy("s3nh@=;[]%"));
}

TEST_F(ConfiguracaoTest, FileIsCreatedForItsOwnerOnly) {
  auto j = Abrir();
  j->config->GravarConfiguracao();
  struct stat st {};
  ASSERT_EQ(::stat(Arquivo().c_str(), &st), 0);
  // Only the owner's read and write bits are set; group and others get none.
  EXPECT_EQ(st.st_mode & 0777, 0600);
}

TEST_F(ConfiguracaoTest, PlainValuesOfAnOlderFileAreRead) {
  // These values are plain text, as in a file written before protection existed. Pass holds only
  // the scrambled form, without protection.
  Escrever("[Recebedor]\r\nNome=Mercado Antigo\r\nCEP=01310-100\r\nUF=XX\r\n"
           "[Proxy]\r\nPass=" + EmbaralharSenhaProxy("antiga=;[]%") + "\r\n"
           "[Itau]\r\nClientSecret=segredo-antigo\r\n"
           "[MercadoPago]\r\nAccessToken=APP_USR-antigo\r\n"
           "[Matera]\r\nMediatorFee=0,25\r\n");
  auto j = Abrir(14);
  auto& c = j->c();
  EXPECT_EQ(c.edtRecebedorNome->Text(), "Mercado Antigo");
  EXPECT_EQ(c.cbxRecebedorUF->ItemIndex(), -1) << "a state not in the list selects nothing";
  EXPECT_EQ(c.edtProxySenha->Text(), "antiga=;[]%");
  EXPECT_EQ(c.Campo("Itau", "ClientSecret").Text(), "segredo-antigo");
  // Reading alone brings the token to both the store's accessor and the adapter.
  EXPECT_EQ(j->config->MercadoPagoAccessToken(), "APP_USR-antigo");
  EXPECT_EQ(j->config->MercadoPago().AccessToken(), "APP_USR-antigo");
  EXPECT_EQ(c.edtMateraMediatorFee->Text(), "0,25");
  // Keys the file lacks take their defaults.
  EXPECT_EQ(c.seTimeout->Value(), 90000);
  EXPECT_EQ(c.seCobrancaExpiracao->Value(), 3600);
  EXPECT_EQ(c.cbxNivelLog->ItemIndex(), 1);
  EXPECT_EQ(c.Campo("Itau", "ClientID").Text(), "");
  EXPECT_EQ(c.Campo("Itau", "ArqCertificado").Text(), "ItauCertificado.pem");
  EXPECT_EQ(c.Campo("Bradesco", "ArqPFX").Text(), "Bradesco.pfx");

  // Saving again protects what was plain.
  j->config->GravarConfiguracao();
  EXPECT_EQ(Conteudo().find("segredo-antigo"), std::string::npos);
  EXPECT_EQ(Conteudo().find("APP_USR-antigo"), std::string::npos);
  EXPECT_EQ(Abrir(14)->c().Campo("Itau", "ClientSecret").Text(), "segredo-antigo");
}

TEST_F(ConfiguracaoTest, MissingFileNameKeysLeaveTheFieldAsItIs) {
  Escrever("[Recebedor]\r\nNome=Loja Exemplo\r\n");
  auto j = Abrir();
  auto& c = j->c();
  // These fields are changed after the first read; btLerParametros then reads the file again.
  c.Campo("Itau", "ArqCertificado").SetText("outro.pem");
  c.Campo("BancoBrasil", "SenhaPFX").SetText("senha digitada");
  c.Campo("Itau", "ClientID").SetText("digitado");
  c.btLerParametros->Click();
  EXPECT_EQ(c.Campo("Itau", "ArqCertificado").Text(), "outro.pem");
  EXPECT_EQ(c.Campo("BancoBrasil", "SenhaPFX").Text(), "senha digitada");
  // ClientID is missing from the file too, but it is reset. Only the certificate path and SenhaPFX
  // keep what was typed.
  EXPECT_EQ(c.Campo("Itau", "ClientID").Text(), "") << "other keys take their default";
}

TEST_F(ConfiguracaoTest, ProxyPasswordsSurviveTheRoundTrip) {
  const std::vector<std::string> senhas = {
      "",
      "=;[]%",
      "[Proxy]\nPass=x",
      "Lumeno#PIX@Proxy$Senha*2020&ok!",  // every byte equal to its key character
      "Lumeno#PIX@Proxy$Senha*2020&ok!Lumeno",
      "  espaços  e acentuação çÇ ",
      "\"entre aspas\"",
  };
  // Each password is saved by one window and read by a fresh one. The inner scope destroys the
  // writer before the reader opens.
  for (const std::string& senha : senhas) {
    {
      auto j = Abrir();
      j->c().edtProxySenha->SetText(senha);
      j->config->GravarConfiguracao();
    }
    EXPECT_EQ(Abrir()->c().edtProxySenha->Text(), senha);
    EXPECT_EQ(DesembaralharSenhaProxy(EmbaralharSenhaProxy(senha)), senha);
  }
  // An empty password scrambles to an empty string.
  EXPECT_EQ(EmbaralharSenhaProxy(""), "");
}

TEST_F(ConfiguracaoTest, ScrambledFormKeepsBytesEqualToTheKey) {
  // "L" equals the key's first character and is kept; "a" is XOR-ed with it.
  EXPECT_EQ(EmbaralharSenhaProxy("L"), "TA==");
  EXPECT_EQ(EmbaralharSenhaProxy("a"), "LQ==");
  // Input that is not Base64 gives nullopt rather than bytes.
  EXPECT_FALSE(DesembaralharSenhaProxy("não é base64").has_value());
}

TEST_F(ConfiguracaoTest, AnotherUsersProtectedValuesReadAsEmptyAndAreLogged) {
  {
    auto j = Abrir();
    PreencherTudo(j->c());
    j->config->GravarConfiguracao();
  }
  // Points XDG_CONFIG_HOME at a new folder, so the second window has a different key from the one
  // that protected the values.
  UsarChaveDe("outro");
  auto j = Abrir();
  auto& c = j->c();
  EXPECT_EQ(c.Campo("Itau", "ClientSecret").Text(), "");
  EXPECT_EQ(c.edtProxySenha->Text(), "");
  EXPECT_EQ(c.Campo("Itau", "ClientID").Text(), "valor Itau/ClientID");
  EXPECT_THAT(j->Log(), HasSubstr("[Itau] ClientSecret: valor protegido que este usuário não consegue abrir"));
  EXPECT_THAT(j->Log(), HasSubstr("[Proxy] Pass"));
}

TEST_F(ConfiguracaoTest, CallIndexReplacesTheFilesAndIsSavedAfterwards) {
  // The file says 1 but the window was given 3. The given index wins, and it is the one saved.
  Escrever("[PIX]\r\nPSP=1\r\n");
  auto j = Abrir(3);
  EXPECT_EQ(j->c().cbxPSPAtual->ItemIndex(), 3);
  EXPECT_EQ(j->config->PSPSelecionado(), &j->config->Santander());
  EXPECT_EQ(j->config->PixCD().PSP(), &j->config->Santander());
  j->config->GravarConfiguracao();
  EXPECT_EQ(IniFile(Arquivo()).ReadInteger("PIX", "PSP", -1), 3);
}

TEST_F(ConfiguracaoTest, EachIndexSelectsItsAdapter) {
  auto j = Abrir();
  TPixConfiguracao& cfg = *j->config;
  const std::vector<TZOZuPSP*> esperado = {
      &cfg.Shipay(), &cfg.BancoDoBrasil(), &cfg.Itau(),  &cfg.Santander(), &cfg.Sicredi(),
      &cfg.Sicoob(), &cfg.PagSeguro(),     &cfg.GerenciaNet(), &cfg.Bradesco(), &cfg.MercadoPago(),
      &cfg.Inter(),  &cfg.Ailos(),         &cfg.Matera(), &cfg.Cielo(),     &cfg.MercadoPago()};
  // Each index is set and then applied; PSPSelecionado reflects the index only after
  // AplicarConfiguracao.
  for (int i = 0; i < kQuantidadePSPs; ++i) {
    cfg.DefinirIndicePSP(i);
    cfg.AplicarConfiguracao();
    EXPECT_EQ(cfg.PSPSelecionado(), esperado[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(cfg.AdaptadorDoIndice(i), esperado[static_cast<std::size_t>(i)]) << i;
  }
  cfg.DefinirIndicePSP(9);
  cfg.AplicarConfiguracao();
  EXPECT_EQ(j->c().cbxPSPAtual->Text(), "PIXPDV");
}

TEST_F(ConfiguracaoTest, IndexOutsideTheTableIsRefusedAndThePreviousPSPKept) {
  auto j = Abrir(5);
  // -1 lies below the table, while 15 and 99 lie at or past the end of its 15 entries.
  for (int indice : {-1, 15, 99}) {
    j->config->DefinirIndicePSP(indice);
    try {
      j->config->AplicarConfiguracao();
      ADD_FAILURE() << indice;
    } catch (const EZOZuPixException& e) {
      EXPECT_STREQ(e.what(), "PSP configurado é inválido");
    }
    // After each refusal, the adapter selected by index 5 stays in place and the PSP error mark is
    // shown.
    EXPECT_EQ(j->config->PSPSelecionado(), &j->config->Sicoob());
    EXPECT_TRUE(j->c().imgErrPSP->Visible());
  }
  j->config->DefinirIndicePSP(5);
  j->config->AplicarConfiguracao();
  EXPECT_FALSE(j->c().imgErrPSP->Visible());
  // Reading with a bad index still leaves the marks in step with the fields.
  auto k = std::make_unique<Janela>(20);
  EXPECT_THROW(k->config->LerConfiguracao(), EZOZuPixException);
  EXPECT_TRUE(k->c().imgErrPSP->Visible());
}

TEST_F(ConfiguracaoTest, ApplyingReachesTheClientAndEveryAdapter) {
  auto j = Abrir(2);
  auto& c = j->c();
  PreencherTudo(c);
  // Replaced with a digits-only key; the adapter receives it exactly as typed.
  c.Campo("Itau", "ChavePIX").SetText("12345678909");
  c.edtRecebedorCidade->SetText("São Paulo");
  j->config->AplicarConfiguracao();
  TPixConfiguracao& cfg = *j->config;
  TZOZuPixCD& cd = cfg.PixCD();
  EXPECT_EQ(cd.Recebedor().Nome(), "Loja Exemplo Ltda");
  EXPECT_EQ(cd.Recebedor().CEP(), "01310100");
  // Accents are removed when applied: "São Paulo" reaches the client as "Sao Paulo".
  EXPECT_EQ(cd.Recebedor().Cidade(), "Sao Paulo");
  EXPECT_EQ(cd.Recebedor().UF(), "SP");
  // Index 2 of cbxAmbiente maps to ambPreProducao, the third entry in its list.
  EXPECT_EQ(cd.Ambiente, TZOZuPixCDAmbiente::ambPreProducao);
  EXPECT_EQ(cd.TimeOut, 45000);
  EXPECT_EQ(cd.Proxy().Host, "proxy.loja.local");
  EXPECT_EQ(cd.Proxy().Port, "3128");
  EXPECT_EQ(cd.Proxy().User, "caixa");
  EXPECT_EQ(cd.Proxy().Pass, "s3nh@=;[]%");
  EXPECT_EQ(cd.NivelLog, 3);
  EXPECT_EQ(cd.ArquivoCA, "/etc/norvex/ca.pem");
  EXPECT_THAT(cd.ArqLOG(), HasSubstr("pix.log"));

  EXPECT_EQ(cfg.Shipay().ClientID(), "valor Shipay/ClientID");
  // Key names and adapter members can differ: Shipay/SecretKey feeds ClientSecret, and so does
  // PixPDV/SecretKey.
  EXPECT_EQ(cfg.Shipay().ClientSecret(), "valor Shipay/SecretKey");
  EXPECT_EQ(cfg.Shipay().AccessKey(), "valor Shipay/AccessKey");
  EXPECT_EQ(cfg.BancoDoBrasil().ChavePIX(), "BancoBrasil@exemplo.com.br");
  EXPECT_EQ(cfg.BancoDoBrasil().DeveloperApplicationKey, "valor BancoBrasil/DeveloperApplicationKey");
  EXPECT_EQ(cfg.BancoDoBrasil().BBAPIVersao, TZOZuBBAPIVersao::apiVersao2);
  EXPECT_EQ(cfg.BancoDoBrasil().ArquivoChavePrivada(), "valor BancoBrasil/ArqChavePrivada");
  EXPECT_EQ(cfg.BancoDoBrasil().ArquivoPFX(), "") << "certificate type 1: key and certificate only";
  EXPECT_EQ(cfg.Itau().ChavePIX(), "12345678909");
  EXPECT_EQ(cfg.Itau().ClientSecret(), "valor Itau/ClientSecret");
  EXPECT_EQ(cfg.Itau().ArquivoCertificado(), "valor Itau/ArqCertificado");
  EXPECT_EQ(cfg.Santander().ConsumerKey(), "valor Santander/ConsumerKey");
  EXPECT_EQ(cfg.Santander().ConsumerSecret(), "valor Santander/ConsumerSecret");
  EXPECT_EQ(cfg.Santander().SenhaPFX(), "valor Santander/SenhaCertificadoPFX");
  EXPECT_EQ(cfg.Santander().ArquivoPFX(), "valor Santander/ArqCertificadoPFX");
  EXPECT_EQ(cfg.Sicoob().TokenSandbox, "valor Sicoob/TokenSandbox");
  EXPECT_EQ(cfg.Sicredi().ArquivoChavePrivada(), "valor Sicredi/ArqChavePrivada");
  EXPECT_EQ(cfg.PagSeguro().ClientID(), "valor PagSeguro/ClientID");
  EXPECT_EQ(cfg.GerenciaNet().ArquivoPFX(), "valor GerenciaNet/ArqPFX");
  EXPECT_EQ(cfg.Bradesco().SenhaPFX(), "valor Bradesco/SenhaPFX");
  EXPECT_EQ(cfg.Inter().ClientSecret(), "valor Inter/ClientSecret");
  EXPECT_EQ(cfg.PixPDV().CNPJ(), "valor PixPDV/CNPJ");
  EXPECT_EQ(cfg.PixPDV().Token(), "valor PixPDV/Token");
  EXPECT_EQ(cfg.PixPDV().ClientSecret(), "valor PixPDV/SecretKey");
  EXPECT_EQ(cfg.Ailos().RootCrt, "valor Ailos/ArqCertificadoRoot");
  EXPECT_EQ(cfg.Matera().AccountId(), "valor Matera/AccountID");
  EXPECT_EQ(cfg.Matera().SecretKey(), "valor Matera/SecretKey");
  EXPECT_EQ(cfg.Matera().ClientSecret(), "valor Matera/ClientSecret");
  EXPECT_EQ(cfg.Matera().ChavePIX(), "Matera@exemplo.com.br");
  EXPECT_EQ(cfg.Cielo().ClientID(), "valor Cielo/ClientID");
  EXPECT_EQ(cfg.MercadoPago().AccessToken(), "valor MercadoPago/AccessToken");
  // Nested steps are logged with two more spaces of indent than their caller.
  EXPECT_THAT(j->log, ::testing::IsSupersetOf({"- AplicarConfiguracao", "  - ConfigurarZOZuPIXCD",
                                               "  - ConfigurarZOZuPSPs"}));
}

TEST_F(ConfiguracaoTest, BancoDoBrasilVersion1AppliesNoCertificate) {
  auto j = Abrir(1);
  auto& c = j->c();
  // At index 0 of the version list, the PFX, the password and the key that were typed are all
  // withheld from the adapter. Index 1 with certificate type 0 passes on the PFX and its password.
  c.cbxBBVersaoAPI->SetItemIndex(0);
  c.Campo("BancoBrasil", "ArqPFX").SetText("bb.pfx");
  c.Campo("BancoBrasil", "SenhaPFX").SetText("senha");
  c.Campo("BancoBrasil", "ArqChavePrivada").SetText("bb.key");
  j->config->AplicarConfiguracao();
  EXPECT_EQ(j->config->BancoDoBrasil().ArquivoPFX(), "");
  EXPECT_EQ(j->config->BancoDoBrasil().ArquivoChavePrivada(), "");
  EXPECT_EQ(j->config->BancoDoBrasil().SenhaPFX(), "");
  c.cbxBBVersaoAPI->SetItemIndex(1);
  c.rgBBTipoCertificado->SetItemIndex(0);
  j->config->AplicarConfiguracao();
  EXPECT_EQ(j->config->BancoDoBrasil().ArquivoPFX(), "bb.pfx");
  EXPECT_EQ(j->config->BancoDoBrasil().SenhaPFX(), "senha");
}

TEST_F(ConfiguracaoTest, MediatorFeeAcceptsEitherSeparator) {
  // Both separators parse to the same amount, and the file always receives the comma form.
  for (const char* taxa : {"0,25", "0.25"}) {
    auto j = Abrir(12);
    j->c().edtMateraMediatorFee->SetText(taxa);
    j->config->AplicarConfiguracao();
    EXPECT_EQ(j->config->Matera().MediatorFee(), Currency::FromDouble(0.25)) << taxa;
    j->config->GravarConfiguracao();
    EXPECT_EQ(IniFile(Arquivo()).ReadString("Matera", "MediatorFee", ""), "0,25") << taxa;
  }
}

TEST_F(ConfiguracaoTest, InvalidPixKeyStaysOutOfItsAdapterAndIsLogged) {
  auto j = Abrir(3);
  // The selected PSP is index 3. A bad key on another adapter is marked and logged, but it does
  // not stop the apply or change the selection.
  j->c().Campo("Cielo", "ChavePIX").SetText("não é chave");
  j->config->AplicarConfiguracao();
  EXPECT_TRUE(j->c().Marca("Cielo", "ChavePIX")->Visible());
  EXPECT_EQ(j->config->Cielo().ChavePIX(), "");
  EXPECT_THAT(j->Log(), HasSubstr("Chave Inválida: não é chave"));
  EXPECT_EQ(j->config->PSPSelecionado(), &j->config->Santander());
}

TEST_F(ConfiguracaoTest, UncheckedManualAuthenticationRemovesTheCachedToken) {
  Escrever("[Autenticar]\r\nManual=1\r\nToken=abc\r\nValidade=13/12/2026 10:00:00\r\n");
  auto j = Abrir();
  EXPECT_TRUE(j->c().cbxAutenticacaoManual->Checked());
  j->c().cbxAutenticacaoManual->SetChecked(false);
  // Saving with Manual off deletes both cache keys and writes Manual=0.
  j->config->GravarConfiguracao();
  const IniFile ini(Arquivo());
  EXPECT_FALSE(ini.ValueExists("Autenticar", "Token"));
  EXPECT_FALSE(ini.ValueExists("Autenticar", "Validade"));
  EXPECT_EQ(ini.ReadString("Autenticar", "Manual", ""), "0");
}

TEST_F(ConfiguracaoTest, TokenCacheHandlersOnlyOnTheSelectedAdapterWithManualOn) {
  Escrever("[Autenticar]\r\nManual=1\r\nToken=token-antigo\r\nValidade=13/12/2026 10:00:00\r\n");
  auto j = Abrir(13);
  TZOZuPSP& cielo = j->config->Cielo();
  // Only the selected adapter receives the handlers; the others stay empty.
  ASSERT_TRUE(cielo.OnAntesAutenticar);
  EXPECT_FALSE(j->config->Itau().OnAntesAutenticar);
  std::string token;
  TDateTime validade = 0;
  // The before-authentication handler fills the token and its expiry from the file. A token stored
  // in plain text is still read.
  cielo.OnAntesAutenticar(token, validade);
  EXPECT_EQ(token, "token-antigo");
  EXPECT_EQ(validade, EncodeDateTime(2026, 12, 13, 10, 0, 0, 0));

  // The after-authentication handler writes the new token protected and its expiry as
  // day/month/year with the time. The next before-authentication call reads the new token back.
  cielo.OnDepoisAutenticar("token-novo", EncodeDateTime(2026, 12, 13, 11, 30, 0, 0));
  const IniFile ini(Arquivo());
  EXPECT_TRUE(crypto::IsProtectedSecret(ini.ReadString("Autenticar", "Token", "")));
  EXPECT_EQ(ini.ReadString("Autenticar", "Validade", ""), "13/12/2026 11:30:00");
  cielo.OnAntesAutenticar(token, validade);
  EXPECT_EQ(token, "token-novo");

  // Unchecking the box and applying clears both handlers.
  j->c().cbxAutenticacaoManual->SetChecked(false);
  j->config->AplicarConfiguracao();
  EXPECT_FALSE(cielo.OnAntesAutenticar);
  EXPECT_FALSE(cielo.OnDepoisAutenticar);
}

TEST_F(ConfiguracaoTest, SaveButtonFollowsTheMainPageAndLeavingSaves) {
  auto j = Abrir();
  auto& c = j->c();
  // With false, the save button is disabled and leaving saves nothing. With true, leaving writes
  // the file and also applies it to the client.
  j->config->PaginaPrincipalMudou(false);
  EXPECT_FALSE(c.btSalvarParametros->Enabled());
  j->config->SaindoDaPaginaPrincipal();
  EXPECT_FALSE(std::filesystem::exists(Arquivo()));
  j->config->PaginaPrincipalMudou(true);
  c.edtRecebedorNome->SetText("Padaria Central");
  j->config->SaindoDaPaginaPrincipal();
  EXPECT_EQ(IniFile(Arquivo()).ReadString("Recebedor", "Nome", ""), "Padaria Central");
  EXPECT_EQ(j->config->PixCD().Recebedor().Nome(), "Padaria Central");

  c.edtRecebedorNome->SetText("Outro Nome");
  // Reading the file again discards the unsaved edit.
  c.btLerParametros->Click();
  EXPECT_EQ(c.edtRecebedorNome->Text(), "Padaria Central");
  c.edtRecebedorNome->SetText("Terceiro Nome");
  c.btSalvarParametros->Click();
  EXPECT_EQ(IniFile(Arquivo()).ReadString("Recebedor", "Nome", ""), "Terceiro Nome");
}

TEST_F(ConfiguracaoTest, OpeningTheLogFile) {
  auto j = Abrir();
  auto& c = j->c();
  // Three clicks: an empty name and a missing file each show a message, and only the existing file
  // is opened.
  c.edtArqLog->SetText("");
  c.sbArqLog->Click();
  c.edtArqLog->SetText((dir_ / "falta.log").string());
  c.sbArqLog->Click();
  std::ofstream(dir_ / "pix.log") << "linha\n";
  c.edtArqLog->SetText((dir_ / "pix.log").string());
  c.sbArqLog->Click();
  EXPECT_THAT(Mensagens(), ::testing::ElementsAre("Arquivo de Log não informado",
                                                  "Arquivo " + (dir_ / "falta.log").string() + " não encontrado"));
  EXPECT_THAT(ui->Scripted().OpenedDocuments(), ::testing::ElementsAre((dir_ / "pix.log").string()));
}

}  // namespace
}  // namespace norvex::pix::testing
