#pragma once
// Amount texts of the Pix window: what the operator reads, the item values of
// the payment-flow grid and the amounts written into extra information.
#include <string>
#include <string_view>

namespace norvex::pix {

// "R$ 1.234,50": thousands grouping and two decimals in the locale's separators.
std::string TextoValorPix(double valor);
// A grid value: two decimals, "," as decimal and "." as thousands separator.
std::string TextoValorItem(double valor);
// A grid or field value back ("1.234,50", "10,5", "3"); 1 when it does not parse.
double ValorDoTextoDoItem(std::string_view texto);
// Shortest decimal text with "." as decimal separator ("10", "10.5").
std::string TextoDecimalComPonto(double valor);

}  // namespace norvex::pix
