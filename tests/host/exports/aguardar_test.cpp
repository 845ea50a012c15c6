#include "host/aguardar.h"

#include <gtest/gtest.h>

#include "host/host_window.h"

namespace norvex::host {
namespace {

// A clock that moves only when pending events are handled, so the wait is
// measured in handled rounds instead of real time.
class RelogioDeTeste : public HostWindowFactory {
 public:
  std::unique_ptr<HostWindow> CriarJanelaPix() override { return nullptr; }
  std::unique_ptr<TefHostWindow> CriarJanelaTef() override { return nullptr; }
  void ProcessarMensagensPendentes() override {
    ++rodadas;
    agora += 10;
  }
  std::uint64_t RelogioMs() override { return agora; }
  std::uint64_t agora = 5000;
  int rodadas = 0;
};

TEST(Aguardar, HandlesPendingEventsUntilTheTimeHasPassed) {
  RelogioDeTeste relogio;
  DefinirJanelasDoHost(&relogio);
  Aguardar(1500);
  DefinirJanelasDoHost(nullptr);
  EXPECT_EQ(relogio.rodadas, 150);
  EXPECT_EQ(relogio.agora, 6500u);
}

TEST(Aguardar, ZeroReturnsAtOnce) {
  RelogioDeTeste relogio;
  DefinirJanelasDoHost(&relogio);
  Aguardar(0);
  DefinirJanelasDoHost(nullptr);
  EXPECT_EQ(relogio.rodadas, 0);
}

}  // namespace
}  // namespace norvex::host
