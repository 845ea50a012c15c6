/*
 * Declares each Matera enumeration from an X-macro list of member and JSON text pairs passed to
 * NORVEX_PIX_ENUM, then lets selected enumerations take a second text when read.
 * MateraReadingAlias is a trait holding that text and its member. It is specialized for
 * TMateraAliasType and TMateraDocumentType; the primary template's empty text leaves the other
 * enumerations here without one. MateraTextToEnum consults the trait only when the shared
 * TextToEnum returns E{}, and MateraEnumToText ignores it, so a reading alias never changes what
 * is written.
 */
#pragma once
// Enumerations of the Matera records and their JSON texts. The none member
// (first) writes the empty text; reading trims the text, compares it without
// regard to case and gives the none member for anything unknown.
#include <string_view>

#include "pix/client/schemas/pix_enums.h"

namespace norvex {

// Each list gives X(member, text) pairs in order, and a new member needs only a new pair. A text
// has to be unique only inside its own list: ERROR appears both here and in the account status
// list, and REJECTED appears here and in the antifraud counter and alias status lists. The
// mixed-case withdraw type texts such as BankTransfer are read the same in any case but are
// written as listed.
#define NORVEX_MATERA_TRANSACTION_STATUS(X)                                                     \
  X(mtsNone, "") X(mtsCreated, "CREATED") X(mtsApproved, "APPROVED") X(mtsRejected, "REJECTED") \
  X(mtsCanceling, "CANCELING") X(mtsCanceled, "CANCELED") X(mtsPartial, "PARTIAL")              \
  X(mtsExpired, "EXPIRED") X(mtsTimeOut, "TIMEOUT") X(mtsOverFilled, "OVERFILLED")              \
  X(mtsUnfinished, "UNFINISHED") X(mtsError, "ERROR") X(mtsFatalError, "FATAL_ERROR")           \
  X(mtsAuthorized, "AUTHORIZED") X(mtsCaptured, "CAPTURED")
// Expands the list above into TMateraTransactionStatus and its texts; each later list follows the
// same define-then-expand pattern.
NORVEX_PIX_ENUM(TMateraTransactionStatus, NORVEX_MATERA_TRANSACTION_STATUS)

#define NORVEX_MATERA_DYNAMIC_QRCODE_TYPE(X)                                           \
  X(mqtNone, "") X(mqtImmediate, "IMMEDIATE") X(mqtBillingDueDate, "BILLING_DUE_DATE")
NORVEX_PIX_ENUM(TMateraDynamicQRCodeType, NORVEX_MATERA_DYNAMIC_QRCODE_TYPE)

#define NORVEX_MATERA_CLIENT_TYPE(X)                                 \
  X(mctNone, "") X(mctPerson, "PERSON") X(mctCorporate, "CORPORATE") \
  X(mctForeigner, "FOREIGNER")
NORVEX_PIX_ENUM(TMateraClientType, NORVEX_MATERA_CLIENT_TYPE)

#define NORVEX_MATERA_ACCOUNT_TYPE(X)                                                       \
  X(matNone, "") X(matOrdinary, "ORDINARY") X(matOverdraftProtected, "OVERDRAFT_PROTECTED") \
  X(matCommon, "COMMON") X(matUnlimitedOrdinary, "UNLIMITED_ORDINARY")
NORVEX_PIX_ENUM(TMateraAccountType, NORVEX_MATERA_ACCOUNT_TYPE)

#define NORVEX_MATERA_ACCOUNT_STATUS(X)                                                 \
  X(mcsNone, "") X(mcsRegular, "REGULAR") X(mcsLocked, "LOCKED") X(mcsClosed, "CLOSED") \
  X(mcsReserved, "RESERVED") X(mcsCreating, "CREATING") X(mcsError, "ERROR")
NORVEX_PIX_ENUM(TMateraAccountStatus, NORVEX_MATERA_ACCOUNT_STATUS)

#define NORVEX_MATERA_ACTIVE_STATUS(X)                                                      \
  X(macNone, "") X(macActive, "ACTIVE") X(macInactive, "INACTIVE") X(macBlocked, "BLOCKED")
NORVEX_PIX_ENUM(TMateraActiveStatus, NORVEX_MATERA_ACTIVE_STATUS)

#define NORVEX_MATERA_DOCUMENT_TYPE(X)                                                     \
  X(mdtNone, "") X(mdtIdentityFront, "IDENTITY_FRONT") X(mdtIdentityBack, "IDENTITY_BACK") \
  X(mdtPicture, "PICTURE") X(mdtCNH, "CNH") X(mdtDriversLicense, "DRIVERSLICENSE")         \
  X(mdtProofOfResidence, "PROOF_OF_RESIDENCE") X(mdtTaxID, "TAX_ID")                       \
  X(mdtLifeProof, "LIFE_PROOF") X(mdtBiometry, "BIOMETRY") X(mdtUnknown, "UNKNOWN")
NORVEX_PIX_ENUM(TMateraDocumentType, NORVEX_MATERA_DOCUMENT_TYPE)

#define NORVEX_MATERA_ALIAS_TYPE(X) \
  X(malNone, "") X(malEVP, "EVP")
NORVEX_PIX_ENUM(TMateraAliasType, NORVEX_MATERA_ALIAS_TYPE)

#define NORVEX_MATERA_RETURN_TYPE(X)                                                     \
  X(mrtNone, "") X(mrtTransactionValue, "TRANSACTIONVALUE") X(mrtCashValue, "CASHVALUE") \
  X(mrtOperationFlaw, "OPERATIONFLAW") X(mrtFraud, "FRAUD")
NORVEX_PIX_ENUM(TMateraReturnType, NORVEX_MATERA_RETURN_TYPE)

#define NORVEX_MATERA_ACCOUNT_TYPE_DESTINATION(X)                                       \
  X(matdNone, "") X(matdCC, "CC") X(matdPoupanca, "POUPANCA") X(matdSalario, "SALARIO") \
  X(matdIP, "IP")
NORVEX_PIX_ENUM(TMateraAccountTypeDestination, NORVEX_MATERA_ACCOUNT_TYPE_DESTINATION)

#define NORVEX_MATERA_ANTIFRAUD_COUNTER(X)                                                    \
  X(mafcNone, "") X(mafcSettlements, "SETTLEMENTS") X(mafcReported_Frauds, "REPORTED_FRAUDS") \
  X(mafcReported_AML_CFT, "REPORTED_AML_CFT") X(mafcConfirmed_Frauds, "CONFIRMED_FRAUDS")     \
  X(mafcConfirmed_AML_CFT, "CONFIRMED_AML_CFT") X(mafcRejected, "REJECTED")
NORVEX_PIX_ENUM(TMateraAntifraudCounter, NORVEX_MATERA_ANTIFRAUD_COUNTER)

#define NORVEX_MATERA_WITHDRAW_TYPE(X)                                                     \
  X(mwtNone, "") X(mwtBankTransfer, "BankTransfer") X(mwtExternal, "External")             \
  X(mwtBoleto, "Boleto") X(mwtReloadPrepaid, "ReloadPrepaid") X(mwtUtilities, "Utilities") \
  X(mwtInstantPayment, "InstantPayment")
NORVEX_PIX_ENUM(TMateraWithdrawType, NORVEX_MATERA_WITHDRAW_TYPE)

#define NORVEX_MATERA_INITIATION_FORM(X)                                                     \
  X(mifNone, "") X(mifINIC, "INIC") X(mifMANU, "MANU") X(mifDICT, "DICT") X(mifQRES, "QRES") \
  X(mifQRDN, "QRDN")
NORVEX_PIX_ENUM(TMateraInitiationForm, NORVEX_MATERA_INITIATION_FORM)

#define NORVEX_MATERA_QRCODE_TYPE(X)                                \
  X(mqrtNone, "") X(mqrtStatic, "STATIC") X(mqrtDynamic, "DYNAMIC")
NORVEX_PIX_ENUM(TMateraQrcodeType, NORVEX_MATERA_QRCODE_TYPE)

#define NORVEX_MATERA_INITIATION_PROCEDURE(X)                          \
  X(mipNone, "") X(mipManual, "MANUAL") X(mipPre_Stored, "PRE_STORED")
NORVEX_PIX_ENUM(TMateraInitiationProcedure, NORVEX_MATERA_INITIATION_PROCEDURE)

#define NORVEX_MATERA_INSTRUCTION_PRIORITY(X)             \
  X(maipNone, "") X(maipHigh, "HIGH") X(maipNorm, "NORM")
NORVEX_PIX_ENUM(TMateraInstructionPriority, NORVEX_MATERA_INSTRUCTION_PRIORITY)

#define NORVEX_MATERA_TRANSACTION_PURPOSE(X)                              \
  X(mtpNone, "") X(mtpIPAY, "IPAY") X(mtpGSCB, "GSCB") X(mtpOTHR, "OTHR")
NORVEX_PIX_ENUM(TMateraTransactionPurpose, NORVEX_MATERA_TRANSACTION_PURPOSE)

#define NORVEX_MATERA_INSTRUCTION_TYPE(X)                                             \
  X(mitNone, "") X(mitPAGPRI, "PAGPRI") X(mitPAGFRD, "PAGFRD") X(mitPAGAGD, "PAGAGD")
NORVEX_PIX_ENUM(TMateraInstructionType, NORVEX_MATERA_INSTRUCTION_TYPE)

#define NORVEX_MATERA_WITHDRAW_AGENT_TYPE(X)                                        \
  X(mwatNone, "") X(mwatAGPSS, "AGPSS") X(mwatAGTEC, "AGTEC") X(mwatAGTOT, "AGTOT") \
  X(mwatAGFSS, "AGFSS")
NORVEX_PIX_ENUM(TMateraWithdrawAgentType, NORVEX_MATERA_WITHDRAW_AGENT_TYPE)

#define NORVEX_MATERA_CASH_VALUE_TYPE(X)                           \
  X(mcvNone, "") X(mcvChange, "CHANGE") X(mcvWithdraw, "WITHDRAW")
NORVEX_PIX_ENUM(TMateraCashValueType, NORVEX_MATERA_CASH_VALUE_TYPE)

#define NORVEX_MATERA_STATEMENT_ENTRY_TYPE(X)               \
  X(msetNone, "") X(msetC, "C") X(msetD, "D") X(msetS, "S")
NORVEX_PIX_ENUM(TMaterastatementEntryType, NORVEX_MATERA_STATEMENT_ENTRY_TYPE)

#define NORVEX_MATERA_STATEMENT_IPCASH_VALUE_TYPE(X)                                        \
  X(msipvtNone, "") X(msipvtPix_Purchase, "PIX_PURCHASE") X(msipvtPix_Change, "PIX_CHANGE")
NORVEX_PIX_ENUM(TMateraStatementIPCashValueType, NORVEX_MATERA_STATEMENT_IPCASH_VALUE_TYPE)

#define NORVEX_MATERA_ALIAS_STATUS(X)                                                         \
  X(mastNone, "") X(mastIdentityValidationPending, "IDENTITY_VALIDATION_PENDING")             \
  X(mastClearingRegistrationPending, "CLEARING_REGISTRATION_PENDING") X(mastActive, "ACTIVE") \
  X(mastExcluded, "EXCLUDED") X(mastPendingDeletion, "PENDING_DELETION")                      \
  X(mastRejected, "REJECTED") X(mastExpired, "EXPIRED") X(mastInvalidKey, "INVALID_KEY")      \
  X(mastPendingPortabilityConfirmation, "PENDING_PORTABILITY_CONFIRMATION")                   \
  X(mastPendingClaimConfirmation, "PENDING_CLAIM_CONFIRMATION")                               \
  X(mastDonatedForPortability, "DONATED_FOR_PORTABILITY")                                     \
  X(mastPortabilityRequested, "PORTABILITY_REQUESTED")                                        \
  X(mastUserConfirmationPendingPortability, "USER_CONFIRMATION_PENDING_PORTABILITY")          \
  X(mastPendingPortabilityDICT, "PENDING_PORTABILITY_DICT")                                   \
  X(mastAwaitingReturnPSPDonor, "AWAITING_RETURN_PSP_DONOR")                                  \
  X(mastUnsuccessfulPortability, "UNSUCCESSFUL_PORTABILITY")                                  \
  X(mastCancelPortabilityRequest, "CANCEL_PORTABILITY_REQUEST")                               \
  X(mastConfirmClaimingPortability, "CONFIRM_CLAIMING_PORTABILITY")                           \
  X(mastSuccessfulPortability, "SUCCESSFUL_PORTABILITY")                                      \
  X(mastPendingClaimDICT, "PENDING_CLAIM_DICT")                                               \
  X(mastClaimAwaitingReturnPSPDonor, "CLAIM_AWAITING_RETURN_PSP_DONOR")                       \
  X(mastPendingValidationCompleteClaim, "PENDING_VALIDATION_COMPLETE_CLAIM")                  \
  X(mastSuccessfulClaim, "SUCCESSFUL_CLAIM") X(mastUnsuccessfulClaim, "UNSUCCESSFUL_CLAIM")   \
  X(mastCancelClaimRequest, "CANCEL_CLAIM_REQUEST")                                           \
  X(mastOwnershipRequested, "OWNERSHIP_REQUESTED")                                            \
  X(mastUserKeyOwnershipValidationPending, "USER_KEY_OWNERSHIP_VALIDATION_PENDING")           \
  X(mastDonorPSPKeyConfirmed, "DONOR_PSP_KEY_CONFIRMED")                                      \
  X(mastDonorPSPKeyUnconfirmed, "DONOR_PSP_KEY_UNCONFIRMED")                                  \
  X(mastClaimResolutionPeriodClosed, "CLAIM_RESOLUTION_PERIOD_CLOSED")                        \
  X(mastDonatedByClaim, "DONATED_BY_CLAIM")                                                   \
  X(mastCancelPSPDonorOwnershipClaimOrder, "CANCEL_PSP_DONOR_OWNERSHIP_CLAIM_ORDER")          \
  X(mastPendingUpdate, "PENDING_UPDATE")                                                      \
  X(mastPendingCompleteClaimDICT, "PENDING_COMPLETE_CLAIM_DICT")                              \
  X(mastCancelDonorClaimRequest, "CANCEL_DONOR_CLAIM_REQUEST")
NORVEX_PIX_ENUM(TMateraAliasStatus, NORVEX_MATERA_ALIAS_STATUS)

// A second text that reading also takes for one member.
template <typename E>
struct MateraReadingAlias {
  // In the primary template the empty kText makes MateraTextToEnum skip its alias check, so
  // kMember, the value-initialized E{}, is never returned by that path.
  static constexpr std::string_view kText{};
  static constexpr E kMember{};
};

// The alias type is written "EVP"; "TAX_ID" is read as it too.
template <>
struct MateraReadingAlias<TMateraAliasType> {
  // MateraTextToEnum reaches this only when the alias type's own list gave E{}.
  // TMateraDocumentType lists its own TAX_ID text as mdtTaxID, and reading that type is untouched
  // because this specialization applies to the alias type only.
  static constexpr std::string_view kText = "TAX_ID";
  static constexpr TMateraAliasType kMember = TMateraAliasType::malEVP;
};

// The unknown document is written "UNKNOWN"; the short "UNKNOW" is read as it too.
template <>
struct MateraReadingAlias<TMateraDocumentType> {
  // kText is checked only after TextToEnum, so the full UNKNOWN text still maps through the list,
  // and this covers only the shorter spelling.
  static constexpr std::string_view kText = "UNKNOW";
  static constexpr TMateraDocumentType kMember = TMateraDocumentType::mdtUnknown;
};

// Writing uses only the list's text and never consults the reading alias, so output carries the
// canonical text.
template <typename E>
std::string_view MateraEnumToText(E value) {
  return EnumToText(value);
}

template <typename E>
E MateraTextToEnum(std::string_view text) {
  // The list is tried first, so a text that names a real member is never replaced by the alias.
  E value = TextToEnum<E>(text);
  using Alias = MateraReadingAlias<E>;
  // The alias applies only when the first result is E{}, the type has a non-empty kText and
  // SameTextTrimmed matches it. For example, with TMateraAliasType and TAX_ID: the list has no
  // such text, so the first result is E{}, kText is TAX_ID, and malEVP is returned. For
  // TMateraClientType an unknown text keeps E{}, since its kText is empty.
  if (value == E{} && !Alias::kText.empty() && SameTextTrimmed(text, Alias::kText)) return Alias::kMember;
  // This is the list's match, or E{} when neither the list nor the alias matched.
  return value;
}

}  // namespace norvex
