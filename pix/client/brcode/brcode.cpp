#include "pix/client/brcode/brcode.h"

#include <charconv>

#include "pix/client/brcode/accent_cleanup.h"
#include "pix/client/brcode/crc16.h"
#include "pix/client/schemas/pix_exception.h"
#include "pix/client/schemas/pix_formats.h"
#include "pix/client/schemas/pix_helpers.h"
#include "pix/client/schemas/pix_text.h"

namespace norvex {
namespace {

constexpr std::uint8_t kMerchantAccountInformation = 26;
constexpr std::uint8_t kMerchantAccountOtherInformation = 27;
constexpr std::uint8_t kAdditionalDataField = 62;
constexpr std::uint8_t kUnreservedTemplates = 80;
constexpr std::uint8_t kCRC16 = 63;
constexpr std::uint8_t kTxIdInAdditionalData = 5;
constexpr std::uint8_t kAdditionalInfoInMerchantAccount = 2;

std::string ZeroPadded(int value, int width) {
  std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

}  // namespace

TZOZuBRCode::TZOZuBRCode() { Clear(); }

void TZOZuBRCode::Clear() {
  TZOZuEMVList::Clear();
  fMerchantAccountInformation.Clear();
  fMerchantAccountOtherInformation.Clear();
  fAdditionalDataField.Clear();
  fUnreservedTemplates.Clear();
  AddDefaultValues();
}

void TZOZuBRCode::AddDefaultValues() {
  SetPayloadFormatIndicator(1);
  SetMerchantCategoryCode(0);
  SetTransactionCurrency(986);
  SetCountryCode("BR");
  SetTxId("***");
}

std::string TZOZuBRCode::ConferirTxIdBRCode(std::string_view) const { return {}; }

void TZOZuBRCode::Falha(const std::string& message) const {
  if (!message.empty() && !IgnoreErrors) throw EZOZuPixException(message);
}

void TZOZuBRCode::CheckRequired(bool missing, std::string_view field) const {
  if (missing) Falha("Campo obrigatório, não informado: " + std::string(field));
}

void TZOZuBRCode::CheckRequiredFields() const {
  CheckRequired(PayloadFormatIndicator() == 0, "PayloadFormatIndicator");
  CheckRequired(ValueRef(52).empty(), "MerchantCategoryCode");
  CheckRequired(TransactionCurrency() == 0, "TransactionCurrency");
  CheckRequired(ValueRef(58).empty(), "CountryCode");
  CheckRequired(ValueRef(59).empty(), "MerchantName");
  CheckRequired(ValueRef(60).empty(), "MerchantCity");
}

int TZOZuBRCode::ReadInteger(std::uint8_t id) const {
  const std::string& text = ValueRef(id);
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

void TZOZuBRCode::StoreTemplate(std::uint8_t id, TZOZuEMVList& list, std::string_view identifier) {
  if (list.IsEmpty()) {
    SetValueID(id, "");
    return;
  }
  if (!identifier.empty()) list.SetValueID(0, identifier);
  fTemplateText.clear();
  list.AppendListText(fTemplateText);
  SetValueID(id, fTemplateText);
}

void TZOZuBRCode::StoreMerchantAccountInformation() {
  TZOZuEMVList& list = fMerchantAccountInformation;
  if (list.IsEmpty()) {
    SetValueID(kMerchantAccountInformation, "");
    return;
  }
  list.SetValueID(0, "br.gov.bcb.pix");
  fTemplateText.clear();
  list.AppendListText(fTemplateText);
  if (fTemplateText.size() > 99) {
    // The additional information gives way to the key or location.
    std::string info = list.GetValueID(kAdditionalInfoInMerchantAccount);
    std::size_t excess = fTemplateText.size() - 99;
    std::size_t keep = info.size() > excess ? info.size() - excess : 0;
    list.SetValueID(kAdditionalInfoInMerchantAccount,
                    std::string_view(info).substr(0, pixtext::CutBytesAtChar(info, keep)));
    fTemplateText.clear();
    list.AppendListText(fTemplateText);
  }
  SetValueID(kMerchantAccountInformation, fTemplateText);
}

std::string TZOZuBRCode::AsString() {
  CheckRequiredFields();
  StoreMerchantAccountInformation();
  StoreTemplate(kMerchantAccountOtherInformation, fMerchantAccountOtherInformation, "br.com.other");
  StoreTemplate(kAdditionalDataField, fAdditionalDataField, "");
  StoreTemplate(kUnreservedTemplates, fUnreservedTemplates, "br.com.other");
  SetValueID(kCRC16, "");
  std::string payload;
  payload.reserve(256);
  AppendListText(payload);
  payload += "6304";
  std::string crc = CalcularCRC16BRCode(payload);
  SetValueID(kCRC16, crc);
  payload += crc;
  return payload;
}

void TZOZuBRCode::SetAsString(std::string_view text) {
  Clear();
  ReadElements(text);
  fMerchantAccountInformation.SetAsString(GetValueID(kMerchantAccountInformation));
  fMerchantAccountOtherInformation.SetAsString(GetValueID(kMerchantAccountOtherInformation));
  fAdditionalDataField.SetAsString(GetValueID(kAdditionalDataField));
  fUnreservedTemplates.SetAsString(GetValueID(kUnreservedTemplates));
}

std::uint8_t TZOZuBRCode::PayloadFormatIndicator() const {
  return static_cast<std::uint8_t>(ReadInteger(0));
}

void TZOZuBRCode::SetPayloadFormatIndicator(std::uint8_t value) { SetValueID(0, ZeroPadded(value, 2)); }

std::uint8_t TZOZuBRCode::PointOfInformationMethod() const {
  return static_cast<std::uint8_t>(ReadInteger(1));
}

void TZOZuBRCode::SetPointOfInformationMethod(std::uint8_t value) { SetValueID(1, ZeroPadded(value, 2)); }

std::string TZOZuBRCode::MerchantAccountInformationCards() const { return GetValueID(14); }

void TZOZuBRCode::SetMerchantAccountInformationCards(std::string_view value) {
  SetValueID(14, pixtext::CutChars(value, 14));
}

int TZOZuBRCode::MerchantCategoryCode() const { return ReadInteger(52); }

void TZOZuBRCode::SetMerchantCategoryCode(int value) {
  if (value != 0 && (value < 100 || value > 9999)) throw EZOZuPixException("MCC fora da Faixa, 0100-9999");
  SetValueID(52, ZeroPadded(value, 4));
}

int TZOZuBRCode::TransactionCurrency() const { return ReadInteger(53); }

void TZOZuBRCode::SetTransactionCurrency(int value) { SetValueID(53, ZeroPadded(value, 3)); }

Currency TZOZuBRCode::TransactionAmount() const { return pixformat::LenientAmount(GetValueID(54)); }

void TZOZuBRCode::SetTransactionAmount(Currency value) {
  SetValueID(54, value > Currency() ? ValorPixComoTexto(value) : std::string());
}

std::string TZOZuBRCode::CountryCode() const { return GetValueID(58); }

void TZOZuBRCode::SetCountryCode(std::string_view value) {
  std::string code = pixtext::CutChars(value, 2);
  while (pixtext::CharCount(code) < 2) code += ' ';
  SetValueID(58, pixtext::UpperAscii(code));
}

std::string TZOZuBRCode::MerchantName() const { return GetValueID(59); }

void TZOZuBRCode::SetMerchantName(std::string_view value) {
  SetValueID(59, RemoverAcentosBRCode(pixtext::CutChars(pixtext::TrimView(value), 25)));
}

std::string TZOZuBRCode::MerchantCity() const { return GetValueID(60); }

void TZOZuBRCode::SetMerchantCity(std::string_view value) {
  SetValueID(60, RemoverAcentosBRCode(pixtext::CutChars(pixtext::TrimView(value), 15)));
}

std::string TZOZuBRCode::PostalCode() const { return GetValueID(61); }

void TZOZuBRCode::SetPostalCode(std::string_view value) { SetValueID(61, pixtext::OnlyDigits(value)); }

std::string TZOZuBRCode::TxId() const { return fAdditionalDataField.GetValueID(kTxIdInAdditionalData); }

void TZOZuBRCode::SetTxId(std::string_view value) {
  std::string_view txid = pixtext::TrimView(value);
  if (txid.empty()) txid = "***";
  if (txid != "***") Falha(ConferirTxIdBRCode(txid));
  fAdditionalDataField.SetValueID(kTxIdInAdditionalData, txid);
}

std::string TZOZuBRCode::CRC16() const { return GetValueID(kCRC16); }

void TZOZuBRCode::SetCRC16(std::string_view value) {
  std::string crc(value.substr(0, 4));
  if (crc.size() < 4) crc.insert(0, 4 - crc.size(), '0');
  SetValueID(kCRC16, crc);
}

}  // namespace norvex
