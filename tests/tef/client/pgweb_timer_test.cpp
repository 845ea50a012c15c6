// The one-shot timer behind the PayGo Web idle processing. Every wait is on a
// condition with a long limit, so the tests depend on ordering, never on how
// fast the machine is.
#include "tef/client/pgweb_timer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace norvex::tef {
namespace {

using std::chrono::hours;
using std::chrono::milliseconds;

constexpr auto kLimite = std::chrono::seconds(60);

// Counters and flags shared with the timer thread.
class Estado {
 public:
  void Mudar(const std::function<void()>& mudanca) {
    {
      std::lock_guard lock(trava_);
      mudanca();
    }
    sinal_.notify_all();
  }
  // False when the condition did not hold within the (long) limit.
  bool Esperar(const std::function<bool()>& condicao) {
    std::unique_lock lock(trava_);
    return sinal_.wait_for(lock, kLimite, condicao);
  }
  template <typename T>
  T Ler(const T& valor) {
    std::lock_guard lock(trava_);
    return valor;
  }

 private:
  std::mutex trava_;
  std::condition_variable sinal_;
};

TEST(TimerUnicoTest, DisparaUmaVezSo) {
  Estado estado;
  int disparos = 0;
  TimerUnico timer;
  timer.Agendar(milliseconds(1), [&] { estado.Mudar([&] { ++disparos; }); });
  ASSERT_TRUE(estado.Esperar([&] { return disparos == 1; }));
  EXPECT_FALSE(timer.Agendado());
  timer.Parar();  // joins: nothing can fire after this
  EXPECT_EQ(estado.Ler(disparos), 1);
}

TEST(TimerUnicoTest, ReagendarSubstituiODisparoPendente) {
  Estado estado;
  bool ocupado = false, liberar = false;
  int antigos = 0, novos = 0;
  TimerUnico timer;
  // Keeps the timer thread busy, so both of the next shots are pending at once.
  timer.Agendar(milliseconds(0), [&] {
    estado.Mudar([&] { ocupado = true; });
    estado.Esperar([&] { return liberar; });
  });
  ASSERT_TRUE(estado.Esperar([&] { return ocupado; }));
  timer.Agendar(milliseconds(0), [&] { estado.Mudar([&] { ++antigos; }); });
  timer.Agendar(milliseconds(0), [&] { estado.Mudar([&] { ++novos; }); });
  EXPECT_TRUE(timer.Agendado());
  estado.Mudar([&] { liberar = true; });
  ASSERT_TRUE(estado.Esperar([&] { return novos == 1; }));
  timer.Parar();
  EXPECT_EQ(estado.Ler(antigos), 0);
  EXPECT_EQ(estado.Ler(novos), 1);
}

TEST(TimerUnicoTest, CancelarOuPararAntesDaHoraNaoDispara) {
  for (const bool parar : {false, true}) {
    SCOPED_TRACE(parar ? "Parar" : "Cancelar");
    Estado estado;
    int disparos = 0;
    TimerUnico timer;
    timer.Agendar(hours(1), [&] { estado.Mudar([&] { ++disparos; }); });
    EXPECT_TRUE(timer.Agendado());
    if (parar) {
      timer.Parar();
    } else {
      timer.Cancelar();
    }
    EXPECT_FALSE(timer.Agendado());
    // Still usable afterwards; the old action stays forgotten.
    timer.Agendar(milliseconds(0), [&] { estado.Mudar([&] { disparos += 10; }); });
    ASSERT_TRUE(estado.Esperar([&] { return disparos != 0; }));
    timer.Parar();
    EXPECT_EQ(estado.Ler(disparos), 10);
  }
}

TEST(TimerUnicoTest, PararECancelarEsperamAAcaoEmCurso) {
  for (const bool parar : {false, true}) {
    SCOPED_TRACE(parar ? "Parar" : "Cancelar");
    Estado estado;
    bool emCurso = false, chamado = false, liberar = false, terminou = false;
    bool terminouAoRetornar = false;
    TimerUnico timer;
    timer.Agendar(milliseconds(0), [&] {
      estado.Mudar([&] { emCurso = true; });
      estado.Esperar([&] { return liberar; });
      estado.Mudar([&] { terminou = true; });
    });
    ASSERT_TRUE(estado.Esperar([&] { return emCurso; }));
    std::thread quemPara([&] {
      estado.Mudar([&] { chamado = true; });
      if (parar) {
        timer.Parar();
      } else {
        timer.Cancelar();
      }
      estado.Mudar([&] { terminouAoRetornar = terminou; });
    });
    ASSERT_TRUE(estado.Esperar([&] { return chamado; }));
    estado.Mudar([&] { liberar = true; });
    quemPara.join();
    EXPECT_TRUE(estado.Ler(terminouAoRetornar));
    timer.Parar();
  }
}

// An action that arms the timer again while someone cancels or stops it:
// once Cancelar or Parar returns, nothing is pending.
TEST(TimerUnicoTest, PararECancelarEsquecemOQueAAcaoEmCursoAgendou) {
  for (const bool parar : {false, true}) {
    SCOPED_TRACE(parar ? "Parar" : "Cancelar");
    Estado estado;
    bool emCurso = false, chamado = false;
    int disparos = 0;
    TimerUnico timer;
    std::function<void()> acao = [&] {
      estado.Mudar([&] {
        emCurso = true;
        ++disparos;
      });
      estado.Esperar([&] { return chamado; });
      // Gives Cancelar or Parar the time to reach its wait for this action
      // (the outcome must be the same if it has not).
      std::this_thread::sleep_for(milliseconds(100));
      timer.Agendar(hours(1), acao);
    };
    timer.Agendar(milliseconds(0), acao);
    ASSERT_TRUE(estado.Esperar([&] { return emCurso; }));
    std::thread quemPara([&] {
      estado.Mudar([&] { chamado = true; });
      if (parar) {
        timer.Parar();
      } else {
        timer.Cancelar();
      }
    });
    quemPara.join();
    EXPECT_FALSE(timer.Agendado());
    timer.Parar();
    EXPECT_EQ(estado.Ler(disparos), 1);
  }
}

TEST(TimerUnicoTest, AcaoPodeCancelarOuReagendarOProprioTimer) {
  Estado estado;
  int disparos = 0;
  TimerUnico timer;
  // Cancelar from the action must not wait for itself; Agendar from it arms
  // the next shot.
  std::function<void()> acao = [&] {
    timer.Cancelar();
    estado.Mudar([&] { ++disparos; });
    if (estado.Ler(disparos) < 3) timer.Agendar(milliseconds(0), acao);
  };
  timer.Agendar(milliseconds(0), acao);
  ASSERT_TRUE(estado.Esperar([&] { return disparos == 3; }));
  timer.Parar();
  EXPECT_EQ(estado.Ler(disparos), 3);
}

TEST(TimerUnicoTest, DestruirComDisparoPendente) {
  Estado estado;
  int disparos = 0;
  auto timer = std::make_unique<TimerUnico>();
  timer->Agendar(hours(1), [&] { estado.Mudar([&] { ++disparos; }); });
  timer.reset();  // joins the timer thread without running the action
  EXPECT_EQ(estado.Ler(disparos), 0);
}

}  // namespace
}  // namespace norvex::tef
