// The GUI renderer under a real X server (Xvfb): the demo sale window with its
// QR image is shown, a button is clicked and keys are typed through FLTK, and
// the screenshot is checked (the QR decodes, the status has its colour).
#include <FL/Fl.H>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

#include "../qrcode/brcode_check.h"
#include "../qrcode/zbar_decode.h"
#include "demo_sale_form.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/fltk_renderer.h"

namespace norvex::ui::testing {
namespace {

// Sends a key through FLTK's event handling, as the X server would.
void SendKey(Fl_Window* window, int keysym, const char* text = "") {
  Fl::e_keysym = keysym;
  Fl::e_text = const_cast<char*>(text);
  Fl::e_length = static_cast<int>(std::strlen(text));
  Fl::e_state = 0;
  Fl::handle(FL_KEYBOARD, window);
}

class FltkGui : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (run under xvfb-run)";
    auto renderer = std::make_unique<FltkRenderer>();
    gui = renderer.get();
    Application().SetClock(std::make_unique<RealClock>());
    Application().SetRenderer(std::move(renderer));
  }
  void TearDown() override { Application().SetRenderer(nullptr); }
  FltkRenderer* gui = nullptr;
};

TEST_F(FltkGui, SampleFormWithQrClickKeysAndScreenshot) {
  demo::DemoSaleForm form;
  const std::string shot = std::filesystem::absolute("norvex_ui_gui_screenshot.png").string();
  std::filesystem::remove(shot);
  bool dialogSeen = false;
  int step = 0;
  auto* steps = form.Create<TTimer>("tmPassos");
  steps->SetInterval(200);
  steps->OnTimer = [&](TObject*) {
    switch (step) {
      case 0:  // wait for the QR code
        if (!form.btCopiar->Enabled()) return;
        gui->WidgetOf(*form.btImprimir)->do_callback();  // a click on "F4"
        break;
      case 1:  // F3 opens a message box (a nested modal window)
        Application().PostToUiThread([&] { SendKey(gui->WindowOf(form), FL_F + 3); });
        break;
      case 2:
        dialogSeen = Application().ActiveForm() != &form && gui->WindowOf(*Application().ActiveForm());
        break;
      case 3: {
        TForm* dialog = Application().ActiveForm();
        EXPECT_TRUE(gui->SaveScreenshot(*dialog, "norvex_ui_gui_dialog.png"));
        SendKey(gui->WindowOf(*dialog), FL_Enter, "\r");
        break;
      }
      case 4:
        EXPECT_TRUE(gui->SaveScreenshot(form, shot));
        break;
      default:
        SendKey(gui->WindowOf(form), FL_Escape, "\x1b");
        return;
    }
    ++step;
  };
  EXPECT_EQ(form.ShowModal(), mrCancel);
  EXPECT_EQ(form.Prints, 1);
  EXPECT_TRUE(dialogSeen);
  EXPECT_EQ(Dialogs().ClipboardText(), demo::DemoQrText());

  const auto texts = norvex::testing::ZbarDecode(shot);
  ASSERT_EQ(texts.size(), 1u) << "screenshot " << shot;
  EXPECT_EQ(texts[0], demo::DemoQrText());
  EXPECT_TRUE(norvex::testing::IsValidBRCode(texts[0]));

  int w = 0, h = 0, n = 0;
  // The message box was drawn on top of the window (its face colour, not black).
  std::unique_ptr<unsigned char, decltype(&stbi_image_free)> dialog(
      stbi_load("norvex_ui_gui_dialog.png", &w, &h, &n, 3), &stbi_image_free);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog.get()[(static_cast<size_t>(h - 3) * w + 3) * 3], 240);
  std::unique_ptr<unsigned char, decltype(&stbi_image_free)> pixels(stbi_load(shot.c_str(), &w, &h, &n, 3),
                                                                     &stbi_image_free);
  ASSERT_TRUE(pixels);
  EXPECT_EQ(w, form.Width());
  EXPECT_EQ(h, form.Height());
  // Inside the status panel, away from its text.
  const unsigned char* status = pixels.get() + (static_cast<size_t>(form.pStatus->Top() + 3) * w + 12) * 3;
  EXPECT_EQ(status[0], 227);
  EXPECT_EQ(status[1], 218);
  EXPECT_EQ(status[2], 26);
  // The window background.
  EXPECT_EQ(pixels.get()[(static_cast<size_t>(h - 5) * w + 5) * 3], 87);
}

}  // namespace
}  // namespace norvex::ui::testing
