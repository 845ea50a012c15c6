// The print preview on the GUI renderer under Xvfb: the page is on screen,
// its QR code readable from the screenshot (kept as
// norvex_report_preview_gui.png in the test's build folder), and "Fechar"
// closes it.
#include <FL/Fl_Widget.H>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "brcode_check.h"
#include "platform/qrcode/qr_code.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_render.h"
#include "platform/report/report_template.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/fltk_renderer.h"
#include "platform/ui/form.h"
#include "platform/ui/timer.h"
#include "report_test_support.h"
#include "zbar_decode.h"

namespace norvex::report {
namespace {

TEST(ReportPreviewGui, ThePageIsOnScreenAndItsQrReads) {
  // The FLTK renderer needs an X server, so without DISPLAY the test is skipped rather than
  // failed.
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (run under xvfb-run)";
  auto renderer = std::make_unique<ui::FltkRenderer>();
  // The raw pointer is taken before ownership moves into the application, so the timer callback
  // can still call SaveScreenshot and WidgetOf, which only the FLTK renderer has.
  ui::FltkRenderer* gui = renderer.get();
  // A real clock makes the 300 ms timer below fire on wall time while the preview's loop waits.
  ui::Application().SetClock(std::make_unique<ui::RealClock>());
  ui::Application().SetRenderer(std::move(renderer));

  const ReportPage page = LoadReportTemplate(std::filesystem::path(NORVEX_REPORT_FIXTURES) / "modelo_completo.fr3");
  const ReportVariables variables{{"EMPRESA", "Padaria São João"}, {"VALOR", "R$ 10,50"}, {"CHAVECC", norvex::testing::kSampleBrCode}};
  const ReportPictures pictures{{"pctQrCode", QrCodeBitmap(norvex::testing::kSampleBrCode)}};
  const ReportContent content{page, variables, pictures};
  PreviewRequest request;
  request.Caption = "Impressão do QR Code Pix";
  request.Note = "Modelo: modelo_completo.fr3";
  // Draw captures content by reference, which is only valid because ShowReportPreview returns
  // before content goes out of scope.
  request.Draw = [&](double dpi) { return RenderReportBitmap(content, dpi); };
  request.PaperWidthMm = page.Width;
  request.PaperHeightMm = page.Height;
  request.Printers = {{"Caixa 1"}, "Caixa 1", ""};
  // Printing fails the test, since the steps only close the preview.
  request.Print = [](const std::string&, int) { FAIL() << "nothing is printed"; };

  const std::string shot = std::filesystem::absolute("norvex_report_preview_gui.png").string();
  // A screenshot left by an earlier run is removed so a stale file cannot pass the QR checks.
  std::filesystem::remove(shot);
  // The steps run from a timer of a form that is never shown.
  ui::TForm steps;
  auto* timer = steps.Create<ui::TTimer>("tmPassos");
  timer->SetInterval(300);
  // The timer polls until the preview is the active form, then disables itself first so the
  // screenshot and the close happen once.
  timer->OnTimer = [&](ui::TObject*) {
    ui::TForm* preview = ui::Application().ActiveForm();
    if (!preview || preview->Name != "frmPreVisualizacao") return;
    timer->SetEnabled(false);
    EXPECT_TRUE(gui->SaveScreenshot(*preview, shot));
    // Running the close button's FLTK callback closes the preview as a click would.
    gui->WidgetOf(*preview->Find<ui::TButton>("btFechar"))->do_callback();
  };
  // ShowReportPreview blocks until the preview closes; closing without printing gives no printer.
  EXPECT_EQ(ShowReportPreview(request), std::nullopt);
  ui::Application().SetRenderer(nullptr);

  // Exactly one QR code must be read from the saved screenshot, and it must be the sample BR Code.
  const auto texts = norvex::testing::ZbarDecode(shot);
  ASSERT_EQ(texts.size(), 1u) << "screenshot " << shot;
  EXPECT_EQ(texts[0], norvex::testing::kSampleBrCode);
  EXPECT_TRUE(norvex::testing::IsValidBRCode(texts[0]));
}

}  // namespace
}  // namespace norvex::report
