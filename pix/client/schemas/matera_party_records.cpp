/*
 * Implements DescribeMembers for the party records of matera_party_records.h. Each scalar's JSON
 * key is named here, while nested records and lists go under the name each was built with. The
 * client records form a chain: TMateraClientRepresentative calls TMateraClient's override, which
 * calls TMateraBasicClient's. A representative therefore describes the basic client members, then
 * mother and birthDate, then accountHolderId.
 */
#include "pix/client/schemas/matera_party_records.h"

namespace norvex {

void TMateraTaxIdentifierBasic::DescribeMembers(RecordMembers& members) {
  members.Text("taxId", taxId);
  members.Text("country", country);
  members.Text("taxIdMasked", taxIdMasked);
}

void TMateraMobilePhone::DescribeMembers(RecordMembers& members) {
  members.Text("country", country);
  members.Text("phoneNumber", phoneNumber);
}

void TMateraEndereco::DescribeMembers(RecordMembers& members) {
  members.Text("logradouro", logradouro);
  members.Text("numero", numero);
  members.Text("complemento", complemento);
  members.Text("bairro", bairro);
  members.Text("cidade", cidade);
  members.Text("estado", estado);
  members.Text("cep", cep);
  members.Text("pais", pais);
}

void TMateraDocument::DescribeMembers(RecordMembers& members) {
  members.Text("content", content);
  members.Enumeration("type", type);
}

void TMateraBasicClient::DescribeMembers(RecordMembers& members) {
  members.Text("name", name);
  members.Text("socialName", socialName);
  members.Text("email", email);
  // documents is a list of TMateraDocument records, while taxIdentifier, mobilePhone and
  // mailAddress are single nested objects.
  members.List(documents);
  members.Record(taxIdentifier);
  members.Record(mobilePhone);
  members.Record(mailAddress);
}

void TMateraClient::DescribeMembers(RecordMembers& members) {
  TMateraBasicClient::DescribeMembers(members);
  members.Text("mother", mother);
  members.Text("birthDate", birthDate);
}

void TMateraClientRepresentative::DescribeMembers(RecordMembers& members) {
  TMateraClient::DescribeMembers(members);
  members.Text("accountHolderId", accountHolderId);
}

void TMateraAccountHolderBasic::DescribeMembers(RecordMembers& members) {
  members.Text("accountHolderId", accountHolderId);
  members.Text("email", email);
  members.Text("name", name);
  members.Text("representativeId", representativeId);
  members.Text("socialName", socialName);
  members.Enumeration("status", status);
  members.Text("callbackSecretKey", callbackSecretKey);
  members.Record(billingAddress);
  members.Record(mailAddress);
  members.Record(mobilePhone);
  // Both the single mobilePhone and the mobilePhones list are described, under separate keys.
  members.List(mobilePhones);
  members.List(representatives);
  members.Record(taxIdentifier);
}

void TMateraAccount::DescribeMembers(RecordMembers& members) {
  // This is the only member in these files passed MemberWrite::Always; the rest use the call's
  // default.
  members.Text("accountId", accountId, MemberWrite::Always);
  // account and branch are integers here but texts in TMateraDestinationAccount below.
  members.Integer("account", account);
  members.Integer("branch", branch);
  members.Record(mobilePhone);
}

void TMateraDestinationAccount::DescribeMembers(RecordMembers& members) {
  members.Text("branch", branch);
  members.Text("account", account);
  members.Enumeration("accountType", accountType);
}

void TMateraPSP::DescribeMembers(RecordMembers& members) {
  members.Text("id", id);
  members.Text("name", name);
  members.Text("country", country);
  // currencies is a plain list of strings, so it goes through TextList rather than List.
  members.TextList("currencies", currencies);
}

void TMateraParticipantInstantPayment::DescribeMembers(RecordMembers& members) {
  members.Text("alias", alias);
  members.Text("name", name);
  members.Record(taxIdentifier);
  members.Record(account);
  members.Record(psp);
}

void TMateraDrawee::DescribeMembers(RecordMembers& members) {
  members.Text("name", name);
  members.Record(taxIdentifier);
}

void TMateraCounterpart::DescribeMembers(RecordMembers& members) {
  members.Text("accountDestination", accountDestination);
  members.Text("bankDestination", bankDestination);
  members.Text("branchDestination", branchDestination);
  members.Enumeration("clientType", clientType);
  members.Text("name", name);
  // The key is TaxIdentifier with a capital T, unlike the taxIdentifier key of the other records.
  members.Record(TaxIdentifier);
}

void TMateraAliasAccountHolder::DescribeMembers(RecordMembers& members) {
  members.Text("name", name);
  members.Record(taxIdentifier);
}

void TMateraaliasHolderAddress::DescribeMembers(RecordMembers& members) {
  // These keys are English, unlike the Portuguese keys of TMateraEndereco.
  members.Text("street", street);
  members.Text("zipCode", zipCode);
  members.Text("city", city);
  members.Text("uf", uf);
}

}  // namespace norvex
