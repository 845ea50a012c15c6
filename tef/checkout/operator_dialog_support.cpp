/*
 * Turns typed text into hundredths kept as a digit string, and formats those back as a grouped
 * amount. It also creates modal buttons of fixed size with their default and cancel roles, and
 * grows a dialog's height by one line of text for each CR in a label.
 */
#include "tef/checkout/operator_dialog_support.h"

#include <algorithm>
#include <cmath>

namespace norvex::tef {

std::string CentesimosDe(std::string_view texto) {
  std::string digitos;
  for (char c : texto)
    if (c >= '0' && c <= '9' && !(digitos.empty() && c == '0')) digitos.push_back(c);
  return digitos.empty() ? "0" : digitos;
}

std::string FormatarCentesimos(std::string_view centesimos, char decimal, char milhar) {
  std::string digitos(centesimos);
  // Padding to three digits leaves at least one integer digit: "5" becomes "005", formatted as
  // "0,05".
  if (digitos.size() < 3) digitos.insert(0, 3 - digitos.size(), '0');
  const std::string inteiros = digitos.substr(0, digitos.size() - 2);
  std::string texto;
  for (size_t i = 0; i < inteiros.size(); ++i) {
    // A separator goes before each digit that starts a group of three counted from the right:
    // "1234" gives "1.234".
    if (milhar && i > 0 && (inteiros.size() - i) % 3 == 0) texto.push_back(milhar);
    texto.push_back(inteiros[i]);
  }
  texto.push_back(decimal);
  texto.append(digitos, digitos.size() - 2, 2);
  return texto;
}

namespace {

// Height in pixels of a line of text in `font` at 96 dpi, leading included.
int AlturaLinha(const ui::TFont& font) {
  constexpr int kTamanhoPadrao = 8;  // points, the toolkit's default face
  const int pontos = font.Size > 0 ? font.Size : kTamanhoPadrao;
  // The default 8 points gives 8 × 96 / 72 × 1.2 = 12.8, rounded to 13 pixels.
  return static_cast<int>(std::lround(pontos * 96.0 / 72.0 * 1.2));
}

}  // namespace

void CriarBotoes(ui::TForm& form, ui::TControl* painel, int topo, std::initializer_list<BotaoModal> botoes) {
  for (const BotaoModal& b : botoes) {
    auto* botao = form.Create<ui::TButton>(b.nome, painel);
    botao->SetCaption(b.texto);
    botao->ModalResult = b.resultado;
    botao->SetBounds(b.esquerda, topo, 95, 30);
    botao->Default = b.resultado == ui::mrOk;
    botao->Cancel = b.resultado == ui::mrCancel;
  }
}

void AjustarAlturaAoTexto(ui::TForm& form, int alturaBase, const ui::TLabel& label) {
  const auto linhas = std::count(label.Caption().begin(), label.Caption().end(), '\r');
  form.SetClientHeight(alturaBase + static_cast<int>(linhas) * AlturaLinha(label.Font()));
}

}  // namespace norvex::tef
