#pragma once
// Translations between Matera's charge records and the standard Pix records:
// identifiers (GUID and txid forms), statuses, the QR-code requests built from
// a requested charge, and the charges built from Matera's answers.
#include <string>
#include <string_view>

#include "pix/client/schemas/cob_records.h"
#include "pix/client/schemas/cobv_records.h"
#include "pix/client/schemas/matera_records.h"
#include "platform/time/currency.h"
#include "platform/time/datetime.h"

namespace norvex::matera {

// A text holding a hyphen as it is; otherwise hyphens after its 8th, 12th,
// 16th and 20th characters (those it has), as in 8-4-4-4-rest.
std::string FormaGUID(std::string_view id);
// Matera's GUID as a txid: every hyphen removed.
std::string SemHifens(std::string_view id);
// The amount truncated towards zero, as plain decimal digits (10.99 -> "10").
std::string ParteInteira(Currency valor);

TZOZuPIXStatusCobranca StatusCobranca(TMateraTransactionStatus status);
// Matera's status text for a charge status of the standard list query.
std::string StatusMatera(TZOZuPIXStatusCobranca status);
// "transactionTimestamp" (milliseconds since 1970-01-01 00:00) as a date-time;
// a text that is not a number gives 1970-01-01 00:00.
TDateTime HorarioDoTimestamp(std::string_view milissegundos);

// Who receives the charge and how (the adapter's settings).
struct Recebedor {
  std::string accountId;
  Currency mediatorFee;
};

// QR-code request of an immediate charge; `externalIdentifier` is a new txid.
void PreencherQRCodeImediato(const TZOZuPIXCobSolicitada& cob, const Recebedor& recebedor,
                             const std::string& externalIdentifier, TMateraQRCodeRequest& qr);
// QR-code request of a due-date charge.
void PreencherQRCodeVencimento(const TZOZuPIXCobVSolicitada& cob, const Recebedor& recebedor,
                               const std::string& externalIdentifier, TMateraQRCodeRequest& qr);

// The generated charge from the QR-code answer and the request just sent.
void QRCodeParaCobGerada(const TMateraQRCodeResponse& resposta, const TMateraQRCodeRequest& pedido,
                         TZOZuPIXCobGerada& cob);
// A complete charge from one transaction, with a Pix per received payment.
void TransacaoParaCobCompleta(const TMateraTransactionResponse& transacao, TZOZuPIXCobCompleta& cob);

}  // namespace norvex::matera
