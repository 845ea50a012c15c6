// The certificate and key tools through config_pix: the C host program,
// copied into the shop's folder (so that folder is the host program's
// folder, where bare file names live), loads the shared library and opens
// the settings window on the headless renderer, answered by script on a
// virtual clock. PFX files are made here; Itaú's certificate calls go to a
// PSP sandbox running in this test.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "platform/crypto/certificate_authority.h"
#include "platform/crypto/keys.h"
#include "platform/crypto/signing_request.h"
#include "sim/psp/sandbox.h"

namespace {

using norvex::testing::ProgramRun;
using norvex::testing::RunProgram;
namespace crypto = norvex::crypto;
namespace fs = std::filesystem;

constexpr char kClientId[] = "3f1c2b7a-9d4e-4a61-8b2c-5e6f7a8b9c0d";
constexpr char kSegredoNovo[] = "a1b2c3d4-e5f6-4a7b-8c9d-0e1f2a3b4c5d";    // the sandbox hands it with the certificate
constexpr char kSegredoAntigo[] = "0f0e0d0c-0b0a-4909-8807-060504030201";  // what the settings held before

std::string Ler(const fs::path& arquivo) {
  std::ifstream in(arquivo, std::ios::binary);
  std::stringstream conteudo;
  conteudo << in.rdbuf();
  return conteudo.str();
}

fs::perms Permissoes(const fs::path& arquivo) { return fs::status(arquivo).permissions() & fs::perms::all; }
constexpr fs::perms kSoDono = fs::perms::owner_read | fs::perms::owner_write;

// Every line of a written file ends with CR LF.
bool SoCRLF(const std::string& texto) {
  for (std::size_t i = 0; i < texto.size(); ++i)
    if (texto[i] == '\n' && (i == 0 || texto[i - 1] != '\r')) return false;
  return !texto.empty() && texto.back() == '\n';
}

// A script whose steps come one virtual second apart, ending with ESC.
class Roteiro {
 public:
  explicit Roteiro(std::string respostas) : texto_(std::move(respostas)) {}
  Roteiro& Pagina(const std::string& controle, int indice) {
    return Item("select=" + controle + ":" + std::to_string(indice));
  }
  Roteiro& Clicar(const std::string& controle) { return Item("click=" + controle); }
  Roteiro& Digitar(const std::string& controle, const std::string& texto) {
    return Item("text=" + controle + ":" + texto);
  }
  std::string Texto() const { return texto_ + ";esc=" + std::to_string(segundo_ + 1); }

