/*
 * Lists, in writing order, the members of the Matera balance and statement records, binding each
 * field to its JSON key and kind for the TMemberRecord base. Every member takes the default rule,
 * so zeros, empty texts and none values are left out when written.
 */
#include "pix/client/schemas/matera_statement_records.h"

namespace norvex {

void TMateraBalanceResponse::DescribeMembers(RecordMembers& members) {
  members.Text("accountId", accountId);
  members.Number("autoInvest", autoInvest);
  members.Number("available", available);
  members.Number("availableBalanceForTransactions", availableBalanceForTransactions);
  members.Number("blocked", blocked);
  // A date member (yyyy-mm-dd), while entryDate below is a full date-time.
  members.Date("date", date);
  members.Number("emergencyAidBalance", emergencyAidBalance);
  members.Number("future", future);
  members.Number("overdraft", overdraft);
  members.Number("real", real);
}

void TMateraStatementInstantPaymentCashValueData::DescribeMembers(RecordMembers& members) {
  members.Enumeration("cashValueType", cashValueType);
  members.Number("value", value);
}

void TMateraStatementInstantPaymentCashValue::DescribeMembers(RecordMembers& members) {
  members.List(values);
}

void TMaterastatementEntry::DescribeMembers(RecordMembers& members) {
  members.Text("additionalInfo", additionalInfo);
  members.Number("amount", amount);
  members.Text("comment", comment);
  members.Date("creditDate", creditDate);
  members.Text("description", description);
  members.DateTime("entryDate", entryDate);
  members.Number("historyCode", historyCode);
  members.Text("transactionId", transactionId);
  members.Text("transactionType", transactionType);
  members.Enumeration("type", type);
  // The nested records come last and write themselves under their own names.
  members.Record(counterpart);
  members.Record(instantPaymentCashValue);
}

void TMaterastatementResponse::DescribeMembers(RecordMembers& members) { members.List(statement); }

}  // namespace norvex
