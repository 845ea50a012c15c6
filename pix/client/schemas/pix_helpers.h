#pragma once
// Value helpers shared by the Pix records, the Pix client, the adapters and the BR Code.
#include <cstdint>
#include <string>
#include <string_view>

#include "pix/client/schemas/pix_enums.h"
#include "platform/time/currency.h"

namespace norvex {

// Type of a Pix key: CPF or CNPJ (digits; CNPJ also in its alphanumeric form),
// mobile phone ("+55" and 11 digits), e-mail, or random key (8-4-4-4-12).
TZOZuPIXTipoChave IdentificarTipoChave(std::string_view chave);
// Empty when the key has a type, else "Chave Inválida: <key>".
std::string ConferirChave(std::string_view chave);
// 36 characters, hyphens at positions 9, 14, 19 and 24, letters and digits elsewhere.
bool ConferirChaveAleatoria(std::string_view chave);
// A new random GUID as 32 upper-case hexadecimal digits; empty when no
// random source is available.
std::string NovoTxIdAleatorio();
// Inserts the hyphens of a GUID (8-4-4-4-12) into a 32-character id; any
// other length is returned unchanged.
std::string FormatarComoGUID(std::string_view id);
// Empty when the trimmed txid has minimo..maximo characters, all letters or
// digits; otherwise the first failing rule's message.
std::string ConferirTxId(std::string_view txid, int maximo, int minimo);
std::string ConferirCodigoISPB(std::int64_t ispb);
// Empty text, or exactly 32 letters or digits.
std::string ConferirEndToEndId(std::string_view endToEndId);
// Two decimals, a point, no grouping: 1234.5 -> "1234.50" (half away from zero).
std::string ValorPixComoTexto(Currency valor);

}  // namespace norvex