 private:
  Roteiro& Item(const std::string& item) {
    texto_ += ";" + item + "@" + std::to_string(++segundo_);
    return *this;
  }
  std::string texto_;
  int segundo_ = 0;
};

class CertificadosPeloHost : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    norvex::sim::SandboxOptions opcoes;
    opcoes.clientId = kClientId;
    opcoes.clientSecret = kSegredoNovo;
    sandbox_ = new norvex::sim::PspSandbox(opcoes);
    sandbox_->Start();
  }
  static void TearDownTestSuite() {
    delete sandbox_;
    sandbox_ = nullptr;
  }
  void SetUp() override {
    pasta_ = fs::temp_directory_path() / ("norvex-certificados-" + std::to_string(std::random_device{}()));
    fs::create_directories(pasta_);
    fs::copy_file(HOST_C_PATH, pasta_ / "host_c");
    sandbox_->ClearJournal();
    GravarIni();
  }
  void TearDown() override { fs::remove_all(pasta_); }

  // Settings of a shop in production (the Itaú tools are enabled there)
  // whose name is given in the ANSI code page.
  void GravarIni(const std::string& nomeAnsi = "Padaria S\xE3o Jo\xE3o Ltda.") {
    std::ofstream(pasta_ / "lumeno_psp.ini", std::ios::binary)
        << "[Recebedor]\r\nNome=" << nomeAnsi << "\r\nCEP=01310-100\r\nCidade=Sao Paulo\r\nUF=SP\r\n"
        << "[PIX]\r\nPSP=2\r\nAmbiente=1\r\nTimeOut=20000\r\nArquivoCA=" << sandbox_->CaFile().string() << "\r\n"
        << "[Log]\r\nArquivo=" << (pasta_ / "pix.log").string() << "\r\nNivel=4\r\n"
        << "[Itau]\r\nClientID=" << kClientId << "\r\nClientSecret=" << kSegredoAntigo << "\r\n";
  }

  ProgramRun ConfigPix(const Roteiro& roteiro, const std::string& arquivoEscolhido = {}) {
    std::string script = roteiro.Texto();
    if (!arquivoEscolhido.empty()) script = "file=" + arquivoEscolhido + ";" + script;
    const std::string comando = "cd '" + pasta_.string() + "' && XDG_CONFIG_HOME='" + (pasta_ / "config").string() +
                                "' NORVEX_UI=headless NORVEX_UI_CLOCK=virtual NORVEX_UI_SCRIPT='" + script +
                                "' NORVEX_PSP_SANDBOX='" + sandbox_->BaseUrl() + "' exec ./host_c --lib '" +
                                NORVEX_LIBRARY_PATH + "' config-pix";
    ProgramRun run = RunProgram({"/bin/sh", "-c", comando});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("config_pix -> 1"), std::string::npos) << run.output;
    return run;
  }

  // A PFX with a new key and certificate, written in the shop's folder.
  crypto::Credentials GravarPFX(const std::string& nome, const std::string& senha) {
    static const crypto::CertificateAuthority ca = crypto::CertificateAuthority::Create("Banco de teste");
    crypto::CertificateProfile perfil;
    perfil.subject.commonName = "loja";
    perfil.use = crypto::CertificateUse::Client;
    crypto::Credentials c = ca.Issue(perfil);
    std::ofstream(pasta_ / nome, std::ios::binary) << crypto::CredentialsToPfx(c, senha);
    return c;
  }

  static bool Mostrou(const ProgramRun& run, const std::string& texto) {
    return run.output.find(texto) != std::string::npos;
  }
  std::string Ini() const { return Ler(pasta_ / "lumeno_psp.ini"); }

  static inline norvex::sim::PspSandbox* sandbox_ = nullptr;
  fs::path pasta_;
};

bool MesmaChave(const crypto::PrivateKey& chave, const std::string& certificadoPem) {
  return crypto::KeyMatchesCertificate(chave, crypto::LoadCertificate(certificadoPem));
}

TEST_F(CertificadosPeloHost, SantanderPfxBecomesAnOwnerOnlyPemFile) {
  const crypto::Credentials pfx = GravarPFX("santander.pfx", "s3nh@");
  const ProgramRun run = ConfigPix(Roteiro("confirm=ok")
                                       .Pagina("pgConfiguracao", 1)
                                       .Pagina("pgPSPs", 3)
                                       .Pagina("pgSantander", 1)
                                       .Clicar("sbSantanderExtrairCertificadoPFX")
                                       .Digitar("edtSantanderExtrairCertificadoSenhaPFX", "s3nh@")
                                       .Clicar("btSantanderExtrairPEM"),
                                   (pasta_ / "santander.pfx").string());
  EXPECT_TRUE(Mostrou(run, "Arquivo PEM gerado em: SantanderCertificado.pem")) << run.output;
  const std::string pem = Ler(pasta_ / "SantanderCertificado.pem");
  EXPECT_TRUE(SoCRLF(pem)) << pem;
  EXPECT_EQ(crypto::CertificateToDer(crypto::LoadCertificate(pem)), crypto::CertificateToDer(pfx.certificate));
  EXPECT_EQ(Permissoes(pasta_ / "SantanderCertificado.pem"), kSoDono);
}

