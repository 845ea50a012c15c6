/*
 * Declares the party records shared by the Matera schemas as TMemberRecordOf types, each filled in
 * by the DescribeMembers override in the matching source. Nested records and lists are members
 * built with their JSON key as constructor argument. List types wrap TZOZuPIXSchemaList of one
 * record and give that key a default. A record with a second template argument inherits from it:
 * the tax identifier variants and TmateraAccountHolderResponse add nothing of their own, while the
 * client chain adds members at each step.
 */
#pragma once
// Parties of the Matera records: tax identifiers, phones, addresses,
// documents, clients, account holders, accounts and PSPs.
#include <cstdint>
#include <string>
#include <vector>

#include "pix/client/schemas/member_record.h"

namespace norvex {

class TMateraTaxIdentifierBasic : public TMemberRecordOf<TMateraTaxIdentifierBasic> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string taxId;
  std::string country;
  std::string taxIdMasked;

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

// Adds no members and no override, so it describes taxId, country and taxIdMasked just as
// TMateraTaxIdentifierBasic does; TMateraTaxIdentifierRequest below is the same.
class TMateraTaxIdentifier : public TMemberRecordOf<TMateraTaxIdentifier, TMateraTaxIdentifierBasic> {
 public:
  using TMemberRecordOf::TMemberRecordOf;
};

class TMateraTaxIdentifierRequest
    : public TMemberRecordOf<TMateraTaxIdentifierRequest, TMateraTaxIdentifierBasic> {
 public:
  using TMemberRecordOf::TMemberRecordOf;
};

class TMateraMobilePhone : public TMemberRecordOf<TMateraMobilePhone> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string country;
  std::string phoneNumber;

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraMobilePhoneArray : public TZOZuPIXSchemaList<TMateraMobilePhone> {
 public:
  // The default name equals the mobilePhones key given in TMateraAccountHolderBasic. Because the
  // constructor is explicit, a lone string does not convert into the list.
  explicit TMateraMobilePhoneArray(std::string arrayName = "mobilePhones")
      : TZOZuPIXSchemaList(std::move(arrayName)) {}
};

class TMateraEndereco : public TMemberRecordOf<TMateraEndereco> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  // The fields keep Portuguese names that double as their JSON keys, such as cep and pais.
  std::string logradouro;
  std::string numero;
  std::string complemento;
  std::string bairro;
  std::string cidade;
  std::string estado;
  std::string cep;
  std::string pais;

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraDocument : public TMemberRecordOf<TMateraDocument> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string content;
  // Starts at mdtNone, which has the empty text; reading UNKNOW gives mdtUnknown through the
  // reading alias.
  TMateraDocumentType type = TMateraDocumentType::mdtNone;

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraDocumentArray : public TZOZuPIXSchemaList<TMateraDocument> {
 public:
  explicit TMateraDocumentArray(std::string arrayName = "documents")
      : TZOZuPIXSchemaList(std::move(arrayName)) {}
};

class TMateraBasicClient : public TMemberRecordOf<TMateraBasicClient> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string name;
  std::string socialName;
  std::string email;
  // Each nested record starts with its JSON key; documents is a list and the other three are
  // single objects.
  TMateraDocumentArray documents{"documents"};
  TMateraTaxIdentifier taxIdentifier{"taxIdentifier"};
  TMateraMobilePhone mobilePhone{"mobilePhone"};
  TMateraEndereco mailAddress{"mailAddress"};

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

// Derives from TMateraBasicClient, and its DescribeMembers describes the base's members before
// mother and birthDate.
class TMateraClient : public TMemberRecordOf<TMateraClient, TMateraBasicClient> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string mother;
  std::string birthDate;

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraClientRepresentative : public TMemberRecordOf<TMateraClientRepresentative, TMateraClient> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string accountHolderId;

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraClientRepresentativeArray : public TZOZuPIXSchemaList<TMateraClientRepresentative> {
 public:
  explicit TMateraClientRepresentativeArray(std::string arrayName = "representatives")
      : TZOZuPIXSchemaList(std::move(arrayName)) {}
};

class TMateraAccountHolderBasic : public TMemberRecordOf<TMateraAccountHolderBasic> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string accountHolderId;
  std::string email;
  std::string name;
  std::string representativeId;
  std::string socialName;
  TMateraActiveStatus status = TMateraActiveStatus::macNone;
  std::string callbackSecretKey;
  TMateraEndereco billingAddress{"billingAddress"};
  TMateraEndereco mailAddress{"mailAddress"};
  TMateraMobilePhone mobilePhone{"mobilePhone"};
  TMateraMobilePhoneArray mobilePhones{"mobilePhones"};
  TMateraClientRepresentativeArray representatives{"representatives"};
  // This uses TMateraTaxIdentifierBasic directly, while TMateraBasicClient uses the derived
  // TMateraTaxIdentifier; both describe the same three keys.
  TMateraTaxIdentifierBasic taxIdentifier{"taxIdentifier"};

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

// Adds nothing to TMateraAccountHolderBasic, so it describes the same members under its own type.
class TmateraAccountHolderResponse
    : public TMemberRecordOf<TmateraAccountHolderResponse, TMateraAccountHolderBasic> {
 public:
  using TMemberRecordOf::TMemberRecordOf;
};

// An account of the Matera platform.
class TMateraAccount : public TMemberRecordOf<TMateraAccount> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string accountId;  // always written
  // account and branch are 64-bit integers here, whereas TMateraDestinationAccount keeps its
  // branch and account as strings.
  std::int64_t account = 0;
  std::int64_t branch = 0;
  TMateraMobilePhone mobilePhone{"mobilePhone"};

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

// An account at another institution.
class TMateraDestinationAccount : public TMemberRecordOf<TMateraDestinationAccount> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string branch;
  std::string account;
  TMateraAccountTypeDestination accountType = TMateraAccountTypeDestination::matdNone;

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraPSP : public TMemberRecordOf<TMateraPSP> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string id;
  std::string name;
  std::string country;
  // This is described through TextList, so it is a list of plain strings rather than records.
  std::vector<std::string> currencies;

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraParticipantInstantPayment : public TMemberRecordOf<TMateraParticipantInstantPayment> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string alias;
  std::string name;
  // These are three nested objects under the keys taxIdentifier, account and psp. account is a
  // TMateraDestinationAccount, so its numbers are strings.
  TMateraTaxIdentifierBasic taxIdentifier{"taxIdentifier"};
  TMateraDestinationAccount account{"account"};
  TMateraPSP psp{"psp"};

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraDrawee : public TMemberRecordOf<TMateraDrawee> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string name;
  TMateraTaxIdentifierBasic taxIdentifier{"taxIdentifier"};

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraCounterpart : public TMemberRecordOf<TMateraCounterpart> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string accountDestination;
  std::string bankDestination;
  std::string branchDestination;
  TMateraClientType clientType = TMateraClientType::mctNone;
  std::string name;
  // The member name is capitalized, and the same spelling is its JSON key.
  TMateraTaxIdentifier TaxIdentifier{"TaxIdentifier"};

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraAliasAccountHolder : public TMemberRecordOf<TMateraAliasAccountHolder> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  std::string name;
  TMateraTaxIdentifier taxIdentifier{"taxIdentifier"};

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

class TMateraaliasHolderAddress : public TMemberRecordOf<TMateraaliasHolderAddress> {
 public:
  using TMemberRecordOf::TMemberRecordOf;

  // Unlike TMateraEndereco, this address has only four parts and English keys.
  std::string street;
  std::string zipCode;
  std::string city;
  std::string uf;

 protected:
  void DescribeMembers(RecordMembers& members) override;
};

}  // namespace norvex
