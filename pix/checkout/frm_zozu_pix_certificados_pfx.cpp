// PFX containers to PEM files: Santander's certificate, Sicoob's key and
// certificate.
#include "pix/checkout/frm_zozu_pix_certificados.h"
#include "pix/checkout/frm_zozu_pix_certificados_texto.h"
#include "pix/checkout/pix_configuracao_pagina.h"
#include "pix/checkout/pix_settings_verificacoes.h"
#include "pix/client/schemas/pix_text.h"
#include "platform/crypto/keys.h"
#include "platform/text/codepage.h"
#include "platform/ui/dialogs.h"

namespace norvex::pix {

using namespace norvex::ui;

namespace {

// Shows an error box and returns false, so one call both reports and gives the refusal.
bool Recusar(const char* mensagem) {
  MessageDlg(mensagem, TMsgDlgType::mtError, mbOKOnly);
  return false;
}

// The PFX named in `campo`, resolved; empty (after the error dialog) when
// there is no such file.
std::string ArquivoPFX(const TEdit& campo) {
  // The name goes through ResolverNomeArquivo before the check. An empty name fails ArquivoExiste,
  // so it also ends up as an empty result.
  const std::string arquivo = ResolverNomeArquivo(campo.Text());
  if (!ArquivoExiste(arquivo)) {
    Recusar("Arquivo PFX não informado/existe");
    return {};
  }
  return arquivo;
}

crypto::Credentials AbrirPFX(const std::string& arquivo, const TEdit& senha) {
  // The password is converted from UTF-8 to the ANSI code page before LoadPfx. Failures in reading
  // or opening reach the caller as exceptions.
  return crypto::LoadPfx(crypto::ReadFileBytes(arquivo), text::Utf8ToAnsi(senha.Text()));
}

// A field holding only spaces counts as empty.
bool Vazio(const TEdit& campo) { return pixtext::TrimView(campo.Text()).empty(); }

}  // namespace

// The source file and the destination name are checked before the PFX is opened, so nothing is
// written when either is missing. The message shows the name as typed, not resolved.
void TPixCertificados::btSantanderExtrairPEMClick() {
  const std::string pfx = ArquivoPFX(*edtSantanderExtrairCertificadoPFX);
  if (pfx.empty()) return;
  if (Vazio(*edtSantanderExtrairCertificadoPEM)) {
    Recusar("Arquivo de destino PEM não informado");
    return;
  }
  const crypto::Credentials pfxAberto = AbrirPFX(pfx, *edtSantanderExtrairCertificadoSenhaPFX);
  const std::string& pem = edtSantanderExtrairCertificadoPEM->Text();
  GravarArquivoCredencial(ResolverNomeArquivo(pem), ComFimDeLinhaCRLF(crypto::CertificateToPem(pfxAberto.certificate)));
  MessageDlg("Arquivo PEM gerado em: " + pem, TMsgDlgType::mtInformation, mbOKOnly);
}

void TPixCertificados::btSicoobExtrairChaveCertificadoClick() {
  const std::string pfx = ArquivoPFX(*edtSicoobExtrairChaveCertificadoArqPFX);
  if (pfx.empty()) return;
  if (Vazio(*edtSicoobExtrairChavePrivada)) {
    Recusar("Arquivo de destino da Chave Privada não informado");
    return;
  }
  if (Vazio(*edtSicoobExtrairCertificado)) {
    Recusar("Arquivo de destino do Certificado PEM não informado");
    return;
  }
  const std::string& chave = edtSicoobExtrairChavePrivada->Text();
  // A key file may hold a key that exists nowhere else: asked as for the
  // generated keys.
  if (!PodeSobrescrever(ResolverNomeArquivo(chave), "Chave Privada já existe, deseja realmente sobreescrecer ?"))
    return;
  // The PFX is opened only after the overwrite question, so refusing it reads nothing.
  const crypto::Credentials pfxAberto = AbrirPFX(pfx, *edtSicoobExtrairChaveCertificadoSenhaPFX);
  const std::string& certificado = edtSicoobExtrairCertificado->Text();
  GravarArquivoCredencial(ResolverNomeArquivo(chave), ComFimDeLinhaCRLF(crypto::PrivateKeyToPem(pfxAberto.key)));
  // The settings field gets the name as typed, and only after its file is written. The certificate
  // follows, and both fields are then checked again.
  fControles.Campo("Sicoob", "ArqChavePrivada").SetText(chave);
  GravarArquivoCredencial(ResolverNomeArquivo(certificado),
                          ComFimDeLinhaCRLF(crypto::CertificateToPem(pfxAberto.certificate)));
  fControles.Campo("Sicoob", "ArqCertificado").SetText(certificado);
  VerificarCampoArquivo("Sicoob", "ArqChavePrivada");
  VerificarCampoArquivo("Sicoob", "ArqCertificado");
  MessageDlg("- Chave Privada gerada em: " + chave + "\r\n- Certificado PEM gerado em: " + certificado,
             TMsgDlgType::mtInformation, mbOKOnly);
}

}  // namespace norvex::pix