TEST_F(CertificadosPeloHost, SantanderWithAWrongPasswordOrNoPfxWritesNothing) {
  GravarPFX("santander.pfx", "certa");
  const struct {
    std::string escolhido, senha, mensagem;
  } casos[] = {
      {(pasta_ / "santander.pfx").string(), "errada", "PFX"},  // the toolkit's message, in an error dialog
      {(pasta_ / "falta.pfx").string(), "certa", "Arquivo PFX não informado/existe"},
  };
  for (const auto& caso : casos) {
    const ProgramRun run = ConfigPix(Roteiro("confirm=ok")
                                         .Pagina("pgConfiguracao", 1)
                                         .Pagina("pgPSPs", 3)
                                         .Pagina("pgSantander", 1)
                                         .Clicar("sbSantanderExtrairCertificadoPFX")
                                         .Digitar("edtSantanderExtrairCertificadoSenhaPFX", caso.senha)
                                         .Clicar("btSantanderExtrairPEM"),
                                     caso.escolhido);
    EXPECT_TRUE(Mostrou(run, "dialog \"Erro\"")) << run.output;
    EXPECT_TRUE(Mostrou(run, caso.mensagem)) << run.output;
    EXPECT_FALSE(Mostrou(run, "Arquivo PEM gerado em")) << run.output;
    EXPECT_FALSE(fs::exists(pasta_ / "SantanderCertificado.pem"));
  }
}

TEST_F(CertificadosPeloHost, SicoobPfxBecomesKeyAndCertificateThatTheSettingsKeep) {
  const crypto::Credentials pfx = GravarPFX("sicoob.p12", "1234");
  const ProgramRun run = ConfigPix(Roteiro("confirm=ok")
                                       .Pagina("pgConfiguracao", 1)
                                       .Pagina("pgPSPs", 5)
                                       .Pagina("pgSicoob", 1)
                                       .Clicar("btSicoobExtrairChaveCertificadoArqPFX")
                                       .Digitar("edtSicoobExtrairChaveCertificadoSenhaPFX", "1234")
                                       .Clicar("btSicoobExtrairChaveCertificado")
                                       .Clicar("btSalvarParametros"),
                                   (pasta_ / "sicoob.p12").string());
  EXPECT_TRUE(Mostrou(run, "- Chave Privada gerada em: SicoobChavePrivada.key\r\n- Certificado PEM gerado em: "
                           "SicoobCertificado.pem"))
      << run.output;
  const std::string chave = Ler(pasta_ / "SicoobChavePrivada.key");
  const std::string certificado = Ler(pasta_ / "SicoobCertificado.pem");
  EXPECT_TRUE(SoCRLF(chave));
  EXPECT_TRUE(SoCRLF(certificado));
  EXPECT_TRUE(MesmaChave(crypto::LoadPrivateKey(chave), certificado));
  EXPECT_EQ(crypto::CertificateToDer(crypto::LoadCertificate(certificado)), crypto::CertificateToDer(pfx.certificate));
  EXPECT_EQ(Permissoes(pasta_ / "SicoobChavePrivada.key"), kSoDono);
  EXPECT_EQ(Permissoes(pasta_ / "SicoobCertificado.pem"), kSoDono);
  const std::string ini = Ini();
  EXPECT_NE(ini.find("ArqChavePrivada=SicoobChavePrivada.key"), std::string::npos) << ini;
  EXPECT_NE(ini.find("ArqCertificado=SicoobCertificado.pem"), std::string::npos) << ini;
}

