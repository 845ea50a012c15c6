// The Pix window's F5 button and payment messages with the stand-in ABECS PIN
// pad on a pseudo-terminal, against the PSP sandbox: the QR image the device
// receives, "PIX APROVADO" on payment, the expiry message, and PIN pads that
// cannot show the QR code or stop answering while the sale goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "../../platform/qrcode/brcode_check.h"
#include "../../platform/qrcode/zbar_decode.h"
#include "janela_pix_fixture.h"
#include "sim/pinpad/pinpad_device.h"

namespace norvex::pix::testing {
namespace {

// Runs the window's PIN pad button against a sim::PinPadDevice on a pseudo-terminal while the PSP
// sandbox handles the charge, and checks the device's command transcript. SetUp writes
// PinPadConfig.ini with serial, log and alignment settings. Dispositivo creates a device with a
// given display size that saves received images under pasta_/pinpad. ClicarF5AposPrimeiraConsulta
// and PagarNaTerceiraConsulta register When callbacks, so the button is pressed between polls and
// the charge is paid at the third. Posicao finds a transcript line. kOk is the status the button
// shows after a successful send.
constexpr char kOk[] = "STAT: 000 ST_OK Sucesso";
// Display commands are two 16-character lines in brackets. This one is expected third in the
// transcript, after CAN and OPN.
constexpr char kTextoCarregando[] = "DSP [LUMENO SISTEMAS ] [Carregando      ]";
// Two blank lines, which must come right after the final approval or expiry message.
constexpr char kTextoLimpo[] = "DSP [                ] [                ]";

class JanelaPixPinPad : public JanelaPixTest {
 protected:
  void SetUp() override {
    JanelaPixTest::SetUp();
    GravarIni();
    // Binary mode keeps the CRLF line ends exactly as written.
    std::ofstream(pasta_ / "PinPadConfig.ini", std::ios::binary)
        << "[Serial]\r\nParamsString=Baud=19200 Data=8 Parity=N Stop=1\r\n"
           "[Log]\r\nFile=pinpad.log\r\nLevel=2\r\n[PinPad]\r\nMsgAlign=0\r\n";
  }

