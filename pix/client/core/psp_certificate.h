#pragma once
// A PSP that authenticates its TLS connections with a client certificate:
// a PFX, or a certificate and private key, each from a file or from data.
#include "pix/client/core/psp.h"

namespace norvex {

class TZOZuPSPCertificate : public TZOZuPSP {
 public:
  using TZOZuPSP::TZOZuPSP;
  std::string ClassName() const override { return "TZOZuPSPCertificate"; }

  const std::string& ArquivoCertificado() const { return fArquivoCertificado; }
  void SetArquivoCertificado(std::string_view value);
  const std::string& ArquivoChavePrivada() const { return fArquivoChavePrivada; }
  void SetArquivoChavePrivada(std::string_view value);
  const std::string& ArquivoPFX() const { return fArquivoPFX; }
  void SetArquivoPFX(std::string_view value);
  // PEM text or binary DER (PKCS#12 for the PFX).
  const std::string& Certificado() const { return fCertificado; }
  void SetCertificado(std::string_view value);
  const std::string& ChavePrivada() const { return fChavePrivada; }
  void SetChavePrivada(std::string_view value);
  const std::string& PFX() const { return fPFX; }
  void SetPFX(std::string_view value);
  // Password of the PFX or of a protected private key; kept scrambled.
  std::string SenhaPFX() const { return fSenhaPFX.Get(); }
  void SetSenhaPFX(std::string_view value) { fSenhaPFX.Set(value); }

  virtual bool DeveUsarPFX(const std::string& Method, const std::string& AURL);
  virtual bool DeveUsarCertificado(const std::string& Method, const std::string& AURL);
  virtual bool DeveUsarChavePrivada(const std::string& Method, const std::string& AURL);

  void ConfigurarHeaders(const std::string& Method, const std::string& AURL) override;

 private:
  std::string fArquivoCertificado, fArquivoChavePrivada, fArquivoPFX;
  std::string fCertificado, fChavePrivada, fPFX;
  ScrambledText fSenhaPFX;
};

}  // namespace norvex
