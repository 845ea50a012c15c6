#pragma once
// The CPF/CNPJ inputs of the "Testes" tools: only digits are typed, and the
// text is shown in the CPF mask up to 11 digits and in the CNPJ mask from 12.
#include <string>
#include <string_view>

#include "platform/ui/controls.h"

namespace norvex::pix {

// The digits of `texto` laid into "***.***.***-**" (fewer than 12 digits) or
// "**.***.***/****-**": a separator is written only before a following digit,
// digits beyond the mask are dropped ("1234" -> "123.4").
std::string MascararCpfCnpj(std::string_view texto);

// Accepts only digits, Backspace and Enter, and re-masks the text on every
// change with the caret at its end.
void InstalarMascaraCpfCnpj(ui::TEdit& campo);

}  // namespace norvex::pix
