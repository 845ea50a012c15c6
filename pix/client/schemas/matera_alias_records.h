/*
 * Declares the Pix key records as trees of TMemberRecordOf types. The two alias responses hold
 * party records from matera_party_records.h, plus either a counter list or two statistics records.
 * Each statistics record nests spi, fraud marker, infraction report and entry records, and their
 * windowed counts end in TMateraValues. Every nested member receives its JSON key as its
 * constructor argument, and DescribeMembers in the matching source hands such members over without
 * a key. A second template argument, as in TMateraAlias, names the base whose members come first;
 * list types are TZOZuPIXSchemaList of one record type.
 */
#pragma once
// Matera Pix key (alias) records: registration, lookup with its anti-fraud
// statistics, and the refund return codes.
#include <cstdint>
#include <string>

#include "pix/client/schemas/matera_party_records.h"

namespace norvex {

class TMateraentries : public TMemberRecordOf<TMateraentries> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string watermark;
  // Starts at 0, as do all the integer counts in these records, before any value is read.
  std::int64_t registeredAccounts = 0;

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

// Counts over 90 days, 12 months and 60 months.
class TMateraValues : public TMemberRecordOf<TMateraValues> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::int64_t d90 = 0;
  std::int64_t m12 = 0;
  std::int64_t m60 = 0;

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraFraudMarkers : public TMemberRecordOf<TMateraFraudMarkers> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string watermark;
  // The string argument is the JSON key this window is described under; keep it equal to the wire
  // key when renaming the member.
  TMateraValues applicationFrauds{"applicationFrauds"};
  TMateraValues muleAccounts{"muleAccounts"};
  TMateraValues scammerAccounts{"scammerAccounts"};
  TMateraValues otherFrauds{"otherFrauds"};
  TMateraValues totalFrauds{"totalFrauds"};
  // This reuses TMateraValues, so the amount is held as three 64-bit integers with no fraction
  // part.
  TMateraValues totalFraudTransactionAmount{"totalFraudTransactionAmount"};
  TMateraValues distinctFraudReporters{"distinctFraudReporters"};

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMaterainfractionReports : public TMemberRecordOf<TMaterainfractionReports> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string watermark;
  // Open reports are single totals, while rejected reports are split into the three windows below.
  std::int64_t openReports = 0;
  std::int64_t openReportsDistinctReporters = 0;
  TMateraValues rejectedReports{"rejectedReports"};

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraspi : public TMemberRecordOf<TMateraspi> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string watermark;
  TMateraValues settlements{"settlements"};

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

// Members shared by the key's and the person's statistics.
class TMateraStatistics : public TMemberRecordOf<TMateraStatistics> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  TMateraspi spi{"spi"};
  TMateraFraudMarkers fraudMarkers{"fraudMarkers"};
  TMaterainfractionReports infractionReports{"infractionReports"};
  TMateraentries entries{"entries"};

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

// Adds no members and no override, so it describes the same four records as TMateraStatistics.
// TMateraAliasResponseV2 holds it beside TMaterapersonStatistics under a different key.
class TMateraaliasStatistics : public TMemberRecordOf<TMateraaliasStatistics, TMateraStatistics> {
 public:
  using TMemberRecordOf::TMemberRecordOf;
};

class TMaterapersonStatistics : public TMemberRecordOf<TMaterapersonStatistics, TMateraStatistics> {
 public:
  using TMemberRecordOf::TMemberRecordOf;
};

class TMateraCounter : public TMemberRecordOf<TMateraCounter> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  // Its windows are d3, d30 and m6, not the d90, m12 and m60 of TMateraValues; type starts at
  // mafcNone.
  TMateraAntifraudCounter type = TMateraAntifraudCounter::mafcNone;
  std::string by;
  std::int64_t d3 = 0;
  std::int64_t d30 = 0;
  std::int64_t m6 = 0;

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraCounterArray : public TZOZuPIXSchemaList<TMateraCounter> {
 public:
  // The default name matches the counters key used by TMateraAntiFraudClearingInfo. Because the
  // constructor is explicit, a bare string does not convert into a list.
  explicit TMateraCounterArray(std::string arrayName = "counters")
      : TZOZuPIXSchemaList(std::move(arrayName)) {}
};

class TMateraAntiFraudClearingInfo : public TMemberRecordOf<TMateraAntiFraudClearingInfo> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  double lastUpdated = 0;
  TMateraCounterArray counters{"counters"};

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraAliasResponse : public TMemberRecordOf<TMateraAliasResponse> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string alias;
  // TMateraAliasType lists only malEVP besides none, and MateraTextToEnum also reads TAX_ID as
  // malEVP.
  TMateraAliasType aliasType = TMateraAliasType::malNone;
  TMateraAliasAccountHolder aliasAccountHolder{"aliasAccountHolder"};
  TMateraDestinationAccount accountDestination{"accountDestination"};
  TMateraPSP psp{"psp"};
  std::string endToEndId;
  double creationDate = 0;
  TMateraAntiFraudClearingInfo antiFraudClearingInfo{"antiFraudClearingInfo"};

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraAliasResponseV2 : public TMemberRecordOf<TMateraAliasResponseV2> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string alias;
  TMateraAliasType aliasType = TMateraAliasType::malNone;
  TMateraAliasStatus status = TMateraAliasStatus::mastNone;
  TMateraAliasAccountHolder aliasAccountHolder{"aliasAccountHolder"};
  TMateraPSP psp{"psp"};
  // Here psp is declared before accountDestination, the reverse of TMateraAliasResponse, and each
  // type's DescribeMembers follows its own declaration order.
  TMateraDestinationAccount accountDestination{"accountDestination"};
  std::string endToEndId;
  TMateraaliasHolderAddress aliasHolderAddress{"aliasHolderAddress"};
  double creationDate = 0;
  TMaterapersonStatistics personStatistics{"personStatistics"};
  TMateraaliasStatistics aliasStatistics{"aliasStatistics"};

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraAliasBasic : public TMemberRecordOf<TMateraAliasBasic> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string name;
  TMateraAliasType type = TMateraAliasType::malNone;

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

// Adds status to TMateraAliasBasic. Registration responses carry this type, while
// TMateraAliasRequest sends the basic one without status.
class TMateraAlias : public TMemberRecordOf<TMateraAlias, TMateraAliasBasic> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  TMateraAliasStatus status = TMateraAliasStatus::mastNone;

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraAliasArray : public TZOZuPIXSchemaList<TMateraAlias> {
 public:
  // Unlike the other arrays in these headers, this one has no default name, so each construction
  // must pass its key.
  explicit TMateraAliasArray(std::string arrayName) : TZOZuPIXSchemaList(std::move(arrayName)) {}
};

class TMateraRegisterAliasResponse : public TMemberRecordOf<TMateraRegisterAliasResponse> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string protocolId;
  bool needsIdentifyConfirmation = false;
  TMateraAlias alias{"alias"};

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraAliasRequest : public TMemberRecordOf<TMateraAliasRequest> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string externalIdentifier;
  TMateraAliasBasic alias{"alias"};

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraReturnCode : public TMemberRecordOf<TMateraReturnCode> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string code;
  std::string description;

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraReturnCodeArray : public TZOZuPIXSchemaList<TMateraReturnCode> {
 public:
  explicit TMateraReturnCodeArray(std::string arrayName = "returnCodes")
      : TZOZuPIXSchemaList(std::move(arrayName)) {}
};

class TMateraReturnCodesQueryResponse : public TMemberRecordOf<TMateraReturnCodesQueryResponse> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  TMateraReturnCodeArray returnCodes{"returnCodes"};

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

}  // namespace norvex
