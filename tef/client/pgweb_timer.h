#pragma once
// A one-shot timer on a thread of its own: Agendar arms it (replacing a
// pending action), the action runs once on the timer thread when the delay
// has passed; the action may arm the timer again. Cancelar and Parar return
// only when no action is running nor will run, not even one that the running
// action armed, so the caller may then free what the action uses.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace norvex::tef {

class TimerUnico {
 public:
  TimerUnico() = default;
  ~TimerUnico() { Parar(); }
  TimerUnico(const TimerUnico&) = delete;
  TimerUnico& operator=(const TimerUnico&) = delete;

  void Agendar(std::chrono::milliseconds atraso, std::function<void()> acao);
  // Forgets the pending action, waits for a running one to finish (unless
  // called from the action itself) and forgets what that one armed.
  void Cancelar();
  // Cancelar, then ends the thread; a later Agendar starts a new one.
  void Parar();
  bool Agendado() const;

 private:
  void Laco();

  mutable std::mutex trava_;
  std::condition_variable sinal_;
  std::thread thread_;
  std::optional<std::chrono::steady_clock::time_point> quando_;
  std::function<void()> acao_;
  bool executando_ = false;
  bool parar_ = false;
};

}  // namespace norvex::tef
