// The terminal renderer in a real terminal (tmux): the demo sale window shows
// its status, amount and a QR code that a decoder reads from the screen; ESC
// closes it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "../qrcode/brcode_check.h"
#include "../qrcode/zbar_decode.h"
#include "demo_sale_form.h"
#include "platform/qrcode/bitmap.h"
#include "platform/text/utf8.h"

#ifndef NORVEX_UI_DEMO_PATH
#error NORVEX_UI_DEMO_PATH must name the demo program
#endif

namespace norvex::ui::testing {
namespace {

std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

class TerminalInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto dir = std::filesystem::temp_directory_path();
    socket_ = "norvex-ui-test-" + std::to_string(getpid());
    result_ = (dir / (socket_ + ".result")).string();
    std::filesystem::remove(result_);
    tmux_ = "tmux -L " + socket_ + " -f /dev/null ";
    Shell(tmux_ + "new-session -d -x 100 -y 72 'TERM=xterm-256color " NORVEX_UI_DEMO_PATH
                " --ui terminal --polls 1000 --result " + result_ + "'");
  }
  void TearDown() override {
    Shell(tmux_ + "kill-server 2>/dev/null");
    std::filesystem::remove(result_);
  }

  std::string Capture(bool withEscapes = false) {
    return Shell(tmux_ + "capture-pane -p" + (withEscapes ? " -e" : "") + " 2>/dev/null");
  }
  // Waits (bounded) until the screen shows `text`.
  std::string WaitFor(const std::string& text) {
    for (int i = 0; i < 200; ++i) {
      std::string screen = Capture();
      if (screen.find(text) != std::string::npos) return screen;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ADD_FAILURE() << "the screen never showed \"" << text << "\":\n" << Capture();
    return {};
  }

  std::string socket_, result_, tmux_;
};

// Reads the half-block characters of the screen back into pixels: one
// column and two rows per character cell.
Bitmap ScreenToBitmap(const std::string& screen) {
  std::vector<std::u32string> lines;
  std::istringstream in(screen);
  for (std::string line; std::getline(in, line);) {
    std::u32string decoded;
    for (size_t pos = 0; pos < line.size();) decoded.push_back(text::NextCodePoint(line, pos));
    lines.push_back(decoded);
  }
  size_t width = 0;
  for (const auto& l : lines) width = std::max(width, l.size());
  Bitmap bitmap(static_cast<int>(width), static_cast<int>(lines.size() * 2));
  for (size_t y = 0; y < lines.size(); ++y)
    for (size_t x = 0; x < lines[y].size(); ++x) {
      const char32_t c = lines[y][x];
      if (c == U'\u2588' || c == U'\u2580') bitmap.Set(static_cast<int>(x), static_cast<int>(2 * y), 0);
      if (c == U'\u2588' || c == U'\u2584') bitmap.Set(static_cast<int>(x), static_cast<int>(2 * y + 1), 0);
    }
  return bitmap;
}

TEST_F(TerminalInTmux, ShowsStatusAmountAndAScannableQrThenEscCloses) {
  const std::string screen = WaitFor("AGUARDANDO PAGAMENTO");
  EXPECT_NE(screen.find("R$ 10,50"), std::string::npos);
  EXPECT_NE(screen.find("[ F3 - Copiar Chave ]"), std::string::npos);
  // The status panel is drawn in its colour (RGB 227, 218, 26).
  EXPECT_NE(Capture(true).find("48;2;227;218;26"), std::string::npos);

  const Bitmap pixels = ScreenToBitmap(screen);
  const std::string png = result_ + ".png";
  SavePng(StretchBitmap(pixels, pixels.Width * 4, pixels.Height * 4), png);
  const auto texts = norvex::testing::ZbarDecode(png);
  std::filesystem::remove(png);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], demo::DemoQrText());
  EXPECT_TRUE(norvex::testing::IsValidBRCode(texts[0]));

  Shell(tmux_ + "send-keys F3");
  WaitFor("Chave PIX copiada");
  Shell(tmux_ + "send-keys Enter");
  WaitFor("AGUARDANDO PAGAMENTO");
  Shell(tmux_ + "send-keys Escape");
  std::string result;
  for (int i = 0; i < 200 && result.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream file(result_);
    std::getline(file, result);
  }
  EXPECT_EQ(result.substr(0, 2), "2 ") << "modal result and polls: " << result;
}

}  // namespace
}  // namespace norvex::ui::testing
