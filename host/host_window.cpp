/*
 * Keeps the window creators that other files register and the factory the exports use; the default
 * factory calls the registered creator or throws, and an installed factory stays in use until
 * nullptr restores the default.
 */
#include "host/host_window.h"

#include <stdexcept>
#include <utility>

#include "platform/time/tick_count.h"

namespace norvex::host {
namespace {

// A function-local static is initialized on first use, so a creator registered from another file's
// static initializer is kept whatever order the files initialize in.
CriadorJanelaPix& CriadorPix() {
  static CriadorJanelaPix criador = nullptr;
  return criador;
}

CriadorJanelaTef& CriadorTef() {
  static CriadorJanelaTef criador = nullptr;
  return criador;
}

// Creates the windows the checkout libraries registered; a window that is
// not registered fails, so the exports return their failure value and log why.
class FabricaSemJanelas final : public HostWindowFactory {
 public:
  std::unique_ptr<HostWindow> CriarJanelaPix() override {
    if (CriadorPix()) return CriadorPix()();
    throw std::runtime_error("A janela Pix não está disponível nesta versão da biblioteca");
  }
  std::unique_ptr<TefHostWindow> CriarJanelaTef() override {
    if (CriadorTef()) return CriadorTef()();
    throw std::runtime_error("A janela TEF não está disponível nesta versão da biblioteca");
  }
};

FabricaSemJanelas fabricaPadrao;
HostWindowFactory* fabricaAtual = &fabricaPadrao;

}  // namespace

std::uint64_t HostWindowFactory::RelogioMs() { return TickCountMs(); }

// Passing nullptr unregisters the creator, so the default factory throws again for that window.
CriadorJanelaTef RegistrarCriadorJanelaTef(CriadorJanelaTef criador) { return std::exchange(CriadorTef(), criador); }
CriadorJanelaPix RegistrarCriadorJanelaPix(CriadorJanelaPix criador) { return std::exchange(CriadorPix(), criador); }

HostWindowFactory& JanelasDoHost() { return *fabricaAtual; }

void DefinirJanelasDoHost(HostWindowFactory* factory) {
  fabricaAtual = factory ? factory : &fabricaPadrao;
}

}  // namespace norvex::host
