#pragma once
// Readable dumps of the Pix records for the "Testes" tools: one line per
// field, made of a prefix, the field's path (starting with a point), ": "
// and the value's text.
#include <string>

#include "pix/client/schemas/cob_records.h"
#include "pix/client/schemas/pix_records.h"
#include "platform/ui/strings.h"

namespace norvex::pix {

// Amounts as "1.234,50" (thousands point, decimal comma, two decimals).
std::string TextoValorListagem(Currency valor);
// "DD/MM/YYYY hh:nn:ss"; empty for a date-time the record does not hold (0).
std::string TextoDataHoraListagem(TDateTime valor);

void ListarPix(ui::TStrings& linhas, const std::string& prefixo, const TZOZuPIX& pix);
void ListarDevolucao(ui::TStrings& linhas, const std::string& prefixo, const TZOZuPIXDevolucao& devolucao);
// A generated charge, or a complete one with its received Pix.
void ListarCobranca(ui::TStrings& linhas, const std::string& prefixo, const TZOZuPIXCobGerada& cobranca);

}  // namespace norvex::pix
