/*
 * Declares the Matera charge records on the member-list engine: each class holds plain fields and
 * nested records or lists, and its DescribeMembers lists them so the TMemberRecord base can write,
 * read, clear, test and copy it. A QR code request runs from TMateraQRCodeRequest through
 * paymentInfo and instantPayment to billingDueDate, whose fines, discounts and payer data nest
 * further. The answers nest the same way below TMateraQRCodeResponse and
 * TMateraTransactionResponse. The string given to each nested record or list is the name it is
 * written and read under. TMemberRecordOf gives each class an Assign that copies from another
 * object of that same class.
 */
#pragma once
// Matera charge records: the QR code request and answer, the transaction
// answer, the refund request and answer, and the error answer.
#include <cstdint>
#include <string>

#include "pix/client/schemas/matera_payment_records.h"

namespace norvex {

// Settings for the image returned with the QR code; since all three fields are marked always
// written, a request that leaves them untouched still sends an empty level, a width of 0 and
// false.
class TMateraQRCodeSpecification : public TMemberRecordOf<TMateraQRCodeSpecification> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string errorCorrectionLevel;     // always written
  std::int64_t imageWidth = 0;          // always written
  bool generateImageRendering = false;  // always written

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraAdditionalInformation : public TMemberRecordOf<TMateraAdditionalInformation> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string name;          // always written
  std::string content;       // always written
  bool showToPayer = false;  // always written

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

// A list of additional-information entries kept under the given array name; as a List member it is
// written only when it holds at least one entry.
class TMateraAdditionalInformationArray : public TZOZuPIXSchemaList<TMateraAdditionalInformation> {
 public:
  explicit TMateraAdditionalInformationArray(std::string arrayName = "additionalInformation")
      : TZOZuPIXSchemaList(std::move(arrayName)) {}
};

// Fine, reduction or interest.
class TMateraValueCalculation : public TMemberRecordOf<TMateraValueCalculation> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  // The base's IsEmpty goes by value, not by write marker: a calculation whose valuePerc equals
  // Currency() and whose modality is 0 counts as empty.
  Currency valuePerc;         // always written
  std::int64_t modality = 0;  // always written

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraFixedDateDiscount : public TMemberRecordOf<TMateraFixedDateDiscount> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  Currency valuePerc;  // always written
  // A date of 0 is the unset value: emptiness tests compare against 0, and a date member under the
  // default rule is left out while it holds 0.
  TDateTime date = 0;  // date

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraFixedDateDiscountArray : public TZOZuPIXSchemaList<TMateraFixedDateDiscount> {
 public:
  explicit TMateraFixedDateDiscountArray(std::string arrayName = "fixedDateDiscounts")
      : TZOZuPIXSchemaList(std::move(arrayName)) {}
};

class TMateraFixedDateDiscountList : public TMemberRecordOf<TMateraFixedDateDiscountList> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::int64_t modality = 0;  // always written
  // Named the same as the array's default name, so the list is read from and written under one key
  // either way.
  TMateraFixedDateDiscountArray fixedDateDiscounts{"fixedDateDiscounts"};

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraUniqueDiscount : public TMemberRecordOf<TMateraUniqueDiscount> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  Currency uniqueValuePercDiscount;
  std::int64_t modality = 0;

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

// Groups the dated discounts and the single discount; the base's IsEmpty recurses into both, so
// the group is empty only when each nested record is.
class TMateraDiscountsCalculation : public TMemberRecordOf<TMateraDiscountsCalculation> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  TMateraFixedDateDiscountList fixedDateDiscountList{"fixedDateDiscountList"};
  TMateraUniqueDiscount uniqueDiscount{"uniqueDiscount"};

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraPayerInformationAddressing : public TMemberRecordOf<TMateraPayerInformationAddressing> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string street;  // always written
  std::string city;    // always written
  std::string uf;      // always written
  std::string cep;     // always written

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraQRCodeDynamicPayerInformationComplete
    : public TMemberRecordOf<TMateraQRCodeDynamicPayerInformationComplete> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string cpfCnpj;  // always written
  std::string name;     // always written
  std::string email;
  // Nested under its own name, so street, city, uf and cep form an inner object rather than
  // sitting beside cpfCnpj.
  TMateraPayerInformationAddressing addressing{"addressing"};

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

// Due-date terms of a charge; fines, reduction and interests share one class and differ only in
// the name each is built with, which is the key each uses.
class TMateraBillingDueDate : public TMemberRecordOf<TMateraBillingDueDate> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  TDateTime dueDate = 0;              // date
  std::int64_t daysAfterDueDate = 0;  // always written
  TMateraValueCalculation fines{"fines"};
  TMateraValueCalculation reduction{"reduction"};
  TMateraDiscountsCalculation discounts{"discounts"};
  TMateraValueCalculation interests{"interests"};
  TMateraQRCodeDynamicPayerInformationComplete payerInformation{"payerInformation"};

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

// "expiration" in seconds; "alias" is the receiving Pix key.
class TMateraInstantPayment : public TMemberRecordOf<TMateraInstantPayment> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  // An enumeration member goes through text conversion ops both ways; under the default rule it is
  // left out while it equals the value-initialized enumeration.
  TMateraDynamicQRCodeType dynamicQRCodeType = TMateraDynamicQRCodeType::mqtNone;
  std::int64_t expiration = 0;
  std::string alias;  // always written
  TMateraBillingDueDate billingDueDate{"billingDueDate"};
  TMateraAdditionalInformationArray additionalInformation{"additionalInformation"};
  // The name passed here, not the field name, is the key; the two match for every nested member in
  // this header.
  TMateraQRCodeSpecification qrCodeImageGenerationSpecification{"qrCodeImageGenerationSpecification"};

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

// Carries the instant-payment block beside transactionType; billing terms are reached as
// paymentInfo.instantPayment.billingDueDate.
class TMateraPaymentInfo : public TMemberRecordOf<TMateraPaymentInfo> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string transactionType;  // always written
  TMateraInstantPayment instantPayment{"instantPayment"};

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

// One recipient's share of the charge, with its account nested as a record under "account".
class TMateraRecipient : public TMemberRecordOf<TMateraRecipient> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  TMateraAccount account{"account"};
  Currency amount;               // always written
  std::string currency;          // always written
  Currency mediatorFee;          // always written
  std::string recipientComment;  // always written

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraRecipientsArray : public TZOZuPIXSchemaList<TMateraRecipient> {
 public:
  explicit TMateraRecipientsArray(std::string arrayName = "recipients")
      : TZOZuPIXSchemaList(std::move(arrayName)) {}
};

// Root of the request tree; Assign copies every member, nested records and recipients included,
// from another request through CopyMembersFrom.
class TMateraQRCodeRequest : public TMemberRecordOf<TMateraQRCodeRequest> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string currency;            // always written
  Currency totalAmount;            // always written
  std::string callbackAddress;     // always written
  std::string externalIdentifier;  // always written
  TMateraPaymentInfo paymentInfo{"paymentInfo"};
  // Recipients are written as an array only when at least one was added.
  TMateraRecipientsArray recipients{"recipients"};

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraAuthorizationDetails : public TMemberRecordOf<TMateraAuthorizationDetails> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string number;

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraFinancialStatement : public TMemberRecordOf<TMateraFinancialStatement> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  TMateraTransactionStatus status = TMateraTransactionStatus::mtsNone;  // always written
  // The leading capital is kept: the string passed here is used as the key exactly as given.
  TMateraAuthorizationDetails AuthorizationDetails{"AuthorizationDetails"};

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraCouponDetails : public TMemberRecordOf<TMateraCouponDetails> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string couponId;
  std::string seller;
  std::string description;

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraGeneratedImage : public TMemberRecordOf<TMateraGeneratedImage> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string imageContent;           // always written
  std::string mimeType;               // always written
  std::int64_t actualImageWidth = 0;  // always written

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

// "textContent" is the BR Code text.
class TMateraInstantPaymentQRCodeResponse : public TMemberRecordOf<TMateraInstantPaymentQRCodeResponse> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string textContent;        // always written
  std::string reference;          // always written
  std::string qrcodeURL;          // always written
  std::string dynamicQrCodeType;  // always written
  // Keyed "GeneratedImage" with a capital G, because the key is the string passed here as given.
  TMateraGeneratedImage GeneratedImage{"GeneratedImage"};

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraQRCodeResponse : public TMemberRecordOf<TMateraQRCodeResponse> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string transactionId;         // always written
  std::string externalIdentifier;    // always written
  std::string senderAccountId;       // always written
  std::string creditCardToken;       // always written
  std::string boletoUrl;             // always written
  std::string typeableLine;          // always written
  std::string transactionType;       // always written
  Currency totalAmount;              // always written
  Currency paidAmount;               // always written
  Currency discountAmount;           // always written
  std::string recipientDescription;  // always written
  // Three date members read from and written as yyyy-mm-dd text, with 0 standing for unset.
  TDateTime dueDate = 0;             // date
  TDateTime expirationDate = 0;      // date
  TDateTime transactionDate = 0;     // date
  TMateraFinancialStatement financialStatement{"financialStatement"};
  TMateraCouponDetails couponDetails{"couponDetails"};
  // Keyed instantPayment like the request's block, but of the answer class
  // TMateraInstantPaymentQRCodeResponse, so the same key has a different shape in each direction.
  TMateraInstantPaymentQRCodeResponse instantPayment{"instantPayment"};

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

// The transaction answer, built from nested blocks declared with the payment records; its amounts
// are doubles except totalAmount, which is Currency.
class TMateraTransactionResponse : public TMemberRecordOf<TMateraTransactionResponse> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string accountHolderId;
  std::string accountId;
  std::string cancelTransactionId;
  // A double can be listed only as Number or Custom; as Number it is read by ReadNumber, where
  // 12.5 or "12.5" give 12.5, a missing key gives 0 and "12,5" throws EZOZuPixException.
  double currentAmount = 0;
  double discountAmount = 0;
  std::string docUrl;
  double otherInstallmentValues = 0;
  double paidAmount = 0;
  std::string recipientDescription;
  std::string sideAccountId;
  std::string email;
  std::string endToEndId;
  double firstInstallmentValue = 0;
  double installmentQuantity = 0;
  // As Currency it is tested for emptiness against Currency(), not against 0.
  Currency totalAmount;
  // A date-time member: written with a zone offset of 0, and on reading the offset reported by the
  // parser is dropped rather than applied.
  TDateTime transactionDate = 0;  // date-time
  std::string transactionId;
  TMateraTransactionStatus transactionStatus = TMateraTransactionStatus::mtsNone;
  std::string transactionType;
  TMateraBankTransfer bankTransfer{"bankTransfer"};
  TMateraCancelPaymentTransactionResponse cancelPaymentTransaction{"cancelPaymentTransaction"};
  TmateraAccountHolderResponse counterPart{"counterPart"};
  TMateraCoupon coupon{"coupon"};
  TMateraBoletoPayment boleto{"boleto"};
  TMateraDrawee drawee{"drawee"};
  TMateraInstantPaymentTransactionResponse instantPayment{"instantPayment"};
  TMateraMobilePhone mobilePhone{"mobilePhone"};
  TMateraUtilitiesPayment utilities{"utilities"};

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

// Unlike the other arrays in this header it has no default name, so every owner must pass the key
// it lives under.
class TMateraTransactionResponseArray : public TZOZuPIXSchemaList<TMateraTransactionResponse> {
 public:
  explicit TMateraTransactionResponseArray(std::string arrayName)
      : TZOZuPIXSchemaList(std::move(arrayName)) {}
};

// A refund of a received instant payment; "performDebit" is written only when false.
class TMateraDevolucaoRequest : public TMemberRecordOf<TMateraDevolucaoRequest> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  // A plain text here, not the additionalInformation list that TMateraInstantPayment carries.
  std::string additionalInformation;
  Currency amount;                 // always written
  std::string externalIdentifier;  // always written
  Currency mediatorFee;            // always written
  std::string returnReasonCode;    // always written
  std::string returnReasonInformation;
  TMateraReturnType returnType = TMateraReturnType::mrtNone;
  // With the default false the request carries performDebit: false; setting it true removes the
  // key altogether instead of sending true.
  bool performDebit = false;  // written only when false

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraDevolucaoResponse : public TMemberRecordOf<TMateraDevolucaoResponse> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string transactionId;  // always written

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraError : public TMemberRecordOf<TMateraError> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string code;         // always written
  std::string description;  // always written

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

}  // namespace norvex
