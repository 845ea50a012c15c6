/*
 * Tells a RecordMembers object, for each Matera payment record, which key each field goes under
 * and how it is typed. Scalars use Text, Number, Integer, Boolean, Date, Amount or Enumeration, a
 * nested record uses Record, and an array uses List. Each DescribeMembers override names only its
 * own fields. Nested records are passed with no key string, because each was built in the header
 * with its key as the constructor argument. Keys are string literals, so renaming a C++ field
 * leaves its key unchanged, while editing a literal changes the key.
 */
#include "pix/client/schemas/matera_payment_records.h"

namespace norvex {

// Only taxIdentifier is nested and only accountTypeDestination is an enumeration; bank, branch,
// account and digit are all described as text, not numbers.
void TMateraBankTransfer::DescribeMembers(RecordMembers& members) {
  members.Text("bankDestination", bankDestination);
  members.Text("branchDestination", branchDestination);
  members.Text("accountDestination", accountDestination);
  members.Record(taxIdentifier);
  members.Text("personType", personType);
  members.Text("name", name);
  members.Enumeration("accountTypeDestination", accountTypeDestination);
  members.Text("historyCode", historyCode);
  members.Text("purposeCode", purposeCode);
  members.Text("transferMethod", transferMethod);
  members.Text("accountDigitDestination", accountDigitDestination);
}

void TMateraExternal::DescribeMembers(RecordMembers& members) { members.Text("historyCode", historyCode); }

// dueDate goes through Date and paidAmount through Number as a double, not through Amount as the
// Currency fields of other records do.
void TMateraUtilitiesBasic::DescribeMembers(RecordMembers& members) {
  members.Text("documentNumber", documentNumber);
  members.Text("barcode", barcode);
  members.Text("beneficiaryTaxIdentifier", beneficiaryTaxIdentifier);
  members.Text("typeableLine", typeableLine);
  members.Date("dueDate", dueDate);
  members.Number("paidAmount", paidAmount);
  members.Text("historyCode", historyCode);
}

// All four money fields, discount included, go through Number as doubles; status is the same
// TMateraTransactionStatus enumeration that TMateraRetiradaResponse describes.
void TMateraBoletoBasic::DescribeMembers(RecordMembers& members) {
  members.Text("barcode", barcode);
  members.Number("interestAmount", interestAmount);
  members.Number("paidAmount", paidAmount);
  members.Number("fineAmount", fineAmount);
  members.Text("documentNumber", documentNumber);
  members.Text("historyCode", historyCode);
  members.Text("typeableLine", typeableLine);
  members.Text("beneficiaryTaxIdentifier", beneficiaryTaxIdentifier);
  members.Date("dueDate", dueDate);
  members.Number("discount", discount);
  members.Enumeration("status", status);
  members.Text("bankAuthentication", bankAuthentication);
  members.Text("authenticationCode", authenticationCode);
}

// dueDate is a double passed to Number, not a TDateTime passed to Date as in the boleto and
// utility records; maxUse and useCount are 64-bit integers described through Integer.
void TMateraCoupon::DescribeMembers(RecordMembers& members) {
  members.Text("accountHolderId", accountHolderId);
  members.Text("accountId", accountId);
  members.Text("couponId", couponId);
  members.Text("couponMerchantId", couponMerchantId);
  members.Text("description", description);
  members.Number("discount", discount);
  members.Integer("maxUse", maxUse);
  members.Number("minExpenseValue", minExpenseValue);
  members.Text("seller", seller);
  members.Enumeration("status", status);
  members.Integer("useCount", useCount);
  members.Number("dueDate", dueDate);
}

void TMateraCancelPaymentTransactionResponse::DescribeMembers(RecordMembers& members) {
  members.Text("reason", reason);
  members.Text("sourceSystem", sourceSystem);
  members.Text("externalProtocolId", externalProtocolId);
}

// Same enumeration type as TMateraWithdrawAgent, but under the key agentModality instead of
// modality, so the two records do not share a key set.
void TMateraWithdrawProviders::DescribeMembers(RecordMembers& members) {
  members.Enumeration("agentModality", agentModality);
  members.Text("serviceProvider", serviceProvider);
}

// value is described as text, not as a number; withdrawProviders is nested under the key it was
// built with.
void TMateraCashValue::DescribeMembers(RecordMembers& members) {
  members.Enumeration("cashValueType", cashValueType);
  members.Text("value", value);
  members.Boolean("allowValueChange", allowValueChange);
  members.Record(withdrawProviders);
}

void TMateraWithdrawAgent::DescribeMembers(RecordMembers& members) {
  members.Enumeration("modality", modality);
  members.Text("serviceProvider", serviceProvider);
}

void TMateraTransactionValuesDetails::DescribeMembers(RecordMembers& members) {
  members.Number("transactionValue", transactionValue);
  members.Number("cashValue", cashValue);
}

// taxIdentifier here is a TMateraTaxIdentifierRequest, a different type from the
// TMateraTaxIdentifier of the bank transfer, though both use the key taxIdentifier.
void TMateraInstantPaymentRecipient::DescribeMembers(RecordMembers& members) {
  members.Text("pspId", pspId);
  members.Record(taxIdentifier);
  members.Text("alias", alias);
  members.Text("endToEndIdQuery", endToEndIdQuery);
  members.Record(accountDestination);
}

// Six fields are enumerations starting at their None values. performDebit uses the default write
// mode, unlike the WhenFalse mode of the Devolucao request.
void TMateraInstantPaymentRequest::DescribeMembers(RecordMembers& members) {
  members.Record(recipient);
  members.Text("receiverReconciliationIdentifier", receiverReconciliationIdentifier);
  members.Text("initiatingInstitution", initiatingInstitution);
  members.Enumeration("initiationForm", initiationForm);
  members.Text("additionalInformation", additionalInformation);
  members.Enumeration("qrcodeType", qrcodeType);
  members.Text("historyCode", historyCode);
  members.Enumeration("initiationProcedure", initiationProcedure);
  members.Enumeration("instructionPriority", instructionPriority);
  members.Enumeration("transactionPurpose", transactionPurpose);
  members.Record(transactionValuesDetails);
  members.Enumeration("instructionType", instructionType);
  members.Record(withdrawAgent);
  members.Boolean("performDebit", performDebit);
}

// All five payment-kind records are described on every call, whatever withdrawType holds; this
// method does not pick one by withdrawType.
void TMateraWithdrawInfo::DescribeMembers(RecordMembers& members) {
  members.Enumeration("withdrawType", withdrawType);
  members.Text("senderComment", senderComment);
  members.Date("futureDate", futureDate);
  members.Record(bankTransfer);
  members.Record(boleto);
  members.Record(utilities);
  members.Record(external);
  members.Record(instantPayment);
}

// totalAmount, currency and externalIdentifier are marked MemberWrite::Always, while mediatorFee
// uses the default mode; both amounts are Currency values passed to Amount.
void TMateraRetiradaRequest::DescribeMembers(RecordMembers& members) {
  members.Amount("totalAmount", totalAmount, MemberWrite::Always);
  members.Amount("mediatorFee", mediatorFee);
  members.Text("currency", currency, MemberWrite::Always);
  members.Record(withdrawInfo);
  members.Text("externalIdentifier", externalIdentifier, MemberWrite::Always);
}

void TMateraRetiradaResponse::DescribeMembers(RecordMembers& members) {
  members.Text("transactionId", transactionId);
  members.Text("externalIdentifier", externalIdentifier);
  members.Enumeration("status", status);
  members.Text("receipt", receipt);
  members.Text("authenticationCode", authenticationCode);
}

void TMateraInstantPaymentTransactionReturnReasonInformation::DescribeMembers(RecordMembers& members) {
  members.Text("reasonCode", reasonCode);
  members.Text("reasonDescription", reasonDescription);
  members.Text("additionalInformation", additionalInformation);
}

void TMateraInstantPaymentTransactionReturnInfo::DescribeMembers(RecordMembers& members) {
  members.Text("originalEndToEndId", originalEndToEndId);
  members.Text("originalInstantPaymentId", originalInstantPaymentId);
  members.Record(returnReasonInformation);
}

void TMateraRejectionReasonInstantPayment::DescribeMembers(RecordMembers& members) {
  members.Text("code", code);
  members.Text("description", description);
}

// receivedAmount is a Currency passed to Amount, while transactionTimestamp stays text and is not
// converted here.
void TMateraPaymentReceivedBasic::DescribeMembers(RecordMembers& members) {
  members.Record(sender);
  members.Amount("receivedAmount", receivedAmount);
  members.Text("transactionTimestamp", transactionTimestamp);
  members.Text("legacyTransactionId", legacyTransactionId);
  members.Text("endToEndId", endToEndId);
  members.Text("additionalInformation", additionalInformation);
}

// totalAmount here is a double passed to Number, unlike the Currency totalAmount of
// TMateraRetiradaRequest.
void TMateraOriginDepositTransactionResponse::DescribeMembers(RecordMembers& members) {
  members.Text("transactionId", transactionId);
  members.Text("transactionDate", transactionDate);
  members.Number("totalAmount", totalAmount);
  members.Text("additionalInformation", additionalInformation);
  members.Record(originInstantPaymentTransaction);
}

// paymentReceived is the only member described with List, as an array of TMateraPaymentReceived;
// every other nested member is a single record passed to Record.
void TMateraInstantPaymentTransactionResponse::DescribeMembers(RecordMembers& members) {
  members.Text("endToEndId", endToEndId);
  members.Text("additionalInformation", additionalInformation);
  members.Record(sender);
  members.Record(recipient);
  members.Record(returnInfo);
  members.List(paymentReceived);
  members.Record(rejectionReason);
  members.Record(instantPaymentCashValue);
  members.Record(originDepositTransaction);
}

}  // namespace norvex
