#pragma once
// Texts the TEF window prints: amounts in the Brazilian format, lines laid
// out over the printer's columns, and the operation receipt of a sale (with
// the printer's inline tags).
#include <string>
#include <string_view>

#include "platform/time/currency.h"
#include "tef/checkout/venda.h"

namespace norvex::tef {

// "1.234,56", whatever the machine's locale.
std::string ValorBrasileiro(double valor);
std::string ValorBrasileiro(Currency valor);

// `texto` centred in `colunas` characters, filled with `preenchimento` on
// both sides (the extra one on the right). Longer texts are kept whole.
std::string CentralizarPreenchendo(std::string_view texto, int colunas, char preenchimento);
// The fields of `texto` (separated by '|') spread over `colunas` characters
// with blanks between them: the first at the left edge, the last at the right
// edge. Fields that do not fit are separated by one blank and kept whole.
std::string EspalharColunas(std::string_view texto, int colunas);

// The operation receipt: number, start, amounts, the payments not cancelled,
// total paid, the change when there is some, and a cut. Lines end in LF.
std::string TextoComprovanteOperacao(const TVenda& venda, int colunas);

}  // namespace norvex::tef
