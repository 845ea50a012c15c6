// The sale window on the GUI renderer under a real X server (Xvfb), against
// the PSP sandbox: its screenshot shows a QR code that a reader decodes to
// the charge's BR Code, and an amount and a status a person can read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

#include "../../platform/qrcode/zbar_decode.h"
#include "janela_pix_fixture.h"
#include "pix/checkout/pix_status_cores.h"
#include "pix/client/brcode/crc16.h"
#include "platform/ui/application.h"
#include "platform/ui/fltk_renderer.h"

namespace norvex::pix::testing {
namespace {

struct Rgb {
  int r, g, b;
  ui::TColor Cor() const { return ui::RGB(r, g, b); }
};

class Screenshot {
 public:
  explicit Screenshot(const std::string& arquivo) : pixels_(stbi_load(arquivo.c_str(), &w_, &h_, &n_, 3), &stbi_image_free) {}
  bool Ok() const { return pixels_ != nullptr; }
  int Width() const { return w_; }
  int Height() const { return h_; }
  Rgb At(int x, int y) const {
    const unsigned char* p = pixels_.get() + (static_cast<size_t>(y) * w_ + x) * 3;
    return {p[0], p[1], p[2]};
  }
  // How many pixels of a control's rectangle stand out from its background
  // with a contrast of at least 4.5:1 (the cores of the text's strokes;
  // anti-aliased edges mix both colours and do not count).
  int PixelsLegiveis(const ui::TControl& c, Rgb fundo) const {
    int n = 0;
    for (int y = c.Top(); y < c.Top() + c.Height(); ++y)
      for (int x = c.Left(); x < c.Left() + c.Width(); ++x) n += RazaoDeContraste(At(x, y).Cor(), fundo.Cor()) >= 4.5;
    return n;
  }

 private:
  int w_ = 0, h_ = 0, n_ = 0;
  std::unique_ptr<unsigned char, decltype(&stbi_image_free)> pixels_;
};

class JanelaPixGui : public JanelaPixTest {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (run under xvfb-run)";
    JanelaPixTest::SetUp();
    ui::Application().SetRenderer(std::make_unique<ui::FltkRenderer>());
    ui::Application().SetClock(std::make_unique<ui::RealClock>());
  }
};

TEST_F(JanelaPixGui, SaleWindowShowsAScannableQrAndReadableAmountAndStatus) {
  GravarIni();
  TfrmZOZuPixConfig janela(Venda(1234.5, 42));
  // Kept in the test's build folder, not in the shop folder the fixture removes.
  const std::string arquivo = (pastaAnterior_ / "norvex_pix_venda_gui.png").string();
  auto* passos = janela.Create<ui::TTimer>("tmPassos");
  passos->SetInterval(200);
  bool fotografada = false;
  passos->OnTimer = [&](ui::TObject*) {
    if (janela.pnStatus->Caption() != "AGUARDANDO PAGAMENTO") return;
    if (!fotografada) {
      fotografada = ui::Application().GetRenderer().SaveScreenshot(janela, arquivo);
      return;  // the next tick leaves
    }
    ui::Application().DeliverKey(janela, ui::vkEscape, 0, 27);
  };
  janela.ShowModal();
  ASSERT_TRUE(fotografada);

  const std::string payload = janela.edtQRCodeCopiaCola->Text();
  const auto lidos = norvex::testing::ZbarDecode(arquivo);
  ASSERT_EQ(lidos.size(), 1u) << arquivo;
  EXPECT_EQ(lidos[0], payload);
  ASSERT_GT(payload.size(), 8u);
  EXPECT_EQ(payload.rfind("000201", 0), 0u);
  EXPECT_EQ(payload.substr(payload.size() - 4), CalcularCRC16BRCode(payload.substr(0, payload.size() - 4)))
      << "a valid BR Code";

  const Screenshot tela(arquivo);
  ASSERT_TRUE(tela.Ok());
  EXPECT_EQ(tela.Width(), janela.Width());
  const Rgb cinza{87, 87, 87};
  const Rgb amarelo{227, 218, 26};
  const ui::TPanel& status = *janela.pnStatus;
  const Rgb fundoStatus = tela.At(status.Left() + 3, status.Top() + 3);
  EXPECT_EQ(fundoStatus.r, amarelo.r);
  EXPECT_EQ(fundoStatus.g, amarelo.g);
  EXPECT_EQ(fundoStatus.b, amarelo.b);
  EXPECT_GT(tela.PixelsLegiveis(status, amarelo), 150) << "the status text reads on yellow";
  EXPECT_EQ(janela.lblValorPix->Caption(), "R$ 1.234,50");
  EXPECT_GT(tela.PixelsLegiveis(*janela.lblValorPix, cinza), 300) << "the amount reads large on grey";
}

}  // namespace
}  // namespace norvex::pix::testing
