#pragma once
// Matera Pix key (alias) records: registration, lookup with its anti-fraud
// statistics, and the refund return codes.
#include <cstdint>
#include <string>

#include "pix/client/schemas/matera_party_records.h"

namespace norvex {

class TMateraentries : public TMateraRecordOf<TMateraentries> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string watermark;
  std::int64_t registeredAccounts = 0;

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

// Counts over 90 days, 12 months and 60 months.
class TMateraValues : public TMateraRecordOf<TMateraValues> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::int64_t d90 = 0;
  std::int64_t m12 = 0;
  std::int64_t m60 = 0;

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraFraudMarkers : public TMateraRecordOf<TMateraFraudMarkers> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string watermark;
  TMateraValues applicationFrauds{"applicationFrauds"};
  TMateraValues muleAccounts{"muleAccounts"};
  TMateraValues scammerAccounts{"scammerAccounts"};
  TMateraValues otherFrauds{"otherFrauds"};
  TMateraValues totalFrauds{"totalFrauds"};
  TMateraValues totalFraudTransactionAmount{"totalFraudTransactionAmount"};
  TMateraValues distinctFraudReporters{"distinctFraudReporters"};

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMaterainfractionReports : public TMateraRecordOf<TMaterainfractionReports> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string watermark;
  std::int64_t openReports = 0;
  std::int64_t openReportsDistinctReporters = 0;
  TMateraValues rejectedReports{"rejectedReports"};

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraspi : public TMateraRecordOf<TMateraspi> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string watermark;
  TMateraValues settlements{"settlements"};

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

// Members shared by the key's and the person's statistics.
class TMateraStatistics : public TMateraRecordOf<TMateraStatistics> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  TMateraspi spi{"spi"};
  TMateraFraudMarkers fraudMarkers{"fraudMarkers"};
  TMaterainfractionReports infractionReports{"infractionReports"};
  TMateraentries entries{"entries"};

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraaliasStatistics : public TMateraRecordOf<TMateraaliasStatistics, TMateraStatistics> {
 public:
  using TMateraRecordOf::TMateraRecordOf;
};

class TMaterapersonStatistics : public TMateraRecordOf<TMaterapersonStatistics, TMateraStatistics> {
 public:
  using TMateraRecordOf::TMateraRecordOf;
};

class TMateraCounter : public TMateraRecordOf<TMateraCounter> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  TMateraAntifraudCounter type = TMateraAntifraudCounter::mafcNone;
  std::string by;
  std::int64_t d3 = 0;
  std::int64_t d30 = 0;
  std::int64_t m6 = 0;

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraCounterArray : public TZOZuPIXSchemaList<TMateraCounter> {
 public:
  explicit TMateraCounterArray(std::string arrayName = "counters")
      : TZOZuPIXSchemaList(std::move(arrayName)) {}
};

class TMateraAntiFraudClearingInfo : public TMateraRecordOf<TMateraAntiFraudClearingInfo> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  double lastUpdated = 0;
  TMateraCounterArray counters{"counters"};

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraAliasResponse : public TMateraRecordOf<TMateraAliasResponse> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string alias;
  TMateraAliasType aliasType = TMateraAliasType::malNone;
  TMateraAliasAccountHolder aliasAccountHolder{"aliasAccountHolder"};
  TMateraDestinationAccount accountDestination{"accountDestination"};
  TMateraPSP psp{"psp"};
  std::string endToEndId;
  double creationDate = 0;
  TMateraAntiFraudClearingInfo antiFraudClearingInfo{"antiFraudClearingInfo"};

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraAliasResponseV2 : public TMateraRecordOf<TMateraAliasResponseV2> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string alias;
  TMateraAliasType aliasType = TMateraAliasType::malNone;
  TMateraAliasStatus status = TMateraAliasStatus::mastNone;
  TMateraAliasAccountHolder aliasAccountHolder{"aliasAccountHolder"};
  TMateraPSP psp{"psp"};
  TMateraDestinationAccount accountDestination{"accountDestination"};
  std::string endToEndId;
  TMateraaliasHolderAddress aliasHolderAddress{"aliasHolderAddress"};
  double creationDate = 0;
  TMaterapersonStatistics personStatistics{"personStatistics"};
  TMateraaliasStatistics aliasStatistics{"aliasStatistics"};

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraAliasBasic : public TMateraRecordOf<TMateraAliasBasic> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string name;
  TMateraAliasType type = TMateraAliasType::malNone;

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraAlias : public TMateraRecordOf<TMateraAlias, TMateraAliasBasic> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  TMateraAliasStatus status = TMateraAliasStatus::mastNone;

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraAliasArray : public TZOZuPIXSchemaList<TMateraAlias> {
 public:
  explicit TMateraAliasArray(std::string arrayName) : TZOZuPIXSchemaList(std::move(arrayName)) {}
};

class TMateraRegisterAliasResponse : public TMateraRecordOf<TMateraRegisterAliasResponse> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string protocolId;
  bool needsIdentifyConfirmation = false;
  TMateraAlias alias{"alias"};

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraAliasRequest : public TMateraRecordOf<TMateraAliasRequest> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string externalIdentifier;
  TMateraAliasBasic alias{"alias"};

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraReturnCode : public TMateraRecordOf<TMateraReturnCode> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string code;
  std::string description;

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraReturnCodeArray : public TZOZuPIXSchemaList<TMateraReturnCode> {
 public:
  explicit TMateraReturnCodeArray(std::string arrayName = "returnCodes")
      : TZOZuPIXSchemaList(std::move(arrayName)) {}
};

class TMateraReturnCodesQueryResponse : public TMateraRecordOf<TMateraReturnCodesQueryResponse> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  TMateraReturnCodeArray returnCodes{"returnCodes"};

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

}  // namespace norvex
