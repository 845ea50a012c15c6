#pragma once
// The two Pix codes: static (the merchant's key, optional amount and txid)
// and dynamic (the location URL a PSP returned).
#include <optional>
#include <string>
#include <string_view>

#include "pix/client/brcode/brcode.h"
#include "pix/client/schemas/pix_enums.h"

namespace norvex {

class TZOZuPIXQRCodeEstatico : public TZOZuBRCode {
 public:
  TZOZuPIXQRCodeEstatico() = default;  // the base's defaults are all it has

  std::string PixKey() const;
  // Trimmed; a text that is no Pix key fails with "Chave Inválida: %s".
  void SetPixKey(std::string_view value);
  TZOZuPIXTipoChave PixKeyType() const;
  std::string AdditionalInfo() const;
  // Trimmed, then folded to ASCII as the merchant name is.
  void SetAdditionalInfo(std::string_view value);
  // Provider of a withdrawal or change service (ISPB); 0 or less removes it.
  int pss() const;
  void Setpss(int value);

 protected:
  std::string ConferirTxIdBRCode(std::string_view txid) const override;  // up to 25
  void CheckRequiredFields() const override;
};

class TZOZuPIXQRCodeDinamico : public TZOZuBRCode {
 public:
  TZOZuPIXQRCodeDinamico() { SetPointOfInformationMethod(12); }  // its default over the base's

  std::string URL() const;
  // Trimmed, without a leading lower-case "https://".
  void SetURL(std::string_view value);

 protected:
  std::string ConferirTxIdBRCode(std::string_view txid) const override;  // 26 to 35
  void AddDefaultValues() override;
  void CheckRequiredFields() const override;
};

// The location URL a copy-and-paste text points at; nothing when the text is
// empty or not a BR Code.
std::optional<std::string> LocationDoCopiaECola(std::string_view copiaECola);

}  // namespace norvex
