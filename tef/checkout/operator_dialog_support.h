#pragma once
// Helpers shared by the operator dialogs: amounts typed as a run of digits
// read as hundredths, and dialogs that grow with the lines of their text.
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace norvex::tef {

// The digits of `texto` as a whole number of hundredths, without leading
// zeros ("R$ 0,012" -> "12"; no digits or only zeros -> "0"). Kept as text so
// that any number of digits is exact.
std::string CentesimosDe(std::string_view texto);

// Hundredths (as returned by CentesimosDe) with two decimals: "123456" gives
// "1.234,56" with decimal ',' and milhar '.', or "1234.56" with decimal '.'
// and milhar '\0' (no grouping).
std::string FormatarCentesimos(std::string_view centesimos, char decimal, char milhar);

struct BotaoModal {
  const char* nome;
  std::string texto;
  ui::TModalResult resultado;
  int esquerda;
};

// The dialog's buttons, 95 x 30, in `painel` at height `topo`: the one that
// gives mrOk is the default button, the one that gives mrCancel the cancel button.
void CriarBotoes(ui::TForm& form, ui::TControl* painel, int topo, std::initializer_list<BotaoModal> botoes);

// Makes the form `alturaBase` high plus one line of the label's font for each
// CR in the label's caption.
void AjustarAlturaAoTexto(ui::TForm& form, int alturaBase, const ui::TLabel& label);

}  // namespace norvex::tef
