/*
 * Converts between a response line and its parts. Writing formats the numbers with FormatarChave,
 * or validates a text key by parsing it back; reading splits at the first " = " and pulls the two
 * numbers out of the key by position. Because a text key is checked through Parse, a key accepted
 * here reads back the same in LeArquivo.
 */
#include "tef/client/tef_linha.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <utility>

#include "tef/client/tef_exceptions.h"

namespace norvex::tef {
namespace {

constexpr std::string_view kSeparador = " = ";

template <typename Int>
Int NumberIn(std::string_view text) {
  const std::int64_t value = TZOZuInformacao(std::string(text)).AsInt64();
  // A value outside Int's range becomes 0 instead of wrapping on the cast.
  if (value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max()) return 0;
  return static_cast<Int>(value);
}

}  // namespace

TZOZuTEFLinha::TZOZuTEFLinha(std::int32_t Identificacao, std::int16_t Sequencia,
                             TZOZuInformacao Informacao)
    : chave_(FormatarChave(Identificacao, Sequencia)),
      identificacao_(Identificacao),
      sequencia_(Sequencia),
      informacao_(std::move(Informacao)) {}

TZOZuTEFLinha::TZOZuTEFLinha(std::string Chave, TZOZuInformacao Informacao)
    : informacao_(std::move(Informacao)) {
  // The numbers are what a later LeArquivo will see; a key that would read
  // back as another key (one holding " = " or a line break) is refused.
  const TZOZuTEFLinha lida = Parse(Chave + std::string(kSeparador));
  // "005-007" parses back to itself and is kept with 5 and 7; a key holding " = " would be cut at
  // it, differ, and throw.
  if (lida.chave_ != Chave || Chave.find_first_of("\r\n") != std::string::npos) {
    throw EZOZuTEFErro("Chave inválida: " + Chave);
  }
  chave_ = std::move(Chave);
  identificacao_ = lida.identificacao_;
  sequencia_ = lida.sequencia_;
}

std::string TZOZuTEFLinha::FormatarChave(std::int32_t Identificacao, std::int16_t Sequencia) {
  if (Identificacao < 0 || Sequencia < 0 || Sequencia > 999) {
    throw EZOZuTEFErro("Chave inválida: " + std::to_string(Identificacao) + "-" +
                       std::to_string(Sequencia));
  }
  char buffer[24];
  // (5, 7) gives "005-007"; (1234, 7) gives "1234-007", the width being a minimum.
  std::snprintf(buffer, sizeof buffer, "%03d-%03d", static_cast<int>(Identificacao),
                static_cast<int>(Sequencia));
  return buffer;
}

TZOZuTEFLinha TZOZuTEFLinha::Parse(std::string_view linha) {
  TZOZuTEFLinha result;
  // The blank appended lets a line ending in " =" still be found; it is not
  // part of the value.
  const std::string completa = std::string(linha) + " ";
  const auto separador = completa.find(kSeparador);
  if (separador == std::string::npos) return result;

  result.chave_ = completa.substr(0, separador);
  // For "005-007 =" the padded text puts the separator at 7, so the value would start at 10;
  // clamping to the line's 9 characters yields an empty value.
  const std::size_t inicioValor = std::min(separador + kSeparador.size(), linha.size());
  result.informacao_.SetAsString(std::string(linha.substr(inicioValor)));

  const std::string_view chave = result.chave_;
  std::size_t p = chave.find('-');  // 0-based: the 1-based position minus 1
  // For "005-007" the '-' is at 3: Identificacao reads "005" and Sequencia "007". Without a '-'
  // the split falls at 3 as well.
  if (p == std::string_view::npos || p < 3) p = 3;
  result.identificacao_ = NumberIn<std::int32_t>(chave.substr(0, std::min(p, chave.size())));
  result.sequencia_ =
      NumberIn<std::int16_t>(p + 1 < chave.size() ? chave.substr(p + 1, 3) : std::string_view());
  return result;
}

std::string TZOZuTEFLinha::Linha() const {
  return chave_ + std::string(kSeparador) + informacao_.AsString();
}

}  // namespace norvex::tef
