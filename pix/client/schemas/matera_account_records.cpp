/*
 * Each DescribeMembers lists a record's fields to a RecordMembers visitor. Number is used for
 * doubles, Integer for 64-bit integers, Text for strings and Enumeration for enum fields. Record
 * or List is used for nested records, which get no key because they carry the name set in their
 * constructor. Dates are plain strings passed as Text, so no date conversion happens here.
 */
#include "pix/client/schemas/matera_account_records.h"

namespace norvex {

void TMateraFinancialLimit::DescribeMembers(RecordMembers& members) {
  members.Number("realBalanceLimit", realBalanceLimit);
  members.Number("monthlyFinancialInjectionLimit", monthlyFinancialInjectionLimit);
  members.Number("realBalance", realBalance);
  members.Number("maxCreditLimit", maxCreditLimit);
  members.Number("currentMonthlyFinancialInjection", currentMonthlyFinancialInjection);
}

// chargeDay is the only Integer; rates and costs are Number, and chargesPeriod is free Text.
void TMateraRates::DescribeMembers(RecordMembers& members) {
  members.Integer("chargeDay", chargeDay);
  members.Text("chargesPeriod", chargesPeriod);
  members.Number("effectiveCostMonthly", effectiveCostMonthly);
  members.Number("effectiveCostYearly", effectiveCostYearly);
  members.Number("monthly", monthly);
  members.Number("yearly", yearly);
}

// issueDate is Text like the other three fields, so it is kept exactly as given.
void TMateraOtherDoc::DescribeMembers(RecordMembers& members) {
  members.Text("issuer", issuer);
  members.Text("number", number);
  members.Text("type", type);
  members.Text("issueDate", issueDate);
}

void TMateraRG::DescribeMembers(RecordMembers& members) {
  members.Text("issuer", issuer);
  members.Text("number", number);
  members.Text("state", state);
  members.Text("issueDate", issueDate);
}

// Serves both person and foreign details. businessLine and occupation are Integer codes, and
// financialStatistic and monthlyIncome are Number.
void TMateraAdditionalDetailsBasic::DescribeMembers(RecordMembers& members) {
  members.Text("birthCity", birthCity);
  members.Text("birthCountry", birthCountry);
  members.Text("birthState", birthState);
  members.Integer("businessLine", businessLine);
  members.Text("documentType", documentType);
  members.Text("father", father);
  members.Number("financialStatistic", financialStatistic);
  members.Text("gender", gender);
  members.Text("maritalStatus", maritalStatus);
  members.Text("mother", mother);
  members.Integer("occupation", occupation);
  members.Text("partner", partner);
  members.Text("birthDate", birthDate);
  members.Number("monthlyIncome", monthlyIncome);
  members.Record(rg);
  members.Record(legalResponsible);
  members.Record(otherDocument);
}

void TMateraAdditionalDetailsCorporate::DescribeMembers(RecordMembers& members) {
  members.Text("companyName", companyName);
  members.Integer("businessLine", businessLine);
  members.Text("establishmentForm", establishmentForm);
  members.Number("financialStatistic", financialStatistic);
  members.Number("monthlyIncome", monthlyIncome);
  members.Text("stateRegistration", stateRegistration);
  members.Text("establishmentDate", establishmentDate);
  members.List(representatives);
}

void TMateraAccountTransactionRequestBasic::DescribeMembers(RecordMembers& members) {
  members.Integer("accountInternalTypeId", accountInternalTypeId);
  // These three are the only members in this file marked MemberWrite::Always; every other call
  // uses the default write mode.
  members.Text("externalIdentifier", externalIdentifier, MemberWrite::Always);
  members.Enumeration("clientType", clientType, MemberWrite::Always);
  members.Enumeration("accountType", accountType, MemberWrite::Always);
  members.Text("ibkPwdHash", ibkPwdHash);
  members.Text("sharedAccount", sharedAccount);
  members.List(documents);
  members.Record(mobilePhone);
  members.Record(billingAddress);
  members.Record(additionalDetailsPerson);
  members.Record(additionalDetailsCorporate);
  members.Record(additionalDetailsForeigner);
}

void TMateraCreateAccountTransactionRequest::DescribeMembers(RecordMembers& members) {
  // The inherited members are described first, then the branch, account number, customData and
  // client added by the creation request.
  TMateraAccountTransactionRequestBasic::DescribeMembers(members);
  members.Integer("checkingAccountBranch", checkingAccountBranch);
  members.Integer("checkingAccountNumber", checkingAccountNumber);
  members.Text("customData", customData);
  members.Record(client);
}

// No member here is marked MemberWrite::Always, so accountStatus and clientType use the default
// write mode even though clientType is always written in the request.
void TMateraAccountResponse::DescribeMembers(RecordMembers& members) {
  members.Text("accountHolderId", accountHolderId);
  members.Text("mediatorId", mediatorId);
  members.Integer("accountInternalTypeId", accountInternalTypeId);
  members.Enumeration("accountStatus", accountStatus);
  members.Enumeration("clientType", clientType);
  members.Text("dueDate", dueDate);
  members.Record(rates);
  members.Record(client);
  members.Record(account);
  members.Record(representative);
  members.Record(billingAddress);
  members.Record(financialLimit);
  members.Record(additionalDetailsCorporate);
  members.Record(additionalDetailsForeigner);
  members.Record(additionalDetailsPerson);
}

}  // namespace norvex
