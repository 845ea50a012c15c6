#pragma once
// The adapters the Pix window owns, one per PSP, and the index table.
#include <array>

#include "pix/checkout/pix_configuracao.h"
#include "pix/client/psp/psp_banco_do_brasil.h"
#include "pix/client/psp/psp_itau.h"
#include "pix/client/psp/psp_matera.h"
#include "pix/client/psp/psp_mercadopago.h"
#include "pix/client/psp/psp_pixpdv.h"
#include "pix/client/psp/psp_shipay.h"
#include "pix/client/psp/standard_adapters.h"

namespace norvex::pix {

struct TPixConfiguracao::Adaptadores {
  TZOZuPSPShipay shipay{"ZOZuPSPShipay1"};
  TZOZuPSPBancoDoBrasil bancoDoBrasil{"ZOZuPSPBancoDoBrasil1"};
  TZOZuPSPItau itau{"ZOZuPSPItau1"};
  TZOZuPSPSantander santander{"ZOZuPSPSantander1"};
  TZOZuPSPSicredi sicredi{"ZOZuPSPSicredi1"};
  TZOZuPSPSicoob sicoob{"ZOZuPSPSicoob1"};
  TZOZuPSPPagSeguro pagSeguro{"ZOZuPSPPagSeguro1"};
  TZOZuPSPGerenciaNet gerenciaNet{"ZOZuPSPGerenciaNet1"};
  TZOZuPSPBradesco bradesco{"ZOZuPSPBradesco1"};
  TZOZuPSPPixPDV pixPDV{"ZOZuPSPPixPDV1"};
  TZOZuPSPInter inter{"ZOZuPSPInter1"};
  TZOZuPSPAilos ailos{"ZOZuPSPAilos1"};
  TZOZuPSPMatera matera{"ZOZuPSPMatera1"};
  TZOZuPSPCielo cielo{"ZOZuPSPCielo1"};
  TZOZuPSPMercadoPago mercadoPago{"ZOZuPSPMercadoPago1"};

  // The adapter each "PSP Atual" index selects: 9 (the PIXPDV page) selects
  // Mercado Pago, and no index selects the PixPDV adapter.
  std::array<TZOZuPSP*, kQuantidadePSPs> PorIndice() {
    return {&shipay, &bancoDoBrasil, &itau,  &santander, &sicredi, &sicoob, &pagSeguro,  &gerenciaNet,
            &bradesco, &mercadoPago, &inter, &ailos,     &matera,  &cielo,  &mercadoPago};
  }
  std::array<TZOZuPSP*, kQuantidadePSPs> Todos() {
    return {&shipay, &bancoDoBrasil, &itau,  &santander, &sicredi, &sicoob, &pagSeguro,  &gerenciaNet,
            &bradesco, &pixPDV, &inter, &ailos, &matera, &cielo, &mercadoPago};
  }
};

}  // namespace norvex::pix
