#pragma once
// Text helpers shared by the files of the CliSiTef backend.
#include <string>
#include <vector>

#include "platform/time/format_settings.h"
#include "tef/client/tef_parametros.h"
#include "tef/client/tef_texto.h"

namespace norvex::tef::clisitef {

// An amount as the library wants it, in Brazilian format whatever the
// user's locale ("1234,50").
inline std::string ValorBrasil(double valor) { return FormatFloat("0.00", valor, FormatSettings{}); }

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
