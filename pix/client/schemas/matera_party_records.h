#pragma once
// Parties of the Matera records: tax identifiers, phones, addresses,
// documents, clients, account holders, accounts and PSPs.
#include <cstdint>
#include <string>
#include <vector>

#include "pix/client/schemas/matera_schema.h"

namespace norvex {

class TMateraTaxIdentifierBasic : public TMateraRecordOf<TMateraTaxIdentifierBasic> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string taxId;
  std::string country;
  std::string taxIdMasked;

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraTaxIdentifier : public TMateraRecordOf<TMateraTaxIdentifier, TMateraTaxIdentifierBasic> {
 public:
  using TMateraRecordOf::TMateraRecordOf;
};

class TMateraTaxIdentifierRequest
    : public TMateraRecordOf<TMateraTaxIdentifierRequest, TMateraTaxIdentifierBasic> {
 public:
  using TMateraRecordOf::TMateraRecordOf;
};

class TMateraMobilePhone : public TMateraRecordOf<TMateraMobilePhone> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string country;
  std::string phoneNumber;

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraMobilePhoneArray : public TZOZuPIXSchemaList<TMateraMobilePhone> {
 public:
  explicit TMateraMobilePhoneArray(std::string arrayName = "mobilePhones")
      : TZOZuPIXSchemaList(std::move(arrayName)) {}
};

class TMateraEndereco : public TMateraRecordOf<TMateraEndereco> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string logradouro;
  std::string numero;
  std::string complemento;
  std::string bairro;
  std::string cidade;
  std::string estado;
  std::string cep;
  std::string pais;

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraDocument : public TMateraRecordOf<TMateraDocument> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string content;
  TMateraDocumentType type = TMateraDocumentType::mdtNone;

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraDocumentArray : public TZOZuPIXSchemaList<TMateraDocument> {
 public:
  explicit TMateraDocumentArray(std::string arrayName = "documents")
      : TZOZuPIXSchemaList(std::move(arrayName)) {}
};

class TMateraBasicClient : public TMateraRecordOf<TMateraBasicClient> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string name;
  std::string socialName;
  std::string email;
  TMateraDocumentArray documents{"documents"};
  TMateraTaxIdentifier taxIdentifier{"taxIdentifier"};
  TMateraMobilePhone mobilePhone{"mobilePhone"};
  TMateraEndereco mailAddress{"mailAddress"};

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraClient : public TMateraRecordOf<TMateraClient, TMateraBasicClient> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string mother;
  std::string birthDate;

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraClientRepresentative : public TMateraRecordOf<TMateraClientRepresentative, TMateraClient> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string accountHolderId;

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraClientRepresentativeArray : public TZOZuPIXSchemaList<TMateraClientRepresentative> {
 public:
  explicit TMateraClientRepresentativeArray(std::string arrayName = "representatives")
      : TZOZuPIXSchemaList(std::move(arrayName)) {}
};

class TMateraAccountHolderBasic : public TMateraRecordOf<TMateraAccountHolderBasic> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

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
  TMateraTaxIdentifierBasic taxIdentifier{"taxIdentifier"};

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TmateraAccountHolderResponse
    : public TMateraRecordOf<TmateraAccountHolderResponse, TMateraAccountHolderBasic> {
 public:
  using TMateraRecordOf::TMateraRecordOf;
};

// An account of the Matera platform.
class TMateraAccount : public TMateraRecordOf<TMateraAccount> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string accountId;  // always written
  std::int64_t account = 0;
  std::int64_t branch = 0;
  TMateraMobilePhone mobilePhone{"mobilePhone"};

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

// An account at another institution.
class TMateraDestinationAccount : public TMateraRecordOf<TMateraDestinationAccount> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string branch;
  std::string account;
  TMateraAccountTypeDestination accountType = TMateraAccountTypeDestination::matdNone;

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraPSP : public TMateraRecordOf<TMateraPSP> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string id;
  std::string name;
  std::string country;
  std::vector<std::string> currencies;

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraParticipantInstantPayment : public TMateraRecordOf<TMateraParticipantInstantPayment> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string alias;
  std::string name;
  TMateraTaxIdentifierBasic taxIdentifier{"taxIdentifier"};
  TMateraDestinationAccount account{"account"};
  TMateraPSP psp{"psp"};

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraDrawee : public TMateraRecordOf<TMateraDrawee> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string name;
  TMateraTaxIdentifierBasic taxIdentifier{"taxIdentifier"};

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraCounterpart : public TMateraRecordOf<TMateraCounterpart> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string accountDestination;
  std::string bankDestination;
  std::string branchDestination;
  TMateraClientType clientType = TMateraClientType::mctNone;
  std::string name;
  TMateraTaxIdentifier TaxIdentifier{"TaxIdentifier"};

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraAliasAccountHolder : public TMateraRecordOf<TMateraAliasAccountHolder> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string name;
  TMateraTaxIdentifier taxIdentifier{"taxIdentifier"};

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

class TMateraaliasHolderAddress : public TMateraRecordOf<TMateraaliasHolderAddress> {
 public:
  using TMateraRecordOf::TMateraRecordOf;

  std::string street;
  std::string zipCode;
  std::string city;
  std::string uf;

 protected:
  void DescribeMembers(MateraMembers& members) override;
};

}  // namespace norvex
