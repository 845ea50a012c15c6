#include "pix/client/schemas/matera_records.h"

namespace norvex {

void TMateraQRCodeSpecification::DescribeMembers(MateraMembers& members) {
  members.Text("errorCorrectionLevel", errorCorrectionLevel, MateraWrite::Always);
  members.Integer("imageWidth", imageWidth, MateraWrite::Always);
  members.Boolean("generateImageRendering", generateImageRendering, MateraWrite::Always);
}

void TMateraAdditionalInformation::DescribeMembers(MateraMembers& members) {
  members.Text("name", name, MateraWrite::Always);
  members.Text("content", content, MateraWrite::Always);
  members.Boolean("showToPayer", showToPayer, MateraWrite::Always);
}

void TMateraValueCalculation::DescribeMembers(MateraMembers& members) {
  members.Amount("valuePerc", valuePerc, MateraWrite::Always);
  members.Integer("modality", modality, MateraWrite::Always);
}

void TMateraFixedDateDiscount::DescribeMembers(MateraMembers& members) {
  members.Amount("valuePerc", valuePerc, MateraWrite::Always);
  members.Date("date", date);
}

void TMateraFixedDateDiscountList::DescribeMembers(MateraMembers& members) {
  members.Integer("modality", modality, MateraWrite::Always);
  members.List(fixedDateDiscounts);
}

void TMateraUniqueDiscount::DescribeMembers(MateraMembers& members) {
  members.Amount("uniqueValuePercDiscount", uniqueValuePercDiscount);
  members.Integer("modality", modality);
}

void TMateraDiscountsCalculation::DescribeMembers(MateraMembers& members) {
  members.Record(fixedDateDiscountList);
  members.Record(uniqueDiscount);
}

void TMateraPayerInformationAddressing::DescribeMembers(MateraMembers& members) {
  members.Text("street", street, MateraWrite::Always);
  members.Text("city", city, MateraWrite::Always);
  members.Text("uf", uf, MateraWrite::Always);
  members.Text("cep", cep, MateraWrite::Always);
}

void TMateraQRCodeDynamicPayerInformationComplete::DescribeMembers(MateraMembers& members) {
  members.Text("cpfCnpj", cpfCnpj, MateraWrite::Always);
  members.Text("name", name, MateraWrite::Always);
  members.Text("email", email);
  members.Record(addressing);
}

void TMateraBillingDueDate::DescribeMembers(MateraMembers& members) {
  members.Date("dueDate", dueDate);
  members.Integer("daysAfterDueDate", daysAfterDueDate, MateraWrite::Always);
  members.Record(fines);
  members.Record(reduction);
  members.Record(discounts);
  members.Record(interests);
  members.Record(payerInformation);
}

void TMateraInstantPayment::DescribeMembers(MateraMembers& members) {
  members.Enumeration("dynamicQRCodeType", dynamicQRCodeType);
  members.Integer("expiration", expiration);
  members.Text("alias", alias, MateraWrite::Always);
  members.Record(billingDueDate);
  members.List(additionalInformation);
  members.Record(qrCodeImageGenerationSpecification);
}

void TMateraPaymentInfo::DescribeMembers(MateraMembers& members) {
  members.Text("transactionType", transactionType, MateraWrite::Always);
  members.Record(instantPayment);
}

void TMateraRecipient::DescribeMembers(MateraMembers& members) {
  members.Record(account);
  members.Amount("amount", amount, MateraWrite::Always);
  members.Text("currency", currency, MateraWrite::Always);
  members.Amount("mediatorFee", mediatorFee, MateraWrite::Always);
  members.Text("recipientComment", recipientComment, MateraWrite::Always);
}

void TMateraQRCodeRequest::DescribeMembers(MateraMembers& members) {
  members.Text("currency", currency, MateraWrite::Always);
  members.Amount("totalAmount", totalAmount, MateraWrite::Always);
  members.Text("callbackAddress", callbackAddress, MateraWrite::Always);
  members.Text("externalIdentifier", externalIdentifier, MateraWrite::Always);
  members.Record(paymentInfo);
  members.List(recipients);
}

void TMateraAuthorizationDetails::DescribeMembers(MateraMembers& members) { members.Text("number", number); }

void TMateraFinancialStatement::DescribeMembers(MateraMembers& members) {
  members.Enumeration("status", status, MateraWrite::Always);
  members.Record(AuthorizationDetails);
}

void TMateraCouponDetails::DescribeMembers(MateraMembers& members) {
  members.Text("couponId", couponId);
  members.Text("seller", seller);
  members.Text("description", description);
}

void TMateraGeneratedImage::DescribeMembers(MateraMembers& members) {
  members.Text("imageContent", imageContent, MateraWrite::Always);
  members.Text("mimeType", mimeType, MateraWrite::Always);
  members.Integer("actualImageWidth", actualImageWidth, MateraWrite::Always);
}

void TMateraInstantPaymentQRCodeResponse::DescribeMembers(MateraMembers& members) {
  members.Text("textContent", textContent, MateraWrite::Always);
  members.Text("reference", reference, MateraWrite::Always);
  members.Text("qrcodeURL", qrcodeURL, MateraWrite::Always);
  members.Text("dynamicQrCodeType", dynamicQrCodeType, MateraWrite::Always);
  members.Record(GeneratedImage);
}

void TMateraQRCodeResponse::DescribeMembers(MateraMembers& members) {
  members.Text("transactionId", transactionId, MateraWrite::Always);
  members.Text("externalIdentifier", externalIdentifier, MateraWrite::Always);
  members.Text("senderAccountId", senderAccountId, MateraWrite::Always);
  members.Text("creditCardToken", creditCardToken, MateraWrite::Always);
  members.Text("boletoUrl", boletoUrl, MateraWrite::Always);
  members.Text("typeableLine", typeableLine, MateraWrite::Always);
  members.Text("transactionType", transactionType, MateraWrite::Always);
  members.Amount("totalAmount", totalAmount, MateraWrite::Always);
  members.Amount("paidAmount", paidAmount, MateraWrite::Always);
  members.Amount("discountAmount", discountAmount, MateraWrite::Always);
  members.Text("recipientDescription", recipientDescription, MateraWrite::Always);
  members.Date("dueDate", dueDate);
  members.Date("expirationDate", expirationDate);
  members.Date("transactionDate", transactionDate);
  members.Record(financialStatement);
  members.Record(couponDetails);
  members.Record(instantPayment);
}

void TMateraTransactionResponse::DescribeMembers(MateraMembers& members) {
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

void TMateraDevolucaoRequest::DescribeMembers(MateraMembers& members) {
  members.Text("additionalInformation", additionalInformation);
  members.Amount("amount", amount, MateraWrite::Always);
  members.Text("externalIdentifier", externalIdentifier, MateraWrite::Always);
  members.Amount("mediatorFee", mediatorFee, MateraWrite::Always);
  members.Text("returnReasonCode", returnReasonCode, MateraWrite::Always);
  members.Text("returnReasonInformation", returnReasonInformation);
  members.Enumeration("returnType", returnType);
  members.Boolean("performDebit", performDebit, MateraWrite::WhenFalse);
}

void TMateraDevolucaoResponse::DescribeMembers(MateraMembers& members) {
  members.Text("transactionId", transactionId, MateraWrite::Always);
}

void TMateraError::DescribeMembers(MateraMembers& members) {
  members.Text("code", code, MateraWrite::Always);
  members.Text("description", description, MateraWrite::Always);
}

}  // namespace norvex
