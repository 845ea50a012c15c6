/*
 * Setters that normalise the text they store, so the getters return it already trimmed and, for
 * the three application names, bounded.
 */
#include "tef/client/tef_api_tipos.h"

#include "tef/client/tef_texto.h"

namespace norvex::tef {
namespace {

// Trims before cutting, so surrounding blanks never count toward the 128.
std::string Nome128(std::string_view valor) { return LeftUtf8(Trim(valor), 128); }

}  // namespace

void TZOZuTEFAPIDadosAutomacao::SetNomeSoftwareHouse(std::string_view valor) {
  nomeSoftwareHouse_ = Nome128(valor);
}
void TZOZuTEFAPIDadosAutomacao::SetNomeAplicacao(std::string_view valor) {
  nomeAplicacao_ = Nome128(valor);
}
void TZOZuTEFAPIDadosAutomacao::SetVersaoAplicacao(std::string_view valor) {
  versaoAplicacao_ = Nome128(valor);
}
void TZOZuTEFAPIDadosEstabelecimento::SetRazaoSocial(std::string_view valor) {
  razaoSocial_ = Trim(valor);
}

}  // namespace norvex::tef
