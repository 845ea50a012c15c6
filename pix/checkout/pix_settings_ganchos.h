#pragma once
// The Banco do Brasil response hook of the Pix window: the payer's document
// and name are added to "infoPagador" of every received Pix, so the
// back-office pages show who paid.
#include <string>
#include <vector>

namespace norvex::pix {

// For a GET answered 200 whose URL contains "/pix": each element of a
// non-empty "pix" array (or else the body itself) gets "infoPagador" =
// its infoPagador + " " + pagador.cpf + pagador.cnpj + " - " + pagador.nome.
// An element without a "pagador" object is left untouched; a body that is
// not a JSON object is left as it came.
void RespostaHttpBancoDoBrasil(const std::string& AURL, const std::string& AMethod,
                               const std::vector<std::string>& RespHeaders, int& AResultCode,
                               std::string& RespostaHttp);

}  // namespace norvex::pix
