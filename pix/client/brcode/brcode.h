#pragma once
// The BR Code: the EMV payload a Pix QR code carries, closed by its CRC16.
#include <cstdint>
#include <string>
#include <string_view>

#include "pix/client/brcode/emv_list.h"
#include "platform/time/currency.h"

namespace norvex {

class TZOZuBRCode : public TZOZuEMVList {
 public:
  TZOZuBRCode();

  // When true, failed checks (key, ISPB, txid, required fields) are ignored
  // and the value is stored; the element limits still raise.
  bool IgnoreErrors = false;

  // Empties the code and its templates, then sets the default values.
  void Clear() override;
  // The complete payload with its CRC (the templates are stored as their elements first).
  std::string AsString() override;
  // Parses a payload: the top-level elements over the defaults, then the
  // templates. A CRC that does not match the payload, or no CRC, fails by the
  // error rule once every field is read, so with IgnoreErrors the fields are
  // there to be shown.
  void SetAsString(std::string_view text) override;
  // After a parse: whether the payload carried the CRC its bytes give, and
  // that CRC (empty when the payload had no element 63). A built code matches.
  bool CRCConfere() const { return fCRCConfere; }
  const std::string& CRCCalculado() const { return fCRCCalculado; }

  TZOZuEMVList& MerchantAccountInformation() { return fMerchantAccountInformation; }        // 26
  const TZOZuEMVList& MerchantAccountInformation() const { return fMerchantAccountInformation; }
  TZOZuEMVList& MerchantAccountOtherInformation() { return fMerchantAccountOtherInformation; }  // 27
  TZOZuEMVList& AdditionalDataField() { return fAdditionalDataField; }                      // 62
  TZOZuEMVList& UnreservedTemplates() { return fUnreservedTemplates; }                      // 80

  std::uint8_t PayloadFormatIndicator() const;
  void SetPayloadFormatIndicator(std::uint8_t value);
  std::uint8_t PointOfInformationMethod() const;
  void SetPointOfInformationMethod(std::uint8_t value);
  std::string MerchantAccountInformationCards() const;
  void SetMerchantAccountInformationCards(std::string_view value);
  int MerchantCategoryCode() const;
  // 0 or 100 to 9999, else "MCC fora da Faixa, 0100-9999" (always raised).
  void SetMerchantCategoryCode(int value);
  int TransactionCurrency() const;
  void SetTransactionCurrency(int value);
  Currency TransactionAmount() const;
  void SetTransactionAmount(Currency value);  // 0 or less removes the element
  std::string CountryCode() const;
  void SetCountryCode(std::string_view value);
  std::string MerchantName() const;
  void SetMerchantName(std::string_view value);  // trimmed, 25 characters, accents removed
  std::string MerchantCity() const;
  void SetMerchantCity(std::string_view value);  // trimmed, 15 characters, accents removed
  std::string PostalCode() const;
  void SetPostalCode(std::string_view value);  // digits only
  std::string TxId() const;
  // Trimmed; empty or "***" stores "***"; anything else passes ConferirTxIdBRCode.
  void SetTxId(std::string_view value);
  std::string CRC16() const;
  void SetCRC16(std::string_view value);

 protected:
  // Message of a txid this kind of code refuses; the base accepts any.
  virtual std::string ConferirTxIdBRCode(std::string_view txid) const;
  virtual void AddDefaultValues();
  // Applies the error rule: raises EZOZuPixException unless IgnoreErrors.
  void Falha(const std::string& message) const;
  void CheckRequired(bool missing, std::string_view field) const;
  virtual void CheckRequiredFields() const;
  int ReadInteger(std::uint8_t id) const;

 private:
  // Stores the template's text as element `id`; `identifier` becomes its
  // element 00 only when the template has none (a parsed code keeps its own).
  void StoreTemplate(std::uint8_t id, TZOZuEMVList& list, std::string_view identifier);
  void StoreMerchantAccountInformation();
  // Stores the text cut to `limit` characters and folded to ASCII.
  void SetFoldedText(std::uint8_t id, std::string_view value, std::size_t limit);

  TZOZuEMVList fMerchantAccountInformation;
  TZOZuEMVList fMerchantAccountOtherInformation;
  TZOZuEMVList fAdditionalDataField;
  TZOZuEMVList fUnreservedTemplates;
  CompactText<256> fTemplateText;  // reused while the templates are stored
  bool fCRCConfere = true;
  std::string fCRCCalculado;
};

}  // namespace norvex
