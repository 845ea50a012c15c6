#pragma once
// Translations between Shipay's order records and the standard Pix records:
// the status mapping, the order built from a requested charge, and the
// provider's answers as generated or complete charges, charge lists, Pix,
// Pix lists and refunds.
#include <string>
#include <string_view>

#include "pix/client/psp/shipay_records.h"
#include "pix/client/schemas/cob_records.h"
#include "pix/client/schemas/pix_records.h"
#include "platform/time/datetime.h"

namespace norvex::shipay {

TZOZuPIXStatusCobranca StatusCobranca(TShipayOrderStatus status);
TZOZuPIXStatusDevolucao StatusDevolucao(TShipayOrderStatus status);

// The order id without its hyphens: the 32-character txid of the charge.
std::string TxIdDoPedido(std::string_view order_id);
// EAN-13 check digit of the first 12 digits.
char DigitoEAN13(std::string_view twelveDigits);

// Buyer, total, key, order reference, wallet and the "item_1", "item_2"...
// entries of the charge's additional information; a "buyer" entry (a JSON
// object) fills the buyer and an "items" entry (a JSON array) the items.
void PedidoDaCobranca(const TZOZuPIXCobSolicitada& cob, TShipayOrder& order);
// "-zozu" appended to the order reference unless it already has it;
// EZOZuPixException when the reference is empty.
void CompletarReferencia(TShipayOrder& order);
// The single default item (sku "00001") at the order total, when the order has none.
void AdicionarItemPadrao(TShipayOrder& order);

void PedidoCriadoParaCobGerada(const TShipayOrderCreated& created, const TShipayOrder& order, TDateTime agora,
                               TZOZuPIXCobGerada& cob);
void PedidoParaCobCompleta(const TShipayOrderInfo& info, TZOZuPIXCobCompleta& cob);
void ListaParaCobsConsultadas(const TShipayOrdersList& list, TZOZuPIXCobsConsultadas& cobs);
void PedidoParaPix(const TShipayOrderInfo& info, TZOZuPIX& pix);
void ListaParaPixConsultados(const TShipayOrdersList& list, TZOZuPIXConsultados& consultados);
void PedidoParaDevolucao(const TShipayOrderInfo& info, TZOZuPIXDevolucao& devolucao);

}  // namespace norvex::shipay