  // Defaults to a 240 by 320 display; the QR image size follows from the smaller side, 240 - 20 =
  // 220.
  std::unique_ptr<sim::PinPadDevice> Dispositivo(int linhas = 240, int colunas = 320) {
    return std::make_unique<sim::PinPadDevice>(sim::PinPadDeviceOptions{linhas, colunas, pasta_ / "pinpad"});
  }
  static ChamadaPix VendaNoPinPad(const std::string& porta, double valor = 10.5, int venda = 42) {
    ChamadaPix chamada = Venda(valor, venda);
    chamada.Parametro = porta;
    return chamada;
  }
  // Between two polls, as the operator would: F5, then the polling must go on.
  void ClicarF5AposPrimeiraConsulta(TfrmZOZuPixConfig& janela, std::string* legenda = nullptr) {
    // janela is captured by reference, and the callbacks only run during its ShowModal. The
    // caption is copied into legenda, when given, right after the click.
    ui_->When([&janela] { return janela.FluxoDados().QtdConsultas >= 1 && janela.tmConsultarPagto->Enabled(); },
              [this, &janela, legenda] {
                ui_->Click("btEnviarPinPad");
                EXPECT_TRUE(janela.tmConsultarPagto->Enabled()) << "polling goes on after F5";
                EXPECT_TRUE(janela.btEnviarPinPad->Enabled());
                if (legenda) *legenda = janela.btEnviarPinPad->Caption();
              });
  }
  void PagarNaTerceiraConsulta(TfrmZOZuPixConfig& janela) {
    ui_->When([&janela] { return janela.FluxoDados().QtdConsultas >= 3; },
              [&janela] { ASSERT_TRUE(sandbox_->MarkPaid(janela.FluxoDados().TxID)); });
  }
  // Index of the first exact match in the transcript, or -1 when absent, so order checks can
  // compare positions.
  static long Posicao(const std::vector<std::string>& linhas, const std::string& linha) {
    const auto it = std::find(linhas.begin(), linhas.end(), linha);
    return it == linhas.end() ? -1 : it - linhas.begin();
  }
};

TEST_F(JanelaPixPinPad, F5ShowsTheQrCodeAndThePaymentShowsPixAprovado) {
  auto pinpad = Dispositivo();
  std::string legenda;
  std::vector<std::string> mostradoAntesDoPagamento;
  {
    TfrmZOZuPixConfig janela(VendaNoPinPad(pinpad->PortName()));
    ClicarF5AposPrimeiraConsulta(janela, &legenda);
    ui_->When([&janela] { return janela.FluxoDados().QtdConsultas >= 2; },
              [&] { mostradoAntesDoPagamento = pinpad->Transcript(); });
    PagarNaTerceiraConsulta(janela);
    janela.ShowModal();

    EXPECT_TRUE(janela.ResultadoDll());
    EXPECT_TRUE(std::filesystem::exists(pasta_ / "tmp" / "PIX_42.txt"));
    EXPECT_EQ(Mensagens().size(), 1u) << "only the success message: F5 itself has nothing to say";
    EXPECT_EQ(janela.btEnviarPinPad->Caption(), kOk);

    const std::string payload = janela.FluxoDados().QRCode;
    // The saved image must decode to exactly one code, equal to the window's payload and a valid
    // BR Code.
    const auto lidos = norvex::testing::ZbarDecode((pasta_ / "pinpad" / "QRCODEPX.png").string());
    ASSERT_EQ(lidos.size(), 1u) << "the image the PIN pad received";
    EXPECT_EQ(lidos[0], payload);
    EXPECT_TRUE(norvex::testing::IsValidBRCode(lidos[0]));
  }
  EXPECT_EQ(legenda, kOk) << "the button shows the PIN pad's status";
  const std::vector<std::string> antes = {"CAN", "OPN", kTextoCarregando};
  ASSERT_GE(mostradoAntesDoPagamento.size(), 3u);
  EXPECT_TRUE(std::equal(antes.begin(), antes.end(), mostradoAntesDoPagamento.begin()));
  EXPECT_EQ(mostradoAntesDoPagamento.back(), "DSI QRCODEPX 220x220") << "the smaller side, 240, minus 20";

  const std::vector<std::string> mostrado = pinpad->Transcript();
  const long aprovado = Posicao(mostrado, "DSP [PIX APROVADO    ] [VALOR R$ 10,50  ]");
  ASSERT_GE(aprovado, 0) << "on payment";
  EXPECT_GT(aprovado, Posicao(mostrado, "DSI QRCODEPX 220x220"));
  // The clear display must be the line right after the approval.
  EXPECT_EQ(Posicao(mostrado, kTextoLimpo), aprovado + 1) << "cleared at the end";
  EXPECT_EQ(mostrado.back().rfind("CLO ", 0), 0u) << "the session ends with the window";
  const std::string log = LerArquivo(pasta_ / "pinpad.log");
  EXPECT_NE(log.find("Comando DSI"), std::string::npos) << "PinPadConfig.ini's log settings were used";
}

TEST_F(JanelaPixPinPad, LargeAmountIsShownWhole) {
  auto pinpad = Dispositivo();
  TfrmZOZuPixConfig janela(VendaNoPinPad(pinpad->PortName(), 1234.56, 43));
  ClicarF5AposPrimeiraConsulta(janela);
  PagarNaTerceiraConsulta(janela);
  janela.ShowModal();
  EXPECT_TRUE(janela.ResultadoDll());
  // The expected line drops the VALOR prefix. "VALOR R$ 1.234,56" would be 17 characters, one more
  // than the 16 a display line holds.
  EXPECT_GE(Posicao(pinpad->Transcript(), "DSP [PIX APROVADO    ] [R$ 1.234,56     ]"), 0);
}

TEST_F(JanelaPixPinPad, PollingThatEndsUnpaidShowsTheExpiryOnThePinPad) {
  auto pinpad = Dispositivo();
  TfrmZOZuPixConfig janela(VendaNoPinPad(pinpad->PortName()));
  ClicarF5AposPrimeiraConsulta(janela);
  // The charge is never paid, so polling runs until the expiry caption and ESC follows.
  ui_->When([&janela] { return janela.pnStatus->Caption() == "PIX CANCELADO - TEMPO EXPIRADO"; },
            [this] { ui_->PressKey(ui::vkEscape); });
  janela.ShowModal();

  EXPECT_FALSE(janela.ResultadoDll());
  const std::vector<std::string> mostrado = pinpad->Transcript();
  const long expirado = Posicao(mostrado, "DSP [PIX CANCELADO   ] [TEMPO EXPIRADO  ]");
  ASSERT_GE(expirado, 0);
  EXPECT_EQ(Posicao(mostrado, kTextoLimpo), expirado + 1) << "cleared when the window closes";
}

TEST_F(JanelaPixPinPad, PinPadThatStopsAnsweringLeavesTheSaleToThePolling) {
  auto pinpad = Dispositivo();
  TfrmZOZuPixConfig janela(VendaNoPinPad(pinpad->PortName(), 10.5, 44));
  ClicarF5AposPrimeiraConsulta(janela);
  // The device goes silent after the second poll. The payment found at the third poll must still
  // finish the sale, and the button must show -2.
  ui_->When([&janela] { return janela.FluxoDados().QtdConsultas >= 2; }, [&] { pinpad->SetMute(true); });
  PagarNaTerceiraConsulta(janela);
  janela.ShowModal();

  EXPECT_TRUE(janela.ResultadoDll()) << "the payment was found by polling";
  EXPECT_TRUE(std::filesystem::exists(pasta_ / "tmp" / "PIX_44.txt"));
  EXPECT_TRUE(MostrouMensagem("PAGAMENTO DE PIX NO VALOR DE R$ 10,50 FEITO COM SUCESSO!"));
  EXPECT_EQ(janela.btEnviarPinPad->Caption(), "STAT: -2 Falha de comunicacao com o PIN pad");
  const std::vector<std::string> mostrado = pinpad->Transcript();
  // The last command the device answered is the QR image, so neither approval nor clear reached
  // it.
  EXPECT_EQ(mostrado.back(), "DSI QRCODEPX 220x220") << "nothing reached the silent device";
}

struct PinPadQueNaoMostraOQrCode {
  const char* caso;
  int linhas, colunas;  // display; 0 x 0: text only
  bool semDispositivo;  // no device on the port at all
  bool mudo;            // a device that never answers
  const char* status;   // on the button after F5
  const char* aviso;    // what the operator is told
  bool mostraAprovado;  // the PIN pad still shows the payment
};

// Runs the fixture's PIN pad tests once per case listed below.
class PinPadSemQrCode : public JanelaPixPinPad, public ::testing::WithParamInterface<PinPadQueNaoMostraOQrCode> {};

TEST_P(PinPadSemQrCode, TheOperatorIsToldAndTheSaleCompletesByPolling) {
  const PinPadQueNaoMostraOQrCode& c = GetParam();
  auto pinpad = Dispositivo(c.linhas, c.colunas);
  if (c.mudo) pinpad->SetMute(true);
  // The no-device case points the sale at a path in the test folder instead of the device's port.
  const std::string porta = c.semDispositivo ? (pasta_ / "ttyNenhum").string() : pinpad->PortName();
  TfrmZOZuPixConfig janela(VendaNoPinPad(porta));
  std::string legenda;
  ClicarF5AposPrimeiraConsulta(janela, &legenda);
  PagarNaTerceiraConsulta(janela);
  janela.ShowModal();

  EXPECT_TRUE(janela.ResultadoDll());
  EXPECT_EQ(legenda.rfind(c.status, 0), 0u) << legenda;
  const std::vector<std::string> mensagens = Mensagens();
  // Exactly two messages: the warning after F5 and the success message. The warning starts with
  // the case's text and port, carries the button's status and says polling continues.
  ASSERT_EQ(mensagens.size(), 2u);
  EXPECT_EQ(mensagens[0].rfind(c.aviso + porta, 0), 0u) << mensagens[0];
  EXPECT_NE(mensagens[0].find(legenda), std::string::npos) << "with the PIN pad's status";
  EXPECT_NE(mensagens[0].find("O pagamento continua sendo consultado"), std::string::npos);
  EXPECT_EQ(Posicao(pinpad->Transcript(), "DSP [PIX APROVADO    ] [VALOR R$ 10,50  ]") >= 0, c.mostraAprovado);
}

// A text-only display (0 x 0) gives -5 and still shows the approval. A missing device gives -1 and
// a silent one gives -2, and neither shows the approval. The case name becomes the test name.
INSTANTIATE_TEST_SUITE_P(
    Casos, PinPadSemQrCode,
    ::testing::Values(
        PinPadQueNaoMostraOQrCode{"SomenteTexto", 0, 0, false, false, "STAT: -5 ",
                                  "O QR Code não pôde ser mostrado no PIN pad da porta ", true},
        PinPadQueNaoMostraOQrCode{"PortaSemDispositivo", 240, 320, true, false, "STAT: -1 ",
                                  "O PIN pad da porta ", false},
        PinPadQueNaoMostraOQrCode{"DispositivoMudo", 240, 320, false, true, "STAT: -2 ",
                                  "O PIN pad da porta ", false}),
    [](const auto& info) { return std::string(info.param.caso); });

}  // namespace
}  // namespace norvex::pix::testing
