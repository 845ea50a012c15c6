/*
 * Builds and parses the BR Code payload. Top-level EMV elements live in the inherited list, while
 * templates 26, 27, 62 and 80 are held as separate lists. AsString copies those lists into their
 * elements, then appends "6304" and the CRC16 of everything before it. SetAsString reverses this:
 * it parses the top level, recomputes the CRC over the same bytes, then parses each template from
 * its element. Failed checks go through Falha, which raises unless IgnoreErrors is set. Setters
 * cut and fold text to each element's limit.
 */
#include "pix/client/brcode/brcode.h"

#include <cstdint>
#include <limits>

#include "pix/client/brcode/accent_cleanup.h"
#include "pix/client/brcode/crc16.h"
#include "pix/client/brcode/text_words.h"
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
// These are element IDs inside templates: 05 of the additional data field and 02 of the merchant
// account information.
constexpr std::uint8_t kTxIdInAdditionalData = 5;
constexpr std::uint8_t kAdditionalInfoInMerchantAccount = 2;

// The value in decimal with leading zeros up to `width` digits.
struct ZeroPadded {
  ZeroPadded(int value, int width) {
    char digits[12];
    // Digits are produced least significant first and reversed when copied to text. Widening to
    // long long before negating keeps INT_MIN from overflowing.
    auto magnitude = static_cast<unsigned long long>(value < 0 ? -static_cast<long long>(value) : value);
    int n = 0;
    do {
      digits[n++] = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude > 0);
    while (n < width) digits[n++] = '0';
    // The sign precedes the padding zeros, so ZeroPadded(-7, 3) gives "-007". A value wider than
    // `width` is not cut: ZeroPadded(986, 2) gives "986".
    if (value < 0) text[size++] = '-';
    while (n > 0) text[size++] = digits[--n];
  }
  operator std::string_view() const { return {text, size}; }
  // The shown callers pass widths 2 to 4, so the sign and the digits of an int fit.
  char text[16];
  std::size_t size = 0;
};

}  // namespace

TZOZuBRCode::TZOZuBRCode() { AddDefaultValues(); }  // a new code is empty but for them

void TZOZuBRCode::Clear() {
  TZOZuEMVList::Clear();
  fMerchantAccountInformation.Clear();
  fMerchantAccountOtherInformation.Clear();
  fAdditionalDataField.Clear();
  fUnreservedTemplates.Clear();
  // A cleared code counts as matching until a parse decides otherwise.
  fCRCConfere = true;
  fCRCCalculado.clear();
  // The defaults are set again, so a cleared code, like a new one, builds without setting them.
  AddDefaultValues();
}

void TZOZuBRCode::AddDefaultValues() {
  // The stored forms of PayloadFormatIndicator 1, MerchantCategoryCode 0,
  // TransactionCurrency 986, CountryCode "BR" and TxId "***".
  SetValueID(0, "01");
  SetValueID(52, "0000");
  SetValueID(53, "986");
  SetValueID(58, "BR");
  // The TxId default lives in the additional data list. It reaches element 62 only when AsString
  // stores the templates.
  fAdditionalDataField.SetValueID(kTxIdInAdditionalData, "***");
}

std::string TZOZuBRCode::ConferirTxIdBRCode(std::string_view) const { return {}; }

void TZOZuBRCode::Falha(const std::string& message) const {
  // An empty message means the check passed, so ConferirTxIdBRCode returns "" for an accepted
  // txid.
  if (!message.empty() && !IgnoreErrors) throw EZOZuPixException(message);
}

void TZOZuBRCode::CheckRequired(bool missing, std::string_view field) const {
  if (missing) Falha("Campo obrigatório, não informado: " + std::string(field));
}

void TZOZuBRCode::CheckRequiredFields() const {
  // Integer fields count as missing when they read as 0, which includes any text ReadInteger
  // cannot parse.
  CheckRequired(PayloadFormatIndicator() == 0, "PayloadFormatIndicator");
  CheckRequired(ValueRef(52).empty(), "MerchantCategoryCode");
  CheckRequired(TransactionCurrency() == 0, "TransactionCurrency");
  CheckRequired(ValueRef(58).empty(), "CountryCode");
  CheckRequired(ValueRef(59).empty(), "MerchantName");
  CheckRequired(ValueRef(60).empty(), "MerchantCity");
}

