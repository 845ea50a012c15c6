/*
 * Declares the field holders that the matching .cpp describes. Each class derives from
 * TMemberRecordOf over itself, inherits its constructors, and keeps public fields whose keys are
 * set in its DescribeMembers override. Scalars start at zero, false, empty or the enumeration's
 * None value. Nested records are members built with their key as constructor argument, so a parent
 * holds its children by value and a whole request or response is one object tree. Classes that
 * pass a Basic class as second template argument declare no fields or overrides of their own, and
 * the one array type wraps TZOZuPIXSchemaList.
 */
#pragma once
// Payment parts of the Matera records: bank transfers, boletos, utility
// bills, coupons, instant payments (sent, received, returned, rejected) and
// withdrawals.
#include <cstdint>
#include <string>

#include "pix/client/schemas/matera_party_records.h"

namespace norvex {

class TMateraBankTransfer : public TMemberRecordOf<TMateraBankTransfer> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string bankDestination;
  std::string branchDestination;
  std::string accountDestination;
  // The string is the key this nested record is described under, since the .cpp calls Record with
  // no key string.
  TMateraTaxIdentifier taxIdentifier{"taxIdentifier"};
  std::string personType;
  std::string name;
  TMateraAccountTypeDestination accountTypeDestination = TMateraAccountTypeDestination::matdNone;
  std::string historyCode;
  std::string purposeCode;
  std::string transferMethod;
  std::string accountDigitDestination;

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraExternal : public TMemberRecordOf<TMateraExternal> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string historyCode;

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraUtilitiesBasic : public TMemberRecordOf<TMateraUtilitiesBasic> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string documentNumber;
  std::string barcode;
  std::string beneficiaryTaxIdentifier;
  std::string typeableLine;
  // Zero until a date is set; described through Date.
  TDateTime dueDate = 0;  // date
  // A double, not Currency, and described through Number.
  double paidAmount = 0;
  std::string historyCode;

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

// Declares nothing beyond TMateraUtilitiesBasic; this is the type of the utilities member of
// TMateraWithdrawInfo.
class TMateraUtilitiesTO : public TMemberRecordOf<TMateraUtilitiesTO, TMateraUtilitiesBasic> {
 public:
  using TMemberRecordOf::TMemberRecordOf;
};

// Same shape as TMateraUtilitiesTO, kept as its own type.
class TMateraUtilitiesPayment : public TMemberRecordOf<TMateraUtilitiesPayment, TMateraUtilitiesBasic> {
 public:
  using TMemberRecordOf::TMemberRecordOf;
};

// interestAmount, paidAmount, fineAmount and discount are doubles, not Currency.
class TMateraBoletoBasic : public TMemberRecordOf<TMateraBoletoBasic> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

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
  void DescribeMembers(RecordMembers& members) override;
};

// Type of the boleto member of TMateraWithdrawInfo; declares nothing beyond TMateraBoletoBasic.
class TMateraBoletoTO : public TMemberRecordOf<TMateraBoletoTO, TMateraBoletoBasic> {
 public:
  using TMemberRecordOf::TMemberRecordOf;
};

class TMateraBoletoPayment : public TMemberRecordOf<TMateraBoletoPayment, TMateraBoletoBasic> {
 public:
  using TMemberRecordOf::TMemberRecordOf;
};

class TMateraCoupon : public TMemberRecordOf<TMateraCoupon> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string accountHolderId;
  std::string accountId;
  std::string couponId;
  std::string couponMerchantId;
  std::string description;
  double discount = 0;
  // Signed 64-bit and described through Integer, as is useCount.
  std::int64_t maxUse = 0;
  double minExpenseValue = 0;
  std::string seller;
  TMateraActiveStatus status = TMateraActiveStatus::macNone;
  std::int64_t useCount = 0;
  // A double described through Number, not a TDateTime like the other dueDate fields.
  double dueDate = 0;

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraCancelPaymentTransactionResponse
    : public TMemberRecordOf<TMateraCancelPaymentTransactionResponse> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string reason;
  std::string sourceSystem;
  std::string externalProtocolId;

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraWithdrawProviders : public TMemberRecordOf<TMateraWithdrawProviders> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  // Same enumeration type as TMateraWithdrawAgent::modality, but described under the key
  // agentModality.
  TMateraWithdrawAgentType agentModality = TMateraWithdrawAgentType::mwatNone;
  std::string serviceProvider;

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraCashValue : public TMemberRecordOf<TMateraCashValue> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  TMateraCashValueType cashValueType = TMateraCashValueType::mcvNone;
  // Kept as text; nothing in these records parses it.
  std::string value;
  bool allowValueChange = false;
  TMateraWithdrawProviders withdrawProviders{"withdrawProviders"};

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraWithdrawAgent : public TMemberRecordOf<TMateraWithdrawAgent> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  TMateraWithdrawAgentType modality = TMateraWithdrawAgentType::mwatNone;
  std::string serviceProvider;

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraTransactionValuesDetails : public TMemberRecordOf<TMateraTransactionValuesDetails> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  double transactionValue = 0;
  double cashValue = 0;

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraInstantPaymentRecipient : public TMemberRecordOf<TMateraInstantPaymentRecipient> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string pspId;
  // A TMateraTaxIdentifierRequest, a different type from the TMateraTaxIdentifier in
  // TMateraBankTransfer, under the same key.
  TMateraTaxIdentifierRequest taxIdentifier{"taxIdentifier"};
  std::string alias;
  std::string endToEndIdQuery;
  TMateraDestinationAccount accountDestination{"accountDestination"};

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

