#pragma once
// A message to the operator that can close by itself after a waiting time,
// counting the seconds down on its OK button.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/timer.h"

namespace norvex::tef {

// Result: mrOk (OK or the time ran out); mrCancel when closed otherwise.
class TFormExibeMensagem : public ui::TForm {
 public:
  explicit TFormExibeMensagem(ui::TComponent* owner);

  std::string Mensagem() const;
  // Each CR in the message makes the dialog one line taller.
  void SetMensagem(std::string mensagem);
  // Milliseconds until the dialog closes by itself; 0 or less: it waits for OK.
  std::int32_t TempoEspera() const { return fTempoEspera; }
  void SetTempoEspera(std::int32_t milissegundos) { fTempoEspera = milissegundos; }

 private:
  void AoMostrar();
  void AoTique();
  // The operator took over: no more counting, the dialog waits for OK.
  void PararContagem();

  ui::TLabel* lMensagem;
  ui::TButton* btOK;
  ui::TTimer* tmEspera;
  std::int32_t fTempoEspera = 0;
  // When the dialog closes by itself, on the application's clock (ms).
  std::optional<std::uint64_t> fFinalEspera;
};

}  // namespace norvex::tef
