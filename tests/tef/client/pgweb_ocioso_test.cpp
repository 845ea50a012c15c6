// The library's idle processing: the time it asks for at the end of a
// transaction is honoured, from the idle timer's own thread when it lies
// ahead, at once when it has already passed; never while a transaction is
// open, and never while another call is inside the library.
#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "pgweb_fixture.h"

namespace norvex::tef::testing {
namespace {

class ProcessamentoOciosoTest : public PayGoWebTest {
 protected:
  void TearDown() override {
    ::unsetenv("NORVEX_PGWEB_IDLE_SEGUNDOS");
    ::unsetenv("NORVEX_PGWEB_IDLE_DURACAO_MS");
    PayGoWebTest::TearDown();
  }

  // The idle call logs from the timer thread: note who made it, and keep the
  // lines.
  std::unique_ptr<TZOZuTEFAPI> ComponenteQueAnotaAThread() {
    auto api = NovoComponente();
    api->QuandoGravarLog = [this](const std::string& linha, bool&) {
      std::lock_guard lock(trava_);
      linhas_.push_back(linha);
      if (linha == "PW_iIdleProc") threadsIdle_.push_back(std::this_thread::get_id());
    };
    return api;
  }

  std::vector<std::thread::id> ThreadsIdle() {
    std::lock_guard lock(trava_);
    return threadsIdle_;
  }

  std::vector<std::string> LinhasDoLog() {
    std::lock_guard lock(trava_);
    return linhas_;
  }

  // Waits (generously) until the log has the line.
  bool EsperarLinha(const std::string& linha) {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (true) {
      const auto linhas = LinhasDoLog();
      if (std::find(linhas.begin(), linhas.end(), linha) != linhas.end()) return true;
      if (std::chrono::steady_clock::now() > limite) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  // Waits (generously) until the library has recorded at least one idle call.
  bool EsperarIdle() const {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (Linhas("idle.txt").empty()) {
      if (std::chrono::steady_clock::now() > limite) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }

 private:
  std::mutex trava_;
  std::vector<std::string> linhas_;
  std::vector<std::thread::id> threadsIdle_;
};

TEST_F(ProcessamentoOciosoTest, HoraFuturaDisparaNoTimerEChamaABiblioteca) {
  ::setenv("NORVEX_PGWEB_IDLE_SEGUNDOS", "2", 1);
  Cenario("confirmacao");
  auto api = ComponenteQueAnotaAThread();
  api->Inicializar();
  ASSERT_TRUE(Pagar(*api));
  ASSERT_TRUE(EsperarIdle());
  api->DesInicializar();  // stops the timer: nothing more can arrive

  const auto threads = ThreadsIdle();
  ASSERT_FALSE(threads.empty());
  for (const auto& id : threads) EXPECT_NE(id, std::this_thread::get_id());
  EXPECT_EQ(Linhas("idle.txt").size(), threads.size());
}

TEST_F(ProcessamentoOciosoTest, HoraJaPassadaChamaNaHora) {
  ::setenv("NORVEX_PGWEB_IDLE_SEGUNDOS", "-60", 1);
  Cenario("confirmacao");
  auto api = ComponenteQueAnotaAThread();
  api->Inicializar();
  ASSERT_TRUE(Pagar(*api));
  // Already done when the sale returns, on the caller's thread; the library
  // then asks for the next call five minutes later.
  EXPECT_EQ(Linhas("idle.txt").size(), 1u);
  EXPECT_EQ(ThreadsIdle(), std::vector<std::thread::id>{std::this_thread::get_id()});
  api->DesInicializar();
  EXPECT_EQ(Linhas("idle.txt").size(), 1u);
}

// Sales go on while the idle call comes from the timer thread: both use the
// log at the same time (what the thread sanitizer run checks), and the
// library one after the other.
TEST_F(ProcessamentoOciosoTest, VendasContinuamEnquantoOTimerChamaABiblioteca) {
  ::setenv("NORVEX_PGWEB_IDLE_SEGUNDOS", "2", 1);
  Cenario("confirmacao");
  auto api = ComponenteQueAnotaAThread();
  api->Inicializar();
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  int vendas = 0;
  while (Linhas("idle.txt").empty() && std::chrono::steady_clock::now() < limite) {
    ASSERT_TRUE(Pagar(*api, "VENDA" + std::to_string(++vendas)));
  }
  api->DesInicializar();
  EXPECT_FALSE(Linhas("idle.txt").empty());
  EXPECT_EQ(TerceirasPernas().size(), static_cast<std::size_t>(vendas));
  EXPECT_TRUE(Linhas("sobreposicao.txt").empty());
}

// The idle time comes while the operator is answering a menu: the timer puts
// the call off, and it is made once the transaction has ended.
TEST_F(ProcessamentoOciosoTest, HoraQueChegaDuranteATransacaoEsperaOFimDela) {
  ::setenv("NORVEX_PGWEB_IDLE_SEGUNDOS", "1", 1);
  Cenario("confirmacao");
  auto api = ComponenteQueAnotaAThread();
  api->Inicializar();
  ASSERT_TRUE(Pagar(*api, "VENDA1"));  // asks for the idle call a second later

  Cenario("credito");
  bool adiado = false;
  api->QuandoPerguntarMenu = [&](const std::string&, const std::vector<std::string>&,
                                 std::int32_t& item) {
    adiado = EsperarLinha("PW_iIdleProc adiado: transação em andamento");
    item = 0;
  };
  respostasCampo = {"0"};
  ASSERT_TRUE(Pagar(*api, "VENDA2"));
  EXPECT_TRUE(adiado);
  EXPECT_EQ(Linhas("idle.txt"), std::vector<std::string>{"PW_iIdleProc"});  // not during it
  api->DesInicializar();
  EXPECT_EQ(Linhas("idle.txt").size(), 1u);
  EXPECT_TRUE(Linhas("sobreposicao.txt").empty());
}

// The caller keeps using the library (PIN pad checks) while the idle call,
// which takes a while inside the library, runs on the timer thread: the
// calls wait for each other.
TEST_F(ProcessamentoOciosoTest, ChamadasDoOperadorNaoEntramDuranteOIdle) {
  ::setenv("NORVEX_PGWEB_IDLE_SEGUNDOS", "1", 1);
  ::setenv("NORVEX_PGWEB_IDLE_DURACAO_MS", "1500", 1);
  Cenario("confirmacao");
  auto api = ComponenteQueAnotaAThread();
  api->Inicializar();
  ASSERT_TRUE(Pagar(*api));
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  int verificacoes = 0;
  while (Linhas("idle.txt").empty() && std::chrono::steady_clock::now() < limite) {
    EXPECT_EQ(api->VerificarPresencaPinPad(), 1);
    ++verificacoes;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  api->DesInicializar();
  EXPECT_EQ(Linhas("idle.txt"), std::vector<std::string>{"PW_iIdleProc"});
  EXPECT_GT(verificacoes, 0);
  EXPECT_TRUE(Linhas("sobreposicao.txt").empty())
      << "the library was entered while another call was inside it";
}

}  // namespace
}  // namespace norvex::tef::testing