// Nested as instantPayment in TMateraWithdrawInfo; holds the recipient, the value split and the
// withdraw agent as nested records beside its enumerations.
class TMateraInstantPaymentRequest : public TMemberRecordOf<TMateraInstantPaymentRequest> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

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
  // Starts false and is described with the default write mode.
  bool performDebit = false;

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

// Holds one member per payment kind; all are built and described together, so each exists whatever
// withdrawType holds.
class TMateraWithdrawInfo : public TMemberRecordOf<TMateraWithdrawInfo> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  TMateraWithdrawType withdrawType = TMateraWithdrawType::mwtNone;
  std::string senderComment;
  // Zero until a future date is set.
  TDateTime futureDate = 0;  // date
  TMateraBankTransfer bankTransfer{"bankTransfer"};
  TMateraBoletoTO boleto{"boleto"};
  TMateraUtilitiesTO utilities{"utilities"};
  TMateraExternal external{"external"};
  TMateraInstantPaymentRequest instantPayment{"instantPayment"};

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

// A withdrawal (payment out of the account).
class TMateraRetiradaRequest : public TMemberRecordOf<TMateraRetiradaRequest> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  // A Currency, unlike the double amounts of the nested payment records.
  Currency totalAmount;  // always written
  Currency mediatorFee;
  std::string currency;  // always written
  TMateraWithdrawInfo withdrawInfo{"withdrawInfo"};
  std::string externalIdentifier;  // always written

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraRetiradaResponse : public TMemberRecordOf<TMateraRetiradaResponse> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string transactionId;
  std::string externalIdentifier;
  TMateraTransactionStatus status = TMateraTransactionStatus::mtsNone;
  std::string receipt;
  std::string authenticationCode;

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraInstantPaymentTransactionReturnReasonInformation
    : public TMemberRecordOf<TMateraInstantPaymentTransactionReturnReasonInformation> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string reasonCode;
  std::string reasonDescription;
  std::string additionalInformation;

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraInstantPaymentTransactionReturnInfo
    : public TMemberRecordOf<TMateraInstantPaymentTransactionReturnInfo> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string originalEndToEndId;
  std::string originalInstantPaymentId;
  // Built with the key returnReasonInformation, which the Record call in the .cpp relies on.
  TMateraInstantPaymentTransactionReturnReasonInformation returnReasonInformation{"returnReasonInformation"};

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraRejectionReasonInstantPayment : public TMemberRecordOf<TMateraRejectionReasonInstantPayment> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string code;
  std::string description;

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

// "transactionTimestamp": milliseconds since 1970-01-01 00:00 as decimal digits.
class TMateraPaymentReceivedBasic : public TMemberRecordOf<TMateraPaymentReceivedBasic> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  // Same participant type as the sender and recipient of TMateraInstantPaymentTransactionResponse.
  TMateraParticipantInstantPayment sender{"sender"};
  // A Currency described through Amount, unlike the double totalAmount of
  // TMateraOriginDepositTransactionResponse.
  Currency receivedAmount;
  std::string transactionTimestamp;
  std::string legacyTransactionId;
  std::string endToEndId;
  std::string additionalInformation;

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

// Element type of TMateraPaymentReceivedArray; declares nothing beyond
// TMateraPaymentReceivedBasic.
class TMateraPaymentReceived : public TMemberRecordOf<TMateraPaymentReceived, TMateraPaymentReceivedBasic> {
 public:
  using TMemberRecordOf::TMemberRecordOf;
};

// Same fields as TMateraPaymentReceivedBasic under a separate type, held by
// TMateraOriginDepositTransactionResponse as originInstantPaymentTransaction.
class TMateraOriginInstantPaymentTransactionResponse
    : public TMemberRecordOf<TMateraOriginInstantPaymentTransactionResponse, TMateraPaymentReceivedBasic> {
 public:
  using TMemberRecordOf::TMemberRecordOf;
};

// A list of TMateraPaymentReceived; the array name plays the role that the constructor string
// plays for nested records.
class TMateraPaymentReceivedArray : public TZOZuPIXSchemaList<TMateraPaymentReceived> {
 public:
  // explicit stops a bare string from converting to an array; the name defaults to paymentReceived
  // and is moved into the base.
  explicit TMateraPaymentReceivedArray(std::string arrayName = "paymentReceived")
      : TZOZuPIXSchemaList(std::move(arrayName)) {}
};

class TMateraOriginDepositTransactionResponse
    : public TMemberRecordOf<TMateraOriginDepositTransactionResponse> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string transactionId;
  std::string transactionDate;
  // A double, unlike the Currency amounts of the received-payment records.
  double totalAmount = 0;
  std::string additionalInformation;
  TMateraOriginInstantPaymentTransactionResponse originInstantPaymentTransaction{
      "originInstantPaymentTransaction"};

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

// Sender and recipient share one participant type, and return, rejection, cash value and origin
// deposit details are nested records beside the paymentReceived list.
class TMateraInstantPaymentTransactionResponse
    : public TMemberRecordOf<TMateraInstantPaymentTransactionResponse> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string endToEndId;
  std::string additionalInformation;
  TMateraParticipantInstantPayment sender{"sender"};
  TMateraParticipantInstantPayment recipient{"recipient"};
  TMateraInstantPaymentTransactionReturnInfo returnInfo{"returnInfo"};
  // Passes the same name as the array's default, so the key is paymentReceived either way.
  TMateraPaymentReceivedArray paymentReceived{"paymentReceived"};
  TMateraRejectionReasonInstantPayment rejectionReason{"rejectionReason"};
  // Described under instantPaymentCashValue, though the type is TMateraCashValue.
  TMateraCashValue instantPaymentCashValue{"instantPaymentCashValue"};
  TMateraOriginDepositTransactionResponse originDepositTransaction{"originDepositTransaction"};

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

}  // namespace norvex
