#pragma once
// TZOZuTEFLinha: one line of a response file,
//
//   <Identificacao>-<Sequencia> = <Informacao>      e.g. "005-007 = 1234"
//
// The identification is written in decimal with at least 3 digits, the
// sequence with exactly 3. Reading a line, the key is the text before the
// first " = " and the value the text after it; within the key, with p the
// 1-based position of "-" (4 when it is smaller or absent), Identificacao is
// the number in the first p-1 characters and Sequencia the number in the 3
// characters after p (0 when they are not a number). A line without " = "
// has an empty key and value and both numbers 0.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/informacao/informacao.h"

namespace norvex::tef {

class TZOZuTEFLinha {
 public:
  TZOZuTEFLinha() = default;
  // Throws EZOZuTEFErro when the key cannot be written so that it reads back
  // (a negative identification, or a sequence outside 0..999).
  TZOZuTEFLinha(std::int32_t Identificacao, std::int16_t Sequencia, TZOZuInformacao Informacao);
  // A line whose key is given as text (used as it is).
  TZOZuTEFLinha(std::string Chave, TZOZuInformacao Informacao);

  static TZOZuTEFLinha Parse(std::string_view linha);
  // "005-007" for (5, 7); throws like the constructor.
  static std::string FormatarChave(std::int32_t Identificacao, std::int16_t Sequencia);

  const std::string& Chave() const { return chave_; }
  std::int32_t Identificacao() const { return identificacao_; }
  std::int16_t Sequencia() const { return sequencia_; }
  const TZOZuInformacao& Informacao() const { return informacao_; }
  TZOZuInformacao& Informacao() { return informacao_; }

  // The line as written to the file: Chave + " = " + value.
  std::string Linha() const;

 private:
  std::string chave_;
  std::int32_t identificacao_ = 0;
  std::int16_t sequencia_ = 0;
  TZOZuInformacao informacao_;
};

}  // namespace norvex::tef
