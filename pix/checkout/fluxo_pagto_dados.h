#pragma once
// The state of the Pix window's payment flow: the current charge, the payment
// received for it, its refund and how the polling went. One per window.
#include <cstdint>
#include <string>

#include "pix/client/schemas/pix_enums.h"

namespace norvex {

struct TFluxoPagtoDados {
  std::string TxID;    // the charge (for Mercado Pago direct: the payment id)
  std::string E2E;     // end-to-end id of the payment received for it
  std::string QRCode;  // copy-and-paste text of the charge
  double Total = 0;    // reais
  TZOZuPIXStatusCobranca StatusCobranca = TZOZuPIXStatusCobranca::stcNENHUM;
  TZOZuPIXStatusDevolucao StatusDevolucao = TZOZuPIXStatusDevolucao::stdNENHUM;
  bool EmErro = false;  // the last create or consult call failed for good
  std::int32_t QtdConsultas = 0;  // polls made by the timer

  void Clear() { *this = {}; }
};

}  // namespace norvex
