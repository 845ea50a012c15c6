#include "host/aguardar.h"

#include <chrono>
#include <thread>

#include "host/host_window.h"

namespace norvex::host {

void Aguardar(std::uint32_t milissegundos) {
  HostWindowFactory& janelas = JanelasDoHost();
  const std::uint64_t inicio = janelas.RelogioMs();
  while (janelas.RelogioMs() - inicio < milissegundos) {
    janelas.ProcessarMensagensPendentes();
    // A short pause between rounds keeps the wait from spinning a core.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace norvex::host
