#pragma once
// TZOZuTEFRespPayGoWeb: a response whose Conteudo holds the PayGo Web result
// items (identification = PWINFO number, sequence 0), turned into the fields
// of TZOZuTEFResp: receipts, NSU, network and acquirer CNPJ, instalments...
#include "tef/client/tef_resp.h"

namespace norvex::tef {

class TZOZuTEFRespPayGoWeb : public TZOZuTEFResp {
 public:
  void ConteudoToProperty() override;

 private:
  void ConverterItem(const TZOZuTEFLinha& linha);
  void MontarComprovantes();
  void MontarParcelas();
};

}  // namespace norvex::tef
