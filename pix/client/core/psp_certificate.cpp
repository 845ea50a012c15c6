/*
 * Holds a client certificate for TLS, each item given as a file path or as in-memory data, and
 * loads the chosen source into the transport for each request. Each setter clears its counterpart,
 * so an item has one source at a time. ConfigurarHeaders, run by TransmitirHttp, fills the
 * transport with a PFX alone when one is set; otherwise certificate and private key go in
 * independently.
 */
#include "pix/client/core/psp_certificate.h"

#include "pix/client/schemas/pix_text.h"

namespace norvex {

// Setting a file drops the in-memory data for the same item; the data setters below do the
// reverse.
void TZOZuPSPCertificate::SetArquivoCertificado(std::string_view value) {
  fArquivoCertificado = pixtext::Trim(value);
  fCertificado.clear();
}

void TZOZuPSPCertificate::SetArquivoChavePrivada(std::string_view value) {
  fArquivoChavePrivada = pixtext::Trim(value);
  fChavePrivada.clear();
}

void TZOZuPSPCertificate::SetArquivoPFX(std::string_view value) {
  fArquivoPFX = pixtext::Trim(value);
  fPFX.clear();
}

void TZOZuPSPCertificate::SetCertificado(std::string_view value) {
  fCertificado = std::string(value);
  fArquivoCertificado.clear();
}

void TZOZuPSPCertificate::SetChavePrivada(std::string_view value) {
  fChavePrivada = std::string(value);
  fArquivoChavePrivada.clear();
}

void TZOZuPSPCertificate::SetPFX(std::string_view value) {
  fPFX = std::string(value);
  fArquivoPFX.clear();
}

bool TZOZuPSPCertificate::DeveUsarPFX(const std::string&, const std::string&) {
  return !fPFX.empty() || !fArquivoPFX.empty();
}

bool TZOZuPSPCertificate::DeveUsarCertificado(const std::string&, const std::string&) {
  return !fCertificado.empty() || !fArquivoCertificado.empty();
}

bool TZOZuPSPCertificate::DeveUsarChavePrivada(const std::string&, const std::string&) {
  return !fChavePrivada.empty() || !fArquivoChavePrivada.empty();
}

// The previous request's credentials are cleared first. A PFX returns early and leaves certificate
// and key out, and for each item data wins over a file.
void TZOZuPSPCertificate::ConfigurarHeaders(const std::string& Method, const std::string& AURL) {
  TZOZuPSP::ConfigurarHeaders(Method, AURL);
  TZOZuHttpSend& http = Http();
  http.ClearClientCredentials();
  const std::string senha = SenhaPFX();
  if (DeveUsarPFX(Method, AURL)) {
    if (!fPFX.empty())
      http.PFX = fPFX;
    else
      http.PFXFile = fArquivoPFX;
    http.KeyPassword = senha;
    return;
  }
  if (DeveUsarCertificado(Method, AURL)) {
    if (!fCertificado.empty())
      http.Certificate = fCertificado;
    else
      http.CertificateFile = fArquivoCertificado;
  }
  if (DeveUsarChavePrivada(Method, AURL)) {
    if (!fChavePrivada.empty())
      http.PrivateKey = fChavePrivada;
    else
      http.PrivateKeyFile = fArquivoChavePrivada;
    http.KeyPassword = senha;
  }
}

}  // namespace norvex