TEST_F(CertificadosPeloHost, SicrediKeyAndRequestNameTheShopAndTheEmail) {
  const ProgramRun run = ConfigPix(Roteiro("confirm=yes")
                                       .Pagina("pgConfiguracao", 1)
                                       .Pagina("pgPSPs", 4)
                                       .Pagina("pgSicredi", 1)
                                       .Clicar("btSicrediGerarChavePrivada")
                                       .Digitar("edtSicrediGerarCSREmail", "pix@padaria.com.br")
                                       .Clicar("btSicrediGerarCSR"));
  const std::string chave = Ler(pasta_ / "SicrediChavePrivada.key");
  const std::string csr = Ler(pasta_ / "SicrediCertificado.csr");
  ASSERT_FALSE(chave.empty()) << run.output;
  ASSERT_FALSE(csr.empty()) << run.output;
  EXPECT_TRUE(SoCRLF(chave));
  EXPECT_TRUE(SoCRLF(csr));
  EXPECT_EQ(Permissoes(pasta_ / "SicrediChavePrivada.key"), kSoDono);
  EXPECT_EQ(Permissoes(pasta_ / "SicrediCertificado.csr"), kSoDono);
  EXPECT_EQ(EVP_PKEY_get_bits(crypto::LoadPrivateKey(chave).Get()), 2048);
  const std::string assunto = crypto::SigningRequestSubject(csr);
  for (const char* parte : {"CN = api-pix-PadariaSaoJoaoLtda",
                            "O = Confederacao Interestadual das Cooperativas Ligadas ao Sicredi",
                            "OU = API PIX Sicredi", "L = Porto Alegre", "ST = Rio Grande do Sul", "C = BR",
                            "emailAddress = pix@padaria.com.br"})
    EXPECT_NE(assunto.find(parte), std::string::npos) << parte << " in " << assunto;
  EXPECT_EQ(std::count(assunto.begin(), assunto.end(), '='), 7) << assunto;
  // The request is for the key written beside it, signed with SHA-256.
  std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(csr.data(), static_cast<int>(csr.size())), BIO_free);
  std::unique_ptr<X509_REQ, decltype(&X509_REQ_free)> req(PEM_read_bio_X509_REQ(bio.get(), nullptr, nullptr, nullptr),
                                                          X509_REQ_free);
  ASSERT_TRUE(req);
  EXPECT_EQ(EVP_PKEY_eq(X509_REQ_get0_pubkey(req.get()), crypto::LoadPrivateKey(chave).Get()), 1);
  EXPECT_EQ(X509_REQ_get_signature_nid(req.get()), NID_sha256WithRSAEncryption);
  EXPECT_FALSE(Mostrou(run, "Erro")) << run.output;
}

TEST_F(CertificadosPeloHost, DecliningTheOverwriteLeavesTheOldKeyAndRequest) {
  const struct {
    const char* arquivo;
    int pagina;
    std::vector<std::pair<std::string, int>> subPaginas;
    const char* botao;
    const char* pergunta;
  } casos[] = {
      {"SicrediChavePrivada.key", 4, {{"pgSicredi", 1}}, "btSicrediGerarChavePrivada",
       "Chave Privada já existe, deseja realmente sobreescrecer ?"},
      {"SicrediCertificado.csr", 4, {{"pgSicredi", 1}}, "btSicrediGerarCSR",
       "Certificado CSR já existe, deseja realmente sobreescrecer ?"},
      {"ItauChavePrivada.pem", 2, {{"pgItau", 1}, {"pgPSPItauChaveCertificado", 1}}, "btItauGerarChavePrivada",
       "A chave já existe, deseja realmente sobreescrecer ?"},
  };
  for (const auto& caso : casos) {
    const std::string antiga = "-----BEGIN PRIVATE KEY-----\r\nantiga\r\n-----END PRIVATE KEY-----\r\n";
    std::ofstream(pasta_ / caso.arquivo, std::ios::binary) << antiga;
    Roteiro roteiro("confirm=no");
    roteiro.Pagina("pgConfiguracao", 1).Pagina("pgPSPs", caso.pagina);
    for (const auto& [controle, indice] : caso.subPaginas) roteiro.Pagina(controle, indice);
    const ProgramRun run = ConfigPix(roteiro.Clicar(caso.botao));
    EXPECT_TRUE(Mostrou(run, std::string(caso.pergunta) + " -> 7")) << run.output;  // answered No
    EXPECT_EQ(Ler(pasta_ / caso.arquivo), antiga) << caso.arquivo;
    fs::remove(pasta_ / caso.arquivo);
  }
}

