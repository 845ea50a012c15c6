// The terminal renderer in a real terminal (tmux): the demo sale window shows
// its status, amount, keys and copy-and-paste text at 80x24 (the QR code
// replaced by a line asking for a larger window), draws a QR code that a
// decoder reads as a BR Code once the terminal is large enough, follows
// resizes, and closes on ESC.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "../qrcode/brcode_check.h"
#include "../qrcode/zbar_decode.h"
#include "demo_sale_form.h"
#include "pix/client/brcode/crc16.h"
#include "platform/qrcode/bitmap.h"
#include "terminal_screen_check.h"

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
    // A server of its own per test: a server killed by the previous test may
    // still hold its socket while the next one starts.
    socket_ = std::string("norvex-ui-test-") + std::to_string(getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
    result_ = (dir / (socket_ + ".result")).string();
    std::filesystem::remove(result_);
    tmux_ = "tmux -L " + socket_ + " -f /dev/null ";
  }
  void Start(int columns, int rows, int polls = 1000) {
    const std::string command = tmux_ + "new-session -d -x " + std::to_string(columns) + " -y " +
                                std::to_string(rows) + " 'TERM=xterm-256color " NORVEX_UI_DEMO_PATH
                                " --ui terminal --polls " + std::to_string(polls) + " --result " + result_ +
                                "' && echo started";
    // A loaded machine may lose the server while it starts; try again, a few times.
    for (int attempt = 0; attempt < 5; ++attempt) {
      if (Shell(command + " 2>&1").find("started") != std::string::npos) return;
      Shell(tmux_ + "kill-server 2>/dev/null");
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    FAIL() << "tmux did not start a session";
  }
  void Resize(int columns, int rows) {
    Shell(tmux_ + "resize-window -x " + std::to_string(columns) + " -y " + std::to_string(rows));
  }
  void TearDown() override {
    Shell(tmux_ + "kill-server 2>/dev/null");
    std::filesystem::remove(result_);
  }

  std::string Capture(bool withEscapes = false) {
    return Shell(tmux_ + "capture-pane -p" + (withEscapes ? " -e" : "") + " 2>/dev/null");
  }
  // Waits (bounded) until the screen shows `text` (or, with `shown` false,
  // no longer shows it).
  std::string WaitFor(const std::string& text, bool shown = true) {
    for (int i = 0; i < 200; ++i) {
      std::string screen = Capture();
      if ((screen.find(text) != std::string::npos) == shown) return screen;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ADD_FAILURE() << "the screen never " << (shown ? "showed" : "stopped showing") << " \"" << text << "\":\n"
                  << Capture();
    return {};
  }
  // The texts of the QR codes on the screen, read by zbar.
  std::vector<std::string> DecodeScreen(const std::string& screen) {
    std::vector<std::string> lines;
    std::istringstream in(screen);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    const Bitmap pixels = ScreenToBitmap(lines);
    const std::string png = result_ + ".png";
    SavePng(StretchBitmap(pixels, pixels.Width * 4, pixels.Height * 4), png);
    auto texts = norvex::testing::ZbarDecode(png);
    std::filesystem::remove(png);
    return texts;
  }

  std::string socket_, result_, tmux_;
};

void ExpectValidBrCode(const std::string& payload) {
  ASSERT_GT(payload.size(), 8u);
  EXPECT_EQ(payload.rfind("000201", 0), 0u) << payload;
  EXPECT_NE(payload.find("0014br.gov.bcb.pix"), std::string::npos) << payload;
  EXPECT_EQ(payload.substr(payload.size() - 8, 4), "6304") << payload;
  EXPECT_EQ(payload.substr(payload.size() - 4), CalcularCRC16BRCode(payload.substr(0, payload.size() - 4)))
      << "the CRC of " << payload;
}

const char* const kFallback = "para ver o QR Code";

TEST_F(TerminalInTmux, ShowsStatusAmountAndAScannableQrThenEscCloses) {
  Start(100, 72);
  const std::string screen = WaitFor("AGUARDANDO PAGAMENTO");
  EXPECT_NE(screen.find("R$ 10,50"), std::string::npos);
  EXPECT_NE(screen.find("[ F3 - Copiar Chave ]"), std::string::npos);
  // The status panel is drawn in its colour (RGB 227, 218, 26).
  EXPECT_NE(Capture(true).find("48;2;227;218;26"), std::string::npos);

  EXPECT_EQ(screen.find(kFallback), std::string::npos);
  const auto texts = DecodeScreen(screen);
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

// The screen as one text without line breaks (a wrapped text reads whole).
std::string Joined(const std::string& screen) {
  std::string joined;
  std::istringstream in(screen);
  for (std::string line; std::getline(in, line);) joined += line;
  return joined;
}

TEST_F(TerminalInTmux, At80x24KeepsTheEssentialsAndRedrawsOnResize) {
  Start(80, 24);
  std::string screen = WaitFor("AGUARDANDO PAGAMENTO");
  EXPECT_NE(screen.find("R$ 10,50"), std::string::npos) << screen;
  EXPECT_NE(screen.find("[ F3 - Copiar Chave ]  [ F4 - Imprimir QrCode ]  [ F5 - Enviar PinPad ]"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find(kFallback), std::string::npos) << screen;
  EXPECT_NE(Joined(Shell(tmux_ + "capture-pane -p -N")).find(demo::DemoQrText()), std::string::npos) << screen;
  EXPECT_TRUE(DecodeScreen(screen).empty());

  // Every cell of the screen has its own background and foreground colour,
  // whatever the terminal's theme.
  const std::string coloured = Shell(tmux_ + "capture-pane -p -e -N");
  EXPECT_EQ(CellsWithoutOwnColours(coloured), 0) << coloured;
  EXPECT_EQ(std::count(coloured.begin(), coloured.end(), '\n'), 24);

  Resize(100, 72);
  screen = WaitFor(kFallback, false);
  const auto texts = DecodeScreen(screen);
  ASSERT_EQ(texts.size(), 1u) << screen;
  ExpectValidBrCode(texts[0]);
  EXPECT_NE(screen.find("AGUARDANDO PAGAMENTO"), std::string::npos);

  Resize(80, 24);
  screen = WaitFor(kFallback);
  EXPECT_NE(screen.find("AGUARDANDO PAGAMENTO"), std::string::npos) << screen;
  EXPECT_NE(screen.find("[ F5 - Enviar PinPad ]"), std::string::npos) << screen;
}

// Once the polls are over no timer is left to wake the window: only the
// resize signal itself can make it draw again.
TEST_F(TerminalInTmux, ResizeAloneRedrawsAnIdleWindow) {
  Start(80, 24, 0);
  std::string screen = WaitFor("PIX CANCELADO - TEMPO EXPIRADO");
  EXPECT_NE(screen.find(kFallback), std::string::npos) << screen;
  Resize(100, 72);
  screen = WaitFor(kFallback, false);
  EXPECT_EQ(DecodeScreen(screen).size(), 1u) << screen;
  EXPECT_NE(screen.find("PIX CANCELADO - TEMPO EXPIRADO"), std::string::npos) << screen;
}

}  // namespace
}  // namespace norvex::ui::testing
