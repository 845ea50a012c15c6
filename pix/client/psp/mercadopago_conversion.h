#pragma once
// Translations between Mercado Pago's payment records and the standard Pix
// records: statuses both ways, a payment as a charge or as a Pix, a refund,
// and a requested charge as a payment request.
#include <string>

#include "pix/client/psp/mercadopago_records.h"
#include "pix/client/schemas/cob_records.h"
#include "pix/client/schemas/pix_records.h"
#include "platform/time/datetime.h"

namespace norvex::mercadopago {

TZOZuPIXStatusCobranca StatusCobranca(TMercadoPagoPaymentStatus status);
TZOZuPIXStatusDevolucao StatusDevolucao(TMercadoPagoRefundStatus status);
// For a charge review.
TMercadoPagoPaymentStatus StatusPagamento(TZOZuPIXStatusCobranca status);

// The moment `agora` (local time) plus `segundos`, as the wall-clock time of
// the UTC-04:00 zone: "yyyy-mm-ddThh:nn:ss.zzz-04:00".
std::string ExpiracaoPagamento(TDateTime agora, int segundos);

// Address sent as the payer's e-mail: the provider demands one, and the
// debtor's own is not sent.
inline constexpr char kEmailPagador[] = "pagador@example.com";

// Amount, expiration counted from `agora`, the placeholder e-mail, the
// debtor's name and document, method "pix".
void PreencherPagamentoSolicitado(const TZOZuPIXCobSolicitada& cob, TDateTime agora,
                                  TMercadoPagoPaymentRequest& pagamento);

// Calendar, txid (the payment id), status, copy-and-paste code, amount and
// the location taken from the code.
void PagamentoParaCobGerada(const TMercadoPagoPayment& pagamento, TZOZuPIXCobGerada& cob);
// As above, plus the Pix and its refunds once the payment was paid.
void PagamentoParaCobCompleta(const TMercadoPagoPayment& pagamento, TZOZuPIXCobCompleta& cob);
// Empty unless the payment was paid (approved or refunded).
void PagamentoParaPix(const TMercadoPagoPayment& pagamento, TZOZuPIX& pix);
void ReembolsoParaDevolucao(const TMercadoPagoRefund& reembolso, TZOZuPIXDevolucao& devolucao);

}  // namespace norvex::mercadopago
