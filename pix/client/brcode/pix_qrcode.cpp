/*
 * Adds the elements that set the two Pix codes apart to the merchant account information of the
 * base BR Code: the key, free text and PSS for the static code, and the location URL for the
 * dynamic one. Setters trim their input before storing it through SetValueID. Each class checks
 * its own required element before the base's checks and passes its own txid bounds to
 * ConferirTxId. LocationDoCopiaECola reads a pasted text as a dynamic code and returns its URL.
 */
#include "pix/client/brcode/pix_qrcode.h"

#include "pix/client/brcode/accent_cleanup.h"
#include "pix/client/schemas/pix_exception.h"
#include "pix/client/schemas/pix_helpers.h"
#include "pix/client/schemas/pix_text.h"

namespace norvex {
namespace {
constexpr std::uint8_t kPixKey = 1;
constexpr std::uint8_t kAdditionalInfo = 2;
constexpr std::uint8_t kPss = 3;
constexpr std::uint8_t kURL = 25;
}  // namespace

// ---- TZOZuPIXQRCodeEstatico

std::string TZOZuPIXQRCodeEstatico::PixKey() const {
  return MerchantAccountInformation().GetValueID(kPixKey);
}

void TZOZuPIXQRCodeEstatico::SetPixKey(std::string_view value) {
  std::string_view key = pixtext::TrimView(value);
  // The trimmed key is the one classified and stored, while the failure message quotes the value
  // exactly as it was given.
  if (IdentificarTipoChave(key) == TZOZuPIXTipoChave::tchNenhuma)
    Falha("Chave Inválida: " + std::string(value));
  MerchantAccountInformation().SetValueID(kPixKey, key);
}

TZOZuPIXTipoChave TZOZuPIXQRCodeEstatico::PixKeyType() const { return IdentificarTipoChave(PixKey()); }

std::string TZOZuPIXQRCodeEstatico::AdditionalInfo() const {
  return MerchantAccountInformation().GetValueID(kAdditionalInfo);
}

void TZOZuPIXQRCodeEstatico::SetAdditionalInfo(std::string_view value) {
  // Trimmed again after folding: a symbol with no ASCII form becomes a blank.
  MerchantAccountInformation().SetValueID(kAdditionalInfo,
                                          pixtext::TrimView(RemoverAcentosBRCode(pixtext::TrimView(value))));
}

int TZOZuPIXQRCodeEstatico::pss() const {
  const std::string text = MerchantAccountInformation().GetValueID(kPss);
  // Nine digits at most keep std::stoi inside the range of int; any other stored text reads as 0.
  return pixtext::AllAsciiDigits(text) && text.size() <= 9 ? std::stoi(text) : 0;
}

void TZOZuPIXQRCodeEstatico::Setpss(int value) {
  if (value <= 0) {
    MerchantAccountInformation().SetValueID(kPss, "");
    return;
  }
  Falha(ConferirCodigoISPB(value));
  std::string digits = std::to_string(value);
  // Padded to eight digits, so 1234 is stored as "00001234"; a number with eight or more digits is
  // stored as it is.
  if (digits.size() < 8) digits.insert(0, 8 - digits.size(), '0');
  MerchantAccountInformation().SetValueID(kPss, digits);
}

std::string TZOZuPIXQRCodeEstatico::ConferirTxIdBRCode(std::string_view txid) const {
  return ConferirTxId(txid, 25, 0);
}

void TZOZuPIXQRCodeEstatico::CheckRequiredFields() const {
  CheckRequired(MerchantAccountInformation().ValueRef(kPixKey).empty(), "PixKey");
  TZOZuBRCode::CheckRequiredFields();
}

// ---- TZOZuPIXQRCodeDinamico

std::string TZOZuPIXQRCodeDinamico::URL() const {
  return MerchantAccountInformation().GetValueID(kURL);
}

void TZOZuPIXQRCodeDinamico::SetURL(std::string_view value) {
  std::string_view url = pixtext::TrimView(value);
  if (url.substr(0, 8) == "https://") url.remove_prefix(8);
  MerchantAccountInformation().SetValueID(kURL, url);
}

std::string TZOZuPIXQRCodeDinamico::ConferirTxIdBRCode(std::string_view txid) const {
  return ConferirTxId(txid, 35, 26);
}

void TZOZuPIXQRCodeDinamico::AddDefaultValues() {
  // The base defaults run first so that point of initiation method 12 overrides whatever they set,
  // just as the constructor does.
  TZOZuBRCode::AddDefaultValues();
  SetPointOfInformationMethod(12);
}

void TZOZuPIXQRCodeDinamico::CheckRequiredFields() const {
  CheckRequired(MerchantAccountInformation().ValueRef(kURL).empty(), "URL");
  TZOZuBRCode::CheckRequiredFields();
}

std::optional<std::string> LocationDoCopiaECola(std::string_view copiaECola) {
  if (copiaECola.empty()) return std::nullopt;
  TZOZuPIXQRCodeDinamico qr;
  qr.IgnoreErrors = true;
  // Only EZOZuPixException is caught; any other exception thrown while reading still leaves this
  // function.
  try {
    qr.SetAsString(copiaECola);
  } catch (const EZOZuPixException&) {
    return std::nullopt;
  }
  // A text that reads without error but holds no URL still yields an engaged optional, holding
  // whatever URL() returns.
  return qr.URL();
}

}  // namespace norvex
