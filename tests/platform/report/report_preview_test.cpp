// The print preview driven as an operator would (headless renderer).
#include <gtest/gtest.h>

#include "headless_fixture.h"
#include "platform/report/report_preview.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace norvex::report {
namespace {

using ui::TMsgDlgType;

class ReportPreview : public ui::testing::HeadlessTest {
 protected:
  // Builds a request for a 100 x 50 mm page whose Draw records the dpi it was asked for and
  // returns a blank page of that size in pixels, and whose Print logs "printer xN" and throws for
  // the printer named "Quebrada".
  PreviewRequest Request(std::vector<std::string> printers, std::string defaultPrinter) {
    PreviewRequest request;
    request.Caption = "Impressão do QR Code Pix";
    request.Note = "Modelo: rpt/RelQrCodePix.fr3";
    request.PaperWidthMm = 100;
    request.PaperHeightMm = 50;
    request.Draw = [this](double dpi) {
      drawnAtDpi = dpi;
      // At 152.4 dpi this gives 100 * 152.4 / 25.4 = 600 by 50 * 152.4 / 25.4 = 300 pixels.
      return Bitmap(static_cast<int>(100 * dpi / 25.4), static_cast<int>(50 * dpi / 25.4));
    };
    // The third field is the problem text, empty unless a test sets it.
    request.Printers = {std::move(printers), std::move(defaultPrinter), ""};
    request.Print = [this](const std::string& printer, int copies) {
      printed.push_back(printer + " x" + std::to_string(copies));
      if (printer == "Quebrada") throw EReportPrint("A impressora Quebrada recusou a página: sem papel");
    };
    return request;
  }

  // Stays 0 when the preview never calls Draw, which the text-only test relies on.
  double drawnAtDpi = 0;
  std::vector<std::string> printed;
};

TEST_F(ReportPreview, PrintsOnTheChosenPrinterAndCloses) {
  // Steps queued with Then run while ShowReportPreview below holds the preview open.
  ui->Then([&] {
    EXPECT_EQ(ui->ActiveForm().Caption(), "Impressão do QR Code Pix");
    EXPECT_EQ(ui->Text("lbObservacao"), "Modelo: rpt/RelQrCodePix.fr3");
    EXPECT_EQ(ui->Text("cbImpressora"), "Caixa 2");  // the default printer
    // The page fills the preview's 600-pixel area along its longer side.
    EXPECT_EQ(ui->Control<ui::TImage>("imgPagina").Picture().Width, 600);
    // Index 0 overrides the default printer "Caixa 2" with "Caixa 1".
    ui->Select("cbImpressora", 0);
    ui->Control<ui::TSpinEdit>("seCopias").SetValue(2);
    ui->Click("btImprimir");
  });
  // The returned value names the printer the page went to.
  EXPECT_EQ(ShowReportPreview(Request({"Caixa 1", "Caixa 2"}, "Caixa 2")), "Caixa 1");
  EXPECT_EQ(printed, std::vector<std::string>{"Caixa 1 x2"});
  EXPECT_NEAR(drawnAtDpi, 600 / 100.0 * 25.4, 1e-9);
}

TEST_F(ReportPreview, AFailedPrintIsToldAndThePreviewStays) {
  // With no default and "Quebrada" as the only printer, printing throws; the next step then finds
  // the preview still active before closing it.
  ui->Then([&] { ui->Click("btImprimir"); });
  ui->Then([&] {
    EXPECT_EQ(ui->ActiveForm().Name, "frmPreVisualizacao");
    ui->Click("btFechar");
  });
  EXPECT_EQ(ShowReportPreview(Request({"Quebrada"}, "")), std::nullopt);
  // Shown() records the message dialogs the preview raised; the print failure must be the only
  // one, shown as an error.
  ASSERT_EQ(ui->Scripted().Shown().size(), 1u);
  EXPECT_EQ(ui->Scripted().Shown()[0].Text, "A impressora Quebrada recusou a página: sem papel");
  EXPECT_EQ(ui->Scripted().Shown()[0].Type, TMsgDlgType::mtError);
}

TEST_F(ReportPreview, WithoutPrintersPrintingSaysWhyAndEscCloses) {
  auto request = Request({}, "");
  // The problem text appears in the preview and again as the message when printing is tried.
  request.Printers.Problem = "Nenhuma impressora está instalada neste computador.";
  ui->Then([&] {
    EXPECT_EQ(ui->Text("lbSemImpressora"), "Nenhuma impressora está instalada neste computador.");
    ui->Click("btImprimir");
  });
  // Escape closes the preview, so nothing is printed and no printer is returned.
  ui->Then([&] { ui->PressKey(ui::vkEscape); });
  EXPECT_EQ(ShowReportPreview(request), std::nullopt);
  EXPECT_TRUE(printed.empty());
  ASSERT_EQ(ui->Scripted().Shown().size(), 1u);
  EXPECT_EQ(ui->Scripted().Shown()[0].Text, "Nenhuma impressora está instalada neste computador.");
}

// A renderer that draws no pictures, as the terminal.
class TextOnlyRenderer : public ui::HeadlessRenderer {
 public:
  // Only the reported name differs from the headless renderer, and with it the preview shows no
  // page image.
  std::string_view Name() const override { return "terminal"; }
};

TEST_F(ReportPreview, WhereNoPictureIsDrawnTheTextsAndPicturesAreShownInstead) {
  auto renderer = std::make_unique<TextOnlyRenderer>();
  // The fixture's ui must point at the renderer that runs the queued steps, so it is switched
  // before ownership moves to the application.
  ui = renderer.get();
  ui::Application().SetRenderer(std::move(renderer));
  auto request = Request({"Caixa 1"}, "");
  // 120 characters with no space, so the label must wrap it.
  const std::string longCode(120, '7');
  request.Texts = {"Padaria São João", longCode};
  request.Pictures = {Bitmap(21, 21, 0)};
  ui->Then([&] {
    // Control throws EUiFatal for a control that does not exist, proving no page image was made.
    EXPECT_THROW(ui->Control("imgPagina"), ui::EUiFatal);
    EXPECT_EQ(ui->Control<ui::TLabel>("lbTexto1").Caption(), "Padaria São João");
    EXPECT_EQ(ui->Control<ui::TLabel>("lbTexto2").Caption(), longCode);
    EXPECT_TRUE(ui->Control<ui::TLabel>("lbTexto2").WordWrap);
    EXPECT_EQ(ui->Control<ui::TImage>("imgFigura1").Picture(), Bitmap(21, 21, 0));
    // The printer and buttons come below the texts and pictures, never beside them.
    EXPECT_GT(ui->Control("cbImpressora").Top(), ui->Control("imgFigura1").Top() + ui->Control("imgFigura1").Height());
    ui->Click("btImprimir");
  });
  EXPECT_EQ(ShowReportPreview(request), "Caixa 1");
  // Printing still worked without the page ever being drawn.
  EXPECT_EQ(drawnAtDpi, 0);  // the page was not drawn
}

}  // namespace
}  // namespace norvex::report
