#pragma once
// The seam between the exports and the windows they open. An export asks the
// current factory for a window, shows it modally, reads its results and
// destroys it; the windows themselves live in the checkout libraries.
#include <cstdint>
#include <memory>

namespace norvex::tef {
class TZOZuTEFResp;
}

namespace norvex::host {

class HostWindow {
 public:
  virtual ~HostWindow() = default;
  // Runs the window's modal loop; returns when the window has closed.
  virtual void ShowModal() = 0;
};

class TefHostWindow : public HostWindow {
 public:
  // The last transaction response of the window's TEF component. Read after
  // the modal loop, while the window still exists.
  virtual const tef::TZOZuTEFResp& UltimaRespostaTEF() const = 0;
};

class HostWindowFactory {
 public:
  virtual ~HostWindowFactory() = default;
  // Both throw when the window cannot be created.
  virtual std::unique_ptr<HostWindow> CriarJanelaPix() = 0;
  virtual std::unique_ptr<TefHostWindow> CriarJanelaTef() = 0;
  // Handles the user-interface events waiting in the queue, then returns.
  virtual void ProcessarMensagensPendentes() {}
  // Milliseconds of the clock the windows' timers follow.
  virtual std::uint64_t RelogioMs();
};

// How the production factory creates the product's windows. The files that
// build them register them (host/janela_pix.cpp, host/janela_tef.cpp); until
// then a request for that window fails. Each returns the creator registered
// before.
using CriadorJanelaPix = std::unique_ptr<HostWindow> (*)();
CriadorJanelaPix RegistrarCriadorJanelaPix(CriadorJanelaPix criador);
using CriadorJanelaTef = std::unique_ptr<TefHostWindow> (*)();
CriadorJanelaTef RegistrarCriadorJanelaTef(CriadorJanelaTef criador);

// The factory the exports use. Starts as the production factory; tests and
// the checkout libraries install theirs. Passing nullptr restores the default.
HostWindowFactory& JanelasDoHost();
void DefinirJanelasDoHost(HostWindowFactory* factory);

}  // namespace norvex::host
