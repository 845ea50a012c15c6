/*
 * Byte-level text helpers: keeping only ASCII digits, cutting at a count of UTF-8 characters, and
 * filling %s/%d markers from arguments in order.
 */
#include "tef/client/tef_texto.h"

#include "platform/text/utf8.h"

namespace norvex::tef {

std::string SoNumeros(std::string_view texto) {
  std::string digitos;
  for (char c : texto) {
    if (c >= '0' && c <= '9') digitos += c;
  }
  return digitos;
}

std::string LeftUtf8(std::string_view texto, std::size_t maximo) {
  std::size_t pos = 0;
  // Counts code points, not bytes: for "Ação" a maximo of 2 keeps "Aç", which is three bytes.
  for (std::size_t n = 0; n < maximo && pos < texto.size(); ++n) {
    text::NextCodePoint(texto, pos);
  }
  return std::string(texto.substr(0, pos));
}

std::string Formatar(std::string_view modelo, std::initializer_list<std::string_view> args) {
  std::string saida;
  auto arg = args.begin();
  for (std::size_t i = 0; i < modelo.size(); ++i) {
    // A marker with no argument left, or a lone trailing "%", is copied as it stands; extra
    // arguments are dropped, and %d inserts the next string unchanged.
    if (modelo[i] == '%' && i + 1 < modelo.size() && (modelo[i + 1] == 's' || modelo[i + 1] == 'd') &&
        arg != args.end()) {
      saida += *arg++;
      ++i;
    } else {
      saida += modelo[i];
    }
  }
  return saida;
}

}  // namespace norvex::tef
