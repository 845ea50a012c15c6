/*
 * Runs one pending action at a time on a timer thread that Agendar starts lazily. Laco waits on
 * the condition variable for quando_, takes the action out under the lock and runs it unlocked.
 * While it runs, executando_ stays true, and Cancelar waits on that flag. Parar sets parar_, wakes
 * the loop and joins it.
 */
#include "tef/client/pgweb_timer.h"

#include <utility>

namespace norvex::tef {

void TimerUnico::Agendar(std::chrono::milliseconds atraso, std::function<void()> acao) {
  std::unique_lock lock(trava_);
  // Re-arming during Parar is refused while the old thread is still alive.
  if (parar_ && thread_.joinable()) return;  // being stopped: the action running may not re-arm it
  quando_ = std::chrono::steady_clock::now() + atraso;
  acao_ = std::move(acao);
  if (!thread_.joinable()) {
    parar_ = false;
    thread_ = std::thread([this] { Laco(); });
  }
  // Wakes the loop so it waits for the new deadline and not for an older one.
  sinal_.notify_all();
}

void TimerUnico::Cancelar() {
  std::unique_lock lock(trava_);
  quando_.reset();
  acao_ = nullptr;
  // Called from inside the action: waiting for executando_ to clear would never end.
  if (thread_.get_id() == std::this_thread::get_id()) return;
  sinal_.wait(lock, [this] { return !executando_; });
  // Nor what the action that was running scheduled.
  quando_.reset();
  acao_ = nullptr;
}

void TimerUnico::Parar() {
  {
    std::unique_lock lock(trava_);
    quando_.reset();
    acao_ = nullptr;
    parar_ = true;
    sinal_.notify_all();
    if (!thread_.joinable() || thread_.get_id() == std::this_thread::get_id()) return;
  }
  // Joined outside the lock, because Laco must take the lock again to see parar_ and exit.
  thread_.join();
  std::lock_guard lock(trava_);
  // Clearing thread_ makes it non-joinable, so a later Agendar starts a fresh thread and resets
  // parar_.
  thread_ = std::thread();
}

bool TimerUnico::Agendado() const {
  std::lock_guard lock(trava_);
  return quando_.has_value();
}

void TimerUnico::Laco() {
  std::unique_lock lock(trava_);
  while (!parar_) {
    if (!quando_) {
      sinal_.wait(lock);
      continue;
    }
    const auto alvo = *quando_;
    // A wake-up before the deadline (re-arm, cancel, stop or spurious) goes back and reads quando_
    // again.
    if (sinal_.wait_until(lock, alvo) != std::cv_status::timeout) continue;
    if (!quando_ || std::chrono::steady_clock::now() < *quando_) continue;
    // The action is taken out and cleared before unlocking, so an Agendar made by the action
    // itself is kept for the next turn.
    auto acao = std::move(acao_);
    acao_ = nullptr;
    quando_.reset();
    if (!acao) continue;
    executando_ = true;
    lock.unlock();
    acao();
    lock.lock();
    executando_ = false;
    sinal_.notify_all();
  }
}

}  // namespace norvex::tef
