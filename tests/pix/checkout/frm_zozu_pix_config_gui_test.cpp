// The Pix window on the GUI renderer under a real X server (Xvfb), against
// the PSP sandbox: the sale window's screenshot shows a QR code that a reader
// decodes to the charge's BR Code, and an amount and a status a person can
// read; in configuration mode every page lies whole inside the window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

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
    return PixelsLegiveis(c.Left(), c.Top(), c.Width(), c.Height(), fundo);
  }
  int PixelsLegiveis(int left, int top, int width, int height, Rgb fundo) const {
    int n = 0;
    for (int y = top; y < top + height; ++y)
      for (int x = left; x < left + width; ++x) n += RazaoDeContraste(At(x, y).Cor(), fundo.Cor()) >= 4.5;
    return n;
  }
  // The colour most of the rectangle has.
  Rgb Fundo(int left, int top, int width, int height) const {
    std::map<std::tuple<int, int, int>, int> contagem;
    for (int y = top; y < top + height; ++y)
      for (int x = left; x < left + width; ++x) {
        const Rgb p = At(x, y);
        ++contagem[{p.r, p.g, p.b}];
      }
    auto maior = contagem.begin();
    for (auto it = contagem.begin(); it != contagem.end(); ++it)
      if (it->second > maior->second) maior = it;
    const auto [r, g, b] = maior->first;
    return {r, g, b};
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

// Where the GUI draws a control: its position summed up the parents, each
// page of a page control below the tabs.
struct Retangulo {
  int left, top, width, height;
  int Right() const { return left + width; }
  int Bottom() const { return top + height; }
};

Retangulo NaJanela(const ui::TControl& c) {
  Retangulo r{c.Left(), c.Top(), c.Width(), c.Height()};
  for (const ui::TControl* p = c.Parent(); p && !dynamic_cast<const ui::TForm*>(p); p = p->Parent()) {
    r.left += p->Left();
    r.top += p->Top() + (dynamic_cast<const ui::TTabSheet*>(p) ? ui::kPageTabHeight : 0);
  }
  return r;
}

void ControlesVisiveis(const ui::TControl& pai, std::vector<const ui::TControl*>& saida) {
  for (const ui::TControl* c : pai.Controls()) {
    if (!c->Showing()) continue;
    saida.push_back(c);
    ControlesVisiveis(*c, saida);
  }
}

TEST_F(JanelaPixGui, ConfigurationWindowShowsEveryPageWhole) {
  GravarIni();
  TfrmZOZuPixConfig janela({.Opcao = "config", .Valor = 0, .IndicePSP = kIndiceInter, .NumeroVenda = 0,
                            .Parametro = ""});
  auto* pgConfiguracao = janela.Find<ui::TPageControl>("pgConfiguracao");
  auto* pgPSPs = janela.Find<ui::TPageControl>("pgPSPs");
  ASSERT_TRUE(pgConfiguracao && pgPSPs);
  // Each page as the operator opens it.
  std::vector<std::pair<std::string, std::function<void()>>> paginas;
  paginas.emplace_back("PIX", [&] {
    janela.pgPrincipal->SetActivePage(janela.tsConfiguracao);
    pgConfiguracao->SetActivePageIndex(0);
  });
  for (int i = 0; i < pgPSPs->PageCount(); ++i)
    paginas.emplace_back(pgPSPs->Pages(i)->Name, [&, i] {
      pgConfiguracao->SetActivePageIndex(1);
      pgPSPs->SetActivePageIndex(i);
    });
  paginas.emplace_back("Testes", [&] { janela.pgPrincipal->SetActivePage(janela.tsTestes); });
  paginas.emplace_back("Fluxo", [&] { janela.pgPrincipal->SetActivePage(janela.tsFluxoPagto); });

  struct Foto {
    std::string arquivo;
    std::vector<Retangulo> controles;
    Retangulo maisBaixo{};  // the lowest control with a caption
  };
  std::map<std::string, Foto> fotos;
  auto* passos = janela.Create<ui::TTimer>("tmPassos");
  passos->SetInterval(150);
  std::size_t passo = 0;
  passos->OnTimer = [&](ui::TObject*) {
    if (passo >= 2 * paginas.size()) {
      ui::Application().DeliverKey(janela, ui::vkEscape, 0, 27);
      return;
    }
    const auto& [nome, abrir] = paginas[passo / 2];
    if (passo++ % 2 == 0) return abrir();  // drawn by the next tick
    Foto& foto = fotos[nome];
    foto.arquivo = (pastaAnterior_ / ("norvex_pix_config_" + nome + ".png")).string();
    if (!ui::Application().GetRenderer().SaveScreenshot(janela, foto.arquivo)) foto.arquivo.clear();
    std::vector<const ui::TControl*> visiveis;
    ControlesVisiveis(janela, visiveis);
    for (const ui::TControl* c : visiveis) {
      const Retangulo r = NaJanela(*c);
      foto.controles.push_back(r);
      const bool legenda = (dynamic_cast<const ui::TButton*>(c) || dynamic_cast<const ui::TLabel*>(c)) &&
                           !c->Caption().empty();
      if (legenda && r.Bottom() > foto.maisBaixo.Bottom()) foto.maisBaixo = r;
    }
  };
  janela.ShowModal();

  EXPECT_GE(janela.Width(), 1024);
  EXPECT_GE(janela.Height(), 740) << "maximised on a 1024 x 768 screen";
  ASSERT_EQ(fotos.size(), paginas.size());
  for (const auto& [nome, foto] : fotos) {
    SCOPED_TRACE(nome);
    ASSERT_FALSE(foto.arquivo.empty());
    const Screenshot tela(foto.arquivo);
    ASSERT_TRUE(tela.Ok());
    EXPECT_EQ(tela.Width(), janela.Width());
    EXPECT_EQ(tela.Height(), janela.Height());
    for (const Retangulo& r : foto.controles) {
      EXPECT_GE(r.left, 0);
      EXPECT_GE(r.top, 0);
      EXPECT_LE(r.Right(), janela.Width()) << "cut on the right";
      EXPECT_LE(r.Bottom(), janela.Height()) << "cut at the bottom";
    }
    // The lowest caption is drawn, and reads against its background.
    const Retangulo& r = foto.maisBaixo;
    ASSERT_GT(r.height, 0);
    ASSERT_LE(r.Bottom(), tela.Height());
    EXPECT_GT(tela.PixelsLegiveis(r.left, r.top, r.width, r.height, tela.Fundo(r.left, r.top, r.width, r.height)), 20)
        << foto.arquivo;
  }
}

}  // namespace
}  // namespace norvex::pix::testing
