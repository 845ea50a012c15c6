// Sicredi's "Gerar Chave/CSR": a new private key and the certificate signing
// request the merchant sends to Sicredi.
#include "pix/checkout/frm_zozu_pix_certificados.h"
#include "pix/checkout/frm_zozu_pix_certificados_texto.h"
#include "pix/checkout/pix_configuracao_pagina.h"
#include "pix/checkout/pix_settings_verificacoes.h"
#include "pix/client/schemas/pix_text.h"
#include "platform/crypto/keys.h"
#include "platform/crypto/signing_request.h"
#include "platform/ui/dialogs.h"

namespace norvex::pix {

using namespace norvex::ui;

namespace {

// Modulus size, in bits, of the RSA key that btSicrediGerarChavePrivadaClick generates.
constexpr int kBitsChaveSicredi = 2048;

// A missing or unreadable file leaves the memo's text as it was.
void MostrarArquivo(const std::string& arquivo, TMemo& memo) {
  if (!ArquivoExiste(arquivo)) return;
  if (const std::optional<std::string> texto = LerArquivoTexto(arquivo)) memo.Lines().SetText(*texto);
}

}  // namespace

// Runs when the tab becomes active, from pgSicredi's OnChange. The memos show what is on disk
// under the names in the settings.
void TPixCertificados::tsSicrediGerarChaveCSRShow() {
  MostrarArquivo(ResolverNomeArquivo(fControles.edtSicrediGerarChavePrivada->Text()), *mSicrediGerarChavePrivada);
  MostrarArquivo(ResolverNomeArquivo(fControles.Campo("Sicredi", "CertificadoCSR").Text()), *mSicrediGerarCSR);
}

// The key is generated only after the name check and the overwrite confirmation. The memo's CRLF
// text is what gets written, so the memo and the file match. The settings' ArqChavePrivada then
// gets the name as typed.
void TPixCertificados::btSicrediGerarChavePrivadaClick() {
  const std::string& nome = fControles.edtSicrediGerarChavePrivada->Text();
  if (pixtext::TrimView(nome).empty()) {
    MessageDlg("Arquivo de destino da Chave Privada não informado", TMsgDlgType::mtError, mbOKOnly);
    return;
  }
  const std::string arquivo = ResolverNomeArquivo(nome);
  if (!PodeSobrescrever(arquivo, "Chave Privada já existe, deseja realmente sobreescrecer ?")) return;
  const crypto::PrivateKey chave = crypto::GenerateRsaKey(kBitsChaveSicredi);
  mSicrediGerarChavePrivada->Lines().SetText(ComFimDeLinhaCRLF(crypto::PrivateKeyToPem(chave)));
  GravarArquivoCredencial(arquivo, mSicrediGerarChavePrivada->Lines().Text());
  fControles.Campo("Sicredi", "ArqChavePrivada").SetText(nome);
}

// The checks run in order: destination name, overwrite, key in the memo, then receiver name and
// e-mail. The last two are reported together in one message. The key is taken from the memo, which
// tsSicrediGerarChaveCSRShow fills from the key file.
void TPixCertificados::btSicrediGerarCSRClick() {
  TEdit& campoCSR = fControles.Campo("Sicredi", "CertificadoCSR");
  if (pixtext::TrimView(campoCSR.Text()).empty()) {
    MessageDlg("Arquivo de destino do CSR não informado", TMsgDlgType::mtError, mbOKOnly);
    return;
  }
  const std::string arquivo = ResolverNomeArquivo(campoCSR.Text());
  if (!PodeSobrescrever(arquivo, "Certificado CSR já existe, deseja realmente sobreescrecer ?")) return;
  const std::string chavePem = mSicrediGerarChavePrivada->Lines().Text();
  if (pixtext::TrimView(chavePem).empty()) {
    MessageDlg("Antes de gerar o CSR é necessário gerar a Chave Privada", TMsgDlgType::mtInformation, mbOKOnly);
    return;
  }
  const std::string& nomeRecebedor = fControles.edtRecebedorNome->Text();
  const std::string& email = edtSicrediGerarCSREmail->Text();
  std::string faltando;
  if (pixtext::TrimView(nomeRecebedor).empty()) faltando += "\r\n- Campo Nome do Recebedor não informado";
  if (pixtext::TrimView(email).empty()) faltando += "\r\n- Campo E-mail não informado";
  if (!faltando.empty()) {
    MessageDlg("Erro ao gerar CSR:" + faltando, TMsgDlgType::mtError, mbOKOnly);
    return;
  }
  crypto::SubjectName assunto;
  assunto.commonName = NomeComumCSRSicredi(nomeRecebedor);
  assunto.organization = "Confederacao Interestadual das Cooperativas Ligadas ao Sicredi";
  assunto.organizationalUnit = "API PIX Sicredi";
  assunto.locality = "Porto Alegre";
  assunto.state = "Rio Grande do Sul";
  assunto.country = "BR";
  assunto.email = email;
  // The request is signed with SHA-256 using the key parsed from the memo's PEM. A malformed PEM
  // surfaces as an exception from LoadPrivateKey.
  const std::string csr =
      crypto::CreateSigningRequest(crypto::LoadPrivateKey(chavePem), assunto, crypto::Digest::Sha256);
  mSicrediGerarCSR->Lines().SetText(ComFimDeLinhaCRLF(csr));
  GravarArquivoCredencial(arquivo, mSicrediGerarCSR->Lines().Text());
}

}  // namespace norvex::pix
