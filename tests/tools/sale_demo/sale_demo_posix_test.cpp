// sale_demo as a user runs it: the Pix sale against a PSP sandbox started
// here, the card sale through the stand-in PayGo Web library, judged by the
// exit code and by what the operator reads.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "sim/psp/sandbox.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// exitCode stays -1 when popen fails or the program does not exit normally, for example when a
// signal kills it.
struct Result {
  int exitCode = -1;
  std::string output;  // stdout and stderr
};

// Wraps paths in single quotes so the shell keeps those with spaces as one word.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }

class SaleDemoTest : public ::testing::Test {
 public:
  // Both sandboxes live for the whole suite and require a client certificate. The first reports
  // payment after one consultation, which is what the main test's "consulta 1/361 (CONCLUIDA)"
  // relies on. The second reuses the options with 0, and the case that polls it expects the charge
  // still ATIVA at its last consultation.
  static void SetUpTestSuite() {
    norvex::sim::SandboxOptions o;
    o.requireClientCertificate = true;
    o.payAfterConsultations = 1;
    paying_ = new norvex::sim::PspSandbox(o);
    paying_->Start();
    o.payAfterConsultations = 0;
    neverPaying_ = new norvex::sim::PspSandbox(o);
    neverPaying_->Start();
  }
  static void TearDownTestSuite() {
    delete paying_;
    delete neverPaying_;
  }
  // The Pix options a user copies from what the sandbox prints.
  static std::string PixOptions(const norvex::sim::PspSandbox& sandbox, bool withCa = true) {
    // withCa false leaves out --ca, so a case can check that the sandbox's certificate is refused
    // without the test CA.
    std::string options = " --sandbox " + sandbox.BaseUrl() + " --certificado " +
                          Quoted(sandbox.ClientCertificateFile().string()) + " --chave " +
                          Quoted(sandbox.ClientKeyFile().string()) + " --intervalo 20";
    if (withCa) options += " --ca " + Quoted(sandbox.CaFile().string());
    return options;
  }

  static norvex::sim::PspSandbox* paying_;
  static norvex::sim::PspSandbox* neverPaying_;

