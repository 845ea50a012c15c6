/*
 * Ties each member of the Pix key records to its JSON key and kind through DescribeMembers, one
 * override per record declared in matera_alias_records.h. Scalars get their key as a string
 * literal here. Nested records and lists are passed with no key, so they go under the name each
 * was constructed with in the header. A derived record calls its base's override first, so the
 * base members are described before its own.
 */
#include "pix/client/schemas/matera_alias_records.h"

namespace norvex {

void TMateraentries::DescribeMembers(RecordMembers& members) {
  members.Text("watermark", watermark);
  members.Integer("registeredAccounts", registeredAccounts);
}

void TMateraValues::DescribeMembers(RecordMembers& members) {
  // The keys are spelled exactly like the members, so a C++ rename of d90, m12 or m60 keeps the
  // same JSON keys only if these literals stay unchanged.
  members.Integer("d90", d90);
  members.Integer("m12", m12);
  members.Integer("m60", m60);
}

void TMateraFraudMarkers::DescribeMembers(RecordMembers& members) {
  members.Text("watermark", watermark);
  // There are seven TMateraValues windows, each under its constructed key such as
  // applicationFrauds, so each of these keys holds an object with d90, m12 and m60.
  members.Record(applicationFrauds);
  members.Record(muleAccounts);
  members.Record(scammerAccounts);
  members.Record(otherFrauds);
  members.Record(totalFrauds);
  members.Record(totalFraudTransactionAmount);
  members.Record(distinctFraudReporters);
}

void TMaterainfractionReports::DescribeMembers(RecordMembers& members) {
  members.Text("watermark", watermark);
  members.Integer("openReports", openReports);
  members.Integer("openReportsDistinctReporters", openReportsDistinctReporters);
  members.Record(rejectedReports);
}

void TMateraspi::DescribeMembers(RecordMembers& members) {
  members.Text("watermark", watermark);
  members.Record(settlements);
}

void TMateraStatistics::DescribeMembers(RecordMembers& members) {
  // TMateraaliasStatistics and TMaterapersonStatistics do not override this method, so both
  // describe exactly these four nested records.
  members.Record(spi);
  members.Record(fraudMarkers);
  members.Record(infractionReports);
  members.Record(entries);
}

void TMateraCounter::DescribeMembers(RecordMembers& members) {
  members.Enumeration("type", type);
  members.Text("by", by);
  members.Integer("d3", d3);
  members.Integer("d30", d30);
  members.Integer("m6", m6);
}

void TMateraAntiFraudClearingInfo::DescribeMembers(RecordMembers& members) {
  members.Number("lastUpdated", lastUpdated);
  members.List(counters);
}

void TMateraAliasResponse::DescribeMembers(RecordMembers& members) {
  members.Text("alias", alias);
  members.Enumeration("aliasType", aliasType);
  members.Record(aliasAccountHolder);
  members.Record(accountDestination);
  members.Record(psp);
  members.Text("endToEndId", endToEndId);
  members.Number("creationDate", creationDate);
  members.Record(antiFraudClearingInfo);
}

void TMateraAliasResponseV2::DescribeMembers(RecordMembers& members) {
  // Unlike TMateraAliasResponse, this version describes status, aliasHolderAddress and two
  // statistics records but no antiFraudClearingInfo. The two types share no base, so a member
  // added to one is absent from the other.
  members.Text("alias", alias);
  members.Enumeration("aliasType", aliasType);
  members.Enumeration("status", status);
  members.Record(aliasAccountHolder);
  members.Record(psp);
  members.Record(accountDestination);
  members.Text("endToEndId", endToEndId);
  members.Record(aliasHolderAddress);
  members.Number("creationDate", creationDate);
  members.Record(personStatistics);
  members.Record(aliasStatistics);
}

void TMateraAliasBasic::DescribeMembers(RecordMembers& members) {
  members.Text("name", name);
  members.Enumeration("type", type);
}

void TMateraAlias::DescribeMembers(RecordMembers& members) {
  // The base call describes name and type; without it the alias object would carry only status.
  TMateraAliasBasic::DescribeMembers(members);
  members.Enumeration("status", status);
}

void TMateraRegisterAliasResponse::DescribeMembers(RecordMembers& members) {
  members.Text("protocolId", protocolId);
  members.Boolean("needsIdentifyConfirmation", needsIdentifyConfirmation);
  members.Record(alias);
}

void TMateraAliasRequest::DescribeMembers(RecordMembers& members) {
  members.Text("externalIdentifier", externalIdentifier);
  members.Record(alias);
}

void TMateraReturnCode::DescribeMembers(RecordMembers& members) {
  members.Text("code", code);
  members.Text("description", description);
}

void TMateraReturnCodesQueryResponse::DescribeMembers(RecordMembers& members) { members.List(returnCodes); }

}  // namespace norvex
