#pragma once
// Matera charge records: the QR code request and answer, the transaction
// answer, the refund request and answer, and the error answer.
#include <cstdint>
#include <string>

#include "pix/client/schemas/matera_payment_records.h"

namespace norvex {

class TMateraQRCodeSpecification : public TMateraRecordOf<TMateraQRCodeSpecification> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string errorCorrectionLevel;     // always written
  std::int64_t imageWidth = 0;          // always written
  bool generateImageRendering = false;  // always written

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraAdditionalInformation : public TMateraRecordOf<TMateraAdditionalInformation> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string name;          // always written
  std::string content;       // always written
  bool showToPayer = false;  // always written

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraAdditionalInformationArray : public TZOZuPIXSchemaList<TMateraAdditionalInformation> {
 public:
  explicit TMateraAdditionalInformationArray(std::string arrayName = "additionalInformation")
      : TZOZuPIXSchemaList(std::move(arrayName)) {}
};

// Fine, reduction or interest.
class TMateraValueCalculation : public TMateraRecordOf<TMateraValueCalculation> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  Currency valuePerc;         // always written
  std::int64_t modality = 0;  // always written

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraFixedDateDiscount : public TMateraRecordOf<TMateraFixedDateDiscount> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  Currency valuePerc;  // always written
  TDateTime date = 0;  // date

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraFixedDateDiscountArray : public TZOZuPIXSchemaList<TMateraFixedDateDiscount> {
 public:
  explicit TMateraFixedDateDiscountArray(std::string arrayName = "fixedDateDiscounts")
      : TZOZuPIXSchemaList(std::move(arrayName)) {}
};

class TMateraFixedDateDiscountList : public TMateraRecordOf<TMateraFixedDateDiscountList> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::int64_t modality = 0;  // always written
  TMateraFixedDateDiscountArray fixedDateDiscounts{"fixedDateDiscounts"};

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraUniqueDiscount : public TMateraRecordOf<TMateraUniqueDiscount> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  Currency uniqueValuePercDiscount;
  std::int64_t modality = 0;

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraDiscountsCalculation : public TMateraRecordOf<TMateraDiscountsCalculation> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  TMateraFixedDateDiscountList fixedDateDiscountList{"fixedDateDiscountList"};
  TMateraUniqueDiscount uniqueDiscount{"uniqueDiscount"};

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraPayerInformationAddressing : public TMateraRecordOf<TMateraPayerInformationAddressing> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string street;  // always written
  std::string city;    // always written
  std::string uf;      // always written
  std::string cep;     // always written

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraQRCodeDynamicPayerInformationComplete
    : public TMateraRecordOf<TMateraQRCodeDynamicPayerInformationComplete> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string cpfCnpj;  // always written
  std::string name;     // always written
  std::string email;
  TMateraPayerInformationAddressing addressing{"addressing"};

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraBillingDueDate : public TMateraRecordOf<TMateraBillingDueDate> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  TDateTime dueDate = 0;              // date
  std::int64_t daysAfterDueDate = 0;  // always written
  TMateraValueCalculation fines{"fines"};
  TMateraValueCalculation reduction{"reduction"};
  TMateraDiscountsCalculation discounts{"discounts"};
  TMateraValueCalculation interests{"interests"};
  TMateraQRCodeDynamicPayerInformationComplete payerInformation{"payerInformation"};

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

// "expiration" in seconds; "alias" is the receiving Pix key.
class TMateraInstantPayment : public TMateraRecordOf<TMateraInstantPayment> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  TMateraDynamicQRCodeType dynamicQRCodeType = TMateraDynamicQRCodeType::mqtNone;
  std::int64_t expiration = 0;
  std::string alias;  // always written
  TMateraBillingDueDate billingDueDate{"billingDueDate"};
  TMateraAdditionalInformationArray additionalInformation{"additionalInformation"};
  TMateraQRCodeSpecification qrCodeImageGenerationSpecification{"qrCodeImageGenerationSpecification"};

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraPaymentInfo : public TMateraRecordOf<TMateraPaymentInfo> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string transactionType;  // always written
  TMateraInstantPayment instantPayment{"instantPayment"};

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraRecipient : public TMateraRecordOf<TMateraRecipient> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  TMateraAccount account{"account"};
  Currency amount;               // always written
  std::string currency;          // always written
  Currency mediatorFee;          // always written
  std::string recipientComment;  // always written

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraRecipientsArray : public TZOZuPIXSchemaList<TMateraRecipient> {
 public:
  explicit TMateraRecipientsArray(std::string arrayName = "recipients")
      : TZOZuPIXSchemaList(std::move(arrayName)) {}
};

class TMateraQRCodeRequest : public TMateraRecordOf<TMateraQRCodeRequest> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string currency;            // always written
  Currency totalAmount;            // always written
  std::string callbackAddress;     // always written
  std::string externalIdentifier;  // always written
  TMateraPaymentInfo paymentInfo{"paymentInfo"};
  TMateraRecipientsArray recipients{"recipients"};

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraAuthorizationDetails : public TMateraRecordOf<TMateraAuthorizationDetails> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string number;

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraFinancialStatement : public TMateraRecordOf<TMateraFinancialStatement> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  TMateraTransactionStatus status = TMateraTransactionStatus::mtsNone;  // always written
  TMateraAuthorizationDetails AuthorizationDetails{"AuthorizationDetails"};

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraCouponDetails : public TMateraRecordOf<TMateraCouponDetails> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string couponId;
  std::string seller;
  std::string description;

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraGeneratedImage : public TMateraRecordOf<TMateraGeneratedImage> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string imageContent;           // always written
  std::string mimeType;               // always written
  std::int64_t actualImageWidth = 0;  // always written

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

// "textContent" is the BR Code text.
class TMateraInstantPaymentQRCodeResponse : public TMateraRecordOf<TMateraInstantPaymentQRCodeResponse> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string textContent;        // always written
  std::string reference;          // always written
  std::string qrcodeURL;          // always written
  std::string dynamicQrCodeType;  // always written
  TMateraGeneratedImage GeneratedImage{"GeneratedImage"};

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraQRCodeResponse : public TMateraRecordOf<TMateraQRCodeResponse> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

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
  TDateTime dueDate = 0;             // date
  TDateTime expirationDate = 0;      // date
  TDateTime transactionDate = 0;     // date
  TMateraFinancialStatement financialStatement{"financialStatement"};
  TMateraCouponDetails couponDetails{"couponDetails"};
  TMateraInstantPaymentQRCodeResponse instantPayment{"instantPayment"};

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraTransactionResponse : public TMateraRecordOf<TMateraTransactionResponse> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string accountHolderId;
  std::string accountId;
  std::string cancelTransactionId;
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
  Currency totalAmount;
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
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraTransactionResponseArray : public TZOZuPIXSchemaList<TMateraTransactionResponse> {
 public:
  explicit TMateraTransactionResponseArray(std::string arrayName)
      : TZOZuPIXSchemaList(std::move(arrayName)) {}
};

// A refund of a received instant payment; "performDebit" is written only when false.
class TMateraDevolucaoRequest : public TMateraRecordOf<TMateraDevolucaoRequest> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string additionalInformation;
  Currency amount;                 // always written
  std::string externalIdentifier;  // always written
  Currency mediatorFee;            // always written
  std::string returnReasonCode;    // always written
  std::string returnReasonInformation;
  TMateraReturnType returnType = TMateraReturnType::mrtNone;
  bool performDebit = false;  // written only when false

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraDevolucaoResponse : public TMateraRecordOf<TMateraDevolucaoResponse> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string transactionId;  // always written

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraError : public TMateraRecordOf<TMateraError> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string code;         // always written
  std::string description;  // always written

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

}  // namespace norvex
