/*
 * Describes to RecordMembers the fields of the QR code request, with its nested billing, discount,
 * payer and recipient records. It also describes the QR code and transaction responses, and the
 * Devolucao request, Devolucao response and error records. Many fields are marked
 * MemberWrite::Always, one is marked MemberWrite::WhenFalse, and the rest use the default mode. A
 * QR code request reaches billing through paymentInfo, instantPayment and billingDueDate, and
 * carries recipients and additional information as lists.
 */
#include "pix/client/schemas/matera_records.h"

namespace norvex {

// All three settings are marked Always, so none is left to the default mode.
void TMateraQRCodeSpecification::DescribeMembers(RecordMembers& members) {
  members.Text("errorCorrectionLevel", errorCorrectionLevel, MemberWrite::Always);
  members.Integer("imageWidth", imageWidth, MemberWrite::Always);
  members.Boolean("generateImageRendering", generateImageRendering, MemberWrite::Always);
}

void TMateraAdditionalInformation::DescribeMembers(RecordMembers& members) {
  members.Text("name", name, MemberWrite::Always);
  members.Text("content", content, MemberWrite::Always);
  members.Boolean("showToPayer", showToPayer, MemberWrite::Always);
}

// Both the percentage, passed to Amount, and the integer modality are marked Always.
void TMateraValueCalculation::DescribeMembers(RecordMembers& members) {
  members.Amount("valuePerc", valuePerc, MemberWrite::Always);
  members.Integer("modality", modality, MemberWrite::Always);
}

// valuePerc is marked Always but date uses the default mode.
void TMateraFixedDateDiscount::DescribeMembers(RecordMembers& members) {
  members.Amount("valuePerc", valuePerc, MemberWrite::Always);
  members.Date("date", date);
}

// One modality sits beside the list of fixed-date discounts, which goes through List.
void TMateraFixedDateDiscountList::DescribeMembers(RecordMembers& members) {
  members.Integer("modality", modality, MemberWrite::Always);
  members.List(fixedDateDiscounts);
}

// Neither field is marked Always, unlike the fixed-date discount fields.
void TMateraUniqueDiscount::DescribeMembers(RecordMembers& members) {
  members.Amount("uniqueValuePercDiscount", uniqueValuePercDiscount);
  members.Integer("modality", modality);
}

// Both discount forms are described on every call; nothing here makes them exclusive.
void TMateraDiscountsCalculation::DescribeMembers(RecordMembers& members) {
  members.Record(fixedDateDiscountList);
  members.Record(uniqueDiscount);
}

void TMateraPayerInformationAddressing::DescribeMembers(RecordMembers& members) {
  members.Text("street", street, MemberWrite::Always);
  members.Text("city", city, MemberWrite::Always);
  members.Text("uf", uf, MemberWrite::Always);
  members.Text("cep", cep, MemberWrite::Always);
}

// cpfCnpj and name are marked Always and email is not; addressing is nested.
void TMateraQRCodeDynamicPayerInformationComplete::DescribeMembers(RecordMembers& members) {
  members.Text("cpfCnpj", cpfCnpj, MemberWrite::Always);
  members.Text("name", name, MemberWrite::Always);
  members.Text("email", email);
  members.Record(addressing);
}

// dueDate uses the default mode while daysAfterDueDate is marked Always; fines, reduction,
// discounts, interests and payerInformation follow as nested records.
void TMateraBillingDueDate::DescribeMembers(RecordMembers& members) {
  members.Date("dueDate", dueDate);
  members.Integer("daysAfterDueDate", daysAfterDueDate, MemberWrite::Always);
  members.Record(fines);
  members.Record(reduction);
  members.Record(discounts);
  members.Record(interests);
  members.Record(payerInformation);
}

// dynamicQRCodeType is an enumeration and expiration an Integer, both in the default mode; only
// alias is marked Always, and additionalInformation goes through List.
void TMateraInstantPayment::DescribeMembers(RecordMembers& members) {
  members.Enumeration("dynamicQRCodeType", dynamicQRCodeType);
  members.Integer("expiration", expiration);
  members.Text("alias", alias, MemberWrite::Always);
  members.Record(billingDueDate);
  members.List(additionalInformation);
  members.Record(qrCodeImageGenerationSpecification);
}

void TMateraPaymentInfo::DescribeMembers(RecordMembers& members) {
  members.Text("transactionType", transactionType, MemberWrite::Always);
  members.Record(instantPayment);
}

// All four scalars are marked Always, including mediatorFee, which TMateraRetiradaRequest leaves
// in the default mode; account is nested.
void TMateraRecipient::DescribeMembers(RecordMembers& members) {
  members.Record(account);
  members.Amount("amount", amount, MemberWrite::Always);
  members.Text("currency", currency, MemberWrite::Always);
  members.Amount("mediatorFee", mediatorFee, MemberWrite::Always);
  members.Text("recipientComment", recipientComment, MemberWrite::Always);
}

// Every scalar is marked Always; paymentInfo is the single nested record and recipients the only
// list.
void TMateraQRCodeRequest::DescribeMembers(RecordMembers& members) {
  members.Text("currency", currency, MemberWrite::Always);
  members.Amount("totalAmount", totalAmount, MemberWrite::Always);
  members.Text("callbackAddress", callbackAddress, MemberWrite::Always);
  members.Text("externalIdentifier", externalIdentifier, MemberWrite::Always);
  members.Record(paymentInfo);
  members.List(recipients);
}

void TMateraAuthorizationDetails::DescribeMembers(RecordMembers& members) { members.Text("number", number); }

// The nested member is named AuthorizationDetails, with a capital letter unlike the other members;
// status is marked Always.
void TMateraFinancialStatement::DescribeMembers(RecordMembers& members) {
  members.Enumeration("status", status, MemberWrite::Always);
  members.Record(AuthorizationDetails);
}

void TMateraCouponDetails::DescribeMembers(RecordMembers& members) {
  members.Text("couponId", couponId);
  members.Text("seller", seller);
  members.Text("description", description);
}

void TMateraGeneratedImage::DescribeMembers(RecordMembers& members) {
  members.Text("imageContent", imageContent, MemberWrite::Always);
  members.Text("mimeType", mimeType, MemberWrite::Always);
  members.Integer("actualImageWidth", actualImageWidth, MemberWrite::Always);
}

// dynamicQrCodeType is text here, while the request describes dynamicQRCodeType, with capital R
// and C, as an enumeration.
void TMateraInstantPaymentQRCodeResponse::DescribeMembers(RecordMembers& members) {
  members.Text("textContent", textContent, MemberWrite::Always);
  members.Text("reference", reference, MemberWrite::Always);
  members.Text("qrcodeURL", qrcodeURL, MemberWrite::Always);
  members.Text("dynamicQrCodeType", dynamicQrCodeType, MemberWrite::Always);
  members.Record(GeneratedImage);
}

// Every text and amount field is marked Always; the three dates use the default mode.
void TMateraQRCodeResponse::DescribeMembers(RecordMembers& members) {
  members.Text("transactionId", transactionId, MemberWrite::Always);
  members.Text("externalIdentifier", externalIdentifier, MemberWrite::Always);
  members.Text("senderAccountId", senderAccountId, MemberWrite::Always);
  members.Text("creditCardToken", creditCardToken, MemberWrite::Always);
  members.Text("boletoUrl", boletoUrl, MemberWrite::Always);
  members.Text("typeableLine", typeableLine, MemberWrite::Always);
  members.Text("transactionType", transactionType, MemberWrite::Always);
  members.Amount("totalAmount", totalAmount, MemberWrite::Always);
  members.Amount("paidAmount", paidAmount, MemberWrite::Always);
  members.Amount("discountAmount", discountAmount, MemberWrite::Always);
  members.Text("recipientDescription", recipientDescription, MemberWrite::Always);
  members.Date("dueDate", dueDate);
  members.Date("expirationDate", expirationDate);
  members.Date("transactionDate", transactionDate);
  members.Record(financialStatement);
  members.Record(couponDetails);
  members.Record(instantPayment);
}

// transactionDate goes through DateTime rather than Date. totalAmount goes through Amount, while
// the other money fields and installmentQuantity go through Number. None is marked Always.
void TMateraTransactionResponse::DescribeMembers(RecordMembers& members) {
  members.Text("accountHolderId", accountHolderId);
  members.Text("accountId", accountId);
  members.Text("cancelTransactionId", cancelTransactionId);
  members.Number("currentAmount", currentAmount);
  members.Number("discountAmount", discountAmount);
  members.Text("docUrl", docUrl);
  members.Number("otherInstallmentValues", otherInstallmentValues);
  members.Number("paidAmount", paidAmount);
  members.Text("recipientDescription", recipientDescription);
  members.Text("sideAccountId", sideAccountId);
  members.Text("email", email);
  members.Text("endToEndId", endToEndId);
  members.Number("firstInstallmentValue", firstInstallmentValue);
  members.Number("installmentQuantity", installmentQuantity);
  members.Amount("totalAmount", totalAmount);
  members.DateTime("transactionDate", transactionDate);
  members.Text("transactionId", transactionId);
  members.Enumeration("transactionStatus", transactionStatus);
  members.Text("transactionType", transactionType);
  members.Record(bankTransfer);
  members.Record(cancelPaymentTransaction);
  members.Record(counterPart);
  members.Record(coupon);
  members.Record(boleto);
  members.Record(drawee);
  members.Record(instantPayment);
  members.Record(mobilePhone);
  members.Record(utilities);
}

// performDebit alone uses MemberWrite::WhenFalse; amount, externalIdentifier, mediatorFee and
// returnReasonCode are marked Always, and the other fields use the default mode.
void TMateraDevolucaoRequest::DescribeMembers(RecordMembers& members) {
  members.Text("additionalInformation", additionalInformation);
  members.Amount("amount", amount, MemberWrite::Always);
  members.Text("externalIdentifier", externalIdentifier, MemberWrite::Always);
  members.Amount("mediatorFee", mediatorFee, MemberWrite::Always);
  members.Text("returnReasonCode", returnReasonCode, MemberWrite::Always);
  members.Text("returnReasonInformation", returnReasonInformation);
  members.Enumeration("returnType", returnType);
  members.Boolean("performDebit", performDebit, MemberWrite::WhenFalse);
}

void TMateraDevolucaoResponse::DescribeMembers(RecordMembers& members) {
  members.Text("transactionId", transactionId, MemberWrite::Always);
}

// Both fields are marked Always.
void TMateraError::DescribeMembers(RecordMembers& members) {
  members.Text("code", code, MemberWrite::Always);
  members.Text("description", description, MemberWrite::Always);
}

}  // namespace norvex