void TZOZuBRCode::SetFoldedText(std::uint8_t id, std::string_view value, std::size_t limit) {
  // The usual case: printable ASCII, nothing to fold, one byte per character.
  if (textwords::IsPrintableAscii(value))
    SetValueID(id, value.substr(0, limit));
  else
    SetValueID(id, RemoverAcentosBRCode(pixtext::CutChars(value, limit)));
}

int TZOZuBRCode::ReadInteger(std::uint8_t id) const {
  // What std::from_chars takes as a whole int (an optional minus, then
  // digits, within range), read inline: the build checks two of these each time.
  const std::string_view text = ValueRef(id);
  const bool negative = !text.empty() && text[0] == '-';
  const std::string_view digits = text.substr(negative ? 1 : 0);
  if (digits.empty()) return 0;
  // The limit is INT_MAX + 1 so that "-2147483648" reads as INT_MIN. The same digits without the
  // minus are out of range and give 0.
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<int>::max()} + 1;
  std::int64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
    // Stopping as soon as the limit is passed keeps `value` within int64, however long the digit
    // string is.
    if (value > kLimit) return 0;
  }
  if (negative) return static_cast<int>(-value);
  return value < kLimit ? static_cast<int>(value) : 0;
}

void TZOZuBRCode::StoreTemplate(std::uint8_t id, TZOZuEMVList& list, std::string_view identifier) {
  if (list.IsEmpty()) {
    // An empty template stores an empty value instead of an empty template.
    SetValueID(id, "");
    return;
  }
  if (!identifier.empty() && list.ValueRef(0).empty()) list.SetValueID(0, identifier);
  fTemplateText.Clear();
  list.AppendListText(fTemplateText);
  SetValueID(id, fTemplateText.View());
}

void TZOZuBRCode::StoreMerchantAccountInformation() {
  TZOZuEMVList& list = fMerchantAccountInformation;
  if (list.IsEmpty()) {
    SetValueID(kMerchantAccountInformation, "");
    return;
  }
  if (list.ValueRef(0).empty()) list.SetValueID(0, "br.gov.bcb.pix");
  fTemplateText.Clear();
  list.AppendListText(fTemplateText);
  // Bytes bound characters from above: only a long text needs counting.
  const std::size_t characters = fTemplateText.Size() > 99 ? pixtext::CharCount(fTemplateText.View()) : 0;
  if (characters > 99) {
    // The additional information gives way to the key or location.
    const std::string_view info = list.ValueRef(kAdditionalInfoInMerchantAccount);
    const std::size_t excess = characters - 99;
    const std::size_t infoCharacters = pixtext::CharCount(info);
    // For example, a 110-character template with 30 characters of info has an excess of 11, so
    // info is cut to 19 characters. If info has only 8 characters, it is emptied and the template
    // is stored as it then is.
    const std::size_t keep = infoCharacters > excess ? infoCharacters - excess : 0;
    list.SetValueID(kAdditionalInfoInMerchantAccount, pixtext::CutChars(info, keep));
    fTemplateText.Clear();
    list.AppendListText(fTemplateText);
  }
  SetValueID(kMerchantAccountInformation, fTemplateText.View());
}

std::string TZOZuBRCode::AsString() {
  // Required fields are checked before anything is stored, so a raised failure leaves the elements
  // as they were.
  CheckRequiredFields();
  StoreMerchantAccountInformation();
  StoreTemplate(kMerchantAccountOtherInformation, fMerchantAccountOtherInformation, "br.com.other");
  StoreTemplate(kAdditionalDataField, fAdditionalDataField, "");
  StoreTemplate(kUnreservedTemplates, fUnreservedTemplates, "br.com.other");
  // Element 63 is emptied so the old CRC is excluded from the text the new CRC covers. "6304" is
  // appended by hand because the CRC's own ID and length precede its value.
  SetValueID(kCRC16, "");
  std::string payload;
  // The extra 8 bytes leave room for "6304" and the four CRC characters.
  payload.reserve(TextBound() + 8);
  AppendListText(payload);
  payload += "6304";
  fCRCCalculado = CalcularCRC16BRCode(payload);
  fCRCConfere = true;
  // Storing the CRC keeps CRC16() and CRCConfere() consistent with the returned payload.
  SetValueID(kCRC16, fCRCCalculado);
  payload += fCRCCalculado;
  return payload;
}