TEST_F(CertificadosPeloHost, SicoobAsksBeforeReplacingAKeyAndDecliningWritesNothing) {
  GravarPFX("sicoob.p12", "1234");
  const std::string antiga = "-----BEGIN PRIVATE KEY-----\r\nantiga\r\n-----END PRIVATE KEY-----\r\n";
  std::ofstream(pasta_ / "SicoobChavePrivada.key", std::ios::binary) << antiga;
  const ProgramRun run = ConfigPix(Roteiro("confirm=no")
                                       .Pagina("pgConfiguracao", 1)
                                       .Pagina("pgPSPs", 5)
                                       .Pagina("pgSicoob", 1)
                                       .Clicar("btSicoobExtrairChaveCertificadoArqPFX")
                                       .Digitar("edtSicoobExtrairChaveCertificadoSenhaPFX", "1234")
                                       .Clicar("btSicoobExtrairChaveCertificado"),
                                   (pasta_ / "sicoob.p12").string());
  EXPECT_TRUE(Mostrou(run, "Chave Privada já existe, deseja realmente sobreescrecer ? -> 7")) << run.output;
  EXPECT_EQ(Ler(pasta_ / "SicoobChavePrivada.key"), antiga);
  EXPECT_FALSE(fs::exists(pasta_ / "SicoobCertificado.pem"));
  EXPECT_FALSE(Mostrou(run, "gerada em")) << run.output;
}

TEST_F(CertificadosPeloHost, PickedFilesAreKeptBareOnlyInTheHostProgramsFolder) {
  const fs::path fora = pasta_.string() + "-fora";
  fs::create_directories(fora);
  const struct {
    fs::path escolhido;
    std::string guardado;
  } casos[] = {
      {pasta_ / "bradesco.pfx", "ArqPFX=bradesco.pfx"},
      {fora / "bradesco.pfx", "ArqPFX=" + (fora / "bradesco.pfx").string()},
  };
  for (const auto& caso : casos) {
    const ProgramRun run = ConfigPix(Roteiro("confirm=ok")
                                         .Pagina("pgConfiguracao", 1)
                                         .Pagina("pgPSPs", 8)
                                         .Clicar("sbBradescoAcharPFX")
                                         .Clicar("btSalvarParametros"),
                                     caso.escolhido.string());
    const std::string ini = Ini();
    EXPECT_NE(ini.find("[Bradesco]"), std::string::npos) << run.output;
    EXPECT_NE(ini.find(caso.guardado + "\r\n"), std::string::npos) << ini;
  }
  fs::remove_all(fora);
}

