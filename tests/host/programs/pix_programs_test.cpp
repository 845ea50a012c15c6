// Pix sales through the real exports: the C host program loads the shared
// library and calls get_pix and config_pix, with the window on the headless
// renderer answered by script on a virtual clock, against the PSP sandbox
// program and the stand-in PIN pad program. The shop's folder holds
// lumeno_psp.ini and receives the receipt.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "../../pix/checkout/janela_pix_ini.h"
#include "../../platform/qrcode/brcode_check.h"
#include "../../platform/qrcode/zbar_decode.h"
#include "child_process.h"
#include "sandbox_program.h"

namespace {

using norvex::testing::BackgroundProgram;
using norvex::testing::ProgramRun;
using norvex::testing::Ler;
using norvex::testing::RunProgram;
using norvex::testing::SandboxRodando;

// The stand-in PIN pad program: the terminal it opened (the port to give
// get_pix) and its process, which a test may stop to make the device silent.
struct PinPadRodando {
  // The destructor body runs before this member is destroyed, so the process is resumed before
  // BackgroundProgram ends it.
  std::unique_ptr<BackgroundProgram> programa;
  pid_t pid = -1;
  std::string porta;

  // The shell prints its own PID with echo $$ and then execs the simulator, which keeps that PID.
  // The first line read is therefore the simulator's PID, and the second is the first line the
  // simulator prints, taken as the terminal's port. A non-numeric first line makes std::stol
  // throw, and the object is never built.
  explicit PinPadRodando(const std::filesystem::path& transcricao) {
    programa = std::make_unique<BackgroundProgram>(std::vector<std::string>{
        "/bin/sh", "-c", "echo $$; exec '" PINPAD_SIM_PATH "' --transcript '" + transcricao.string() + "'"});
    pid = static_cast<pid_t>(std::stol(programa->ReadLine()));
    porta = programa->ReadLine();
  }
  // SIGSTOP cannot be caught, so the simulator stops answering on its terminal until it gets
  // SIGCONT.
  void Silenciar() { kill(pid, SIGSTOP); }
  // SIGCONT has no effect on a process that was never stopped, so this is right whether or not
  // Silenciar was called.
  ~PinPadRodando() { kill(pid, SIGCONT); }  // so that it can be ended
};

// Counts overlapping matches, since each search restarts one character after the last hit: "aa" in
// "aaaa" gives 3. An empty trecho matches at every position, giving texto.size() + 1.
size_t Ocorrencias(const std::string& texto, const std::string& trecho) {
  size_t n = 0;
  for (size_t at = texto.find(trecho); at != std::string::npos; at = texto.find(trecho, at + 1)) ++n;
  return n;
}

class PixPeloHost : public ::testing::Test {
 protected:
  // Both sandboxes are started once and shared by every test in the suite. pagaNaTerceira_ gets
  // --pagar-apos-consultas 3; naoPaga_ gets no options.
  static void SetUpTestSuite() {
    pagaNaTerceira_ = new SandboxRodando({"--pagar-apos-consultas", "3"});
    naoPaga_ = new SandboxRodando({});
  }
  // The sandboxes live behind static pointers, so they outlive each test's fixture instance and
  // are ended only here, after the last test.
  static void TearDownTestSuite() {
    delete pagaNaTerceira_;
    delete naoPaga_;
  }
  void SetUp() override {
    // The random number gives each test its own shop folder, so one test never sees another's
    // receipts under tmp or its pix.log. TearDown removes the folder and everything in it.
    pasta_ = std::filesystem::temp_directory_path() / ("norvex-loja-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(pasta_);
  }
  void TearDown() override { std::filesystem::remove_all(pasta_); }

  // Runs the C host in the shop's folder with the window answered by `roteiro`.
  ProgramRun Host(const SandboxRodando& sandbox, const std::string& roteiro, const std::vector<std::string>& args) {
    // The shop's INI is rewritten on every call and points at the CA, client certificate and key
    // that this sandbox printed. impresso.at throws std::out_of_range if the sandbox did not print
    // one of those labels.
    std::ofstream(pasta_ / "lumeno_psp.ini", std::ios::binary)
        << norvex::pix::testing::IniDaLojaNoSandbox({.arquivoCA = sandbox.impresso.at("CA"),
                                                      .clientId = "norvex-sandbox",
                                                      .clientSecret = "norvex-sandbox-secret",
                                                      .certificado = sandbox.impresso.at("Certificado do cliente"),
                                                      .chavePrivada = sandbox.impresso.at("Chave do cliente"),
                                                      .arquivoLog = (pasta_ / "pix.log").string()});
    // Every value is wrapped in single quotes for /bin/sh. XDG_CONFIG_HOME inside the folder keeps
    // user settings per test. exec makes the host replace the shell, so the exit code checked is
    // the host's own.
    std::string comando = "cd '" + pasta_.string() + "' && XDG_CONFIG_HOME='" + (pasta_ / "config").string() +
                          "' NORVEX_UI=headless NORVEX_UI_CLOCK=virtual NORVEX_UI_SCRIPT='" + roteiro +
                          "' NORVEX_PSP_SANDBOX='" + sandbox.url + "' exec '" + HOST_C_PATH + "' --lib '" +
                          NORVEX_LIBRARY_PATH + "'";
    // Each extra argument is quoted on its own, so "?" reaches the host literally instead of being
    // expanded by the shell as a glob.
    for (const std::string& a : args) comando += " '" + a + "'";
    return RunProgram({"/bin/sh", "-c", comando});
  }
  std::string Log() const { return Ler(pasta_ / "pix.log"); }

  static inline SandboxRodando* pagaNaTerceira_ = nullptr;
  static inline SandboxRodando* naoPaga_ = nullptr;
  std::filesystem::path pasta_;
};

TEST_F(PixPeloHost, PaidSaleReturnsOneAndLeavesTheReceipt) {
  // The arguments are the amount, the PSP index, the sale number and, last, the slot the F5 tests
  // fill with the PIN pad's port.
  const ProgramRun run = Host(*pagaNaTerceira_, "confirm=ok", {"pix", "10.50", "10", "42", "?"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("get_pix -> 1"), std::string::npos) << run.output;
  const std::string comprovante = Ler(pasta_ / "tmp" / "PIX_42.txt");
  // The amount is given as 10.50 and appears as 10,50 in the receipt, whose lines end in CRLF.
  EXPECT_NE(comprovante.find("<ad><n>Valor do PIX R$ 10,50</n></ad>\r\n"), std::string::npos) << comprovante;
  EXPECT_NE(comprovante.find(" - 42\r\n"), std::string::npos);
  EXPECT_NE(run.output.find("PAGAMENTO DE PIX NO VALOR DE R$ 10,50 FEITO COM SUCESSO!"), std::string::npos)
      << "the success message was shown";
}

TEST_F(PixPeloHost, EscWithoutPaymentReturnsZeroAndRemovesTheCharge) {
  const ProgramRun run = Host(*naoPaga_, "esc=7", {"pix", "10.50", "10", "43", "?"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("get_pix -> 0"), std::string::npos) << run.output;
  EXPECT_FALSE(std::filesystem::exists(pasta_ / "tmp" / "PIX_43.txt"));
  // The charge is unpaid at ESC, so the log must show exactly one revision call, the removal the
  // test name speaks of.
  EXPECT_EQ(Ocorrencias(Log(), "RevisarCobrancaImediata("), 1u) << Log();
}

TEST_F(PixPeloHost, EscWhenThePaymentArrivesLateReturnsOne) {
  // The sandbox pays on the third consultation: the one ESC makes at 7 s.
  const ProgramRun run = Host(*pagaNaTerceira_, "esc=7", {"pix", "3.00", "10", "44", "?"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // The operator pressed ESC, but the consultation made at that moment found the charge paid. So
  // the sale counts as paid, the receipt is written and no removal is made.
  EXPECT_NE(run.output.find("get_pix -> 1"), std::string::npos) << run.output;
  EXPECT_TRUE(std::filesystem::exists(pasta_ / "tmp" / "PIX_44.txt"));
  EXPECT_EQ(Ocorrencias(Log(), "RevisarCobrancaImediata("), 0u);
}

TEST_F(PixPeloHost, AllPollsOnTheVirtualClockThenEsc) {
  // 361 polls take 30 minutes; ESC comes at 35.
  const ProgramRun run = Host(*naoPaga_, "esc=2100", {"pix", "1.00", "10", "45", "?"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("get_pix -> 0"), std::string::npos) << run.output;
  const std::string log = Log();
  // After creation, 361 by the timer and the last one before the removal.
  EXPECT_EQ(Ocorrencias(log, "ConsultarCobrancaImediata("), 363u);
  // The removal is still made once, even after the timer has stopped polling.
  EXPECT_EQ(Ocorrencias(log, "RevisarCobrancaImediata("), 1u);
}

TEST_F(PixPeloHost, ConfigPixReturnsOne) {
  // ESC at one second closes the settings window, and config_pix still reports 1.
  const ProgramRun run = Host(*naoPaga_, "esc=1", {"config-pix"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("config_pix -> 1"), std::string::npos) << run.output;
}

TEST_F(PixPeloHost, ConfigPixRunsTheBackOfficeTools) {
  // With no sale before, the window works on PSP index 0 (Shipay). The
  // dynamic BR Code page: generated and analysed into the log; then the
  // Banco do Brasil simulation, refused for another PSP. The areas are
  // written to the transcript.
  const std::string roteiro =
      "select=pgPrincipal:1@1;select=pgTestes:1@1.1;select=pgQRCode:1@1.2;"
      "text=edtQRDLocation:pix.example.com/qr/v2/9d36b84fc70b478fb95c12729b90ca25@1.3;click=btQRDGerar@1.5;"
      "show=mQRD@1.6;click=btQRDAnalisar@1.7;"
      "select=pgTestes:0@2;select=pgEndPoints:3@2.1;select=pgSimularPagamento:0@2.2;"
      "click=btBBSimulaPagamento_Executar@2.3;show=mLog@2.5;esc=3";
  // In the script each step carries its time in seconds after @, so the steps run in that order on
  // the virtual clock. The final esc=3 closes the window.
  const ProgramRun run = Host(*naoPaga_, roteiro, {"config-pix"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("config_pix -> 1"), std::string::npos) << run.output;
  // The headless renderer reports a shown field as "script: <name> = <value>". The generated BR
  // Code starts with 000201, its payload format field.
  EXPECT_NE(run.output.find("script: mQRD = 000201"), std::string::npos) << run.output;
  for (const char* linha : {"----- Analise do QRCode Dinâmico -----",
                            "URL: pix.example.com/qr/v2/9d36b84fc70b478fb95c12729b90ca25",
                            "NomeRecebedor: Padaria Exemplo Ltda", "PSP Configurado, não é Banco do Brasil"})
    EXPECT_NE(run.output.find(linha), std::string::npos) << linha << "\n" << run.output;
  // The log has no TransmitirHttp line, so generation, analysis and the refused simulation all ran
  // without any HTTP exchange.
  EXPECT_EQ(Ocorrencias(Log(), "TransmitirHttp("), 0u) << "nothing reached a PSP:\n" << Log();
}

TEST_F(PixPeloHost, MissingSettingsReturnZeroWithoutAnyCharge) {
  // Host would write the INI, so the command is built by hand here, and NORVEX_PSP_SANDBOX is left
  // out. The folder is fresh and has no INI yet, so std::filesystem::remove just returns false.
  std::filesystem::remove(pasta_ / "lumeno_psp.ini");
  const std::string comando = "cd '" + pasta_.string() + "' && XDG_CONFIG_HOME='" + (pasta_ / "config").string() +
                              "' NORVEX_UI=headless NORVEX_UI_CLOCK=virtual NORVEX_UI_SCRIPT='esc=30' exec '" +
                              HOST_C_PATH + "' --lib '" + NORVEX_LIBRARY_PATH + "' pix 1.00 10 46 '?'";
  const ProgramRun run = RunProgram({"/bin/sh", "-c", comando});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("get_pix -> 0"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Favor configurar os campos sinalizados"), std::string::npos) << run.output;
}

TEST_F(PixPeloHost, F5ShowsTheQrCodeOnThePinPadAndThePaymentOnIt) {
  // The simulator writes what it shows into transcript.txt in the folder given. The image it
  // received is read below as QRCODEPX.png from the same folder.
  const PinPadRodando pinpad(pasta_ / "pinpad");
  const ProgramRun run =
      Host(*pagaNaTerceira_, "confirm=ok;click=btEnviarPinPad@1", {"pix", "10.50", "10", "47", pinpad.porta});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("get_pix -> 1"), std::string::npos) << run.output;
  EXPECT_TRUE(std::filesystem::exists(pasta_ / "tmp" / "PIX_47.txt"));

  const std::string mostrado = Ler(pasta_ / "pinpad" / "transcript.txt");
  const size_t carregando = mostrado.find("DSP [LUMENO SISTEMAS ] [Carregando      ]\n");
  const size_t imagem = mostrado.find("DSI QRCODEPX 220x220\n");
  const size_t aprovado = mostrado.find("DSP [PIX APROVADO    ] [VALOR R$ 10,50  ]\n");
  ASSERT_NE(carregando, std::string::npos) << mostrado;
  ASSERT_NE(imagem, std::string::npos) << mostrado;
  ASSERT_NE(aprovado, std::string::npos) << mostrado;
  // The order matters: the loading screen first, then the QR image, then the approval with the
  // amount.
  EXPECT_LT(carregando, imagem);
  EXPECT_LT(imagem, aprovado);
  // The search starts at the approval, so only a blank two-line display after it counts.
  EXPECT_NE(mostrado.find("DSP [                ] [                ]\n", aprovado), std::string::npos)
      << "cleared at the end";

  const auto lidos = norvex::testing::ZbarDecode((pasta_ / "pinpad" / "QRCODEPX.png").string());
  ASSERT_EQ(lidos.size(), 1u);
  EXPECT_TRUE(norvex::testing::IsValidBRCode(lidos[0]));
  // In the BR Code layout each field is an ID, a two-digit length and the value. The amount 10.50
  // therefore appears as 54, 05, 10.50 run together.
  EXPECT_NE(lidos[0].find("540510.50"), std::string::npos) << "this sale's amount: " << lidos[0];
}

TEST_F(PixPeloHost, SilentPinPadCostsAFewSecondsAndTheSaleCompletesByPolling) {
  // Not const, because Silenciar is a non-const member.
  PinPadRodando pinpad(pasta_ / "pinpad");
  // The pad is stopped before the sale, so the host's exchange with it gets no answer.
  pinpad.Silenciar();
  const ProgramRun run =
      Host(*pagaNaTerceira_, "confirm=ok;click=btEnviarPinPad@1", {"pix", "10.50", "10", "48", pinpad.porta});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("get_pix -> 1"), std::string::npos) << run.output;
  EXPECT_TRUE(std::filesystem::exists(pasta_ / "tmp" / "PIX_48.txt"));
  // The host names the silent port and says the payment is still being consulted. The sale still
  // completes by polling and leaves receipt 48.
  EXPECT_NE(run.output.find("O PIN pad da porta " + pinpad.porta + " não respondeu."), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("O pagamento continua sendo consultado"), std::string::npos);
}

}  // namespace