 protected:
  // Each test gets its own randomly named folder, so sale files and driver settings from one run
  // never reach the next.
  void SetUp() override {
    std::random_device random;
    dir_ = std::filesystem::temp_directory_path() / ("norvex_sale_demo_" + std::to_string(random()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  // Runs the program in the test's folder, with the user settings of the
  // PayGo Web driver kept there too.
  Result Run(const std::string& scenario, const std::string& options) const {
    // Unsetting NORVEX_PSP_SANDBOX leaves the sandbox to the options alone. XDG_CONFIG_HOME keeps
    // the driver's user settings inside the test folder. NORVEX_PGWEB_CENARIO picks the card
    // scenario. 2>&1 sends stderr into the pipe, so failure messages reach Result.output.
    const std::string command = "cd " + Quoted(dir_.string()) + " && env -u NORVEX_PSP_SANDBOX XDG_CONFIG_HOME=" +
                                Quoted((dir_ / "config").string()) + " NORVEX_PGWEB_CENARIO=" + scenario + " " +
                                Quoted(NORVEX_SALE_DEMO) + " --pasta venda --pgweb " +
                                Quoted(NORVEX_PGWEB_STANDIN_DIR) + options + " 2>&1";
    Result result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.output.append(buffer, n);
    // pclose returns a wait status, not an exit code; only a normal exit sets exitCode.
    const int status = pclose(pipe);
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
  }

  std::filesystem::path dir_;
};

norvex::sim::PspSandbox* SaleDemoTest::paying_ = nullptr;
norvex::sim::PspSandbox* SaleDemoTest::neverPaying_ = nullptr;

TEST_F(SaleDemoTest, PixSaleAndCardSaleGoThrough) {
  // Clearing the journal first means the scan below sees only this run's requests.
  paying_->ClearJournal();
  // Neither --pix nor --cartao is given, and both sales are expected from this one run.
  const Result r = Run("credito", PixOptions(*paying_));
  ASSERT_EQ(r.exitCode, 0) << r.output;

  // Pix: the BR Code carries the charge's location at the sandbox; the charge
  // was created over mutual TLS and polled until paid.
  EXPECT_THAT(r.output, HasSubstr("Valor do PIX: R$ 12,34"));
  EXPECT_THAT(r.output, HasSubstr("Pix copia e cola:\n000201"));
  EXPECT_THAT(r.output, HasSubstr("127.0.0.1:" + std::to_string(paying_->Port()) + "/qr/v2/"));
  EXPECT_THAT(r.output, HasSubstr("Aguardando pagamento... consulta 1/361 (CONCLUIDA)"));
  EXPECT_THAT(r.output, HasSubstr("Pagamento recebido"));
  EXPECT_THAT(r.output, HasSubstr("Status: CONCLUIDA"));
  // The EndToEndId is "E" followed by 31 letters or digits, 32 characters in all.
  EXPECT_THAT(r.output, ::testing::ContainsRegex("EndToEndId: E[0-9A-Za-z]{31}\n"));
  bool createdWithCertificate = false;
  // Each matching POST overwrites the flag, so the last charge creation in the journal decides the
  // result.
  for (const auto& e : paying_->Journal())
    if (e.method == "POST" && e.path.ends_with("/inter/homologacao/pix/v2/cob"))
      createdWithCertificate = e.clientCertificate && e.status == 201;
  EXPECT_TRUE(createdWithCertificate);

  // Card: the operator dialogue is answered and shown, then the receipt.
  EXPECT_THAT(r.output, HasSubstr("Menu \"FORMA DE PAGAMENTO\":\n  1 - A VISTA\n  2 - PARCELADO LOJA\n  -> 1 - A VISTA"));
  EXPECT_THAT(r.output, HasSubstr("Campo \"TAXA DE SERVICO\" -> \"0\""));
  EXPECT_THAT(r.output, HasSubstr("Transação aprovada"));
  EXPECT_THAT(r.output, HasSubstr("COMPROVANTE DE TESTE"));
  EXPECT_THAT(r.output, HasSubstr("NSU: 654321\nRede: REDE\nCNPJ da credenciadora: 01.425.787/0001-04\n"));
  EXPECT_THAT(r.output, HasSubstr("Valor aprovado: R$ 12,34"));
  EXPECT_THAT(r.output, HasSubstr("sale_demo: vendas concluídas"));
}

// options is a function because the sandboxes are only created in SetUpTestSuite; the lambdas read
// paying_ and neverPaying_ when the test body calls them, after both are set.
struct Case {
  const char* name;
  const char* scenario;
  std::function<std::string()> options;
  int exitCode;
  std::vector<std::string> expected;
};

class SaleDemoCases : public SaleDemoTest, public ::testing::WithParamInterface<Case> {};

TEST_P(SaleDemoCases, EndsAsExpected) {
  const Case& c = GetParam();
  const Result r = Run(c.scenario, c.options());
  EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
  for (const auto& text : c.expected) EXPECT_THAT(r.output, HasSubstr(text));
  // A failing run must not print the completion message as well.
  if (c.exitCode != 0) {
    EXPECT_THAT(r.output, Not(HasSubstr("vendas concluídas")));
  }
}

// Test names come from Case.name. Exit code 1 marks a sale that failed; PixSemSandbox expects 2
// and the hint asking for --sandbox. In SandboxSemSuaCaNaoEConfiavel, "Erro HTTP: 0" appears
// because TLS fails before any HTTP status arrives.
INSTANTIATE_TEST_SUITE_P(
    Sales, SaleDemoCases,
    ::testing::Values(
        Case{"DebitoConfirmadoPeloOperador", "debito", [] { return std::string(" --cartao"); }, 0,
             {"Confirma a Transação ? -> Sim", "finalizada: tefstsSucessoManual", "NSU: 654321"}},
        Case{"CartaoNegado", "negada", [] { return std::string(" --cartao"); }, 1,
             {"sale_demo: falha: Transação não aprovada: TRANSACAO NEGADA"}},
        Case{"PixNaoPagoAteAUltimaConsulta", "credito",
             [] { return " --pix --consultas 2" + SaleDemoTest::PixOptions(*SaleDemoTest::neverPaying_); }, 1,
             {"consulta 2/2 (ATIVA)", "sale_demo: falha: PIX CANCELADO - TEMPO EXPIRADO"}},
        Case{"SandboxSemSuaCaNaoEConfiavel", "credito",
             [] { return " --pix" + SaleDemoTest::PixOptions(*SaleDemoTest::paying_, false); }, 1,
             {"sale_demo: falha: Erro HTTP: 0", "SSL certificate problem"}},
        Case{"PixSemSandbox", "credito", [] { return std::string(" --pix"); }, 2, {"informe --sandbox URL"}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
