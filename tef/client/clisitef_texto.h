#pragma once
// Text helpers shared by the files of the CliSiTef backend.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/time/currency.h"
#include "platform/time/format_settings.h"
#include "tef/client/tef_parametros.h"
#include "tef/client/tef_texto.h"

namespace norvex::tef::clisitef {

// An amount as the library wants it, in Brazilian format whatever the
// user's locale ("1234,50").
inline std::string ValorBrasil(std::int64_t centavos) {
  std::string texto = centavos < 0 ? "-" : "";
  const std::uint64_t absoluto =
      centavos < 0 ? 0 - static_cast<std::uint64_t>(centavos) : static_cast<std::uint64_t>(centavos);
  const std::string fracao = std::to_string(absoluto % 100);
  return texto + std::to_string(absoluto / 100) + "," + (fracao.size() < 2 ? "0" : "") + fracao;
}

// Reais in whole centavos, by the money rule of the whole system (to four
// decimals, then to centavos, each tie to the even neighbour): the amount
// text sent to the library and the amount kept in the response are both made
// from this one value.
inline std::int64_t Centavos(double reais) { return Currency::FromDouble(reais).ToCentavos(); }

// The non-empty parts of a text split at a separator.
inline std::vector<std::string> Dividir(const std::string& texto, char separador) {
  std::vector<std::string> partes;
  std::size_t inicio = 0;
  while (inicio < texto.size()) {
    std::size_t fim = texto.find(separador, inicio);
    if (fim == std::string::npos) fim = texto.size();
    if (fim > inicio) partes.push_back(texto.substr(inicio, fim - inicio));
    inicio = fim + 1;
  }
  return partes;
}

// The trimmed lines of a list joined by a separator, blank lines left out.
inline std::string Juntar(const TZOZuTEFParametros& lista, const std::string& separador) {
  std::string saida;
  for (const std::string& linha : lista.Linhas()) {
    const std::string texto = Trim(linha);
    if (texto.empty()) continue;
    if (!saida.empty()) saida += separador;
    saida += texto;
  }
  return saida;
}

}  // namespace norvex::tef::clisitef
