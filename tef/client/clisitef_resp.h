#pragma once
// TZOZuTEFRespCliSiTef: a response whose Conteudo holds the data items the
// CliSiTef library returned (identification = field type; repeatable items
// at sequences 1, 2...), turned into the fields of TZOZuTEFResp.
#include <cstdint>
#include <string>

#include "tef/client/tef_resp.h"

namespace norvex::tef {

class TZOZuTEFRespCliSiTef : public TZOZuTEFResp {
 public:
  void ConteudoToProperty() override;

  // Field types the library may return more than once.
  static bool TipoRepetivel(std::int32_t TipoCampo);

 private:
  void ConverterItem(const TZOZuTEFLinha& linha);
  void AdicionarTitulo(std::int16_t sequencia);
  void MontarParcelas();
};

}  // namespace norvex::tef

namespace norvex::tef {

// An amount the library gives or the operator types: Brazilian decimal text
// ("1.234,56"), or, without a comma, a point as the decimal separator
// ("12.34"). 0 when it is not a number.
double ValorCliSiTef(const std::string& texto);

}  // namespace norvex::tef
