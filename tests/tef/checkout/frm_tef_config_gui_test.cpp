// The TEF window on the GUI renderer under a real X server (Xvfb): a host
// "venda" on the stand-in PayGo Web library, photographed while the library
// asks the financing menu, then answered through the dialogs.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

#include "platform/env/user_environment.h"
#include "platform/ui/application.h"
#include "platform/ui/fltk_renderer.h"
#include "platform/ui/timer.h"
#include "tef/checkout/frm_tef_config.h"

namespace norvex::tef {
namespace {

namespace fs = std::filesystem;
using namespace norvex::ui;

class TefWindowGui : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (run under xvfb-run)";
    std::random_device rd;
    dir_ = fs::temp_directory_path() / ("norvex_tef_gui_" + std::to_string(rd()));
    fs::create_directories(dir_);
    anterior_ = fs::current_path();
    fs::current_path(dir_);
    ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    ::setenv("PathPGWebLib", NORVEX_PGWEB_STANDIN_DIR "/PGWebLib.so", 1);
    ::setenv("NORVEX_PGWEB_CENARIO", "credito", 1);
    std::ofstream(dir_ / "TefConfig.ini") << "[TEF]\nGP=1\n";
    auto renderer = std::make_unique<FltkRenderer>();
    gui = renderer.get();
    Application().SetClock(std::make_unique<RealClock>());
    Application().SetRenderer(std::move(renderer));
  }
  void TearDown() override {
    if (!gui) return;
    Application().SetRenderer(nullptr);
    fs::current_path(anterior_);
    std::error_code erro;
    fs::remove_all(dir_, erro);
    fs::remove(fs::path(DiretorioPrograma()) / "Venda.ini", erro);
  }

  fs::path dir_, anterior_;
  FltkRenderer* gui = nullptr;
};

// The pixel at (x, y) of a PNG, as red, green and blue.
std::array<int, 3> Pixel(const std::string& png, int x, int y, int& w, int& h) {
  int n = 0;
  std::unique_ptr<unsigned char, decltype(&stbi_image_free)> pixels(stbi_load(png.c_str(), &w, &h, &n, 3),
                                                                     &stbi_image_free);
  if (!pixels) return {-1, -1, -1};
  const unsigned char* p = pixels.get() + (static_cast<std::size_t>(y) * w + x) * 3;
  return {p[0], p[1], p[2]};
}

TEST_F(TefWindowGui, HostSaleAnswersTheLibrarysMenuAndField) {
  const std::string opcao = "venda", forma = "03";
  const double valor = 12.34;
  bool resultado = false;
  TfrmTefConfig janela(nullptr, ChamadaTef{opcao, forma, valor, resultado});
  janela.ZOZuTEFAPI1().SetDiretorioTrabalho((dir_ / "tef").string());
  const std::string foto = (anterior_ / "norvex_tef_menu_screenshot.png").string();
  fs::remove(foto);
  bool fotografado = false;
  // Runs on the window's clock, also inside the dialogs' modal loops.
  auto* passos = janela.Create<TTimer>("tmPassos");
  passos->SetInterval(250);
  passos->OnTimer = [&](TObject*) {
    TForm* ativa = Application().ActiveForm();
    if (!ativa || ativa == &janela) return;
    if (ativa->Name == "FormMenuTEF") {
      fotografado = gui->SaveScreenshot(*ativa, foto);
      ativa->SetModalResult(mrOk);  // "A VISTA", selected when shown
    } else if (ativa->Name == "FormObtemCampo") {
      ativa->Find<TEdit>("edResposta")->SetText("1");
      ativa->SetModalResult(mrOk);
    }
  };
  janela.ShowModal();
  EXPECT_TRUE(resultado);
  EXPECT_EQ(janela.ZOZuTEFAPI1().UltimaRespostaTEF().NSU, "654321");
  EXPECT_TRUE(fotografado);
  int w = 0, h = 0;
  EXPECT_NE(Pixel(foto, 10, 10, w, h)[0], -1) << foto;
}

// Mode "config", in the middle of a sale of R$ 50,00 with a card payment of
// R$ 20,00 made: the window is photographed, then the sale is cancelled
// (the card payment undone) and the settings closed.
TEST_F(TefWindowGui, ConfigSaleScreenshotWithAPaymentMade) {
  std::ofstream(dir_ / "TefConfig.ini") << "[TEF]\nGP=1\n";
  ::setenv("NORVEX_PGWEB_CENARIO", "confirmacao", 1);
  const std::string opcao = "config", forma;
  const double valor = 0;
  bool resultado = false;
  TfrmTefConfig janela(nullptr, ChamadaTef{opcao, forma, valor, resultado});
  janela.ZOZuTEFAPI1().SetDiretorioTrabalho((dir_ / "tef").string());
  const std::string foto = (anterior_ / "norvex_tef_window_screenshot.png").string();
  fs::remove(foto);

  int passo = 0;
  bool fotografada = false;
  // Clicks are posted, so that a dialog they open runs outside this handler.
  const auto clicar = [](TControl* controle) { Application().PostToUiThread([controle] { controle->Click(); }); };
  auto* passos = janela.Create<TTimer>("tmPassos");
  passos->SetInterval(200);
  passos->OnTimer = [&](TObject*) {
    TForm* ativa = Application().ActiveForm();
    if (ativa && ativa->Name == "FormIncluirPagamento") {
      static_cast<TComboBox*>(ativa->FindComponent("cbFormaPagamento"))->SetItemIndex(2);
      ativa->Find<TEdit>("seValorPago")->SetText("20,00");
      ativa->SetModalResult(mrOk);
      return;
    }
    if (ativa != &janela || janela.ZOZuTEFAPI1().EmTransacao()) return;
    switch (passo) {
      case 0: clicar(janela.btMudarPagina); break;
      case 1:
        if (janela.pStatus->Caption() != "CAIXA LIVRE") return;
        janela.edValorInicial->SetText("50,00");
        clicar(janela.btPagamentos);
        break;
      case 2:
        if (janela.Venda().Pagamentos.Count() != 1) return;
        fotografada = gui->SaveScreenshot(janela, foto);
        Application().DeliverKey(janela, vkEscape, 0, 27);  // cancels the sale
        break;
      case 3:
        if (janela.pStatus->Caption() != "CANCELADA") return;
        Application().DeliverKey(janela, vkEscape, 0, 27);  // frees the till
        break;
      case 4: clicar(janela.btMudarPagina); break;
      default:
        if (janela.pgPrincipal->ActivePage() != janela.tsConfiguracao) return;
        Application().DeliverKey(janela, vkEscape, 0, 27);  // leaves the settings
        return;
    }
    ++passo;
  };
  janela.ShowModal();
  ASSERT_TRUE(fotografada);
  EXPECT_EQ(passo, 5);
  // The card payment was cancelled with the sale (a cancellation at the library).
  EXPECT_NE(janela.mLog->Lines().Text().find("CancelarTransacao( 654321"), std::string::npos)
      << janela.mLog->Lines().Text();

  int w = 0, h = 0;
  const int x = janela.pPrincipal->Left() + 4, y = janela.pPrincipal->Top() + janela.pStatus->Top() + 3;
  EXPECT_EQ(Pixel(foto, x, y, w, h), (std::array<int, 3>{0, 64, 128})) << "the status panel's dark blue";
  EXPECT_EQ(w, janela.Width());
  EXPECT_EQ(h, janela.Height());
}

}  // namespace
}  // namespace norvex::tef
