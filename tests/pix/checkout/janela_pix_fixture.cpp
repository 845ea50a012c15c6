/*
 * Runs the Pix window tests against one PSP sandbox shared by the whole suite. SetUpTestSuite
 * starts the sandbox and points the provider hosts at it, and TearDownTestSuite undoes both. Each
 * test gets a fresh working folder under the temp directory, made current so the lumeno_psp.ini
 * that GravarIni writes is found there, and a headless renderer installed in the application. The
 * sandbox journal is cleared for each test, so Pedidos sees only that test's requests, while
 * Mensagens reads the dialogs the renderer recorded.
 */
#include "janela_pix_fixture.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "janela_pix_ini.h"
#include "pix/client/psp/provider_hosts.h"
#include "platform/ui/application.h"

namespace norvex::pix::testing {

// Static, so one sandbox, with its certificates and port, serves every test of the suite; it is
// null again after TearDownTestSuite.
sim::PspSandbox* JanelaPixTest::sandbox_ = nullptr;

void JanelaPixTest::SetUpTestSuite() {
  sandbox_ = new sim::PspSandbox();
  sandbox_->Start();
  RedirectProvidersToSandbox(sandbox_->BaseUrl());
}

void JanelaPixTest::TearDownTestSuite() {
  // Provider hosts are reset before the sandbox is deleted, so no redirect is left pointing at a
  // server that is gone.
  ResetProviderHosts();
  delete sandbox_;
  sandbox_ = nullptr;
}

void JanelaPixTest::SetUp() {
  sandbox_->ClearJournal();
  pastaAnterior_ = std::filesystem::current_path();
  // A random number in the name keeps folders of separate runs apart; TearDown removes the folder.
  pasta_ = std::filesystem::temp_directory_path() / ("norvex-janela-pix-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(pasta_);
  // The previous folder was saved first, because TearDown must restore it before it can remove
  // this one.
  std::filesystem::current_path(pasta_);
  // Protected secrets use a key of their own, kept in the test's folder.
  setenv("XDG_CONFIG_HOME", (pasta_ / "config").c_str(), 1);
  auto renderer = std::make_unique<ui::HeadlessRenderer>();
  // A raw pointer kept for the helpers while the application owns the renderer; after TearDown
  // detaches the renderer, ui_ must not be used.
  ui_ = renderer.get();
  ui::Application().SetRenderer(std::move(renderer));
  ui::Application().SetClock(std::make_unique<ui::VirtualClock>(1000));
}

void JanelaPixTest::TearDown() {
  if (pasta_.empty()) return;  // skipped before SetUp
  ui::Application().SetRenderer(nullptr);
  std::filesystem::current_path(pastaAnterior_);
  std::filesystem::remove_all(pasta_);
}

void JanelaPixTest::GravarIni(const std::string& extra, const sim::PspSandbox* sandbox,
                              const std::string& arquivoCA) {
  // An empty arquivoCA falls back to the sandbox's own CA file; extra is written after the
  // generated sections.
  if (!sandbox) sandbox = sandbox_;
  std::ofstream ini(pasta_ / "lumeno_psp.ini", std::ios::binary);
  ini << IniDaLojaNoSandbox({.arquivoCA = arquivoCA.empty() ? sandbox->CaFile().string() : arquivoCA,
                             .clientId = sandbox->Options().clientId,
                             .clientSecret = sandbox->Options().clientSecret,
                             .certificado = sandbox->ClientCertificateFile().string(),
                             .chavePrivada = sandbox->ClientKeyFile().string(),
                             .arquivoLog = (pasta_ / "pix.log").string()})
      << extra;
}

ChamadaPix JanelaPixTest::Venda(double valor, int venda, int indice) {
  // A sale call with the given value, sale number and PSP index, and Parametro fixed to "?".
  return {.Opcao = "venda", .Valor = valor, .IndicePSP = indice, .NumeroVenda = venda, .Parametro = "?"};
}

std::vector<sim::JournalEntry> JanelaPixTest::Pedidos(const std::string& parte, const std::string& metodo) {
  std::vector<sim::JournalEntry> encontrados;
  for (const sim::JournalEntry& e : sandbox_->Journal())
    if (e.path.find(parte) != std::string::npos && (metodo.empty() || e.method == metodo)) encontrados.push_back(e);
  return encontrados;
}

std::vector<std::string> JanelaPixTest::Mensagens() const {
  std::vector<std::string> textos;
  for (const ui::DialogRecord& d : ui_->Scripted().Shown()) textos.push_back(d.Text);
  return textos;
}

bool JanelaPixTest::MostrouMensagem(const std::string& trecho) const {
  // A substring of any dialog text is enough; the order of the dialogs does not matter.
  for (const std::string& texto : Mensagens())
    if (texto.find(trecho) != std::string::npos) return true;
  return false;
}

std::string JanelaPixTest::LerArquivo(const std::filesystem::path& arquivo) const {
  // Read in binary so CR LF line ends come back unchanged; a file that cannot be read yields an
  // empty string.
  std::ifstream in(arquivo, std::ios::binary);
  std::stringstream conteudo;
  conteudo << in.rdbuf();
  return conteudo.str();
}

}  // namespace norvex::pix::testing
