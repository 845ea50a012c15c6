/*
 * Masks CPF/CNPJ text by pouring its digits into one of two patterns. The input hook filters
 * keystrokes and re-masks after every change.
 */
#include "pix/checkout/frm_zozu_pix_testes_mascara.h"

#include "pix/client/schemas/pix_text.h"

namespace norvex::pix {

std::string MascararCpfCnpj(std::string_view texto) {
  const std::string digitos = pixtext::OnlyDigits(texto);
  const std::string_view mascara = digitos.size() < 12 ? "***.***.***-**" : "**.***.***/****-**";
  std::string resultado;
  std::size_t proximo = 0;
  for (char m : mascara) {
    if (proximo >= digitos.size()) break;
    resultado += m == '*' ? digitos[proximo++] : m;
  }
  return resultado;
}

void InstalarMascaraCpfCnpj(ui::TEdit& campo) {
  campo.OnKeyPress = [](ui::TObject*, char32_t& tecla) {
    // Only digits, 8 (Backspace) and 13 (Enter) pass; any other key is set to 0 and dropped.
    const bool aceita = (tecla >= '0' && tecla <= '9') || tecla == 8 || tecla == 13;
    if (!aceita) tecla = 0;
  };
  campo.OnChange = [&campo](ui::TObject*) {
    const std::string mascarado = MascararCpfCnpj(campo.Text());
    if (mascarado != campo.Text()) campo.SetText(mascarado);  // fires once more, unchanged
    campo.SetSelStart(static_cast<int>(campo.Text().size()));
  };
}

}  // namespace norvex::pix
