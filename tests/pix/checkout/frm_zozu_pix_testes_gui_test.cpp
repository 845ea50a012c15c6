// A "Testes" tool page on the GUI renderer under a real X server (Xvfb):
// the static BR Code page with a generated code, whose QR image a reader
// decodes from the screenshot to the code shown in the page's area.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "../../platform/qrcode/zbar_decode.h"
#include "janela_pix_fixture.h"
#include "pix/client/brcode/crc16.h"
#include "platform/ui/application.h"
#include "platform/ui/fltk_renderer.h"

namespace norvex::pix::testing {
namespace {

class FerramentasGui : public JanelaPixTest {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (run under xvfb-run)";
    JanelaPixTest::SetUp();
    ui::Application().SetRenderer(std::make_unique<ui::FltkRenderer>());
    ui::Application().SetClock(std::make_unique<ui::RealClock>());
  }
};

TEST_F(FerramentasGui, StaticCodePageShowsAScannableQr) {
  GravarIni();
  TfrmZOZuPixConfig janela({.Opcao = "config", .Valor = 0, .IndicePSP = kIndiceInter, .NumeroVenda = 0,
                            .Parametro = ""});
  // Kept in the test's build folder, not in the shop folder the fixture removes.
  const std::string arquivo = (pastaAnterior_ / "norvex_pix_testes_gui.png").string();
  auto& area = *janela.Find<ui::TMemo>("mQRE");
  auto* passos = janela.Create<ui::TTimer>("tmPassos");
  passos->SetInterval(300);
  int passo = 0;
  bool fotografada = false;
  passos->OnTimer = [&](ui::TObject*) {
    switch (passo++) {
      case 0:
        janela.pgPrincipal->SetActivePage(janela.tsTestes);
        janela.Find<ui::TPageControl>("pgTestes")->SetActivePageIndex(1);
        janela.Find<ui::TPageControl>("pgQRCode")->SetActivePageIndex(0);
        janela.Find<ui::TEdit>("edtQREValor")->SetText("12,34");
        janela.Find<ui::TEdit>("edtQRETxId")->SetText("PEDIDO42");
        ui::Application().DeliverClick(*janela.Find<ui::TButton>("btQREGerar"));
        break;
      case 1:
        break;  // drawn
      case 2:
        fotografada = ui::Application().GetRenderer().SaveScreenshot(janela, arquivo);
        break;
      default:
        ui::Application().DeliverKey(janela, ui::vkEscape, 0, 27);
    }
  };
  janela.ShowModal();
  ASSERT_TRUE(fotografada);

  ASSERT_EQ(area.Lines().Count(), 1);
  const std::string payload = area.Lines()[0];
  ASSERT_GT(payload.size(), 8u);
  EXPECT_EQ(payload.rfind("000201", 0), 0u);
  EXPECT_EQ(payload.substr(payload.size() - 4), CalcularCRC16BRCode(payload.substr(0, payload.size() - 4)))
      << "a valid BR Code";
  const auto lidos = norvex::testing::ZbarDecode(arquivo);
  ASSERT_EQ(lidos.size(), 1u) << arquivo;
  EXPECT_EQ(lidos[0], payload);
}

}  // namespace
}  // namespace norvex::pix::testing
