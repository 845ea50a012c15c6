/*
 * Declares the Matera balance and statement records on the member-list engine. A balance answer
 * holds plain double amounts; a statement answer is a list of entries, each with a nested
 * counterpart and a cash-value block that holds its own list of typed values. The member lists for
 * all of them are in matera_statement_records.cpp.
 */
#pragma once
// Matera balance and statement records.
#include <string>

#include "pix/client/schemas/matera_party_records.h"
#include "pix/client/schemas/member_record.h"

namespace norvex {

class TMateraBalanceResponse : public TMemberRecordOf<TMateraBalanceResponse> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string accountId;
  // Every amount here is a double listed as Number, so ReadNumber accepts a JSON number or a
  // numeric text, and a missing key gives 0.
  double autoInvest = 0;
  double available = 0;
  double availableBalanceForTransactions = 0;
  double blocked = 0;
  TDateTime date = 0;  // date
  double emergencyAidBalance = 0;
  double future = 0;
  double overdraft = 0;
  double real = 0;

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraStatementInstantPaymentCashValueData
    : public TMemberRecordOf<TMateraStatementInstantPaymentCashValueData> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  TMateraStatementIPCashValueType cashValueType = TMateraStatementIPCashValueType::msipvtNone;
  double value = 0;

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TStatementInstantPaymentCashValueDataArray
    : public TZOZuPIXSchemaList<TMateraStatementInstantPaymentCashValueData> {
 public:
  explicit TStatementInstantPaymentCashValueDataArray(std::string arrayName = "values")
      : TZOZuPIXSchemaList(std::move(arrayName)) {}
};

class TMateraStatementInstantPaymentCashValue
    : public TMemberRecordOf<TMateraStatementInstantPaymentCashValue> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  // The field's name, the array's default name and the key passed here all agree on "values".
  TStatementInstantPaymentCashValueDataArray values{"values"};

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMaterastatementEntry : public TMemberRecordOf<TMaterastatementEntry> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string additionalInfo;
  double amount = 0;
  std::string comment;
  TDateTime creditDate = 0;  // date
  std::string description;
  TDateTime entryDate = 0;  // date-time
  // Listed as Number, so it is read and written as a JSON number despite its name.
  double historyCode = 0;
  std::string transactionId;
  std::string transactionType;
  // Read and written as text through the Matera enumeration ops, and left out while it equals the
  // value-initialized enumeration.
  TMaterastatementEntryType type = TMaterastatementEntryType::msetNone;
  TMateraCounterpart counterpart{"counterpart"};
  TMateraStatementInstantPaymentCashValue instantPaymentCashValue{"instantPaymentCashValue"};

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMaterastatementEntryArray : public TZOZuPIXSchemaList<TMaterastatementEntry> {
 public:
  explicit TMaterastatementEntryArray(std::string arrayName = "statement")
      : TZOZuPIXSchemaList(std::move(arrayName)) {}
};

class TMaterastatementResponse : public TMemberRecordOf<TMaterastatementResponse> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  TMaterastatementEntryArray statement{"statement"};

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

}  // namespace norvex