TEST_F(CertificadosPeloHost, ItauKeyCertificateAndRenewalAgainstTheSandbox) {
  const ProgramRun run = ConfigPix(Roteiro("confirm=yes")
                                       .Pagina("pgConfiguracao", 1)
                                       .Pagina("pgPSPs", 2)
                                       .Pagina("pgItau", 1)
                                       .Pagina("pgPSPItauChaveCertificado", 1)
                                       .Clicar("btItauGerarChavePrivada")
                                       .Pagina("pgItauPassos", 1)
                                       .Digitar("mItauTokenTemporario", "token-do-portal")
                                       .Clicar("btItauSolicitarCertificado")
                                       .Pagina("pgPSPItauChaveCertificado", 2)
                                       .Clicar("btItauRenovarCertificado")
                                       .Clicar("btSalvarParametros"));
  EXPECT_FALSE(Mostrou(run, "dialog \"Erro\"")) << run.output;
  const fs::path arquivoChave = pasta_ / "ItauChavePrivada.pem";
  const std::string chavePem = Ler(arquivoChave);
  ASSERT_FALSE(chavePem.empty()) << run.output;
  const crypto::PrivateKey chave = crypto::LoadPrivateKey(chavePem);
  EXPECT_EQ(EVP_PKEY_get_bits(chave.Get()), 2048);
  EXPECT_EQ(Permissoes(arquivoChave), kSoDono);

  // First certificate: sent with the portal's token, written without the
  // secret line; the secret went to the settings.
  const std::string certificado = Ler(pasta_ / "ItauCertificado.pem");
  EXPECT_TRUE(SoCRLF(certificado));
  EXPECT_EQ(certificado.find("Secret"), std::string::npos) << certificado;
  EXPECT_TRUE(MesmaChave(chave, certificado));
  EXPECT_EQ(crypto::LoadCertificate(certificado).CommonName(), kClientId);
  EXPECT_EQ(Permissoes(pasta_ / "ItauCertificado.pem"), kSoDono);
  std::vector<norvex::sim::JournalEntry> solicitacoes, renovacoes, tokens;
  for (const auto& e : sandbox_->Journal()) {
    if (e.path.find("/certificado/solicitacao") != std::string::npos) solicitacoes.push_back(e);
    if (e.path.find("/certificado/renovacao") != std::string::npos) renovacoes.push_back(e);
    if (e.path.find("/as/token.oauth2") != std::string::npos) tokens.push_back(e);
  }
  ASSERT_EQ(solicitacoes.size(), 1u);
  EXPECT_EQ(solicitacoes[0].Header("Authorization"), "Bearer token-do-portal");
  EXPECT_EQ(solicitacoes[0].status, 200);

  // Renewal: a token for the secret just received, and both calls made with
  // the new certificate as TLS client credential.
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_EQ(tokens[0].status, 200) << tokens[0].body.size();
  EXPECT_TRUE(tokens[0].clientCertificate);
  ASSERT_EQ(renovacoes.size(), 1u);
  EXPECT_EQ(renovacoes[0].status, 200);
  EXPECT_TRUE(renovacoes[0].clientCertificate);
  const std::string novo = Ler(pasta_ / "ItauCertificadoNovo.pem");
  EXPECT_TRUE(MesmaChave(chave, novo));
  EXPECT_EQ(Permissoes(pasta_ / "ItauCertificadoNovo.pem"), kSoDono);

  // The secret is kept protected, and neither logged nor shown.
  const std::string ini = Ini();
  EXPECT_NE(ini.find("[Itau]"), std::string::npos);
  EXPECT_EQ(ini.find(kSegredoNovo), std::string::npos) << ini;
  EXPECT_EQ(ini.find(kSegredoAntigo), std::string::npos) << "replaced";
  const std::string log = Ler(pasta_ / "pix.log");
  EXPECT_NE(log.find("certificado/solicitacao"), std::string::npos) << "the log was written at level 4";
  EXPECT_EQ(log.find(kSegredoNovo), std::string::npos) << log;
  EXPECT_FALSE(Mostrou(run, kSegredoNovo));
}

TEST_F(CertificadosPeloHost, ItauRequestWaitsForAKeyAndForTheTemporaryToken) {
  const ProgramRun run = ConfigPix(Roteiro("confirm=yes")
                                       .Pagina("pgConfiguracao", 1)
                                       .Pagina("pgPSPs", 2)
                                       .Pagina("pgItau", 1)
                                       .Pagina("pgPSPItauChaveCertificado", 1)
                                       .Pagina("pgItauPassos", 1)
                                       .Clicar("btItauSolicitarCertificado")  // no key yet
                                       .Pagina("pgPSPItauChaveCertificado", 1)
                                       .Clicar("btItauGerarChavePrivada")
                                       .Pagina("pgItauPassos", 1)
                                       .Clicar("btItauSolicitarCertificado"));  // no token
  const auto chave = run.output.find("Favor configurar a Chave Privada");
  const auto token = run.output.find("Favor informar o Token temporário");
  ASSERT_NE(chave, std::string::npos) << run.output;
  ASSERT_NE(token, std::string::npos) << run.output;
  EXPECT_LT(chave, token);
  EXPECT_TRUE(fs::exists(pasta_ / "ItauChavePrivada.pem"));
  EXPECT_FALSE(fs::exists(pasta_ / "ItauCertificado.pem"));
  for (const auto& e : sandbox_->Journal()) EXPECT_EQ(e.path.find("/certificado/"), std::string::npos) << e.path;
}

}  // namespace
