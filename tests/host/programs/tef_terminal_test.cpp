// A card sale through tef_ccr_cdb with the TEF window on the terminal
// renderer, in a real terminal (tmux): the cashier answers the library's menu
// and field with the keyboard and the C host shows what it got back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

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

class TefNoTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    dir_ = fs::temp_directory_path() / ("norvex_tef_terminal_" + std::to_string(rd()));
    fs::create_directories(dir_);
    fs::copy_file(HOST_C_PATH, dir_ / "host_c");
    std::ofstream(dir_ / "TefConfig.ini") << "[TEF]\r\nGP=1\r\n";
    tmux_ = "tmux -L norvex-tef-" + std::to_string(getpid()) + " -f /dev/null ";
  }
  void TearDown() override {
    Shell(tmux_ + "kill-server 2>/dev/null");
    std::error_code erro;
    fs::remove_all(dir_, erro);
  }

  void Iniciar(const std::string& comando) {
    // The pane stays after the host ends, so its last lines can be read.
    Shell(tmux_ + "new-session -d -x 100 -y 40 'cd " + dir_.string() +
          " && TERM=xterm-256color NORVEX_UI=terminal NORVEX_PGWEB_CENARIO=credito XDG_CONFIG_HOME=" +
          (dir_ / "config").string() + " PathPGWebLib=" PGWEB_STANDIN_DIR "/PGWebLib.so ./host_c --lib " +
          NORVEX_LIBRARY_PATH " " + comando + "; sleep 60'");
  }
  std::string Tela() { return Shell(tmux_ + "capture-pane -p 2>/dev/null"); }
  void Teclas(const std::string& teclas) { Shell(tmux_ + "send-keys " + teclas); }
  // Waits (bounded) until the screen shows `texto`.
  bool Esperar(const std::string& texto) {
    for (int i = 0; i < 200; ++i) {
      if (Tela().find(texto) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ADD_FAILURE() << "the screen never showed \"" << texto << "\":\n" << Tela();
    return false;
  }

  fs::path dir_;
  std::string tmux_;
};

TEST_F(TefNoTerminal, CashierAnswersMenuAndFieldWithTheKeyboard) {
  Iniciar("tef-sale 12.34 03 x");
  ASSERT_TRUE(Esperar("FORMA DE PAGAMENTO"));
  EXPECT_NE(Tela().find("> A VISTA"), std::string::npos) << Tela();
  Teclas("Down Enter");  // "PARCELADO LOJA"
  ASSERT_TRUE(Esperar("TAXA DE SERVICO"));
  Teclas("1 5 Enter");
  ASSERT_TRUE(Esperar("tef_ccr_cdb -> 1"));
  const std::string tela = Tela();
  EXPECT_NE(tela.find("nsu (6): 654321"), std::string::npos) << tela;
  EXPECT_NE(tela.find("cnpjCredenciadora (18): 01.425.787/0001-04"), std::string::npos) << tela;
  EXPECT_NE(tela.find("valorCentavos: 1234"), std::string::npos) << tela;
  // What the library received from the cashier: the financing chosen and the fee typed.
  std::ifstream parametros(dir_ / "tef" / "PGWeb" / "parametros.txt");
  const std::string recebido{std::istreambuf_iterator<char>(parametros), {}};
  EXPECT_NE(recebido.find("59=4\n"), std::string::npos) << recebido;
}

}  // namespace
