// The Pix sale window laid out for a terminal: at 80x24 the amount, the
// status, the F3/F4/F5 keys and the whole copy-and-paste code are on screen
// with a line asking for a larger window instead of the QR code; on a large
// terminal the QR code is drawn module by module with its white border.
#include <gtest/gtest.h>

#include "pix/checkout/frm_zozu_pix_config.h"
#include "platform/qrcode/qr_code.h"
#include "platform/ui/terminal_layout.h"
#include "terminal_screen_check.h"

namespace norvex::ui {
namespace {

constexpr const char* kPayload =
    "00020101021226900014br.gov.bcb.pix2568qrcodes-h.example.com.br/v2/"
    "cobv/9d36b84fc70b478fb95c12729b90ca255204000053039865802BR5925EMPRESA "
    "DE TESTE LTDA6009SAO PAULO62070503***6304E0B1";

TEST(TerminalPixWindow, SalePanelFitsTheCommonTerminalAndALargeOne) {
  pix::TfrmZOZuPixConfig window({.Opcao = "venda", .Valor = 10.5, .IndicePSP = 0, .NumeroVenda = 1, .Parametro = "?"});
  window.Show();
  window.OnShow(&window);  // the sale panel, as a modal show makes it
  window.imgQRCode->SetPicture(QrCodeBitmap(kPayload, {.QuietZone = 4, .ModuleSize = 1}));
  window.edtQRCodeCopiaCola->SetText(kPayload);
  window.ExibirStatus("AGUARDANDO PAGAMENTO", RGB(227, 218, 26));
  const Bitmap symbol = QrCodeBitmap(kPayload, {.QuietZone = 4, .ModuleSize = 1});
  struct Case {
    int Columns, Rows;
    bool QrShown;
  } cases[] = {{80, 24, false}, {100, 72, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Columns) + "x" + std::to_string(c.Rows));
    const auto lines = LayoutFormForTerminal(window, c.Columns, c.Rows);
    ASSERT_EQ(lines.size(), static_cast<size_t>(c.Rows));
    std::vector<std::string> plain;
    std::string screen, joined;
    for (const auto& line : lines) {
      EXPECT_EQ(testing::CellsWithoutOwnColours(line), 0) << StripAnsi(line);
      plain.push_back(StripAnsi(line));
      screen += plain.back() + "\n";
      joined += plain.back();
    }
    for (const char* essential : {"R$ 10,50", "AGUARDANDO PAGAMENTO", "[ F3 - Copiar Chave ]",
                                  "[ F4 - Imprimir QrCode ]", "[ F5 - Enviar PinPad ]"})
      EXPECT_NE(screen.find(essential), std::string::npos) << essential << " missing:\n" << screen;
    EXPECT_NE(joined.find(kPayload), std::string::npos) << screen;
    EXPECT_EQ(screen.find("para ver o QR Code") == std::string::npos, c.QrShown) << screen;
    EXPECT_EQ(testing::FindBitmap(testing::ScreenToBitmap(plain), symbol).first >= 0, c.QrShown) << screen;
  }
}

}  // namespace
}  // namespace norvex::ui
