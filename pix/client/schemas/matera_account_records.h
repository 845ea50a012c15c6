/*
 * Declares the Matera account records as TMemberRecordOf subclasses whose only behaviour is the
 * DescribeMembers override that lists their fields, and serialization is driven from that list.
 * Nested records and arrays are members constructed with their JSON name. Two records extend
 * another by naming it as the second template argument and reusing its members. The creation
 * request and the account answer are the top-level records; the rest are their parts.
 */
#pragma once
// Matera account records: the account creation request, the account
// answer and their details (rates, limits, personal and company details).
#include <cstdint>
#include <string>

#include "pix/client/schemas/matera_party_records.h"

namespace norvex {

// Money and limits are double, not Currency, so amounts carry binary floating-point rounding.
class TMateraFinancialLimit : public TMemberRecordOf<TMateraFinancialLimit> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  double realBalanceLimit = 0;
  double monthlyFinancialInjectionLimit = 0;
  double realBalance = 0;
  double maxCreditLimit = 0;
  double currentMonthlyFinancialInjection = 0;

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraRates : public TMemberRecordOf<TMateraRates> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::int64_t chargeDay = 0;
  std::string chargesPeriod;
  double effectiveCostMonthly = 0;
  double effectiveCostYearly = 0;
  double monthly = 0;
  double yearly = 0;

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

// Same four text fields as TMateraRG, with type in place of state.
class TMateraOtherDoc : public TMemberRecordOf<TMateraOtherDoc> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string issuer;
  std::string number;
  std::string type;
  std::string issueDate;

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraRG : public TMemberRecordOf<TMateraRG> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string issuer;
  std::string number;
  std::string state;
  std::string issueDate;

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

// Shared shape of person and foreign details; birth and issue dates are strings with no parsing.
class TMateraAdditionalDetailsBasic : public TMemberRecordOf<TMateraAdditionalDetailsBasic> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string birthCity;
  std::string birthCountry;
  std::string birthState;
  std::int64_t businessLine = 0;
  std::string documentType;
  std::string father;
  double financialStatistic = 0;
  std::string gender;
  std::string maritalStatus;
  std::string mother;
  std::int64_t occupation = 0;
  std::string partner;
  std::string birthDate;
  double monthlyIncome = 0;
  // Each nested member is constructed with its JSON name, which DescribeMembers relies on because
  // Record takes no key.
  TMateraRG rg{"rg"};
  TMateraClient legalResponsible{"legalResponsible"};
  TMateraOtherDoc otherDocument{"otherDocument"};

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

// Adds no field and no DescribeMembers override, so it describes the same members as
// TMateraAdditionalDetailsBasic.
class TMateraAdditionalDetailsPerson
    : public TMemberRecordOf<TMateraAdditionalDetailsPerson, TMateraAdditionalDetailsBasic> {
 public:
  using TMemberRecordOf::TMemberRecordOf;
};

class TMateraAdditionalDetailsCorporate : public TMemberRecordOf<TMateraAdditionalDetailsCorporate> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string companyName;
  std::int64_t businessLine = 0;
  std::string establishmentForm;
  double financialStatistic = 0;
  double monthlyIncome = 0;
  std::string stateRegistration;
  std::string establishmentDate;
  TMateraClientRepresentativeArray representatives{"representatives"};

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

// The account's documents are sent under "documents".
class TMateraAccountTransactionRequestBasic : public TMemberRecordOf<TMateraAccountTransactionRequestBasic> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::int64_t accountInternalTypeId = 0;
  std::string externalIdentifier;                                // always written
  TMateraClientType clientType = TMateraClientType::mctNone;     // always written
  TMateraAccountType accountType = TMateraAccountType::matNone;  // always written
  std::string ibkPwdHash;
  std::string sharedAccount;
  TMateraDocumentArray documents{"documents"};
  TMateraMobilePhone mobilePhone{"mobilePhone"};
  TMateraEndereco billingAddress{"billingAddress"};
  // Person, corporate and foreign details are all present as members; which ones hold data is up
  // to the caller.
  TMateraAdditionalDetailsPerson additionalDetailsPerson{"additionalDetailsPerson"};
  TMateraAdditionalDetailsCorporate additionalDetailsCorporate{"additionalDetailsCorporate"};
  // Foreign details use the basic record directly, while person details go through
  // TMateraAdditionalDetailsPerson.
  TMateraAdditionalDetailsBasic additionalDetailsForeigner{"additionalDetailsForeigner"};

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

// Adds the checking account and client data to the basic request, which it names as the second
// template argument.
class TMateraCreateAccountTransactionRequest
    : public TMemberRecordOf<TMateraCreateAccountTransactionRequest, TMateraAccountTransactionRequestBasic> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::int64_t checkingAccountBranch = 0;
  std::int64_t checkingAccountNumber = 0;
  std::string customData;
  // A TMateraBasicClient, unlike the answer's client and representative, which are TMateraClient.
  TMateraBasicClient client{"client"};

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

// Does not derive from the request records: it repeats accountInternalTypeId and clientType on its
// own and marks no member as always written.
class TMateraAccountResponse : public TMemberRecordOf<TMateraAccountResponse> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string accountHolderId;
  std::string mediatorId;
  std::int64_t accountInternalTypeId = 0;
  TMateraAccountStatus accountStatus = TMateraAccountStatus::mcsNone;
  TMateraClientType clientType = TMateraClientType::mctNone;
  // Kept as text; these records do no date conversion.
  std::string dueDate;
  TMateraRates rates{"rates"};
  TMateraClient client{"client"};
  TMateraAccount account{"account"};
  TMateraClient representative{"representative"};
  TMateraEndereco billingAddress{"billingAddress"};
  TMateraFinancialLimit financialLimit{"financialLimit"};
  TMateraAdditionalDetailsCorporate additionalDetailsCorporate{"additionalDetailsCorporate"};
  TMateraAdditionalDetailsBasic additionalDetailsForeigner{"additionalDetailsForeigner"};
  TMateraAdditionalDetailsPerson additionalDetailsPerson{"additionalDetailsPerson"};

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

}  // namespace norvex