void TZOZuBRCode::SetAsString(std::string_view text) {
  Clear();
  const Leitura leitura = ReadElements(text, kCRC16);
  // The CRC covers every byte before its own value, "6304" included.
  if (leitura.markedValue != std::string_view::npos)
    fCRCCalculado = CalcularCRC16BRCode(leitura.text.substr(0, leitura.markedValue));
  const std::string_view lido = ValueRef(kCRC16);
  // The comparison ignores case, so a payload whose CRC is written in lower-case hex still
  // matches. With no element 63, fCRCCalculado stays empty and the code does not match.
  fCRCConfere = !lido.empty() && pixtext::SameTextIgnoringCase(lido, fCRCCalculado);
  fMerchantAccountInformation.SetAsString(ValueRef(kMerchantAccountInformation));
  fMerchantAccountOtherInformation.SetAsString(ValueRef(kMerchantAccountOtherInformation));
  fAdditionalDataField.SetAsString(ValueRef(kAdditionalDataField));
  fUnreservedTemplates.SetAsString(ValueRef(kUnreservedTemplates));
  if (lido.empty())
    CheckRequired(true, "CRC16");
  else if (!fCRCConfere)
    Falha("CRC16 inválido: " + std::string(lido) + ", esperado " + fCRCCalculado);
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

void TZOZuBRCode::SetMerchantAccountInformationCards(std::string_view value) { SetFoldedText(14, value, 14); }

int TZOZuBRCode::MerchantCategoryCode() const { return ReadInteger(52); }

void TZOZuBRCode::SetMerchantCategoryCode(int value) {
  if (value != 0 && (value < 100 || value > 9999)) throw EZOZuPixException("MCC fora da Faixa, 0100-9999");
  // For example, 5411 is stored as "5411", 0 as "0000", and 99 is refused.
  SetValueID(52, ZeroPadded(value, 4));
}

int TZOZuBRCode::TransactionCurrency() const { return ReadInteger(53); }

void TZOZuBRCode::SetTransactionCurrency(int value) { SetValueID(53, ZeroPadded(value, 3)); }

Currency TZOZuBRCode::TransactionAmount() const { return pixformat::LenientAmount(GetValueID(54)); }

void TZOZuBRCode::SetTransactionAmount(Currency value) {
  // ValorPixComoTexto formats a positive amount. Zero and negative values store an empty value.
  SetValueID(54, value > Currency() ? ValorPixComoTexto(value) : std::string());
}

std::string TZOZuBRCode::CountryCode() const { return GetValueID(58); }

void TZOZuBRCode::SetCountryCode(std::string_view value) {
  std::string code = pixtext::CutChars(value, 2);
  while (pixtext::CharCount(code) < 2) code += ' ';
  // For example, "b" becomes "B " and "bra" becomes "BR": the text is cut to two characters,
  // padded with blanks, then upper-cased.
  SetValueID(58, pixtext::UpperAscii(code));
}

std::string TZOZuBRCode::MerchantName() const { return GetValueID(59); }

void TZOZuBRCode::SetMerchantName(std::string_view value) { SetFoldedText(59, pixtext::TrimView(value), 25); }

std::string TZOZuBRCode::MerchantCity() const { return GetValueID(60); }

void TZOZuBRCode::SetMerchantCity(std::string_view value) { SetFoldedText(60, pixtext::TrimView(value), 15); }

std::string TZOZuBRCode::PostalCode() const { return GetValueID(61); }

// Only digits are stored, so "01310-100" becomes "01310100".
void TZOZuBRCode::SetPostalCode(std::string_view value) { SetValueID(61, pixtext::OnlyDigits(value)); }

std::string TZOZuBRCode::TxId() const { return fAdditionalDataField.GetValueID(kTxIdInAdditionalData); }

void TZOZuBRCode::SetTxId(std::string_view value) {
  std::string_view txid = pixtext::TrimView(value);
  if (txid.empty()) txid = "***";
  // For example, a blank value becomes "***" without a check. With IgnoreErrors set, a refused
  // txid is still stored.
  if (txid != "***") Falha(ConferirTxIdBRCode(txid));
  fAdditionalDataField.SetValueID(kTxIdInAdditionalData, txid);
}

std::string TZOZuBRCode::CRC16() const { return GetValueID(kCRC16); }

void TZOZuBRCode::SetCRC16(std::string_view value) {
  std::string crc(value.substr(0, 4));
  // For example, "1A" becomes "001A", and a text longer than four characters keeps only its first
  // four.
  if (crc.size() < 4) crc.insert(0, 4 - crc.size(), '0');
  SetValueID(kCRC16, crc);
}

}  // namespace norvex
