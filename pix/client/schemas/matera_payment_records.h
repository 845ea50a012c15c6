#pragma once
// Payment parts of the Matera records: bank transfers, boletos, utility
// bills, coupons, instant payments (sent, received, returned, rejected) and
// withdrawals.
#include <cstdint>
#include <string>

#include "pix/client/schemas/matera_party_records.h"

namespace norvex {

class TMateraBankTransfer : public TMateraRecordOf<TMateraBankTransfer> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string bankDestination;
  std::string branchDestination;
  std::string accountDestination;
  TMateraTaxIdentifier taxIdentifier{"taxIdentifier"};
  std::string personType;
  std::string name;
  TMateraAccountTypeDestination accountTypeDestination = TMateraAccountTypeDestination::matdNone;
  std::string historyCode;
  std::string purposeCode;
  std::string transferMethod;
  std::string accountDigitDestination;

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraExternal : public TMateraRecordOf<TMateraExternal> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string historyCode;

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraUtilitiesBasic : public TMateraRecordOf<TMateraUtilitiesBasic> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string documentNumber;
  std::string barcode;
  std::string beneficiaryTaxIdentifier;
  std::string typeableLine;
  TDateTime dueDate = 0;  // date
  double paidAmount = 0;
  std::string historyCode;

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraUtilitiesTO : public TMateraRecordOf<TMateraUtilitiesTO, TMateraUtilitiesBasic> {
 public:
  using TMateraRecordOf::TMateraRecordOf;
};

class TMateraUtilitiesPayment : public TMateraRecordOf<TMateraUtilitiesPayment, TMateraUtilitiesBasic> {
 public:
  using TMateraRecordOf::TMateraRecordOf;
};

class TMateraBoletoBasic : public TMateraRecordOf<TMateraBoletoBasic> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string barcode;
  double interestAmount = 0;
  double paidAmount = 0;
  double fineAmount = 0;
  std::string documentNumber;
  std::string historyCode;
  std::string typeableLine;
  std::string beneficiaryTaxIdentifier;
  TDateTime dueDate = 0;  // date
  double discount = 0;
  TMateraTransactionStatus status = TMateraTransactionStatus::mtsNone;
  std::string bankAuthentication;
  std::string authenticationCode;

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraBoletoTO : public TMateraRecordOf<TMateraBoletoTO, TMateraBoletoBasic> {
 public:
  using TMateraRecordOf::TMateraRecordOf;
};

class TMateraBoletoPayment : public TMateraRecordOf<TMateraBoletoPayment, TMateraBoletoBasic> {
 public:
  using TMateraRecordOf::TMateraRecordOf;
};

class TMateraCoupon : public TMateraRecordOf<TMateraCoupon> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string accountHolderId;
  std::string accountId;
  std::string couponId;
  std::string couponMerchantId;
  std::string description;
  double discount = 0;
  std::int64_t maxUse = 0;
  double minExpenseValue = 0;
  std::string seller;
  TMateraActiveStatus status = TMateraActiveStatus::macNone;
  std::int64_t useCount = 0;
  double dueDate = 0;

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraCancelPaymentTransactionResponse
    : public TMateraRecordOf<TMateraCancelPaymentTransactionResponse> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string reason;
  std::string sourceSystem;
  std::string externalProtocolId;

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraWithdrawProviders : public TMateraRecordOf<TMateraWithdrawProviders> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  TMateraWithdrawAgentType agentModality = TMateraWithdrawAgentType::mwatNone;
  std::string serviceProvider;

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraCashValue : public TMateraRecordOf<TMateraCashValue> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  TMateraCashValueType cashValueType = TMateraCashValueType::mcvNone;
  std::string value;
  bool allowValueChange = false;
  TMateraWithdrawProviders withdrawProviders{"withdrawProviders"};

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraWithdrawAgent : public TMateraRecordOf<TMateraWithdrawAgent> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  TMateraWithdrawAgentType modality = TMateraWithdrawAgentType::mwatNone;
  std::string serviceProvider;

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraTransactionValuesDetails : public TMateraRecordOf<TMateraTransactionValuesDetails> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  double transactionValue = 0;
  double cashValue = 0;

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraInstantPaymentRecipient : public TMateraRecordOf<TMateraInstantPaymentRecipient> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string pspId;
  TMateraTaxIdentifierRequest taxIdentifier{"taxIdentifier"};
  std::string alias;
  std::string endToEndIdQuery;
  TMateraDestinationAccount accountDestination{"accountDestination"};

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraInstantPaymentRequest : public TMateraRecordOf<TMateraInstantPaymentRequest> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  TMateraInstantPaymentRecipient recipient{"recipient"};
  std::string receiverReconciliationIdentifier;
  std::string initiatingInstitution;
  TMateraInitiationForm initiationForm = TMateraInitiationForm::mifNone;
  std::string additionalInformation;
  TMateraQrcodeType qrcodeType = TMateraQrcodeType::mqrtNone;
  std::string historyCode;
  TMateraInitiationProcedure initiationProcedure = TMateraInitiationProcedure::mipNone;
  TMateraInstructionPriority instructionPriority = TMateraInstructionPriority::maipNone;
  TMateraTransactionPurpose transactionPurpose = TMateraTransactionPurpose::mtpNone;
  TMateraTransactionValuesDetails transactionValuesDetails{"transactionValuesDetails"};
  TMateraInstructionType instructionType = TMateraInstructionType::mitNone;
  TMateraWithdrawAgent withdrawAgent{"withdrawAgent"};
  bool performDebit = false;

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraWithdrawInfo : public TMateraRecordOf<TMateraWithdrawInfo> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  TMateraWithdrawType withdrawType = TMateraWithdrawType::mwtNone;
  std::string senderComment;
  TDateTime futureDate = 0;  // date
  TMateraBankTransfer bankTransfer{"bankTransfer"};
  TMateraBoletoTO boleto{"boleto"};
  TMateraUtilitiesTO utilities{"utilities"};
  TMateraExternal external{"external"};
  TMateraInstantPaymentRequest instantPayment{"instantPayment"};

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

// A withdrawal (payment out of the account).
class TMateraRetiradaRequest : public TMateraRecordOf<TMateraRetiradaRequest> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  Currency totalAmount;  // always written
  Currency mediatorFee;
  std::string currency;  // always written
  TMateraWithdrawInfo withdrawInfo{"withdrawInfo"};
  std::string externalIdentifier;  // always written

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraRetiradaResponse : public TMateraRecordOf<TMateraRetiradaResponse> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string transactionId;
  std::string externalIdentifier;
  TMateraTransactionStatus status = TMateraTransactionStatus::mtsNone;
  std::string receipt;
  std::string authenticationCode;

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraInstantPaymentTransactionReturnReasonInformation
    : public TMateraRecordOf<TMateraInstantPaymentTransactionReturnReasonInformation> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string reasonCode;
  std::string reasonDescription;
  std::string additionalInformation;

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraInstantPaymentTransactionReturnInfo
    : public TMateraRecordOf<TMateraInstantPaymentTransactionReturnInfo> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string originalEndToEndId;
  std::string originalInstantPaymentId;
  TMateraInstantPaymentTransactionReturnReasonInformation returnReasonInformation{"returnReasonInformation"};

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraRejectionReasonInstantPayment : public TMateraRecordOf<TMateraRejectionReasonInstantPayment> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string code;
  std::string description;

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

// "transactionTimestamp": milliseconds since 1970-01-01 00:00 as decimal digits.
class TMateraPaymentReceivedBasic : public TMateraRecordOf<TMateraPaymentReceivedBasic> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  TMateraParticipantInstantPayment sender{"sender"};
  Currency receivedAmount;
  std::string transactionTimestamp;
  std::string legacyTransactionId;
  std::string endToEndId;
  std::string additionalInformation;

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraPaymentReceived : public TMateraRecordOf<TMateraPaymentReceived, TMateraPaymentReceivedBasic> {
 public:
  using TMateraRecordOf::TMateraRecordOf;
};

class TMateraOriginInstantPaymentTransactionResponse
    : public TMateraRecordOf<TMateraOriginInstantPaymentTransactionResponse, TMateraPaymentReceivedBasic> {
 public:
  using TMateraRecordOf::TMateraRecordOf;
};

class TMateraPaymentReceivedArray : public TZOZuPIXSchemaList<TMateraPaymentReceived> {
 public:
  explicit TMateraPaymentReceivedArray(std::string arrayName = "paymentReceived")
      : TZOZuPIXSchemaList(std::move(arrayName)) {}
};

class TMateraOriginDepositTransactionResponse
    : public TMateraRecordOf<TMateraOriginDepositTransactionResponse> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string transactionId;
  std::string transactionDate;
  double totalAmount = 0;
  std::string additionalInformation;
  TMateraOriginInstantPaymentTransactionResponse originInstantPaymentTransaction{
      "originInstantPaymentTransaction"};

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraInstantPaymentTransactionResponse
    : public TMateraRecordOf<TMateraInstantPaymentTransactionResponse> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string endToEndId;
  std::string additionalInformation;
  TMateraParticipantInstantPayment sender{"sender"};
  TMateraParticipantInstantPayment recipient{"recipient"};
  TMateraInstantPaymentTransactionReturnInfo returnInfo{"returnInfo"};
  TMateraPaymentReceivedArray paymentReceived{"paymentReceived"};
  TMateraRejectionReasonInstantPayment rejectionReason{"rejectionReason"};
  TMateraCashValue instantPaymentCashValue{"instantPaymentCashValue"};
  TMateraOriginDepositTransactionResponse originDepositTransaction{"originDepositTransaction"};

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

}  // namespace norvex
