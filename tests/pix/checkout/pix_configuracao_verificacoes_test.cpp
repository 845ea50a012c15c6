// The field checks of the settings page and ValidarConfiguracao's warnings.
#include <gmock/gmock.h>

#include "pix/checkout/pix_settings_verificacoes.h"
#include "platform/crypto/certificate_authority.h"
#include "platform/crypto/keys.h"
#include "platform/env/user_environment.h"
#include "tests/pix/checkout/pix_configuracao_fixture.h"

namespace norvex::pix::testing {
namespace {

using ::testing::ElementsAre;

// Two different random-key-shaped strings. The validation cases use one as the Itau ClientID and
// the other as the ClientSecret, and both pass the Itau format check.
constexpr char kChaveAleatoria[] = "1b2c3d4e-5f60-4718-92a3-b4c5d6e7f809";
constexpr char kOutraAleatoria[] = "9f8e7d6c-5b4a-4392-8170-6f5e4d3c2b1a";

class VerificacoesTest : public ConfiguracaoTest {
 protected:
  // A receiver good enough for ValidarConfiguracao's first rule.
  static void RecebedorValido(TPixConfiguracaoControles& c) {
    c.edtRecebedorNome->SetText("Loja Exemplo");
    // Eight digits; the CEP field masks them to the complete nine-character form, so its error
    // mark is cleared.
    c.edtRecebedorCEP->SetText("01310100");
  }
  // Leaves the field the way the operator does: focus in, then out.
  static void Sair(ui::TForm& form, ui::TControl& campo) {
    // Focusing the field and then clearing focus runs its exit handling, which is where the file
    // checks run again (see the Santander steps below).
    form.SetActiveControl(&campo);
    form.SetActiveControl(nullptr);
  }
};

TEST_F(VerificacoesTest, ReceiverNameNeedsFiveCharactersOnceTrimmed) {
  struct Caso {
    const char* nome;
    bool marcado;
  };
  // Length is counted after trimming and in characters. "  abcd  " trims to 4 and is marked.
  // "ÁÉÍÓ" is 4 characters, though more bytes in UTF-8, and is marked. "ÁÉÍÓÚ" has 5 and passes.
  const Caso casos[] = {{"", true},          {"abc", true},    {"  abcd  ", true}, {"Ab Cd", false},
                        {" Ab Cd ", false},  {"ÁÉÍÓ", true},   {"ÁÉÍÓÚ", false},   {"Loja Exemplo", false}};
  auto j = Abrir();
  for (const Caso& caso : casos) {
    // The name check runs on every SetText; the mark updates without leaving the field.
    j->c().edtRecebedorNome->SetText(caso.nome);
    EXPECT_EQ(j->c().imgErrNome->Visible(), caso.marcado) << "'" << caso.nome << "'";
  }
}

TEST_F(VerificacoesTest, CepIsMaskedFromTheSixthCharacterOn) {
  auto j = Abrir();
  auto& cep = *j->c().edtRecebedorCEP;
  // Pairs of typed text and shown text. The hyphen is inserted only when a sixth digit arrives
  // ("013101" becomes "01310-1"), and text that already has the hyphen is kept as typed.
  const std::vector<std::pair<std::string, std::string>> digitacao = {
      {"0", "0"},          {"01", "01"},          {"013", "013"},           {"0131", "0131"},
      {"01310", "01310"},  {"013101", "01310-1"}, {"01310-10", "01310-10"}, {"01310-100", "01310-100"}};
  for (const auto& [digitado, mostrado] : digitacao) {
    cep.SetText(digitado);
    EXPECT_EQ(cep.Text(), mostrado);
    // The caret is expected at the end of the shown text, so an inserted hyphen moves it one place
    // further: 7 for "01310-1".
    EXPECT_EQ(cep.SelStart(), static_cast<int>(mostrado.size()));
    // Only the full nine-character form counts as complete. Complete text hides the error mark and
    // shows the lookup button; anything shorter does the opposite.
    const bool completo = mostrado.size() == 9;
    EXPECT_EQ(j->c().imgErrCEP->Visible(), !completo) << mostrado;
    EXPECT_EQ(j->c().sbConsultaCEP->Visible(), completo) << mostrado;
  }
  cep.SetText("01310100");
  EXPECT_EQ(cep.Text(), "01310-100");
  // Punctuation is dropped and digits beyond eight are cut, so "01.310-1009" ends as "01310-100".
  cep.SetText("01.310-1009");
  EXPECT_EQ(cep.Text(), "01310-100");
  EXPECT_FALSE(j->c().imgErrCEP->Visible());
}

TEST_F(VerificacoesTest, PixKeyTypeIsDetectedAndWrongKeysMarked) {
  struct Caso {
    const char* chave;
    int tipo;
    bool marcado;
  };
  // Expected type index per key shape: e-mail 1, eleven digits 2, fourteen digits 3, "+55" phone
  // 4, random key 5. Empty text gives 0 with no mark; text matching no shape also gives 0 but is
  // marked.
  const Caso casos[] = {{"", 0, false},
                        {"loja@exemplo.com.br", 1, false},
                        {"12345678909", 2, false},
                        {"12345678000195", 3, false},
                        {"+5511999998888", 4, false},
                        {kChaveAleatoria, 5, false},
                        {"chave ruim", 0, true}};
  auto j = Abrir();
  // The same detection runs on every listed PSP section's key field, each with its own type combo
  // in tiposChave.
  for (const char* secao : {"BancoBrasil", "Itau", "Santander", "Sicredi", "Sicoob", "PagSeguro", "GerenciaNet",
                            "Bradesco", "Inter", "Ailos", "Cielo"}) {
    for (const Caso& caso : casos) {
      j->c().Campo(secao, "ChavePIX").SetText(caso.chave);
      EXPECT_EQ(j->c().tiposChave.at(secao)->ItemIndex(), caso.tipo) << secao << " " << caso.chave;
      EXPECT_EQ(j->c().Marca(secao, "ChavePIX")->Visible(), caso.marcado) << secao << " " << caso.chave;
    }
  }
}

TEST_F(VerificacoesTest, ItauCredentialsMustBeRandomKeys) {
  auto j = Abrir();
  // Both Itau credentials must be random-key-shaped: three letters are marked, and kChaveAleatoria
  // clears the mark.
  for (const char* chave : {"ClientID", "ClientSecret"}) {
    ui::TEdit& campo = j->c().Campo("Itau", chave);
    campo.SetText("abc");
    EXPECT_TRUE(j->c().Marca("Itau", chave)->Visible());
    campo.SetText(kChaveAleatoria);
    EXPECT_FALSE(j->c().Marca("Itau", chave)->Visible());
  }
}

TEST_F(VerificacoesTest, FileNamesResolveBesideTheHostProgram) {
  // A bare name is trimmed and resolved into the program directory. A relative path with a
  // directory and an absolute path are returned unchanged, and blank text becomes empty.
  EXPECT_EQ(ResolverNomeArquivo(" chave.pem "), DiretorioPrograma() + "chave.pem");
  EXPECT_EQ(ResolverNomeArquivo("certs/chave.pem"), "certs/chave.pem");
  EXPECT_EQ(ResolverNomeArquivo("/etc/chave.pem"), "/etc/chave.pem");
  EXPECT_EQ(ResolverNomeArquivo("   "), "");
}

TEST_F(VerificacoesTest, FileChecksLoadWhatTheFieldHolds) {
  // A throwaway CA supplies a real key and certificate. They are written as PEM files and as a PFX
  // protected by "senha-pfx", next to a text file that is neither.
  const auto ca = crypto::CertificateAuthority::Create("Norvex testes configuração");
  const crypto::Credentials cred{ca.Own().key, ca.Own().certificate, {}};
  std::ofstream(dir_ / "chave.pem") << crypto::PrivateKeyToPem(cred.key);
  std::ofstream(dir_ / "cert.pem") << crypto::CertificateToPem(cred.certificate);
  std::ofstream(dir_ / "cert.pfx", std::ios::binary) << crypto::CredentialsToPfx(cred, "senha-pfx");
  std::ofstream(dir_ / "lixo.pem") << "isto não é uma chave";
  const std::string d = dir_.string() + "/";
  using V = VerificacaoArquivo;
  struct Caso {
    std::string arquivo;
    V tipo;
    std::string senha;
    std::string esperado;  // "" : the loader's own message (not OK)
  };
  // Existencia only tests that the file is present, so the junk file passes it. A key file read as
  // a certificate fails, and so does a wrong PFX password. A missing file and a blank name get
  // fixed texts.
  const std::vector<Caso> casos = {
      {d + "chave.pem", V::ChavePrivada, "", "OK"},
      {d + "cert.pem", V::Certificado, "", "OK"},
      {d + "cert.pfx", V::PFX, "senha-pfx", "OK"},
      {d + "cert.pfx", V::PFX, "errada", ""},
      {d + "lixo.pem", V::ChavePrivada, "", ""},
      {d + "lixo.pem", V::Certificado, "", ""},
      {d + "chave.pem", V::Certificado, "", ""},
      {d + "lixo.pem", V::Existencia, "", "OK"},
      {d + "falta.pem", V::ChavePrivada, "", "Arquivo não encontrado"},
      {d + "falta.pem", V::Existencia, "", "Arquivo não encontrado"},
      {"  ", V::Certificado, "", "Arquivo não especificado"},
  };
  for (const Caso& caso : casos) {
    const std::string resultado = ConferirArquivo(caso.arquivo, caso.tipo, caso.senha);
    // For loader failures the exact text is not pinned. It only has to be non-empty and differ
    // from both "OK" and the not-found text.
    if (caso.esperado.empty()) {
      EXPECT_NE(resultado, "OK") << caso.arquivo;
      EXPECT_NE(resultado, "Arquivo não encontrado") << caso.arquivo;
      EXPECT_FALSE(resultado.empty()) << caso.arquivo;
    } else {
      EXPECT_EQ(resultado, caso.esperado) << caso.arquivo;
    }
  }

  // On the page: the message label and the mark, Santander's own texts, and a
  // change clearing the message until the field is left.
  auto j = Abrir();
  auto& c = j->c();
  c.Campo("Itau", "ArqChavePrivada").SetText(d + "chave.pem");
  c.Campo("Itau", "ArqCertificado").SetText(d + "falta.pem");
  // Santander's empty PFX field reports "Arquivo não informado", which differs from the "Arquivo
  // não especificado" that ConferirArquivo returns for a blank name.
  c.Campo("Santander", "ArqCertificadoPFX").SetText("");
  c.Campo("Bradesco", "ArqPFX").SetText(d + "cert.pfx");
  c.Campo("Bradesco", "SenhaPFX").SetText("senha-pfx");
  // VerificarCampos runs every file check at once and fills each field's message label and mark.
  j->config->VerificarCampos();
  EXPECT_EQ(c.Mensagem("Itau", "ArqChavePrivada")->Caption(), "OK");
  EXPECT_FALSE(c.Marca("Itau", "ArqChavePrivada")->Visible());
  EXPECT_EQ(c.Mensagem("Itau", "ArqCertificado")->Caption(), "Arquivo não encontrado");
  EXPECT_TRUE(c.Marca("Itau", "ArqCertificado")->Visible());
  EXPECT_EQ(c.Mensagem("Santander", "ArqCertificadoPFX")->Caption(), "Arquivo não informado");
  EXPECT_EQ(c.Mensagem("Bradesco", "ArqPFX")->Caption(), "OK");
  c.Campo("Santander", "ArqCertificadoPFX").SetText(d + "cert.pfx");
  // Typing a new path only clears the message; the check waits until the field is left.
  EXPECT_EQ(c.Mensagem("Santander", "ArqCertificadoPFX")->Caption(), "");
  Sair(j->form, c.Campo("Santander", "ArqCertificadoPFX"));
  // With the file present but the PFX password empty, the message asks for the password.
  EXPECT_EQ(c.Mensagem("Santander", "ArqCertificadoPFX")->Caption(), "Senha do Certificado PFX não informada");
  c.Campo("Santander", "SenhaCertificadoPFX").SetText("senha-pfx");
  // Once the password is filled, leaving the PFX field again rechecks it with that password, and
  // it passes.
  Sair(j->form, c.Campo("Santander", "ArqCertificadoPFX"));
  EXPECT_EQ(c.Mensagem("Santander", "ArqCertificadoPFX")->Caption(), "OK");
  EXPECT_FALSE(c.Marca("Santander", "ArqCertificadoPFX")->Visible());
}

TEST_F(VerificacoesTest, EnvironmentEnablesItauFilesAndSicoobSandboxToken) {
  auto j = Abrir();
  auto& c = j->c();
  struct Caso {
    int ambiente;
    bool itauPeloOperador;
    bool itauNaVerificacao;
    bool tokenSicoob;
  };
  // The validation cases below name 0 test, 1 production and 2 pre-production. For 2 the two
  // columns disagree: the operator's selection leaves Itau's key and certificate page disabled,
  // and VerificarCampos enables it. The Sicoob sandbox token is enabled except in 1.
  const Caso casos[] = {{0, false, false, true}, {1, true, true, false}, {2, false, true, true}};
  for (const Caso& caso : casos) {
    c.cbxAmbiente->UserSelect(caso.ambiente);
    EXPECT_EQ(c.tsItauChaveCertificado->Enabled(), caso.itauPeloOperador) << caso.ambiente;
    // In every case here the homologation warning shows exactly when the Itau page is disabled.
    EXPECT_EQ(c.lbItauAvisoHomologacao->Visible(), !caso.itauPeloOperador) << caso.ambiente;
    EXPECT_EQ(c.Campo("Sicoob", "TokenSandbox").Enabled(), caso.tokenSicoob) << caso.ambiente;
    j->config->VerificarCampos();
    EXPECT_EQ(c.tsItauChaveCertificado->Enabled(), caso.itauNaVerificacao) << caso.ambiente;
    EXPECT_EQ(c.lbItauAvisoHomologacao->Visible(), !caso.itauNaVerificacao) << caso.ambiente;
  }
}

TEST_F(VerificacoesTest, BancoDoBrasilCertificatesOnlyForVersion2) {
  auto j = Abrir();
  auto& c = j->c();
  EXPECT_FALSE(c.pBBCertificados->Visible());
  // Only index 1 of the API version combo shows the certificate panel; going back to 0 hides it.
  c.cbxBBVersaoAPI->UserSelect(1);
  EXPECT_TRUE(c.pBBCertificados->Visible());
  c.cbxBBVersaoAPI->UserSelect(0);
  EXPECT_FALSE(c.pBBCertificados->Visible());
}

TEST_F(VerificacoesTest, ValidationStopsOnTheFirstProblemWithItsPage) {
  struct Caso {
    const char* nome;
    int indice;
    int ambiente;
    const char* clientId;
    const char* aviso;  // nullptr: passes
  };
  // Index 2 opens the Itaú page and index 3 another PSP, whose validation ignores the Itau fields.
  // Credentials are checked before files, and missing files are accepted only in environment 0.
  const Caso casos[] = {
      {"Itaú sem credenciais", 2, 0, "abc", "Favor configurar as credenciais de acesso ao Itaú"},
      {"Itaú em produção sem arquivos", 2, 1, kChaveAleatoria, "Favor configurar a Chave Privada e Certificado"},
      {"Itaú em pré-produção sem arquivos", 2, 2, kChaveAleatoria, "Favor configurar a Chave Privada e Certificado"},
      {"Itaú em teste sem arquivos", 2, 0, kChaveAleatoria, nullptr},
      {"outro PSP ignora o Itaú", 3, 1, "abc", nullptr},
  };
  for (const Caso& caso : casos) {
    // Mensagens keeps growing across the loop, so the count before this case is taken and the
    // earlier messages are erased below.
    const std::size_t antes = Mensagens().size();
    auto j = Abrir(caso.indice);
    auto& c = j->c();
    RecebedorValido(c);
    c.cbxAmbiente->SetItemIndex(caso.ambiente);
    c.Campo("Itau", "ClientID").SetText(caso.clientId);
    c.Campo("Itau", "ClientSecret").SetText(kOutraAleatoria);
    // The private-key path is always blank, so only the environment decides whether the file rule
    // fires.
    c.Campo("Itau", "ArqChavePrivada").SetText("");
    j->config->VerificarCampos();
    const bool passou = j->config->ValidarConfiguracao();
    EXPECT_EQ(passou, caso.aviso == nullptr) << caso.nome;
    std::vector<std::string> mensagens = Mensagens();
    mensagens.erase(mensagens.begin(), mensagens.begin() + static_cast<std::ptrdiff_t>(antes));
    if (!caso.aviso) {
      EXPECT_TRUE(mensagens.empty()) << caso.nome;
      continue;
    }
    // Exactly one warning: validation stops at the first problem and shows that problem's page.
    EXPECT_THAT(mensagens, ElementsAre(caso.aviso)) << caso.nome;
    EXPECT_EQ(j->pgPrincipal->ActivePage(), j->tsConfiguracao) << caso.nome;
    EXPECT_EQ(c.pgConfiguracao->ActivePage(), c.tsPSPs) << caso.nome;
    EXPECT_EQ(c.pgPSPs->ActivePage()->Caption(), "Itaú") << caso.nome;
    // The Itau sub-page brought forward holds the failing field: credentials for the "abc"
    // ClientID, the key and certificate page otherwise.
    EXPECT_EQ(c.pgItau->ActivePage(), caso.clientId == std::string("abc") ? c.tsItauCredenciais
                                                                          : c.tsItauChaveCertificado)
        << caso.nome;
  }
}

TEST_F(VerificacoesTest, ReceiverMarksComeBeforeThePSPChecks) {
  auto j = Abrir(2);
  j->c().edtRecebedorNome->SetText("Loja Exemplo");
  // Only the name is set and the empty CEP stays marked. The receiver rule fails first with the
  // generic message, and the PIX page is shown rather than the PSP page.
  EXPECT_FALSE(j->config->ValidarConfiguracao()) << "CEP still empty";
  EXPECT_THAT(Mensagens(), ElementsAre("Favor configurar os campos sinalizados"));
  EXPECT_EQ(j->c().pgConfiguracao->ActivePage(), j->c().tsPIX);
}

}  // namespace
}  // namespace norvex::pix::testing
